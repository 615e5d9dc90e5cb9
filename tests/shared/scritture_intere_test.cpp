// Writers that put a whole file in place: a write that fails as a full disk does is their failure,
// never reported as written, and leaves the file as it was.

#include "mainwindow/Estrazioni_Sombrel.h"
#include "platform/WriteProbe.h"
#include "startup/Installazione.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(ScrittureIntere, UnaScritturaFallitaNonESalvata)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sombrel = QDir(dir.path()).filePath("sombrel.csv");
    const struct Caso {
        const char *nome;
        std::function<bool()> scrivi;
        std::function<bool()> comePrima; // what the failed write must have left
    } casi[] = {
        {"estrazione Sombrel",
         [&] {
             return sombrel::ScriviFile(sombrel, sombrel::Intestazione(sombrel::Modo::EsitoTentativi), {{"1", "x"}});
         },
         [&] { return !QFile::exists(sombrel); }},
        {"valore dell'installazione", [] { return main_prg::SalvaValoreInstallazione("Prova", "Chiave", "nuovo"); },
         [] { return main_prg::ValoreInstallazione("Prova", "Chiave", "nessuno") == "nessuno"; }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        {
            platform::writeprobe::Watch sonda;
            sonda.failAt(1);
            EXPECT_FALSE(c.scrivi());
            EXPECT_EQ(sonda.failed().number, 1);
        }
        EXPECT_TRUE(c.comePrima());
        // The same write with room on the disk is stored.
        EXPECT_TRUE(c.scrivi());
        EXPECT_FALSE(c.comePrima());
    }
}

} // namespace
