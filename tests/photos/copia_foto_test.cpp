// One photo of a reading copied into a photo set: the newest candidate, the "_?" counter, the
// per-client folders, and the refusals that keep a delivered photo and the photo tree untouched.

#include "photos/photoset/FotoEnte_Copia.h"
#include "shared/Interruzioni.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a photo tree and an empty set side by side in a temporary folder and describes reading 7
// of job 418, with three photos. The lists in s count from 0 and the photos from 1, so photo n
// uses entry n - 1.
class CopiaFoto : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(radice.isValid());
        ASSERT_TRUE(QDir().mkpath(sorgente()));
        ASSERT_TRUE(QDir().mkpath(insieme()));
        s.Progressivo = "418";
        s.sequenza = "7";
        s.cartella_sorgente = sorgente();
        s.cartella_destinazione = insieme();
        s.flag_foto = {"1", "1", "1", "", "", ""};
        s.Nome_Finale_Foto = {"A_1.jpg", "A_2.jpg", "A_3.jpg", "", "", ""};
    }
    // Both folders end in a separator, because the code and the tests append file names directly.
    QString sorgente() const { return radice.path() + "/albero/"; }
    QString insieme() const { return radice.path() + "/insieme/"; }
    // Puts a photo in the source tree. In the tests foto(...) is this helper, while foto:: still
    // reaches the namespace, since the lookup before :: ignores functions.
    void foto(const QString &nome, const QByteArray &contenuto = "jpg")
    {
        QFile f(sorgente() + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
    }
    // A missing file reads as empty, so the tests compare with contents that are not empty.
    static QByteArray leggi(const QString &percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The default pair has no folder rule, so the photo lands directly in the set's folder.
    foto::DatiCopia dati(const QString &chiave = "XZ|ALTRO") const { return {chiave, "XZ", insieme()}; }

    QTemporaryDir radice;
    foto::StatoInsieme s;
};

TEST(FotoPiuRecente, DataPrimaDellOraPrimoAParita)
{
    // The date decides before the time: 31 January at 08:00 beats 30 January at 09:00. On the same
    // date the later time wins. With equal stamps the name with the extra letter is taken, though
    // it comes second in the list. A name without the job, reading and photo parts is no
    // candidate.
    const struct {
        QStringList candidati;
        QString attesa;
    } casi[] = {
        {{"000418_000007_2_20240130_090000.jpg", "000418_000007_2_20240131_080000.jpg"},
         "000418_000007_2_20240131_080000.jpg"},
        {{"000418_000007_2_20240131_090000.jpg", "000418_000007_2_20240131_080000.jpg"},
         "000418_000007_2_20240131_090000.jpg"},
        {{"000418_000007_2_20240131_080000.jpg", "000418_000007_2_20240131_080000a.jpg"},
         "000418_000007_2_20240131_080000a.jpg"},
        {{"a_20240131_080000.jpg"}, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.candidati.join(' ').toStdString());
        EXPECT_EQ(foto::FotoPiuRecente(c.candidati).value_or(QString()).toStdString(), c.attesa.toStdString());
    }
}

TEST(NumeraSegnaposto, ContaLeFotoDellaLettura)
{
    // The counter is passed by reference and lives as long as the reading. It moves on just for
    // names with the placeholder, so Y.jpg between the two leaves the second X at 2.
    quint8 contatore = 0;
    EXPECT_EQ(foto::NumeraSegnaposto("X_?.jpg", contatore), "X_1.jpg");
    EXPECT_EQ(foto::NumeraSegnaposto("Y.jpg", contatore), "Y.jpg");
    EXPECT_EQ(foto::NumeraSegnaposto("X_?.jpg", contatore), "X_2.jpg");
}

TEST_F(CopiaFoto, CopiaLaPiuRecenteSottoIlNomeFinale)
{
    // Source names hold the job and the reading padded to six digits, the photo number, the date
    // and the time. The third file is photo 1 of the same reading and must not be taken when photo
    // 2 is asked for.
    foto("000418_000007_2_20240130_090000.jpg", "vecchia");
    foto("000418_000007_2_20240131_080000.jpg", "nuova");
    foto("000418_000007_1_20240101_080000.jpg", "prima");
    const foto::RigheCopia r = foto::CopiaSingolaFoto(s, 2, dati());
    EXPECT_TRUE(r.errori.isEmpty()) << r.errori.join('\n').toStdString();
    // A processed line is the source name, a tab and the final name.
    EXPECT_EQ(r.elaborate, QStringList{"000418_000007_2_20240131_080000.jpg\tA_2.jpg"});
    EXPECT_TRUE(r.copiata);
    EXPECT_EQ(leggi(insieme() + "A_2.jpg"), "nuova");
    EXPECT_EQ(leggi(sorgente() + "000418_000007_2_20240131_080000.jpg"), "nuova"); // the tree is only read
}

TEST_F(CopiaFoto, UnaFotoMancanteEUnaRigaDiErrore)
{
    const foto::RigheCopia r = foto::CopiaSingolaFoto(s, 3, dati());
    // A photo that is flagged but absent is reported in the result, with the sequence padded as in
    // the file names.
    EXPECT_EQ(r.errori, QStringList{"Foto non trovata SEQ=000007 ID=3"});
    EXPECT_TRUE(r.elaborate.isEmpty());
    EXPECT_FALSE(r.copiata);
}

TEST_F(CopiaFoto, NomiCheEsconoDallInsiemeSonoRifiutati)
{
    // The source photo exists, so the error can come from the final name alone.
    foto("000418_000007_1_20240101_080000.jpg");
    for (const QString &nome : {QString("../fuori.jpg"), QString("sotto/dentro.jpg"), QString("a\\b.jpg"),
                                QString("nul") + QChar(u'\0') + ".jpg", QString()}) {
        SCOPED_TRACE(nome.toStdString());
        s.Nome_Finale_Foto[0] = nome;
        const foto::RigheCopia r = foto::CopiaSingolaFoto(s, 1, dati());
        ASSERT_EQ(r.errori.size(), 1);
        EXPECT_TRUE(r.errori[0].startsWith("Nome di foto non valido")) << r.errori[0].toStdString();
        EXPECT_TRUE(r.elaborate.isEmpty());
    }
    // Checks the disk as well as the error lines: "../fuori.jpg" would have landed beside the
    // set's folder, and the set itself must still be empty.
    EXPECT_FALSE(QFile::exists(radice.path() + "/fuori.jpg"));
    EXPECT_TRUE(QDir(insieme()).isEmpty());
}

TEST_F(CopiaFoto, UnNomeGiaConsegnatoNonESovrascritto)
{
    foto("000418_000007_1_20240101_080000.jpg", "nuova");
    QFile consegnata(insieme() + "A_1.jpg");
    ASSERT_TRUE(consegnata.open(QIODevice::WriteOnly));
    consegnata.write("consegnata");
    // Closing writes the content out before the copy and the later comparison look at the file.
    consegnata.close();
    const foto::RigheCopia r = foto::CopiaSingolaFoto(s, 1, dati());
    ASSERT_EQ(r.errori.size(), 1);
    EXPECT_TRUE(r.errori[0].startsWith("Foto già presente")) << r.errori[0].toStdString();
    EXPECT_EQ(leggi(insieme() + "A_1.jpg"), "consegnata");
}

TEST_F(CopiaFoto, PerGurlopIlPrimoNomeLibero)
{
    foto("000418_000007_1_20240101_080000.jpg", "nuova");
    for (const char *nome : {"ft0_a.jpg", "ft1_a.jpg"}) {
        QFile f(insieme() + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    s.Nome_Finale_Foto[0] = "ft0_a.jpg";
    // With this flag a name already taken is not refused at once: the digit after "ft" goes up
    // until a free name is found. With ft0 and ft1 present the photo becomes ft2_a.jpg, and the
    // processed line shows the name really used.
    s.VIGILE_Gurlop = true;
    const foto::RigheCopia r = foto::CopiaSingolaFoto(s, 1, dati());
    EXPECT_EQ(r.elaborate, QStringList{"000418_000007_1_20240101_080000.jpg\tft2_a.jpg"});
    EXPECT_EQ(leggi(insieme() + "ft2_a.jpg"), "nuova");
    // Moves the copy to ft3 and, with the empty ft2 made below, fills the names from ft0 to ft3.
    // The content "nuova" in ft3 then shows whether the second call wrote over it.
    QFile(insieme() + "ft2_a.jpg").rename(insieme() + "ft3_a.jpg");
    // Set again so that the second search starts from ft0 whatever the first call left in the
    // state.
    s.Nome_Finale_Foto[0] = "ft0_a.jpg";
    {
        QFile f(insieme() + "ft2_a.jpg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const foto::RigheCopia tutte = foto::CopiaSingolaFoto(s, 1, dati());
    ASSERT_EQ(tutte.errori.size(), 1); // all three taken: an error line, not an overwrite
    EXPECT_EQ(leggi(insieme() + "ft3_a.jpg"), "nuova");
}

TEST_F(CopiaFoto, CartellePerCliente)
{
    // FELSORBI gets a folder per reading date when the period is Y and none when it is M. BOLVIN
    // puts photo 3 under SIGILLI if there is a reading value; photo 2, or photo 3 without a value,
    // stays in the set's folder. The KINU pairs split the date into year and month with day,
    // 2021/0306.
    const struct {
        const char *chiave;
        int n;
        QString data, periodicita, lettura;
        QString cartella; // below the set's folder
    } casi[] = {
        {"TRUMELA_TEST|FELSORBI", 1, "05/03/2021", "Y", "", "20210305/"},
        {"TRUMELA_TEST|FELSORBI", 1, "06/03/2021", "Y", "", "20210306/"},
        {"TRUMELA_TEST|FELSORBI", 1, "06/03/2021", "M", "", ""},
        {"DORVASCO|BOLVIN", 3, "06/03/2021", "", "123", "SIGILLI/"},
        {"DORVASCO|BOLVIN", 3, "06/03/2021", "", "", ""},
        {"DORVASCO|BOLVIN", 2, "06/03/2021", "", "123", ""},
        {"DORVASCO|KINU", 1, "06/03/2021", "", "", "AZ_03/PROD/FOTOLETTURE/2021/0306/"},
        {"MORZ_ACQUE|KINU", 1, "06/03/2021", "", "", "PROD/FOTOLETTURE/2021/0306/"},
        {"XZ|ALTRO", 1, "06/03/2021", "", "", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.chiave) + " " + c.data.toStdString() + " " + c.periodicita.toStdString());
        // Starts each row from the set's own folder, so that the subfolder of one row cannot end
        // up inside that of another.
        s.cartella_destinazione = insieme();
        s.data_lettura = c.data;
        s.periodicita = c.periodicita;
        s.lettura = c.lettura;
        const std::optional<QString> cartella = foto::CartellaPerFoto(s, c.n, dati(c.chiave));
        ASSERT_TRUE(cartella);
        EXPECT_EQ(cartella->toStdString(), (insieme() + c.cartella).toStdString());
        // The call also creates the folder it returns, with its intermediate levels.
        EXPECT_TRUE(QDir(*cartella).exists());
    }
}

TEST_F(CopiaFoto, CartellaKqDaDatiPulita)
{
    s.VIGILE_KQ = true;
    // The round's name starts after the first eight characters of extra and is padded with blanks.
    // The slash in "../GIRO" becomes an underscore, which keeps it one folder level, and the
    // padding is dropped: "Giro-.._GIRO".
    s.extra = QString("12345678") + "../GIRO" + QString(100, ' ');
    s.Lettura_Eseguita = "E";
    const std::optional<QString> cartella = foto::CartellaPerFoto(s, 1, {"MULVO|KQ", "MULVO", insieme()});
    ASSERT_TRUE(cartella);
    EXPECT_TRUE(cartella->startsWith(radice.path() + "/insieme/Foto/Giro-.._GIRO/")) << cartella->toStdString();
    EXPECT_TRUE(cartella->endsWith("/LettureEseguite/"));
}

TEST(NomeFotoKq, PrefissoPerFoto)
{
    // The photo number picks the prefix, the code is padded to eight digits, the slashes of the
    // date become dashes and the colons of the time are dropped, since neither character suits a
    // file name.
    EXPECT_EQ(foto::NomeFotoKq(1, "4711", "31/01/2024", "10:15:00"),
              "Guasto_00004711_1_31-01-2024_101500.jpg_Standard");
    EXPECT_EQ(foto::NomeFotoKq(4, "4711", "31/01/2024", "10:15:00"),
              "Notifica_00004711_4_31-01-2024_101500.jpg_Standard");
    EXPECT_EQ(foto::NomeFotoKq(6, "4711", "31/01/2024", "10:15:00"),
              "AmministratoreCondominio_00004711_6_31-01-2024_101500.jpg_Standard");
}

} // namespace
