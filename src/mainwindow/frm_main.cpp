#include "mainwindow/frm_main.h"

#include "platform/gui/FlexGrid.h"

#include <QVBoxLayout>

namespace {
frm_main *istanza = nullptr;
}

frm_main::frm_main(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("frm_main");
    setWindowTitle("Zux 4");
    resize(1280, 800);
    CreaGriglieLavorazioni();
    istanza = this;
}

frm_main::~frm_main()
{
    if (istanza == this)
        istanza = nullptr;
}

frm_main *frm_main::Istanza()
{
    return istanza;
}

void frm_main::CreaGriglieLavorazioni()
{
    struct Colonna {
        const char *chiave; // "" for a column without key
        const char *titolo;
        bool nascosta;
    };
    auto crea = [this](const char *nome, std::initializer_list<Colonna> colonne) {
        auto *g = new platform::FlexGrid(this);
        g->setObjectName(nome);
        g->setCols(int(colonne.size()));
        int c = 0;
        for (const Colonna &col : colonne) {
            g->setTextMatrix(0, c, col.titolo);
            g->setColKey(c, col.chiave);
            g->setColHidden(c, col.nascosta);
            ++c;
        }
        return g;
    };
    Griglia_Lav = crea("Griglia_Lav",
                       {{"lav", "Lav", false}, {"id", "Id", false}, {"nome", "Nome", false}, {"ente", "Ente", false}});
    Griglia_File = crea("Griglia_File", {{"sel", "", false},
                                         {"appalto_id", "Appalto", true},
                                         {"id", "Id", false},
                                         {"nome", "File", false},
                                         {"numero_invio", "Invio", false},
                                         {"data", "Data", false},
                                         {"data_in", "Data IN", false},
                                         {"data_out", "Data OUT", false},
                                         {"ente", "Ente", false},
                                         {"appalto", "Appalto", false},
                                         {"nul", "NUL", false},
                                         {"ris", "RIS", false},
                                         {"ass", "ASS", false},
                                         {"car", "CAR", false},
                                         {"let", "LET", false},
                                         {"", "SEL", false},
                                         {"spe", "SPE", false},
                                         {"tot", "TOT", false},
                                         {"stimate", "Letture Stimate", false},
                                         {"righe_intestazione", "Intestazione", true}});
    Griglia_Totali_File = crea("Griglia_Totali_File", {{"nul", "NUL", false},
                                                       {"ris", "RIS", false},
                                                       {"ass", "ASS", false},
                                                       {"car", "CAR", false},
                                                       {"let", "LET", false},
                                                       {"tot", "TOT", false}});
    Griglia_Carichi = crea("Griglia_Carichi", {{"id", "Id", false}});
    auto *centro = new QWidget(this);
    auto *layout = new QVBoxLayout(centro);
    for (platform::FlexGrid *g : {Griglia_Lav, Griglia_File, Griglia_Totali_File, Griglia_Carichi})
        layout->addWidget(g);
    setCentralWidget(centro);
}
