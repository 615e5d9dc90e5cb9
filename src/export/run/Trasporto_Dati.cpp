#include "export/run/Trasporto_Dati.h"

#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/readings/Trasporto_Dati_Colonne.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

namespace esportazione {

namespace {

struct Fallito {
    int fase;
};

void esegui(int fase, const QString &sql, const QVariantList &par = {})
{
    main_prg::ScriviLog(sql);
    if (!MySql::EseguiQuery(1, sql, par))
        throw Fallito{fase};
}

// The carried-over rows of the supply points that `punti` lists (as `chiave`): a join on the points
// read once, so that its cost follows the rows and not how many readings share a point.
QString cancellaPunti(const QString &punto, const QString &punti)
{
    return "delete t from trasporto_dati t join (" + punti + ") s on t." + punto + " = s.chiave";
}

// A reading without a supply point shares it with no other: it replaces only its own earlier row, found
// by work order and sequence among the rows without a point (`righe` gives `progressivo`, `sequenza`).
QString cancellaSenzaPunto(const QString &punto, const QString &righe)
{
    return "delete t from trasporto_dati t join (" + righe +
           ") s on t.progressivo = s.progressivo and t.sequenza = s.sequenza and not " +
           Fuzioni::ChiaveValida("t." + punto);
}

// Whether the carried-over rows under `coda` (a client's: " where t.codice_ente=?") hold one without a point: where
// none does, the deletion by work order and sequence, which reads every reading shipped, would delete nothing. Read
// through the point's index: a point of no digits but zeros (or blanks) sorts at or before 255 zeros, more than a
// point column holds (`pdp` is 30 characters; a number column reads them as 0). A point that starts with zeros and
// has other digits sorts after them: a client's codes, which often start so, are not read.
bool righeSenzaPunto(const QString &punto, const QString &coda, const QVariantList &parCoda)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs,
                              "select exists (select 1 from trasporto_dati t" + coda + " and t." + punto +
                                  " <= repeat('0', 255) and not " + Fuzioni::ChiaveValida("t." + punto) + ")",
                              parCoda) ||
        rs.Eof())
        throw Fallito{3};
    return rs.Field(0).toLongLong() != 0;
}

// The carried-over rows that the rows of `tabella` under `dove` replace, `coda` (its parameters in
// `parCoda`) narrowing the deletion: those of their supply points, and for a row without a point its
// own earlier one.
void cancellaPrecedenti(const QString &punto, const QString &tabella, const Condizione &dove, const QString &coda,
                        const QVariantList &parCoda)
{
    // A point of no digits but zeros (a reading without one) is no point. The row's own point is tested
    // before `dove`, whose claim lookups then run only for the rows each deletion keeps.
    const QString valido = Fuzioni::ChiaveValida(punto);
    const QVariantList par = dove.parametri + parCoda;
    const QString da = " from " + tabella + " where ";
    // Without a client to narrow it, the question would read every carried-over row. It is asked before
    // the points' deletion, which leaves the rows without a point as they were: after it, the index read
    // would step over every row the deletion just removed.
    const bool senzaPunto = coda.isEmpty() || righeSenzaPunto(punto, coda, parCoda);
    esegui(3,
           cancellaPunti(punto, "select distinct " + punto + " as chiave" + da + valido + " and (" + dove.testo + ")") +
               coda,
           par);
    if (!senzaPunto)
        return;
    esegui(
        3,
        cancellaSenzaPunto(punto, "select progressivo, sequenza" + da + "not " + valido + " and (" + dove.testo + ")") +
            coda,
        par);
}

// The readings copied in their order: of two readings of one supply point, the later one's row is
// the later row, which the readers of a point's last data take.
const QString InOrdine = QStringLiteral(" order by progressivo, sequenza, id");

// The kept columns and the reading's id in `letture`.
QString colonneTrasporto(const QStringList &tenute)
{
    return "(" + trasporto::Elenco(tenute) + "," + trasporto::IdLettura + ")";
}

} // namespace

bool SalvaTrasportoDati(const Condizione &c, qint64 lavorazione, int appaltoId, const QString &azienda, qint64 *copiate)
{
    qint64 prese = 0;
    if (!copiate)
        copiate = &prese;
    *copiate = 0;
    if ((azienda == u"GULVARO_TEST" || azienda == u"GULVARO" || azienda == u"GULVARO_PROD") && appaltoId == 5)
        return true;
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
    const QString punto = a && a->flag_gestione_pdp ? QStringLiteral("pdp") : QStringLiteral("pdr");
    try {
        MySql::Transazione t(1);
        if (!t.Ok())
            throw Fallito{1};
        QStringList tenute;
        if (!trasporto::PresentiIn("letture", tenute))
            throw Fallito{21};
        MySql::Recordset ente;
        if (!MySql::ApriRecordset(1, ente, "SELECT DISTINCT codice_ente FROM letture WHERE progressivo=? limit 1",
                                  {lavorazione}))
            throw Fallito{22};
        const bool conEnte = !ente.Eof();
        const QVariant codiceEnte = conEnte ? QVariant(Fuzioni::TXTNUM(ente.Field(0)).toLongLong()) : QVariant();
        if (conEnte)
            esegui(22, "delete from spedizione_letture where codice_ente=? and progressivo=?",
                   {codiceEnte, lavorazione});
        // Where nothing edits the staged rows, the carried-over rows come straight from `letture`:
        // the same rows as through the staging table, in half the copies of a whole shipment.
        if (conEnte && azienda != u"MULVO" && azienda != u"TIGLEMO") {
            // The client's readings first: the caller's condition may look claims up.
            Condizione dove{QStringLiteral("codice_ente=? and (") + c.testo + ")", {codiceEnte}};
            dove.parametri += c.parametri;
            cancellaPrecedenti(punto, QStringLiteral("letture"), dove, " where t.codice_ente=?", {codiceEnte});
            esegui(4,
                   "insert into trasporto_dati " + colonneTrasporto(tenute) + " select " + trasporto::Elenco(tenute) +
                       ",id from letture where " + dove.testo + InOrdine,
                   dove.parametri);
            *copiate = MySql::RigheModificate;
            if (!t.Commit())
                throw Fallito{5};
            return true;
        }
        // The staging table's columns that the readings have too: the periodic file's copies, kept
        // in the same table, have columns of their own.
        MySql::Recordset rs;
        if (!MySql::ApriRecordset(1, rs,
                                  "select s.column_name as nome from information_schema.columns s join "
                                  "information_schema.columns l on l.table_schema = s.table_schema and l.table_name = "
                                  "'letture' and l.column_name = s.column_name where s.table_schema = database() and "
                                  "s.table_name = 'spedizione_letture' order by s.ordinal_position"))
            throw Fallito{21};
        QStringList colonne;
        for (; !rs.Eof(); rs.MoveNext())
            if (const QString n = Fuzioni::TXT(rs.Field("nome")); n.compare(u"id", Qt::CaseInsensitive) != 0)
                colonne << "`" + n + "`";
        const QString elenco = colonne.join(',');
        esegui(22,
               "insert into spedizione_letture (" + elenco + ") select " + elenco + " from letture where " + c.testo +
                   InOrdine,
               c.parametri);
        *copiate = MySql::RigheModificate;
        if (azienda == u"MULVO")
            esegui(23, "update spedizione_letture a left join trasporto_dati b on a." + punto + "=b." + punto +
                           " and " + Fuzioni::ChiaveValida("a." + punto) +
                           " and if(a.lettura REGEXP('[0-9]'), a.lettura, '')='' and if(b.lettura REGEXP('[0-9]'), "
                           "b.lettura, '')<>'' set a.lettura=b.lettura, a.data_lettura=b.data_lettura, "
                           "a.ora_lettura=b.ora_lettura where if(a.lettura REGEXP('[0-9]'), a.lettura, '')='' and "
                           "if(b.lettura REGEXP('[0-9]'), b.lettura, '')<>'' ");
        if (azienda == u"TIGLEMO")
            esegui(24, "update spedizione_letture set latitudine='', longitudine='' where segn1 in "
                       "('0A','0B','0F','0L','0K','0S')");
        // The staged rows are those just copied: step 3 removed the work order's older ones, and the
        // caller's condition may name `letture`'s own ids, which the copies do not keep.
        if (conEnte) {
            cancellaPrecedenti(punto, QStringLiteral("spedizione_letture"),
                               {QStringLiteral("codice_ente=? and progressivo=?"), {codiceEnte, lavorazione}},
                               " where t.codice_ente=?", {codiceEnte});
            esegui(4,
                   "insert into trasporto_dati " + colonneTrasporto(tenute) + " select " +
                       trasporto::DaSpedizione(tenute) + " where s.codice_ente=? order by s.id",
                   {codiceEnte});
        } else {
            cancellaPrecedenti(punto, QStringLiteral("spedizione_letture"), {QStringLiteral("true"), {}}, "", {});
            esegui(4, "insert into trasporto_dati " + colonneTrasporto(tenute) + " select " +
                          trasporto::DaSpedizione(tenute) + " order by s.id");
        }
        esegui(5, "delete from spedizione_letture where progressivo=?", {lavorazione});
        if (!t.Commit())
            throw Fallito{5};
        return true;
    } catch (const Fallito &f) {
        main_prg::ScriviLog("### Errore nel salvataggio in trasporto dati alla fase [" + QString::number(f.fase) +
                            "] [ " + MySql::UltimoErrore + " ]");
        main_prg::ScriviLog("### Query che ha dato errore= " + MySql::UltimaQuery);
        return false;
    }
}

} // namespace esportazione
