// The street-order windows' house-number dialog and the zone/book window's own commands, offscreen:
// a street's house numbers chosen in the dialog, another zone, book and page for an ordered street,
// and the instruction sequence moved, typed and applied.

#include "addresses/OrdinamentoDiProva.h"
#include "addresses/frmSistemaCivici.h"
#include "addresses/frm_Ordinamento_Utenti.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/WindowDriver.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the street-order windows by calling their handlers and buttons, and checks both the grids
// and the tables behind them. SetUp stores nine readings for one job, apri makes a window by name
// and opens its first area, and each test then works on GrigliaDis (streets still to order),
// GrigliaOrd (ordered streets) or grigliaProgressivi. Orders are read back from
// riordini_vie_da_zonalibro or riordini_vie, and from letture once btSalva_Click has run. Answers
// and dialog handlers must be queued on port before the click that needs them, because the dialog
// runs inside that click.
class FinestraZonaLibro : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        zt::SvuotaOrdinamento(siteDb());
        // id, municipality, zone, book, page, street, number, street index, instruction, flat
        const char *righe[] = {
            "1, 'ROMA', 1, 10, 3, 'VIA VERDI', '1', 0, 0, ''",   "2, 'ROMA', 1, 10, 3, 'VIA VERDI', '4', 0, 0, ''",
            "3, 'ROMA', 1, 10, 3, 'VIA VERDI', '3', 0, 0, ''",   "4, 'ROMA', 1, 10, 3, 'VIA VERDI', '2', 0, 0, ''",
            "5, 'ROMA', 1, 10, 3, 'VIA VERDI', 'SNC', 0, 0, ''", "6, 'ROMA', 1, 10, 4, 'VIA ROSSI', '2', 1, 1, 'A'",
            "7, 'ROMA', 1, 10, 4, 'VIA ROSSI', '2', 1, 2, 'B'",  "8, 'ROMA', 1, 10, 4, 'VIA ROSSI', '2', 1, 3, 'C'",
            "9, 'ROMA', 2, 20, 1, 'VIA VERDI', '9', 0, 0, ''",
        };
        // VIA ROSSI arrives with street index 1, so it starts out ordered, while VIA VERDI has
        // index 0 and its numbers are stored out of sequence. Id 9 repeats VIA VERDI in zone 2, to
        // show whether an action on one book touches the same street in another.
        for (const char *r : righe)
            exec(siteDb(), QString("insert into letture (lavorazione_id, id, comune, zona, libro, pagina, indirizzo, "
                                   "civico, ordine_vie, progressivo_istruzione, interno) values (7, %1)")
                               .arg(r));
        // Must match the lavorazione_id 7 written in the inserts above, so that the current job is
        // the one owning these rows.
        main_prg::IdLavorazioneCorrente = "7";
    }

    // EXPECT_TRUE does not stop the function, hence the null test before the handlers are called;
    // callers repeat the check with ASSERT_TRUE before they use the pointer.
    std::unique_ptr<frm_Ordinamento_Utenti> apri(const QString &nome)
    {
        std::unique_ptr<frm_Ordinamento_Utenti> w(qobject_cast<frm_Ordinamento_Utenti *>(ui::makeWindow(nome)));
        EXPECT_TRUE(w);
        if (w) {
            // The opening handler is called directly, so no test has to wait for a timer, and it
            // comes before the click on an area row.
            w->TimerApertura_Timer();
            w->GrigliaAree_Click(1); // zone 1 book 10, or ROMA
            w->btApri_Click();
        }
        return w;
    }

    // Row 0 is the heading and is left out, so a grid without data gives an empty string. A
    // negative colonne takes every column; a positive one cuts each row after that many cells.
    static QString righe(platform::FlexGrid *g, int colonne = -1)
    {
        QStringList t;
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList c;
            for (int k = 0; k < (colonne < 0 ? g->Cols() : colonne); ++k)
                c << g->TextMatrix(r, k);
            t << c.join("|");
        }
        return t.join("\n");
    }
    // Each reading reads as id:street order/number order, so 4:2/2 is reading 4, second number of
    // the street in place 2, and 0/0 is a reading not ordered yet.
    QString scratch()
    {
        return scalar(siteDb(), "select group_concat(concat(id, ':', ordine_vie, '/', ordine_civici) order by id "
                                "separator ' ') from riordini_vie_da_zonalibro");
    }
};

TEST_F(FinestraZonaLibro, CiviciSceltiNelDialogo)
{
    auto w = apri("frm_Ordinamento_Utenti_da_zonalibro");
    ASSERT_TRUE(w);
    // The numbers were stored as 1, 4, 3, 2, SNC; the grid shows them sorted, with the one that
    // has no digits first.
    ASSERT_EQ(righe(w->GrigliaDis).toStdString(), "VIA VERDI|5|(SNC,1,2,3,4)");
    bool visto = false;
    // Plays the operator while the modal dialog is open, and its return value is the dialog's
    // result. The checks inside count only if it runs, which is what visto proves afterwards.
    port.onModal("frmSistemaCivici", [&](QObject *o) {
        auto *d = qobject_cast<frmSistemaCivici *>(o);
        visto = true;
        EXPECT_EQ(d->Azione, "ORDINA");
        EXPECT_EQ(d->form_chiamante, "frm_ordinamento_utenti_da_zonalibro");
        EXPECT_EQ(d->lIndirizzo->text(), "VIA VERDI");
        EXPECT_TRUE(d->lLocalita->text().contains("zona='1'"));
        EXPECT_TRUE(d->cmdPariCrescPoiDispDecr->isEnabled());
        EXPECT_EQ(righe(d->Griglia).toStdString(), "1|SNC\n1|1\n1|2\n1|3\n1|4");
        d->oTipo[1]->click(); // even only
        d->oOrd[1]->click();  // 999 -> 1
        EXPECT_EQ(righe(d->Griglia).toStdString(), "1|SNC\n1|4\n0|3\n1|2\n0|1");
        // Neither option touched SNC: it kept its mark under "even only" and its first place when
        // the order was reversed. It has to be unmarked by hand, or it would be ordered together
        // with 4 and 2.
        d->Griglia->setRow(1);
        d->Griglia_Click(); // SNC off
        zt::screenshot(d, "frmSistemaCivici");
        port.answerNo();
        d->btApplica->click(); // No: stays open
        EXPECT_EQ(d->result(), 0);
        port.answerYes();
        d->btApplica->click();
        return d->result();
    });
    w->GrigliaDis->setRow(1);
    // The handler works on the current row, so setRow comes first; 2 is the right button.
    w->GrigliaDis_MouseDown(2);
    EXPECT_TRUE(visto);
    EXPECT_TRUE(port.saw("?", "Sei sicuro di voler ordinare i civici selezionati secondo i criteri imposti in questa "
                              "schermata ?"));
    // 4 then 2 at index 2; zone 2's VIA VERDI is not open and stays
    EXPECT_EQ(scratch().toStdString(), "1:0/0 2:2/1 3:0/0 4:2/2 5:0/0 6:1/0 7:1/0 8:1/0");
    // The street is now in both grids: its two chosen numbers at place 2, after VIA ROSSI, and the
    // other three still to order.
    EXPECT_EQ(righe(w->GrigliaOrd).toStdString(), "1|VIA ROSSI|3|(2)\n2|VIA VERDI|2|(4,2)");
    EXPECT_EQ(righe(w->GrigliaDis).toStdString(), "VIA VERDI|3|(SNC,1,3)");
    EXPECT_TRUE(w->VigileModifiche);

    // the ordered part taken out again: "Annulla" writes nothing but the lists are read again
    port.onModal("frmSistemaCivici", [&](QObject *o) {
        auto *d = qobject_cast<frmSistemaCivici *>(o);
        EXPECT_EQ(d->Azione, "DISORDINA");
        EXPECT_EQ(d->Bandierina, 2);
        EXPECT_FALSE(d->cmdPariCrescPoiDispDecr->isEnabled());
        // The ordered part is listed in its stored sequence, 4 before 2, not sorted again by
        // number.
        EXPECT_EQ(righe(d->Griglia).toStdString(), "1|4\n1|2");
        d->Command1->click();
        return d->result();
    });
    w->GrigliaOrd->setRow(2);
    w->GrigliaOrd_MouseDown(2, 0);
    EXPECT_EQ(scratch().toStdString(), "1:0/0 2:2/1 3:0/0 4:2/2 5:0/0 6:1/0 7:1/0 8:1/0");
    port.onModal("frmSistemaCivici", [&](QObject *o) {
        auto *d = qobject_cast<frmSistemaCivici *>(o);
        d->oTipo[3]->click();  // none
        d->btApplica->click(); // nothing marked: not asked
        EXPECT_TRUE(port.saw("", "Non hai selezionato alcun civico"));
        d->Griglia->setRow(2);
        // Row 2 of the dialog is number 2, which is reading 4. Only that reading goes back to 0/0;
        // reading 2 keeps 2/1.
        d->Griglia_Click();
        port.answerYes();
        d->btApplica->click();
        return d->result();
    });
    w->GrigliaOrd->setRow(2);
    w->GrigliaOrd_MouseDown(2, 0);
    EXPECT_TRUE(port.saw("?", "Sei sicuro di voler annullare l'ordinamento dei civici selezionati?"));
    EXPECT_EQ(scratch().toStdString(), "1:0/0 2:2/1 3:0/0 4:0/0 5:0/0 6:1/0 7:1/0 8:1/0");
}

TEST_F(FinestraZonaLibro, SplittaDalDialogo)
{
    auto w = apri("frm_Ordinamento_Utenti");
    ASSERT_TRUE(w);
    port.onModal("frmSistemaCivici", [&](QObject *o) {
        auto *d = qobject_cast<frmSistemaCivici *>(o);
        EXPECT_EQ(d->form_chiamante, "frm_ordinamento_utenti");
        port.answerNo();
        d->cmdPariCrescPoiDispDecr->click();
        EXPECT_EQ(d->result(), 0);
        port.answerYes();
        d->cmdPariCrescPoiDispDecr->click();
        return d->result();
    });
    w->GrigliaDis->setRow(1); // VIA VERDI of ROMA, both zones
    ASSERT_EQ(w->GrigliaDis->TextMatrix(1, 0), "VIA VERDI");
    w->GrigliaDis_MouseDown(2);
    // The split makes two streets after VIA ROSSI's place 1. Place 2 takes SNC, 2, 4 (ids 5, 4, 2)
    // going up; place 3 takes 9, 3, 1 (ids 9, 3, 1) going down. Id 9 takes part because this
    // window opened the whole municipality, not one book.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(id, ':', ordine_vie, '/', ordine_civici) order by id "
                               "separator ' ') from riordini_vie where indirizzo='VIA VERDI'")
                  .toStdString(),
              "1:3/3 2:2/3 3:3/2 4:2/2 5:2/1 9:3/1");
}

TEST_F(FinestraZonaLibro, CambioZonaLibroPagina)
{
    auto w = apri("frm_Ordinamento_Utenti_da_zonalibro");
    ASSERT_TRUE(w);
    w->GrigliaDis->setRow(1);
    w->SpostaCivici(w->GrigliaDis, 1); // VIA VERDI ordered at 2
    ASSERT_EQ(w->GrigliaOrd->Rows(), 3);
    w->GrigliaOrd->clearSelection();
    w->btCambioLibroEPagina->click();
    EXPECT_TRUE(port.saw("", "Non hai selezionato alcune Via!"));
    w->GrigliaOrd->setRow(1);
    // Select adds to the selection without clearing it, and the model's row 1 is not the grid's
    // row 1, so two streets end up selected.
    w->GrigliaOrd->selectionModel()->select(w->GrigliaOrd->model()->index(1, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w->btCambioLibroEPagina->click();
    EXPECT_TRUE(port.saw("", "Hai selezionato più di una via!"));

    w->GrigliaOrd->setRow(2);
    // Answers are used in the order queued: zone, then book. The book "B" is refused at once, so
    // no page answer is queued.
    port.answerInput("2").answerInput("B");
    w->btCambioLibroEPagina->click();
    EXPECT_TRUE(port.saw("!", "Libro non valido, ripetere la modifica!"));
    EXPECT_TRUE(port.dump().contains("Inserisci la nuova Zona per la via selezionata (Zona attuale: 1) : VIA VERDI'"))
        << port.dump().toStdString();
    port.answerInput("2").answerInput("20").answerInput("30").answerNo();
    w->btCambioLibroEPagina->click();
    EXPECT_EQ(w->GrigliaOrd->Rows(), 3);
    port.answerInput("2").answerInput("20").answerInput("30").answerYes();
    w->btCambioLibroEPagina->click();
    EXPECT_TRUE(port.saw("", "Aggiornamento avvenuto con successo"));
    // The street now belongs to zone 2, book 20, so it leaves the lists of the open book.
    EXPECT_EQ(righe(w->GrigliaOrd).toStdString(), "1|VIA ROSSI|3|(2)");
    w->btSalva_Click();
    // The five moved readings also lose their place in the order (@0). Id 9 was already in zone 2,
    // book 20, and keeps its own page 1.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(id, ':', zona, '-', libro, '-', pagina, '@', ordine_vie) "
                               "order by id separator ' ') from letture where indirizzo='VIA VERDI'")
                  .toStdString(),
              "1:2-20-30@0 2:2-20-30@0 3:2-20-30@0 4:2-20-30@0 5:2-20-30@0 9:2-20-1@0");
}

TEST_F(FinestraZonaLibro, ProgressiviSpostatiDigitatiEApplicati)
{
    auto w = apri("frm_Ordinamento_Utenti_da_zonalibro");
    ASSERT_TRUE(w);
    w->btApplicaNuovoOrdinamentoProgressivi->click();
    EXPECT_TRUE(port.saw("", "La griglia dei progressivi è vuota effettuare un filtro su una via ordinata!"));
    w->GrigliaOrd->setRow(1);
    w->GrigliaOrd_MouseDown(2, 2); // Ctrl + right button
    EXPECT_EQ(righe(w->grigliaProgressivi, 9).toStdString(),
              "1|1|VIA ROSSI|2||||A|1\n2|2|VIA ROSSI|2||||B|2\n3|3|VIA ROSSI|2||||C|3");
    w->grigliaProgressivi->setRow(1);
    // Flat A goes from row 1 to row 3 and the current row follows it. The first and the ninth
    // column are numbered again by position, while the second keeps the instruction each reading
    // had before.
    w->btSpostaGiu->click();
    w->btSpostaGiu->click();
    EXPECT_EQ(w->grigliaProgressivi->Row(), 3);
    w->btSpostaGiu->click(); // the last row: nothing
    EXPECT_EQ(righe(w->grigliaProgressivi, 9).toStdString(),
              "1|2|VIA ROSSI|2||||B|1\n2|3|VIA ROSSI|2||||C|2\n3|1|VIA ROSSI|2||||A|3");
    w->grigliaProgressivi->setRow(1);
    port.answerInput("x");
    w->grigliaProgressivi_DblClick(); // not a number: nothing
    port.answerInput("-5");
    w->grigliaProgressivi_DblClick();
    EXPECT_TRUE(port.saw("!", "Indice non valido"));
    // The comma is taken as a decimal separator and the value is rounded to a whole index, so 7,5
    // becomes 8.
    port.answerInput("7,5");
    w->grigliaProgressivi_DblClick();
    EXPECT_TRUE(port.dump().contains("Inserisci il Nuovo Indice Progressivo/Istruzione al posto di 1'"));
    EXPECT_EQ(w->grigliaProgressivi->TextMatrix(1, 0), "8");
    zt::screenshot(w.get(), "frm_Ordinamento_Utenti_da_zonalibro_progressivi");

    // another ordered street chosen meanwhile: nothing written
    w->GrigliaDis->setRow(1);
    w->SpostaCivici(w->GrigliaDis, 1);
    // The instruction grid still holds VIA ROSSI while the selected street is now VIA VERDI, so
    // applying is refused until row 1 is chosen again.
    w->GrigliaOrd->setRow(2);
    w->btApplicaNuovoOrdinamentoProgressivi->click();
    EXPECT_TRUE(port.saw("!", "Rispetto alla via: \nVIA ROSSI"));
    w->GrigliaOrd->setRow(1);
    w->btApplicaNuovoOrdinamentoProgressivi->click();
    EXPECT_TRUE(port.saw("", "Aggiornamento terminato con successo!"));
    // By id: A was moved to row 3 and gets 3, B in row 1 had 8 typed over its index, C in row 2
    // gets 2.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(progressivo_istruzione order by id) from "
                               "riordini_vie_da_zonalibro where ordine_vie=1"),
              "3,8,2");
    w->btSalva_Click();
    EXPECT_EQ(scalar(siteDb(), "select group_concat(progressivo_istruzione order by id) from letture where id in "
                               "(6,7,8)"),
              "3,8,2");
}

} // namespace
