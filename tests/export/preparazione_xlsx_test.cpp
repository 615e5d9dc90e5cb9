// The client's touches on the saved result workbook: sheet name, text area, rows without a value
// and leading columns removed, and the refusals that leave the file as it was.

#include "export/preparation/Preparazione_Xlsx.h"
#include "platform/Spreadsheet.h"
#include "platform/Zip.h"
#include "support/LogCatturato.h"
#include "support/ScriptedPort.h"
#include "support/StampaQt.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace esportazione;

// Each test writes a small workbook to a temporary folder, runs one of the Funzioni_Enti edits on
// it and checks the saved result. salva writes the grid; righe reads cell values back, while parte
// reads the raw XML for formats that the values don't show. The refusal test also compares the
// file's bytes and the messages seen by port.
class PreparazioneXlsx : public testing::Test {
protected:
    QTemporaryDir dir;
    zt::ScriptedPort port;
    QString percorso;

    void SetUp() override { percorso = dir.filePath("out.xlsx"); }

    // A failed ASSERT here ends only this helper; the calling test goes on.
    void salva(const QList<QStringList> &righe)
    {
        GrigliaXls g;
        for (const QStringList &r : righe)
            g.AggiungiRiga(r);
        g.TutteColonneTesto();
        QString errore;
        ASSERT_TRUE(g.Salva(percorso, "Sheet1", {}, &errore)) << errore.toStdString();
    }
    // A sheet that can't be read comes back as an empty list, so the comparison fails instead of
    // the test crashing.
    QList<QStringList> righe(const QString &foglio)
    {
        return platform::spreadsheet::readSheet(percorso, foglio).value_or(QList<QStringList>{});
    }
    QByteArray parte(const QString &nome)
    {
        platform::ZipReader z(percorso);
        return z.read(nome).value_or(QByteArray());
    }
};

// Columns count from 0 and must stay below colonne: riga(8, {{5, "f2"}}) gives eight cells with
// only the sixth filled.
QStringList riga(int colonne, const QList<QPair<int, QString>> &celle)
{
    QStringList r;
    for (int i = 0; i < colonne; ++i)
        r << QString();
    for (const auto &[c, t] : celle)
        r[c] = t;
    return r;
}

TEST_F(PreparazioneXlsx, UnCarattereCheIlFoglioNonPuoTenereVaNelLog)
{
    zt::LogCatturato log;
    // The explicit length 3 keeps the NUL inside the string. In xlsx text _x0041_ is the escape
    // for "A", so the literal must survive without being read back as "xAy".
    salva({{"a", QString::fromUtf8("x\0y", 3)}, {"x_x0041_y"}});
    EXPECT_EQ(righe("Sheet1"), (QList<QStringList>{{"a", "xy"}, {"x_x0041_y"}}));
    EXPECT_TRUE(
        log.contiene("### Foglio Excel " + percorso +
                     ": foglio Sheet1, riga 1, colonna 2: 1 caratteri che un foglio Excel non può contenere tolti"))
        << log.testo().toStdString();
    EXPECT_EQ(log.conta("### Foglio Excel"), 1);
}

TEST_F(PreparazioneXlsx, RinominaEFormattaComeTesto)
{
    salva({{"a", "0042"}, {"b", "7"}});
    // The sheet was saved as "Sheet1": the name is matched regardless of case.
    ASSERT_TRUE(Funzioni_Enti::RinominaFoglioExcel(percorso, "sheet1", "Ordini Intervento Acqua", "A2:C3"));
    EXPECT_EQ(platform::spreadsheet::sheetNames(percorso), QStringList{"Ordini Intervento Acqua"});
    EXPECT_EQ(righe("Ordini Intervento Acqua"), (QList<QStringList>{{"a", "0042"}, {"b", "7"}}));
    const QByteArray foglio = parte("xl/worksheets/sheet1.xml");
    // The blank cells of the area carry the text format too.
    EXPECT_TRUE(foglio.contains("<c r=\"C3\" s=")) << foglio.toStdString();
    EXPECT_TRUE(parte("xl/styles.xml").contains("numFmtId=\"49\"")) << parte("xl/styles.xml").toStdString();
    // The column index is zero-based: AT is 1 * 26 + 20 = 46, hence 45.
    EXPECT_EQ(Funzioni_Enti::AreaDaIndirizzo("A11:AT250").ultimaColonna, 45);
}

TEST_F(PreparazioneXlsx, TogliRigheSenzaValoreDalFondo)
{
    salva({riga(45, {{30, "intestazione"}}), riga(45, {{30, "x"}, {44, "a,b"}}), riga(45, {{0, "dato"}, {44, "c,d"}}),
           riga(45, {{30, "y"}})});
    // Only the third row has nothing in column 30, and it goes despite its values in columns 0 and
    // 44. The comma in column 44 becomes a semicolon in the row that stays.
    ASSERT_TRUE(Funzioni_Enti::EliminaRigheFoglioExcel(percorso, "Sheet1", 1));
    const QList<QStringList> r = righe("Sheet1");
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[1].value(44), "a;b");
    EXPECT_EQ(r[2].value(30), "y");
}

TEST_F(PreparazioneXlsx, TogliRigheEColonneIniziali)
{
    salva({riga(8, {{0, "h"}, {5, "F"}}), riga(8, {{5, "f1"}, {6, "g1"}}), riga(8, {{5, "f2"}})});
    // The five leading columns go, "h" with them. The "f2" row goes too, having nothing in column
    // 6, but the heading stays although its column 6 is also empty.
    ASSERT_TRUE(Funzioni_Enti::EliminaRigheColonneFoglioExcel(percorso, "Sheet1", 5, 1));
    EXPECT_EQ(righe("Sheet1"), (QList<QStringList>{{"F"}, {"f1", "g1"}}));
}

TEST_F(PreparazioneXlsx, RifiutiCheLascianoIlFile)
{
    salva({{"a"}});
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray originale = f.readAll();
    f.close();
    EXPECT_FALSE(Funzioni_Enti::EliminaRigheColonneFoglioExcel(percorso, "Sheet1", 0, 1));
    EXPECT_FALSE(Funzioni_Enti::RinominaFoglioExcel({}, "Sheet1", "X", {}));
    // Checked before the next calls, which do report: zero columns and an empty path are refused
    // silently.
    EXPECT_EQ(port.messages().size(), 0);
    EXPECT_FALSE(Funzioni_Enti::RinominaFoglioExcel(percorso, "Foglio2", "X", {}));
    EXPECT_TRUE(port.saw("#", "Il File excel non contiene il foglio ricercato: Foglio2"));
    EXPECT_FALSE(Funzioni_Enti::EliminaRigheFoglioExcel(dir.filePath("manca.xlsx"), "Sheet1", 1));
    EXPECT_TRUE(port.saw("#", "non trovato !"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), originale);
}

} // namespace
