/*
 * Decides at start-up whether the database has to be upgraded, and records how far the upgrade
 * got. VerificaAggiornamenti drives it: it reads the version stored in `system`, compares it with
 * the program's through VersionePrecedente, runs the ladder with AggiornaStrutturaDb and then
 * stores a version with scriviVersione. The stored version is what a later pass resumes from, so
 * it is written only after the ladder has returned. A version that is unread, absent or malformed
 * ends the check before the ladder runs.
 */
#include "startup/Versione_e_Aggiornamenti.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

namespace Versione_e_Aggiornamenti {

void ImpostaVersione() {}

namespace {

// The number at the start of a part: blanks skipped, an optional sign, the digits; 0 when there
// are none ("12a" is 12, "a12" is 0).
double valoreIniziale(const QString &parte)
{
    int i = 0;
    while (i < parte.size() && parte[i] == ' ')
        ++i;
    // A single sign is taken: in "--5" the second one stops the digit loop and the value is zero.
    double segno = 1;
    if (i < parte.size() && (parte[i] == '-' || parte[i] == '+')) {
        if (parte[i] == '-')
            segno = -1;
        ++i;
    }
    double v = 0;
    // isDigit also accepts the digits of other scripts, for which subtracting '0' gives no digit
    // value, hence the limit to ASCII. For " -12a" the blank is skipped, the sign becomes -1, v
    // goes 1, then 12, the "a" stops the loop and the result is -12.
    while (i < parte.size() && parte[i].isDigit() && parte[i].unicode() < 128) {
        v = v * 10 + (parte[i].unicode() - '0');
        ++i;
    }
    return segno * v;
}

} // namespace

// Turns a dotted version into one whole number written as text. Fewer than three parts give an
// empty string, which callers use as the mark of an invalid version; an empty input ends there
// too, since split returns a single part.
QString VersioneNumerica(const QString &versione)
{
    const QStringList parti = versione.split('.');
    if (parti.size() < 3)
        return {};
    const double primo = valoreIniziale(parti[0]);
    const double terzo = valoreIniziale(parti[2]);
    // Whole values only: written without a decimal point.
    return QString::number(primo * 1000000.0 + primo * 1000.0 + terzo, 'f', 0);
}

// True only when both versions are valid and `a` is strictly lower. False therefore does not mean
// that `b` is older or equal: a malformed version on either side gives it too, so a caller that
// must tell the cases apart checks VersioneNumerica first.
bool VersionePrecedente(const QString &a, const QString &b)
{
    const QString na = VersioneNumerica(a);
    const QString nb = VersioneNumerica(b);
    if (na.isEmpty() || nb.isEmpty())
        return false;
    // Compared as numbers because as text "10" would sort before "9".
    return na.toDouble() < nb.toDouble();
}

// The returned state says how far `versione` can be relied on: it is cleared when the query fails,
// set to "1.0.0" when the table has no row, and holds the stored text, unchecked, only with Letta.
StatoVersione LeggiVersioneDb(QString &versione)
{
    main_prg::ScriviLog("recupero la versione del db web...");
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(0, rs, "select versione_db_web from `system`")) {
        main_prg::MostraMessaggio("#", "Recupero Versione DB",
                                  "Errore nel recuperare la versione DB sul WEB [ " + MySql::UltimoErrore +
                                      " ] Contattare l'assistenza");
        versione.clear();
        return StatoVersione::NonLetta;
    }
    if (rs.Eof()) {
        versione = QStringLiteral("1.0.0");
        return StatoVersione::SenzaRiga;
    }
    versione = rs.Txt("versione_db_web");
    return StatoVersione::Letta;
}

// Drops the state, so the caller sees an empty string after a failed read and cannot tell a
// missing row from a stored "1.0.0".
QString LeggiVersioneDbWeb()
{
    QString v;
    LeggiVersioneDb(v);
    return v;
}

namespace {

// An UPDATE adds no row: on an empty `system` nothing would be stored. VerificaAggiornamenti has
// already returned for SenzaRiga before it can get here.
bool scriviVersione(const QString &versione)
{
    return MySql::EseguiQuery(0, "update `system` set versione_db_web = " + Fuzioni::TraApici(versione));
}

const QString aCapo = QStringLiteral("\r\n");

void messaggioUpdateFallito(const QString &db)
{
    main_prg::MostraMessaggio("#", "ERRORE AGGIORNAMENTI",
                              "ATTENZIONE!" + aCapo + "L'update alla versione " + main_prg::VersioneProgramma +
                                  " partendo dalla versione " + db + " non è andato a buon fine." + aCapo +
                                  "Contattare subito l'assistenza");
}

// The ladder stopped at a table that another workstation kept in use past its last try: nothing is
// broken, the next start resumes from the version reached.
void messaggioTabellaTenuta(const TabellaTenuta &t, const QString &raggiunta)
{
    // The table and the workstation may each be unknown; an empty field is replaced by a generic
    // phrase so that the sentence still reads whole.
    const QString tabella = t.tabella.isEmpty() ? QStringLiteral("una tabella del DB") : "la tabella " + t.tabella;
    const QString chi = t.chi.isEmpty() ? QStringLiteral("da un'altra postazione") : "dalla postazione " + t.chi;
    main_prg::MostraMessaggio("!", "AGGIORNAMENTI",
                              "L'aggiornamento alla versione " + main_prg::VersioneProgramma +
                                  " si è fermato alla versione " + raggiunta + ": " + tabella + " è in uso " + chi +
                                  "." + aCapo +
                                  "Il prossimo avvio del programma riprende l'aggiornamento da lì: terminare il "
                                  "lavoro in corso su quella postazione (per esempio un'esportazione) e riavviare");
}

} // namespace

// Returns Riavvio when the start-up phases must run again, Aggiornato when nothing is left to do,
// Fallito when the ladder or the storing of its version failed, and VersioneIgnota when there was
// no usable version to start from.
EsitoAggiornamento VerificaAggiornamenti()
{
    using main_prg::ScriviLog;
    using main_prg::VersioneProgramma;
    ScriviLog("Prelevo la versione del DB Web...");
    CaricaOpzioniAggiornamento();
    QString db;
    switch (LeggiVersioneDb(db)) {
    case StatoVersione::NonLetta:
        // An unknown version must not be taken for the oldest: the data updates would run again.
        ScriviLog("### Aggiornamenti non eseguiti: versione del DB non letta");
        return EsitoAggiornamento::VersioneIgnota;
    case StatoVersione::SenzaRiga:
        main_prg::MostraMessaggio("#", "Recupero Versione DB",
                                  "La tabella system del DB non contiene la riga con la versione: l'installazione "
                                  "è incompleta e gli aggiornamenti non sono stati eseguiti. Contattare l'assistenza");
        return EsitoAggiornamento::VersioneIgnota;
    case StatoVersione::Letta:
        break;
    }
    ScriviLog("Versione_db_web :" + db + " e versione aggiornata: " + VersioneProgramma);
    // This must come before the comparison: VersionePrecedente is false for a malformed version,
    // and the database would be reported as up to date.
    if (VersioneNumerica(db).isEmpty()) {
        main_prg::MostraMessaggio("#", "Aggiornamenti",
                                  "Errore aggiornamenti [ versione del DB non valida: '" + db +
                                      "' ] Contattare subito l'assistenza");
        return EsitoAggiornamento::VersioneIgnota;
    }
    // A database newer than the program also passes here, and its version is left as it is.
    if (!VersionePrecedente(db, VersioneProgramma))
        return EsitoAggiornamento::Aggiornato;

    ScriviLog("si prosegue con gli aggiornamenti...");
    QString raggiunta;
    TabellaTenuta tenuta;
    const int r = AggiornaStrutturaDb(db, raggiunta, &tenuta);
    // `raggiunta` is stored only if it is later than `db`. When the ladder stopped before
    // completing a step, or left it empty, the comparison is false and the old version stays.
    if (r == ScalaFallita) {
        ScriviLog("Errore aggiornamento");
        // The steps that did succeed are not run again at the next start.
        if (VersionePrecedente(db, raggiunta) && !scriviVersione(raggiunta))
            ScriviLog("### Errore nel salvare la versione raggiunta " + raggiunta);
        // A table in use gets its own warning in place of the error box, but the outcome is still
        // Fallito.
        if (tenuta.tenuta) {
            messaggioTabellaTenuta(tenuta, raggiunta);
            return EsitoAggiornamento::Fallito;
        }
        main_prg::MostraMessaggio("#", "ERRORE AGGIORNAMENTI",
                                  "ATTENZIONE!" + aCapo + "L'aggiornamento alla versione " + VersioneProgramma +
                                      " partendo dalla versione " + db + " non è andato a buon fine." + aCapo +
                                      "Contattare subito l'assistenza");
        return EsitoAggiornamento::Fallito;
    }
    // The program's version is stored here, not `raggiunta`, so the next start finds the two equal
    // and skips the ladder. If the write fails the old version remains and the next start runs the
    // ladder again from there.
    if (r == ScalaCompletata) {
        ScriviLog("Aggiornamento OK");
        if (!scriviVersione(VersioneProgramma)) {
            messaggioUpdateFallito(db);
            return EsitoAggiornamento::Fallito;
        }
        return EsitoAggiornamento::Aggiornato;
    }
    // Any other result asks for a restart. The version reached has to be stored first, because the
    // next pass reads it from the database to go on from that point.
    ScriviLog("Aggiornamento con riavvio zux4");
    if (!scriviVersione(raggiunta)) {
        messaggioUpdateFallito(db);
        return EsitoAggiornamento::Fallito;
    }
    // Told only once the version is stored, when the restart really follows.
    // The start-up runs its phases again by itself: nothing to close, nothing to ask.
    main_prg::LogAvvio("Aggiornamento in corso: riavvio del sistema");
    return EsitoAggiornamento::Riavvio;
}

} // namespace Versione_e_Aggiornamenti
