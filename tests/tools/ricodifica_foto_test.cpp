// The re-coding of a work order's local photos by supply point and reading date.

#include "support/ProgramDb.h"
#include "support/StampaQt.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "startup/main_prg_Globali.h"
#include "tools/archive/Ricodifica_Foto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ricodifica_foto;

// Checks how a photo's new name is built from supply point, reading date and photo number, then
// runs the copy on a temporary folder with readings in the real database. The fixture writes
// source photos under the work order's folder and lists what arrives under RICODIFICA. The copy is
// tested directly first, for its counts and its stop, and then through the console command, which
// needs a selected work order and a yes.
TEST(RicodificaFoto, TheNewName)
{
    // The photo number is the leading digits of the fifth part, so 1x gives 1, and a name with
    // four parts gives no new name. The supply point is trimmed and its slash becomes an
    // underscore, which keeps "../x" inside the target folder. An empty result means that the
    // photo cannot be named.
    const std::tuple<QString, QString, QString, QString> casi[] = {
        {"000058_3_a_b_1x.jpg", "4711", "05/03/2024", "4711_20240305_1.jpg"},
        {"000058_3_a_b_2.jpg", " 4711 ", "05/03/2024", "4711_20240305_2.jpg"},
        {"000058_3_a_b_1.jpg", "../x", "05/03/2024", ".._x_20240305_1.jpg"},
        {"000058_3_a_b.jpg", "4711", "05/03/2024", ""},
        {"000058_3_a_b_1.jpg", "4711", "", ""},
        {"000058_3_a_b_1.jpg", "4711", "20240305", ""},
        {"000058_3_a_b_1.jpg", "", "05/03/2024", ""},
    };
    for (const auto &[nome, pdr, data, atteso] : casi)
        EXPECT_EQ(NuovoNome(nome, pdr, data), atteso) << nome.toStdString() << " " << pdr.toStdString();
}

class RicodificaDb : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        Registra();
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
        exec(siteDb(), "delete from letture");
        // Work order id 3 has number 58. Its sequence 4 has no date, and sequence 7 is absent
        // altogether; the tests rely on these two being treated differently.
        exec(siteDb(), "insert into letture (id, lavorazione_id, progressivo, sequenza, pdr, data_lettura) values "
                       "(1, 3, 58, 1, '4711', '05/03/2024'), (2, 3, 58, 2, '4712', '06/03/2024'), "
                       "(3, 3, 58, 4, '4714', ''), (4, 9, 59, 1, '9999', '01/01/2024')");
        ASSERT_TRUE(cartella.isValid());
        main_prg::DirFOTO = cartella.path() + "/";
    }
    void TearDown() override
    {
        funzioni_speciali::ConsoleAperta = {};
        main_prg::DirFOTO.clear();
        zt::ProgramDbTest::TearDown();
    }
    void foto(const QString &nome, const QByteArray &dati = "jpeg")
    {
        const QString percorso = cartella.filePath("lav_000058/" + nome);
        // The parent folder is created for each file, so a name such as "sotto/..." also makes its
        // subfolder.
        QDir().mkpath(QFileInfo(percorso).path());
        QFile f(percorso);
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
    }
    QStringList copiate() const
    {
        // Sorted by name and limited to files directly in the folder, so the lists can be compared
        // exactly.
        return QDir(cartella.filePath("RICODIFICA/lav_000058")).entryList(QDir::Files, QDir::Name);
    }
    QTemporaryDir cartella;
};

TEST_F(RicodificaDb, CopiesByReadingAndSkipsWhatItCannotName)
{
    foto("000058_1_a_b_1.jpg", "uno");
    foto("000058_1_a_b_1bis.jpg", "doppione"); // the same new name: the first copy stays
    foto("000058_2_a_b_3.jpg");
    foto("000058_4_a_b_1.jpg"); // its reading has no date
    foto("000058_x_a_b_1.jpg"); // no sequence
    foto("altro_1_a_b_1.jpg");  // another work order's name
    foto("sotto/000058_2_a_b_9.jpg");
    // The first argument is the work order's id, the second its number, which names the folders.
    const EsitoRicodifica e = Ricodifica("3", "58", cartella.path());
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    // No 4712_20240306_9.jpg: photos in subfolders are not taken.
    EXPECT_EQ(copiate(), (QStringList{"4711_20240305_1.jpg", "4712_20240306_3.jpg"}));
    EXPECT_EQ(e.copiate, 2);
    EXPECT_EQ(e.giaPresenti, 1);
    EXPECT_EQ(e.nonCopiate.size(), 2) << e.nonCopiate.join('|').toStdString();
    QFile f(cartella.filePath("RICODIFICA/lav_000058/4711_20240305_1.jpg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Both photos of sequence 1 lead to the same new name; the content "uno" shows that the second
    // did not overwrite the first.
    EXPECT_EQ(f.readAll(), "uno");
    // The source is still there: photos are copied, not moved.
    EXPECT_TRUE(QFile::exists(cartella.filePath("lav_000058/000058_1_a_b_1.jpg")));
    // Twice: nothing more.
    const EsitoRicodifica di_nuovo = Ricodifica("3", "58", cartella.path());
    EXPECT_EQ(di_nuovo.copiate, 0);
    // Three, not two: the two copies of the first run, plus the second photo of sequence 1, which
    // again finds its name taken.
    EXPECT_EQ(di_nuovo.giaPresenti, 3);
    // A photo whose reading is not in the work order stops the run; what was copied stays.
    foto("000058_7_a_b_1.jpg");
    const EsitoRicodifica fermo = Ricodifica("3", "58", cartella.path());
    EXPECT_FALSE(fermo.ok);
    EXPECT_EQ(fermo.testo, "Attenzione! errore nel reperire i dati sul database");
    EXPECT_EQ(copiate().size(), 2);
}

TEST_F(RicodificaDb, TheProcedureAsksFirst)
{
    foto("000058_1_a_b_1.jpg");
    funzioni_speciali::Chiama("RicodificaFoto");
    EXPECT_EQ(port.lastMessageText(), "Questa funzione richiede la selezione di una lavorazione");
    funzioni_speciali::ConsoleAperta.lavorazioniSelezionate = [] {
        // Here the number comes before the id, the reverse of the arguments of Ricodifica.
        return QList<Fuzioni::RigaLavorazione>{{"58", "3", "LAV 58", ""}};
    };
    port.answerNo();
    funzioni_speciali::Chiama("RicodificaFoto");
    // After a no, not even the target folder has been created.
    EXPECT_FALSE(QDir(cartella.filePath("RICODIFICA")).exists());
    port.answerYes();
    funzioni_speciali::Chiama("RicodificaFoto");
    EXPECT_TRUE(port.lastMessageText().startsWith("Le foto sono state ricodificate nella cartella " +
                                                  cartella.filePath("RICODIFICA/lav_000058")))
        << port.dump().toStdString();
    EXPECT_EQ(copiate(), QStringList{"4711_20240305_1.jpg"});
}
