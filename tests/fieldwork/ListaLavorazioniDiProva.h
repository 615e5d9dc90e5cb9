#pragma once
// A main window's work-order list for the field-work windows that read it: columns "lav", "id",
// "nome", "ente", one row per text given, set as the lists' source while the object lives.

#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"

#include <QWidget>
#include <initializer_list>

namespace zt {

class ListaLavorazioniDiProva {
public:
    explicit ListaLavorazioniDiProva(std::initializer_list<const char *> righe)
    {
        lavorazioni.FormatString("lav|id|nome|ente");
        for (int c = 0; c < 4; ++c)
            lavorazioni.setColKey(c, lavorazioni.TextMatrix(0, c));
        for (const char *r : righe)
            lavorazioni.AddItem(QString::fromUtf8(r));
        Fuzioni::SorgenteListeMain = [this] {
            Fuzioni::ListeMain l;
            l.finestra = &principale;
            l.Griglia_Lav = &lavorazioni;
            return l;
        };
    }
    ~ListaLavorazioniDiProva() { Fuzioni::SorgenteListeMain = nullptr; }
    ListaLavorazioniDiProva(const ListaLavorazioniDiProva &) = delete;
    ListaLavorazioniDiProva &operator=(const ListaLavorazioniDiProva &) = delete;

    QWidget principale;
    platform::FlexGrid lavorazioni{&principale};
};

} // namespace zt
