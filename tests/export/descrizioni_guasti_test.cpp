// The export's failures in the program's words: the system's code or text of a file operation and
// the server's code of a statement, each named for the operator with the original kept after it.

#include "export/Descrizioni_Guasti.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using esportazione::DescriviErroreDatabase;
using esportazione::DescriviErroreFile;

// Takes the wording from the running system, so rows that pass code 0 with this text prove that
// the cause is also recognised by its message alone, in whatever language the machine uses.
QString testoDi(int codice)
{
    return QString::fromLocal8Bit(std::strerror(codice));
}

// The folder goes into each sentence exactly as given, ending slash included.
TEST(DescrizioniGuasti, IFileNominanoCartellaECausa)
{
    const QString cartella = QDir::tempPath() + "/ENTE/ACQUA/";
    // A known code decides even when the text says nothing: ENOSPC with "Unknown error" is still a
    // full disk, and EDQUOT gets the same sentence. With code 0 the text is matched instead. EIO
    // has no sentence of its own, so it falls to the general one, the only row that keeps the
    // system's text in brackets.
    const struct {
        int codice;
        QString testo, atteso;
    } casi[] = {
        {ENOSPC, "Unknown error", "spazio su disco esaurito nella cartella " + cartella},
        {0, testoDi(ENOSPC), "spazio su disco esaurito nella cartella " + cartella},
        {EDQUOT, "", "spazio su disco esaurito nella cartella " + cartella},
        {EFBIG, "Unknown error", "il file supera la dimensione massima consentita nella cartella " + cartella},
        {0, testoDi(EACCES), "la cartella " + cartella + " non si può scrivere (permesso negato)"},
        {EPERM, "Operation not permitted", "la cartella " + cartella + " non si può scrivere (permesso negato)"},
        {EROFS, "", "la cartella " + cartella + " non si può scrivere (permesso negato)"},
        {EIO, "Input/output error", "errore nello scrivere nella cartella " + cartella + " [ Input/output error ]"},
        // A write cut short gives no error of its own: Qt's bare text, or none.
        {0, "Unknown error", "scrittura incompleta nella cartella " + cartella},
        {0, "", "scrittura incompleta nella cartella " + cartella},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.atteso.toStdString());
        EXPECT_EQ(DescriviErroreFile(c.codice, c.testo, cartella), c.atteso);
    }
}

TEST(DescrizioniGuasti, LeIstruzioniDiconoChiOCosaManca)
{
    // The number in square brackets picks the sentence: 1213 and 1205 both mean another
    // workstation holds the readings, 2006 and 2013 a lost server. Text with no number, be it "[]
    // ", an empty string or "connessione non aperta", also counts as an unreachable server. A
    // number outside these, such as 1146, comes back unchanged, without a second pair of brackets.
    const struct {
        QString errore, atteso;
    } casi[] = {
        {"[1213] Deadlock found when trying to get lock; try restarting transaction",
         "un'altra postazione sta lavorando sulle stesse letture: riprovare quando avrà finito [ [1213] Deadlock found "
         "when trying to get lock; try restarting transaction ]"},
        {"[1205] Lock wait timeout exceeded",
         "un'altra postazione sta lavorando sulle stesse letture: riprovare quando avrà finito [ [1205] Lock wait "
         "timeout exceeded ]"},
        {"[2006] MySQL server has gone away",
         "il server del database non è raggiungibile [ [2006] MySQL server has gone away ]"},
        {"[2013] Lost connection to server during query",
         "il server del database non è raggiungibile [ [2013] Lost connection to server during query ]"},
        {"[] ", "il server del database non è raggiungibile [ [] ]"},
        {"", "il server del database non è raggiungibile [  ]"},
        {"connessione non aperta", "il server del database non è raggiungibile [ connessione non aperta ]"},
        {"[1146] Table 'x.y' doesn't exist", "[1146] Table 'x.y' doesn't exist"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.errore.toStdString());
        EXPECT_EQ(DescriviErroreDatabase(c.errore), c.atteso);
    }
}

} // namespace
