/*
 * Checks the helpers that work on widgets: progress bar and label, date labels, searches in lists
 * and combos, the main window's caption, and grid cells looked up by column key. The tests build
 * the widgets in memory, call a helper and read the widget back, with no database involved. The
 * Griglie fixture supplies a grid with a header and two rows, and a scripted port that records the
 * boxes a helper raises. The caption test depends on main_prg globals, which it sets itself.
 */
#include "mainwindow/frm_main.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Postazione.h"
#include "shared/gui/Fuzioni_Controlli.h"
#include "shared/gui/Fuzioni_Griglie.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "support/ScriptedPort.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <gtest/gtest.h>

using namespace Fuzioni;

TEST(Avanzamento, BarAndLabelFollowTheLoop)
{
    QWidget finestra;
    auto *barra = new QProgressBar(&finestra);
    auto *etichetta = new QLabel(&finestra);
    barra->setRange(0, 100);
    // isVisible() is true only when the parent is shown as well, so without this the visibility
    // checks would fail.
    finestra.show();
    // The cases run in order on the same two widgets, and some depend on the one before. 1 of 3
    // gives 33, rounded down; 0 of 0 then clears the text but leaves that 33 on the bar. Reaching
    // the total puts the bar back to 0, and 11 of 10 is shown as "10 / 10".
    struct Caso {
        int corrente, totale;
        bool visibile;
        int valore;
        const char *testo;
    } casi[] = {
        {5, 10, true, 50, "5 / 10"}, {10, 10, true, 0, "10 / 10"}, {11, 10, true, 0, "10 / 10"},
        {1, 3, true, 33, "1 / 3"},   {0, 0, true, 33, ""},         {3, 0, true, 0, "0 / 0"},
        {0, 1, false, 0, "0 / 1"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(QString("%1/%2").arg(c.corrente).arg(c.totale).toStdString());
        AggiornaAvanzamento(barra, etichetta, c.corrente, c.totale);
        EXPECT_EQ(barra->isVisible(), c.visibile);
        EXPECT_EQ(etichetta->isVisible(), c.visibile);
        EXPECT_EQ(barra->value(), c.valore);
        EXPECT_EQ(etichetta->text(), c.testo);
    }
    // The logic reports through the adapter; a null one is allowed.
    BarraAvanzamento adattatore(barra, etichetta);
    Fuzioni::AggiornaAvanzamento(&adattatore, 2, 4);
    EXPECT_EQ(barra->value(), 50);
    EXPECT_EQ(etichetta->text(), "2 / 4");
    Fuzioni::AggiornaAvanzamento(static_cast<Avanzamento *>(nullptr), 2, 4);
}

TEST(Controlli, DateLabelsListsAndCombos)
{
    QLabel da("20/12/2026"), a("17/12/2026");
    OrdinaDateEtichette(&da, &a);
    EXPECT_EQ(da.text(), "17/12/2026");
    EXPECT_EQ(a.text(), "20/12/2026");
    QLabel x("..."), y("01/01/2026");
    // A label without a date, such as "...", makes the pair stay as it is.
    OrdinaDateEtichette(&x, &y);
    EXPECT_EQ(x.text(), "...");

    QListWidget lista;
    EXPECT_EQ(CercaInLista(&lista, "0013", 4), -1);
    lista.addItems({"0012 ROSSI", "0013 BIANCHI"});
    // The number says which part of the item is compared: 4 means its first four characters, -7
    // its last seven. Case is ignored, so "bianchi" finds "BIANCHI". CercaInListaOCombo instead
    // wants the whole text in the same case.
    EXPECT_EQ(CercaInLista(&lista, "0013", 4), 1);
    EXPECT_EQ(CercaInLista(&lista, "bianchi", -7), 1);
    EXPECT_EQ(CercaInLista(&lista, "", 0), 0);
    EXPECT_EQ(CercaInLista(&lista, "x", 0), -1);
    EXPECT_EQ(CercaInListaOCombo(&lista, "0013 BIANCHI"), 1);
    EXPECT_EQ(CercaInListaOCombo(&lista, "0013 bianchi"), -1);
    QLineEdit testo("0013 BIANCHI");
    EXPECT_EQ(CercaInListaOCombo(&testo, "0013 BIANCHI"), -1);
    EXPECT_EQ(CercaInListaOCombo(nullptr, "x"), -1);

    QComboBox combo;
    EXPECT_EQ(GetIndiceComboDaItemData(&combo, 7), -1);
    combo.addItem("a", 5);
    combo.addItem("b", 7);
    combo.addItem("c", 7);
    // An item without data would read as 0 if converted to a number. The search for 0 must still
    // answer -1, and of the two items holding 7 the first one is returned.
    combo.addItem("d");
    EXPECT_EQ(GetIndiceComboDaItemData(&combo, 7), 1);
    EXPECT_EQ(GetIndiceComboDaItemData(&combo, 0), -1);
    EXPECT_EQ(CercaInLista(&combo, "C", 1), 2);
}

TEST(Controlli, MainWindowCaption)
{
    frm_main finestra;
    main_prg::Azienda = "SOMBREL";
    main_prg::Sede_Alias = "CEN";
    main_prg::DescrizioneComputer = "Postazione 1";
    main_prg::Ambiente = "PRODUZIONE";
    AggiornaTitoloMain(&finestra);
    EXPECT_EQ(finestra.windowTitle(), " ZUX 4 - SOMBREL - CEN - Postazione 1 - PRODUZIONE");
    main_prg::Ambiente.clear();
    finestra.show();
    // Without an argument the function has to find the window itself, here after it has been
    // shown. The emptied Ambiente disappears together with its separator.
    AggiornaTitoloMain();
    EXPECT_EQ(finestra.windowTitle(), " ZUX 4 - SOMBREL - CEN - Postazione 1");
    // A firm without an installation code shows no empty gap.
    main_prg::Azienda.clear();
    AggiornaTitoloMain();
    EXPECT_EQ(finestra.windowTitle(), " ZUX 4 - CEN - Postazione 1");
}

class Griglie : public ::testing::Test {
protected:
    void SetUp() override
    {
        griglia.FormatString("Lav|Id|Nome");
        griglia.setColKey(0, "lav");
        griglia.setColKey(1, "id");
        griglia.setColKey(2, "nome");
        griglia.AddItem("31\t7\tGiro nord");
        griglia.AddItem("32\t8\tGiro sud");
    }
    platform::FlexGrid griglia;
    zt::ScriptedPort port;
};

TEST_F(Griglie, CellsAndRowsByColumnKey)
{
    EXPECT_EQ(GetValoreGriglia(&griglia, 2, "nome"), "Giro sud");
    EXPECT_EQ(GetValoreGriglia(&griglia, 1, "ID"), "7");
    EXPECT_EQ(GetValoreGriglia(&griglia, 0, "lav"), "Lav");
    // An unknown column gives an empty text in silence, whereas a row beyond the grid also raises
    // an error box. The request count is checked between the two to tell them apart.
    EXPECT_EQ(GetValoreGriglia(&griglia, 1, "manca"), "");
    EXPECT_EQ(port.requests.size(), 0);
    EXPECT_EQ(GetValoreGriglia(&griglia, 5, "nome"), "");
    EXPECT_TRUE(port.saw("#", "Errore imprevisto nel leggere un dato dalla griglia [ "));

    // Row 0 is the header, so a result of 0 can stand for "not found".
    EXPECT_EQ(GetRigaGrid(&griglia, "lav", "32"), 2);
    EXPECT_EQ(GetRigaGrid(&griglia, "lav", "Lav"), 0); // the header row is not searched
    EXPECT_EQ(GetRigaGrid(&griglia, "manca", "32"), 0);
}

TEST_F(Griglie, ColoursEmptyRowsAndDelimitedLines)
{
    griglia.setRow(2);
    ColoraRigaGriglia(&griglia, 1, Qt::red);
    EXPECT_EQ(griglia.CellBackColor(1, 0), QColor(Qt::red));
    EXPECT_EQ(griglia.CellBackColor(1, 2), QColor(Qt::red));
    EXPECT_FALSE(griglia.CellBackColor(2, 0).isValid());
    // Colouring row 1 does not bring back the current row 2 set before it: afterwards no data row
    // is current.
    EXPECT_LE(griglia.Row(), 0);

    platform::FlexGrid foglio;
    foglio.setCols(3);
    foglio.setRows(10);
    // The filled cell moves from column to column (row 2 in column 2, row 3 in 0, row 4 in 1), so
    // a check that looked at a single column would take some of these rows for empty.
    for (int r = 2; r <= 6; ++r)
        foglio.setTextMatrix(r, r % 3, "x");
    EXPECT_TRUE(IsRigaVuota(&foglio, 7));
    EXPECT_FALSE(IsRigaVuota(&foglio, 3));
    EXPECT_EQ(GetNumeroRigheCompilate(&foglio, 2), 6);
    foglio.setTextMatrix(9, 0, "ultima");
    // The result is the index of the last filled row, not a count: rows 7 and 8 are empty, and 9
    // is still returned.
    EXPECT_EQ(GetNumeroRigheCompilate(&foglio, 2), 9);
    foglio.Clear();
    EXPECT_EQ(GetNumeroRigheCompilate(&foglio, 2), 1); // nothing but the sheet's header

    platform::FlexGrid righe;
    AggiungiRigaDaStringa(&righe, "x;y;z;", ";");
    AggiungiRigaDaStringa(&righe, "a;b;c;", ";", "3");
    EXPECT_EQ(righe.Cols(), 3);
    EXPECT_EQ(righe.Rows(), 3);
    EXPECT_EQ(righe.TextMatrix(2, 0), "a");
    EXPECT_EQ(righe.TextMatrix(2, 2), "c");
    // Each separator closes a cell, so "a;b" makes one column, against three for "a;b;c;". The
    // grid's column count follows the latest line and shrinks from 3 to 1. A line with no
    // separator becomes a single cell.
    AggiungiRigaDaStringa(&righe, "a;b", ";");
    EXPECT_EQ(righe.Cols(), 1);
    EXPECT_EQ(righe.TextMatrix(righe.Rows() - 1, 0), "a");
    AggiungiRigaDaStringa(&righe, "intera", ";");
    EXPECT_EQ(righe.Cols(), 1);
    EXPECT_EQ(righe.TextMatrix(righe.Rows() - 1, 0), "intera");
}
