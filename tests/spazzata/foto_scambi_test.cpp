// The sweep of the photo viewers' changes on a loopback stub: a revisit photo deleted from the large
// viewer (REST and the revisit list) and the photos of two readings swapped through the back end's
// page (the flags swapped with them).
// fette: 1

#include "photos/Foto_Zoom.h"
#include "photos/frmZoom.h"
#include "photos/maintenance/frm_InvertiFotoTraUtenti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/Spazzata.h"
#include "support/TestDb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;

// Two revisit photos of reading 12/5 and one of the same name of reading 13/5.
class EliminaRipasso : public zt::spazzata::Corsa {
public:
    // The window is closed before server_ goes, so nothing in it can still need the stub; the
    // order of the members below would give the same sequence.
    ~EliminaRipasso() override { w_.reset(); }
    QString nome() const override { return "zoom_elimina_ripasso"; }
    void prepara(Ambiente &a) override
    {
        a.exec(a.sede(), Versione_e_Aggiornamenti::Tabelle::FotoRipassiNuova);
        a.exec(a.sede(), "insert into letture (progressivo, sequenza, pdr) values (12, 5, 'PDR1'), (13, 5, 'PDR2')");
        // The name r_1.jpg and the id 1 stand under both 12/5 and 13/5, so a delete keyed on the
        // name or the id alone would also take the row of 13 and show in the final check.
        a.exec(a.sede(), "insert into foto_ripassi_nuova (progressivo, sequenza, nome_foto, id_foto, lettura, "
                         "matricola) values (12, 5, 'r_1.jpg', 1, '100', 'M1'), (12, 5, 'r_2.jpg', 2, '101', 'M1'),"
                         " (13, 5, 'r_1.jpg', 1, '7', 'M2')");
    }
    // Can be run again on the same object: the old window is dropped first, the globals are set
    // anew, and the photo list is read again from the table as it then stands.
    void riprendi(Ambiente &) override
    {
        w_.reset();
        main_prg::Sede_id = "1";
        main_prg::Azienda = "TRUMELA_GOOGLE";
        main_prg::ModalitaAccesso = 0;
        main_prg::IdUtilizzatore = 0;
        main_prg::TokenApi = "t";
        main_prg::ftp_host = server_.url("/okmin/");
        w_ = std::make_unique<frmZoom>();
        w_->ApriRipassi(foto::LeggiRipassi("12", 5));
    }
    void esegui(Ambiente &a) override
    {
        // Messages recorded while the window was opened are dropped, so the check finds only what
        // the delete itself says.
        a.porta.clear();
        w_->btEliminafoto_Click();
    }
    QStringList finestra() override { return {"foto " + w_->lnomefoto->text()}; }
    void controllaPulito(Ambiente &a) override
    {
        // A stub that did not start ends the check here with its own error, as the failures after
        // it would only be consequences.
        ASSERT_TRUE(server_.ok()) << server_.error().toStdString();
        EXPECT_TRUE(a.porta.saw("i", "Foto eliminata")) << a.porta.dump().toStdString();
        // Of the three rows, r_1.jpg of 12 is gone, which leaves "12:r_2.jpg,13:r_1.jpg". The
        // order by inside group_concat keeps the string the same whatever order the rows are read
        // in.
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(progressivo, ':', nome_foto) order by progressivo, "
                                     "nome_foto) from foto_ripassi_nuova"),
                  "12:r_2.jpg,13:r_1.jpg");
    }

private:
    // Declared before w_, so it is destroyed after it.
    zt::LocalServer server_{zt::testDataPath("photos/foto_stub.py")};
    std::unique_ptr<frmZoom> w_;
};

// Readings 11 and 12 of work order 9, the first with photos 1 and 2, the second with photo 3.
class InvertiFoto : public zt::spazzata::Corsa {
public:
    ~InvertiFoto() override { w_.reset(); }
    QString nome() const override { return "inverti_foto_pagina"; }
    void prepara(Ambiente &a) override
    {
        // The flags are 1,1,0 against 0,0,1: they differ in all three columns, so a swap that
        // missed one column would show. The pdr values 1400 and 1500 are the ones riprendi
        // searches for.
        a.exec(a.sede(), "insert into letture (id, lavorazione_id, progressivo, sequenza, pdr, codice_utente, utente, "
                         "indirizzo, localita, matricola, lettura, flag_foto_1, flag_foto_2, flag_foto_3) values "
                         "(501, 9, 9, 11, 1400, 71, 'ROSSI', 'VIA ROMA 1', 'CENTRO', 'M11', '123', 1, 1, 0),"
                         "(502, 9, 9, 12, 1500, 72, 'BIANCHI', 'VIA PO 2', 'BORGO', 'M12', '', 0, 0, 1)");
    }
    void riprendi(Ambiente &) override
    {
        w_.reset();
        // Index 1 goes with the Sede_id "1" set on the next line.
        Fuzioni::TabellaSedi[1].sede_nome = "Nord";
        main_prg::Sede_id = "1";
        main_prg::Azienda = "ALTRA";
        main_prg::ModalitaAccesso = 0;
        main_prg::IdUtilizzatore = 0;
        main_prg::LavorazioneCorrente = "9";
        main_prg::IdLavorazioneCorrente = "9";
        main_prg::TokenApi.clear();
        main_prg::ftp_host = server_.url("/ok");
        w_ = std::make_unique<frm_InvertiFotoTraUtenti>();
        // Both sides get the same two steps through pointers to the window's own A and B. The text
        // must be in place before the click, and both searches must be done before esegui presses
        // the swap button.
        for (auto [lato, pdr] : {std::pair{&w_->A, "1400"}, std::pair{&w_->B, "1500"}}) {
            lato->tPdr->setText(pdr);
            lato->btCerca->click();
        }
    }
    void esegui(Ambiente &a) override
    {
        a.porta.clear();
        w_->btInverti->click();
    }
    // Gives "lati 1400 1500" as long as the two search fields keep what riprendi typed.
    QStringList finestra() override { return {"lati " + w_->A.tPdr->text() + " " + w_->B.tPdr->text()}; }
    void controllaPulito(Ambiente &a) override
    {
        ASSERT_TRUE(server_.ok()) << server_.error().toStdString();
        EXPECT_TRUE(a.porta.saw("", "Processo Concluso con successo")) << a.porta.dump().toStdString();
        // Each entry is the sequence and its three flags run together: 11 started as 110 and 12 as
        // 001, so after the swap the string reads "11:001,12:110".
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(sequenza, ':', flag_foto_1, flag_foto_2, "
                                     "flag_foto_3) order by sequenza) from letture"),
                  "11:001,12:110");
    }

private:
    zt::LocalServer server_{zt::testDataPath("photos/inverti_stub.py")};
    std::unique_ptr<frm_InvertiFotoTraUtenti> w_;
};

TEST(SpazzataFotoScambi, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    // Each case brings its own stub and window. The list is handed over by move, since unique_ptr
    // cannot be copied, and must not be used here afterwards.
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(std::make_unique<EliminaRipasso>());
    corse.push_back(std::make_unique<InvertiFoto>());
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
