// The main window's commands that change the open or the selected work order refuse a master one,
// and refuse when the work order cannot be read: the window that would change it never opens.

#include "FinestraPrincipale.h"
#include "mainwindow/frm_main.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/main_prg_Globali.h"
#include "support/LettureDiProva.h"
#include "support/ProgramDb.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

// The two windows the commands would open. SetUp registers a plain dialog under each name and the
// test compares these names with the ones recorded in aperte.
const QStringList Finestre = {"frm_Censimenti", "frm_Ripassi"};

class LavorazioneMasterTest : public zt::ProgramDbTest {
protected:
    std::unique_ptr<frm_main> w;
    // Names of the windows opened since the last clear. An empty list after a command proves that
    // the refusal came before the window, not after it.
    QStringList aperte;

    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(mainDb(), "alter table lavorazione add column if not exists lavorazione_master tinyint(1) default 0, "
                       "add column if not exists censimenti varchar(100) default ''");
        exec(mainDb(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE BERGAMO')");
        zt::LavorazioneDiProva l;
        l.progressivo = 5;
        l.letture = 4;
        QString errore;
        ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
        main_prg::ModalitaAccesso = 0;
        main_prg::Azienda = "DEMO";
        Fuzioni::TabellaAppalti[1].ente_id = 1;
        Fuzioni::TabellaAppalti[1].ente_nome = "ACQUE BERGAMO";
        // Each name gets an empty dialog and a modal answer that records the name and returns 1 at
        // once. The lambdas copy nome because they run long after the loop has ended.
        for (const QString &nome : Finestre) {
            ui::registerWindow(nome, [nome] {
                auto *d = new QDialog;
                d->setObjectName(nome);
                return d;
            });
            port.onModal(nome, [this, nome](QObject *) {
                aperte << nome;
                return 1;
            });
        }
        w = zt::FinestraPrincipaleAperta();
        const int r = w->Griglia_Lav->FindRow("5", w->Griglia_Lav->ColIndex("lav"));
        // Row 0 holds the headings and a work order that is not found gives -1, so a usable row is
        // greater than 0.
        ASSERT_GT(r, 0);
        w->Griglia_Lav->setRow(r);
        // setRow counts the heading row and selectRow does not, so r and r - 1 mean the same work
        // order: grid row 1 is selected as 0.
        w->Griglia_Lav->selectRow(r - 1);
        w->Griglia_Lav_DblClick();
    }
    void TearDown() override
    {
        // The window goes before the registrations and the database it works with are taken away.
        w.reset();
        for (const QString &nome : Finestre)
            ui::registerWindow(nome, nullptr);
        zt::ProgramDbTest::TearDown();
    }
};

TEST_F(LavorazioneMasterTest, CensimentiERipassiRifiutanoUnaMasterEUnaLavorazioneNonLetta)
{
    struct Comando {
        // A pointer to the command, so that both commands go through the same three situations.
        void (frm_main::*premi)();
        const char *finestra;
        const char *nonFatto;
    };
    const Comando comandi[] = {{&frm_main::btCensimenti_Click, "frm_Censimenti", "i censimenti non sono stati"},
                               {&frm_main::btRipassi_Click, "frm_Ripassi", "nessun ripasso è stato creato"}};
    for (const Comando &c : comandi) {
        SCOPED_TRACE(c.finestra);
        // An ordinary work order: the command opens its window.
        aperte.clear();
        port.clear();
        (w.get()->*c.premi)();
        EXPECT_EQ(aperte, QStringList{c.finestra}) << port.dump().toStdString();
        // A master one: refused.
        exec(mainDb(), "update lavorazione set lavorazione_master=1 where lavorazione_progressivo=5");
        aperte.clear();
        port.clear();
        (w.get()->*c.premi)();
        // Put back before the next step, or the unreadable case could be refused merely for being
        // a master one.
        exec(mainDb(), "update lavorazione set lavorazione_master=0");
        EXPECT_TRUE(port.saw("!", "Non è possibile modificare una lavorazione master"));
        EXPECT_TRUE(aperte.isEmpty());
        // One whose row cannot be read: refused too, saying so.
        exec(mainDb(), "rename table lavorazione to lavorazione_via");
        aperte.clear();
        port.clear();
        (w.get()->*c.premi)();
        // The next command in the loop starts by reading this table, so its name is restored
        // before the checks.
        exec(mainDb(), "rename table lavorazione_via to lavorazione");
        EXPECT_TRUE(port.saw("#", "Non è stato possibile leggere la lavorazione")) << port.dump().toStdString();
        // The second text differs by command: the message must also say which work was not done.
        EXPECT_TRUE(port.saw("#", c.nonFatto));
        EXPECT_TRUE(aperte.isEmpty());
    }
}

} // namespace
