// The sweep of the reading editor's actions, each pressed as the operator presses it on reading 1 of
// work order 40: the save, the save and the move to the next reading, the delete of the result, the
// close as inaccessible with its photos; a reading added by hand; and the note codes' catalogue
// (a code added, changed, deleted, a flag set).
// fette: 2

#include "editor/Registro.h"
#include "editor/frm_AggiuntaManualeRecordLettura.h"
#include "editor/frm_Edita_Lettura.h"
#include "editor/frm_Modifica_Segnalazioni.h"
#include "editor/notes/Catalogo_Segnalazioni.h"
#include "editor/reading/Edita_Lettura_Principale.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "spazzata/Editor.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::ComandoEditor;
using zt::spazzata::lavorazione;
using zt::spazzata::programma;

// Only fills the boxes and saves nothing, so each caller must press the save itself. The two
// values come back in the check of the plain save, which expects the row to read 175 and "nota
// corretta".
void correggi(frm_Edita_Lettura &w)
{
    w.tLettura->setText("175");
    w.tNota->setText("nota corretta");
}

// A reading added by hand to work order 40.
class RecordManuale : public zt::spazzata::Corsa {
public:
    ~RecordManuale() override { w_.reset(); }
    QString nome() const override { return "editor_record_manuale"; }
    void prepara(Ambiente &a) override { lavorazione(a); }
    // The old window is destroyed before the globals are set again and a new one is built.
    // Assigning the new window straight over the old would keep both alive while the new one is
    // constructed.
    void riprendi(Ambiente &) override
    {
        w_.reset();
        programma();
        w_ = std::make_unique<frm_AggiuntaManualeRecordLettura>();
        // The opening step is called directly, so it does not depend on an event loop firing the
        // timer. It comes before the boxes are filled, as it does for an operator, who types into
        // a window that has already opened.
        w_->TimerApertura_Timer();
        w_->tMatricola->setText("NUOVA77");
        w_->tIndirizzo->setText("VIA NUOVA");
        w_->tUtente->setText("BIANCHI");
        w_->OG->setChecked(true);
    }
    // Only presses Save. The typing belongs to riprendi, so another call of esegui on the same
    // window saves whatever the boxes hold at that moment.
    void esegui(Ambiente &) override { w_->btSalva_Click(); }
    QStringList finestra() override
    {
        // What a second press of Save would store.
        return {"caselle " + w_->tMatricola->text() + " " + w_->tIndirizzo->text()};
    }
    void controllaPulito(Ambiente &a) override
    {
        // The row is found by the typed meter number. The address was typed too, but the sequence
        // 4, the pdr 4 and the state NUL are not entered in riprendi, so they have to come out of
        // the save.
        EXPECT_EQ(a.scalar(a.sede(), "select concat(sequenza, ' ', pdr, ' ', indirizzo, ' ', stato) from letture "
                                     "where matricola='NUOVA77'"),
                  "4 4 VIA NUOVA NUL");
    }

private:
    std::unique_ptr<frm_AggiuntaManualeRecordLettura> w_;
};

// One change of the note codes' catalogue of client 7.
class ComandoSegnalazioni : public zt::spazzata::Corsa {
public:
    // premi is the press under test, sql the query that reads the result and atteso the exact text
    // it must return. The arguments are taken by value and moved into the members, so a run owns
    // its data and does not depend on the caller's temporaries.
    ComandoSegnalazioni(QString nome, std::function<void(frm_Modifica_Segnalazioni &, zt::ScriptedPort &)> premi,
                        QString sql, QString atteso)
        : nome_(std::move(nome)), premi_(std::move(premi)), sql_(std::move(sql)), atteso_(std::move(atteso))
    {}
    ~ComandoSegnalazioni() override { w_.reset(); }
    QString nome() const override { return "segnalazioni_" + nome_; }
    void prepara(Ambiente &a) override { lavorazione(a); }
    void riprendi(Ambiente &) override
    {
        w_.reset();
        programma();
        w_ = std::make_unique<frm_Modifica_Segnalazioni>();
        // The catalogue has to be in the grid before esegui, because the presses address its rows
        // by number.
        w_->CaricaEnti();
    }
    // The press receives the port along with the window, so it can queue the answer to a question
    // before the call that asks it.
    void esegui(Ambiente &a) override { premi_(*w_, a.porta); }
    QStringList finestra() override
    {
        // The snapshot covers the grid as well as the two boxes, so a change shown on screen but
        // not stored can be told from the table's content. Row 0 holds the headings and is
        // skipped. The flag's column is looked up by name, while code and description are read at
        // the fixed columns 3 and 4.
        QStringList s;
        const platform::FlexGrid *g = w_->Griglia;
        for (int r = 1; r < g->Rows(); ++r)
            s << "codice " + g->TextMatrix(r, 3) + " " + g->TextMatrix(r, 4) + " " +
                     g->TextMatrix(r, catalogo::IndiceColonna("flag_lettura"));
        s << "caselle " + w_->tCodice->text() + " " + w_->tDescrizione->text();
        return s;
    }
    // The catalogue is read from the main database, unlike the readings, which the other checks
    // here read from the branch's one through sede().
    void controllaPulito(Ambiente &a) override { EXPECT_EQ(a.scalar(a.main(), sql_), atteso_); }

private:
    QString nome_;
    std::function<void(frm_Modifica_Segnalazioni &, zt::ScriptedPort &)> premi_;
    QString sql_, atteso_;
    std::unique_ptr<frm_Modifica_Segnalazioni> w_;
};

// Folds client 7's whole catalogue into one string in the order of ordine, such as "01:Lettura
// regolare:1,10:Assente:0". One comparison then catches a wrong code, text, flag or position, and
// a row changed by mistake.
const QString Codici = "select group_concat(concat(codice, ':', descrizione, ':', flag_lettura) order by ordine) "
                       "from segnalazioni where ente_id=7";

TEST(SpazzataEditor, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    // Shared check of reading 1, in the order reading, note, state, edited flag: "175|nota
    // corretta|LET|1" after a save. The checks that use it capture it by value and hold their own
    // copy.
    const auto lettura = [](Ambiente &a, const QString &atteso) {
        EXPECT_EQ(a.scalar(a.sede(), "select concat(lettura, '|', nota, '|', stato, '|', editata_da_programma) from "
                                     "letture where sequenza=1"),
                  atteso);
    };
    corse.push_back(std::make_unique<ComandoEditor>(
        "salva",
        [](frm_Edita_Lettura &w, zt::ScriptedPort &) {
            correggi(w);
            w.btSalva_Click();
        },
        [lettura](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "La lettura è stata salvata con successo")) << a.porta.dump().toStdString();
            lettura(a, "175|nota corretta|LET|1");
        }));
    // Builds two runs, one saving and moving forward, the other saving and moving back. The press
    // captures avanti by value because it is called after the loop variable has gone. The last
    // argument differs as well, 1 forward and 2 back.
    for (const bool avanti : {true, false})
        corse.push_back(std::make_unique<ComandoEditor>(
            avanti ? "salva_e_avanti" : "salva_e_indietro",
            [avanti](frm_Edita_Lettura &w, zt::ScriptedPort &) {
                correggi(w);
                w.btSalva_Click();
                avanti ? w.btSucc_Click() : w.btPrec_Click();
            },
            [](Ambiente &a) { EXPECT_TRUE(a.porta.saw("", "La lettura è stata salvata con successo")); },
            avanti ? 1 : 2));
    corse.push_back(std::make_unique<ComandoEditor>(
        "elimina",
        [](frm_Edita_Lettura &w, zt::ScriptedPort &p) {
            // The yes is queued before the press, because the question comes up inside the call to
            // btElimina_Click.
            p.answerYes();
            w.btElimina_Click();
        },
        [lettura](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "La lettura è stata eliminata con successo")) << a.porta.dump().toStdString();
            // Deleting the result keeps the row: reading and note end up empty, the state becomes
            // ASS and the edited flag is 1. Two rows are expected in foto_mem afterwards.
            lettura(a, "||ASS|1");
            EXPECT_EQ(a.scalar(a.sede(), "select count(*) from foto_mem"), "2");
        }));
    corse.push_back(std::make_unique<ComandoEditor>(
        "chiudi_inaccessibile",
        [](frm_Edita_Lettura &w, zt::ScriptedPort &p) {
            // This press needs two confirmations, queued in the order they are used up.
            p.answerYes().answerYes();
            w.btChiudiInaccCart_Click();
        },
        [](Ambiente &a) {
            // Only the photo of reading 2 may remain in foto, and both photo flags of reading 1
            // must be 0, which the query joins into "00".
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(sequenza) from foto"), "2");
            EXPECT_EQ(a.scalar(a.sede(), "select concat(flag_foto_1, flag_foto_2) from letture where sequenza=1"),
                      "00");
        }));
    corse.push_back(std::make_unique<RecordManuale>());
    // The flag is not given, so the new code is expected with 0, and it comes last in the
    // catalogue's order.
    corse.push_back(std::make_unique<ComandoSegnalazioni>(
        "aggiungi",
        [](frm_Modifica_Segnalazioni &w, zt::ScriptedPort &) {
            w.tCodice->setText("40");
            w.tDescrizione->setText("Con nota");
            w.AggiungiSegnalazione();
        },
        Codici, "01:Lettura regolare:1,10:Assente:0,30:Cartolina lasciata:0,40:Con nota:0"));
    corse.push_back(std::make_unique<ComandoSegnalazioni>(
        "modifica",
        [](frm_Modifica_Segnalazioni &w, zt::ScriptedPort &) {
            // Row 2 is code 10. Only the description is typed afterwards, so the code to change
            // has to come from the clicked row.
            w.Griglia_Click(2, 3);
            w.tDescrizione->setText("Assente in casa");
            w.ModificaSegnalazione();
        },
        Codici, "01:Lettura regolare:1,10:Assente in casa:0,30:Cartolina lasciata:0"));
    corse.push_back(std::make_unique<ComandoSegnalazioni>(
        "elimina",
        [](frm_Modifica_Segnalazioni &w, zt::ScriptedPort &p) {
            // selectRow counts from 0 without the heading, so 1 is the same code 10 that
            // Griglia_Click reaches as row 2.
            w.Griglia->selectRow(1);
            p.answerYes();
            w.Elimina_Segnalazione();
        },
        Codici, "01:Lettura regolare:1,30:Cartolina lasciata:0"));
    corse.push_back(std::make_unique<ComandoSegnalazioni>(
        "flag",
        [](frm_Modifica_Segnalazioni &w, zt::ScriptedPort &) {
            // A click on the flag's column is the whole action: code 10 goes from 0 to 1 with no
            // separate save.
            w.Griglia_Click(2, catalogo::IndiceColonna("flag_lettura"));
        },
        Codici, "01:Lettura regolare:1,10:Assente:1,30:Cartolina lasciata:0"));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
