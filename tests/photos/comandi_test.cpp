// The runner of external programs and the converter's command line.

#include "photos/Foto_Comandi.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/ScriptedPort.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(RunCommand, UscitaSenzaNulEVuotaSeNonParte)
{
    // 64 bytes exactly, then a longer output with NULs inside.
    const QString sessantaquattro(64, 'x');
    EXPECT_EQ(eseguiCommand::RunCommand("/usr/bin/printf", {sessantaquattro}), sessantaquattro);
    EXPECT_EQ(eseguiCommand::RunCommand("/usr/bin/printf", {"a\\0b\\0c"}), "abc");
    EXPECT_EQ(eseguiCommand::RunCommand("/non/esiste", {}), "");
    const int prima = eseguiCommand::TempoMassimoMs;
    eseguiCommand::TempoMassimoMs = 300;
    EXPECT_EQ(eseguiCommand::RunCommand("/bin/sh", {"-c", "echo presto; sleep 30"}), "presto\n");
    eseguiCommand::TempoMassimoMs = prima;
}

TEST(ConvertiImmagine, ArgomentiDelConvertitore)
{
    using O = cartoline::OpzioniConversione;
    struct Caso {
        const char *nome;
        O o;
        const char *uscita;
        QStringList attesi; // after the input file
    };
    const Caso casi[] = {
        {"nulla", O{}, "b.jpg", {"jpeg:b.jpg"}},
        {"resize con %", O{"50%", {}, {}, {}, 0, false, false, {}}, "b.JPG", {"-resize", "50%x50%", "jpeg:b.JPG"}},
        {"resize senza %", O{"50", {}, {}, {}, 0, false, false, {}}, "b.png", {"png:b.png"}},
        {"sharpen 0, vuoto, negativo", O{{}, "0", "", "-5", 0, false, false, {}}, "b.png", {"png:b.png"}},
        {"sharpen 1,5", O{{}, "1,5", {}, {}, 0, false, false, {}}, "b.png", {"-sharpen", "0x1.5", "png:b.png"}},
        {"luminosità e contrasto",
         O{{}, {}, "10", "20", 0, false, false, {}},
         "b.TIFF",
         {"-brightness-contrast", "10x20", "tiff:b.TIFF"}},
        {"contrasto automatico",
         O{{}, {}, "10", "20", 0, true, false, {}},
         "b.jpeg",
         {"-brightness-contrast", "10x0", "-auto-level", "jpeg:b.jpeg"}},
        {"dpi, veri colori, extra",
         O{{}, {}, {}, {}, 200, false, true, {"-crop", "100x50+10+20"}},
         "b.jpg",
         {"-type", "TrueColor", "-crop", "100x50+10+20", "-units", "PixelsPerInch", "-density", "200", "jpeg:b.jpg"}},
        {"dpi 0", O{{}, {}, {}, {}, 0, false, false, {}}, "b.jpg", {"jpeg:b.jpg"}},
    };
    for (const Caso &c : casi) {
        const auto a = cartoline::ArgomentiConversione("a.jpg", c.uscita, c.o);
        ASSERT_TRUE(a) << c.nome;
        EXPECT_EQ(*a, QStringList{"a.jpg"} + c.attesi) << c.nome << " " << a->join(' ').toStdString();
    }
    EXPECT_FALSE(cartoline::ArgomentiConversione("a.jpg", "b.tif", O{}));
    EXPECT_FALSE(cartoline::ArgomentiConversione("a.jpg", "b", O{}));
}

TEST(ConvertiImmagine, FileEPiccoleRoutine)
{
    EXPECT_EQ(cartoline::GetEstensioneFile("a.b.TiFf"), "TIFF");
    EXPECT_EQ(cartoline::GetEstensioneFile("senza"), "");
    EXPECT_EQ(cartoline::GetDimensioneFile("/non/esiste"), -1);

    QTemporaryDir dir;
    const QString ingresso = dir.filePath("in.jpg"), uscita = dir.filePath("out.png");
    const QString finto = dir.filePath("converti.sh");
    // A stand-in converter: writes its argument list into the output named by the last argument.
    QFile s(finto);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("#!/bin/sh\nfor u; do :; done\nif [ \"$1\" = \"" + dir.filePath("in.jpg").toUtf8() +
            "\" ]; then echo \"$@\" > \"${u#*:}\"; fi\n");
    s.close();
    s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PERCORSI", "convertitore", finto);

    // No input: false, and the old output stays untouched only because nothing ran.
    EXPECT_FALSE(cartoline::ConvertiImmagine(ingresso, uscita, {}));
    QFile f(ingresso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("jpg");
    f.close();
    EXPECT_TRUE(cartoline::ConvertiImmagine(ingresso, uscita, {"25%", {}, {}, {}, 0, false, false, {}}));
    QFile o(uscita);
    ASSERT_TRUE(o.open(QIODevice::ReadOnly));
    EXPECT_EQ(o.readAll().trimmed(), (ingresso + " -resize 25%x25% png:" + uscita).toUtf8());
    o.close();

    // A converter that writes nothing: the old output was deleted first, the result is false.
    const QString altro = dir.filePath("altro.jpg");
    QFile::copy(ingresso, altro);
    QFile vecchio(dir.filePath("vecchio.png"));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.close();
    EXPECT_FALSE(cartoline::ConvertiImmagine(altro, vecchio.fileName(), {}));
    EXPECT_FALSE(QFile::exists(vecchio.fileName()));

    // An unsupported output extension says so.
    zt::ScriptedPort p;
    EXPECT_FALSE(cartoline::ConvertiImmagine(ingresso, dir.filePath("out.tif"), {}));
    EXPECT_TRUE(p.saw("#", "Formato file immagine output non prevista !")) << p.dump().toStdString();

    // A converter that is not there: false, silently.
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PERCORSI", "convertitore", dir.filePath("manca"));
    EXPECT_FALSE(cartoline::ConvertiImmagine(ingresso, uscita, {}));
    EXPECT_EQ(p.messages().size(), 1);
}

// A converter that writes part of its image and does not end well converted nothing: its piece of
// image is deleted. Stopped at the time limit or ended by a signal, it is a failed step of the run;
// an exit code of its own is the caller's to tell.
TEST(ConvertiImmagine, UnConvertitoreCheNonFinisceBeneNonHaConvertito)
{
    QTemporaryDir dir;
    const QString ingresso = dir.filePath("in.jpg"), uscita = dir.filePath("out.png");
    QFile f(ingresso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("jpg");
    f.close();
    const QString finto = dir.filePath("converti.sh");
    const int prima = eseguiCommand::TempoMassimoMs;
    eseguiCommand::TempoMassimoMs = 1000;
    const struct {
        const char *nome;
        const char *fine; // what the stand-in does once half its image is written
        bool passoFallito;
    } casi[] = {
        {"finito bene", "exit 0", false},
        {"interrotto da un segnale", "kill -9 $$", true},
        {"fermato al limite di tempo", "sleep 30", true},
        {"uscito con un errore", "echo 'immagine rovinata' >&2; exit 1", false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QFile s(finto);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly | QIODevice::Truncate));
        s.write(QByteArray("#!/bin/sh\nfor u; do :; done\nprintf 'mezza' > \"${u#*:}\"\n") + c.fine + "\n");
        s.close();
        s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PERCORSI", "convertitore", finto);
        const bool bene = QString(c.nome) == "finito bene";
        main_prg::CorsaUnMessaggio corsa;
        EXPECT_EQ(cartoline::ConvertiImmagine(ingresso, uscita, {}), bene);
        EXPECT_EQ(QFile::exists(uscita), bene);
        EXPECT_EQ(corsa.Fallita(), c.passoFallito) << corsa.Guasto().toStdString();
        if (c.passoFallito) {
            EXPECT_TRUE(corsa.Guasto().contains("non ha finito il suo lavoro")) << corsa.Guasto().toStdString();
        }
    }
    eseguiCommand::TempoMassimoMs = prima;
}

} // namespace
