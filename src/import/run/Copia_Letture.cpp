#include "import/run/Copia_Letture.h"

#include "import/run/Importazione_InCorso.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Sequenze_Lavorazione.h"
#include "startup/MySql.h"
#include "startup/MySql_Incerto.h"
#include "startup/MySql_Nodi.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <optional>

namespace importazione {

namespace {

QString condizione(const RigheStaging &r)
{
    return " where progressivo=" + QString::number(r.progressivo) + " and " + r.filtroFile + " and sequenza>" +
           QString::number(r.sequenzaDa) + " and sequenza<=" + QString::number(r.sequenzaA);
}

// Runs the statement on every chunk of the run's rows, by their ids; the rows it touched are added up.
bool perBlocchi(const RigheStaging &r, qint64 primo, qint64 ultimo, const QString &testa, qint64 &righe,
                Fuzioni::Avanzamento *avanzamento)
{
    const int blocchi = int((ultimo - primo + RighePerBlocco) / RighePerBlocco);
    int fatti = 0;
    for (qint64 da = primo - 1; da < ultimo; da += RighePerBlocco) {
        const qint64 a = qMin<qint64>(da + RighePerBlocco, ultimo);
        const QString sql = testa + condizione(r) + " and id>" + QString::number(da) + " and id<=" + QString::number(a);
        if (!MySql::Esegui(1, sql, {}, "nella copia delle letture importate"))
            return false;
        righe += MySql::RigheModificate;
        Fuzioni::AggiornaAvanzamento(avanzamento, ++fatti, blocchi);
    }
    return true;
}

} // namespace

QHash<QString, QString> &NodiDelleCorse()
{
    static QHash<QString, QString> m;
    return m;
}

bool SulNodoDellaCorsa(const QString &tabella)
{
    const QString nodo = MySql::NodoDellaConnessione(1), atteso = NodiDelleCorse().value(tabella);
    if (!atteso.isEmpty() && nodo == atteso)
        return true;
    main_prg::ScriviLog("### Errore nella copia in letture: la connessione è passata dal nodo " + atteso + " al nodo " +
                        nodo + ", che non ha le righe della tabella " + tabella);
    return false;
}

QString TabellaDellaCorsa()
{
    return "importazione_letture_" + Fuzioni::NUM_DB(main_prg::Sede_id) + "_" + Fuzioni::NUM_DB(main_prg::id_macchina);
}

bool CreaTabellaDellaCorsa(const QString &tabella)
{
    // A workstation runs one import at a time: a table left by a run that was cut short goes.
    if (!MySql::EseguiQuery(1, "drop table if exists " + tabella) ||
        !MySql::EseguiQuery(1, "create table " + tabella + " like importazione_letture"))
        return false;
    // Nobody else reads this table and a failed run drops it: it needs no undo log, and the
    // finishing step's passes over every row run many times faster without one. A cluster does not
    // copy its rows to the other nodes: the run reads them on the node that holds them.
    NodiDelleCorse()[tabella] = MySql::NodoDellaConnessione(1);
    MySql::Recordset rs;
    const bool aria = MySql::ApriRecordset(1, rs,
                                           "select 1 from information_schema.engines where engine='Aria' and "
                                           "support in ('YES','DEFAULT')") &&
                      !rs.Eof();
    // Each of these makes the run faster and none changes what it writes: a failure is only logged.
    (void)MySql::EseguiQuery(1, "alter table " + tabella + (aria ? " engine=Aria transactional=0" : " engine=MyISAM"));
    // The rules that write rows back by pdr find them by this key instead of reading the whole table
    // for each batch.
    (void)MySql::EseguiQuery(1, "alter table " + tabella + " add index pdr (pdr)");
    // Its keys are built in one pass when a step first needs them, not row by row.
    if (MySql::EseguiQuery(1, "alter table " + tabella + " disable keys"))
        ChiaviSpente().insert(tabella);
    // Rows arrive as the finishing step leaves them, which then finds nothing to change.
    if (!Versione_e_Aggiornamenti::NonEsisteCampoDb(1, tabella, "codice_sblocco"))
        (void)MySql::EseguiQuery(1, "alter table " + tabella + " alter column codice_sblocco set default ''");
    return true;
}

QSet<QString> &ChiaviSpente()
{
    static QSet<QString> s;
    return s;
}

void ChiaviDellaCorsa(const QString &tabella)
{
    if (!ChiaviSpente().remove(tabella))
        return;
    // Without its key the table still answers, only slower: a failure is only logged.
    (void)MySql::Esegui(1, "alter table " + tabella + " enable keys", {},
                        "nel ricostruire gli indici della tabella di importazione");
}

void TipoDellaCorsa(const QString &tabella, const QString &fornituraTipo)
{
    // The finishing step writes the kind on every row that lacks it: the default only spares it work.
    (void)MySql::EseguiQuery(1, "alter table " + tabella + " alter column periodicita set default " +
                                    Fuzioni::TraApici(fornituraTipo));
}

QString ColonneStaging(const QString &tabella)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, "SHOW COLUMNS IN " + tabella))
        return {};
    QStringList colonne;
    for (; !rs.Eof(); rs.MoveNext())
        if (rs.Txt("Field").toUpper() != "ID")
            colonne << rs.Txt("Field");
    return colonne.join(',');
}

namespace {

// How far the run's rows move up when copied: another workstation may have copied readings into the
// work order since this run read its highest sequence. -1 when it could not be read.
qint32 spostamento(const RigheStaging &r)
{
    const qint32 ultima = sequenze::UltimaSequenza(r.progressivo, "nella copia delle letture importate");
    if (ultima < 0)
        return -1;
    const qint32 oltre = qMax(0, ultima - r.sequenzaDa);
    if (oltre > 0)
        main_prg::ScriviLog("IMPORTAZIONE LAVORAZIONE Sequenze spostate di " + QString::number(oltre) +
                            ": altre letture sono state copiate nella lavorazione durante l'importazione");
    return oltre;
}

// The columns the copy selects: the staged ones, the sequence moved up by `oltre`.
QString elencoDaCopiare(const QString &colonne, qint32 oltre)
{
    QStringList l = colonne.split(',');
    for (QString &c : l)
        if (c.compare(QLatin1String("sequenza"), Qt::CaseInsensitive) == 0 && oltre > 0)
            c = c + "+" + QString::number(oltre);
    return l.join(',');
}

// The copy itself, inside its transaction: the rows are counted there, so that a copy begun again
// after a conflict with another workstation counts them anew.
bool copiaInTransazione(const RigheStaging &r, const QString &colonne, qint64 &inserite,
                        Fuzioni::Avanzamento *avanzamento)
{
    if (r.tabellaDellaCorsa && !SulNodoDellaCorsa(r.tabella))
        return false;
    const qint32 oltre = spostamento(r);
    if (oltre < 0)
        return false;
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(
            1, rs,
            "select count(*) as n, coalesce(min(id),0) as primo, coalesce(max(id),0) as ultimo from " + r.tabella +
                condizione(r)) ||
        rs.Eof()) {
        main_prg::ScriviLog("### Errore nella copia in letture: righe da copiare non contate");
        return false;
    }
    const qint64 attese = rs.Txt("n").toLongLong();
    const qint64 primo = rs.Txt("primo").toLongLong(), ultimo = rs.Txt("ultimo").toLongLong();
    inserite = 0;
    Passo("inserimento");
    // A run's own table is dropped afterwards: its rows need not be deleted one by one.
    qint64 tolte = r.tabellaDellaCorsa ? attese : 0;
    if (!perBlocchi(r, primo, ultimo,
                    "insert into letture (" + colonne + ")  select " + elencoDaCopiare(colonne, oltre) + " from " +
                        r.tabella,
                    inserite, avanzamento) ||
        (!r.tabellaDellaCorsa && !perBlocchi(r, primo, ultimo, "delete from " + r.tabella, tolte, avanzamento))) {
        Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
        main_prg::ScriviLog("### Errore nella copia in letture [ " + MySql::UltimoErrore + " ]");
        return false;
    }
    if (inserite != attese || tolte != attese) {
        main_prg::ScriviLog("### Errore nella copia in letture: " + QString::number(inserite) + " righe copiate, " +
                            QString::number(tolte) + " tolte, " + QString::number(attese) + " attese");
        return false;
    }
    if (r.dopoLaCopia)
        r.dopoLaCopia();
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    Passo("copia");
    return true;
}

// After a COMMIT whose answer was lost: the readings of the run's files are in `letture`, all of them
// (true) or none (false); the files are the run's own, no other reading carries them.
std::optional<bool> copiaRegistrata(const RigheStaging &r, qint64 attese)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select count(*) as n from letture where progressivo=? and " + r.filtroFile,
                       {r.progressivo}, "nell'accertare la copia delle letture importate") ||
        rs.Eof())
        return std::nullopt;
    const qint64 n = rs.TxtNum("n").toLongLong();
    if (n == attese)
        return true;
    if (n == 0)
        return false;
    return std::nullopt;
}

} // namespace

bool CopiaInLetture(const RigheStaging &r, qint32 &copiate, Fuzioni::Avanzamento *avanzamento)
{
    copiate = 0;
    const QString colonne = ColonneStaging(r.tabella);
    if (colonne.isEmpty()) {
        main_prg::ScriviLog("### Errore nella copia in letture: colonne della tabella di importazione non lette");
        return false;
    }
    qint64 inserite = 0;
    if (!MySql::InTransazione(
            1, [&] { return copiaInTransazione(r, colonne, inserite, avanzamento); },
            [&] { return copiaRegistrata(r, inserite); }))
        return false;
    copiate = qint32(inserite);
    main_prg::ScriviLog("IMPORTAZIONE LAVORAZIONE Copiate in letture " + QString::number(copiate) + " righe");
    return true;
}

QString CopiaNonRiuscita(const RigheStaging &r)
{
    if (MySql::CommitPersoNonEseguito(1))
        return MySql::CommitNonRegistrato("della copia delle letture importate");
    const QString atteso = r.tabellaDellaCorsa ? NodiDelleCorse().value(r.tabella) : QString();
    if (const QString nodo = atteso.isEmpty() ? QString() : MySql::NodoDellaConnessione(1);
        !nodo.isEmpty() && nodo != atteso)
        return "il collegamento con il database è passato dal nodo " + atteso + " del cluster al nodo " + nodo +
               ", che non ha le letture lette dai file";
    return {};
}

bool SvuotaStaging(const RigheStaging &r)
{
    if (r.tabellaDellaCorsa)
        return MySql::Esegui(1, "drop table if exists " + r.tabella, {}, "nel togliere la tabella di importazione");
    const QString sql = "delete from " + r.tabella + " where progressivo=" + QString::number(r.progressivo) +
                        (r.filtroFile.isEmpty() ? QString() : " and " + r.filtroFile);
    return MySql::Esegui(1, sql, {}, "nello svuotare la tabella di importazione");
}

} // namespace importazione
