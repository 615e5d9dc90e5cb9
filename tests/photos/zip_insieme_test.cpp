// The zips of a local photo set, listed back: the tranche cut during a run (its photos moved aside),
// the final zip of one piece, and a set larger than a piece packed in tranches into "_totale.zip".

#include "photos/photoset/FotoEnte_Zip.h"
#include "platform/Zip.h"
#include "shared/Interruzioni.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList voci(const QString &zip)
{
    platform::ZipReader r(zip);
    QStringList nomi;
    if (!r.open())
        return {"(non si apre)"};
    for (const platform::ZipEntry &e : r.entries())
        nomi << e.name;
    nomi.sort();
    return nomi;
}

class ZipInsieme : public ::testing::Test {
protected:
    QString cartella() const { return dir.path() + "/"; }
    void file(const QString &nome)
    {
        QFile f(cartella() + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(nome.toUtf8());
    }
    void foto(int quante)
    {
        for (int i = 1; i <= quante; ++i)
            file(QString("f%1.jpg").arg(i, 5, 10, QChar('0')));
    }
    QTemporaryDir dir;
    QStringList detto;
    foto::AvanzamentoZip avanzamento = [this](const QString &t) { detto << t; };
};

TEST(NomeZipFinale, SoloPerLeCoppieCheLoRicevono)
{
    const QDateTime t(QDate(2024, 1, 31), QTime(10, 15, 7));
    EXPECT_EQ(foto::NomeZipFinale("QAJ|PELGASTRA", "ABCDEF.csv", t), "ABCDoutput_240131_101507.zip");
    EXPECT_EQ(foto::NomeZipFinale("NORB|NORB2017", "NORB_1.csv.csv", t), "20240131_101507_NORB_1_FOTO.zip");
    EXPECT_EQ(foto::NomeZipFinale("TRUMELA_TEST|ILVO VASTRONE 2017", "IV.csv", t), "20240131_101507_IV_FOTO.zip");
    EXPECT_EQ(foto::NomeZipFinale("BASE|KUVO", "K.csv", t), "");
}

TEST_F(ZipInsieme, TrancheSpostaLeFotoAncheSeIlZipFallisce)
{
    foto(3);
    file("letture.txt");
    qint32 n = 0;
    EXPECT_TRUE(foto::ZippaTranche(cartella(), "SET", n, avanzamento).ok);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(voci(cartella() + "SET_1.zip"), QStringList({"f00001.jpg", "f00002.jpg", "f00003.jpg"}));
    EXPECT_EQ(QDir(cartella() + "SET_1").entryList(QDir::Files).size(), 3);
    EXPECT_TRUE(QDir(cartella()).entryList({"*.jpg"}, QDir::Files).isEmpty());
    EXPECT_TRUE(detto.contains("Creazione ZIP - Backup foto 3"));
    // A tranche with no photo: the zip is refused and told, its folder made all the same.
    const esiti::Esito vuota = foto::ZippaTranche(cartella(), "", n, avanzamento);
    EXPECT_FALSE(vuota.ok);
    EXPECT_EQ(vuota.testo.toStdString(), ("Errore nel creare il zip dell'invio 2. Procedere manualmente prendendo le "
                                          "foto dalla cartella " +
                                          cartella() + "_2/")
                                             .toStdString());
    // A tranche folder that is there already stops the run.
    n = 0;
    EXPECT_THROW(foto::ZippaTranche(cartella(), "SET", n, avanzamento), interruzioni::Guasto);
}

TEST_F(ZipInsieme, UnPezzoSolo)
{
    foto(2);
    file("x_letture_1.txt");
    const foto::EsitoZipFinale e = foto::ZippaCartellaDestinazione(cartella(), "S.zip", 0, true, avanzamento);
    EXPECT_EQ(e.nome, "S_totale.zip");
    EXPECT_EQ(voci(cartella() + "S_totale.zip"), QStringList({"f00001.jpg", "f00002.jpg"})); // photos only
    ASSERT_EQ(e.messaggi.size(), 1);
    EXPECT_EQ(e.messaggi[0].testo, "Creato file zip in: " + cartella() + "S_totale.zip");
}

TEST_F(ZipInsieme, OltreUnPezzoATranche)
{
    foto(3500);
    file("x_letture_1.txt");
    file("SET_1.zip"); // a tranche of the run lies there too
    const foto::EsitoZipFinale e = foto::ZippaCartellaDestinazione(cartella(), "S.zip", 1, true, avanzamento);
    EXPECT_EQ(e.nome, "S_totale.zip");
    EXPECT_EQ(voci(cartella() + "S_totale.zip"),
              QStringList({"SET_1.zip", "S_tranche_1.zip", "S_tranche_2.zip", "x_letture_1.txt"}));
    EXPECT_FALSE(QFile::exists(cartella() + "S_tranche_1.zip"));
    EXPECT_FALSE(QFile::exists(cartella() + "S_tranche_2.zip"));
    EXPECT_TRUE(detto.contains("Creazione ZIP totale di 2 tranche.  Attendere prego..."));
}

TEST_F(ZipInsieme, UnPezzoPienoNonSiDivide)
{
    foto(foto::FotoPerZip);
    const foto::EsitoZipFinale e = foto::ZippaCartellaDestinazione(cartella(), "S.zip", 0, false, avanzamento);
    EXPECT_EQ(e.nome, "S_totale.zip");
    const QStringList v = voci(cartella() + "S_totale.zip");
    EXPECT_EQ(v.size(), foto::FotoPerZip);
    EXPECT_EQ(v.value(0), "f00001.jpg");
    EXPECT_TRUE(QDir(cartella()).entryList({"*_tranche_*"}, QDir::Files).isEmpty());
}

// A photo the zip cannot take (a name that would climb out of the folder once unpacked): no zip
// is reported made without it, in a tranche of the run, in a set of one piece or in a set of
// several; the photos stay where the user is told to take them.
TEST_F(ZipInsieme, UnaFotoCheNonEntraNelloZipNonLoLasciaFatto)
{
    const QString storta = "x\\..\\..\\f00002.jpg";
    qint32 n = 0;
    foto(3);
    file(storta);
    const esiti::Esito tranche = foto::ZippaTranche(cartella(), "SET", n, avanzamento);
    EXPECT_FALSE(tranche.ok);
    EXPECT_TRUE(tranche.testo.startsWith("Errore nel creare il zip dell'invio 1.")) << tranche.testo.toStdString();
    EXPECT_FALSE(QFile::exists(cartella() + "SET_1.zip"));
    EXPECT_EQ(QDir(cartella() + "SET_1").entryList(QDir::Files).size(), 4);
    struct Caso {
        const char *nome;
        int foto;
    } casi[] = {{"un pezzo", 3}, {"più pezzi", foto::FotoPerZip + 2}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QDir(cartella()).removeRecursively();
        QDir().mkpath(cartella());
        foto(c.foto);
        file(storta);
        const QStringList prima = QDir(cartella()).entryList(QDir::Files);
        const foto::EsitoZipFinale e = foto::ZippaCartellaDestinazione(cartella(), "S.zip", 2, false, avanzamento);
        EXPECT_EQ(e.nome, "");
        ASSERT_FALSE(e.messaggi.isEmpty());
        EXPECT_EQ(e.messaggi.last().testo.toStdString(), ("Errore nel creare lo zip dell'invio 2. Procedere "
                                                          "manualmente prendendo le foto dalla cartella " +
                                                          cartella())
                                                             .toStdString());
        EXPECT_EQ(QDir(cartella()).entryList(QDir::Files), prima);
    }
}

TEST_F(ZipInsieme, TanteCartelleMaPocheFotoUnaTranche)
{
    foto(3000);
    for (int i = 0; i < 500; ++i)
        file(QString("a%1.txt").arg(i));
    const foto::EsitoZipFinale e = foto::ZippaCartellaDestinazione(cartella(), "S.zip", 0, false, avanzamento);
    EXPECT_EQ(voci(cartella() + "S_totale.zip"), QStringList({"S_tranche_1.zip"}));
    EXPECT_EQ(e.nome, "S_totale.zip");
}

TEST_F(ZipInsieme, SenzaFotoNienteDaPubblicare)
{
    const foto::EsitoZipFinale e = foto::ZippaCartellaDestinazione(cartella(), "S.zip", 4, false, avanzamento);
    EXPECT_EQ(e.nome, "");
    ASSERT_EQ(e.messaggi.size(), 2);
    EXPECT_EQ(
        e.messaggi[1].testo.toStdString(),
        ("Errore nel creare lo zip dell'invio 4. Procedere manualmente prendendo le foto dalla cartella " + cartella())
            .toStdString());
}

} // namespace
