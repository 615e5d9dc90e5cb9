// What an outside tool says of its failure goes to the program log; the caller gets the program's
// words, which is what a box shows.

#include "platform/LibreOffice.h"
#include "platform/ToolLog.h"
#include "support/LogCatturato.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TestiStrumenti, TheToolsTextGoesToTheLogAndTheProgramsWordsToTheCaller)
{
    zt::LogCatturato log;
    EXPECT_EQ(platform::toolFailure("libcurl", "il server non risponde", "Failed to connect to x port 80"),
              "il server non risponde");
    EXPECT_TRUE(log.contiene("### Errore libcurl [ Failed to connect to x port 80 ]")) << log.testo().toStdString();
    // A tool that said nothing leaves no empty line.
    log.svuota();
    EXPECT_EQ(platform::toolFailure("libcurl", "parole", "  "), "parole");
    EXPECT_EQ(log.conta("### Errore"), 0);
}

// soffice that cannot be started: the caller is told so in the program's words, the reason is logged.
TEST(TestiStrumenti, LibreOfficeNotThereIsToldInTheProgramsWords)
{
    zt::LogCatturato log;
    QTemporaryDir vuota, lavoro;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", vuota.path().toUtf8());
    QString errore;
    const QString convertito =
        platform::spreadsheet::convertWithLibreOffice(lavoro.filePath("foglio.xlsx"), "xls", lavoro.path(), &errore);
    qputenv("PATH", path);
    EXPECT_TRUE(convertito.isEmpty());
    EXPECT_EQ(errore, "LibreOffice (soffice) non è installato o non si avvia su questa postazione");
    EXPECT_TRUE(log.contiene("### LibreOffice: conversione di ")) << log.testo().toStdString();
    EXPECT_TRUE(log.contiene("soffice")) << log.testo().toStdString();
}
