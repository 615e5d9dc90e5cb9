/*
 * Turns the native code and driver text of a failed statement into short Italian words with the
 * code in front. ErroreDelDriver sorts out failures without a numeric code, and ParoleDelDatabase
 * words the rest: it cleans the text with MessaggioDelServer, then picks the database's own
 * message, a table entry or a general phrase. The only data kept between calls are constants and
 * the compiled patterns.
 */
#include "startup/MySql_Parole.h"

#include "platform/ToolLog.h"

#include <QRegularExpression>

namespace MySql {

namespace {

struct Parole {
    int codice;
    const char *parole; // "%1": the first name the server quotes
};

// The errors an office meets; any other is told by its code.
const Parole Tabella[] = {
    {1044, "accesso al database negato all'utente"},
    {1045, "accesso al server del database negato: utente o password errati"},
    {1046, "nessun database scelto"},
    {1048, "manca un valore obbligatorio: %1"},
    {1049, "database inesistente: %1"},
    {1050, "la tabella esiste già: %1"},
    {1054, "colonna inesistente: %1"},
    {1060, "la colonna esiste già: %1"},
    {1062, "valore già presente: %1"},
    {1064, "istruzione non valida"},
    {1114, "la tabella è piena: %1"},
    {1142, "istruzione non permessa all'utente del database"},
    {1146, "tabella inesistente: %1"},
    {1205, "attesa troppo lunga di righe bloccate da un'altra postazione"},
    {1213, "conflitto con un'altra postazione sulle stesse righe"},
    {1227, "istruzione non permessa all'utente del database"},
    {1242, "la sottoquery restituisce più di una riga"},
    {1264, "valore fuori dai limiti della colonna: %1"},
    {1292, "valore non valido: %1"},
    {1366, "valore non valido per la colonna: %1"},
    {1406, "valore troppo lungo per la colonna: %1"},
    {1451, "la riga è usata da un'altra tabella"},
    {1452, "la riga rimanda a una riga che non c'è"},
    {2002, "il server del database non risponde"},
    {2003, "il server del database non risponde"},
    {2006, "collegamento con il server del database perso"},
    {2013, "collegamento con il server del database perso"},
};

// Raised by a trigger or a procedure of the database: its text is the database's own.
constexpr int SegnaleDelDatabase = 1644;

// Takes what stands between the first pair of single quotes: "Duplicate entry '12' for key
// 'PRIMARY'" gives 12. Without a quoted part the result is empty.
QString primoNome(const QString &messaggio)
{
    static const QRegularExpression citato(QStringLiteral("'([^']*)'"));
    return citato.match(messaggio).captured(1);
}

} // namespace

QString MessaggioDelServer(const QString &testo)
{
    // The group repeats, so a run of bracketed marks goes in one match: "[A][B] text" leaves
    // "text". Brackets further on stay.
    static const QRegularExpression segni(QStringLiteral("^(\\s*\\[[^\\]]*\\])+"));
    static const QRegularExpression nota(QStringLiteral("\\s*QODBC3?:.*$"));
    QString m = testo;
    m.remove(segni);
    m.remove(nota);
    return m.trimmed();
}

QString ParoleDelDatabase(const QString &codiceNativo, const QString &testo)
{
    bool numero = false;
    const int codice = codiceNativo.trimmed().toInt(&numero);
    const QString messaggio = MessaggioDelServer(testo);
    QString parole;
    if (numero && codice == SegnaleDelDatabase && !messaggio.isEmpty())
        parole = messaggio;
    // The isEmpty test keeps a trigger's message, and lets the first matching entry win.
    for (const Parole &p : Tabella)
        if (parole.isEmpty() && numero && p.codice == codice) {
            parole = QString::fromUtf8(p.parole);
            if (parole.contains(QLatin1String("%1")))
                parole = parole.arg(primoNome(messaggio)).trimmed();
        }
    // When the server quoted no name, "tabella inesistente: %1" has become "tabella inesistente:",
    // and the colon goes too.
    if (parole.endsWith(':'))
        parole.chop(1);
    // Reached by a code the table lacks, by a trigger's empty message, or by a code that is no
    // number.
    if (parole.isEmpty())
        parole = numero ? QStringLiteral("istruzione rifiutata dal database") : QStringLiteral("errore del database");
    return "[" + codiceNativo.trimmed() + "] " + parole;
}

QString ErroreDelDriver(const QString &codiceNativo, const QString &testo)
{
    const QString grezzo = "[" + codiceNativo + "] " + testo;
    bool numero = false;
    codiceNativo.trimmed().toInt(&numero);
    // An empty code is no number either, so it returns here with "[] " before the driver's text.
    if (!numero)
        return grezzo;
    return platform::toolFailure(QStringLiteral("del driver del database"), ParoleDelDatabase(codiceNativo, testo),
                                 grezzo);
}

} // namespace MySql
