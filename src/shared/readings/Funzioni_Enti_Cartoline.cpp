/*
 * Records a reading received by card as a row of `letture` in the cards' work order.
 * SalvaLetturaDaCartolina looks for an earlier copy through the link text kept in toponomastica;
 * it updates that row, or has ClonaLetturaTraLavorazioni copy the source row with the new values.
 * Both work on connection 1 inside a Transazione, and a failure shows a message and returns false
 * before the commit. EsisteConfigFotoXml is a separate lookup on connection 0.
 */
#include "shared/readings/Funzioni_Enti_Cartoline.h"

#include "shared/readings/Letture_InSpedizione.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Sequenze_Lavorazione.h"
#include "startup/MySql.h"
#include "startup/MySql_Incerto.h"
#include "startup/main_prg_Messaggi.h"

#include <QTime>

namespace Funzioni_Enti {

namespace {

// The workstation's clock, not the database server's.
QString oraAttuale()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

void erroreSalvataggio(const QString &testo)
{
    main_prg::MostraMessaggio("#", "Errore", "Errore nel salvataggio lettura da cartoline Norb [ " + testo + " ]");
}

void erroreClonazione(const QString &testo)
{
    main_prg::MostraMessaggio("#", "ERRORE", "Errore nella clonazione lettura tra lavorazioni [ " + testo + " ]");
}

// Why a statement of the save failed, for the operator: another workstation's save at the same moment
// (the server undid this one), or a confirmation whose answer was lost, in the program's words (the
// driver's text stays in the log); else the server's text.
QString causa(const QString &progressivoCartoline)
{
    // The particular causes come first, since each tells the operator something different to do;
    // the server's text is the fallback. The callers ask right after the failed step, while the
    // connection's last outcome is still that one.
    if (MySql::UltimoConflitto(1))
        return "un'altra postazione ha salvato nello stesso momento una cartolina della lavorazione " +
               Fuzioni::Trim(progressivoCartoline) +
               ": questa lettura non è stata salvata, salvare di nuovo la cartolina";
    if (MySql::CommitPersoNonEseguito(1))
        return MySql::CommitNonRegistrato("del salvataggio") + ": salvare di nuovo la cartolina";
    if (MySql::CommitIncerto(1))
        return "il collegamento con il server del database si è interrotto durante la conferma del salvataggio: "
               "la lettura può essere stata salvata o no, controllarla prima di salvare di nuovo la cartolina";
    return MySql::UltimoErrore;
}

// What the copy holds in place of the source row's value, by column name in capitals; every other
// column is copied as it stands.
struct ValoreCopia {
    // Goes into the SQL as it stands, so it holds a fixed literal or a "?"; data belong in valori,
    // one value for each "?".
    QString espressione;
    QVariantList valori;
};

// The keys must be in capitals, because the lookup turns the column's name to capitals; a key
// written otherwise would be ignored and the source's value copied.
QHash<QString, ValoreCopia> valoriCopia(qint64 progressivo, qint64 idLavorazione, qint64 idFile, qint32 sequenza,
                                        const QString &legame, const QString &lettura, const QString &data)
{
    return {
        {"LAVORAZIONE_ID", {"?", {idLavorazione}}},
        {"PROGRESSIVO", {"?", {progressivo}}},
        {"SEQUENZA", {"?", {sequenza}}},
        {"INDICE_FILE", {"?", {idFile}}},
        {"STATO", {"'LET'", {}}},
        {"TOPONOMASTICA", {"?", {legame}}},
        {"LETTURA", {"?", {lettura}}},
        {"DATA_LETTURA", {"?", {data}}},
        {"ORA_LETTURA", {"?", {oraAttuale()}}},
        {"SEGN1", {"'U'", {}}},
        {"FLAG_FOTO_1", {"1", {}}},
        {"FLAG_FOTO_2", {"1", {}}},
        // The copy has only the card's two images: the source's other photos are not its own.
        {"FLAG_FOTO_3", {"0", {}}},
        {"FLAG_FOTO_4", {"0", {}}},
        {"FLAG_FOTO_5", {"0", {}}},
        {"FLAG_FOTO_6", {"0", {}}},
    };
}

// Accepts spaces around the number. On failure valore is left as it was.
bool intero(const QString &testo, qint64 &valore)
{
    if (!Fuzioni::IsIntero(Fuzioni::Trim(testo)))
        return false;
    valore = Fuzioni::Trim(testo).toLongLong();
    return true;
}

} // namespace

// The key that ties a copy to its source: "12 " and "7" give "12-7". Going through numbers makes
// the same source yield the same text each time, which the search in SalvaLetturaDaCartolina
// relies on. Empty when either part is not a whole number.
QString LegameCartolina(const QString &progressivoOrigine, const QString &sequenzaOrigine)
{
    qint64 p = 0, s = 0;
    if (!intero(progressivoOrigine, p) || !intero(sequenzaOrigine, s))
        return {};
    return QString::number(p) + "-" + QString::number(s);
}

// Copies a row with one insert ... select built from the table's actual columns, so a column added
// to `letture` is copied without a change here. One that must differ in the copy needs an entry in
// valoriCopia. nuovaSequenza is set just on success.
bool ClonaLetturaTraLavorazioni(const QString &progressivoOrigine, const QString &sequenzaOrigine,
                                const QString &progressivoDestinazione, const QString &idLavorazioneDestinazione,
                                const QString &idFileDestinazione, const QString &lettura, const QString &dataLettura,
                                QString &nuovaSequenza)
{
    qint64 progressivo = 0, idLavorazione = 0, idFile = 0;
    const QString legame = LegameCartolina(progressivoOrigine, sequenzaOrigine);
    if (legame.isEmpty() || !intero(progressivoDestinazione, progressivo) ||
        !intero(idLavorazioneDestinazione, idLavorazione) || !intero(idFileDestinazione, idFile)) {
        erroreClonazione("numero di lavorazione, di sequenza o di file non valido");
        return false;
    }
    MySql::Recordset colonne;
    if (!MySql::Esegui(1, colonne, "SHOW COLUMNS FROM letture", {}, "nella clonazione lettura tra lavorazioni")) {
        erroreClonazione(causa(progressivoDestinazione));
        return false;
    }
    // The new number after the work order's highest, under its lock row to the commit: two copies, or a
    // copy and an import, never share one.
    MySql::Transazione t(1);
    // -1 also stands for a transaction that did not open, so one test covers both. A highest
    // number of 41 gives the copy 42, and 0 is valid and gives 1.
    const qint32 ultima =
        t.Ok() ? sequenze::UltimaSequenza(qint32(progressivo), "nella clonazione lettura tra lavorazioni") : -1;
    if (ultima < 0) {
        erroreClonazione(causa(progressivoDestinazione));
        return false;
    }
    const auto speciali = valoriCopia(progressivo, idLavorazione, idFile, ultima + 1, legame, lettura, dataLettura);
    QStringList inserite, scelte;
    QVariantList valori;
    for (; !colonne.Eof(); colonne.MoveNext()) {
        const QString nome = colonne.Txt("Field");
        // Left out so that the new row gets its own id from the database.
        if (nome.toUpper() == "ID")
            continue;
        // inserite, scelte and valori grow together in column order. The placeholders are
        // positional, so adding a value out of step would put it in the wrong column.
        inserite << "`" + nome + "`";
        const auto v = speciali.constFind(nome.toUpper());
        scelte << (v == speciali.cend() ? "o.`" + nome + "`" : v->espressione);
        if (v != speciali.cend())
            valori += v->valori;
    }
    // The source's keys go last because the where clause follows the select list. If several rows
    // match, the one with the lowest id is copied.
    valori << progressivoOrigine << sequenzaOrigine;
    const QString sql = "insert into letture (" + inserite.join(", ") + ") select " + scelte.join(", ") +
                        " from letture o where o.progressivo = ? and o.sequenza = ? order by o.id limit 1";
    if (!MySql::Esegui(1, sql, valori, "nella clonazione lettura tra lavorazioni")) {
        erroreClonazione(causa(progressivoDestinazione));
        return false;
    }
    // An insert ... select that finds no source row succeeds with zero rows, so a missing reading
    // shows up here and not as an SQL error.
    if (MySql::RigheModificate != 1) {
        erroreClonazione("lettura " + legame + " non trovata");
        return false;
    }
    MySql::Recordset copia;
    // Taken before the next statement runs, as it belongs to the insert just made.
    const QString id = MySql::UltimoIdInserito;
    // Commit comes last in the chain, so it is reached after the new row has been read back. The
    // number handed to the caller is the one stored in the table.
    if (!MySql::Esegui(1, copia, "select sequenza from letture where id = ?", {id.toLongLong()},
                       "nella clonazione lettura tra lavorazioni") ||
        copia.Eof() || !t.Commit()) {
        erroreClonazione(causa(progressivoDestinazione));
        return false;
    }
    nuovaSequenza = copia.TxtNum("sequenza");
    return true;
}

// Saving the same source again in the same work order overwrites the earlier copy instead of
// adding a second one. sequenzaCopia may already be filled when the final commit fails, so use it
// only if the result is true.
bool SalvaLetturaDaCartolina(const QString &progressivoCartoline, const QString &idLavorazioneCartoline,
                             const QString &idFileCartoline, const QString &progressivoOrigine,
                             const QString &sequenzaOrigine, const QString &lettura, const QString &dataLettura,
                             const QString & /*segnalazione*/, QString &sequenzaCopia, bool saltaControllo,
                             const StatoCartolina &stato)
{
    // saltaControllo lifts just this test; the link and the work order's id are still checked
    // below.
    if (!saltaControllo && !Fuzioni::IsNumeric(lettura)) {
        main_prg::MostraMessaggio("!", "Lettura non valida",
                                  "Il valore immesso per la lettura non è valido. Prego correggerlo");
        return false;
    }
    // The progress callback is optional, and calling an empty std::function would throw.
    const auto mostra = [&stato](const QString &testo) {
        if (stato)
            stato(testo);
    };
    mostra("Select...");
    const QString legame = LegameCartolina(progressivoOrigine, sequenzaOrigine);
    qint64 idLavorazione = 0;
    if (legame.isEmpty() || !intero(idLavorazioneCartoline, idLavorazione)) {
        erroreSalvataggio("numero di lavorazione o di sequenza non valido");
        return false;
    }
    // Opened before the search, so that looking for the copy and writing it belong to the same
    // transaction.
    MySql::Transazione t(1);
    MySql::Recordset rs;
    if (!t.Ok() || !MySql::Esegui(1, rs,
                                  "select id, sequenza from letture where lavorazione_id = ? and toponomastica = ? "
                                  "order by id limit 1",
                                  {idLavorazione, legame}, "nel salvataggio lettura da cartoline")) {
        erroreSalvataggio(causa(progressivoCartoline));
        return false;
    }
    // No copy yet. The cloning shows its own message when it fails, so none is added here.
    if (rs.Eof()) {
        mostra("Clonazione...");
        if (!ClonaLetturaTraLavorazioni(progressivoOrigine, sequenzaOrigine, progressivoCartoline,
                                        idLavorazioneCartoline, idFileCartoline, lettura, dataLettura, sequenzaCopia))
            return false;
    } else {
        mostra("Update...");
        // The row keeps its sequenza and its link; the reading, its date and time, the state and
        // the photo flags change. Rilascia is part of the same step: if it fails the commit is not
        // reached, and the update is not confirmed without it.
        if (!MySql::Esegui(1,
                           "update letture set stato = 'LET', lettura = ?, segn1 = 'U', flag_foto_1 = 1, "
                           "flag_foto_2 = 1, flag_foto_3 = 0, data_lettura = ?, ora_lettura = ? where id = ?",
                           {lettura, dataLettura, oraAttuale(), rs.Field("id")},
                           "nel salvataggio lettura da cartoline") ||
            !letture_spedizione::Rilascia(rs.Field("id").toLongLong(), "nel salvataggio lettura da cartoline")) {
            erroreSalvataggio(causa(progressivoCartoline));
            return false;
        }
        // The existing copy's number, where the other branch gives the newly assigned one.
        sequenzaCopia = rs.TxtNum("sequenza");
    }
    if (!t.Commit()) {
        erroreSalvataggio(causa(progressivoCartoline));
        return false;
    }
    return true;
}

// False covers three cases: no such ente, an empty configuration, and a failed query. The last one
// alone shows a message.
bool EsisteConfigFotoXml(const QString &enteNome)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "select config_foto_xml from ente where ente_nome = ?", {enteNome},
                       "nella lettura di config_foto_xml")) {
        main_prg::MostraMessaggio("#", "Esistenza config_foto_xml su tabella ente",
                                  "Errore [ " + MySql::UltimoErrore + " ]");
        return false;
    }
    return !rs.Eof() && !Fuzioni::TXT(rs.Field("config_foto_xml")).isEmpty();
}

} // namespace Funzioni_Enti
