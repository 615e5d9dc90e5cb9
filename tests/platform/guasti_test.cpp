// The platform's failures (an archive, a transfer) reach the run under way, unless a caller on the
// same thread expects them, and only while it does.

#include "platform/Failures.h"
#include "platform/Ftp.h"
#include "platform/Zip.h"
#include "startup/main_prg_Corsa.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(GuastiPiattaforma, OgniScrittoreDiceIlSuoGuastoAllaCorsa)
{
    QTemporaryDir dir;
    const struct {
        const char *nome;
        std::function<bool()> passo; // false: it failed
        const char *guasto;          // a part of the run's mark
    } casi[] = {
        {"an archive into a missing folder",
         [&dir] {
             platform::ZipWriter w(dir.filePath("manca/x.zip"));
             return w.addData("x", "x") && w.write();
         },
         "Cartella dell'archivio inesistente"},
        {"an archive of nothing", [&dir] { return bool(platform::ZipWriter(dir.filePath("vuoto.zip")).write()); },
         "Nessun file da comprimere"},
        {"a transfer on a session not connected",
         [] { return bool(platform::FtpSession().uploadBytes("dati", "x.txt")); },
         "invio FTP di x.txt non riuscito [ sessione FTP non connessa ]"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        {
            main_prg::CorsaUnMessaggio corsa;
            // Its caller's for as long as it says so, nested or not.
            const platform::failures::Expected atteso;
            {
                const platform::failures::Expected ancora;
                EXPECT_FALSE(c.passo());
            }
            EXPECT_FALSE(c.passo());
            EXPECT_FALSE(corsa.Fallita()) << corsa.Guasto().toStdString();
            // Another thread's failure is not this caller's.
            std::thread altro([&c] { EXPECT_FALSE(c.passo()); });
            altro.join();
            EXPECT_TRUE(corsa.Fallita());
        }
        main_prg::CorsaUnMessaggio dopo;
        EXPECT_FALSE(c.passo());
        EXPECT_TRUE(dopo.Fallita()) << "the expectation ended with its scope";
        EXPECT_TRUE(dopo.Guasto().contains(QString::fromUtf8(c.guasto))) << dopo.Guasto().toStdString();
    }
}

} // namespace
