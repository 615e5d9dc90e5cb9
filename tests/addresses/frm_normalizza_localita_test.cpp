// The normalisation window offscreen: opened by the console's button 46, the locality lists and what
// the operator does on them, the first step's mapping and confirmation, the addresses' frame, a
// typed address, and a work order already normalised and exported.

#include "NormalizzazioneDiProva.h"
#include "addresses/frm_NormalizzaLocalita.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "startup/main_prg_Globali.h"
#include "support/TriggerDiProva.h"
#include "support/WindowDriver.h"
#include "tools/frm_Funzioni_Speciali.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test builds the real window through the UI port, calls its slots as the operator's clicks
// would, and then checks the grids, the boxes raised and the rows left in the database. Answers to
// boxes are queued on the port before the action that raises them, because the box opens inside
// that call. Most actions on localities do not refresh the lists themselves but start
// TimerApertura, so a test calls ricarica before it reads the grids again. The main test is one
// long sequence in which each step starts from the lists the previous one left.
class FinestraNormalizzazione : public zt::NormalizzazioneDiProva {
protected:
    void SetUp() override
    {
        NormalizzazioneDiProva::SetUp();
        // One spelling of OSTIA only, so that every locality can be mapped.
        exec(siteDb(), "delete from localita_normalizzate where id=5");
    }
    void TearDown() override
    {
        // A test may install a lambda here that captures one of its local grids by reference. That
        // grid is gone once the test body ends, so the source is emptied before another test can
        // call it.
        Fuzioni::SorgenteListeMain = {};
        // These are program globals that outlive the fixture, and a value left here would reach
        // the next test.
        main_prg::Azienda.clear();
        main_prg::AppaltoCorrente.clear();
        zt::expectNoModalLeft();
        NormalizzazioneDiProva::TearDown();
    }
    std::unique_ptr<frm_NormalizzaLocalita> apri()
    {
        std::unique_ptr<frm_NormalizzaLocalita> w(
            qobject_cast<frm_NormalizzaLocalita *>(ui::makeWindow("frm_NormalizzaLocalita")));
        // EXPECT is used because ASSERT macros return without a value and cannot stand in a
        // function that returns the window. A failed cast gives null, which is why callers assert
        // the result again.
        EXPECT_TRUE(w);
        if (w)
            w->TimerApertura_Timer();
        // The opening timer's slot has been called by hand, so the caller gets a window whose
        // lists are loaded without running an event loop.
        return w;
    }
    static QString colonna(platform::FlexGrid *g, const QString &chiave)
    {
        // Row 0 is the header, so data starts at 1 and a grid without data gives an empty string.
        QStringList r;
        for (int i = 1; i < g->Rows(); ++i)
            r << g->TextMatrix(i, g->ColIndex(chiave));
        return r.join(",");
    }
    static int riga(platform::FlexGrid *g, const QString &chiave, const QString &testo)
    {
        // The first match wins, which matters where a spelling is listed twice. The number
        // returned counts the header as row 0, as setRow expects; on a miss the test is marked
        // failed and goes on with -1.
        for (int i = 1; i < g->Rows(); ++i)
            if (g->TextMatrix(i, g->ColIndex(chiave)) == testo)
                return i;
        ADD_FAILURE() << testo.toStdString() << " not in " << g->objectName().toStdString();
        return -1;
    }
    // The operator clicks rows of a list-box grid: each is selected, the last one becomes current.
    static void scegli(platform::FlexGrid *g, const QList<int> &righe)
    {
        // The item view counts data rows from 0 and the grid's own numbering from 1, hence r - 1.
        // NoUpdate moves the current cell without touching the selection just made, so rows chosen
        // earlier in the loop are not dropped by it.
        for (int r : righe) {
            g->selectRow(r - 1);
            g->setCurrentCell(r - 1, 0, QItemSelectionModel::NoUpdate);
        }
    }
    static void ricarica(frm_NormalizzaLocalita *w)
    {
        // Checking the timer first catches an action that forgot to ask for a reload, which the
        // call by hand below would otherwise hide.
        EXPECT_TRUE(w->TimerApertura->isActive());
        w->TimerApertura_Timer();
    }
};

TEST_F(FinestraNormalizzazione, IlPulsante46DellaConsoleLaApre)
{
    // Stands in for the main window's list of work orders: one row, number 5 with id 77, made
    // current. The caption must show the 5 and the global must receive the 77.
    platform::FlexGrid lav;
    lav.FormatString("lav|id");
    lav.setColKey(0, "lav");
    lav.setColKey(1, "id");
    lav.AddItem("5\t77");
    lav.setRow(1);
    // The returned struct holds a pointer to lav, so it can be used just as long as this test body
    // runs.
    Fuzioni::SorgenteListeMain = [&lav] {
        Fuzioni::ListeMain m;
        m.Griglia_Lav = &lav;
        return m;
    };
    main_prg::Azienda = "GPS";
    main_prg::AppaltoCorrente = "3";
    // Emptied so that the 5 in the caption cannot be a value left from before.
    main_prg::LavorazioneCorrente.clear();
    QString didascalia;
    // The handler runs while the window is open, and the caption is copied out because the check
    // comes after the console call has returned.
    port.onModal("frm_NormalizzaLocalita", [&](QObject *o) {
        auto *w = qobject_cast<frm_NormalizzaLocalita *>(o);
        if (w)
            didascalia = w->cNormalizzaLavorazione->text();
        return 0;
    });
    frm_Funzioni_Speciali console;
    console.btfunzione_Click(46);
    EXPECT_EQ(didascalia, "Salva normalizzazione località sulla lavorazione: 5") << port.dump().toStdString();
    EXPECT_EQ(main_prg::IdLavorazioneCorrente, "77");
    // The kind "#" marks error boxes, "?" questions, "!" warnings and the empty kind plain
    // messages.
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
}

TEST_F(FinestraNormalizzazione, LocalitaDallApertaAllaConferma)
{
    auto w = apri();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "UNIFORMA LOCALITA'");
    EXPECT_EQ(w->cNormalizzaIndirizzi->text(), "Normalizza Indirizzi sulla lavorazione: 5");
    EXPECT_EQ(w->cSalvaNormalizzazioneIndirizzi->text(), "Salva normalizzazione indirizzi sulla lavorazione:5");
    // Griglia lists the spellings still unknown, grigliaN the canonical localities and GrigliaF
    // the spellings already under a parent. ROMA CENTRO is in both the first and the last, so the
    // name alone does not tell whether an entry is mapped.
    EXPECT_EQ(colonna(w->Griglia, "localita"), "FIUMICINO,RM,ROMA CENTRO");
    EXPECT_EQ(colonna(w->Griglia, "id"), "0,0,0");
    EXPECT_EQ(colonna(w->grigliaN, "localita"), "TIVOLI,OSTIA,ROMA");
    EXPECT_EQ(colonna(w->GrigliaF, "localita"), "ROMA CENTRO,ROMA C.");
    EXPECT_TRUE(w->GrigliaF->item(0, w->GrigliaF->ColIndex("padre"))->font().bold());
    // Step 1 stays off as long as Griglia has data rows; it is checked again below, once the last
    // unknown spelling is gone.
    EXPECT_FALSE(w->cNormalizzaLavorazione->isEnabled());
    EXPECT_FALSE(w->cNormalizzaIndirizzi->isEnabled());
    EXPECT_FALSE(w->fNormalizzazioneLocalita->isHidden());
    EXPECT_TRUE(w->fNormalizzazioneIndirizzi->isHidden());
    zt::screenshot(w.get(), "frm_NormalizzaLocalita_localita");

    // A click on a canonical entry shows its children, a second one all of them again.
    w->grigliaN->setRow(riga(w->grigliaN, "localita", "TIVOLI"));
    w->grigliaN_Click();
    // TIVOLI has no children, so just the header is left. PadreClick keeps the id of the parent
    // clicked, and the second click on the same one empties it and brings back both children,
    // header included 3 rows.
    EXPECT_EQ(w->GrigliaF->Rows(), 1);
    EXPECT_EQ(w->PadreClick, "6");
    w->grigliaN_Click();
    EXPECT_EQ(w->GrigliaF->Rows(), 3);
    EXPECT_TRUE(w->PadreClick.isEmpty());

    // The filter narrows the canonical list only.
    w->tFiltroLocalitaNormalizzate->setText("ost");
    // Typing the filter changes nothing until the button is clicked and the reload has run. "ost"
    // finds OSTIA, so the match ignores case.
    w->Command1->click();
    ricarica(w.get());
    EXPECT_EQ(colonna(w->grigliaN, "localita"), "OSTIA");
    w->Command2->click();
    ricarica(w.get());
    EXPECT_EQ(colonna(w->grigliaN, "localita"), "TIVOLI,OSTIA,ROMA");

    // FIUMICINO is canonical itself.
    scegli(w->Griglia, {riga(w->Griglia, "localita", "FIUMICINO")});
    port.answerYes();
    w->Griglia_DblClick();
    EXPECT_TRUE(port.saw("?", "Confermi che FIUMICINO è già una località normalizzata?"));
    ricarica(w.get());
    EXPECT_EQ(colonna(w->Griglia, "localita"), "RM,ROMA CENTRO");

    // The multiple normalisation wants two rows.
    scegli(w->Griglia, {1});
    w->cNormalizzazioneMultiplaDirettaLocalita->click();
    EXPECT_TRUE(port.saw("!", "Pregasi selezionare almeno due località"));

    // ROMA CENTRO under ROMA: rows selected, then a double-click on the parent.
    w->Griglia->clearSelection();
    // RM is still selected from the refused attempt; without the clearing above it would go under
    // ROMA too.
    scegli(w->Griglia, {riga(w->Griglia, "localita", "ROMA CENTRO")});
    w->grigliaN->setRow(riga(w->grigliaN, "localita", "ROMA"));
    // No answer is queued: with rows selected in Griglia the double-click maps them without
    // asking.
    w->grigliaN_DblClick();
    ricarica(w.get());
    EXPECT_EQ(colonna(w->Griglia, "localita"), "RM");
    // The new child stands beside the ROMA CENTRO that was there from the start, which makes the
    // three children counted in the next question.
    EXPECT_EQ(colonna(w->GrigliaF, "localita"), "ROMA CENTRO,ROMA C.,ROMA CENTRO");

    // Right after a reload a double-click on a parent offers to reset it: refused here.
    w->grigliaN->setRow(riga(w->grigliaN, "localita", "ROMA"));
    port.answerNo();
    w->grigliaN_DblClick();
    EXPECT_TRUE(port.saw("?", "Sei sicuro di trasformare questo PADRE come ANAGRAFICA NON RICONOSCIUTA?\r\nTrovate 3 "
                              "località figlie. \r\nQueste perderanno la normalizzazione."))
        << port.dump().toStdString();

    // The right button replaces OSTIA by RM, which takes its place among the parents.
    w->grigliaN_MouseDown(2);
    // ROMA is still the current parent here, so what is lacking is the row in Griglia. The next
    // attempt has RM selected and no parent, and gets the other warning.
    EXPECT_TRUE(port.saw("!", "Prego selezionare anche una località dalla griglia [1]"));
    scegli(w->Griglia, {1});
    w->grigliaN->clearSelection();
    w->grigliaN_MouseDown(2);
    EXPECT_TRUE(port.saw("!", "Prego selezionare una località dalla griglia [2]"));
    w->grigliaN->setRow(riga(w->grigliaN, "localita", "OSTIA"));
    // The left button must leave the replacement alone, so it is tried before the answer is
    // queued.
    w->grigliaN_MouseDown(1);
    port.answerYes();
    w->grigliaN_MouseDown(2);
    EXPECT_TRUE(port.saw("?", "Desideri realmente rimpiazzare il padre: \r\nOSTIA\r\ncon la nuova località:\r\nRM"));
    ricarica(w.get());
    // OSTIA has left the parents and has not come back among the unknown spellings. With Griglia
    // down to its header, step 1 becomes available.
    EXPECT_EQ(colonna(w->grigliaN, "localita"), "TIVOLI,FIUMICINO,RM,ROMA");
    EXPECT_EQ(w->Griglia->Rows(), 1);
    EXPECT_TRUE(w->cNormalizzaLavorazione->isEnabled());

    // Step 1: the mapping, then the confirmation writes it.
    w->cNormalizzaLavorazione->click();
    EXPECT_FALSE(w->fAbbinamentiDefinitivi->isHidden());
    // ROMA occurs four times, which fits the parent itself and its three children. At this point
    // the pairs are just shown; the readings are rewritten by the confirmation.
    EXPECT_EQ(colonna(w->grigliaLocalitaNormalizzate, "localitapadre"), "TIVOLI,ROMA,FIUMICINO,RM,RM,ROMA,ROMA,ROMA");
    zt::screenshot(w.get(), "frm_NormalizzaLocalita_abbinamenti");
    port.answerYes();
    w->cConfermaNormalizzazioneLocalita->click();
    EXPECT_TRUE(port.saw("?", "Salva normalizzazione località sulla lavorazione: 5"));
    EXPECT_TRUE(port.saw("", "Aggiornamento località con località normalizzate completato!. "))
        << port.dump().toStdString();
    EXPECT_EQ(w->bar->value(), 100);
    // The readings now carry canonical names: ROMA CENTRO, ROMA C. and OSTIA no longer occur. The
    // query sorts by name, so the order differs from the grid's.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(distinct localita order by localita) from letture where "
                               "progressivo=5"),
              "FIUMICINO,RM,ROMA,TIVOLI");

    // Step 2 opens the addresses' frame with all the work order's addresses.
    w->cAnnullaNormalizzazioneLocalita->click();
    EXPECT_TRUE(w->fAbbinamentiDefinitivi->isHidden());
    // Called directly and not through ricarica, so the test does not require the cancel button to
    // have started the timer.
    w->TimerApertura_Timer();
    EXPECT_TRUE(w->cNormalizzaIndirizzi->isEnabled());
    EXPECT_FALSE(w->fNormalizzazioneIndirizzi->isHidden());
    EXPECT_TRUE(w->fNormalizzazioneLocalita->isHidden());
    w->cNormalizzaIndirizzi->click();
    // Eight addresses and the header. The save stays off while they are unknown.
    EXPECT_EQ(w->grigliaIndirizzi->Rows(), 9);
    EXPECT_FALSE(w->cSalvaNormalizzazioneIndirizzi->isEnabled());

    // A typed address; a wrong answer stops before anything is written.
    port.answerInput("rm").answerInput("ROMA").answerInput(" ");
    // The answers are used up in the order of the prompts. The third is the locality, and a blank
    // one ends the sequence before the two remaining prompts.
    w->cCreaIndirizzoFittizioNormalizzato->click();
    EXPECT_TRUE(port.saw("", "Impossibile registrare un indirizzoo fittizio con la località nullo!"));
    // Cancelling the first, second and fourth prompts does not stop the sequence; the blank fifth,
    // the address, does. No answer left pending proves that all five were asked and that the
    // attempt before stopped at the third.
    port.cancel().cancel().answerInput("ROMA").cancel().answerInput("  ");
    w->cCreaIndirizzoFittizioNormalizzato->click();
    EXPECT_TRUE(port.saw("", "Impossibile registrare un indirizzo fittizio l'indirizzo inserito è nullo!"));
    EXPECT_EQ(port.pendingAnswers(), 0);
    port.answerInput(" RM ").answerInput("ROMA").answerInput("ROMA").answerInput("00100").answerInput("VIA VERDI");
    w->cCreaIndirizzoFittizioNormalizzato->click();
    EXPECT_EQ(colonna(w->grigliaIndirizziN, "indirizzo"), "VIA VERDI");
    // One unknown address has gone without being selected, taken by the new parent. V. VERDI,
    // spelled differently, stays in the list, as the filter below shows.
    EXPECT_EQ(w->grigliaIndirizzi->Rows(), 8);
    w->tFiltroIndirizziSconosciuti->setText("VERDI");
    w->Command4->click();
    EXPECT_EQ(colonna(w->grigliaIndirizzi, "indirizzo"), "V. VERDI");
    zt::screenshot(w.get(), "frm_NormalizzaLocalita_indirizzi");

    // The parent can be deleted; first a row must be chosen.
    w->ccancellaIndirizzoFittizioNormalizzato->click();
    // The grid has a row but none is current. Once it is empty, the same button gives a different
    // warning, checked at the end.
    EXPECT_TRUE(port.saw("", "Selezionare un indirizzo da cencellare!"));
    w->grigliaIndirizziN->setRow(1);
    port.answerYes();
    w->ccancellaIndirizzoFittizioNormalizzato->click();
    EXPECT_TRUE(port.saw("?", "Sei sicuro di voler cancellare questo PADRE e rimettere i suoi figli come indirizzi NON "
                              "RICONOSCIUTI? \r\n"));
    EXPECT_EQ(w->grigliaIndirizziN->Rows(), 1);
    w->ccancellaIndirizzoFittizioNormalizzato->click();
    EXPECT_TRUE(port.saw("!", "Attenzione, griglia indirizzi normalizzati vuota! Impossibile procedere con la "
                              "cancellazione."));
}

// Spellings put under a parent that the database refuses: none goes there, and a box names the one
// refused.
TEST_F(FinestraNormalizzazione, FiglieRifiutateNessunaVaSottoIlPadre)
{
    auto w = apri();
    ASSERT_TRUE(w);
    // The table is recorded before the trigger is set, to be compared whole after the refusal.
    const QString figliePrima = righe("localita_normalizzate");
    zt::TriggerDiProva rifiuto(siteDb(), "rifiuto_figlie",
                               zt::TriggerDiProva::Rifiuta("insert", "localita_normalizzate"));
    // Two spellings go in one operation, and the box names FIUMICINO, the first of them.
    scegli(w->Griglia, {riga(w->Griglia, "localita", "FIUMICINO"), riga(w->Griglia, "localita", "ROMA CENTRO")});
    w->grigliaN->setRow(riga(w->grigliaN, "localita", "ROMA"));
    w->grigliaN_DblClick();
    EXPECT_TRUE(port.saw("#", "Errore nell'inserimento della località figlia con provincia: RM comune: FIUMICINO "
                              "località:  FIUMICINO"))
        << port.dump().toStdString();
    EXPECT_EQ(righe("localita_normalizzate"), figliePrima);
}

TEST_F(FinestraNormalizzazione, FiglioStaccatoTornaTraLeSconosciute)
{
    auto w = apri();
    ASSERT_TRUE(w);
    w->GrigliaF->setRow(riga(w->GrigliaF, "localita", "ROMA C."));
    port.answerNo();
    w->GrigliaF_DblClick();
    // After a No nothing was changed, so no reload may be pending.
    EXPECT_FALSE(w->TimerApertura->isActive());
    port.answerYes();
    w->GrigliaF_DblClick();
    EXPECT_TRUE(port.saw("?", "Desideri realmente annullare la normalizzazione località per questo figlio?"));
    ricarica(w.get());
    // The detached spelling is listed again in its alphabetical place.
    EXPECT_EQ(colonna(w->Griglia, "localita"), "FIUMICINO,RM,ROMA C.,ROMA CENTRO");
    // A double-click on a header row does nothing.
    w->Griglia_DblClick();
    w->GrigliaF_DblClick();
    EXPECT_EQ(port.pendingAnswers(), 0);
}

TEST_F(FinestraNormalizzazione, LavorazioneGiaNormalizzataEdEsportata)
{
    // The exported state and the stored mapping must be in place before the window opens, since it
    // judges the work order while loading.
    exec(siteDb(), "update letture set stato='SPE' where progressivo=5");
    // Each locality is mapped to itself under id 77, the id of work order 5. A null province or
    // postal code is written as an empty string.
    exec(siteDb(), "insert into localita_indirizzi_ente (id_lavorazione, localita_ente, localita_normalizzata, "
                   "id_localitapadre, provincia, comune, cap) select 77, localita, localita, 1, ifnull(provincia, ''), "
                   "comune, ifnull(cap, '') from letture where progressivo=5");
    auto w = apri();
    ASSERT_TRUE(w);
    EXPECT_TRUE(port.saw("", "ATTENZIONE, la lavorazione è stata già normalizzata!"));
    EXPECT_EQ(w->Griglia->Rows(), 1);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget *c :
         {static_cast<QWidget *>(w->cNormalizzaLavorazione), static_cast<QWidget *>(w->cNormalizzaIndirizzi),
          static_cast<QWidget *>(w->cSalvaNormalizzazioneIndirizzi),
          static_cast<QWidget *>(w->fNormalizzazioneLocalita), static_cast<QWidget *>(w->fNormalizzazioneIndirizzi)})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w->Command6->isEnabled());
}

// A list of unknown spellings that could not be read says nothing of them: the saves that need every
// spelling known stay off.
TEST_F(FinestraNormalizzazione, UnElencoNonLettoNonAbilitaISalvataggi)
{
    // The window first loads with both tables present, so the failure met below belongs to the
    // reload alone.
    auto w = apri();
    ASSERT_TRUE(w);
    // Each case names the table to hide, the call that reads it, the save button that depends on
    // it and the grid of unknown entries it fills.
    const struct {
        const char *tabella;
        std::function<void(frm_NormalizzaLocalita &)> carica;
        std::function<QWidget *(frm_NormalizzaLocalita &)> salva;
        std::function<platform::FlexGrid *(frm_NormalizzaLocalita &)> sconosciute;
    } casi[] = {
        {"localita_normalizzate", [](frm_NormalizzaLocalita &f) { f.TimerApertura_Timer(); },
         [](frm_NormalizzaLocalita &f) -> QWidget * { return f.cNormalizzaLavorazione; },
         [](frm_NormalizzaLocalita &f) { return f.Griglia; }},
        {"indirizzi_normalizzati", [](frm_NormalizzaLocalita &f) { f.RinfrescaIndirizzi(); },
         [](frm_NormalizzaLocalita &f) -> QWidget * { return f.cSalvaNormalizzazioneIndirizzi; },
         [](frm_NormalizzaLocalita &f) { return f.grigliaIndirizzi; }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tabella);
        // With the table renamed, the window's query fails with a genuine database error.
        exec(siteDb(), QString("rename table %1 to zt_altrove").arg(c.tabella));
        // Drops the boxes of the previous case, whose error would otherwise satisfy the check for
        // this one.
        port.clear();
        c.carica(*w);
        // Put back straight after the load, so the next case and the teardown find the table under
        // its own name.
        exec(siteDb(), QString("rename table zt_altrove to %1").arg(c.tabella));
        EXPECT_TRUE(port.saw("#", "Errore")) << port.dump().toStdString();
        // An empty grid looks the same as one with nothing left to map, which elsewhere enables
        // the save. The button must therefore depend on the read having succeeded, not on the row
        // count alone.
        EXPECT_EQ(c.sconosciute(*w)->Rows(), 1);
        EXPECT_FALSE(c.salva(*w)->isEnabled());
    }
}

} // namespace
