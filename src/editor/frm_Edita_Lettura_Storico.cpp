// The reading editor's quick history: the grid of the meter's past readings, its column switches,
// widening and the stepping window opened on a line.

#include "editor/frm_Edita_Lettura.h"
#include "editor/frm_Scorri_Storico.h"
#include "editor/history/Storico_Padre.h"
#include "editor/history/Storico_Quick.h"
#include "editor/reading/Edita_Lettura_Globali.h"
#include "editor/reading/Edita_Lettura_Principale.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Background of the cells in a column whose history filter is switched on; coloraQuickStorico is
// its one user here.
const QColor Evidenza(255, 128, 128);

// Sizes here are written in twips, 15 to a pixel at 96 dots per inch. The division drops any
// remainder: 9525 gives 635 pixels.
int Px(int twips)
{
    return twips / 15;
}

} // namespace

// Builds the heading line and the grid and returns them as one layout, which the caller has to
// place. The widgets are children of the window, so Qt deletes them with it. The methods below use
// the pointers set here, so this must run before any of them.
QLayout *frm_Edita_Lettura::creaStorico()
{
    auto *storico = new QVBoxLayout;
    auto *testa = new QHBoxLayout;
    auto *etichetta = new QLabel("Storico", this);
    etichetta->setStyleSheet("color: white;");
    cMostraStorico = new QCheckBox("Mostra lo", this);
    cMostraStorico->setObjectName("cMostraStorico");
    cMostraStorico->setStyleSheet("color: white;");
    lErroreQuick = new QLabel(this);
    lErroreQuick->setObjectName("lErroreQuick");
    lErroreQuick->setStyleSheet("color: rgb(255, 160, 160); font-weight: bold;");
    btAllargaStorico = new QPushButton(">>", this);
    btAllargaStorico->setObjectName("btAllargaStorico");
    btAllargaStorico->setFixedWidth(32);
    testa->addWidget(etichetta);
    testa->addWidget(cMostraStorico);
    testa->addWidget(lErroreQuick, 1);
    cFiltraContatoriConStessoPadre = new QCheckBox("Filtra tutti i contatori con lo stesso Padre", this);
    cFiltraContatoriConStessoPadre->setObjectName("cFiltraContatoriConStessoPadre");
    cFiltraContatoriConStessoPadre->setStyleSheet("color: white;");
    // The switch shows just for companies that record a parent meter; its handler repeats the same
    // test before filtering.
    cFiltraContatoriConStessoPadre->setVisible(storico::RegistraPadre(main_prg::Azienda));
    testa->addWidget(cFiltraContatoriConStessoPadre);
    testa->addWidget(btAllargaStorico);

    griglia_quick = new platform::FlexGrid(this);
    griglia_quick->setObjectName("griglia_quick");
    griglia_quick->setMaximumHeight(150);
    griglia_quick->FormatString("^lav|^id|^data|^cifre|<lettura|<consumo|^pro die|^flag|^sgn1|^sgn2|<Letturista|<pdr|"
                                "<codice ut|<matricola|");
    // One width for each of the 15 headings above, the last of which is blank. The loop indexes
    // this array up to storico::NumeroColonne, so a new column needs a heading and a width here,
    // or the loop reads past the end.
    static const int larghezze[] = {705, 600, 1275, 465, 870, 1035, 810, 540, 540, 540, 3795, 1710, 1560, 1905, 960};
    for (int c = 0; c < storico::NumeroColonne; ++c) {
        griglia_quick->setColKey(c, storico::ChiaveColonna(c, false));
        griglia_quick->setColWidth(c, larghezze[c]);
    }
    // Hidden rather than left out: the stepping window reads columns 0 and 1 of this grid to find
    // the reading to show.
    griglia_quick->setColHidden(storico::cId, true);
    // setFixedWidth is Qt's and takes pixels, hence Px; the column widths above are handed to the
    // grid undivided.
    griglia_quick->setFixedWidth(Px(9525));
    storico->addLayout(testa);
    storico->addWidget(griglia_quick);

    connect(cMostraStorico, &QCheckBox::toggled, this, &frm_Edita_Lettura::cMostraStorico_Click);
    connect(cFiltraContatoriConStessoPadre, &QCheckBox::toggled, this,
            &frm_Edita_Lettura::cFiltraContatoriConStessoPadre_Click);
    connect(btAllargaStorico, &QPushButton::clicked, this, &frm_Edita_Lettura::btAllargaStorico_Click);
    connect(griglia_quick, &QTableWidget::cellClicked, this,
            [this](int, int colonna) { griglia_quick_Click(colonna); });
    // Qt counts the data rows from 0, while the grid's own methods count the heading as row 0, so
    // Qt's row 0 is row 1 here. The row is set first because the handler reads it back from the
    // grid.
    connect(griglia_quick, &QTableWidget::cellDoubleClicked, this, [this](int riga, int) {
        griglia_quick->setRow(riga + 1);
        griglia_quick_DblClick();
    });
    return storico;
}

// Column 11 carries the supply point the reading's contract keeps: pdp or pdr.
void frm_Edita_Lettura::NominaColonnaPdr(bool gestionePdp)
{
    // At most one of the two keys is in the grid, so calling this again with the same argument
    // changes nothing. Heading and key change together because the click handler and the colouring
    // find the column by its key.
    const int pdr = griglia_quick->ColIndex("pdr"), pdp = griglia_quick->ColIndex("pdp");
    if (gestionePdp && pdr > 0) {
        griglia_quick->setTextMatrix(0, pdr, "pdp");
        griglia_quick->setColKey(pdr, "pdp");
    } else if (!gestionePdp && pdp > 0) {
        griglia_quick->setTextMatrix(0, pdp, "pdr");
        griglia_quick->setColKey(pdp, "pdr");
    }
}

// Looks up a value in the reading's grid by the label beside it. Labels sit in columns 1, 3 and 6
// and each value one column to the right, so a label in column 3 gives the text of column 4. The
// match is exact after trimming, the first one by rows wins, and an unknown label gives an empty
// string.
QString frm_Edita_Lettura::valoreDiEtichetta(const QString &etichetta) const
{
    for (int r = 1; r <= edita::Griglia::Righe; ++r)
        for (int c : {1, 3, 6})
            if (mostrata.griglia.GetGRIL(r, c).trimmed() == etichetta)
                return mostrata.griglia.GetGRIL(r, c + 1);
    return {};
}

void frm_Edita_Lettura::lERRQUICK(const QString &testo)
{
    lErroreQuick->setText(testo);
}

// Gathers what identifies the meter shown, lets RaccogliStorico choose the past readings under the
// current filters, and refills the grid with them.
void frm_Edita_Lettura::MOSTRA_QUICK_STORICO(int appalto_id)
{
    storico::Contesto c;
    c.azienda = main_prg::Azienda;
    c.sedeNome = main_prg::Sede_Nome;
    c.appaltoId = appalto_id;
    c.enteRiga = mostrata.griglia.GetGRIL(16, 2);
    c.chiaveUnivoca = mostrata.chiave_univoca;
    c.pdr = mostrata.pdr;
    c.pdp = mostrata.Pdp;
    c.matricola = mostrata.matricola;
    c.sogliaArchivio = main_prg::LavorazioniArchiviateDalla;
    c.letMin = valoreDiEtichetta("let min");
    c.letMax = valoreDiEtichetta("let max");
    // A user id below 1 is granted the history without VerificaPermesso being asked.
    c.permesso = main_prg::IdUtilizzatore < 1 || Fuzioni::VerificaPermesso("storico");
    using namespace frm_Edita_Lettura_Stato;
    // Filled by position: the four switches are all bool, so a wrong order would compile and
    // filter on the wrong column.
    const storico::Filtri f{FiltroQuickCodUt, FiltroQuickPdr, FiltroQuickPdp, FiltroQuickMatricola};
    const storico::Esito e = storico::RaccogliStorico(c, f);
    // On a refusal the grid and the caption stay as they were.
    if (e.stato == storico::Esito::Stato::Negato)
        return;
    // One row keeps the heading and drops the old readings, so that the new ones don't pile up
    // below them.
    griglia_quick->setRows(1);
    for (const QStringList &r : e.righe)
        griglia_quick->AddItem(r.join('\t'));
    lERRQUICK(e.didascalia);
    // An error doesn't empty the list: the rows gathered are already in the grid and the user can
    // go on working.
    if (e.stato == storico::Esito::Stato::Errore)
        main_prg::MostraMessaggio(
            "#", "Quick Storico",
            "Errore imprevisto nel generare il quick storico. E' possibile continuare a lavorare, "
            "ma si consiglia di segnalare l'errore all'assistenza [ " +
                e.errore + " ]");
    if (e.stato == storico::Esito::Stato::Completo)
        coloraQuickStorico();
}

// Paints the four filter columns on every line. A column whose filter is off takes the colour of
// column 0 in its own row, which removes an earlier highlight without losing the row's background.
void frm_Edita_Lettura::coloraQuickStorico()
{
    using namespace frm_Edita_Lettura_Stato;
    const std::pair<const char *, bool> colonne[] = {{"pdr", FiltroQuickPdr},
                                                     {"pdp", FiltroQuickPdp},
                                                     {"codut", FiltroQuickCodUt},
                                                     {"matricola", FiltroQuickMatricola}};
    for (int r = 1; r < griglia_quick->Rows(); ++r)
        for (const auto &[chiave, acceso] : colonne) {
            const int c = griglia_quick->ColIndex(chiave);
            // Of "pdr" and "pdp" the grid holds one at a time, so one of these lookups finds no
            // column on each line.
            if (c <= 0)
                continue;
            griglia_quick->setCellBackColor(r, c, acceso ? Evidenza : griglia_quick->CellBackColor(r, 0));
        }
}

// A click in one of the four filter columns flips that filter and reads the history again. The
// switches live in a namespace and not in the window, so they keep their state when the editor
// closes.
void frm_Edita_Lettura::griglia_quick_Click(int colonna)
{
    using namespace frm_Edita_Lettura_Stato;
    const QString chiave = griglia_quick->ColKey(colonna);
    bool *filtro = chiave == "pdr"         ? &FiltroQuickPdr
                   : chiave == "pdp"       ? &FiltroQuickPdp
                   : chiave == "codut"     ? &FiltroQuickCodUt
                   : chiave == "matricola" ? &FiltroQuickMatricola
                                           : nullptr;
    if (filtro) {
        *filtro = !*filtro;
        MOSTRA_QUICK_STORICO(Appalto_id);
    }
    // Needed after the reload too, since MOSTRA_QUICK_STORICO colours the rows just when its
    // result is complete.
    coloraQuickStorico();
}

void frm_Edita_Lettura::griglia_quick_DblClick()
{
    if (!cMostraStorico->isChecked() || griglia_quick->Row() <= 0)
        return;
    // The stepping window works on this same grid and moves its current row, so after closing the
    // grid stands on the last line visited. Indice_Storico must be set before the window is shown,
    // as its first refresh reads it.
    frm_Scorri_Storico f(griglia_quick, Progressivo, this);
    f.Indice_Storico = griglia_quick->Row();
    ui::showModal(&f);
}

void frm_Edita_Lettura::btAllargaStorico_Click()
{
    // The button's text is the only record of the state: ">>" means narrow, 635 pixels, and "<<"
    // wide, 1007 pixels.
    const bool largo = btAllargaStorico->text() == ">>";
    btAllargaStorico->setText(largo ? "<<" : ">>");
    griglia_quick->setFixedWidth(Px(largo ? 15105 : 9525));
}

// Copies the lines out of the grid, has the daily consumption worked out on the copy and writes
// back that one column. Grid row r is entry r - 1 of the copy, because the heading is not copied,
// so the calculation must keep the number and order of the rows.
void frm_Edita_Lettura::CalcolaProDieStorici()
{
    QVector<QStringList> righe;
    for (int r = 1; r < griglia_quick->Rows(); ++r) {
        QStringList celle;
        for (int c = 0; c < storico::NumeroColonne; ++c)
            celle << griglia_quick->TextMatrix(r, c);
        righe << celle;
    }
    storico::CalcolaProDie(righe);
    for (int r = 1; r < griglia_quick->Rows(); ++r)
        griglia_quick->setTextMatrix(r, storico::cProDie, righe[r - 1][storico::cProDie]);
}

QString frm_Edita_Lettura::RiCalcolaProdieCompleto(const QString &, const QString &)
{
    main_prg::MostraMessaggio("", "Ricalcolo Prodie NON eseguito sulla tabella dei consumi giornalieri",
                              "Ricalcolo non eseguito");
    return {};
}

void frm_Edita_Lettura::CommandProdie_Click()
{
    if (main_prg::Azienda == "VOBY" && mostrata.fornitura == "A")
        ui::message("!", QString(), "Funzione di ricalcolo disattivata!");
}

void frm_Edita_Lettura::cFiltraContatoriConStessoPadre_Click()
{
    // Cleared before any test, so that switching off, or leaving early, never keeps the supply
    // point of an earlier filter.
    MemPdrFiglio.clear();
    if (Vigile_Caricamento_Form || !cFiltraContatoriConStessoPadre->isChecked())
        return;
    const QString padre = valoreDiEtichetta("Pdr Cont. Padre");
    if (!storico::RegistraPadre(main_prg::Azienda) || !Fuzioni::IsNumeric(padre.trimmed()))
        return;
    MemPdrFiglio = valoreDiEtichetta("PDR").trimmed();
    // The filter is a hook that may be unset; then MemPdrFiglio is still remembered but the editor
    // stays on its row.
    if (!edita::FiltraStessoPadre)
        return;
    // A negative result means no row to move to, and the current one is kept.
    if (const int r = edita::FiltraStessoPadre(padre, MemPdrFiglio); r >= 0)
        row = r;
}
