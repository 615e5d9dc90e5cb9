// The sweep of derived work orders and of a repair of the main window: "Crea Ripassi UFE" pressed
// in the special-functions console on the open work order 40 makes its revisit work order 41, the
// main window's duplicate makes work order 41 of its checked readings, and
// "Limiti di lettura" makes the reading limits of work orders 149 and 150 absolute.
// fette: 1

#include "mainwindow/frm_main.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"
#include "tools/frm_Funzioni_Speciali.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;

// A work order derived in the special-functions console from the open work order 40: its readings
// 1 and 2 (marked by `segno`) go to the new work order 41.
struct Derivazione {
    QString nome, azienda, ente;
    QString colonna; // the column that marks the readings taken, and its value for readings 1 and 2
    QString segno, altro;
    std::function<void(frm_Funzioni_Speciali &)> premi;
    bool ripasso; // the new work order is recorded as the revisit of 40
};

class DerivataDa40 : public zt::spazzata::Corsa {
public:
    explicit DerivataDa40(Derivazione d) : d_(std::move(d)) {}
    ~DerivataDa40() override
    {
        w_.reset();
        Fuzioni::SorgenteListeMain = {};
        Fuzioni::AggiornaListaLavorazioni = nullptr;
    }
    QString nome() const override { return d_.nome; }
    // The work order is made in one transaction; its counters are recounted after it, and a recount
    // that fails leaves them to the next start, the closing saying so.
    bool chiusuraConErrori() const override { return true; }

    void prepara(Ambiente &a) override
    {
        a.exec(a.main(), "alter table lavorazione add column if not exists enti varchar(50), add column if not "
                         "exists lavorazione_ripasso int unsigned default 0");
        a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                         "lavorazione_nome, ente) values (400, 1, 40, 'Giro di maggio', 7)");
        a.exec(a.sede(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                         "caricofile_righe_intestazione) values (90, 40, 'GIRO.TXT', 'INTESTAZIONE')");
        for (int p : {1, 2, 3})
            a.exec(a.sede(),
                   QString("insert into letture set progressivo=40, lavorazione_id=400, pdr=%1, "
                           "indice_file=90, utente='UTENTE %1', lettura='123', data_lettura='10/05/2024', "
                           "segn2='', extra='', carico=5, terminale=3, numero_invio=2, flag_foto_1=1, "
                           "latitudine='45,1', codice_ente=7, stato='SPE', %2%3='%4'")
                       .arg(p)
                       .arg(d_.colonna == u"segn1" ? "" : "segn1='', ", d_.colonna, p == 3 ? d_.altro : d_.segno));
    }

    void riprendi(Ambiente &) override
    {
        w_.reset();
        lav_ = std::make_unique<platform::FlexGrid>();
        lav_->FormatString("lav|id");
        lav_->setColKey(0, "lav");
        lav_->setColKey(1, "id");
        lav_->AddItem("40\t400");
        lav_->setRow(1);
        lav_->selectRow(1);
        Fuzioni::SorgenteListeMain = [this] {
            Fuzioni::ListeMain m;
            m.Griglia_Lav = lav_.get();
            return m;
        };
        Fuzioni::AggiornaListaLavorazioni = [] {};
        main_prg::Azienda = d_.azienda;
        main_prg::IdUtilizzatore = 0;
        main_prg::ModalitaAccesso = 0;
        main_prg::Sede_id = "1";
        main_prg::LavorazioneCorrente = "40";
        main_prg::IdLavorazioneCorrente = "400";
        main_prg::AppaltoCorrente = "7";
        Fuzioni::TabellaAppalti[7] = {};
        Fuzioni::TabellaAppalti[7].ente_id = 7;
        Fuzioni::TabellaAppalti[7].ente_nome = d_.ente;
        Fuzioni::TabellaEnti[7].ente_id = 7;
        Fuzioni::TabellaEnti[7].ente_nome = d_.ente;
        w_ = std::make_unique<frm_Funzioni_Speciali>();
    }

    void esegui(Ambiente &) override
    {
        d_.premi(*w_);
        w_.reset();
    }

    void controllaPulito(Ambiente &a) override
    {
        EXPECT_TRUE(a.porta.saw("", "Processo concluso con successo")) << a.porta.dump().toStdString();
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(pdr order by pdr) from letture where progressivo=41"), "1,2");
        if (d_.ripasso) {
            EXPECT_EQ(a.scalar(a.main(), "select lavorazione_ripasso from lavorazione where lavorazione_id=400"),
                      a.scalar(a.main(), "select lavorazione_id from lavorazione where lavorazione_progressivo=41"));
        }
    }

private:
    Derivazione d_;
    std::unique_ptr<platform::FlexGrid> lav_;
    std::unique_ptr<frm_Funzioni_Speciali> w_;
};

// "Limiti di lettura" on work orders 149 and 150: each reading's limits plus the client's previous
// reading, the two swapped where the maximum comes out below the minimum.
class LimitiDiLettura : public zt::spazzata::Corsa {
public:
    ~LimitiDiLettura() override { w_.reset(); }
    QString nome() const override { return "riparazione_limiti_lettura"; }

    void prepara(Ambiente &a) override
    {
        a.exec(a.sede(), "insert into letture (progressivo, sequenza, letmin, letmax, lettura_precedente_ente) values "
                         "(149, 1, '10', '20', '100'), (149, 2, '5', '-30', '0'), (150, 1, '1', '2', 'X'), "
                         "(150, 2, '', '9', '50'), (150, 3, '1', '2', '3'), (151, 1, '1', '2', '7')");
    }

    void riprendi(Ambiente &) override
    {
        main_prg::Sede_id = "1";
        if (!w_)
            w_ = std::make_unique<frm_main>();
    }

    void esegui(Ambiente &a) override
    {
        a.porta.answerInput("149,150");
        w_->RicalcolaLimitiLettura();
    }

    void controllaPulito(Ambiente &a) override
    {
        EXPECT_TRUE(a.porta.saw("", "Ok")) << a.porta.dump().toStdString();
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(progressivo, ':', letmin, '/', letmax) order by id) "
                                     "from letture"),
                  "149:110/120,149:-30/5,150:1/2,150:/9,150:4/5,151:1/2");
    }

private:
    std::unique_ptr<frm_main> w_;
};

TEST(SpazzataDerivate, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    // "Crea Ripassi UFE": the readings noted "R".
    corse.push_back(
        std::make_unique<DerivataDa40>(Derivazione{"derivata_ripassi_ufe", "DORVASCO", "UFE", "segn1", "R", "A",
                                                   [](frm_Funzioni_Speciali &w) { w.btfunzione_Click(67); }, true}));
    // The duplicate that the main window's menu asks of the console: the readings checked "S".
    corse.push_back(std::make_unique<DerivataDa40>(
        Derivazione{"principale_derivata_duplicato", "GULVARO", "CLIENTE", "flag_controllata", "S", "",
                    [](frm_Funzioni_Speciali &w) { w.duplica_lavorazione(); }, false}));
    corse.push_back(std::make_unique<LimitiDiLettura>());
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
