// The sweep of the load commands of the main window, each pressed as the operator presses it on
// the open work order: a new load from a street of the streets view, Assegna, Disassegna,
// Riassegna, Elimina and Passa on one load, and the terminal of a finished load taken from its
// description.
// fette: 3

#include "mainwindow/FinestraPrincipale.h"
#include "mainwindow/frm_Nuovo_Carico.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "spazzata/Carichi.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"

#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

using zt::spazzata::Ambiente;

struct Comando {
    QString nome;
    // Before the press, before each run: the view and the rows chosen (with the window open on work
    // order 5).
    std::function<void(frm_main &, zt::ScriptedPort &)> scegli;
    // The press, with the operator's answers.
    std::function<void(frm_main &, zt::ScriptedPort &)> premi;
    QString successo; // the message of the clean run
};

int rigaCarico(frm_main &w, const QString &id)
{
    return w.Griglia_Carichi->FindRow(id, w.Griglia_Carichi->ColIndex("id"));
}

class ComandoCarichi : public zt::spazzata::Corsa {
public:
    explicit ComandoCarichi(Comando c) : c_(std::move(c)) {}
    ~ComandoCarichi() override { w_.reset(); }

    QString nome() const override { return "carichi_" + c_.nome; }

    void prepara(Ambiente &a) override { zt::spazzata::LavorazioneConCarichi(a); }

    void riprendi(Ambiente &a) override
    {
        w_.reset();
        main_prg::LavorazioneCorrente = "5";
        main_prg::IdLavorazioneCorrente = "5";
        main_prg::AppaltoCorrente = "1";
        main_prg::Azienda = "BASE";
        main_prg::ModalitaAccesso = 0;
        main_prg::RICORDA_TIPO_GRIGLIA = 0;
        Fuzioni::RecordAppalto &c = Fuzioni::TabellaAppalti[1];
        c = Fuzioni::RecordAppalto{};
        c.ente_nome = "ACQUE BERGAMO";
        c.ente_id = 1;
        w_ = zt::FinestraPrincipaleAperta();
        w_->Griglia_Lav->setRow(w_->Griglia_Lav->FindRow("5", w_->Griglia_Lav->ColIndex("lav")));
        w_->Griglia_Lav_DblClick();
        main_prg::Azienda = "BASE";
        // The view and the rows are the operator's choice before the command, not part of its run.
        c_.scegli(*w_, a.porta);
    }

    void esegui(Ambiente &a) override { c_.premi(*w_, a.porta); }

    // Elimina frees the loads' readings and then deletes the loads: a delete that fails leaves them
    // free in their empty loads, and its closing says both.
    bool chiusuraConErrori() const override { return c_.nome == u"elimina"; }

    QStringList finestra() override
    {
        // What the loads panel shows after the command: each load's readings by state.
        QStringList s;
        const platform::FlexGrid *g = w_->Griglia_Carichi;
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList celle;
            for (const char *k : {"id", "RIS", "ASS", "CAR", "LET"})
                celle << g->TextMatrix(r, g->ColIndex(k));
            s << "carico " + celle.join(' ');
        }
        return s;
    }

    void controllaPulito(Ambiente &a) override
    {
        EXPECT_TRUE(a.porta.saw("", c_.successo)) << a.porta.dump().toStdString();
    }

private:
    Comando c_;
    std::unique_ptr<frm_main> w_;
};

void carico502(frm_main &w, zt::ScriptedPort &)
{
    w.Griglia_Carichi->setRow(rigaCarico(w, "502"));
}

std::vector<Comando> Comandi()
{
    return {
        {"nuovo",
         [](frm_main &w, zt::ScriptedPort &p) {
             w.btTipoGriglia_Click(letture::VistaVie);
             w.Griglia_Indirizzi->clearSelection();
             w.Griglia_Indirizzi->selectionModel()->select(w.Griglia_Indirizzi->model()->index(0, 0),
                                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
             p.onModal("frm_Nuovo_Carico", [](QObject *o) {
                 auto *d = qobject_cast<frm_Nuovo_Carico *>(o);
                 d->Griglia_Letturisti->setRow(1);
                 d->tDescrizione->setText("Giro di via");
                 d->btCrea_Click();
                 return d->result();
             });
         },
         [](frm_main &w, zt::ScriptedPort &) { w.btInserisciRecordInNuovoCarico_Click(); },
         "Sono stati assegnate con successo"},
        {"assegna", carico502,
         [](frm_main &w, zt::ScriptedPort &p) {
             p.answerYes();
             w.btAssegna_Click();
         },
         "con successo"},
        {"disassegna", carico502,
         [](frm_main &w, zt::ScriptedPort &p) {
             p.answerYes();
             w.btMettiDaAssAdRis_Click();
         },
         "Disassegnazione letture terminata con successo"},
        {"riassegna", carico502,
         [](frm_main &w, zt::ScriptedPort &p) {
             p.answerYes();
             w.btRiassegnaCaricate_Click();
         },
         "con successo"},
        {"elimina", carico502,
         [](frm_main &w, zt::ScriptedPort &p) {
             p.answerYes().answerYes();
             w.btEliminaCarico_Click();
         },
         ""},
        {"terminale", [](frm_main &w, zt::ScriptedPort &) { w.Griglia_Carichi->setRow(rigaCarico(w, "501")); },
         [](frm_main &w, zt::ScriptedPort &p) {
             p.answerYes();
             w.btCambiaTerminaleDaDescCarico_Click();
         },
         "Processo concluso"},
        {"passa", carico502,
         [](frm_main &w, zt::ScriptedPort &p) {
             p.answerChoiceText("031-ROSSI MARIO").answerInput("Giro").answerYes();
             w.btCambiaLetturista_Click();
         },
         "con successo"},
    };
}

TEST(SpazzataCarichi, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    for (Comando &c : Comandi())
        corse.push_back(std::make_unique<ComandoCarichi>(std::move(c)));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
