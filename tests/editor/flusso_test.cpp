// The office's daily work in the reading editor: opened from the main window's grid on a reading of
// an imported work order, moved on with the keyboard, the reading corrected and saved with the
// keyboard, and the main window refreshed when the editor closes.

#include "editor/FixtureEditor.h"
#include "editor/frm_Edita_Lettura.h"
#include "mainwindow/FinestraPrincipale.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/gui/FlexGrid.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "startup/Installazione.h"
#include "support/LettureDiProva.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

class Flusso : public zt::EditorTest {};

TEST_F(Flusso, DallaGrigliaAllaLetturaSalvata)
{
    exec(mainDb(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE BERGAMO')");
    zt::LavorazioneDiProva l;
    l.progressivo = 6;
    l.letture = 12;
    l.nome = "Giro del lunedì";
    QString errore;
    ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
    // Read a few days ago: a date over 30 days old asks whether to save it.
    const QString letta = QDate::currentDate().addDays(-5).toString("dd/MM/yyyy");
    exec(siteDb(), "update letture set stato='LET', data_lettura='" + letta +
                       "', ora_lettura='10:00:00', lettura='150', lettura_precedente_ente='100', lavorazione_id=6 "
                       "where progressivo=6");
    QFile::remove(main_prg::FileInstallazione());
    ASSERT_TRUE(main_prg::SalvaValoreInstallazione("sezioni", "admin", Fuzioni::CriptaDecripta("Adm1n", "CRIPTA")));
    Fuzioni::TabellaAppalti[1] = Fuzioni::TabellaAppalti[3];
    Fuzioni::TabellaAppalti[1].appalto_id = 1;
    Fuzioni::TabellaAppalti[1].ente_id = 1;
    Fuzioni::TabellaAppalti[1].ente_nome = "ACQUE BERGAMO";
    auto w = zt::FinestraPrincipaleAperta();
    const int r = w->Griglia_Lav->FindRow("6", w->Griglia_Lav->ColIndex("lav"));
    ASSERT_GT(r, 0);
    w->Griglia_Lav->setRow(r);
    w->Griglia_Lav->selectRow(r - 1);
    w->Griglia_Lav_DblClick();
    w->cStato->setCurrentText("TUTTI");
    w->btFiltra_Click();
    ASSERT_GT(w->Griglia->Rows(), 4);
    const int colonnaId = w->Griglia->ColIndex("id");
    const qint64 terza = w->Griglia->TextMatrix(3, colonnaId).toLongLong();
    const qint64 quarta = w->Griglia->TextMatrix(4, colonnaId).toLongLong();

    qint64 aperta = 0, salvata = 0;
    QString decimale;
    bool rifiutata = false;
    port.onModal("frm_Edita_Lettura", [&](QObject *o) {
        auto *e = qobject_cast<frm_Edita_Lettura *>(o);
        e->show();
        // The first display follows the opening timer.
        if (!QTest::qWaitFor([e] { return e->lettura_id > 0; }, 5000))
            return 0;
        aperta = e->lettura_id;
        e->Griglia->setFocus();
        QTest::keyClick(e->Griglia, Qt::Key_Right);
        salvata = e->lettura_id;
        e->tLettura->setFocus();
        e->tLettura->selectAll();
        // A comma becomes the decimal point as it is typed; this meter takes no decimals.
        QTest::keyClicks(e->tLettura, "321,5");
        decimale = e->tLettura->text();
        QTest::keyClick(e->tLettura, Qt::Key_S, Qt::ControlModifier);
        rifiutata = port.saw("#", "NON richiede cifre decimali");
        e->tLettura->selectAll();
        QTest::keyClicks(e->tLettura, "321");
        QTest::keyClick(e->tLettura, Qt::Key_S, Qt::ControlModifier);
        if (const QString cartella = qEnvironmentVariable("ZUX_SCREENSHOT_DIR"); !cartella.isEmpty())
            e->grab().save(cartella + "/edita_lettura_dalla_griglia.png");
        e->btEsci_Click();
        return e->result();
    });
    w->Griglia->setRow(3);
    emit w->Griglia->RigaAttivata(3);
    EXPECT_EQ(aperta, terza);
    EXPECT_EQ(salvata, quarta);
    EXPECT_EQ(decimale, "321.5");
    EXPECT_TRUE(rifiutata) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("", "La lettura è stata salvata con successo")) << port.dump().toStdString();
    EXPECT_EQ(colonna(quarta, "concat(lettura, '/', stato, '/', editata_da_programma)"), "321/LET/1");
    EXPECT_EQ(colonna(terza, "lettura"), "150");
    // The main window shows the saved value once the editor closed.
    int riga = 1;
    while (riga < w->Griglia->Rows() && w->Griglia->TextMatrix(riga, colonnaId) != QString::number(quarta))
        ++riga;
    ASSERT_LT(riga, w->Griglia->Rows());
    EXPECT_EQ(w->Griglia->TextMatrix(riga, w->Griglia->ColIndex("lettura")), "321");
    w.reset();
    QFile::remove(main_prg::FileInstallazione());
    zt::expectNoModalLeft();
}

} // namespace
