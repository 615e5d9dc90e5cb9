// The index of XEV's photo archive: the flagged photos of the later work orders that the store holds,
// one ANSI line each with its lower-case link, the store only read.

#include "platform/WriteProbe.h"
#include "support/ConnessioniLette.h"
#include "support/ProgramDb.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "tools/FixtureArchivioXev.h"
#include "tools/archive/Archivio_Foto_Xev.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace archivio_xev;

TEST(ArchivioXev, FoldersAndLinks)
{
    // Digits before the last two give a folder apiece, the digit followed by a zero for each place
    // after it: 405162 gives 400000, 00000, 5000 and 100. Numbers are trimmed and filled up to six
    // digits, so 42 counts as 000042, while seven digits give five folders. "AB12" isn't filled
    // up, and an empty sequence gives no folder.
    const std::pair<QString, QString> sequenze[] = {{"405162", "400000\\00000\\5000\\100\\"},
                                                    {"42", "000000\\00000\\0000\\000\\"},
                                                    {" 000042 ", "000000\\00000\\0000\\000\\"},
                                                    {"1234567", "1000000\\200000\\30000\\4000\\500\\"},
                                                    {"AB12", "A000\\B00\\"},
                                                    {"", ""}};
    for (const auto &[sequenza, cartelle] : sequenze)
        EXPECT_EQ(CartelleSequenza(sequenza), cartelle) << sequenza.toStdString();
    EXPECT_EQ(Collegamento("lav_000761\\000000\\00000\\0000\\400\\000761_000457_1_X.JPG", "XZ", "Sede"),
              "file://C:\\XEV archivio foto\\lav_000761\\000000\\00000\\0000\\400\\000761_000457_1_x.jpg");
    // The two names passed in are cut from the file name whatever their case: "SEDE" removes
    // "Sede", and "3_XZ_Sede.jpg" becomes "3_.jpg".
    EXPECT_EQ(Collegamento("lav_000761\\000761_000457_3_XZ_Sede.jpg", "XZ", "SEDE"),
              "file://C:\\XEV archivio foto\\lav_000761\\000761_000457_3_.jpg");
}

using zt::ArchivioXevDb;

TEST_F(ArchivioXevDb, OneLinePerStoredFlaggedPhoto)
{
    // Four lines are expected from these rows: photos 1 to 3 of order 761 and photo 1 of 760.
    // Photo 3 of 760 is in the store but its flag is 2, order 759 comes too early, 762 has a flag
    // without a photo, and the last row belongs to another client.
    exec(siteDb(),
         "insert into letture (codice_ente, progressivo, sequenza, utente, codice_utente, indirizzo, civico, barrato, "
         "localita, matricola, data_lettura, ora_lettura, flag_foto_1, flag_foto_2, flag_foto_3) values "
         "(8, 761, 457, 'Città Srl', 55, 'Via Po', '3', 'B', 'Borgo', 'M1', '01/02/2024', '10:00', 1, 1, 1),"
         "(8, 760, 42, 'Rossi', NULL, 'Via\\r\\nRo;ma', '', '', '', 'M2', '', '', 1, 0, 2),"
         "(8, 759, 1, 'Vecchia', 1, '', '', '', '', '', '', '', 1, 0, 0),"
         "(8, 762, 1, 'Senza foto', 2, '', '', '', '', '', '', '', 1, NULL, 0),"
         "(5, 761, 459, 'Altro ente', 3, '', '', '', '', '', '', '', 1, 0, 0)");
    const QString cartella457 = "lav_000761/000000/00000/0000/400/";
    file(cartella457 + "000761_000457_1_X.JPG");
    // Two files match photo 2; the index is expected to hold one line for it, with "_b".
    file(cartella457 + "000761_000457_2_a.jpg");
    file(cartella457 + "000761_000457_2_b.jpg");
    file(cartella457 + "000761_000457_3_XZ_Sede.jpg");
    file(cartella457 + "000761_000459_1_a.jpg");
    file("lav_000760/000000/00000/0000/000/000760_000042_1_a.jpg");
    file("lav_000760/000000/00000/0000/000/000760_000042_3_a.jpg");
    file("lav_000759/000000/00000/0000/000/000759_000001_1_a.jpg");

    // Must exist before the run to see the connections it reads from.
    MySql::prova::Osservatore o;
    const EsitoArchivio e = CreaArchivio(8, store.path(), dati.path(), "XZ", "Sede");
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(zt::ConnessioniLette(o, "Archivio_Foto_Xev.cpp"), QStringList{"propria"});
    EXPECT_EQ(e.righe, 4);
    const QByteArray link = "file://C:\\XEV archivio foto\\lav_000761\\000000\\00000\\0000\\400\\000761_000457_";
    // The accented letter is one byte in the ANSI code page, where UTF-8 would take two. The blank
    // after it also ends the hex escape.
    const QByteArray dati457 = "Citt\xe0 Srl;55;Via Po;3;B;Borgo;M1;01/02/2024;10:00;";
    // A line break or a ";" in a value is a blank: the line keeps its columns.
    EXPECT_EQ(indice(),
              "Rossi;0;Via  Ro ma;;;;M2;;;file://C:\\XEV archivio foto\\lav_000760\\000000\\00000\\0000\\000\\"
              "000760_000042_1_a.jpg\r\n" +
                  dati457 + link + "1_x.jpg\r\n" + dati457 + link + "2_b.jpg\r\n" + dati457 + link + "3_.jpg\r\n");
    // Looking in the store created nothing there.
    EXPECT_FALSE(QFileInfo::exists(store.filePath("lav_000762")));
}

// No reading: no file (an earlier one stays), the closing box still names it; no client XEV: refused.
TEST_F(ArchivioXevDb, TheConsoleProcedure)
{
    QFile vecchio(dati.filePath(NomeFile));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio\r\n");
    vecchio.close();
    // SetUp emptied the readings and none is added here, so the run has nothing to write.
    EXPECT_TRUE(funzioni_speciali::Chiama("CreaArchivioFotograficoXEV"));
    EXPECT_TRUE(port.saw("!", "Terminata creazione file: " + dati.filePath(NomeFile))) << port.dump().toStdString();
    EXPECT_EQ(indice(), "vecchio\r\n");

    Fuzioni::TabellaEnti[8].ente_nome = "XEV_2021";
    // The call returns true for the refused run as well; the message is what tells the two apart.
    EXPECT_TRUE(funzioni_speciali::Chiama("CreaArchivioFotograficoXEV"));
    EXPECT_EQ(port.lastMessageText(), "ATTENZIONE! Impossibile identificare l'ente XEV! La procedura viene bloccata.");
}

// An index written short is not put in place: the one of the run before stays.
TEST_F(ArchivioXevDb, AnIndexWrittenShortLeavesTheEarlierOne)
{
    // One flagged reading and its photo give the run a line to write. With nothing to write the
    // earlier file would stay anyway, and the test would prove nothing.
    exec(siteDb(), "insert into letture (codice_ente, progressivo, sequenza, utente, codice_utente, matricola, "
                   "flag_foto_1, flag_foto_2, flag_foto_3) values (8, 760, 42, 'Rossi', 1, 'M2', 1, 0, 0)");
    file("lav_000760/000000/00000/0000/000/000760_000042_1_a.jpg");
    {
        // The block closes the file, so its content is on disk before the probe is set and the
        // short write falls on the index.
        QFile prima(dati.filePath(NomeFile));
        ASSERT_TRUE(prima.open(QIODevice::WriteOnly));
        prima.write("vecchio\r\n");
    }
    platform::writeprobe::Watch w;
    w.shortAt(1);
    const EsitoArchivio e = CreaArchivio(8, store.path(), dati.path(), "XZ", "Sede");
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.testo.contains("file non scritto")) << e.testo.toStdString();
    EXPECT_EQ(indice(), "vecchio\r\n");
}
