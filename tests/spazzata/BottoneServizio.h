#pragma once
// A sweep's run of one button of the service console, pressed on the branch 1's databases.

#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"
#include "tools/service/frm_FunzioniDiServizio.h"

#include <QPushButton>
#include <functional>
#include <memory>

namespace zt::spazzata {

// One button of the console pressed on the branch 1's databases; `prima` chooses what the button asks.
class BottoneServizio : public Corsa {
public:
    BottoneServizio(QString nome, QString bottone, std::function<void(Ambiente &)> prepara,
                    std::function<void(Ambiente &, frm_FunzioniDiServizio &)> prima,
                    std::function<void(Ambiente &)> controlla)
        : nome_(std::move(nome)), bottone_(std::move(bottone)), prepara_(std::move(prepara)), prima_(std::move(prima)),
          controlla_(std::move(controlla))
    {}
    QString nome() const override { return nome_; }
    // A command that keeps each work order it finished and stops at a failed one, its closing naming
    // how many stand.
    BottoneServizio &perLavorazione()
    {
        perLavorazione_ = true;
        return *this;
    }
    bool chiusuraConErrori() const override { return perLavorazione_; }
    void prepara(Ambiente &a) override { prepara_(a); }
    void riprendi(Ambiente &a) override
    {
        main_prg::Sede_id = "1";
        main_prg::DirPrg = a.cartella() + "/dati/";
        main_prg::Sede_Nome = "Vicenza";
        Fuzioni::TabellaLocazioni = {};
        Fuzioni::TabellaLocazioni[1] = {21, "CANT", "Cantina", "*", 4, {}};
        Fuzioni::TabellaLocazioni[2] = {22, "BOX", "Box", "*", 5, {}};
        w_ = std::make_unique<frm_FunzioniDiServizio>();
    }
    void esegui(Ambiente &a) override
    {
        if (prima_)
            prima_(a, *w_);
        w_->findChild<QPushButton *>(bottone_)->click();
        w_.reset();
    }
    void controllaPulito(Ambiente &a) override { controlla_(a); }

private:
    QString nome_, bottone_;
    std::function<void(Ambiente &)> prepara_;
    std::function<void(Ambiente &, frm_FunzioniDiServizio &)> prima_;
    std::function<void(Ambiente &)> controlla_;
    std::unique_ptr<frm_FunzioniDiServizio> w_;
    bool perLavorazione_ = false;
};

} // namespace zt::spazzata
