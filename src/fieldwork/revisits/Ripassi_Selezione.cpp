/*
 * Finds, marks and counts the readings to revisit, and turns grid rows into a condition.
 * LeggiGrigliaRipassi groups readings into rows whose first two cells start with a number;
 * GeneraQuery takes those numbers back out and builds the text and values that AnalizzaRipassi and
 * DisassegnaRipassi add to their joins of letture and archivio_ripassi. LeggiListaPdr and
 * PdrDaTentativi each give a list of codes, in the form ContrassegnaPdr takes one at a time to set
 * the 'X' mark.
 */
#include "fieldwork/revisits/Ripassi_Selezione.h"

#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"

#include <QFile>
#include <algorithm>

namespace campo {

namespace {

// Columns and grouping of each grouping of the grid.
struct Raggruppamento {
    const char *colonne, *gruppo;
};
// The index is the value of raggruppa, so the order of the entries matters. Each entry yields the
// same five column names, blank where it does not group by them, so LeggiGrigliaRipassi reads them
// all in one way.
const Raggruppamento raggruppamenti[] = {
    {"progressivo, '' as terminale, '' as comune, '' as localita, count(progressivo) as tot", " group by progressivo"
                                                                                              " order by progressivo"},
    {"'' as progressivo, terminale, '' as comune, '' as localita, count(terminale) as tot",
     " group by terminale order by terminale"},
    {"'' as progressivo, '' as terminale, comune, '' as localita, count(comune) as tot",
     " group by comune order by comune"},
    {"'' as progressivo, '' as terminale, '' as comune, localita, count(localita) as tot",
     " group by localita order by localita"},
    {"'' as progressivo, '' as terminale, '' as comune, '' as localita, count(*) as tot", ""},
};
const Raggruppamento nessuno = {"progressivo, terminale, comune, localita, count(terminale) as tot",
                                " group by progressivo, terminale, comune, localita order by progressivo, "
                                "terminale, comune, localita"};

// Cuts at the first dash, so a name with dashes of its own does no harm: "12 - A-B" gives "12".
QString primaDelTrattino(const QString &cella)
{
    return cella.section('-', 0, 0).trimmed();
}

} // namespace

bool LeggiGrigliaRipassi(const QString &lavorazioni, const QString &filtro, int raggruppa,
                         const std::function<QString(const QString &)> &nomeLavorazione, QList<RigaRipassi> &righe,
                         QString &errore)
{
    righe.clear();
    QString lista;
    // The list becomes part of the SQL text, so it must first pass as whole numbers; filtro is
    // bound instead.
    if (!Fuzioni::ListaIdIntere(lavorazioni.split(','), lista)) {
        errore = "lavorazioni non valide: " + lavorazioni;
        return false;
    }
    // A value outside 0 to 4, such as -1, groups by all four columns.
    const Raggruppamento &g = raggruppa >= 0 && raggruppa <= 4 ? raggruppamenti[raggruppa] : nessuno;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       QString("select ") + g.colonne + " from letture where progressivo in (" + lista +
                           ") and flag_controllata=?" + g.gruppo,
                       {filtro}, "nel caricare la griglia dei ripassi", MySql::Origine::Tabelle)) {
        errore = MySql::UltimoErrore;
        return false;
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString lav = Fuzioni::TXTNUM(rs.Field("progressivo"));
        const QString term = Fuzioni::TXTNUM(rs.Field("terminale"));
        // The number has to stay before the dash, where primaDelTrattino looks for it. Without a
        // name callback work order 70 reads "70 - ".
        righe << RigaRipassi{lav + " - " + (nomeLavorazione ? nomeLavorazione(lav) : QString()),
                             term + " - " + Fuzioni::GetNomeLetturista(term), rs.Txt("comune"), rs.Txt("localita"),
                             Fuzioni::TXTNUM(rs.Field("tot"))};
    }
    return true;
}

// False means either not active or not read. errore is written only on failure, so the caller must
// pass it empty to tell the two apart.
bool RilevaAttivazione117(qint64 progressivo, qint64 idAppalto, QString &errore)
{
    MySql::Recordset rs;
    // A contract id other than 0 is looked up directly; with 0 the contracts are found through the
    // readings of the work order, one row each, and a single one with legge_117 above 0 is enough.
    const bool letto =
        idAppalto != 0
            ? MySql::Esegui(1, rs, "select legge_117 from " + MySql::DBMain + ".appalto where appalto_id=?",
                            {idAppalto}, "nella rilevazione della 117")
            : MySql::Esegui(1, rs,
                            "select l.appalto_id, a.legge_117 from letture l inner join " + MySql::DBMain +
                                ".appalto a on a.appalto_id=l.appalto_id where l.progressivo=? group by l.appalto_id",
                            {progressivo}, "nella rilevazione della 117");
    if (!letto) {
        errore = MySql::UltimoErrore;
        return false;
    }
    for (; !rs.Eof(); rs.MoveNext())
        if (Fuzioni::ValoreNumerico(Fuzioni::TXTNUM(rs.Field("legge_117"))) > 0)
            return true;
    return false;
}

QStringList VociLetturistiRipassi()
{
    QStringList voci;
    // Slot 0 is not listed, and slots with id 0 are passed over. The second limit keeps the loop
    // inside a table shorter than 1000.
    for (size_t n = 1; n <= 999 && n < caricamenti::TabellaLetturisti.size(); ++n) {
        const caricamenti::RecordLetturista &l = caricamenti::TabellaLetturisti[n];
        if (l.id != 0)
            voci << Fuzioni::RiempiCampo(QString::number(n), "N", 3) + " - " + l.nome + " (" + QString::number(l.id) +
                        ")";
    }
    // The key starts two places after the first dash: an entry ending in "- Nome (12)" sorts as
    // "NOME (12)", so the order follows the name and not the number in front.
    auto chiave = [](const QString &v) { return v.mid(v.indexOf('-') + 2).toUpper(); };
    std::stable_sort(voci.begin(), voci.end(), [&](const QString &a, const QString &b) {
        return chiave(a).compare(chiave(b), Qt::CaseSensitive) < 0;
    });
    return voci;
}

// -1 is a failed query, 0 a work order with nothing marked.
int ContaDaRipassare(const QString &progressivo)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select count(*) as n from letture where progressivo=? and flag_controllata='X'",
                       {progressivo}, "nel contare le letture da ripassare"))
        return -1;
    return int(Fuzioni::ValoreNumerico(Fuzioni::TXTNUM(rs.Field("n"))));
}

// Marks each reading of the work order with this pdr. -1 tells a failed statement from 0 rows
// changed.
int ContrassegnaPdr(const QString &progressivo, const QString &pdr)
{
    if (!MySql::Esegui(1, "update letture set flag_controllata='X' where progressivo=? and pdr=?",
                       {progressivo, Fuzioni::ValoreNumerico(pdr.trimmed())}, "nel contrassegnare un pdr da ripassare"))
        return -1;
    return MySql::RigheModificate;
}

ListaPdr LeggiListaPdr(const QString &percorso, QStringList &pdr)
{
    pdr.clear();
    QFile f(percorso);
    if (percorso.isEmpty() || !f.open(QIODevice::ReadOnly))
        return ListaPdr::Mancante;
    QString testo = importazione::DaAnsi(f.readAll());
    // One line break after the last code closes it; any other empty line is a fault of the list.
    if (testo.endsWith(QLatin1String("\r\n")))
        testo.chop(2);
    else if (testo.endsWith('\n'))
        testo.chop(1);
    // A file that held a single line break is empty by now and counts as Vuota.
    if (testo.isEmpty())
        return ListaPdr::Vuota;
    // "1\r\n2\r\n" has lost its last break and gives two codes; "1\n\n" still ends in an empty
    // line and gives NonCorretta.
    for (QString riga : testo.split('\n')) {
        if (riga.endsWith('\r'))
            riga.chop(1);
        // One bad line rejects the whole list and empties pdr, so the caller never gets part of
        // it.
        if (!Fuzioni::IsNumeric(riga.trimmed())) {
            pdr.clear();
            return ListaPdr::NonCorretta;
        }
        pdr << riga.trimmed();
    }
    return ListaPdr::Buona;
}

// Takes attempts in 'SEC' whose reading has no lettura and is not yet marked, so codes already
// marked do not come back. A pdr appears once for each such attempt.
bool PdrDaTentativi(const QString &progressivo, QStringList &pdr, QString &errore)
{
    pdr.clear();
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select l.pdr from ripassi r inner join letture l on l.progressivo=r.ripasso_progressivo and "
                       "l.sequenza=r.ripasso_sequenza where r.ripasso_progressivo=? and r.ripasso_stato='SEC' and "
                       "l.flag_controllata<>'X' and (l.lettura='' or l.lettura is null) and l.fornitura='G' and "
                       "(l.acc in ('N','P') or l.acc_nuova in ('N','P')) order by r.ripasso_id",
                       {progressivo}, "nel selezionare i ripassi con due tentativi")) {
        errore = MySql::UltimoErrore;
        return false;
    }
    for (; !rs.Eof(); rs.MoveNext())
        pdr << rs.Txt("pdr");
    return true;
}

// 1=2 makes an empty selection match nothing, and each row adds an "or" group in which blank cells
// set no condition. A row with "70 - X", "5 - Y", comune "A" and no localita tests progressivo,
// terminale and comune with the values 70, 5 and "A". The columns carry their table's name because
// the callers join two tables that share them.
CondizioneRipassi GeneraQuery(const QList<RigaRipassi> &selezionate)
{
    CondizioneRipassi c;
    c.testo = " where (1=2 ";
    for (const RigaRipassi &r : selezionate) {
        c.testo += " or (1=1 ";
        if (const QString lav = primaDelTrattino(r.lavorazione); Fuzioni::IsNumeric(lav)) {
            c.testo += " and letture.progressivo=? ";
            c.valori << Fuzioni::ValoreNumerico(lav);
        }
        if (const QString term = primaDelTrattino(r.terminale); Fuzioni::IsNumeric(term) && term != u"0") {
            c.testo += " and letture.terminale=? ";
            c.valori << Fuzioni::ValoreNumerico(term);
        }
        if (!r.comune.isEmpty()) {
            c.testo += " and letture.comune=? ";
            c.valori << r.comune;
        }
        if (!r.localita.isEmpty()) {
            c.testo += " and letture.localita=? ";
            c.valori << r.localita;
        }
        c.testo += ") ";
    }
    // The archive copy still holds 'X', because AssegnaRipassi stores it before it changes the
    // live row to 'R'.
    c.testo += ") and archivio_ripassi.flag_controllata='X' ";
    return c;
}

bool AnalizzaRipassi(const CondizioneRipassi &c, AnalisiRipassi &a)
{
    MySql::Recordset rs;
    // A comparison is 1 or 0 in MySQL, so each sum counts the joined rows in that state. On
    // failure the function returns before it writes to a.
    if (!MySql::Esegui(1, rs,
                       "select count(*) as tot, sum(letture.stato='LET') as lette, sum(letture.stato='SPE') as "
                       "spedite from letture inner join archivio_ripassi on archivio_ripassi.id=letture.id and "
                       "archivio_ripassi.lavorazione_id=letture.lavorazione_id and "
                       "archivio_ripassi.progressivo=letture.progressivo" +
                           c.testo,
                       c.valori, "nell'analisi dei ripassi"))
        return false;
    auto n = [&](const char *campo) { return qint64(Fuzioni::ValoreNumerico(Fuzioni::TXTNUM(rs.Field(campo)))); };
    a.totali = n("tot");
    a.lette = n("lette");
    a.spedite = n("spedite");
    return true;
}

QString TestoAnalisi(const AnalisiRipassi &a)
{
    return "Totali= " + QString::number(a.totali) + "  Lette= " + QString::number(a.lette) +
           "  Spedite= " + QString::number(a.spedite) + "  RECUPERABILI=" + QString::number(a.recuperabili());
}

} // namespace campo
