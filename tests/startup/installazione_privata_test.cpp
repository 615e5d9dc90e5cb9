// The private installation's settings: stored whole, or the installation told as not made.

#include "platform/WriteProbe.h"
#include "startup/Installazione_Privata.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/ScriptedPort.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each test a fresh temporary folder as its configuration directory, so what one test stores
// cannot be read by another or touch the real settings.
class InstallazionePrivata : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(radice.isValid());
        prima = qgetenv("ZUX4_CONFIG_DIR");
        // Must precede the test body, whose calls write and read settings; the "config" subfolder
        // is only named here, not created.
        qputenv("ZUX4_CONFIG_DIR", radice.filePath("config").toLocal8Bit());
    }
    void TearDown() override { qputenv("ZUX4_CONFIG_DIR", prima); }
    main_prg::InstallazionePrivata installazione() const
    {
        return {"3306", "zux", "segreta", "zux4_main", "zux4_sede", radice.filePath("dati"), "1234"};
    }
    QTemporaryDir radice;
    QByteArray prima;
    zt::ScriptedPort port;
};

TEST_F(InstallazionePrivata, ImpostazioniScritteOInstallazioneNonFatta)
{
    {
        // Scoped to this block so that the armed failure is gone before the second call, which has
        // to succeed.
        platform::writeprobe::Watch probe;
        probe.failAt(1);
        EXPECT_FALSE(main_prg::ImpostaInstallazionePrivata(installazione()));
        EXPECT_EQ(probe.failed().writer, "SettingsStore");
    }
    EXPECT_TRUE(port.saw("#", "Errore scrittura ini")) << port.dump().toStdString();
    // The fallback is empty too, so a value left behind by the failed attempt would show up here.
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppWorkstation, "PARAMETRI", "Azienda", ""), "");

    // Drops the error line checked above; otherwise the final count of "#" could not be 0.
    port.clear();
    EXPECT_TRUE(main_prg::ImpostaInstallazionePrivata(installazione()));
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppWorkstation, "PARAMETRI", "Azienda", ""),
              main_prg::CodiceDimostrazione);
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
}

} // namespace
