/*
 * Searches the readings of one client across work orders, lists a customer's latest readings and
 * stores a self-reading over an existing one. Cerca fills grid lines in the order of the Colonne
 * table, and SalvaAutolettura later takes one such line back as a hash keyed by the same names.
 * The save first checks the values it was given, then finds the row again in the database, and
 * lets the update itself decide whether the state still allows the change. The refusals come back
 * as an Esito with a message, except the missing permission, which carries no text.
 */
#include "editor/search/Archivio_Ricerca.h"

#include "shared/Fuzioni_Permessi.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "shared/readings/main_prg_Classificazione.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QDateTime>

namespace archivio {

namespace {

// Key of the grid → column of the joined row.
const QVector<QPair<QString, QString>> &Colonne()
{
    // The position in this list is the grid column, shared by ChiaviRisultati and Cerca.
    // IntestazioniRisultati is a separate list of the same 27 entries, and ColonnaVisibile works
    // on bare indexes, so a change of order here has to be repeated in both. The keys are
    // case-sensitive: SalvaAutolettura looks up "Appalto_id" with its capital.
    static const QVector<QPair<QString, QString>> c{
        {"progressivo", "progressivo"},
        {"terminale", "terminale"},
        {"nomelavorazione", "lavorazione_nome"},
        {"stato", "stato"},
        {"sequenza", "sequenza"},
        {"utente", "utente"},
        {"indirizzo", "indirizzo"},
        {"civico", "civico"},
        {"localita", "comune"},
        {"lettura", "lettura"},
        {"codice_utente", "codice_utente"},
        {"pdr", "pdr"},
        {"matricola", "matricola"},
        {"data", "data_lettura"},
        {"ora", "ora_lettura"},
        {"letpre", "lettura_precedente_ente"},
        {"letmin", "letmin"},
        {"letmax", "letmax"},
        {"id", "id"},
        {"note", "nota"},
        {"Appalto_id", "appalto_id"},
        {"cifre", "cifre"},
        {"cifre_nuove", "cifre_nuove"},
        {"segn1", "segn1"},
        {"segn2", "segn2"},
        {"segn3", "segn3"},
        {"flag", "flag"},
    };
    return c;
}

// A typed text matched at the end of a column: its wildcards are literal.
QString FinaleLike(const QString &testo)
{
    return '%' + Fuzioni::LikeLetterale(testo);
}

// A key that is absent gives the same empty text as a blank cell, so callers test only for empty.
QString Cella(const QHash<QString, QString> &celle, const QString &chiave)
{
    return celle.value(chiave).trimmed();
}

// The conditions that single out the opened row's reading: client, the row's codes, its id.
QString Condizioni(const QHash<QString, QString> &celle, const QString &ente, QVariantList &valori)
{
    // Values are appended in the order their placeholders appear in the text, so the returned text
    // and `valori` are only usable together. The caller passes a list that is empty, or whose
    // contents belong to earlier placeholders.
    QString w = "codice_ente=?";
    valori << ente;
    for (const char *k : {"codice_utente", "pdr", "matricola"}) {
        const QString v = Cella(celle, QString::fromLatin1(k));
        // An empty code is left out instead of compared, because a column holding NULL would not
        // equal an empty text and the row would be missed.
        if (!v.isEmpty()) {
            w += QString(" and %1=?").arg(QString::fromLatin1(k));
            valori << v;
        }
    }
    w += " and id=?";
    valori << Cella(celle, "id");
    return w;
}

const QString RecordNonTrovato =
    QStringLiteral("Problema nell'individuare il record da modificare. Contatatre l'assistenza");

// A save the update refused: the reading's state as it stands now, or the reading gone.
esiti::Esito rifiutata(const QString &where, const QVariantList &chiave, const QString &stato)
{
    MySql::Recordset rs;
    // `stato` is an SQL expression, not a value, so it goes into the text, while the key values
    // stay bound. A failed query and a vanished row give the same message.
    if (!MySql::Esegui(1, rs, "select " + stato + " as stato from letture where " + where, chiave, "Autolettura") ||
        rs.Eof())
        return esiti::Esito::Errore("", {}, RecordNonTrovato);
    return esiti::Esito::Errore("!", {}, "Una lettura in " + rs.Txt("stato") + " non è più modificabile");
}

} // namespace

const QStringList &ChiaviRisultati()
{
    // The lambda runs once, on the first call; later calls return the same list.
    static const QStringList k = [] {
        QStringList l;
        for (const auto &c : Colonne())
            l << c.first;
        return l;
    }();
    return k;
}

const QStringList &IntestazioniRisultati()
{
    static const QStringList h{"prg",       "trm",    "lavorazione", "Stato",   "sequenza",      "Utente",
                               "Indirizzo", "Civico", "Località",    "lettura", "codice_utente", "pdr",
                               "matricola", "data",   "ora",         "letpre",  "letmin",        "letmax",
                               "id",        "note",   "Appalto_id",  "cifre",   "cifre_nuove",   "segn1",
                               "segn2",     "segn3",  "flag"};
    return h;
}

bool ColonnaVisibile(int colonna)
{
    // Indexes start at 0: column 3 is shown, 4 is hidden, 8 is the last one shown, and from 9 on
    // the cells only carry data for the later steps.
    return colonna < 9 && colonna != 4;
}

const QStringList &IntestazioniStorico()
{
    static const QStringList h{"Lettura", "Data", "Flag", "Segn", "Nota", "LetPre", "Data LetPre", "Cifre"};
    return h;
}

// `righe` is emptied before the checks, so a refused search leaves no old results behind.
// `filtriVuoti` is worked out by the caller; the filters in `r` are not examined here to decide
// it.
esiti::Esito Cerca(const Ricerca &r, bool filtriVuoti, QVector<QStringList> &righe)
{
    righe.clear();
    if (r.ente.isEmpty())
        return esiti::Esito::Errore("!", {}, "Attenzione, l'indicazione dell'ente è obbligatoria");
    if (filtriVuoti)
        return esiti::Esito::Errore("!", {}, "Prego specificare o il codice utente o la matricola da cercare");
    QString sql = "select letture.*, lav.lavorazione_nome from letture inner join " + MySql::DBMain +
                  ".lavorazione lav on lav.lavorazione_id = letture.lavorazione_id where letture.codice_ente=?";
    QVariantList valori{r.ente};
    // The column name is joined into the SQL, so it must be a literal from this method; the typed
    // text is bound. An empty text adds no condition.
    auto finale = [&](const QString &colonna, const QString &testo) {
        if (!testo.isEmpty()) {
            sql += " and letture." + colonna + " like ?";
            valori << FinaleLike(testo);
        }
    };
    finale("localita", r.localita);
    // The customer code has to match whole, unlike the three filters that match the end of a
    // column.
    if (!r.codiceUtente.isEmpty()) {
        sql += " and letture.codice_utente=?";
        valori << r.codiceUtente;
    }
    finale("matricola", r.matricola);
    finale("utente", r.cognome);
    if (!r.lavorazioneMinima.isEmpty()) {
        sql += " and letture.lavorazione_id>=?";
        valori << r.lavorazioneMinima;
    }
    // One row past the cap tells "too many" without reading the rest.
    sql += " order by letture.progressivo desc limit " + QString::number(MassimoRisultati + 1);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, valori, "CercaInTuttoArchivio"))
        return esiti::Esito::Errore("#", {}, "Errore nella ricerca: " + MySql::UltimoErrore);
    // With the cap at 50 the query returns at most 51 rows: 50 are listed, 51 are refused without
    // showing a partial list.
    if (rs.RecordCount() > MassimoRisultati)
        return esiti::Esito::Errore("!", {}, "Attenzione, la procedura ha restituito troppi dati. Verificare i filtri");
    if (rs.RecordCount() == 0)
        return esiti::Esito::Errore("!", {},
                                    "Attenzione. Non ci sono utenze che soddisfano i criteri di ricerca impostati");
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList riga;
        for (const auto &c : Colonne())
            riga << rs.Txt(c.second);
        // The query gives the highest work order first and prepending turns that round: 9, 7, 4
        // are listed as 4, 7, 9.
        righe.prepend(riga);
    }
    return esiti::Esito::Riuscito();
}

// Codes that are blank after trimming do not narrow the query; with all three blank the client
// alone selects the rows. A failed query returns an empty list, which the caller cannot tell from
// a customer without history.
QVector<QStringList> UltimeLetture(const QString &ente, const QString &codiceUtente, const QString &pdr,
                                   const QString &matricola)
{
    QString sql = "select * from letture where codice_ente=?";
    QVariantList valori{ente};
    const QPair<const char *, QString> codici[] = {
        {"codice_utente", codiceUtente.trimmed()}, {"pdr", pdr.trimmed()}, {"matricola", matricola.trimmed()}};
    for (const auto &[colonna, valore] : codici)
        if (!valore.isEmpty()) {
            sql += QString(" and %1=?").arg(QString::fromLatin1(colonna));
            valori << valore;
        }
    sql += " order by sequenza desc limit 3";
    QVector<QStringList> righe;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, valori, "CercaInTuttoArchivio storico"))
        return righe;
    // The eight cells follow the order of IntestazioniStorico, so both lists change together.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        righe << QStringList{rs.Txt("lettura"),
                             rs.Txt("data_lettura"),
                             rs.Txt("flag"),
                             rs.Txt("segn1"),
                             rs.Txt("note"),
                             rs.Txt("lettura_precedente_ente"),
                             rs.Txt("data_lettura_precedente_ente"),
                             rs.Txt("cifre")};
    return righe;
}

// The checks run from cheap to costly: number, state shown in the grid, permission, then the
// database. Consumption and class are computed before the write because they go into the same
// update.
esiti::Esito SalvaAutolettura(const QHash<QString, QString> &celle, const QString &ente, const QString &lettura,
                              const QString &nota)
{
    const QString r = lettura.trimmed(), n = nota.trimmed();
    if (!Fuzioni::IsNumeric(r))
        return esiti::Esito::Errore("!", {}, "Il valore immesso per la lettura non è numerico, prego correggerlo");
    // This check uses the state read at search time and only spares a useless attempt; the
    // condition in the update is the one that decides.
    if (Cella(celle, "stato") == "SPE")
        return esiti::Esito::Errore("!", {}, "Una lettura in SPE non è più modificabile");
    // A telephone reading replaces what a reader may have read: the editing right decides.
    if (!Fuzioni::VerificaPermesso("edita"))
        return esiti::Esito::Errore("", {}, {});
    const QString app = Cella(celle, "Appalto_id");
    // An empty, non-numeric, zero or negative contract becomes -1 for the two calculations below.
    const int appalto =
        Fuzioni::IsNumeric(app) && Fuzioni::ValoreNumerico(app) > 0 ? int(Fuzioni::ValoreNumerico(app)) : -1;
    const QString f = Cella(celle, "flag"), s1 = Cella(celle, "segn1"), s2 = Cella(celle, "segn2"),
                  s3 = Cella(celle, "segn3");
    // A digit count is accepted only when above 2, and the new one wins over the old. With cifre 5
    // and cifre_nuove 6 the result is 6; with 5 and an empty new value it stays 5; with 2 and an
    // empty new value it is 0.
    auto cifreValide = [](const QString &c) { return Fuzioni::IsNumeric(c) && Fuzioni::ValoreNumerico(c) > 2; };
    QString cifre = cifreValide(Cella(celle, "cifre")) ? Cella(celle, "cifre") : QStringLiteral("0");
    if (cifreValide(Cella(celle, "cifre_nuove")))
        cifre = Cella(celle, "cifre_nuove");

    // The same condition and key values serve the lookup, the update and the explanation of a
    // refusal, so the three address the same row.
    QVariantList chiave;
    const QString where = Condizioni(celle, ente, chiave);
    MySql::Recordset rs;
    // The empty id is tested first, so no query runs without one. Anything other than exactly one
    // match stops the save before a write could touch the wrong reading.
    if (Cella(celle, "id").isEmpty() ||
        !MySql::Esegui(1, rs, "select id from letture where " + where, chiave, "Autolettura") || rs.RecordCount() != 1)
        return esiti::Esito::Errore("", {}, RecordNonTrovato);
    const QString letpre = Cella(celle, "letpre");
    // The signal codes and flag are those the row had in the grid; the update clears the codes,
    // and the calculation still takes them into account.
    const QString consumo = main_prg::CalcolaConsumo(r, letpre, cifre, f, s1, s2, s3, appalto);
    const QString classe = main_prg::ClassificaLettura(r, letpre, Cella(celle, "letmin"), Cella(celle, "letmax"),
                                                       appalto, s1, s2, s3, QString(), cifre, {}, {}, {}, {});
    const QDateTime adesso = QDateTime::currentDateTime();
    // The order must follow the placeholders of the update: the first three set aside the reading
    // shown in the grid, then come consumption and class, then the new reading with its date, time
    // and note.
    QVariantList valori{Cella(celle, "lettura"),
                        Cella(celle, "data"),
                        Cella(celle, "ora"),
                        consumo,
                        classe,
                        r,
                        adesso.toString("dd/MM/yyyy"),
                        adesso.toString("HH:mm:ss"),
                        n};
    // The key values go last because the where clause comes after the set list.
    valori += chiave;
    // The state the grid showed may be old: a reading being shipped (claimed by an export run too)
    // or shipped since stays as it is; one with no state is in neither.
    const QString stato = letture_spedizione::ColonnaStato(-1);
    // Testing the state inside the update leaves no gap between check and write. The coalesce is
    // needed because NULL compared through "not in" is not true, and a reading without a state
    // would then be refused.
    if (!MySql::Esegui(1,
                       "update letture set lettura_accantonata=?, data_lettura_accantonata=?, "
                       "ora_lettura_accantonata=?, consumo=?, flag=?, lettura_eseguita='E', autolettura=1, "
                       "lettura=?, data_lettura=?, ora_lettura=?, nota=?, segn1='', segn2='', segn3='', "
                       "stato='LET' where (" +
                           where + ") and coalesce(" + stato + ", '') not in ('SPE','SEL')",
                       valori, "Autolettura"))
        return esiti::Esito::Errore("#", {},
                                    "Errore! E' incorso un errore imprevisto durante il salvataggio della lettura");
    // Zero changed rows is not a database error, so the current state is read to explain why
    // nothing was stored.
    if (MySql::RigheModificate == 0)
        return rifiutata(where, chiave, stato);
    // The log entry is written only once the update has changed a row.
    main_prg::ScriviLogUtilizzatore("Call Center-Autolettura", "id " + Cella(celle, "id") + " lettura " + r,
                                    Cella(celle, "progressivo"));
    return esiti::Esito::Riuscito();
}

} // namespace archivio
