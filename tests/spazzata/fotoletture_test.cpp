// The sweep of the main window's change of branch and of its copy of a work order's shipped readings
// to the photo-readings site, each action as the operator does it.
// fette: 2

#include "mainwindow/FinestraPrincipale.h"
#include "mainwindow/frm_main.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "spazzata/Azione.h"
#include "spazzata/Programma.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/Spazzata.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;

template <class W> using Azione = zt::spazzata::Azione<W>;

// ---- the change of branch ----

Ambiente *ambiente = nullptr;

// Two branches on the same branch database, each with a work order of its own.
void sedi(Ambiente &a)
{
    ambiente = &a;
    a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                     "lavorazione_nome) values (5, 1, 5, 'Bergamo'), (6, 2, 6, 'Brescia')");
}

void programmaSedi()
{
    zt::spazzata::ProgrammaDellaFinestraPrincipale();
    Fuzioni::TabellaSedi[1].sede_nome = "BERGAMO";
    Fuzioni::TabellaSedi[2] = Fuzioni::TabellaSedi[1];
    Fuzioni::TabellaSedi[2].sede_id = 2;
    Fuzioni::TabellaSedi[2].sede_nome = "BRESCIA";
    // The start-up's phases are swept with the start-up.
    frm_main::Autostart = [](QWidget *) { return true; };
}

QStringList vistaSedi(frm_main &w)
{
    QStringList s{"sede " + main_prg::Sede_id};
    const platform::FlexGrid *g = w.Griglia_Lav;
    for (int r = 1; r < g->Rows(); ++r)
        s << "lavorazione " + g->TextMatrix(r, g->ColIndex("lav"));
    return s;
}

std::unique_ptr<zt::spazzata::Corsa> cambioSede()
{
    return std::make_unique<Azione<frm_main>>(
        "fotoletture_", programmaSedi,
        Azione<frm_main>::Definizione{
            "cambia_sede", sedi, [] { return zt::FinestraPrincipaleAperta(); },
            [](frm_main &w, Ambiente &a) {
                a.porta.answerChoiceText("2 - BRESCIA");
                w.CambiaSede_Click();
            },
            [](Ambiente &a) {
                EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "Sede_id", ""), "2")
                    << a.porta.dump().toStdString();
                EXPECT_EQ(main_prg::Sede_id, "2");
            },
            vistaSedi});
}

TEST(SpazzataFotoletture, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(cambioSede());
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
