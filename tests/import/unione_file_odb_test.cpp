// A client's three ".odb" export files joined into one import file: the cells of each main line, the
// matching of the i-file and n-file keys, and what the folder holds afterwards.

#include "import/prepare/Unione_FileOdb.h"
#include "platform/WriteProbe.h"
#include "startup/main_prg_Globali.h"
#include "support/ScriptedPort.h"
#include "support/StampaQt.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Funzioni_Enti;

namespace {

// A main line: key (8), field 9-27, i-key 28-35, then 36-41, 42-51, 52-59, 60-65, 66-71, 72.
QString principale(const QString &chiave, const QString &chiaveI, const QString &resto = "")
{
    return chiave.leftJustified(8) + QString("VIA ROMA 1").leftJustified(19) + chiaveI.leftJustified(8) + resto;
}

} // namespace

TEST(UnioneOdb, CellsAndKeys)
{
    const QString resto = "AAAAAA" + QString("BBBBBBBBBB") + "CCCCCCCC" + "DDDDDD" + "EEEEEE" + "F";
    const QStringList main{
        principale("K0000001", "I0000001", resto),
        principale("K0000002", "I0000001", resto),
        principale("K0000001", "I0000002", resto), // same line key as the first: no n-text
        principale("K0000003", "I03"),             // a short i-key, trimmed: no 8-character key matches
        principale("K0000004", "I0000002").left(40),
    };
    const QStringList fileI{
        "I0000001" + QString("PRIMA").leftJustified(39),
        "I0000002SECONDA",
        "I0000002TERZA   ", // a later line of the same key wins
        "I03     CORTA",
    };
    const QStringList fileN{
        "K0000001" + QString("NOTA UNO").leftJustified(500),
        "K0000002     ", // a blank text leaves the cell empty
        "K0000009ORFANA",
        "K0000004 NOTA QUATTRO ",
    };
    const QList<QStringList> r = RigheAssemblate(main, fileI, fileN, "PQR739");
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[0], (QStringList{"K0000001", "VIA ROMA 1", "I0000001", "AAAAAA", "BBBBBBBBBB", "CCCCCCCC", "DDDDDD",
                                 "EEEEEE", "F", "PQR739", "PRIMA", "NOTA UNO"}));
    const auto cell = [&](int row, int col) { return r[row][col]; };
    EXPECT_EQ(cell(1, 10), "PRIMA");
    EXPECT_EQ(cell(1, 11), "");
    EXPECT_EQ(cell(2, 10), "TERZA");
    EXPECT_EQ(cell(2, 11), "");
    EXPECT_EQ(cell(3, 2), "I03");
    EXPECT_EQ(cell(3, 10), "");
    // 40 characters: cells 1 to 3 from the line, 4 to 8 empty.
    EXPECT_EQ(r[4].mid(1, 8), (QStringList{"VIA ROMA 1", "I0000002", "", "", "", "", "", ""}));
    EXPECT_EQ(cell(4, 11), "NOTA QUATTRO");
}

class UnioneOdbFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        main_prg::operatore = "UFFICIO 2";
        c = dir.path() + "/";
        ASSERT_TRUE(zt::writeFile(
            c + "PQR739.odb",
            (principale("K0000001", "I0000001") + "\r\n" + principale("K0000002", "I0000009") + "\r\n").toLatin1()));
        ASSERT_TRUE(zt::writeFile(c + "PQR739i.odb", "I0000001CITT\xC0\r\n"));
        ASSERT_TRUE(zt::writeFile(c + "PQR739n.odb", "K0000002NOTA\r\n"));
    }
    QStringList backup() const { return QDir(c + "backup").entryList(QDir::Files, QDir::Name); }
    QTemporaryDir dir;
    QString c;
    zt::ScriptedPort port;
};

TEST_F(UnioneOdbFile, TheJoinedFileReplacesTheDeliveries)
{
    ASSERT_TRUE(zt::writeFile(c + "PQR739.csv", "vecchio"));
    ASSERT_TRUE(AssemblaFileImportazione(c, "PQR739.odb"));
    EXPECT_EQ(zt::readFile(c + "PQR739.csv"), QByteArray("K0000001;VIA ROMA 1;I0000001;;;;;;;PQR739;CITT\xC0;\r"
                                                         "K0000002;VIA ROMA 1;I0000009;;;;;;;PQR739;;NOTA\r"));
    EXPECT_EQ(QDir(c).entryList(QDir::Files), QStringList{"PQR739.csv"});
    const QStringList b = backup();
    ASSERT_EQ(b.size(), 4) << b.join(' ').toStdString();
    for (const char *nome : {"PQR739.csv", "PQR739.odb", "PQR739i.odb", "PQR739n.odb"})
        EXPECT_EQ(
            b.filter(QRegularExpression("^\\d{8}_\\d{6}_UFFICIO 2_" + QRegularExpression::escape(QString(nome)) + "$"))
                .size(),
            1)
            << nome;
    EXPECT_EQ(zt::readFile(c + "backup/" + b.filter("PQR739.csv").value(0)), "vecchio");
    EXPECT_TRUE(port.saw("", "Adesso si può procedere all'importazione del file " + c + "PQR739.csv"))
        << port.dump().toStdString();
}

TEST_F(UnioneOdbFile, AMissingFileMovesNothing)
{
    ASSERT_TRUE(QFile::remove(c + "PQR739n.odb"));
    ASSERT_TRUE(zt::writeFile(c + "PQR739.csv", "vecchio"));
    EXPECT_FALSE(AssemblaFileImportazione(c, "PQR739.odb"));
    EXPECT_TRUE(port.saw("#", "Errore durante la funzione Assembla File SINISTRA TRESK [ "))
        << port.dump().toStdString();
    EXPECT_EQ(zt::readFile(c + "PQR739.csv"), "vecchio");
    EXPECT_TRUE(QFile::exists(c + "PQR739.odb"));
    EXPECT_TRUE(backup().isEmpty());
}

// A joined file written short is not put in place: the earlier one and the deliveries stay.
TEST_F(UnioneOdbFile, AJoinedFileWrittenShortMovesNothing)
{
    ASSERT_TRUE(zt::writeFile(c + "PQR739.csv", "vecchio"));
    {
        platform::writeprobe::Watch w;
        w.shortAt(1);
        EXPECT_FALSE(AssemblaFileImportazione(c, "PQR739.odb"));
    }
    EXPECT_TRUE(port.saw("#", "Errore durante la funzione Assembla File SINISTRA TRESK [ "))
        << port.dump().toStdString();
    EXPECT_EQ(zt::readFile(c + "PQR739.csv"), "vecchio");
    EXPECT_TRUE(QFile::exists(c + "PQR739.odb"));
    EXPECT_TRUE(backup().isEmpty());
}

// The joined file that cannot be put in place leaves the earlier one where it was, and the deliveries.
TEST_F(UnioneOdbFile, AJoinedFileNotPutInPlaceLeavesTheEarlierOne)
{
    ASSERT_TRUE(zt::writeFile(c + "PQR739.csv", "vecchio"));
    {
        platform::writeprobe::Watch w;
        // The copy of the earlier file into the backup, then the new file's save: that one fails.
        w.failAt(2);
        EXPECT_FALSE(AssemblaFileImportazione(c, "PQR739.odb"));
        EXPECT_EQ(w.failed().path, c + "PQR739.csv");
    }
    EXPECT_TRUE(port.saw("#", "Errore durante la funzione Assembla File SINISTRA TRESK [ "))
        << port.dump().toStdString();
    EXPECT_EQ(zt::readFile(c + "PQR739.csv"), "vecchio");
    for (const char *nome : {"PQR739.odb", "PQR739i.odb", "PQR739n.odb"})
        EXPECT_TRUE(QFile::exists(c + nome)) << nome;
}
