/*
 * Holds the commands that complete or correct migrated data: locations for transport rows, query
 * files run by a web page, history readings of "0", and the route order of readings. Each checks
 * its input, does its work and reports through messages. Database changes run inside
 * RiparazioneIntera or InTransazione, whose lambda returns false to give up the whole change. The
 * commands that need old Access files open them through the `apri` they are given and index the
 * rows in memory before updating.
 */
#include "tools/migration/Seguito_Travaso.h"

#include "platform/Http.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/migration/Travaso_Righe.h"
#include "tools/service/Enti_Console.h"
#include "tools/service/Riparazione_Intera.h"

#include <QDir>
#include <QHash>

namespace migrazione {

namespace {

// The statement has to name its count `tot` and take one parameter. A failed query gives -1, so
// callers can tell it from a count of zero.
qint64 conta(const QString &istruzione, const QVariant &valore)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, istruzione, {valore}, "DescAccInLocazione"))
        return -1;
    return rs.TxtNum("tot").toLongLong();
}

bool clienteConDati(const QString &ente)
{
    const qint64 trasporto = conta("select count(*) as tot from trasporto_dati where codice_ente = ?", ente);
    if (trasporto == 0)
        main_prg::MostraMessaggio("!", "Trasporto dati Vuoto",
                                  "Il trasporto dati non ha letture dell'ente selezionato");
    // Zero has had its message above, while -1 stops without one here. The locations are counted
    // only when there are transport rows.
    if (trasporto <= 0)
        return false;
    const qint64 locazioni = conta("select count(*) as tot from locazioni where ente_id = ?", ente);
    if (locazioni == 0)
        main_prg::MostraMessaggio("!", "Locazioni Mancanti", "Non esistono locazioni per l'ente selezionato");
    return locazioni > 0;
}

bool slotVuoto(const Fuzioni::RecordLocazione &l)
{
    return l.codice.isEmpty() && l.id == 0 && l.Descrizione.isEmpty();
}

// A previous-generation file of the folder and its readings by sequence.
struct FileZux3 {
    QString progressivo;
    bool aperto = false;
    // Maps the sequence, as NumeroMdb writes it, to its row in `letture`.
    QHash<QString, int> perSequenza;
    TabellaMdb letture;
};

void apriFile(const QString &cartella, const QString &progressivo, const ApriMdb &apri, FileZux3 &f)
{
    // Everything of the previous file is dropped first. The number is recorded even when the
    // opening fails, so the caller does not try the same file again for its next row.
    f = {};
    f.progressivo = progressivo;
    QString errore;
    const QString nome = "DB_" + Fuzioni::RiempiCampo(progressivo, "N", 6) + ".mdb";
    const auto db = apri(FileDellaCartella(cartella, nome), errore);
    f.aperto = db && db->Leggi("letture", f.letture, errore);
    if (!f.aperto)
        return;
    // When a sequence occurs twice the later row replaces the earlier one.
    for (int r = 0; r < f.letture.righe.size(); ++r)
        f.perSequenza.insert(NumeroMdb(f.letture.Valore(r, "letsequenza")), r);
}

// The note code a history reading "0" gets, or nothing when its outcome keeps the reading.
std::optional<QString> segnLet0(const TabellaMdb &t, int r)
{
    // "R" takes the reading's own note code, with Null as an empty text, and "C" gives "00". An
    // empty code is still a result and leads to an update; any other outcome gives nothing and
    // leaves the reading alone.
    const QString esito = t.Valore(r, "letesito").value_or(QString());
    if (esito == "R")
        return t.Valore(r, "letsegn").value_or(QString());
    if (esito == "C")
        return QStringLiteral("00");
    return std::nullopt;
}

// Returns false so that a caller can show the message and leave in one statement.
bool erroreLineaBulmo()
{
    main_prg::MostraMessaggio("", "", "Errore");
    return false;
}

// The route order of the previous-generation readings, by position and by meter number.
struct OrdiniLineaBulmo {
    // The values stay optional, so a reading found with a Null order differs from a reading not
    // found.
    QHash<qint64, ValoreMdb> perPosizione;
    QHash<QString, ValoreMdb> perPlacca;
};

OrdiniLineaBulmo ordini(const TabellaMdb &t)
{
    OrdiniLineaBulmo o;
    for (int r = 0; r < t.righe.size(); ++r) {
        const ValoreMdb ordine = t.Valore(r, "letordineutenti");
        bool numero = false;
        const qint64 posizione = t.Valore(r, "letposizione").value_or(QString()).trimmed().toLongLong(&numero);
        // The first row wins for a repeated position, as it does for a meter number below. A row
        // whose position is not a number can still be found by its meter number.
        if (numero && !o.perPosizione.contains(posizione))
            o.perPosizione.insert(posizione, ordine);
        const QString placca = t.Valore(r, "letplacca").value_or(QString());
        if (!placca.isEmpty() && !o.perPlacca.contains(placca))
            o.perPlacca.insert(placca, ordine);
    }
    return o;
}

} // namespace

bool DescAccInLocazione(const QString &voceEnte, const Stato &stato)
{
    if (voceEnte.isEmpty()) {
        main_prg::MostraMessaggio("!", "Ente non selezionateo", "Prego selezionare l'ente");
        return false;
    }
    const QString ente = servizio::IdEnteDaVoce(voceEnte);
    if (!Fuzioni::IsNumeric(ente) || !clienteConDati(ente))
        return false;
    if (!servizio::RiparazioneIntera(
            [&] {
                // Slot 0 is skipped, and the first slot with no code, id and description ends the
                // list, because the table's size says nothing about how many slots are filled.
                for (size_t slot = 1; slot < Fuzioni::TabellaLocazioni.size(); ++slot) {
                    const Fuzioni::RecordLocazione &l = Fuzioni::TabellaLocazioni[slot];
                    if (slotVuoto(l))
                        break;
                    if (QString::number(l.ente_id) != ente)
                        continue;
                    // Only rows still without a location are touched, so running the command again
                    // keeps what is assigned. If two locations of the client share a code, the one
                    // in the earlier slot takes the rows.
                    if (!MySql::Esegui(
                            1,
                            "update trasporto_dati set locazione = ? where codice_ente = ? and note_nuove = ? "
                            "and (locazione is null or locazione = 0)",
                            {l.id, ente, l.codice}, "DescAccInLocazione"))
                        return false;
                    // RigheModificate belongs to the update just made, so it is read before any
                    // other statement: "3 - 12" means slot 3 filled 12 rows.
                    if (stato)
                        stato(QString::number(slot) + " - " + QString::number(MySql::RigheModificate));
                }
                return true;
            },
            "Nessuna riga è stata modificata"))
        return false;
    main_prg::MostraMessaggio("", "", "Fine");
    return true;
}

QString PaginaZux4(const QString &chiave, const QString &pagina)
{
    // The configured host may lack the scheme or the final slash; both are added so that the
    // folder and page can be appended.
    QString base = main_prg::ftp_host.trimmed();
    if (!base.startsWith("http"))
        base = "http://" + base;
    if (!base.endsWith('/'))
        base += '/';
    // The address built above is only the default: a setting stored under `chiave` replaces it
    // whole.
    return main_prg::LeggiImpostazione(main_prg::AppWorkstation, "SERVIZIO", chiave, base + "ZUX_4/" + pagina);
}

QString PaginaTravasoZux3()
{
    return PaginaZux4("PaginaTravasoZux3", "travaso_zux3.php");
}

QString FileQueryLineaBulmo(const QString &progressivo)
{
    // RunQueryZux3 asks the page for exactly this name, so a change here changes which files are
    // run.
    return "LAV_" + Fuzioni::RiempiCampo(progressivo, "N", 6) + "_QUERY_LINEA_BULMO.sql";
}

EsitoRunQuery RunQueryZux3(const QString &pagina, int tempoMassimoMs, Fuzioni::Avanzamento *avanzamento)
{
    EsitoRunQuery e;
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs,
                       "select lavorazione_progressivo from lavorazione where lavorazione_sede_id = ? order by "
                       "lavorazione_id asc",
                       {Fuzioni::NUM_DB(main_prg::Sede_id)}, "RunQueryZux3"))
        return e;
    // Nothing has been sent so far; a refusal returns with `eseguito` false, as a failed lookup
    // does.
    if (!main_prg::MostraMessaggio("?", "RUN QUERY ZUX3 SU ZUX 4",
                                   "Il server eseguirà i file di query di " + QString::number(rs.RecordCount()) +
                                       " lavorazioni della sede. Intendi procedere?"))
        return e;
    // Without a token no header is sent at all, rather than an empty one.
    const QStringList intestazioni =
        main_prg::TokenApi.isEmpty() ? QStringList() : QStringList{"Authorization: " + main_prg::TokenApi};
    for (; !rs.Eof(); rs.MoveNext()) {
        Fuzioni::AggiornaAvanzamento(avanzamento, rs.AbsolutePosition(), rs.RecordCount());
        const QString file = FileQueryLineaBulmo(rs.Txt("lavorazione_progressivo"));
        const platform::HttpResult r =
            MySql::LeggiPaginaWeb(pagina + "?file=" + platform::encodeQueryValue(file), tempoMassimoMs, intestazioni);
        // A completed request is not enough: the page has to answer exactly "OK", apart from
        // surrounding blanks. Any other text counts as a failure, and the loop goes on with the
        // next file.
        if (r.ok && r.innerBodyText().trimmed() == "OK")
            ++e.riuscite;
        else
            e.fallite << file;
    }
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    QString testo = "Lavorazioni Riuscite " + QString::number(e.riuscite) + " Lavorazioni Fallite " +
                    QString::number(e.fallite.size());
    // A file the page did not run is work left to do, not "Fatto".
    if (!e.fallite.isEmpty())
        testo += "\nFile non eseguiti:\n" + e.fallite.join('\n');
    main_prg::MostraMessaggio(e.fallite.isEmpty() ? "" : "#", e.fallite.isEmpty() ? "Fatto" : "RUN QUERY ZUX3 SU ZUX 4",
                              testo);
    // Says that the whole list was gone through, not that every file succeeded; the failures are
    // in `fallite`.
    e.eseguito = true;
    return e;
}

bool SistemaLet0Voby(const QString &cartella, const ApriMdb &apri, const QString &storico,
                     Fuzioni::Avanzamento *avanzamento)
{
    if (cartella.trimmed().isEmpty() || !QDir(cartella).exists()) {
        main_prg::MostraMessaggio("!", "Percorso DB Zux3", "La cartella [ " + cartella + " ] non esiste");
        return false;
    }
    // A table name cannot be bound as a parameter, so it enters the statements as text in the form
    // TabellaQuotata returns. When that gives nothing, no query is made.
    const auto tabella = TabellaQuotata(storico);
    // The query's order keeps the rows of one work order together, which lets the loop below open
    // each file once and hold one at a time.
    MySql::Recordset rs;
    if (!tabella || !MySql::Esegui(1, rs,
                                   "select progressivo, sequenza from " + *tabella +
                                       " where lettura = '0' order by progressivo desc",
                                   {}, "SistemaLet0Voby")) {
        main_prg::MostraMessaggio("#", "Errore", "Lettura dello storico non riuscita [ " + storico + " ]");
        return false;
    }
    QStringList nonAperti;
    const bool fatto = servizio::RiparazioneIntera(
        [&] {
            FileZux3 f;
            // Together with MoveFirst this makes the lambda start from scratch, so running it
            // again would not list a file twice.
            nonAperti.clear();
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                Fuzioni::AggiornaAvanzamento(avanzamento, rs.AbsolutePosition(), rs.RecordCount());
                const QString progressivo = rs.TxtNum("progressivo");
                // `f.progressivo` starts empty, so the first row opens its file; later ones do so
                // only when the number changes.
                if (progressivo != f.progressivo) {
                    apriFile(cartella, progressivo, apri, f);
                    if (!f.aperto)
                        nonAperti << "DB_" + Fuzioni::RiempiCampo(progressivo, "N", 6) + ".mdb";
                }
                // A file that did not open has an empty index, so its rows get -1 like an unknown
                // sequence and stay unchanged, without stopping the repair.
                const int r = f.perSequenza.value(rs.TxtNum("sequenza"), -1);
                const std::optional<QString> segn = r < 0 ? std::nullopt : segnLet0(f.letture, r);
                // A "0" whose old outcome is "R" with note code "05" becomes an empty reading with
                // segn1 "05". Only a failed update gives up the whole repair.
                if (segn && !MySql::Esegui(1,
                                           "update " + *tabella +
                                               " set lettura = '', segn1 = ? where progressivo = ? and sequenza = ?",
                                           {*segn, progressivo, rs.TxtNum("sequenza")}, "SistemaLet0Voby"))
                    return false;
            }
            return true;
        },
        "Nessuna riga è stata modificata");
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    if (!fatto)
        return false;
    main_prg::MostraMessaggio(
        "", "OK", nonAperti.isEmpty() ? QStringLiteral("Fatto") : "Fatto\nFile non aperti:\n" + nonAperti.join('\n'));
    return true;
}

bool OrdinamentoDaLineaBulmo(const QString &risposta, const QString &fileMdb, const ApriMdb &apri)
{
    const QString testo = risposta.trimmed();
    // An empty answer ends the command without a message, unlike a text that is not a number.
    if (testo.isEmpty())
        return false;
    bool numero = false;
    const qint64 progressivo = testo.toLongLong(&numero);
    if (!numero)
        return erroreLineaBulmo();
    QString errore;
    const auto db = apri(fileMdb, errore);
    TabellaMdb letture;
    MySql::Recordset rs;
    // The tests run in order and stop at the first failure. If the file was read, `errore` is
    // expected to be empty, and the message takes the database's error instead.
    if (!db || !db->Leggi("LETTURE", letture, errore) ||
        !MySql::Esegui(1, rs, "select pdr, matricola from letture where progressivo = ? order by sequenza",
                       {progressivo}, "OrdinamentoDaLineaBulmo", MySql::Origine::Tabelle)) {
        // The file or the work order not read: a step of the run that failed, not a refusal.
        main_prg::MostraPassoFallito("", "Errore [ " + (errore.isEmpty() ? MySql::UltimoErrore : errore) + " ]");
        return false;
    }
    const OrdiniLineaBulmo o = ordini(letture);
    // A reading the file cannot place stops the run with every order as it was.
    bool inattesa = false;
    const bool fatto = MySql::InTransazione(1, [&] {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            bool pdrNumerico = false;
            const qint64 pdr = rs.Txt("pdr").trimmed().toLongLong(&pdrNumerico);
            // Sets the flag and returns false in one step, which gives up the updates already made
            // in this transaction.
            if (!pdrNumerico)
                return !(inattesa = true);
            // Two levels of optional: the outer one says whether the file has the reading, the
            // inner one whether its order is Null.
            std::optional<ValoreMdb> trovato;
            // The position decides first, and the meter number is tried only when the position is
            // unknown. An empty meter number then stops the run, as nothing is left to search by.
            if (o.perPosizione.contains(pdr))
                trovato = o.perPosizione.value(pdr);
            else if (rs.Txt("matricola").trimmed().isEmpty())
                return !(inattesa = true);
            else if (const QString placca = Fuzioni::RiempiCampo(rs.Txt("matricola"), "N", 10);
                     o.perPlacca.contains(placca))
                trovato = o.perPlacca.value(placca);
            // A meter number the file does not have is no error: that reading keeps its order and
            // the loop goes on.
            if (!trovato)
                continue;
            bool ordineNumerico = false;
            // A Null order is written as 0 and " 25 " as 25, while a text that is not a number
            // leaves the reading's order as it was.
            const qint64 ordine = trovato->value_or("0").trimmed().toLongLong(&ordineNumerico);
            if (ordineNumerico &&
                !MySql::Esegui(1, "update letture set ordine_utenti = ? where progressivo = ? and pdr = ?",
                               {ordine, progressivo, pdr}, "OrdinamentoDaLineaBulmo"))
                return false;
        }
        return true;
    });
    // The flag chooses the message: the plain "Errore" for a reading that could not be handled,
    // the repair's failure message for a database error.
    if (!fatto)
        return inattesa ? erroreLineaBulmo() : servizio::RiparazioneFallita("Nessuna riga è stata modificata");
    main_prg::MostraMessaggio("", "", "Finito!");
    return true;
}

} // namespace migrazione
