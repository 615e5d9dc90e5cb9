// The reading editor on the test database: what it shows of a reading, moving between readings,
// the keyboard, the check mark and what nothing of the reading shown before leaves behind.

#include "editor/FixtureEditor.h"
#include "editor/frm_Edita_Lettura.h"
#include "editor/gui/StrisciaFoto.h"
#include "editor/photos/Striscia_Foto.h"
#include "editor/reading/Edita_Lettura_Dati.h"
#include "editor/reading/Edita_Lettura_Principale.h"
#include "photos/gui/TesseraFoto.h"
#include "platform/Rete.h"
#include "platform/WriteProbe.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/Caricamenti.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/BrowserFinto.h"
#include "support/IstruzioneDopo.h"
#include "support/LocalServer.h"
#include "support/TriggerDiProva.h"

#include <algorithm>
#include <functional>

#include <QBuffer>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {

// A ";" band record of 47 fields, field i holding "<i>".
QString recordJeb()
{
    // Forty-seven fields in all: the word at index 0, then 1 to 46. As each later field holds its
    // own index, a box that shows 19 tells that it was filled from field 19, and a sum such as 132
    // can be traced back to fields 43, 44 and 45. Tests that need another kind of record split the
    // string and replace field 0.
    QStringList f{"LETTURA"};
    for (int i = 1; i < 47; ++i)
        f << QString::number(i);
    return f.join(';');
}

// Stands in for the main window around the editor. The readings listed in righe are the rows the
// editor can move through, and aggiornamenti counts the refreshes it asks for. A test inserts its
// readings, fills righe in the order wanted, sets the globals the display depends on, and only
// then calls apri, because the reading is composed during that call.
class Editor : public zt::EditorTest {
protected:
    QList<qint64> righe; // the main grid's "id" column, row 1 first

    void SetUp() override
    {
        // The base goes first, then what this fixture adds. The pending id has to be emptied as
        // well: when it is set, MOSTRA_UTENTE opens that reading instead of the one at the
        // window's row, so an id left by an earlier test would decide what apri shows.
        EditorTest::SetUp();
        righe.clear();
        edita::IdLetturaDaAprire.clear();
        // Three callbacks replace the main grid: its row count with the header, the id at a row,
        // and the refresh. With three readings the count is 4, row 3 gives righe[2], and rows 0
        // and 4 give an empty string instead of reading outside the list. They read righe at each
        // call, so a test may change the list after this point.
        edita::ImpostaPrincipale(
            {[this] { return int(righe.size()) + 1; },
             [this](int r) { return r >= 1 && r <= righe.size() ? QString::number(righe[r - 1]) : QString(); },
             [this] { ++aggiornamenti; }});
    }
    void TearDown() override
    {
        // The callbacks capture this fixture, which is destroyed after the test, so they are
        // replaced with empty ones before anything else is taken down.
        edita::ImpostaPrincipale({});
        // The tests count whole tables and reuse the same work order and sequence, 400 and 1, for
        // their photos. A row left behind would be counted by the next test or taken for a photo
        // of its reading.
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from foto");
        exec(siteDb(), "delete from foto_mem");
        exec(siteDb(), "delete from letture_attivita");
        // Taken down last, the reverse of SetUp, so that the deletes above still run on what the
        // base has prepared.
        EditorTest::TearDown();
    }
    // Opens the editor on a grid row, counted from 1, and returns it with the reading already
    // displayed and without showing the window. This is why the tests ask isHidden and not
    // isVisible: a child of a window that was not shown is not visible even when nothing has
    // hidden it, while isHidden tells what the editor decided for that control.
    std::unique_ptr<frm_Edita_Lettura> apri(int riga)
    {
        auto w = std::make_unique<frm_Edita_Lettura>();
        w->row = riga;
        w->Form_Load();
        // The timer is stopped and the display called directly, so the result is there when apri
        // returns and no later timeout can come in between once a test runs the event loop.
        w->TimerApertura->stop();
        w->MOSTRA_UTENTE();
        return w;
    }
    // Raised by the third callback given to the editor, so a test can tell how many times the main
    // grid was asked to refresh.
    int aggiornamenti = 0;
};

// Checks the composed display without any window: ComponiVisualizzazione gets the reading's id and
// the environment and fills a plain structure. The last part separates its two ways of showing
// nothing, a reading that does not exist and a catalogue that cannot be read.
TEST_F(Editor, MostraLaLetturaConClienteContatoreStoricoECodici)
{
    // The map overrides single columns, and the fixture's defaults fill the others. The checks
    // below show some of those defaults: work order 400, progressive 40, previous reading 100.
    // Name and serial are chosen with an apostrophe, a slash and a quotation mark to try the
    // photo's file name.
    const qint64 id = lettura({{"segn1", "01"},
                               {"presenza_sigillo", 2},
                               {"acc", "N"},
                               {"modalita_preavviso", 1},
                               {"contatto_preavviso", "333123"},
                               {"utente", "D'ANGELO/ LUCA"},
                               {"matricola", "A/1\"2"},
                               {"letmin", "120"},
                               {"letmax", "180"},
                               {"civico_nuovo", "14"},
                               {"barrato", "B"}});
    // The notice text is put together from two tables. The moment comes from this row, which
    // belongs to the reading by work order 400 and sequence 1, and is turned from 2024-03-05 into
    // 05/03/2024. The way (1, shown as SMS) and the contact come from the reading itself.
    exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, data_ora_effettiva, stato) values (400, 1, "
                   "'2024-03-05 14:30:00', 'OK')");
    edita::Ambiente a;
    a.azienda = "DEMO";
    a.sedeId = "1";
    edita::Visualizzazione v;
    QString errore;
    ASSERT_TRUE(edita::ComponiVisualizzazione(id, a, v, &errore)) << errore.toStdString();
    ASSERT_TRUE(v.trovata);
    // The first argument is the row and the second the column. Columns 1, 3 and 6 hold labels,
    // columns 2, 4 and 7 the values beside them, and column 5 what was found or corrected on site.
    // Row 7, for instance, has the serial in column 4 and the new serial in column 5.
    EXPECT_EQ(v.griglia.GetGRIL(1, 1), "id");
    EXPECT_EQ(v.griglia.GetGRIL(1, 2), QString::number(id));
    EXPECT_EQ(v.griglia.GetGRIL(16, 2), "ACQUE DEL SERIO");
    EXPECT_EQ(v.griglia.GetGRIL(1, 4), "D'ANGELO/ LUCA");
    EXPECT_EQ(v.griglia.GetGRIL(20, 4), "Presente");
    EXPECT_EQ(v.griglia.GetGRIL(2, 7), "100");
    EXPECT_EQ(v.griglia.GetGRIL(5, 6), "let min");
    // The new house number and its suffix share one cell, joined by a slash: 14 and B give "14 /
    // B".
    EXPECT_EQ(v.grigliaUtente[2], "14 / B");
    // Name and serial are joined by an underscore after the characters unfit for a file name are
    // dropped: the apostrophe and slash go from the name, whose inner space stays, and A/1"2
    // becomes A12.
    EXPECT_EQ(v.NOME_FOTO_SALVA, "DANGELO LUCA_A12.jpg");
    // The shared field formatter: the code right-aligned in five characters.
    EXPECT_EQ(v.segn[0], "   01 - Lettura regolare");
    EXPECT_TRUE(v.preavvisoVisibile);
    EXPECT_EQ(v.preavviso, "Preavviso con SMS il 05/03/2024 14:30:00 contatto: 333123");
    EXPECT_TRUE(v.eliminaAbilitato);
    EXPECT_EQ(v.Progressivo, "40");
    EXPECT_EQ(v.idLavorazione, "400");

    // An id without a row is no error: the call returns true and trovata stays false. Callers have
    // to test both, since a false return is kept for a display that could not be composed.
    edita::Visualizzazione nessuna;
    ASSERT_TRUE(edita::ComponiVisualizzazione(id + 1000, a, nessuna, &errore));
    EXPECT_FALSE(nessuna.trovata);

    // A note catalogue that cannot be read opens no reading: its save would judge the notes by nothing.
    PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
    // The catalogue is kept in memory once read, and the first call above has read it. It was
    // emptied just before this line so that the next call has to go to the table, which is out of
    // reach while it has another name.
    exec(mainDb(), "rename table segnalazioni to segnalazioni_altrove");
    edita::Visualizzazione senzaNote;
    // The result is stored and the table renamed back before anything is checked, so that a
    // failing check cannot leave the tests that follow without their catalogue.
    const bool aperta = edita::ComponiVisualizzazione(id, a, senzaNote, &errore);
    exec(mainDb(), "rename table segnalazioni_altrove to segnalazioni");
    EXPECT_FALSE(aperta);
    EXPECT_TRUE(errore.contains("segnalazioni dell'ente non lette")) << errore.toStdString();
}

// Tries the splitting of the note by itself first, then sees the same rule at work in the window,
// where the first row is a replacement visit and the second a sealing visit.
TEST_F(Editor, VisiteDiSostituzioneEPiombatura)
{
    // The head may be written with a space or an underscore. What stands in its brackets is the
    // old serial and the text after it is the rest of the note, trimmed. With no head, or with
    // empty brackets, the old serial falls back to the reading's own, here M1, and the note keeps
    // whatever is not head.
    struct Caso {
        const char *nota, *matricola, *vecchia, *resto;
    } casi[] = {{"MAT OLD[X99] cambio eseguito", "M1", "X99", "cambio eseguito"},
                {"nessuna testa", "M1", "M1", "nessuna testa"},
                {"MAT_OLD[] dopo", "M1", "M1", "dopo"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nota);
        QString vecchia, resto;
        edita::SeparaNotaSostituzione(QString::fromUtf8(c.nota), c.matricola, &vecchia, &resto);
        EXPECT_EQ(vecchia, c.vecchia);
        EXPECT_EQ(resto, c.resto);
    }
    main_prg::Azienda = "DULM";
    // The kind of visit is written in lower case here and in upper case in other tests; both open
    // the replacement panel. The note carries the old serial in its head, so the panel must show
    // OLD1 in one box and only "ok" in the other.
    const qint64 sos = lettura({{"periodicita", "y"},
                                {"nota", "MAT_OLD[OLD1] ok"},
                                {"matricola_nuova", "NEW1"},
                                {"lettura_nuova", "3"},
                                {"flag_contatore_padre", 1}});
    const qint64 pio = lettura(
        {{"sequenza", 2}, {"periodicita", "P"}, {"indirizzo_nuovo", "valida"}, {"ubicazione_nuova", "cantina"}});
    righe = {sos, pio};
    auto w = apri(1);
    EXPECT_EQ(w->lTipoRilevazione->text(), "Sostituzione");
    EXPECT_FALSE(w->fSostituzione->isHidden());
    EXPECT_EQ(w->tSosMatricola_old->text(), "OLD1");
    EXPECT_EQ(w->tSosNota->text(), "ok");
    EXPECT_EQ(w->GetGRIL(7, 5), "NEW1");
    EXPECT_FALSE(w->image_pdf->isHidden()); // LET at DULM
    w->btSucc_Click();
    EXPECT_EQ(w->lTipoRilevazione->text(), "Piombatura");
    EXPECT_TRUE(w->fSostituzione->isHidden());
    EXPECT_FALSE(w->fPiombature->isHidden());
    EXPECT_EQ(w->tNotaValidazione->text(), "valida");
    EXPECT_EQ(w->tNotaUbicazione->text(), "cantina");
    // The old serial belonged to the reading shown before. A sealing visit has no use for the box,
    // but a value left in it could still be picked up by a later save.
    EXPECT_TRUE(w->tSosMatricola_old->text().isEmpty());
}

// What one reading showed is gone when the next is shown, so that its save cannot carry it along.
TEST_F(Editor, NullaDellaLetturaPrecedenteRestaNellaSuccessiva)
{
    main_prg::Azienda = "WUQ";
    // The first reading fills what the second leaves at its defaults: a replacement with a new
    // serial, a photo flag and a third code. Whatever of these appears after the move must
    // therefore have been left over.
    const qint64 a = lettura({{"presenza_sigillo", 2},
                              {"flag_foto_1", 1},
                              {"periodicita", "Y"},
                              {"matricola_nuova", "N9"},
                              {"segn3", "40"}});
    const qint64 b = lettura({{"sequenza", 2}, {"presenza_sigillo", 5}, {"lettura", "160"}});
    // The description of this answer takes the place of the word for the seal: the cell shows it
    // although the column holds 2, which reads "Presente" where there is no such answer.
    exec(siteDb(), QString("insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) "
                           "values (%1, 'T', 'sigillo', 'x', 'Sigillo rotto')")
                       .arg(a));
    righe = {a, b};
    auto w = apri(1);
    EXPECT_EQ(w->GetGRIL(20, 4), "Sigillo rotto");
    EXPECT_EQ(w->GetGRIL(7, 5), "N9");
    w->btSucc_Click();
    EXPECT_EQ(w->lettura_id, b);
    // The value 5 has no word of its own in this cell, so it must be empty, and any text would be
    // the first reading's. The save below still has to keep the 5 in the column: an empty cell
    // must not be taken for an emptied value.
    EXPECT_EQ(w->GetGRIL(20, 4), "");
    EXPECT_EQ(w->GetGRIL(7, 5), "");
    EXPECT_TRUE(w->fSostituzione->isHidden());
    EXPECT_TRUE(w->lSegn[2]->text().isEmpty());
    EXPECT_FALSE(w->mostrata.flagFoto[0]);
    w->btSalva_Click();
    EXPECT_EQ(port.lastMessageText(), "La lettura è stata salvata con successo") << port.dump().toStdString();
    EXPECT_EQ(colonna(b, "presenza_sigillo"), "5");
    EXPECT_EQ(colonna(b, "matricola_nuova"), "");
    EXPECT_EQ(colonna(b, "segn3"), "");
    // The reading shown before is checked too: a save that still held its id would have written
    // there.
    EXPECT_EQ(colonna(a, "presenza_sigillo"), "2");
}

// Moves over three rows and past both ends. The window's row and the id to open are separate
// states, and the last part shows how they act together.
TEST_F(Editor, SiMuoveTraLeRigheDellaGrigliaPrincipale)
{
    const qint64 a = lettura({});
    const qint64 b = lettura({{"sequenza", 2}});
    const qint64 c = lettura({{"sequenza", 3}});
    righe = {a, b, c};
    auto w = apri(1);
    EXPECT_EQ(w->lettura_id, a);
    w->btPrec_Click();
    // The first argument of saw is the type of box: empty for plain information, "!" for a
    // warning, "?" for a question and "#" for an error. The second is looked for inside the title
    // or text, so a part of the sentence is enough.
    EXPECT_TRUE(port.saw("", "Inizio Archivio"));
    EXPECT_EQ(w->lettura_id, a);
    w->btSucc_Click();
    w->btSucc_Click();
    EXPECT_EQ(w->lettura_id, c);
    // The port keeps every request until it is cleared. Without this the checks that follow could
    // be met by a box from an earlier step.
    port.clear();
    w->btSucc_Click();
    EXPECT_TRUE(port.saw("", "Fine Archivio"));
    // At the end the row stays at 3. Had it gone on to 4, the next step back would have shown the
    // same last reading again.
    EXPECT_EQ(w->row, 3);
    // A reading opened by id leaves the grid row alone; moving empties the request.
    edita::IdLetturaDaAprire = QString::number(a);
    w->MOSTRA_UTENTE();
    EXPECT_EQ(w->lettura_id, a);
    // The row is still 3 although the first reading is on screen. One step back therefore leads to
    // row 2 and reading b. Had opening by id moved the row to 1, this step would have met the
    // start of the list.
    w->btPrec_Click();
    EXPECT_EQ(w->lettura_id, b);
    EXPECT_TRUE(edita::IdLetturaDaAprire.isEmpty());
}

// The window's controls reach their commands when used as a user would (a click, typing), not
// only when the commands are called: each case acts on one control and looks at what it changed.
TEST_F(Editor, IControlliRaggiungonoILoroComandi)
{
    // The previous reading of 100 is there for the typing case below: 170 typed in the reading box
    // must give a consumption of 70.
    const qint64 a = lettura({{"lettura_precedente_ente", "100"}, {"lettura", "150"}});
    const qint64 b = lettura({{"sequenza", 2}});
    righe = {a, b};
    auto w = apri(1);
    // The buttons are looked up by object name, so renaming one in the window gives a null pointer
    // here and the case breaks at its click.
    auto bottone = [&w](const char *nome) { return w->findChild<QPushButton *>(QString::fromLatin1(nome)); };
    struct Caso {
        const char *controllo;
        std::function<void()> usa;
        std::function<bool()> fatto;
    };
    // The cases share one window and depend on their order. The first goes to reading b and the
    // second returns to a, whose previous reading of 100 the typing case needs. The lambdas hold w
    // by reference, so it has to outlive the table.
    const Caso casi[] = {
        {"btSucc", [&] { bottone("btSucc")->click(); }, [&] { return w->lettura_id == b; }},
        {"btPrec", [&] { bottone("btPrec")->click(); }, [&] { return w->lettura_id == a; }},
        {"btFoto_2",
         [&] {
             // The reading has no photo, so the button is enabled by hand: a click on a disabled
             // button does nothing. The index counts from 0 and the photo from 1, hence btFoto_2
             // and "Foto n° 3".
             bottone("btFoto_2")->setEnabled(true);
             bottone("btFoto_2")->click();
         },
         [&] { return w->id_foto == 3 && w->lTitoloFoto->text().startsWith("Foto n° 3"); }},
        {"tLettura",
         [&] {
             // The box still holds 150. Without the clearing the typed digits would be added to it
             // instead of replacing it.
             w->tLettura->clear();
             QTest::keyClicks(w->tLettura, "170");
         },
         [&] { return w->lConsumo->text() == "70"; }},
        {"tSosMatricola_New", [&] { w->tSosMatricola_New->setText("N5"); }, [&] { return w->GetGRIL(7, 5) == "N5"; }},
        {"btSalva",
         [&] {
             port.clear();
             bottone("btSalva")->click();
         },
         [&] { return port.lastMessageText() == "La lettura è stata salvata con successo"; }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.controllo);
        c.usa();
        EXPECT_TRUE(c.fatto()) << port.dump().toStdString();
    }
}

// "Funz. Extra" offers the installation's extra functions; where there are none it says so and asks
// nothing.
TEST_F(Editor, FunzioniExtraSenzaVociLoDice)
{
    righe = {lettura({})};
    auto w = apri(1);
    const QString nessuna = "!|Funzioni Extra in Edita Lettura|Per questa installazione non sono previste funzioni "
                            "extra in Edita Lettura";
    // The expected texts have the form built in the loop below: type, title and text for a
    // message, and the word "scelta" with the title for a list. The comparison covers the whole
    // sequence, so one box too many fails the case as well.
    const struct {
        const char *azienda;
        QStringList atteso;
    } casi[] = {{"DEMO", {nessuna}},
                {"MULVO", {"scelta Funzioni Extra in Edita Lettura"}},
                {"BRUV", {"scelta Funzioni Extra in Edita Lettura"}},
                {"GPS", {"scelta Funzioni Extra in Edita Lettura"}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.azienda);
        main_prg::Azienda = c.azienda;
        port.clear();
        const bool sceglie = c.atteso.first() != nessuna;
        // An answer is queued only where a list is expected. The check that none is left pending
        // then proves that the list really took it, and where no function exists there is nothing
        // to take.
        if (sceglie)
            port.cancel();
        QTest::mouseClick(w->lFunzioniExtra, Qt::LeftButton);
        QStringList visto;
        for (const ui::Request &r : port.requests)
            visto << (r.kind == ui::Kind::Message ? r.type + "|" + r.title + "|" + r.text : "scelta " + r.title);
        EXPECT_EQ(visto, c.atteso) << port.dump().toStdString();
        EXPECT_EQ(port.pendingAnswers(), 0);
    }
}

// MULVO's new house number from "Funz. Extra", and BRUV's customer data from the end of the
// meter-place list: each runs its function, and no caption becomes a place id.
TEST_F(Editor, FunzioniExtraDiMulvoEBruvDaiLoroElenchi)
{
    exec(siteDb(), "alter table locazioni add column if not exists ente_id smallint unsigned default 0");
    exec(siteDb(), "alter table locazioni add column if not exists sottende varchar(50) default ''");
    // The place list is the client's of the contract as the main database holds it.
    const QString contratto = scalar(mainDb(), "select count(*) from appalto where appalto_id=3");
    // The contract is added only when it is missing, and the count read before is kept so that the
    // end of the test removes no row but its own.
    if (contratto == "0")
        exec(mainDb(), "insert into appalto (appalto_id, appalto_ente_id) values (3, 7)");
    // Read back instead of taken as 7, because a row that was already there may name another
    // client, and the place inserted below has to belong to that one.
    const QString ente = scalar(mainDb(), "select appalto_ente_id from appalto where appalto_id=3");
    exec(siteDb(), "delete from locazioni");
    exec(siteDb(), "insert into locazioni (id, codice, Descrizione, ente_id) values (3, 'B', 'Cantina', " + ente + ")");
    // Places are loaded from the table into memory, so this has to come after the insert. Loaded
    // earlier, the list would not offer the new place.
    ASSERT_TRUE(Fuzioni::CaricaLocazioni(nullptr));
    righe = {lettura({})};
    main_prg::Azienda = "MULVO";
    auto w = apri(1);
    // Answers are taken in the order in which they are queued: first the entry of the list, then
    // the house number typed after it. The function writes the new address in column 5 and keeps
    // the street.
    port.answerChoiceText("Nuova anagrafica Indirizzo al Civico").answerInput("12/A");
    QTest::mouseClick(w->lFunzioniExtra, Qt::LeftButton);
    EXPECT_EQ(w->GetGRIL(2, 5), "VIA ROMA");
    EXPECT_EQ(w->GetGRIL(3, 5), "12/A");
    EXPECT_EQ(port.pendingAnswers(), 0) << port.dump().toStdString();

    main_prg::Azienda = "BRUV";
    // The installation changes while the window is open, so the reading is displayed again for the
    // new rules to take effect.
    w->MOSTRA_UTENTE();
    // The row is found by its label, so the test does not depend on where the place stands in the
    // grid. It remains 0 when no row among the first 30 has that label, and the check after the
    // loop stops the test there.
    int riga = 0;
    for (int r = 1; r <= 30 && !riga; ++r)
        if (w->GetGRIL(r, 3) == "locazione")
            riga = r;
    ASSERT_GT(riga, 0);
    // The entry of a place is its id on three digits, a dash and the name; only the name goes into
    // the cell. The last entry is a command and must leave the cell empty, while it changes the
    // serial to M9. It has to come second, since the first case still expects the serial M123.
    const struct {
        const char *voce, *luogo, *matricola;
    } casi[] = {{"003-Cantina", "Cantina", "M123"}, {"Modifica Anagrafica", "", "M9"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.voce);
        w->GRIL(riga, 5, "");
        port.clear();
        port.answerChoiceText(QString::fromUtf8(c.voce));
        // Only the command begins with M, the place begins with its digits, so the first letter
        // decides which answers are queued and whether the question at the end is expected.
        const bool anagrafica = c.voce[0] == 'M';
        // The customer data: a new serial, then no utility kind and no second try.
        if (anagrafica)
            port.answerInput("M9").cancel().answerNo();
        w->Griglia_DblClick(riga, 5);
        EXPECT_EQ(w->GetGRIL(riga, 5), c.luogo);
        EXPECT_EQ(w->GetGRIL(7, 4), c.matricola);
        EXPECT_EQ(port.saw("?", "Utenza Nulla"), anagrafica) << port.dump().toStdString();
        EXPECT_EQ(port.pendingAnswers(), 0);
    }
    exec(siteDb(), "delete from locazioni");
    if (contratto == "0")
        exec(mainDb(), "delete from appalto where appalto_id=3");
}

// Goes through the window's shortcuts in one run. Each key acts on the reading left by the one
// before, so the steps cannot be reordered freely.
TEST_F(Editor, TastieraFrecceEContrassegni)
{
    const qint64 a = lettura({});
    const qint64 b = lettura({{"sequenza", 2}, {"progressivo", 41}, {"lavorazione_id", 410}});
    righe = {a, b};
    auto w = apri(1);
    // This window is really shown, because a widget in a hidden window does not get the keyboard
    // focus, and here the focus decides what the arrows do.
    w->show();
    // The arrows inside the reading box move the caret, not the reading.
    w->tLettura->setFocus();
    QTest::keyClick(w->tLettura, Qt::Key_Right);
    EXPECT_EQ(w->lettura_id, a);
    // The same key as before, sent to the grid: outside a text box the arrows change the reading,
    // right for the next and left for the previous.
    w->Griglia->setFocus();
    QTest::keyClick(w->Griglia, Qt::Key_Right);
    EXPECT_EQ(w->lettura_id, b);
    QTest::keyClick(w->Griglia, Qt::Key_Left);
    EXPECT_EQ(w->lettura_id, a);
    // Ctrl+Alt+X marks the reading and moves on; the keypad's digits mark nothing.
    QTest::keyClick(w->Griglia, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
    // The mark must be on the reading that was shown when the key was pressed, although the window
    // has already gone on to the next.
    EXPECT_EQ(colonna(a, "flag_controllata"), "X");
    EXPECT_EQ(w->lettura_id, b);
    QTest::keyClick(w->Griglia, Qt::Key_3, Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier);
    EXPECT_EQ(colonna(b, "flag_controllata"), "");
    // The second shortcut for desktops that take Ctrl+Alt: Alt+Shift. Reading b belongs to another
    // work order than a: the mark is written on the reading shown all the same.
    QTest::keyClick(w->Griglia, Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(colonna(b, "flag_controllata"), "S");
    // Set by the marks written above. On leaving it makes the editor ask for a refresh, and a
    // single one is expected although two readings were marked.
    EXPECT_TRUE(w->Vigile_Modifiche);
    w->btEsci_Click();
    EXPECT_EQ(aggiornamenti, 1);
    w->hide();
}

// With the login in use a mark also records who set it and when, as three parts parted by
// semicolons: the mark, the user's id on three digits and the moment.
TEST_F(Editor, ContrassegnoConLoginScriveChiEQuando)
{
    main_prg::ModalitaAccesso = 1;
    main_prg::IdUtilizzatore = 7;
    const qint64 a = lettura({{"flag_controllata", "X"}});
    righe = {a};
    auto w = apri(1);
    // The mark "L" clears: the reading had "X" and ends with an empty one. The record therefore
    // begins with nothing, then 7 as 007, which gives ";007;" before the date.
    w->ContrassegnaLettura("L");
    EXPECT_EQ(colonna(a, "flag_controllata"), "");
    const QString da = colonna(a, "controllata_da");
    EXPECT_TRUE(da.startsWith(";007;")) << da.toStdString();
    // The list has one row, so moving on after the mark meets the end. The message also shows that
    // the write had gone well, since the failing case below moves nowhere.
    EXPECT_TRUE(port.saw("", "Fine Archivio"));
    // A reading that is gone: the user is told and nothing moves.
    exec(siteDb(), QString("delete from letture where id=%1").arg(a));
    port.clear();
    w->ContrassegnaLettura("C");
    EXPECT_TRUE(port.saw("!", "il contrassegno non è stato scritto")) << port.dump().toStdString();
}

// Photos belong to a reading by work order and sequence together. The second reading has the same
// sequence in work order 410, to show that the sequence alone is not enough to pick the photos.
TEST_F(Editor, EliminaLetturaAccantonaLeSueFotoInUnaTransazione)
{
    const qint64 a = lettura({{"flag_foto_1", 1}, {"segn1", "01"}, {"nota", "vista"}});
    // The same sequence in another work order: its photo stays where it is.
    lettura({{"progressivo", 41}, {"lavorazione_id", 410}});
    exec(siteDb(), "insert into foto (lavorazione_id, sequenza, id_foto, Foto) values (400, 1, 1, 'x'), (400, 1, 2, "
                   "'y'), (410, 1, 1, 'z')");
    righe = {a};
    auto w = apri(1);
    ASSERT_TRUE(w->btElimina->isEnabled());
    // Queued before the click, because the question is asked inside the command and the answer has
    // to be ready by then.
    port.answerYes();
    w->btElimina_Click();
    EXPECT_TRUE(port.saw("", "La lettura è stata eliminata con successo"));
    // The row itself is not deleted. Its state becomes ASS, and the note and photo flag are
    // emptied, so the reading is still in the list but without what was recorded for it.
    EXPECT_EQ(colonna(a, "stato"), "ASS");
    EXPECT_EQ(colonna(a, "nota"), "");
    EXPECT_EQ(colonna(a, "flag_foto_1"), "0");
    // Three photos were inserted: the two of work order 400 are now in foto_mem and no longer in
    // foto, where only that of 410 is left. Counting both tables tells a move from a copy and from
    // a plain deletion.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from foto_mem where lavorazione_id=400"), "2");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from foto"), "1");
    EXPECT_EQ(scalar(siteDb(), "select lavorazione_id from foto"), "410");
    // Nothing is left to delete, so the command is off without the reading having to be opened
    // again.
    EXPECT_FALSE(w->btElimina->isEnabled());
    EXPECT_TRUE(w->Vigile_Modifiche);
}

// The counterpart of the test above: the photos cannot be set aside, so neither they nor the
// reading may change.
TEST_F(Editor, EliminaLetturaSenzaAccantonamentoNonToccaNulla)
{
    const qint64 a = lettura({{"nota", "vista"}});
    exec(siteDb(), "insert into foto (lavorazione_id, sequenza, id_foto, Foto) values (400, 1, 1, 'x')");
    // The table for the photos set aside is out of reach during the command only. It has to be
    // back under its name before the end, as TearDown empties it.
    exec(siteDb(), "rename table foto_mem to foto_mem_via");
    righe = {a};
    auto w = apri(1);
    port.answerYes();
    w->btElimina_Click();
    exec(siteDb(), "rename table foto_mem_via to foto_mem");
    EXPECT_TRUE(port.saw("#", "Errore accantonamento foto")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "La lettura è stata eliminata con successo"));
    // The reading and its photo are checked together, because either one changed without the other
    // would be the half-done deletion this test is about. The flag for changes must stay off too,
    // as there is nothing to refresh.
    EXPECT_EQ(colonna(a, "stato"), "LET");
    EXPECT_EQ(colonna(a, "nota"), "vista");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from foto"), "1");
    EXPECT_FALSE(w->Vigile_Modifiche);
}

// Closing a reading as inaccessible has two stages. The photos and their flags are removed from
// the database at once, while the new code and the emptied reading are only on screen until the
// save.
TEST_F(Editor, ChiusuraInaccessibileTogliLeFotoEMetteLaCartolina)
{
    const qint64 a = lettura({{"flag_foto_2", 1}, {"segn1", "01"}, {"segn2", "40"}});
    exec(siteDb(),
         "insert into foto (lavorazione_id, sequenza, id_foto, Foto) values (400, 1, 2, 'x'), (410, 1, 2, 'y')");
    righe = {a};
    auto w = apri(1);
    // Two questions are asked on the way, so two answers are queued. The photo of work order 410
    // has the same sequence and number and must survive.
    port.answerYes().answerYes();
    w->btChiudiInaccCart_Click();
    EXPECT_EQ(scalar(siteDb(), "select group_concat(lavorazione_id) from foto"), "410");
    EXPECT_EQ(colonna(a, "flag_foto_2"), "0");
    // The post-card code takes the first place and the other codes are emptied. The text has the
    // code right-aligned in five characters, hence the three spaces before 30.
    EXPECT_EQ(w->lSegn[0]->text(), "   30 - Cartolina lasciata");
    EXPECT_TRUE(w->lSegn[1]->text().isEmpty());
    EXPECT_TRUE(w->tLettura->text().isEmpty());
    // The reading itself is stored by the save.
    EXPECT_EQ(colonna(a, "segn1"), "01");
    w->btSalva_Click();
    EXPECT_EQ(colonna(a, "segn1"), "30");
    // With the post-card code and an empty reading box, the save marks the reading as not carried
    // out.
    EXPECT_EQ(colonna(a, "lettura_eseguita"), "N");
}

// An activity answer that cannot be written undoes the whole save: the error is shown, nothing is
// stored, and the window keeps what the operator typed instead of showing the stored reading again.
TEST_F(Editor, RispostaNonScrittaNonSalvaETieneIlDigitato)
{
    main_prg::Azienda = "GULVARO";
    const qint64 a = lettura({{"stato", "SPE"}, {"nota", "vecchia"}});
    exec(siteDb(), QString("insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) "
                           "values (%1, 'T', 'annotazioni_utenza', 'prima', '')")
                       .arg(a));
    righe = {a};
    auto w = apri(1);
    // The answer must be on screen, otherwise the save would have nothing to write to the refused
    // table and the test would prove nothing. This is why the check stops the test when it fails.
    ASSERT_EQ(w->GetGRIL(20, 6), "Annot. utenza");
    {
        // The trigger refuses each update of the answers and lives as long as this block. The
        // second save, after the closing brace, finds the table working again.
        zt::TriggerDiProva rifiuta(siteDb(), "rifiuta_risposte",
                                   zt::TriggerDiProva::Rifiuta("update", "letture_attivita"));
        w->tLettura->setText("175");
        w->tNota->setText("nota corretta");
        port.clear();
        w->btSalva_Click();
        EXPECT_TRUE(port.saw("#", "Errore Salvataggio Lettura")) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "Lettura salvata"));
        // Both sides are compared: the boxes keep 175 and the corrected note, the table keeps 150,
        // SPE and the old note. Reading the record again after the error would show the old values
        // and lose what was typed.
        EXPECT_EQ(w->tLettura->text(), "175");
        EXPECT_EQ(w->tNota->text(), "nota corretta");
        EXPECT_FALSE(w->Vigile_Modifiche);
        EXPECT_EQ(colonna(a, "lettura"), "150");
        EXPECT_EQ(colonna(a, "stato"), "SPE");
        EXPECT_EQ(colonna(a, "nota"), "vecchia");
    }
    // Once the table takes the answer again, the same typed values are stored.
    port.clear();
    w->btSalva_Click();
    EXPECT_TRUE(port.saw("", "Lettura salvata")) << port.dump().toStdString();
    EXPECT_TRUE(w->Vigile_Modifiche);
    EXPECT_EQ(colonna(a, "lettura"), "175");
    // The state goes from SPE to LET only with the save that succeeds; after the refused one it
    // was still SPE.
    EXPECT_EQ(colonna(a, "stato"), "LET");
}

// A reading deleted elsewhere while the editor is open: the window keeps nothing of it, and no
// command reaches its photos through what was shown before.
TEST_F(Editor, LetturaSparitaNonLasciaNullaEFotoIntatte)
{
    const qint64 a = lettura({{"flag_foto_2", 1}, {"segn1", "01"}});
    exec(siteDb(), "insert into foto (lavorazione_id, sequenza, id_foto, Foto) values (400, 1, 2, 'x')");
    righe = {a};
    auto w = apri(1);
    ASSERT_EQ(w->GetGRIL(1, 4), "ROSSI MARIO");
    // The photos of a reading that is gone stay where they are.
    edita::LetturaMostrata l;
    // The id has no reading, but work order 400 and sequence 1 are those of the real photo. The
    // call must give up with -2 because the reading is missing, and not delete by the other two
    // keys.
    l.id = a + 1000;
    l.idLavorazione = "400";
    l.sequenza = "1";
    EXPECT_EQ(edita::EliminaFotoInaccessibile(l), -2);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from foto"), "1");
    // The row disappears while the window still shows it. The second display finds nothing and has
    // to empty what the first one had filled.
    exec(siteDb(), QString("delete from letture where id=%1").arg(a));
    port.clear();
    w->MOSTRA_UTENTE();
    EXPECT_TRUE(port.saw("!", "Utente non trovato"));
    EXPECT_EQ(w->GetGRIL(1, 4), "");
    EXPECT_TRUE(w->tLettura->text().isEmpty());
    EXPECT_TRUE(w->lSegn[0]->text().isEmpty());
    EXPECT_FALSE(w->btSalva->isEnabled());
    EXPECT_FALSE(w->btElimina->isEnabled());
    port.clear();
    // Called directly, past the state of any button. What was kept of the reading is gone, so the
    // command stops before its question and the photo remains.
    w->btChiudiInaccCart_Click();
    EXPECT_FALSE(port.saw("?", "eliminare le relative foto")) << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from foto"), "1");
}

// The real date is set at the first change and kept through the later ones, and it is emptied when
// the date goes back to it.
TEST_F(Editor, DataCambiataTieneLaPrimaComeDataReale)
{
    // Starting from 01/01/2025, the choice of 02/01 stores 01/01 as the real date, and a further
    // choice of 03/01 leaves that as it is. Returning to 01/01 empties it, since the two would be
    // equal, and choosing 01/01 at once stores nothing.
    struct Caso {
        const char *scelte;
        const char *data, *reale;
    } casi[] = {{"02/01/2025", "02/01/2025", "01/01/2025"},
                {"02/01/2025,03/01/2025", "03/01/2025", "01/01/2025"},
                {"02/01/2025,01/01/2025", "01/01/2025", ""},
                {"01/01/2025", "01/01/2025", ""}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.scelte);
        QString data = "01/01/2025", reale;
        // The choices are applied one after the other to the same two variables, as in a window
        // where the date is changed several times before the save.
        for (const QString &s : QString::fromLatin1(c.scelte).split(','))
            edita::CambiaData(data, reale, s);
        EXPECT_EQ(data, c.data);
        EXPECT_EQ(reale, c.reale);
    }
}

// The picker is a modal window, so it is driven from a handler registered on the port: the handler
// gets the window, acts on it and returns its result, where 1 means accepted. The window then
// reads the property CodiceSelezionato.
TEST_F(Editor, ScattoDelCodiceSegnalazioneDalPicker)
{
    const qint64 a = lettura({{"segn1", "01"}});
    righe = {a};
    auto w = apri(1);
    // The picker lists the codes that go with a read water meter; a double click picks one.
    port.onModal("frm_Segnalazioni", [](QObject *o) {
        // The handler has only a QObject, so the filling is called by name. It must come before
        // the grid is inspected.
        QMetaObject::invokeMethod(o, "Apri");
        auto *g = o->findChild<platform::FlexGrid *>("Griglia");
        EXPECT_EQ(g->Rows(), 4); // header, 01, 20, 40
        EXPECT_EQ(g->TextMatrix(2, 0), "20");
        // Shown, the picker shows every code whole.
        auto *picker = qobject_cast<QWidget *>(o);
        picker->show();
        // The layout is settled when pending events have been handled; measured before that, the
        // rows could still have their old positions.
        QCoreApplication::processEvents();
        for (int r = 0; r < g->rowCount(); ++r)
            EXPECT_LE(g->visualRect(g->model()->index(r, 0)).bottom(), g->viewport()->height()) << "row " << r;
        picker->hide();
        // The choice is handed back in brackets and quotes, and the window turns it into code and
        // description. The argument 1 below is the second of the code boxes, counted from 0.
        o->setProperty("CodiceSelezionato", "('20')");
        return 1;
    });
    w->btOpenSegn_Click(1);
    EXPECT_EQ(w->lSegn[1]->text(), "   20 - Cambio cifre");
    port.onModal("frm_Segnalazioni", [](QObject *o) {
        o->setProperty("CodiceSelezionato", "###CANCELLASEGN###");
        return 1;
    });
    w->btOpenSegn_Click(1);
    EXPECT_TRUE(w->lSegn[1]->text().isEmpty());
    // The handler is removed, so that it does not answer for a picker opened later.
    port.onModal("frm_Segnalazioni", nullptr);
}

} // namespace

namespace {

// A look at the window: a replacement visit of a reading with its history, codes and position.
TEST_F(Editor, SchermataDellEditor)
{
    // The pictures are made for someone to look at and compared with nothing. Without a directory
    // in the variable the test is skipped before it touches the database.
    const QString cartella = qEnvironmentVariable("ZUX_SCREENSHOT_DIR");
    if (cartella.isEmpty())
        GTEST_SKIP() << "ZUX_SCREENSHOT_DIR not set";
    const qint64 a = lettura({{"segn1", "01"},
                              {"segn2", "40"},
                              {"presenza_sigillo", 2},
                              {"latitudine", "45,6983"},
                              {"longitudine", "9,6773"},
                              {"periodicita", "Y"},
                              {"nota", "MAT_OLD[OLD-11] in nicchia"},
                              {"matricola_nuova", "NEW-77"},
                              {"lettura_nuova", "3"},
                              {"letmin", "120"},
                              {"letmax", "180"},
                              {"data_lettura_precedente_ente", "01/01/2025"}});
    righe = {a};
    auto w = apri(1);
    w->show();
    w->grab().save(cartella + "/edita_lettura.png");
    w->hide();
    // A multi-rate reading with its bands, and the tap-point pairings of their client.
    Fuzioni::TabellaAppalti[3].ente_nome = "JEB";
    Fuzioni::TabellaAppalti[3].abilita_triorarie_energia = 255;
    main_prg::Azienda = "WUZ";
    // The record is altered in field 0 only, so the band values are the numbers of their fields
    // also in the picture.
    QStringList f = recordJeb().split(';');
    f[0] = "LETTURA PRODUZIONE";
    righe = {lettura({{"sequenza", 2}, {"fornitura", "E"}, {"extra", f.join(';')}, {"segn1", "01"}})};
    auto m = apri(1);
    m->show();
    m->grab().save(cartella + "/edita_lettura_multiorarie.png");
    Fuzioni::TabellaAppalti[3].ente_nome = "PRUV";
    exec(siteDb(), "insert into censimento_prese (progressivo, sequenza, codice_presa, stacco, matricola, lettura) "
                   "values (40, 1, 'P1', 'S1', 'M1', '10'), (40, 2, 'P2', 'S1', 'M2', '20')");
    m->MOSTRA_UTENTE();
    m->cekFiltraPresaStacco->setChecked(false);
    m->btMappature_Click();
    // Opening the panel can tick the filter again, so it is cleared once more. setChecked does not
    // emit clicked, and the command is therefore called by hand to reload the list without the
    // filter.
    m->cekFiltraPresaStacco->setChecked(false);
    m->cekFiltraPresaStacco_Click();
    m->grab().save(cartella + "/edita_lettura_mappature.png");
    m->hide();
    exec(siteDb(), "delete from censimento_prese");
}

} // namespace

namespace {

// Three kinds of cell: one that checks its value before writing it, a label that reacts to
// nothing, and a note that is written only if nobody else has changed it.
TEST_F(Editor, CelleDellaGrigliaCoordinateENoteEnte)
{
    const qint64 a = lettura({{"note", "vecchia nota"}});
    righe = {a};
    auto w = apri(1);
    // The accepted range ends between 47.5 and 47.51: the first answer is refused and the last
    // taken. An answer may use a comma or a dot, and it is stored with the comma, so 47.5 becomes
    // 47,5.
    struct Caso {
        const char *risposta;
        const char *avviso; // "" accepted
    } casi[] = {{"47,51", "La Latitudine non appartiene al territorio italiano"},
                {"abc", "Il valore immesso non è numerico"},
                {"47.5", ""}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.risposta);
        port.clear();
        port.answerInput(c.risposta);
        w->Griglia_DblClick(18, 2);
        if (*c.avviso)
            EXPECT_TRUE(port.saw("!", QString::fromUtf8(c.avviso))) << port.dump().toStdString();
        else
            EXPECT_EQ(colonna(a, "latitudine"), "47,5");
    }
    EXPECT_EQ(w->GetGRIL(18, 2), "47,5");
    // A label cell is not editable.
    port.clear();
    w->Griglia_DblClick(3, 1);
    EXPECT_TRUE(port.requests.isEmpty());
    // The client's meter note changes only while it is still the one shown.
    exec(siteDb(), QString("update letture set note='cambiata' where id=%1").arg(a));
    // The window still shows the old note while the table already holds another. The new text and
    // the yes are both given, and yet the write must not happen: it would wipe out a change the
    // operator has not seen.
    port.answerInput("nuova").answerYes();
    w->Griglia_DblClick(19, 4);
    EXPECT_EQ(colonna(a, "note"), "cambiata");
    EXPECT_TRUE(port.saw("!", "cambiate nel frattempo"));
}

// Goes through the panel of collected data: a double click asks for a new value, which waits in
// its own column until the save writes it.
TEST_F(Editor, DatiRilevatiSiCorreggonoSullaLetturaMostrata)
{
    const qint64 a = lettura({});
    // The second activity is inserted first. The panel follows activity_number and not the order
    // of insertion, so "accesso", number 1, is on row 1. Its three rows are the header and the two
    // activities.
    exec(siteDb(), QString("insert into letture_attivita (id_lettura, progressivo, act_type, act_name, act_value, "
                           "act_description, activity_number) values (%1, 99, 'T', 'nota_sito', 'cancello', "
                           "'cancello', 2), (%1, 99, 'T', 'accesso', 'libero', 'libero', 1)")
                       .arg(a));
    righe = {a};
    auto w = apri(1);
    w->lModifiche_Click();
    ASSERT_EQ(w->griglia_datirilevati->Rows(), 3);
    EXPECT_EQ(w->griglia_datirilevati->TextMatrix(1, 0), "accesso");
    port.answerInput("chiuso");
    w->griglia_datirilevati_DblClick(1);
    // Column 3 holds the value still to be saved and column 2 the stored one. An empty column 3
    // after the save shows that the panel has been read again.
    EXPECT_EQ(w->griglia_datirilevati->TextMatrix(1, 3), "chiuso");
    w->cSalva_Click();
    EXPECT_TRUE(port.saw("", "Modifiche dati rilevati salvate con successo"));
    EXPECT_EQ(scalar(siteDb(), QString("select act_value from letture_attivita where id_lettura=%1 and "
                                       "act_name='accesso'")
                                   .arg(a)),
              "chiuso");
    EXPECT_TRUE(w->griglia_datirilevati->TextMatrix(1, 3).isEmpty());
}

// The panel read again after its save is a refresh after the work: its first read failed, it is read
// once more and shows what was stored, with nothing to tell and nothing asked again.
TEST_F(Editor, DatiRilevatiSalvatiSiRileggonoDopoUnaLetturaFallita)
{
    const qint64 a = lettura({});
    exec(siteDb(), QString("insert into letture_attivita (id_lettura, progressivo, act_type, act_name, act_value, "
                           "act_description, activity_number) values (%1, 99, 'T', 'accesso', 'libero', 'libero', 1)")
                       .arg(a));
    righe = {a};
    auto w = apri(1);
    // The whole round in one function, because it has to run twice in the same way: once to find
    // the statement and once to make that statement fail.
    const auto salva = [&] {
        w->lModifiche_Click();
        port.answerInput("chiuso");
        w->griglia_datirilevati_DblClick(1);
        w->cSalva_Click();
    };
    const QString valore =
        QString("select act_value from letture_attivita where id_lettura=%1 and act_name='accesso'").arg(a);
    // The first run counts the statements and gives the position of the first read that follows
    // the update of the answers. Zero or less means that no such read took place, and the test has
    // nothing to make fail.
    const int k = zt::PosizioneDopo(salva, "update letture_attivita", "select");
    ASSERT_GT(k, 0) << "no read of the panel after its save";
    // The first run has really saved "chiuso". The value is set back so that the check after the
    // second run can tell whether that one saved as well.
    exec(siteDb(), QString("update letture_attivita set act_value='libero' where id_lettura=%1").arg(a));
    port.clear();
    ASSERT_TRUE(zt::ConIstruzioneFallita(k, salva));
    // Lets the panel's repeated read run, should it be waiting in the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(scalar(siteDb(), valore), "chiuso");
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    EXPECT_EQ(port.count("!"), 0) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("", "Modifiche dati rilevati salvate con successo")) << port.dump().toStdString();
    ASSERT_EQ(w->griglia_datirilevati->Rows(), 2);
    EXPECT_EQ(w->griglia_datirilevati->TextMatrix(1, 2), "chiuso");
    EXPECT_TRUE(w->griglia_datirilevati->TextMatrix(1, 3).isEmpty());
}

} // namespace

namespace {

// Three readings of one contract: one whose record has bands, one whose record has none, and one
// that is not electricity. The second shows that the bands are then kept for the contract, the
// third that they are kept for electricity only.
TEST_F(Editor, BandeMultiorarieDalRecordDelCliente)
{
    Fuzioni::TabellaAppalti[3].ente_nome = "KROLI_2015";
    Fuzioni::TabellaAppalti[3].abilita_triorarie_energia = 0;
    main_prg::Azienda = "BRAMVOLDERISCO";
    // The parts are separated by bars. The second, 0012.5, appears as 12 in the label beside the
    // second band, and the last, c4, fills the fourth box. The first band is not taken from here:
    // it shows the reading, 160.
    const qint64 fasce = lettura({{"fornitura", "E"},
                                  {"extra", "X|0012.5|8|9|1|Z|c2|c3|c4"},
                                  {"lettura_precedente_ente", "100"},
                                  {"lettura", "160"}});
    const qint64 senza = lettura({{"sequenza", 2}, {"fornitura", "E"}, {"extra", "semplice"}});
    const qint64 acqua = lettura({{"sequenza", 3}, {"fornitura", "A"}});
    righe = {fasce, senza, acqua};
    auto w = apri(1);
    EXPECT_EQ(w->lTipoRilevazione->text(), "Multiorarie");
    EXPECT_FALSE(w->fMultiorarie->isHidden());
    EXPECT_EQ(w->tA1->text(), "160");
    EXPECT_EQ(w->lA2->text(), "12");
    EXPECT_EQ(w->tAT->text(), "c4");
    EXPECT_TRUE(w->tR1->parentWidget()->isHidden());
    // The contract began with 0. Showing a record with bands has switched them on in the table in
    // memory, and this is what the next reading relies on.
    EXPECT_NE(Fuzioni::TabellaAppalti[3].abilita_triorarie_energia, 0);
    // The first band is the reading; the fourth is not a total here.
    w->tA1->setFocus();
    w->tA1->selectAll();
    QTest::keyClicks(w->tA1, "170");
    EXPECT_EQ(w->tLettura->text(), "170");
    EXPECT_EQ(w->tAT->text(), "c4");
    // The contract keeps its bands for its next electricity reading, whatever its record.
    w->btSucc_Click();
    EXPECT_EQ(w->lettura_id, senza);
    EXPECT_FALSE(w->fMultiorarie->isHidden());
    // The panel is open because of the contract, but the record has no parts to fill it with, so
    // the box must be empty and not hold the band of the reading before.
    EXPECT_EQ(w->tA2->text(), "");
    w->btSucc_Click();
    // The supply is "A" here, so the panel closes although the contract still has its bands
    // switched on.
    EXPECT_TRUE(w->fMultiorarie->isHidden());
    EXPECT_EQ(w->lTipoRilevazione->text(), "Lettura");
}

// Follows one layout through display, typing and save, then tries a record that is too short and a
// key for which no bands are drawn.
TEST_F(Editor, BandeConTotaliEChiaviSenzaDisegno)
{
    Fuzioni::TabellaAppalti[3].ente_nome = "JEB";
    Fuzioni::TabellaAppalti[3].abilita_triorarie_energia = 255;
    main_prg::Azienda = "WUZ";
    QStringList f = recordJeb().split(';');
    f[0] = "LETTURA PRODUZIONE";
    const qint64 jeb = lettura({{"fornitura", "E"}, {"extra", f.join(';')}, {"segn1", "01"}});
    const qint64 corta = lettura({{"sequenza", 2}, {"fornitura", "E"}, {"extra", "1;2;3"}});
    righe = {jeb, corta};
    auto w = apri(1);
    EXPECT_EQ(w->lA1->text(), "1");
    // The numbers are the fields they come from: label 1, first box 19, first production box 43.
    // The production total is computed: 43 + 44 + 45 = 132, and not the 46 that the record holds
    // in its last field.
    EXPECT_EQ(w->tA1->text(), "19");
    EXPECT_EQ(w->tProd1->text(), "43");
    EXPECT_EQ(w->tProdT->text(), "132");
    EXPECT_TRUE(w->LetturaDiProduzione);
    EXPECT_FALSE(w->btMostraLettureProduzione->isHidden());
    w->tA2->setFocus();
    w->tA2->selectAll();
    QTest::keyClicks(w->tA2, "1.5");
    // The total follows the typing: 19 + 1.5 + 21 = 41.5, where 20 was in the second box before.
    EXPECT_EQ(w->tAT->text(), "41.5");
    // The save writes the bands into the record and takes the reading from them.
    w->tAT->setText("41.5");
    w->tRT->setText("69");
    w->tPT->setText("78");
    w->tProdT->setText("132");
    w->btSalva_Click();
    EXPECT_TRUE(port.saw("", "La lettura è stata salvata con successo")) << port.dump().toStdString();
    // The second band goes back to field 20, where it was read, and the production total to field
    // 46. The reading becomes 132 as well: in a production record it is taken from that total.
    const QStringList salvato = colonna(jeb, "extra").split(';');
    EXPECT_EQ(salvato.value(20), "1.5");
    EXPECT_EQ(salvato.value(46), "132");
    EXPECT_EQ(colonna(jeb, "lettura"), "132");
    // A record too short for its layout: the message, and the panel all the same.
    port.clear();
    w->btSucc_Click();
    EXPECT_TRUE(port.saw("#", "Errore nel visualizzare le letture multiorarie")) << port.dump().toStdString();
    EXPECT_FALSE(w->fMultiorarie->isHidden());
    // The reading before was one of production. The mark must fall even though the bands of this
    // one could not be read.
    EXPECT_FALSE(w->LetturaDiProduzione);
    // A key whose bands are not drawn: the band boxes are disabled and their labels hidden.
    Fuzioni::TabellaAppalti[3].ente_nome = "PELTORIA";
    main_prg::Azienda = "PELTORIA";
    port.clear();
    // This key opens a window of its own while the reading is being displayed, so the answer has
    // to be queued before the move.
    port.answerModal(0); // its register window, left without saving
    w->btPrec_Click();
    EXPECT_FALSE(w->fMultiorarie->isHidden());
    EXPECT_FALSE(w->tP3->isEnabled());
    EXPECT_TRUE(w->lA1->isHidden());
    EXPECT_TRUE(w->tA1->text().isEmpty());
}

} // namespace

namespace {

TEST_F(Editor, RiepilogoDelContrassegnoEDellUltimoSalvataggio)
{
    // The table is indexed by the user's id. It is shared by the whole program, so both entries
    // are emptied at the end of the test.
    caricamenti::TabellaUtilizzatori[7] = {7, "Bianchi"};
    caricamenti::TabellaUtilizzatori[9] = {9, "Verdi"};
    exec(mainDb(), "delete from utilizzatori_logs");
    // Two entries belong to supply point 123 in work order 40, and the later one, by user 9, is
    // the last save. The third is later still but belongs to work order 41, so it must not be
    // chosen.
    exec(mainDb(), "insert into utilizzatori_logs (id_utilizzatore, data, lavorazione_progressivo, azione, log) values "
                   "(7, '2025-03-01 10:00:00', '40', 'Edita Lettura-Salva lettura', 'Modificata lettura - pdr: 123 "
                   "lav.: 40 Query: x'), (9, '2025-03-02 11:00:00', '40', 'Edita Lettura-Salva lettura', 'Modificata "
                   "lettura - pdr: 123 lav.: 40 Query: y'), (7, '2025-03-03 12:00:00', '41', 'x', 'Modificata "
                   "lettura - pdr: 123 lav.: 41 Query: z')");
    // The record needs its three parts: mark, user and moment. A blank one gives an empty summary
    // and is no error, while "X;007" lacks the moment and sets ok to false. A user of 0 or "abc"
    // only leaves the name empty. Names are written in capitals.
    struct Caso {
        const char *nome, *record, *pdr;
        bool ok;
        QString atteso;
    } casi[] = {
        {"vuoto", " ", "123", true, ""},
        {"con ultimo salvataggio", "X;007;01/03/2025 09:00:00", "123", true,
         "Ultimo contrassegno immesso          : X\r\nModificato dall'operatore            : BIANCHI\r\n"
         "Data modifica contrassegno           : 01/03/2025 09:00:00\r\n\r\n"
         "Modifica record lettura effettuata da: VERDI\r\nData e ora ultima modifica           : "},
        {"utente zero, nessun log", "S;0;02/03/2025", "999", true,
         "Ultimo contrassegno immesso          : S\r\nModificato dall'operatore            : \r\n"
         "Data modifica contrassegno           : 02/03/2025\r\n\r\n"},
        {"pdr non numerico", "S;abc;02/03/2025", "IT-1", true,
         "Ultimo contrassegno immesso          : S\r\nModificato dall'operatore            : \r\n"
         "Data modifica contrassegno           : 02/03/2025\r\n\r\n"},
        {"record incompleto", "X;007", "123", false, ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        bool ok = false;
        const QString r =
            edita::RiepilogoContrassegno("40", QString::fromLatin1(c.record), QString::fromLatin1(c.pdr), &ok);
        EXPECT_EQ(ok, c.ok);
        // An expected text that ends with a colon and a space stops before the moment of the last
        // save, so only the beginning is compared. The other cases are compared whole.
        if (c.atteso.endsWith(": "))
            EXPECT_TRUE(r.startsWith(c.atteso)) << r.toStdString();
        else
            EXPECT_EQ(r, c.atteso);
    }
    // A record the window cannot read: the error box, and nothing else.
    const qint64 a = lettura({{"flag_controllata", "X"}, {"controllata_da", "X;7"}});
    righe = {a};
    auto w = apri(1);
    port.clear();
    // The number 12 is the phase passed in by the caller. It comes back in the error text with the
    // id of the reading shown, so the box tells where the summary was asked for.
    EXPECT_TRUE(w->RecuperaOperatoreDiContrassegno("40", 1, "X;7", 12, "123").isEmpty());
    EXPECT_TRUE(port.saw("#", "alla fase [ 12 ] con id=" + QString::number(a))) << port.dump().toStdString();
    caricamenti::TabellaUtilizzatori[7] = {};
    caricamenti::TabellaUtilizzatori[9] = {};
}

// Two registers of a gas meter share one row of a small grid. The first is the reading itself and
// the second an activity answer, so one save has to write to two tables.
TEST_F(Editor, DueRegistriSiCorreggonoESiSalvano)
{
    main_prg::Azienda = "BIRGANO";
    // The history is switched on beforehand. Opening this reading must switch it off, both on
    // screen and in the stored setting, which the checks below find unticked and "0".
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "mostra_storico_in_edita", "1");
    const qint64 gas = lettura({{"fornitura", "G"}, {"segn1", "01"}, {"lettura", "150"}});
    exec(siteDb(), QString("insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) "
                           "values (%1, 'T', 'correttore', '140', '140')")
                       .arg(gas));
    righe = {gas};
    auto w = apri(1);
    EXPECT_EQ(w->lTipoRilevazione->text(), "Lettura GAS");
    EXPECT_FALSE(w->fMultiletture->isHidden());
    EXPECT_FALSE(w->cMostraStorico->isChecked());
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "mostra_storico_in_edita", ""), "0");
    // The answers serve the two double clicks in order: 155 for column 0, which is the reading,
    // and 145 for column 1, which is the second register.
    port.answerInput("155").answerInput("145");
    w->griglia_multi_letture_DblClick(1, 0);
    w->griglia_multi_letture_DblClick(1, 1);
    EXPECT_EQ(w->griglia_multi_letture->TextMatrix(1, 1), "145");
    w->btSalva_Click();
    EXPECT_TRUE(port.saw("", "La lettura è stata salvata con successo")) << port.dump().toStdString();
    // The first value goes to the reading's column. The second goes to the answer's value and
    // description alike, hence "145/145" where both were 140.
    EXPECT_EQ(colonna(gas, "lettura"), "155");
    EXPECT_EQ(scalar(siteDb(), QString("select concat(act_value, '/', act_description) from letture_attivita where "
                                       "id_lettura=%1")
                                   .arg(gas)),
              "145/145");
    // Elsewhere the grid is not edited.
    main_prg::Azienda = "DEMO";
    port.clear();
    w->griglia_multi_letture_DblClick(1, 0);
    EXPECT_TRUE(port.requests.isEmpty());
}

} // namespace

namespace {

// The registers are kept in a record of fixed positions and corrected in a modal window that opens
// with the reading. The test leaves that window three ways: without saving, with a value that does
// not fit, and with a good one.
TEST_F(Editor, RegistriDiUnClienteNellaLoroFinestra)
{
    Fuzioni::TabellaAppalti[3].ente_nome = "PELTORIA";
    Fuzioni::TabellaAppalti[3].flag_decimali = true;
    main_prg::Azienda = "PELTORIA";
    // Blanks stand for registers the meter does not have. Each replace puts in as many characters
    // as it takes out, 10, 12 and 20, because a difference would shift all the positions after it.
    QString record(178, ' ');
    // Registers 1 and 2 have a previous value; the others are absent from this meter.
    record.replace(45, 10, "000100.000");
    record.replace(55, 12, "000123.45001");
    record.replace(67, 20, "000050.000000060.000");
    // The supply is in lower case and still counts as electricity. The column says 1 on purpose:
    // the box must show the record's 000123.450, taken from position 55, with the code 01 that
    // follows it.
    const qint64 e = lettura({{"fornitura", "e"}, {"extra", record}, {"lettura", "1"}});
    const qint64 g = lettura({{"sequenza", 2}, {"fornitura", "G"}, {"extra", record}});
    righe = {e, g};
    // Left without saving: the raw record's reading and code are shown.
    port.answerModal(0);
    auto w = apri(1);
    EXPECT_EQ(w->lTipoRilevazione->text(), "Energia");
    EXPECT_EQ(w->tLettura->text(), "000123.450");
    EXPECT_TRUE(w->lSegn[0]->text().startsWith("   01")) << w->lSegn[0]->text().toStdString();
    // A register too large for its ten characters: refused with a word, the window stays open and
    // the record is the one shown.
    port.onModal("frm_controlli_energia_QV", [](QObject *o) {
        auto *f = qobject_cast<QDialog *>(o);
        // Written with three decimals like the others, 1234567 becomes 1234567.000. That is eleven
        // characters where the record has ten, so the value would run into the next field.
        f->findChild<QLineEdit *>("tRegistro_1")->setText("1234567");
        QMetaObject::invokeMethod(f->findChild<QPushButton *>("btSalva"), "click");
        // A result of 0 means that the window has not been accepted, so the caller keeps the
        // record it had.
        EXPECT_EQ(f->result(), 0);
        return f->result();
    });
    w->MOSTRA_UTENTE();
    EXPECT_TRUE(port.saw("!", "1234567 di Attiva KWH2 non entra nel record")) << port.dump().toStdString();
    EXPECT_EQ(w->New_campo_extra_energia, record);
    EXPECT_EQ(w->tLettura->text(), "000123.450");
    // Saved there: the new record is the one shown and stored.
    port.onModal("frm_controlli_energia_QV", [](QObject *o) {
        auto *f = qobject_cast<QDialog *>(o);
        // Typed as 200.5, the value is padded to the ten characters of its place: 000200.500.
        f->findChild<QLineEdit *>("tRegistro_0")->setText("200.5");
        QMetaObject::invokeMethod(f->findChild<QPushButton *>("btSalva"), "click");
        return f->result();
    });
    w->MOSTRA_UTENTE();
    EXPECT_EQ(w->tLettura->text(), "000200.500");
    EXPECT_EQ(w->New_campo_extra_energia.mid(55, 10), "000200.500");
    w->btSalva_Click();
    EXPECT_TRUE(port.saw("", "La lettura è stata salvata con successo")) << port.dump().toStdString();
    // The record and the reading column must both carry the corrected register: one is read again
    // by position, the other is what the rest of the program takes as the reading.
    EXPECT_EQ(colonna(e, "extra").mid(55, 10), "000200.500");
    EXPECT_EQ(colonna(e, "lettura"), "000200.500");
    EXPECT_FALSE(port.saw("?", "nemmeno una lettura"));
    // Gas readings of the same client have no register window.
    port.clear();
    w->btSucc_Click();
    EXPECT_EQ(w->lTipoRilevazione->text(), "Lettura");
}

} // namespace

namespace {

TEST_F(Editor, CollegamentoDelPuntoDiErogazione)
{
    exec(siteDb(), "delete from punti_erogazione");
    // The first point has the user code 0 and is free, the second already has a user. Only a free
    // one may be linked.
    exec(siteDb(), "insert into punti_erogazione (punto_presa_id, punto_erogazione_id, codice_utente) values "
                   "('PRESA001', 'EROG0001', '0'), ('PRESA001', 'EROG0002', 'U77')");
    const qint64 a = lettura({});
    righe = {a};
    auto w = apri(1);
    struct Caso {
        const char *risposta;
        bool collegato;
    } casi[] = {{"PRESA001EROG0002", false}, {"PRESA001-EROG0001", true}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.risposta);
        // The cells are set by hand before each answer: the state, the user code CU1 that is to be
        // linked, and a dash that stands for no link yet. The dash must remain when the link is
        // refused.
        w->GRIL(3, 2, "LET");
        w->GRIL(7, 2, "CU1");
        w->GRIL(21, 3, "Presa");
        w->GRIL(21, 5, "-");
        port.clear();
        port.answerInput(QString::fromLatin1(c.risposta));
        w->Griglia_DblClick(21, 5);
        EXPECT_EQ(port.saw("#", "sovrascrivere il punto erogazione"), !c.collegato) << port.dump().toStdString();
        EXPECT_EQ(w->GetGRIL(21, 5), c.collegato ? QString::fromLatin1(c.risposta) : QString("-"));
    }
    // The link is stored as the user code of the grid, on the chosen point only. The refused one
    // still has its column empty.
    EXPECT_EQ(scalar(siteDb(), "select campo_collegato from punti_erogazione where punto_erogazione_id='EROG0001'"),
              "CU1");
    EXPECT_EQ(scalar(siteDb(), "select campo_collegato from punti_erogazione where punto_erogazione_id='EROG0002'"),
              "");
    // Already linked: nothing is asked.
    port.clear();
    // The last case has left the linked point in the cell in place of the dash, and this is enough
    // for a double click to do nothing.
    w->Griglia_DblClick(21, 5);
    EXPECT_TRUE(port.requests.isEmpty());
    exec(siteDb(), "delete from punti_erogazione");
}

} // namespace

namespace {

TEST_F(Editor, PannelloMappatureFiltraESalva)
{
    Fuzioni::TabellaAppalti[3].ente_nome = "PRUV";
    exec(siteDb(), "delete from censimento_prese");
    // The third pairing has the same tap point and branch as the first but belongs to work order
    // 41. It must appear neither with the filter nor without it.
    exec(siteDb(), "insert into censimento_prese (progressivo, sequenza, codice_presa, stacco, matricola) values "
                   "(40, 1, 'P1', 'S1', 'M1'), (40, 2, 'P2', 'S1', 'M2'), (41, 1, 'P1', 'S1', 'M3')");
    const qint64 a = lettura({});
    righe = {a};
    auto w = apri(1);
    EXPECT_FALSE(w->btMappature->isHidden());
    // The filter takes the tap point and the branch from these two cells, so they are set before
    // the panel opens.
    w->GRIL(21, 4, "P1");
    w->GRIL(21, 2, "S1");
    w->btMappature_Click();
    EXPECT_FALSE(w->frMappature->isHidden());
    EXPECT_TRUE(w->cekFiltraPresaStacco->isChecked());
    EXPECT_EQ(w->tPresaDaPruv->text(), "P1");
    // The header and one pairing with the filter on; without it the header and the two of work
    // order 40, which makes three.
    ASSERT_EQ(w->griglia_mappature->Rows(), 2);
    EXPECT_EQ(w->griglia_mappature->TextMatrix(1, 10), "M1");
    w->cekFiltraPresaStacco->setChecked(false);
    w->cekFiltraPresaStacco_Click();
    EXPECT_EQ(w->griglia_mappature->Rows(), 3);
    // Saving: a cancelled dialog writes nothing; a chosen file gets the list.
    const QString cartella = QDir::temp().filePath("mappature_test");
    // Whatever an earlier run has left is removed first: below, the directory has to be empty for
    // the cancelled dialog to prove that nothing was written.
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    main_prg::DirOUT = cartella;
    port.clear();
    port.cancel();
    w->tEsporta_Click();
    // The dialog is offered a name made of the output directory, the client and the work order.
    // Only the beginning is compared, as the rest of the name may vary. A missing request gives an
    // empty value here and the check fails without a crash.
    EXPECT_TRUE(port.requests.value(0).value.startsWith(cartella + "/Mappature_Pruv_Lav_40_"))
        << port.dump().toStdString();
    EXPECT_TRUE(QDir(cartella).isEmpty());
    EXPECT_FALSE(port.saw("", "è stato creato"));
    port.answerFile(cartella + "/m.xlsx");
    w->tEsporta_Click();
    EXPECT_TRUE(QFile::exists(cartella + "/m.xlsx"));
    EXPECT_TRUE(port.saw("", "è stato creato"));
    // The panel stays on the next reading; an empty list is not saved.
    w->btEsciMappature_Click();
    EXPECT_TRUE(w->frMappature->isHidden());
    exec(siteDb(), "delete from censimento_prese");
    // Reloads the list from the table, now empty, so that the save finds a grid with no data.
    w->cekFiltraPresaStacco_Click();
    port.clear();
    w->tEsporta_Click();
    EXPECT_TRUE(port.saw("", "Non ci sono dati da salvare"));
    main_prg::DirOUT.clear();
    QDir(cartella).removeRecursively();
}

} // namespace

namespace {

TEST_F(Editor, UnaLetturaTeleletteMostraGialliGiornoOraELettura)
{
    exec(siteDb(), "alter table letture add column if not exists telelettura int default 0");
    // The column exists for this test alone. The guard removes it however the test ends, even when
    // something returns early.
    const auto togli = qScopeGuard([this] { exec(siteDb(), "alter table letture drop column if exists telelettura"); });
    const qint64 id = lettura({{"telelettura", 1}, {"lettura", "120"}, {"ora_lettura", "10:00"}});
    righe = {id};
    auto w = apri(1);
    EXPECT_TRUE(w->windowTitle().startsWith("UTENZA TELELETTA")) << w->windowTitle().toStdString();
    // The three fields take the yellow as a background in their own style sheet, so each one is
    // asked for it.
    for (QWidget *c : std::initializer_list<QWidget *>{w->lData, w->tOra, w->tLettura}) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_TRUE(c->styleSheet().contains("background-color: #ffff00")) << c->styleSheet().toStdString();
    }
    // A reading that came in remotely is not corrected here.
    EXPECT_FALSE(w->btSalva->isEnabled());
}

TEST_F(Editor, LetturaArchiviataSiMostraSenzaScrivere)
{
    // A current reading and an archived one that happen to share one id.
    const qint64 attuale = lettura({{"autolettura", 0}});
    // The archived row takes the id of the current one, and all its values differ. If a command
    // wrote to the wrong table by id alone, the current reading would show it.
    exec(siteDb(), QString("insert into letture_archivio (id, appalto_id, progressivo, sequenza, stato, utente, "
                           "matricola, lettura, data_lettura, ora_lettura, extra) values (%1, 3, 12, 1, 'SPE', "
                           "'ARCHIVIATO', 'M9', '77', '01/02/2020', '09:00:00', 'VECCHIO')")
                       .arg(attuale));
    // The name of this table is what turns the editor into a viewer. It has to be set before the
    // window opens.
    main_prg::TabellaLetture = "letture_archivio";
    righe = {attuale};
    auto w = apri(1);
    EXPECT_EQ(w->GetGRIL(1, 4), "ARCHIVIATO");
    EXPECT_TRUE(w->windowTitle().endsWith("sola consultazione")) << w->windowTitle().toStdString();
    EXPECT_FALSE(w->btSalva->isEnabled());
    EXPECT_FALSE(w->btElimina->isEnabled());
    port.clear();
    w->tLettura->setText("80");
    w->btSalva_Click();
    w->ContrassegnaLettura("X");
    w->lAutolettura_Click();
    w->Griglia_DblClick(18, 2);
    // Four commands, four warnings: save, mark, self-reading and the cell of the latitude. They
    // are called directly, so each has to check for itself and cannot rely on a disabled button.
    // Typing in the box gives no warning.
    EXPECT_EQ(port.count("!"), 4) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "lavorazione archiviata"));
    EXPECT_EQ(colonna(attuale, "lettura"), "150");
    EXPECT_EQ(colonna(attuale, "flag_controllata"), "");
    EXPECT_EQ(colonna(attuale, "autolettura"), "0");
    // Both columns in one value: 77 means the old reading with an empty mark, while a mark written
    // by mistake would give 77X.
    EXPECT_EQ(scalar(siteDb(), "select concat(lettura, flag_controllata) from letture_archivio"), "77");
    EXPECT_FALSE(w->Vigile_Modifiche);
    exec(siteDb(), "delete from letture_archivio");
}

TEST_F(Editor, GirocontatoreEAutolettura)
{
    // The question is allowed for the contract by this entry of the table in memory; the command
    // further down depends on the installation and the client.
    Fuzioni::TabellaAppalti[3].gestisci_girocontatore = true;
    // Leaving the reading box: the roll-over question only where the meter can have rolled over. The
    // digit count is the grid's as it stands: one typed on site before the reading counts.
    struct Caso {
        const char *nome, *precedente, *nuova, *cifre, *digitate; // digitate: typed into the grid first
        int risposta;                                             // 1 yes, 0 no, -1 not asked
        const char *flag, *consumo;
    } casi[] = {
        {"giro confermato", "99950", "20", "5", nullptr, 1, "G", "70"},
        {"giro negato", "99950", "20", "5", nullptr, 0, "I", "-99930"},
        {"cifre diverse dalla precedente", "950", "20", "5", nullptr, -1, "I", "-930"},
        {"lettura non cambiata", "99950", "99990", "5", nullptr, -1, "L", "40"},
        {"cifre trovate sul posto", "99950", "20", "", "5", 1, "G", "70"},
        {"cifre trovate diverse", "99950", "20", "5", "4", -1, "I", "-99930"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        righe = {lettura({{"lettura_precedente_ente", c.precedente}, {"cifre", c.cifre}, {"lettura", "99990"}})};
        auto w = apri(1);
        port.clear();
        if (c.digitate) {
            port.answerInput(QString::fromLatin1(c.digitate));
            // The digit count found on site goes into column 5 and prevails over the stored one: 4
            // against a stored 5 no longer matches the five digits of 99950, so the question is
            // not asked.
            w->Griglia_DblClick(8, 5);
            ASSERT_EQ(w->GetGRIL(8, 5), QString::fromLatin1(c.digitate)) << port.dump().toStdString();
        }
        if (c.risposta == 1)
            port.answerYes();
        else if (c.risposta == 0)
            port.answerNo();
        w->tLettura->setText(QString::fromLatin1(c.nuova));
        // The consumption is computed first, because the check on leaving the box judges a
        // negative one. Both are called by hand, as the box never has the focus here.
        w->AggiornaConsumo();
        w->tLettura_Validate();
        EXPECT_EQ(port.saw("?", "si tratta di un girocontatore?"), c.risposta >= 0) << port.dump().toStdString();
        EXPECT_EQ(w->lFlag->text(), QString::fromLatin1(c.flag));
        EXPECT_EQ(w->lConsumo->text(), QString::fromLatin1(c.consumo));
        exec(siteDb(), "delete from letture");
    }
    // The command: only for the installations and clients that have it, asked even on a positive
    // consumption, and not again once the mark is set.
    const qint64 a = lettura({{"progressivo", 41}, {"lavorazione_id", 410}});
    righe = {a};
    auto w = apri(1);
    port.clear();
    w->btGirocontatore_Click();
    // The installation in use does not have the command, so nothing is asked. The change on the
    // next line makes it available without reopening the window.
    EXPECT_TRUE(port.requests.isEmpty());
    main_prg::Azienda = "GALZO";
    port.answerYes();
    w->btGirocontatore_Click();
    EXPECT_TRUE(port.saw("?", "CONSUMO NEGATIVO"));
    EXPECT_EQ(w->lFlag->text(), "G");
    port.clear();
    w->btGirocontatore_Click();
    EXPECT_TRUE(port.requests.isEmpty());
    // The self-reading mark goes to the reading shown, whatever work order is open, at each click.
    w->lAutolettura_Click();
    EXPECT_EQ(colonna(a, "autolettura"), "1");
    w->lAutolettura_Click();
    EXPECT_EQ(colonna(a, "autolettura"), "0");
    EXPECT_TRUE(w->Vigile_Modifiche);
}

} // namespace

namespace {

// A switch kept in the settings whose save fails stays as it is stored, on screen and in use, and the
// failure is told.
TEST_F(Editor, InterruttoreNonSalvatoRestaComeSalvato)
{
    righe = {lettura({})};
    // The last member returns the state as text, "0" or "1", for all four switches, so that they
    // can be compared in one way although one is a global string and the others are booleans.
    struct Caso {
        const char *chiave;
        std::function<void(frm_Edita_Lettura &)> premi;
        std::function<QString(frm_Edita_Lettura &)> stato;
    };
    const QList<Caso> casi{
        {"mostra_foto_in_edita", [](frm_Edita_Lettura &w) { w.cMostraFoto->setChecked(true); },
         [](frm_Edita_Lettura &w) { return QString::number(w.cMostraFoto->isChecked()); }},
        {"mostra_storico_in_edita", [](frm_Edita_Lettura &w) { w.cMostraStorico->setChecked(true); },
         [](frm_Edita_Lettura &w) { return QString::number(w.cMostraStorico->isChecked()); }},
        {"mappa_gps_attiva", [](frm_Edita_Lettura &w) { w.img_gps_on_Click(); },
         [](frm_Edita_Lettura &w) { return QString::number(w.MappaGpsAttiva); }},
        {"orientamento_foto", [](frm_Edita_Lettura &w) { w.lInfo_Click(); },
         [](frm_Edita_Lettura &) { return main_prg::orientamento_foto; }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.chiave);
        auto w = apri(1);
        for (QCheckBox *x : {w->cMostraFoto, w->cMostraStorico}) {
            // With its signals blocked the box can be put in its starting state without running
            // the command behind it, which would store the setting before the test begins.
            const QSignalBlocker fermo(x);
            x->setChecked(false);
        }
        w->MappaGpsAttiva = false;
        main_prg::orientamento_foto = "0";
        const auto salvata = [&c] {
            return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", c.chiave, "nessuna");
        };
        // Read before the attempt, with "nessuna" for a key that is absent. The check at the end
        // therefore also notices a key that has been created.
        const QString prima = salvata();
        port.clear();
        {
            platform::writeprobe::Watch sonda;
            // The first write fails, whoever makes it. The check on the writer's name proves that
            // it was the settings that failed and not some other file. The watch ends with the
            // block, before the state is read.
            sonda.failAt(1);
            c.premi(*w);
            EXPECT_EQ(sonda.failed().writer, "SettingsStore");
        }
        EXPECT_EQ(c.stato(*w), "0");
        EXPECT_EQ(salvata(), prima);
        EXPECT_TRUE(port.saw("#", "Errore scrittura ini")) << port.dump().toStdString();
    }
}

TEST_F(Editor, MappaNelRiquadroESuoInterruttore)
{
    // Takes the place of the browser and keeps the addresses it is given. It is a local object, so
    // its handlers have to be removed before the test returns, or Qt would call into one that no
    // longer exists.
    zt::BrowserFinto browser;
    QDesktopServices::setUrlHandler("http", &browser, "apri");
    main_prg::ChiaveMappa = "K1";
    auto imposta = [](const char *chiave, const char *valore) {
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", QString::fromLatin1(chiave),
                                    QString::fromLatin1(valore));
    };
    auto impostazione = [] {
        return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "mappa_gps_attiva", "");
    };
    imposta("server_mappe", "http://mappe.example");
    imposta("mappa_gps_attiva", "1");
    // Three positions: a whole one, one without a longitude and one without a latitude. The
    // columns use the decimal comma.
    const qint64 a = lettura({{"latitudine", "45,5"}, {"longitudine", "9,25"}});
    const qint64 b = lettura({{"sequenza", 2}, {"latitudine", "45,5"}, {"longitudine", ""}});
    const qint64 c = lettura({{"sequenza", 3}, {"latitudine", ""}, {"longitudine", "9,25"}});
    righe = {a, b, c};
    auto w = apri(1);
    EXPECT_FALSE(w->fGps->isHidden());
    EXPECT_FALSE(w->img_gps_on->isHidden());
    if (const QString cartella = qEnvironmentVariable("ZUX_SCREENSHOT_DIR"); !cartella.isEmpty()) {
        w->show();
        w->grab().save(cartella + "/edita_lettura_mappa.png");
        w->hide();
    }
    // The part the two pages share. The decimal comma has become a dot, blanks are written as plus
    // signs and the comma of the address as %2C, so that they do not break the query.
    const QString corpo = "numpunti=1&latitudini=45.5&longitudini=9.25&nomi=Pos.+buona&indirizzi=VIA+ROMA%2C+12+-+"
                          "BERGAMO&tipi=buona&cliente=K1";
    EXPECT_EQ(w->UrlMappaContatore, "http://mappe.example/maps/openlayers/openstreetmap_uno.php?apikey=K1&larghezza=&"
                                    "altezza=&" +
                                        corpo);
    // The same address as in the frame but with a size, 610 by 305, where the frame leaves both
    // empty.
    w->btApriMappa_Click();
    ASSERT_EQ(browser.aperti.size(), 1);
    EXPECT_EQ(browser.aperti[0],
              "http://mappe.example/maps/openlayers/openstreetmap_uno.php?apikey=K1&larghezza=610&altezza=305&" +
                  corpo);
    // The switch: off hides the frame and is stored, on draws it again.
    w->img_gps_on_Click();
    EXPECT_TRUE(w->fGps->isHidden());
    EXPECT_EQ(impostazione(), "0");
    w->img_gps_on_Click();
    EXPECT_FALSE(w->fGps->isHidden());
    EXPECT_EQ(impostazione(), "1");
    // "Gps Web": the older page, without the client's key in the body; the frame's map stays hidden.
    w->btGpsWeb_Click();
    ASSERT_EQ(browser.aperti.size(), 2);
    // The older page gets the same body without its last parameter, so the expected text is cut by
    // the length of that parameter.
    EXPECT_EQ(browser.aperti[1],
              "http://mappe.example/maps/googlemap_new_per_ZUX_4.php?apikey=K1&larghezza=&altezza=&" +
                  corpo.chopped(QString("&cliente=K1").size()));
    EXPECT_TRUE(w->WebBrowser1->isHidden());
    EXPECT_FALSE(w->fGps->isHidden());
    // A latitude without a longitude: the position is not whole, the map gets a longitude of 0.
    w->btSucc_Click();
    EXPECT_TRUE(w->img_gps_on->isHidden());
    EXPECT_FALSE(w->img_gps_off->isHidden());
    EXPECT_FALSE(w->WebBrowser1->isHidden());
    EXPECT_TRUE(w->UrlMappaContatore.contains("&longitudini=0&"));
    // No latitude: no frame and no address.
    w->btSucc_Click();
    EXPECT_TRUE(w->fGps->isHidden());
    EXPECT_TRUE(w->UrlMappaContatore.isEmpty());
    // What stands between the map and the browser is told as it is; nothing reaches the browser.
    const struct {
        const char *nome, *server;
        bool rete, conBrowser;
        const char *titolo;
    } casi[] = {
        {"a map server that is no web address", "ftp://mappe.example", true, true, "Indirizzo mappa non valido"},
        {"no network", "https://mappe.example", false, true, "Connessione Internet Assente"},
        {"no browser", "https://mappe.example", true, false, "Browser non disponibile"},
    };
    // Each pass changes one condition and puts it back at its end. The count of opened addresses
    // must stay at 2, the number reached above.
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.nome);
        imposta("server_mappe", caso.server);
        platform::setNetworkConnected(caso.rete);
        if (!caso.conBrowser)
            QDesktopServices::unsetUrlHandler("https");
        port.clear();
        w->btGpsWeb_Click();
        EXPECT_EQ(port.messages().size(), 1) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("!", caso.titolo)) << port.dump().toStdString();
        EXPECT_EQ(browser.aperti.size(), 2);
        // Also the first registration for https: the pass with the ftp address does not need it,
        // and the ones that follow start with it in place.
        QDesktopServices::setUrlHandler("https", &browser, "apri");
        platform::setNetworkConnected(true);
    }
    QDesktopServices::unsetUrlHandler("https");
    imposta("server_mappe", "");
    imposta("mappa_gps_attiva", "0");
    main_prg::ChiaveMappa.clear();
    QDesktopServices::unsetUrlHandler("http");
}

} // namespace

namespace {

// Looks at which photos a display asks for and by which way, without fetching any. The buttons are
// checked apart, because a photo can be requested without its flag, and a flag can be set without
// a request.
TEST_F(Editor, FotoSecondoArchivioERegoleDelCliente)
{
    struct Caso {
        const char *nome, *cliente, *azienda;
        QVariantMap riga;
        const char *token;
        bool tabella; // photos kept in the photo table
        const char *sede;
        const char *richieste; // tile:way:photo, R rest, P photo page, T table
        const char *bottoni;   // photo flags 1 to 6
    } casi[] = {
        {"nessuna foto", "ACQUE DEL SERIO", "DEMO", {}, "", false, "", "", "000000"},
        {"pagina delle foto",
         "ACQUE DEL SERIO",
         "DEMO",
         {{"flag_foto_2", 1}, {"flag_foto_4", 1}},
         "",
         false,
         "",
         "2:P:2 4:P:4",
         "010100"},
        {"interfaccia rest",
         "ACQUE DEL SERIO",
         "DEMO",
         {{"flag_foto_1", 1}, {"flag_foto_5", 1}},
         "T",
         false,
         "",
         "1:R:1 5:R:5",
         "100010"},
        {"codice 4 di un cliente", "FELSORBI", "GPS", {{"segn1", "4"}}, "", false, "", "4:P:4", "000000"},
        {"codice 04 non vale", "FELSORBI", "GPS", {{"segn1", "04"}}, "", false, "", "", "000000"},
        {"foto F di una sostituzione", "DULM_NEW", "DEMO", {{"segn1", "j"}}, "", false, "", "5:P:F", "000000"},
        {"tabella: foto 5 senza tessera",
         "ACQUE DEL SERIO",
         "DEMO",
         {{"flag_foto_1", 1}, {"flag_foto_5", 1}},
         "",
         true,
         "",
         "1:T:1",
         "100010"},
        {"lettura sul terminale di una sede",
         "ACQUE DEL SERIO",
         "BASE",
         {{"stato", "CAR"}},
         "",
         false,
         "Cavoldi",
         "1:P:1 2:P:2 3:P:3",
         "111000"},
    };
    // With flags 2 and 4 and neither token nor table, the requests are "2:P:2 4:P:4" and the
    // buttons 010100. A token turns the way into R, the photo table into T, where photo 5 lights
    // its button but gets no tile. The client's code is compared as written: 4 asks for a photo
    // and 04 does not.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Fuzioni::TabellaAppalti[3].ente_nome = QString::fromLatin1(c.cliente);
        const qint64 id = lettura(c.riga);
        edita::Ambiente a;
        a.azienda = QString::fromLatin1(c.azienda);
        a.mostraFoto = true;
        a.tokenApi = QString::fromLatin1(c.token);
        a.fotoSuBlob = c.tabella;
        a.nomeSede = QString::fromLatin1(c.sede);
        edita::Visualizzazione v;
        QString errore;
        ASSERT_TRUE(edita::ComponiVisualizzazione(id, a, v, &errore)) << errore.toStdString();
        QStringList richieste;
        for (const edita::RichiestaFoto &r : v.foto) {
            const char via = r.via == edita::RichiestaFoto::Via::Rest        ? 'R'
                             : r.via == edita::RichiestaFoto::Via::PaginaFtp ? 'P'
                                                                             : 'T';
            richieste << QString("%1:%2:%3").arg(r.tessera).arg(QChar::fromLatin1(via)).arg(r.id);
        }
        // Sorted, so the comparison does not depend on the order in which the requests are made.
        std::sort(richieste.begin(), richieste.end());
        EXPECT_EQ(richieste.join(' '), QString::fromLatin1(c.richieste));
        QString bottoni;
        for (bool f : v.flagFoto)
            bottoni += f ? '1' : '0';
        EXPECT_EQ(bottoni, QString::fromLatin1(c.bottoni));
        exec(siteDb(), "delete from letture");
    }
}

} // namespace

namespace {

// The photos of two readings come from a local server, the first after 4 seconds and the second
// after 0.2. The test moves on before the first has arrived and checks that the late answer does
// not replace the right photo.
TEST_F(Editor, LeFotoArrivanoSenzaFermareLaFinestra)
{
    const qint64 a = lettura({{"flag_foto_1", 1}});
    const qint64 b = lettura({{"sequenza", 2}, {"flag_foto_1", 1}});
    // The photo of the first reading comes late, after the operator has moved on.
    zt::LocalServer server(zt::testDataPath("editor/foto_lente.py"),
                           {QString::number(a) + "=4", QString::number(b) + "=0.2"});
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    // With a token the photos are asked of the host below. Both, and the setting that shows the
    // photos, have to be in place before the window opens.
    main_prg::TokenApi = "T";
    main_prg::ftp_host = server.url("/");
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "mostra_foto_in_edita", "1");
    righe = {a, b};
    auto w = apri(1);
    TesseraFoto *tessera = w->WebFotoMaxi[0];
    // The window is back before the photo: the tile is empty, while the button is already on,
    // because it depends on the flag of the reading.
    EXPECT_FALSE(tessera->HaImmagine());
    EXPECT_TRUE(w->btFoto[0]->isEnabled());
    w->btSucc_Click();
    QTRY_VERIFY_WITH_TIMEOUT(tessera->HaImmagine(), 10000);
    // The colour is made from the reading's id, so it tells whose photo is in the tile. An id of
    // 258, for instance, gives red 2, green 253 and blue 128.
    const QColor colore(int(b % 256), 255 - int(b % 256), 128);
    EXPECT_EQ(tessera->Immagine().toImage().pixelColor(0, 0), colore);
    // The first reading's answer arrives meanwhile and is dropped.
    QTest::qWait(5000);
    // Five seconds have gone by, more than the four the first answer takes, so it had the time to
    // arrive and do harm.
    EXPECT_EQ(tessera->Immagine().toImage().pixelColor(0, 0), colore);
    // Photos kept in the photo table are read at once, with the reading.
    QImage immagine(8, 8, QImage::Format_RGB32);
    immagine.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "PNG");
    QSqlQuery q(siteDb());
    q.prepare("insert into foto (lavorazione_id, sequenza, id_foto, Foto) values (400, 1, 1, ?)");
    q.addBindValue(png);
    ASSERT_TRUE(q.exec());
    main_prg::FotoSuBlob = true;
    w->btPrec_Click();
    EXPECT_EQ(w->lettura_id, a);
    // Checked without waiting: a photo from the table has to be there as soon as the reading is
    // shown. Its colour is unlike that of the server's, so it cannot be one of those.
    EXPECT_TRUE(tessera->HaImmagine());
    EXPECT_EQ(tessera->Immagine().toImage().pixelColor(0, 0), QColor(Qt::darkCyan));
    main_prg::FotoSuBlob = false;
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "mostra_foto_in_edita", "0");
    main_prg::TokenApi.clear();
    main_prg::ftp_host.clear();
}

// The class images beside the class letter and the icon of the kind of visit.
TEST_F(Editor, ImmaginiDellaClasseEIconaDellaVisita)
{
    righe = {lettura({})};
    auto w = apri(1);
    // The letter L has two images: number 3 with a reading and number 5 when the box is blank. G
    // and the empty class have none, though the letter is still shown.
    const struct {
        const char *classe, *lettura;
        int immagine; // the one ImgFlag shown, -1 none
    } classi[] = {{"I", "1", 0}, {"N", "1", 1}, {"B", "1", 2},  {"L", "150", 3},
                  {"L", " ", 5}, {"A", "1", 4}, {"G", "1", -1}, {"", "1", -1}};
    for (const auto &c : classi) {
        SCOPED_TRACE(std::string(c.classe) + "/" + c.lettura);
        // The box is filled before the class is shown, because for the letter L the image depends
        // on what the box holds at that moment.
        w->tLettura->setText(QString::fromLatin1(c.lettura));
        w->MOSTRA_IMG_FLAG(QString::fromLatin1(c.classe));
        EXPECT_EQ(w->lFlag->text(), QString::fromLatin1(c.classe));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(!w->ImgFlag[size_t(i)]->isHidden(), i == c.immagine) << i;
        if (c.immagine >= 0) {
            EXPECT_FALSE(w->ImgFlag[size_t(c.immagine)]->pixmap().isNull());
        }
    }
    const struct {
        const char *periodicita;
        const char *icona; // "" none
    } visite[] = {{"", "imgLettura"}, {"X", "imgControllo"}, {"Y", "img_sostituzione"}, {"P", ""}};
    for (const auto &v : visite) {
        SCOPED_TRACE(v.periodicita);
        // Without a condition, as the table holds only the reading of this test.
        exec(siteDb(), QString("update letture set periodicita='%1'").arg(QString::fromLatin1(v.periodicita)));
        w->MOSTRA_UTENTE();
        QStringList visibili;
        for (QLabel *l : {w->imgLettura, w->imgControllo, w->img_sostituzione, w->img_multiorarie})
            if (!l->isHidden())
                visibili << l->objectName();
        EXPECT_EQ(visibili, *v.icona ? QStringList{QString::fromLatin1(v.icona)} : QStringList{});
    }
}

// The strip of small frames: photos 1 to 3 in their frames, the first with a photo open, the
// dividers moving the open frame, the deletion marks asked and removed, and the inner zoom.
TEST_F(Editor, StrisciaDiFotoPiccoleConDivisoriSegniEZoom)
{
    // Each photo has its own amount of red, 0, 40 and 80, so that one pixel tells which one is
    // shown. Only the second and third are stored; the first is left out on purpose.
    QByteArray png[3];
    for (int i = 0; i < 3; ++i) {
        QImage immagine(8, 8, QImage::Format_RGB32);
        immagine.fill(QColor(40 * i, 100, 200));
        QBuffer buffer(&png[i]);
        buffer.open(QIODevice::WriteOnly);
        immagine.save(&buffer, "PNG");
    }
    QSqlQuery q(siteDb());
    q.prepare("insert into foto (lavorazione_id, sequenza, id_foto, Foto) values (400, 1, 2, ?), (400, 1, 3, ?)");
    q.addBindValue(png[1]);
    q.addBindValue(png[2]);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    main_prg::FotoSuBlob = true;
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "mostra_foto_in_edita", "1");
    righe = {lettura({{"flag_foto_2", 1}, {"flag_foto_3", 1}})};
    auto w = apri(1);
    StrisciaFoto *s = w->striscia;
    // The three frames as a string, 1 for an open one. A frame counts as open when its maximum
    // width is above the closed one, which holds also while the window is not shown.
    const auto aperti = [s] {
        QString a;
        for (int k = 0; k < 3; ++k)
            a += s->fFoto[size_t(k)]->maximumWidth() > StrisciaFoto::Chiuso ? '1' : '0';
        return a;
    };
    // Photo 1 is missing: the frame of photo 2 opened by itself.
    EXPECT_EQ(aperti(), "010");
    EXPECT_FALSE(s->WebFoto[0]->HaImmagine());
    EXPECT_TRUE(s->WebFoto[1]->HaImmagine());
    EXPECT_FALSE(s->CancImg[0]->isEnabled());
    EXPECT_TRUE(s->CancImg[1]->isEnabled());
    // Each step starts from the result of the one before, beginning at 010. Divider 1 gives 001
    // and then 010 again, divider 0 gives 100, divider 1 jumps to 001, divider 0 back to 100 and
    // then 010.
    const struct {
        int divisore;
        const char *dopo;
    } passi[] = {{1, "001"}, {1, "010"}, {0, "100"}, {1, "001"}, {0, "100"}, {0, "010"}};
    for (const auto &p : passi) {
        QTest::mouseClick(s->fMoveFoto[size_t(p.divisore)], Qt::LeftButton);
        EXPECT_EQ(aperti(), p.dopo) << p.divisore;
    }
    // The deletion mark: asked, shown on yes, removed by a click.
    port.answerNo();
    QTest::mouseClick(s->CancImg[1], Qt::LeftButton);
    EXPECT_TRUE(port.saw("?", "Intendi ugualmente cancellare la foto numero 2?")) << port.dump().toStdString();
    // A refusal leaves the mark hidden. A yes shows it, and a click on the mark itself removes it
    // with no further question.
    EXPECT_TRUE(s->CancImgON[1]->isHidden());
    port.answerYes();
    QTest::mouseClick(s->CancImg[1], Qt::LeftButton);
    EXPECT_FALSE(s->CancImgON[1]->isHidden());
    QTest::mouseClick(s->CancImgON[1], Qt::LeftButton);
    EXPECT_TRUE(s->CancImgON[1]->isHidden());
    // The inner zoom: nothing for an empty frame, photo 2 large, then photo 3, then closed.
    s->lFoto_Click(0);
    EXPECT_TRUE(s->fZoom->isHidden());
    QTest::mouseClick(s->lFoto[1], Qt::LeftButton);
    ASSERT_FALSE(s->fZoom->isHidden());
    EXPECT_FALSE(s->btZoomFoto[0]->isEnabled());
    // Red 40 is photo 2, and red 80 after the button is photo 3. The button of the photo on show
    // has its own colour, and the one left goes back to grey.
    EXPECT_EQ(s->WebZoom->Immagine().toImage().pixelColor(0, 0), QColor(40, 100, 200));
    QTest::mouseClick(s->btZoomFoto[2], Qt::LeftButton);
    EXPECT_EQ(s->WebZoom->Immagine().toImage().pixelColor(0, 0), QColor(80, 100, 200));
    EXPECT_TRUE(s->btZoomFoto[2]->styleSheet().contains("255, 192, 128"));
    EXPECT_TRUE(s->btZoomFoto[1]->styleSheet().contains("153, 153, 153"));
    QTest::mouseClick(s->btEsciZoom, Qt::LeftButton);
    EXPECT_TRUE(s->fZoom->isHidden());
    if (qEnvironmentVariableIsSet("ZUX_SCREENSHOT_DIR")) {
        w->show();
        s->lFoto_Click(1);
        w->grab().save(qEnvironmentVariable("ZUX_SCREENSHOT_DIR") + "/edita_lettura_striscia.png");
        w->hide();
    }
    main_prg::FotoSuBlob = false;
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "mostra_foto_in_edita", "0");
}

// Which small frame a divider opens, and which divider opens a frame.
TEST(StrisciaFotoRegole, DivisoriEFrameAperti)
{
    using A = edita::FrameAperti;
    // Divider 0 stands between the first two frames and divider 1 between the last two. Divider 0
    // opens the second frame if the first is open, and otherwise the first. Divider 1 opens the
    // second if the third is open, and otherwise the third. One frame is open after each move.
    const struct {
        A prima;
        int divisore;
        A dopo;
    } divisori[] = {
        {{true, false, false}, 0, {false, true, false}}, {{false, true, false}, 0, {true, false, false}},
        {{false, false, true}, 0, {true, false, false}}, {{false, true, false}, 1, {false, false, true}},
        {{false, false, true}, 1, {false, true, false}}, {{true, false, false}, 1, {false, false, true}},
    };
    for (const auto &d : divisori) {
        EXPECT_EQ(edita::DopoDivisore(d.prima, d.divisore), d.dopo) << d.divisore;
    }
    // The opposite question: which divider leads to a frame. The answer is -1 for a frame already
    // open. The outer frames have one divider each, while for the middle one it depends on the
    // side that is open.
    const struct {
        A aperti;
        int frame, divisore;
    } aperture[] = {{{true, false, false}, 0, -1}, {{false, true, false}, 0, 0}, {{false, false, true}, 0, 0},
                    {{true, false, false}, 1, 0},  {{false, false, true}, 1, 1}, {{true, false, false}, 2, 1},
                    {{false, true, false}, 2, 1}};
    for (const auto &a : aperture) {
        const int d = edita::DivisorePerAprire(a.aperti, a.frame);
        EXPECT_EQ(d, a.divisore) << a.frame;
        if (d >= 0) {
            // Ties the two functions together: the divider that is returned, once applied, really
            // opens the frame that was asked for.
            EXPECT_TRUE(edita::DopoDivisore(a.aperti, d)[size_t(a.frame)]) << a.frame;
        }
    }
}

} // namespace

// The editor's changes stop on a master work order, and on one whose row cannot be read, before
// they ask anything or write: the reading, its photos and the window's state stay as they were.
TEST_F(Editor, IComandiNonToccanoUnaLavorazioneMasterONonLetta)
{
    struct Comando {
        const char *nome;
        std::function<void(frm_Edita_Lettura &)> premi;
        const char *nonFatto;
    };
    const Comando comandi[] = {
        {"salva",
         [](frm_Edita_Lettura &w) {
             // A new value is typed first, so that a save which went through would leave 175 in
             // the table instead of 150.
             w.tLettura->setText("175");
             w.btSalva_Click();
         },
         "la lettura non è stata salvata"},
        {"elimina", [](frm_Edita_Lettura &w) { w.btElimina_Click(); }, "la lettura non è stata eliminata"},
        {"chiudi inaccessibile", [](frm_Edita_Lettura &w) { w.btChiudiInaccCart_Click(); },
         "la lettura non è stata chiusa"},
    };
    for (const Comando &c : comandi)
        for (const bool master : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (master ? " su una master" : " senza la lavorazione"));
            // The work order is written anew in each pass, once as master and once not. The row
            // also exists in the second case, where it is the table that cannot be read.
            exec(mainDb(), "delete from lavorazione");
            exec(mainDb(), QString("insert into lavorazione (lavorazione_id, lavorazione_sede_id, "
                                   "lavorazione_progressivo, lavorazione_master) values (400, 1, 40, %1)")
                               .arg(master ? 1 : 0));
            const qint64 a = lettura({{"flag_foto_1", 1}, {"segn1", "01"}, {"nota", "vista"}});
            exec(siteDb(), "insert into foto (lavorazione_id, sequenza, id_foto, Foto) values (400, 1, 1, 'x')");
            righe = {a};
            auto w = apri(1);
            port.clear();
            // Renamed only after the window is open, so that the display is composed as usual and
            // the failure meets the command alone. It gets its name back before the checks.
            if (!master)
                exec(mainDb(), "rename table lavorazione to lavorazione_via");
            c.premi(*w);
            if (!master)
                exec(mainDb(), "rename table lavorazione_via to lavorazione");
            if (master) {
                EXPECT_TRUE(port.saw("!", "Non è possibile modificare una lavorazione master"));
            } else {
                EXPECT_TRUE(port.saw("#", "Non è stato possibile leggere la lavorazione 400"))
                    << port.dump().toStdString();
                EXPECT_TRUE(port.saw("#", c.nonFatto));
            }
            // An empty text matches any question, so this excludes them all: the stop has to come
            // before the operator is asked anything.
            EXPECT_FALSE(port.saw("?", "")) << port.dump().toStdString();
            EXPECT_FALSE(port.saw("", "con successo"));
            // The name of the column is put into the query as it is, so an expression works too.
            // One comparison covers the reading, the note, the state and the photo flag.
            EXPECT_EQ(colonna(a, "concat(lettura, '|', nota, '|', stato, '|', flag_foto_1)"), "150|vista|LET|1");
            EXPECT_EQ(scalar(siteDb(), "select count(*) from foto"), "1");
            EXPECT_EQ(w->lSegn[0]->text().trimmed(), "01 - Lettura regolare");
            EXPECT_FALSE(w->Vigile_Modifiche);
            // The window is closed before its rows are deleted, and the next pass opens a new one
            // on a new reading.
            w.reset();
            exec(siteDb(), "delete from letture");
            exec(siteDb(), "delete from foto");
            exec(siteDb(), "delete from foto_mem");
        }
    exec(mainDb(), "delete from lavorazione");
}

// A client without a post-card code cannot have a reading closed as inaccessible: nothing of it is
// deleted, its photos stay.
TEST_F(Editor, ChiusuraInaccessibileSenzaCodiceCartolinaNonEliminaLeFoto)
{
    // No code of this client has the post-card flag any more. The codes kept in memory are emptied
    // after this change and again after it is undone, otherwise this test or the next would work
    // with the old ones.
    exec(mainDb(), "update segnalazioni set flag_cartolina=0 where ente_id=7");
    PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
    const qint64 a = lettura({{"flag_foto_2", 1}, {"segn1", "01"}});
    exec(siteDb(), "insert into foto (lavorazione_id, sequenza, id_foto, Foto) values (400, 1, 2, 'x')");
    righe = {a};
    auto w = apri(1);
    port.clear();
    w->btChiudiInaccCart_Click();
    // The flag is given back right after the command and before the checks, to code 30 alone, the
    // one whose text the closing shows elsewhere.
    exec(mainDb(), "update segnalazioni set flag_cartolina=1 where ente_id=7 and codice='30'");
    PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
    EXPECT_TRUE(port.saw("#", "nessuna foto è stata eliminata")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("?", ""));
    // The missing code is noticed before the photos are touched, so the photo, its flag and the
    // code on screen are as they were.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from foto"), "1");
    EXPECT_EQ(colonna(a, "flag_foto_2"), "1");
    EXPECT_EQ(w->lSegn[0]->text().trimmed(), "01 - Lettura regolare");
}
