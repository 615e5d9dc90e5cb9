// The sweep of the BRUV readings file made from the work orders' "btOut" button: work order 7
// chosen in the list, its latest reading of each serial into the file and to SPE.
// fette: 1

#include "mainwindow/FinestraPrincipale.h"
#include "mainwindow/frm_main.h"
#include "platform/gui/FlexGrid.h"
#include "spazzata/Bruv.h"
#include "spazzata/Programma.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;

class BottoneBruv : public zt::spazzata::Corsa {
public:
    ~BottoneBruv() override { w_.reset(); }
    QString nome() const override { return "impostazioni_bruv_bottone"; }
    // The file goes to the client with its readings at SPE.
    bool fileConIDati() const override { return true; }
    void prepara(Ambiente &a) override { zt::spazzata::PreparaBruv(a); }
    void riprendi(Ambiente &a) override
    {
        w_.reset();
        zt::spazzata::ProgrammaDellaFinestraPrincipale();
        zt::spazzata::ProgrammaBruv(a);
        // Pressed by hand: the timer's own run is another sweep's.
        main_prg::TIMER_PRODUZIONE_FILE_LETTURE.clear();
        main_prg::LavorazioneCorrente.clear();
        w_ = zt::FinestraPrincipaleAperta();
        w_->Timer_Produzione_Spontanea_File_Letture->stop();
        platform::FlexGrid *g = w_->Griglia_Lav;
        const int riga = g->FindRow("7", g->ColIndex("lav"));
        g->setRow(riga);
        g->selectRow(riga);
    }
    void esegui(Ambiente &) override { w_->btOut_Click(); }
    void controllaPulito(Ambiente &a) override
    {
        EXPECT_TRUE(a.porta.saw("", "Il file è stato creato con successo")) << a.porta.dump().toStdString();
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(id, stato) order by id) from letture"),
                  "1SPE,2SPE,3SPE");
    }

private:
    std::unique_ptr<frm_main> w_;
};

} // namespace

TEST(SpazzataImpostazioni, OgniIstruzioneEScritturaFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(std::make_unique<BottoneBruv>());
    zt::spazzata::Spazza(std::move(corse));
}
