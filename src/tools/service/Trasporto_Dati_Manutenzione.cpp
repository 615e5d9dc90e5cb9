/*
 * Moves data between the readings and `trasporto_dati` in both directions, on database 1.
 * RecuperaDaTrasportoDati copies chosen columns from the newest transport row into a work order
 * with one update. RipopolaTrasportoDati goes the other way: it validates, counts, asks, then has
 * ripopolaLavorazione replace the rows of one work order at a time. The newest row is the one with
 * the highest id, so the order of insertion decides what a later recovery or
 * RipulisciTrasportoDati keeps.
 */
#include "tools/service/Trasporto_Dati_Manutenzione.h"

#include "shared/readings/Trasporto_Dati_Colonne.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/migration/Travaso_Righe.h"
#include "tools/service/Console_Servizio.h"
#include "tools/service/Enti_Console.h"

#include <QStringList>

namespace servizio {

namespace {

// The newest row of each client and supply point.
const QString UltimoTrasporto =
    " inner join (select codice_ente, pdr, max(id) as id from trasporto_dati group by codice_ente, pdr) u on "
    "u.codice_ente = l.codice_ente and u.pdr = l.pdr inner join trasporto_dati t on t.id = u.id ";

// `l` is the reading and `t` its transport row, the aliases set by the update and by
// UltimoTrasporto. With nothing chosen the list is empty and the caller has to stop, as `set`
// would have no columns.
QStringList assegnazioni(const ScelteRecupero &s)
{
    QStringList a;
    if (s.letturaPrecedente)
        a << "l.lettura_precedente_ente = t.lettura";
    if (s.coordinate)
        a << "l.latitudine = t.latitudine"
          << "l.longitudine = t.longitudine";
    // An acc_nuova of 'N' wins over an acc of 'A'; an empty or NULL acc_nuova leaves the 'A'.
    if (s.accessibilita)
        a << "l.acc = if(t.acc_nuova in ('A', 'N', 'P'), t.acc_nuova, t.acc)";
    // With locazione 3, a locazione_nuova of 5 gives 5, while 0 or NULL gives 3.
    if (s.locazione)
        a << "l.locazione = if(t.locazione_nuova <> 0, t.locazione_nuova, t.locazione)";
    return a;
}

// The constant false lets a caller show the message and refuse in one return.
bool datoMancante(const char *titolo, const QString &testo)
{
    main_prg::MostraMessaggio("!", titolo, testo);
    return false;
}

// What a source table gives the copy: the kept columns, and the reading's id when the source is
// `letture` itself (an archive or a migrated table has ids of its own).
QString scelteDa(const QString &origine)
{
    // The order must match the column list of the insert: Elenco() first, then the value for
    // IdLettura. Only the bare name counts, in any case: "Letture" gives `id`, "archivio.letture"
    // gives NULL.
    return trasporto::Elenco() + "," + (origine.compare("letture", Qt::CaseInsensitive) == 0 ? "id" : "NULL");
}

// Returns -1 when the query fails, to keep that apart from 0, for which the caller has its own
// message. Readings in every state are counted, while the rebuild takes only those in SPE.
qint64 conta(const QString &tabella, qint64 partenza, const QString &ente)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select count(*) as tot from " + tabella + " where progressivo >= ? and codice_ente = ?",
                       {partenza, ente}, "RipopolaTrasportoDati"))
        return -1;
    return rs.TxtNum("tot").toLongLong();
}

// One work order: the client's rows of the points it shipped replaced by its shipped readings, in
// one transaction; false (told) when nothing of it changed.
[[nodiscard]] bool ripopolaLavorazione(const QString &tabella, const QString &scelte, qint64 p, const QString &ente)
{
    // The delete runs only if the transaction opened, or it would take effect by itself. The early
    // returns leave without Commit and rely on `tr` to give the work up when it goes out of scope.
    MySql::Transazione tr(1);
    // Only rows whose point has a shipped reading in this work order go; the client's other points
    // stay. If work orders 10 and 12 both shipped a point, the turn of 12 deletes the row that 10
    // inserted, so the later one remains.
    const bool cancellato = tr.Ok() && MySql::Esegui(1,
                                                     "delete t from trasporto_dati t inner join " + tabella +
                                                         " l on t.pdr = l.pdr and t.codice_ente = l.codice_ente "
                                                         "where l.progressivo = ? and l.stato = 'SPE' and "
                                                         "l.codice_ente = ?",
                                                     {p, ente}, "RipopolaTrasportoDati");
    if (!cancellato) {
        main_prg::MostraMessaggio("#", "Errore delete",
                                  "Lavorazione " + QString::number(p) + " [ " + MySql::UltimoErrore + " ]");
        return false;
    }
    main_prg::ScriviLog("CANC Trasporto Progressivo " + QString::number(p) + "[ " +
                        QString::number(MySql::RigheModificate) + " ]");
    // A failed Commit is handled like a failed insert: in both cases the delete must not stand
    // alone.
    if (!MySql::Esegui(1,
                       "insert into trasporto_dati (" + trasporto::Elenco() + "," + trasporto::IdLettura + ") select " +
                           scelte + " from " + tabella + " where progressivo = ? and stato = 'SPE' and codice_ente = ?",
                       {p, ente}, "RipopolaTrasportoDati") ||
        !tr.Commit()) {
        main_prg::MostraMessaggio("#", "Errore insert",
                                  "Lavorazione " + QString::number(p) + " [ " + MySql::UltimoErrore + " ]");
        return false;
    }
    main_prg::ScriviLog("INSERT Trasporto Progressivo " + QString::number(p) + "[ " +
                        QString::number(MySql::RigheModificate) + " ]");
    return true;
}

} // namespace

std::optional<qint64> NumeroLavorazione(const QString &voce)
{
    bool ok = false;
    // Only the form is tested here: zero passes, and nothing says that such a work order exists.
    const qint64 n = NumeroDaVoce(voce).trimmed().toLongLong(&ok);
    return ok && !voce.isEmpty() ? std::optional<qint64>(n) : std::nullopt;
}

bool RecuperaDaTrasportoDati(const QString &voceLavorazione, const ScelteRecupero &scelte)
{
    const auto n = NumeroLavorazione(voceLavorazione);
    if (!n)
        return datoMancante("Lavorazione Non Specificata", "Prego scegliere una lavorazione dal menù a tendina");
    const QStringList a = assegnazioni(scelte);
    if (a.isEmpty())
        return false;
    // Readings already read keep every chosen column once the coordinates are among them.
    const QString stato = scelte.coordinate ? " and not l.stato in ('LET', 'SEL', 'SPE')" : QString();
    // The join is an inner one, so readings without a transport row of the same client and point
    // stay as they are instead of being blanked.
    if (!MySql::Esegui(
            1, "update letture l" + UltimoTrasporto + "set " + a.join(", ") + " where l.progressivo = ?" + stato, {*n},
            "RecuperaDaTrasportoDati")) {
        main_prg::MostraMessaggio("#", "Errore", "Processo fallito");
        return false;
    }
    main_prg::MostraMessaggio("", "Processo concluso", "Fatto");
    return true;
}

bool RipopolaTrasportoDati(const ParametriRipopola &p)
{
    const QString origine = p.tabellaOrigine.trimmed();
    if (origine.isEmpty())
        return datoMancante("Dato Mancante",
                            "Specifica la tabella di origine dei dati\r\nSe scrivi 'letture' verrà presa la tabella "
                            "lettura di ZUX 4 altrimenti specifica il nome di una tabella storico archivio zux 4 o "
                            "travaso da zux3");
    // A table name cannot be bound as a value, so it enters the SQL as text, and only in the form
    // TabellaQuotata returns. `origine` stays in use for the messages and for scelteDa, which
    // compares the unquoted name.
    const auto tabella = migrazione::TabellaQuotata(origine);
    if (!tabella)
        return datoMancante("Dato Errato", "Il nome della tabella di origine non è valido: " + origine);
    bool numero = false;
    const qint64 partenza = p.lavorazionePartenza.trimmed().toLongLong(&numero);
    if (!numero)
        return datoMancante("Dato Errato", "Specifica bene la lavorazione di partenza");
    const QString ente = IdEnteDaVoce(p.voceEnte);
    if (p.voceEnte.isEmpty() || !Fuzioni::IsNumeric(ente))
        return datoMancante("Dato Mncante", "Specifica un ente ben preciso. Questa procedura non può essere fata per "
                                            "tutti gli enti contemporaneamente altrimenti distruggiamo l'universo");
    const qint64 righe = conta(*tabella, partenza, ente);
    if (righe < 0)
        return false;
    if (righe == 0)
        return datoMancante("Letture mancanti", "Attenzione! Nella tabella " + origine + " per l'ente " + p.voceEnte +
                                                    " a partire dalla lavorazione " + QString::number(partenza) +
                                                    " non ci sono letture.");
    const QString scelte = scelteDa(origine);
    if (!main_prg::MostraMessaggio("?", "ATTENZIONE!!!",
                                   "Ora verrà resettato il trasporto dati relativo all'ente " + p.voceEnte +
                                       " e verrà ripopolato dai dati più recenti presenti nella tabella " + origine +
                                       " a partire dalla lavorazione " + QString::number(partenza) +
                                       "\r\nIntendi procedere"))
        return false;
    // There is no return from here to the second CursoreAttesa: the outcome is held in `letto` and
    // `fermo`, so that cursor and bar are restored before the closing messages.
    Fuzioni::CursoreAttesa(false);
    MySql::Recordset rs;
    const bool letto = MySql::Esegui(1, rs,
                                     "select progressivo from " + *tabella +
                                         " where codice_ente = ? and progressivo >= ? group by progressivo order by "
                                         "progressivo asc",
                                     {ente, partenza}, "RipopolaTrasportoDati");
    // Each work order is whole or untouched; the run stops at the first that failed.
    int ripopolate = 0;
    bool fermo = false;
    for (; letto && !fermo && !rs.Eof(); rs.MoveNext()) {
        Fuzioni::AggiornaAvanzamento(p.avanzamento, rs.AbsolutePosition(), rs.RecordCount());
        if (p.titolo)
            p.titolo(QString::number(rs.AbsolutePosition()) + " / " + QString::number(rs.RecordCount()));
        if (ripopolaLavorazione(*tabella, scelte, rs.TxtNum("progressivo").toLongLong(), ente))
            ++ripopolate;
        else
            fermo = true;
    }
    Fuzioni::AggiornaAvanzamento(p.avanzamento, 0, 1);
    Fuzioni::CursoreAttesa(true);
    if (!letto) {
        main_prg::MostraMessaggio("#", "Errore", "Errore ripopola trasporto dati [ " + MySql::UltimoErrore + " ]");
        return false;
    }
    if (fermo) {
        // If the third of 40 work orders fails, this says 2 of 40. Those two are committed and
        // stay.
        main_prg::MostraMessaggio("#", "Errore",
                                  "Processo interrotto: ripopolate " + QString::number(ripopolate) +
                                      " lavorazioni su " + QString::number(rs.RecordCount()));
        return false;
    }
    main_prg::MostraMessaggio("", "Processo concluso", "Fatto");
    return true;
}

bool RipulisciTrasportoDati()
{
    // Each row is joined to the newer ones of its group: of ids 5, 8 and 12, the first two go and
    // 12 stays. `<=>` also matches NULL with NULL, so rows without a client or point are grouped
    // and thinned too.
    return MySql::Esegui(1,
                         "delete t from trasporto_dati t inner join trasporto_dati n on n.codice_ente <=> "
                         "t.codice_ente and n.pdr <=> t.pdr and n.id > t.id",
                         {}, "RipulisciTrasportoDati");
}

} // namespace servizio
