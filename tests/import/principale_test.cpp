// The main road in the windows: the main window's import command opens the import window, the
// ticked client file becomes a work order, and the main window lists it with its readings counted.

#include "import/FixtureImportazione.h"
#include "import/frm_IN.h"
#include "mainwindow/frm_main.h"
#include "platform/gui/FlexGrid.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTimer>

class ImportaDallaPrincipale : public zt::ImportazioneDbTest {};

TEST_F(ImportaDallaPrincipale, TheImportedWorkOrderAppearsInTheMainWindow)
{
    contrattoFisso(30, "Acquedotto");
    consegna(30, "GIRO1.TXT",
             {QString("M001").leftJustified(10) + QString("ROSSI").leftJustified(20) + "00000005",
              QString("M002").leftJustified(10) + QString("VERDI").leftJustified(20) + "00000006"});
    main_prg::ModalitaAccesso = 0;
    main_prg::SchemaId = "0";
    frm_main w;
    w.PARTENZA_DEL_SISTEMA();
    w.timer_apertura->stop();
    w.resize(1280, 800);
    port.onModal("frm_IN", [this](QObject *o) {
        auto *f = qobject_cast<frm_IN *>(o);
        if (!f)
            return 0;
        f->TimerApertura_Timer();
        f->Griglia->selectionModel()->select(f->Griglia->model()->index(0, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        f->tNuovaLavorazione->setText("Giro di aprile");
        port.answerYes();
        f->btImporta_Click();
        return f->result();
    });
    w.MostraImportazione();
    EXPECT_TRUE(port.saw("", "Importazione conclusa con successo")) << port.dump().toStdString();
    const int colLav = w.Griglia_Lav->ColIndex("lav");
    const int colNome = w.Griglia_Lav->ColIndex("nome");
    bool trovata = false;
    for (int r = 1; r < w.Griglia_Lav->Rows(); ++r)
        trovata = trovata || (w.Griglia_Lav->TextMatrix(r, colLav) == "1" &&
                              w.Griglia_Lav->TextMatrix(r, colNome) == "Giro di aprile");
    EXPECT_TRUE(trovata);
    EXPECT_EQ(scalar(mainDb(), "select NULLE from lavorazione"), "2");
    w.show();
    QApplication::processEvents();
    zt::screenshot(&w, "frm_main_dopo_importazione");
}
