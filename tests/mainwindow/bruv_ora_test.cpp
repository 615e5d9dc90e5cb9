// The periodic readings file's stored time, as its timer leaves it: moved on with the file made, as
// it was when the file was not made (the next start makes it), and no file when it cannot be written.

#include "ConsegneDb.h"
#include "mainwindow/frm_main.h"
#include "platform/WriteProbe.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString Prima = QStringLiteral("01/01/2020 00:00:00|12");

QString oraSalvata()
{
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "TIMER_PRODUZIONE_FILE_LETTURE", "");
}

class BruvOra : public zt::ConsegneDbTest {
protected:
    void SetUp() override
    {
        ConsegneDbTest::SetUp();
        lettura(7, 1,
                {{"matricola", "A1"},
                 {"stato", "LET"},
                 {"data_lettura", "01/03/2024"},
                 {"ora_lettura", "08:00:00"},
                 {"lettura", "12"}});
        main_prg::Azienda = "BRUV";
        main_prg::DirOUT = dir.path();
        main_prg::LavorazioneCorrente.clear();
        main_prg::AppaltoCorrente.clear();
        ASSERT_TRUE(main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "TIMER_PRODUZIONE_FILE_LETTURE",
                                                Prima));
        main_prg::TIMER_PRODUZIONE_FILE_LETTURE = Prima;
    }
    void TearDown() override
    {
        main_prg::Azienda.clear();
        main_prg::DirOUT.clear();
        main_prg::TIMER_PRODUZIONE_FILE_LETTURE.clear();
        ConsegneDbTest::TearDown();
    }
    QString stato() { return scalar(siteDb(), "select stato from letture"); }
    int fileFatti() { return int(QDir(dir.path() + "/Bruv/Miste Mensili").entryList(QDir::Files).size()); }
    QTemporaryDir dir;
};

TEST_F(BruvOra, LOraSalvataSiMuoveSoloColFileFatto)
{
    struct Caso {
        const char *nome;
        std::function<void(const QString &)> guasto; // the export folder
        bool fatto;
        const char *avviso;
    };
    const Caso casi[] = {
        {"riuscito", {}, true, nullptr},
        {"cartella occupata da un file",
         [](const QString &out) {
             QFile f(out + "/Bruv");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         false, "Il file delle letture non è stato creato"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        exec(siteDb(), "update letture set stato='LET', utente_nuovo=''");
        ASSERT_TRUE(main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "TIMER_PRODUZIONE_FILE_LETTURE",
                                                Prima));
        main_prg::TIMER_PRODUZIONE_FILE_LETTURE = Prima;
        if (c.guasto)
            c.guasto(dir.path());
        port.clear();
        auto w = std::make_unique<frm_main>();
        w->Timer_Produzione_Spontanea_File_Letture_Timer();
        // This session waits for the next time either way.
        EXPECT_NE(main_prg::TIMER_PRODUZIONE_FILE_LETTURE, Prima);
        EXPECT_EQ(oraSalvata(), c.fatto ? main_prg::TIMER_PRODUZIONE_FILE_LETTURE : Prima);
        EXPECT_EQ(stato(), c.fatto ? "SPE" : "LET");
        if (c.avviso) {
            EXPECT_TRUE(port.saw("#", c.avviso)) << port.dump().toStdString();
        } else {
            EXPECT_EQ(fileFatti(), 1);
            EXPECT_FALSE(port.saw("#", "")) << port.dump().toStdString();
        }
    }
}

// The time that cannot be stored stops the file before anything moves.
TEST_F(BruvOra, UnOraCheNonSiScriveNonFaIlFile)
{
    auto w = std::make_unique<frm_main>();
    {
        platform::writeprobe::Watch probe;
        probe.failAt(1);
        w->Timer_Produzione_Spontanea_File_Letture_Timer();
        EXPECT_EQ(probe.writes().value(0).writer, "SettingsStore");
    }
    EXPECT_EQ(oraSalvata(), Prima);
    EXPECT_EQ(stato(), "LET");
    EXPECT_EQ(fileFatti(), 0);
    EXPECT_TRUE(port.saw("#", "l'ora della produzione non si è potuta scrivere")) << port.dump().toStdString();
    EXPECT_EQ(port.requests.size(), 1) << port.dump().toStdString();
}

} // namespace
