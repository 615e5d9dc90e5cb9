// The sweep of a repair of the service console: "Riallinea id_lavorazione tra LETTURE e
// LAVORAZIONE" pressed on the console, over three work orders whose readings point elsewhere.
// fette: 1

#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"
#include "tools/service/frm_FunzioniDiServizio.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using zt::spazzata::Ambiente;

class Riallineamento : public zt::spazzata::Corsa {
public:
    QString nome() const override { return "servizio_riallinea_id_lavorazione"; }

    void prepara(Ambiente &a) override
    {
        a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, ente) "
                         "values (70, 1, 5, 0), (72, 1, 6, 0), (75, 1, 8, 0), (90, 2, 5, 0)");
        a.exec(a.sede(), "insert into letture (progressivo, sequenza, lavorazione_id) values (5, 1, 0), (5, 2, 9), "
                         "(6, 1, 0), (8, 1, 75), (9, 1, 3)");
    }

    void riprendi(Ambiente &) override
    {
        main_prg::Sede_id = "1";
        w_ = std::make_unique<frm_FunzioniDiServizio>();
    }

    void esegui(Ambiente &) override
    {
        w_->findChild<QPushButton *>("btRiallineaIdLavorazione")->click();
        w_.reset();
    }

    void controllaPulito(Ambiente &a) override
    {
        EXPECT_TRUE(a.porta.saw("", "Ok")) << a.porta.dump().toStdString();
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(progressivo, ':', lavorazione_id) order by id) from "
                                     "letture"),
                  "5:70,5:70,6:72,8:75,9:3");
    }

private:
    std::unique_ptr<frm_FunzioniDiServizio> w_;
};

TEST(SpazzataServizio, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(std::make_unique<Riallineamento>());
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
