// Which photos of a reading a local set copies, where they lie in the photo tree, when a tranche is
// cut, and the names of a new customer's photos.

#include "photos/photoset/FotoEnte_FotoLettura.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FotoLettura, CartellaNellAlberoSenzaCrearla)
{
    QTemporaryDir radice;
    const QString r = radice.path() + "/";
    EXPECT_EQ(foto::PercorsoFotoFTP(r, "45678"), r + "000000/40000/5000/600/");
    EXPECT_EQ(foto::PercorsoFotoFTP(r, "7"), r + "000000/00000/0000/000/");
    EXPECT_EQ(foto::PercorsoFotoFTP(r, "1045678"), r + "000000/40000/5000/600/");
    EXPECT_EQ(foto::PercorsoFotoFTP(r, "abc"), "");
    EXPECT_TRUE(QDir(r).isEmpty()); // the tree is only read
}

TEST(FotoLettura, FotoDaCopiarePerCliente)
{
    const struct {
        const char *chiave, *azienda, *periodicita;
        std::array<QString, 6> flag;
        QList<int> attese;
    } casi[] = {
        {"XZ|TESK", "XZ", "", {"1", "0", "1", "1", "1", "1"}, {1, 3}},
        {"XZ|TESK", "XZ", "", {"01", " 1", "1", "", "", ""}, {3}},
        {"DORVASCO|NORB2017", "DORVASCO", "", {"1", "", "", "1", "0", "1"}, {1, 4, 6}},
        {"GPS|VARMELOCCA", "GPS", "", {"1", "", "", "0", "", ""}, {1, 4}},
        {"TRUMELA_TEST|FELSORBI", "TRUMELA_TEST", "Y", {"", "", "", "1", "1", "0"}, {4, 5}},
        {"TRUMELA_TEST|FELSORBI", "TRUMELA_TEST", "M", {"", "", "", "1", "1", "1"}, {}},
        {"GULVARO|ACQUE_SORVANTI", "GULVARO", "Y", {"", "", "", "1", "1", "1"}, {4, 5}},
        {"DORVASCO_LOPU|LOPU2018", "DORVASCO_LOPU", "", {"1", "1", "", "", "", ""}, {1, 2, 4}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.chiave) + " " + c.periodicita);
        foto::StatoInsieme s;
        s.flag_foto = c.flag;
        s.periodicita = c.periodicita;
        EXPECT_EQ(foto::FotoDaCopiare(s, c.chiave, c.azienda), c.attese);
    }
}

TEST(FotoLettura, TagliDelleTranche)
{
    const struct {
        bool gurlop;
        const char *azienda;
        qint32 limite, contatore;
        bool finale, taglia;
    } casi[] = {
        {true, "BASE", 100, 102, false, true},   {true, "BASE", 100, 99, false, false},
        {false, "BASE", 100, 500, false, false}, {true, "MULVO", 100, 500, false, false},
        {true, "BASE", 0, 500, false, false},    {true, "BASE", 100, 40, true, true},
        {true, "BASE", 100, 0, true, false},     {true, "BASE", 100, 100, true, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QString("%1 %2 %3/%4 %5")
                         .arg(c.gurlop)
                         .arg(c.azienda)
                         .arg(c.contatore)
                         .arg(c.limite)
                         .arg(c.finale)
                         .toStdString());
        foto::StatoInsieme s;
        s.VIGILE_Gurlop = c.gurlop;
        s.ZIP_LIMITE_FOTO = c.limite;
        s.ZIP_CONTATORE_FOTO = c.contatore;
        EXPECT_EQ(foto::TrancheDaTagliare(s, c.azienda, c.finale), c.taglia);
    }
}

TEST(FotoLettura, NomiDiUnaNuovaUtenza)
{
    EXPECT_EQ(foto::BaseNuovaUtenza("1234567-0042"), "12345670042F");
    // A part after the dash shorter than four digits takes the rest from the end of the part before.
    EXPECT_EQ(foto::BaseNuovaUtenza(" 1234567-42 "), "12345676742F");
    EXPECT_EQ(foto::BaseNuovaUtenza("1234567"), std::nullopt);
    EXPECT_EQ(foto::BaseNuovaUtenza("1234-56"), "00012340456F");
    EXPECT_EQ(foto::OraCompatta("9:05:00"), "090500");
    EXPECT_EQ(foto::OraCompatta("pomeriggio"), "pomeriggio");
}

} // namespace
