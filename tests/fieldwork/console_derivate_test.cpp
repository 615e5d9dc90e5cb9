// The derived work orders started from the special-functions console, offscreen: "Crea Ripassi UFE"
// on a work order entered in the main window makes its revisit work order and has the main window
// list it; the console's screenshot goes to ZUX_GRAB_DIR.

#include "fieldwork/FixtureDerivate.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "startup/Installazione.h"
#include "support/Schermate.h"
#include "tools/Funzioni_Speciali_Comandi.h"
#include "tools/frm_Funzioni_Speciali.h"

#include <QFile>
#include <QPushButton>

namespace {

class ConsoleDerivate : public zt::DerivateDbTest {
protected:
    void SetUp() override
    {
        zt::DerivateDbTest::SetUp();
        lav.FormatString("lav|id");
        lav.setColKey(0, "lav");
        lav.setColKey(1, "id");
        lav.AddItem("40\t400");
        lav.setRow(1);
        lav.selectRow(1);
        Fuzioni::SorgenteListeMain = [this] {
            Fuzioni::ListeMain m;
            m.Griglia_Lav = &lav;
            return m;
        };
        main_prg::Azienda = "DORVASCO";
        cliente("UFE");
        Fuzioni::TabellaEnti[7].ente_id = 7;
        Fuzioni::TabellaEnti[7].ente_nome = "UFE";
        main_prg::LavorazioneCorrente = "40";
        main_prg::IdLavorazioneCorrente = "400";
        main_prg::AppaltoCorrente = "7";
        for (qint64 p : {1, 2, 3})
            lettura(p, QString("codice_ente=7, stato='SPE', segn1='%1'").arg(p == 3 ? "A" : "R"));
    }
    void TearDown() override
    {
        Fuzioni::SorgenteListeMain = {};
        Fuzioni::TabellaEnti = {};
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        main_prg::AppaltoCorrente.clear();
        zt::DerivateDbTest::TearDown();
    }
    platform::FlexGrid lav;
};

TEST_F(ConsoleDerivate, TheUfeRevisitButtonMakesTheRevisitAndTheMainWindowListsIt)
{
    frm_Funzioni_Speciali w;
    w.show();
    EXPECT_TRUE(zt::salvaSchermata(&w, "frm_Funzioni_Speciali_ripassi") || qEnvironmentVariableIsEmpty("ZUX_GRAB_DIR"));
    EXPECT_EQ(w.btfunzione[67]->text(), "Crea Ripassi UFE");
    w.btfunzione_Click(67);
    EXPECT_TRUE(port.saw("", "Processo concluso con successo")) << port.dump().toStdString();
    EXPECT_EQ(pdr(Sorgente + 1), (QStringList{"1", "2"}));
    EXPECT_EQ(listeAggiornate, 1);
    EXPECT_EQ(valore(true, "select lavorazione_nome from lavorazione where lavorazione_progressivo=41"),
              "Terzo ripasso della lavorazione 40");
}

// BRUV's next reading cycle from its console row: the system section's code, the cycle's question,
// then the new work order follows the last one with its readings given back (ASS).
TEST_F(ConsoleDerivate, TheNextCycleButtonOfBruvAsksTheSystemCodeFirst)
{
    ASSERT_TRUE(main_prg::SalvaValoreInstallazione("sezioni", "admin", Fuzioni::CriptaDecripta("271828", "CRIPTA")));
    main_prg::Azienda = "BRUV";
    frm_Funzioni_Speciali w;
    port.cancel();
    w.btfunzione[funzioni_speciali::RigaRigeneraLavorazione]->click();
    EXPECT_EQ(lavorazioni(), "1") << "no code, no cycle";
    port.clear();
    port.answerInput("271828").answerYes();
    w.btfunzione[funzioni_speciali::RigaRigeneraLavorazione]->click();
    EXPECT_EQ(port.pendingAnswers(), 0);
    EXPECT_TRUE(port.saw("?", "Attenzione! Lanciando questa procedura verrà creata un nuova lavorazione identica "
                              "all'ultima in lista."))
        << port.dump().toStdString();
    EXPECT_TRUE(valore(true, "select lavorazione_nome from lavorazione where lavorazione_progressivo=41")
                    .startsWith("Giro Letture "));
    EXPECT_EQ(valore(false, "select group_concat(stato order by pdr) from letture where progressivo=41"),
              "ASS,ASS,ASS");
    QFile::remove(main_prg::FileInstallazione());
}

} // namespace
