// The extra reading data of the client KQ: the client's work orders of the main window, the grid
// of one work order and the photo page each column asks for; the console's procedure opens it.

#include "fieldwork/Letture_Kq.h"
#include "fieldwork/ListaLavorazioniDiProva.h"
#include "fieldwork/frm_KQ.h"
#include "platform/Http.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"
#include "support/StampaQt.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Sets up readings of two work orders of the client, and a work-order list with near misses of the
// client's code. The two globals that the tests set are cleared afterwards, as they outlive the
// fixture.
class FrmKq : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), "delete from letture_kq");
        // Mixes nulls with empty strings, so that the grid has to show both as blank cells.
        exec(siteDb(),
             "insert into letture_kq (progressivo, sequenza, pdr, guasto, nota_guasto, notifica1, "
             "nota_notifica1, amministratore) values (120, 7, 5001, 'PERDITA', 'in cantina', 'AVVISO 1', "
             "null, 'ROSSI'), (120, 8, 5002, null, '', null, null, null), (130, 1, 6001, 'X', '', '', '', '')");
    }
    void TearDown() override
    {
        main_prg::Azienda.clear();
        main_prg::ftp_host.clear();
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    // The fields of an entry are separated by tabs, the client's code last. The comparison is
    // exact: "kq" in small letters and "KQ " with a trailing space must not count as KQ.
    zt::ListaLavorazioniDiProva lista{
        {"120\t12\tMETRO NORD\tKQ", "121\t13\tALTRO\tkq", "125\t15\tALTRO\tKQ ", "130\t14\tMETRO SUD\tKQ"}};
};

} // namespace

TEST(LettureKq, FotoDiOgniColonna)
{
    // Photos belong to the even columns from 2 on and their number is half the column: 4 gives 2,
    // 12 gives 6. Column 0 and the odd ones give 0, meaning no photo.
    const int attese[] = {0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6};
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(campo::FotoDaColonnaKq(c), attese[c]) << c;
    // The combo entries are padded and carry a description; just the number before the dash is
    // wanted.
    EXPECT_EQ(campo::NumeroDaVoceKq("   120 - METRO"), "120");
}

TEST_F(FrmKq, LavorazioniDelClienteGrigliaEFoto)
{
    QTemporaryDir cartella;
    QFile f(cartella.filePath("risposte.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{}");
    // Closing flushes the text to disk, so the stub started next finds it there.
    f.close();
    zt::LocalServer web(zt::testDataPath("fieldwork/foto_stub.py"), {cartella.filePath("risposte.json")});
    ASSERT_TRUE(web.ok()) << web.error().toStdString();
    main_prg::ftp_host = web.url("/");

    frm_KQ w;
    QStringList voci;
    for (int i = 0; i < w.cLavorazioni->count(); ++i)
        voci << w.cLavorazioni->itemText(i);
    EXPECT_EQ(voci, QStringList({"   120 - METRO NORD", "   130 - METRO SUD"}));
    w.cMostra_Click(); // nothing chosen: nothing shown
    EXPECT_LE(w.Griglia->Rows(), 1);
    w.Griglia_Click(1, 2); // nor a photo
    EXPECT_EQ(w.fotoMostrata, -1);

    w.cLavorazioni->setCurrentIndex(0);
    w.cMostra_Click();
    // The heading row and the two readings of 120; the reading of 130 stays out.
    ASSERT_EQ(w.Griglia->Rows(), 3);
    EXPECT_EQ(w.Griglia->TextMatrix(0, 12), "Amministratore");
    EXPECT_EQ(w.Griglia->TextMatrix(1, 2), "PERDITA");
    EXPECT_EQ(w.Griglia->TextMatrix(1, 5), "");
    EXPECT_EQ(w.Griglia->TextMatrix(2, 0), "5002");
    EXPECT_TRUE(w.lAiuto->isVisibleTo(&w));

    // Row 1 is the reading with sequence 7 and column 4 stands for photo 2, the values then looked
    // for in the request.
    w.Griglia_Click(1, 4);
    EXPECT_EQ(w.fotoMostrata, 2);
    EXPECT_TRUE(w.WB_0->isVisibleTo(&w));
    platform::HttpClient client;
    const QJsonArray richieste = QJsonDocument::fromJson(client.get(web.url("/requests")).body).array();
    ASSERT_FALSE(richieste.isEmpty());
    const QJsonObject r = richieste.last().toObject();
    EXPECT_TRUE(r["path"].toString().endsWith("get_foto_ftp_kq.php")) << r["path"].toString().toStdString();
    EXPECT_EQ(r["params"].toObject()["sequenza"].toString(), "7");
    EXPECT_EQ(r["params"].toObject()["id_foto"].toString(), "2");
    EXPECT_EQ(r["params"].toObject()["progressivo"].toString(), "120");
    w.Griglia_Click(0, 4); // the heading row
    // The left side is the list read before the click on the heading. Equal sizes show that the
    // click asked for no photo.
    EXPECT_EQ(richieste.size(), QJsonDocument::fromJson(client.get(web.url("/requests")).body).array().size());
    w.show();
    zt::salvaSchermata(&w, "frm_KQ");

    w.cLavorazioni->setCurrentIndex(1);
    w.cMostra_Click();
    // One reading and the headings: the rows of the work order shown before are replaced, not
    // added to.
    EXPECT_EQ(w.Griglia->Rows(), 2);
}

TEST_F(FrmKq, LaConsoleLaApreSoloPerDueInstallazioni)
{
    int aperte = 0;
    // Stands in for showing the window and returns at once. The cast adds 1 only when the object
    // is really a frm_KQ, so a different window under that name would not be counted.
    port.onModal("frm_KQ", [&](QObject *o) {
        aperte += qobject_cast<frm_KQ *>(o) != nullptr;
        return 0;
    });
    // Three installation names go through the same procedure: two get the window and one gets the
    // warning.
    for (const char *azienda : {"MULVO", "ZAQ_METERS", "BASE"}) {
        main_prg::Azienda = azienda;
        funzioni_speciali::Chiama("kq");
    }
    EXPECT_EQ(aperte, 2);
    EXPECT_TRUE(port.saw("!", "Spiacenti, ma non hai i permessi per utilizzare questa funzionalità"));
}
