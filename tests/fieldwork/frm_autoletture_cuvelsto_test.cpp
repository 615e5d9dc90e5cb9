// CUVELSTO2000's self-readings window on the test databases: the dates kept in order, the list, the
// photo of a row from a loopback photo page (and its zoom), and the flow: a cancelled save writes and
// ships nothing.

#include "fieldwork/frm_Autoletture_CUVELSTO2000.h"
#include "photos/frmZoom.h"
#include "photos/gui/TesseraFoto.h"
#include "platform/Http.h"
#include "platform/gui/FlexGrid.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

class FrmAutoletture : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), "delete from autoletture");
        exec(siteDb(), "insert into autoletture (id, data_aggiornamento, codice_utente, progressivo_contatore, "
                       "matricola, data_ora, lettura_precedente, Autolettura, origine, autolettura_id, stato) values "
                       "(1, '2025-03-05', '58', '2', 'AB12', '2025-03-05 08:15:00', '960', '975', 'app', '4411', "
                       "'LET'), (2, '', '7', '1', 'CD34', '2025-03-04 10:00:00', '10', '12', 'web', '', 'LET'), "
                       "(3, '', '7', '1', 'EF56', '2025-03-01 10:00:00', '10', '12', 'web', '99', 'SPE')");
        main_prg::DirOUT = cartella_.path();
    }
    void TearDown() override
    {
        main_prg::DirOUT.clear();
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    QString q(const QString &sql) { return scalar(siteDb(), sql); }
    static QStringList ids(const frm_Autoletture_CUVELSTO2000 &w)
    {
        QStringList t;
        for (int r = 1; r < w.griglia->Rows(); ++r)
            t << w.griglia->TextMatrix(r, 1);
        return t;
    }
    QTemporaryDir cartella_;
};

} // namespace

TEST_F(FrmAutoletture, DateElencoEFlusso)
{
    frm_Autoletture_CUVELSTO2000 w;
    EXPECT_EQ(w.lDataIn->text(), "...");
    EXPECT_TRUE(w.oTipo[0]->isChecked());
    EXPECT_FALSE(w.WebFoto->isVisible());
    EXPECT_EQ(w.griglia->Rows(), 1) << "nothing is listed until Filtra";

    w.cCreaFlusso_Click();
    EXPECT_TRUE(port.saw("!", "Attenzione, griglia vuota!"));

    // A "dal:" later than "al:" swaps the two.
    port.answerDate(QDate(2025, 3, 5));
    w.btCalendarioIn_Click();
    port.answerDate(QDate(2025, 3, 4));
    w.btCalendarioOut_Click();
    EXPECT_EQ(w.lDataIn->text(), "04/03/2025");
    EXPECT_EQ(w.lDataOut->text(), "05/03/2025");

    w.btFiltra_Click();
    EXPECT_EQ(ids(w), (QStringList{"1", "2"}));
    EXPECT_EQ(w.griglia->TextMatrix(1, 5), "05/03/2025 08:15:00");
    w.tcodiceutente->setText("999");
    port.clear();
    w.btFiltra_Click();
    EXPECT_TRUE(port.saw("", "Attenzione, nessuna autolettura soddisfa i criteri di ricerca impostati"));
    EXPECT_EQ(w.griglia->Rows(), 1);
    w.tcodiceutente->clear();
    w.btFiltra_Click();

    // Cancelled: no file, nothing shipped.
    port.clear();
    port.cancel();
    w.cCreaFlusso_Click();
    EXPECT_EQ(QDir(cartella_.path()).entryList(QDir::Files), QStringList{});
    EXPECT_EQ(q("select count(*) from autoletture where stato='SPE'"), "1");
    EXPECT_EQ(port.count(""), 0);

    port.answerFile(cartella_.filePath("flusso..txt"));
    w.cCreaFlusso_Click();
    EXPECT_TRUE(port.saw("", "Creazione flusso per Tormuli, terminata!")) << port.dump().toStdString();
    QFile f(cartella_.filePath("flusso.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0100000058002             0000096005/03/202500000975\r\n"
                                      "0100000007001             0000001004/03/202500000012\r\n"));
    EXPECT_EQ(q("select group_concat(id order by id) from autoletture where stato='SPE'"), "1,2,3");
}

TEST_F(FrmAutoletture, LaFotoDiUnaRigaEIlSuoZoom)
{
    zt::LocalServer web(zt::testDataPath("fieldwork/foto_autoletture_stub.py"));
    ASSERT_TRUE(web.ok());
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_foto_autoletture", web.url("/app"));
    main_prg::orientamento_foto = "0";
    frm_Autoletture_CUVELSTO2000 w;
    w.oTipo[2]->setChecked(true);
    w.btFiltra_Click();
    ASSERT_EQ(ids(w), (QStringList{"1", "2", "3"}));
    platform::HttpClient client;
    auto richieste = [&] { return QString::fromUtf8(client.get(web.url("/requests")).body); };

    // No photo number: told at once, no page asked.
    w.griglia->setRow(2);
    w.griglia_DblClick();
    EXPECT_TRUE(port.saw("", "Foto non presente!"));
    EXPECT_EQ(richieste(), "");
    EXPECT_FALSE(w.WebFoto->isVisibleTo(&w));
    // A photo number the page does not know.
    port.clear();
    w.griglia->setRow(3);
    w.griglia_DblClick();
    EXPECT_TRUE(port.saw("", "Foto non presente!"));
    EXPECT_EQ(richieste(), "/app/get_foto_ftp_autolettura.php?id=99&w=370&h=277");
    EXPECT_FALSE(w.WebFoto->isVisibleTo(&w));

    port.clear();
    w.griglia->setRow(1);
    w.griglia_DblClick();
    EXPECT_EQ(port.count(""), 0) << port.dump().toStdString();
    EXPECT_TRUE(w.WebFoto->isVisibleTo(&w));
    EXPECT_FALSE(w.WebFoto->pixmap().isNull());
    EXPECT_EQ(w.lmatricolaweb->text(), "Matricola: AB12     Autolettura: 975");
    zt::salvaSchermata(&w, "frm_Autoletture_CUVELSTO2000");

    QString visto;
    port.onModal("frmZoom", [&](QObject *o) {
        auto *z = static_cast<frmZoom *>(o);
        visto = z->lmatricola->text() + "|" + z->lLettura->text() + "|" +
                (z->WebFoto->Contenuto().immagine.isEmpty() ? "senza foto" : "foto");
        z->show();
        QCoreApplication::processEvents();
        zt::salvaSchermata(z, "frm_Autoletture_CUVELSTO2000_zoom");
        return 0;
    });
    w.cmdZoom_Click();
    EXPECT_EQ(visto, "AB12|975|foto");
    EXPECT_TRUE(richieste().endsWith("/app/get_foto_ftp_autolettura.php?id=4411&w=&h="));
    main_prg::orientamento_foto.clear();
}
