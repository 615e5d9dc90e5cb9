// The sweep of the reading editor's changes written at once, outside the save, each pressed as the
// operator presses it on reading 1 of work order 40: the office check mark (with and without log-in),
// the self-reading mark, the link of a delivery point, a coordinate, the client's meter note and the
// panel of further recorded data, an extra function of the installation; a reading taken by telephone in the archive
// search; and the results of one work order copied into another's readings. fette: 2

#include "editor/frmCercaInTuttoArchivio.h"
#include "editor/frm_AnalisiLetture.h"
#include "editor/frm_Edita_Lettura.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "spazzata/Editor.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::ComandoEditor;

// What reading 1 holds in `colonne`, joined by '|'.
void lettura(Ambiente &a, const QString &colonne, const QString &atteso)
{
    EXPECT_EQ(a.scalar(a.sede(), "select concat_ws('|', " + colonne + ") from letture where sequenza=1"), atteso);
}

// A reading taken by telephone: the archive search finds meter M1 of client 7, the operator opens it
// and saves the reading told.
class AutoletturaDaArchivio : public zt::spazzata::Corsa {
public:
    ~AutoletturaDaArchivio() override { w_.reset(); }
    QString nome() const override { return "archivio_autolettura"; }
    void prepara(Ambiente &a) override { zt::spazzata::lavorazione(a); }
    void riprendi(Ambiente &) override
    {
        w_.reset();
        zt::spazzata::programma();
        w_ = std::make_unique<frmCercaInTuttoArchivio>();
        w_->Form_Load();
        w_->cEnti->setCurrentIndex(w_->cEnti->findText("ACQUE DEL SERIO (7)"));
        w_->tMatricola->setText("M1");
        w_->btCerca_Click();
        w_->Griglia->setRow(1);
        w_->Griglia_DblClick();
    }
    void esegui(Ambiente &) override
    {
        w_->tLettura->setText("160");
        w_->tNota->setText("al telefono");
        w_->btSalva_Click();
    }
    QStringList finestra() override
    {
        // What a second press of Save would store.
        return {"caselle " + w_->tLettura->text() + " " + w_->tNota->text()};
    }
    void controllaPulito(Ambiente &a) override
    {
        lettura(a, "lettura, nota, autolettura, lettura_accantonata", "160|al telefono|1|150");
    }

private:
    std::unique_ptr<frmCercaInTuttoArchivio> w_;
};

// The results of work order 40 copied into work order 41, whose readings of pdr 1 and 2 wait unread,
// the two chosen in the main window's list as the operator chooses them.
class CopiaRisultati : public zt::spazzata::Corsa {
public:
    ~CopiaRisultati() override
    {
        w_.reset();
        Fuzioni::SorgenteListeMain = {};
        main_prg::Foto_su_Blob = false;
    }
    QString nome() const override { return "analisi_copia"; }
    void prepara(Ambiente &a) override
    {
        zt::spazzata::lavorazione(a);
        for (int s : {1, 2})
            a.exec(a.sede(), QString("insert into letture set appalto_id=3, codice_ente=7, progressivo=41, "
                                     "lavorazione_id=410, sequenza=%1, pdr=%1, stato='NUL', utente='UTENTE %1', "
                                     "matricola='M%1', lettura=''")
                                 .arg(s));
    }
    void riprendi(Ambiente &) override
    {
        w_.reset();
        zt::spazzata::programma();
        // Photos live in the database here: nothing is fetched from the FTP store.
        main_prg::Foto_su_Blob = true;
        lav_ = std::make_unique<platform::FlexGrid>();
        lav_->FormatString("lav");
        lav_->setColKey(0, "lav");
        lav_->AddItem("41");
        lav_->AddItem("40");
        lav_->setSelectionMode(QAbstractItemView::MultiSelection);
        lav_->setRow(1);
        lav_->selectRow(1);
        lav_->selectRow(2);
        Fuzioni::SorgenteListeMain = [this] {
            Fuzioni::ListeMain m;
            m.Griglia_Lav = lav_.get();
            return m;
        };
        w_ = std::make_unique<frm_AnalisiLetture>();
    }
    void esegui(Ambiente &a) override
    {
        a.porta.answerFile(a.cartella()).answerYes();
        w_->Command1_Click();
    }
    QStringList finestra() override
    {
        QStringList s;
        for (int r = 1; r < w_->griglia->Rows(); ++r)
            s << "evento " + w_->griglia->TextMatrix(r, 0) + " " + w_->griglia->TextMatrix(r, 1);
        return s;
    }
    void controllaPulito(Ambiente &a) override
    {
        EXPECT_TRUE(a.porta.saw("", "Fatto. Controlla la griglia eventi")) << a.porta.dump().toStdString();
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(pdr, ':', stato, ':', lettura) order by pdr) from "
                                     "letture where progressivo=41"),
                  "1:LET:150,2:LET:150");
    }

private:
    std::unique_ptr<platform::FlexGrid> lav_;
    std::unique_ptr<frm_AnalisiLetture> w_;
};

TEST(SpazzataEditorResto, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    for (const bool conLogin : {false, true})
        corse.push_back(std::make_unique<ComandoEditor>(
            conLogin ? "contrassegno_con_login" : "contrassegno",
            [conLogin](frm_Edita_Lettura &w, zt::ScriptedPort &) {
                if (!conLogin)
                    return w.lFlagLettura_Click(1);
                // With log-in the mark says who set it, and the user log says what was run.
                main_prg::ModalitaAccesso = 1;
                main_prg::IdUtilizzatore = 5;
                w.ContrassegnaLettura("X");
            },
            [conLogin](Ambiente &a) {
                lettura(a, "flag_controllata, left(coalesce(controllata_da, ''), 6)", conLogin ? "X|X;005;" : "X|");
            }));
    corse.push_back(std::make_unique<ComandoEditor>(
        "autolettura", [](frm_Edita_Lettura &w, zt::ScriptedPort &) { w.lAutolettura_Click(); },
        [](Ambiente &a) { lettura(a, "autolettura", "1"); }));
    corse.push_back(std::make_unique<ComandoEditor>(
        "collega_presa",
        [](frm_Edita_Lettura &w, zt::ScriptedPort &p) {
            w.GRIL(3, 2, "LET");
            w.GRIL(7, 2, "CU1");
            w.GRIL(21, 3, "Presa");
            w.GRIL(21, 5, "-");
            p.answerInput("PRESA001-EROG0001");
            w.Griglia_DblClick(21, 5);
        },
        [](Ambiente &a) {
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(punto_erogazione_id, ':', "
                                         "coalesce(campo_collegato, '')) order by punto_erogazione_id) "
                                         "from punti_erogazione"),
                      "EROG0001:CU1,EROG0002:");
        },
        1,
        [](Ambiente &a) {
            a.exec(a.sede(), "insert into punti_erogazione (punto_presa_id, punto_erogazione_id, codice_utente) "
                             "values ('PRESA001', 'EROG0001', '0'), ('PRESA001', 'EROG0002', 'U77')");
        }));
    corse.push_back(std::make_unique<ComandoEditor>(
        "latitudine",
        [](frm_Edita_Lettura &w, zt::ScriptedPort &p) {
            p.answerInput("45.5");
            w.Griglia_DblClick(18, 2);
        },
        [](Ambiente &a) { lettura(a, "latitudine", "45,5"); }));
    corse.push_back(std::make_unique<ComandoEditor>(
        "note_ente",
        [](frm_Edita_Lettura &w, zt::ScriptedPort &p) {
            p.answerInput("nuova").answerYes();
            w.Griglia_DblClick(19, 4);
        },
        [](Ambiente &a) { lettura(a, "note", "nuova"); }, 1,
        [](Ambiente &a) { a.exec(a.sede(), "update letture set note='vecchia' where sequenza=1"); }));
    corse.push_back(std::make_unique<ComandoEditor>(
        "ordine_vie",
        [](frm_Edita_Lettura &w, zt::ScriptedPort &p) {
            // The installation whose extra functions hold the order of streets and house numbers.
            main_prg::Azienda = "GALZO";
            p.answerChoiceText("Modifica ordine vie e civici").answerInput("12").answerInput("3").answerYes();
            w.lFunzioniExtra_Click();
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Modifiche salvate con successo")) << a.porta.dump().toStdString();
            lettura(a, "ordine_vie, ordine_civici", "12|3");
        }));
    auto dati = std::make_unique<ComandoEditor>(
        "dati_rilevati", [](frm_Edita_Lettura &w, zt::ScriptedPort &) { w.cSalva_Click(); },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Modifiche dati rilevati salvate con successo"))
                << a.porta.dump().toStdString();
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(act_name, ':', act_value) order by "
                                         "activity_number) from letture_attivita"),
                      "accesso:chiuso,nota_sito:cortile");
        },
        1,
        [](Ambiente &a) {
            const QString id = a.scalar(a.sede(), "select id from letture where sequenza=1");
            a.exec(a.sede(), "insert into letture_attivita (id_lettura, progressivo, act_type, act_name, act_value, "
                             "act_description, activity_number) values (" +
                                 id + ", 40, 'T', 'accesso', 'libero', 'libero', 1), (" + id +
                                 ", 40, 'T', 'nota_sito', 'cancello', 'cancello', 2)");
        });
    // The panel opened and two answers changed in it, then saved together.
    dati->aperto([](frm_Edita_Lettura &w, zt::ScriptedPort &p) {
        w.lModifiche_Click();
        p.answerInput("chiuso").answerInput("cortile");
        w.griglia_datirilevati_DblClick(1);
        w.griglia_datirilevati_DblClick(2);
    });
    corse.push_back(std::move(dati));
    corse.push_back(std::make_unique<AutoletturaDaArchivio>());
    corse.push_back(std::make_unique<CopiaRisultati>());
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
