// The day board of the appointment window: the summary by reader and band, and the list.

#include "fieldwork/appointments/Appuntamenti_Quadro.h"
#include "fieldwork/frm_appuntamenti.h"
#include "platform/gui/FlexGrid.h"
#include "startup/main_prg_Messaggi.h"

#include <QLabel>
#include <QVBoxLayout>

using platform::FlexGrid;

namespace {

const QColor Intestazione(128, 128, 255);
const QColor Piena(255, 128, 128);
// Gruppo serves twice: it shades the flagged rows of the list and marks the chosen terminal in the
// summary.
const QColor Gruppo(192, 192, 255);
const QColor Bianco(255, 255, 255);

} // namespace

QWidget *frm_appuntamenti::creaQuadro()
{
    auto *pannello = new QWidget(this);
    auto *l = new QVBoxLayout(pannello);
    griglia_riepilogo = new FlexGrid(pannello);
    griglia_riepilogo->setObjectName("griglia_riepilogo");
    griglia_appuntamenti = new FlexGrid(pannello);
    griglia_appuntamenti->setObjectName("griglia_appuntamenti");
    l->addWidget(griglia_riepilogo, 1);
    l->addWidget(griglia_appuntamenti, 2);
    return pannello;
}

// Both grids are emptied to no rows first, so that a refresh starts from the headings alone as row
// 0, with the data rows appended from row 1.
void frm_appuntamenti::preparaQuadro()
{
    QStringList testate = {"Terminale", "Letturista"};
    // A missing band gives an empty caption, so the headings still come to twelve: two fixed ones,
    // then ten bands in columns 2 to 11.
    for (int k = 0; k < 10; ++k)
        testate << fasce_.value(k);
    griglia_riepilogo->setRows(0);
    griglia_riepilogo->FormatString(testate.join('|'));
    griglia_riepilogo->setColWidth(0, 960);
    griglia_riepilogo->setColWidth(1, 3000);
    for (int c = 2; c < 12; ++c)
        griglia_riepilogo->setColWidth(c, 600);
    griglia_appuntamenti->setRows(0);
    griglia_appuntamenti->FormatString("Terminale|Letturista|Fascia oraria|Comune|Indirizzo");
    const int larghezze[] = {960, 3000, 1500, 3000, 4995};
    for (int c = 0; c < 5; ++c)
        griglia_appuntamenti->setColWidth(c, larghezze[c]);
    for (FlexGrid *g : {griglia_riepilogo, griglia_appuntamenti})
        for (int c = 0; c < g->Cols(); ++c)
            g->setCellBackColor(0, c, Intestazione);
}

// The grids are cleared before the read, so a failure leaves an empty board and not another day's
// figures. Clearing also drops the mark of a chosen terminal, so the list is refilled without one
// to match.
void frm_appuntamenti::AggiornaQuadro()
{
    preparaQuadro();
    const QString giorno = campo::GiornoMemorizzato(lDataAppuntamento->text());
    QList<QStringList> righe;
    QString errore;
    if (!campo::RiepilogoGiorno(lProgressivo->text(), giorno, fasce_, righe, errore)) {
        main_prg::MostraMessaggio("#", "Appuntamenti", "Errore nel leggere gli appuntamenti [ " + errore + " ]");
        return;
    }
    for (const QStringList &r : righe) {
        griglia_riepilogo->AddItem(r.join('\t'));
        const int riga = griglia_riepilogo->Rows() - 1;
        // Columns 0 and 1 are the terminal and the reader; the band columns start at 2.
        for (int c = 2; c < griglia_riepilogo->Cols(); ++c)
            if (campo::FasciaPiena(griglia_riepilogo->TextMatrix(riga, c)))
                griglia_riepilogo->setCellBackColor(riga, c, Piena);
    }
    riempiElenco({});
}

void frm_appuntamenti::riempiElenco(const QString &terminale)
{
    // Keeps the heading row and drops the rest, so a failed read leaves an empty list.
    griglia_appuntamenti->setRows(1);
    QList<QStringList> righe;
    QString errore;
    if (!campo::AppuntamentiGiorno(lProgressivo->text(), campo::GiornoMemorizzato(lDataAppuntamento->text()), terminale,
                                   righe, errore)) {
        main_prg::MostraMessaggio("#", "Appuntamenti", "Errore nel leggere gli appuntamenti [ " + errore + " ]");
        return;
    }
    // The flags are read at the index of righe, so there must be one for each row.
    const QList<bool> ombra = campo::GruppiOmbreggiati(righe);
    for (int i = 0; i < righe.size(); ++i) {
        griglia_appuntamenti->AddItem(righe[i].join('\t'));
        griglia_appuntamenti->setRowBackColor(griglia_appuntamenti->Rows() - 1, ombra[i] ? Gruppo : Bianco);
    }
}

void frm_appuntamenti::griglia_riepilogo_DblClick(int riga)
{
    // No reader rows: nothing to narrow.
    if (riga < 1 || riga >= griglia_riepilogo->Rows())
        return;
    // The colour of column 0 is the only record of the choice, so it is read before the loop wipes
    // it. With row 3 marked, a double click on row 3 lifts the narrowing; one on row 5 moves the
    // mark there and lists that row's terminal.
    const bool scelto = griglia_riepilogo->CellBackColor(riga, 0).isValid();
    for (int r = 1; r < griglia_riepilogo->Rows(); ++r)
        griglia_riepilogo->setCellBackColor(r, 0, QColor());
    if (scelto) {
        riempiElenco({});
        return;
    }
    griglia_riepilogo->setCellBackColor(riga, 0, Gruppo);
    riempiElenco(griglia_riepilogo->TextMatrix(riga, 0));
}
