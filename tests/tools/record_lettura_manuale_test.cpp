// Manual deletion of a reading from a plant's master work order (its window, the rights, the
// second question for worked readings, the rollback) and the manual addition's tests.

#include "platform/UiPort.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/Ganci_Strumenti.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/Installazione_Privata.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/PostazioneFiglia.h"
#include "support/ProgramDb.h"
#include "support/RichiesteViste.h"
#include "support/Schermate.h"
#include "support/TriggerDiProva.h"
#include "tools/Record_Lettura_Manuale.h"
#include "tools/frm_Cancellazione_Record_Lettura.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

namespace fs = funzioni_speciali;

// Expected boxes are written as one string, sign|title|text: "!", "?" or "#" for the kind of box,
// and nothing before the first bar for the plain success box. They are compared whole, so a
// changed word or title in the program fails these tests.
const QString Protetta = "!|Operazione Protetta|Spiacenti, ma non hai i permessi per utilizzare questa funzionalità";
// Refused where the installation does not use the command: the box says so below its text.
QString NonUsato(const QString &azienda)
{
    // The code is repeated as it was passed, so "birgano" must appear in small letters in the box
    // too.
    return Protetta + "\r\nQuesta installazione (" + azienda + ") non usa questo comando.";
}
// %1 is the user's name and %2 the matricola, both filled by a single arg() call.
const QString Domanda = "?|Cancellazione record utente|Si vuole cancellare il contatore %1 con matricola: %2 ?";
// Here %1 is the matricola and %2 the state, not the order used in Domanda. The cases expect it
// after a first yes for readings at LET or SPE; one at NUL is removed on the first yes alone.
const QString Seconda = "?|Cancellazione record utente|Attenzione! Il contatore con matricola: %1 è allo stato %2 e "
                        "la sua lettura andrà persa. Confermi la cancellazione?";
const QString Fatto = "|Cancellazione record utente|Cancellazione eseguita con successo!";
// Expected when the user has confirmed and the row still could not be removed: a delete the
// database refuses, or a state changed in the meantime.
const QString NonRiuscita = "!|Cancellazione record utente|Cancellazione NON RIUSCITA!";
const QString Negato = "#|Accesso Negato|Non hai i permessi per accedere a questa funzionalità";

// Fixture for both commands. Readings live in the site database and the user's log in the main
// one, so a test checks both to prove that a deletion happened or left no trace. The boxes shown
// and the answers given go through the scripted port.
class RecordManuale : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // A child process, the other workstation, works on its parent's rows as they stand.
        if (qEnvironmentVariableIsSet("ZUX_TEST_DATABASES"))
            return;
        // If the child process ran these lines, it would wipe and refill its parent's readings in
        // the middle of the deletion being tested, instead of changing the one state it was
        // started for.
        exec(siteDb(), "delete from letture");
        exec(mainDb(), "delete from utilizzatori_logs");
        // Master 69 (FOSSANO) holds three readings, master 67 one with the same sequence.
        exec(siteDb(), "insert into letture (progressivo, sequenza, codice_utente, matricola, utente, stato) values "
                       "(69, 125, 4711, 'M-125', 'ROSSI MARIO', 'NUL'), (69, 126, 4712, 'M-126', 'BIANCHI', 'LET'),"
                       "(69, 127, 4713, 'M-127', 'VERDI', 'SPE'), (67, 125, 1, 'X-1', 'ALTRO', 'NUL')");
        // With access mode 0 the deletions go through although no right is set; the rights test
        // switches to mode 2. User 3 is the one looked for in the log.
        main_prg::Azienda = "BIRGANO";
        main_prg::IdUtilizzatore = 3;
        main_prg::ModalitaAccesso = 0;
    }
    // These are globals of the process and outlive the fixture. A master number left at 67, for
    // example, would send the FOSSANO deletions of a later test to the wrong work order.
    void TearDown() override
    {
        main_prg::Azienda.clear();
        main_prg::IdUtilizzatore = 0;
        main_prg::ModalitaAccesso = 0;
        main_prg::PermessiUtilizzatore = {};
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "LAVORAZIONE_MASTER_FOSSANO", "");
        // The addition test stores a lambda here that refers to a local counter, so it must not
        // stay callable once that test has ended.
        main_prg::RiapriLavorazione = {};
        ProgramDbTest::TearDown();
    }
    // Gives everything the port recorded since its last clear(), so a test interested in one step
    // clears the port just before it.
    QStringList visto() const { return zt::RichiesteViste(port.requests); }
    // Lists the surviving rows as "order/sequence", sorted, for example "67/125,69/126". One
    // comparison thus shows both that the right row went and that no other did.
    QString sequenze()
    {
        return scalar(
            siteDb(),
            "select group_concat(concat(progressivo,'/',sequenza) order by progressivo, sequenza) from letture");
    }
};

// The window driven as a user would: plant, typed sequence, then "Esegui cancellazione".
struct Passi {
    // Index into oStabilimento: 0 is PETRIGNANO and 2 is FOSSANO in the messages expected below.
    // -1 leaves no plant chosen.
    int stabilimento = -1;
    QString sequenza;
};

// Picks the plant before typing, because typing already starts a look-up and that needs a plant.
// The digits go in one at a time, so "125" passes through "1" and "12" and may raise boxes on the
// way. The click on the delete button is left to the caller, who first has to queue the answers.
void guida(frm_Cancellazione_Record_Lettura &w, const Passi &p)
{
    if (p.stabilimento >= 0)
        w.oStabilimento[p.stabilimento]->click();
    w.tSequenza->setFocus();
    w.tSequenza->clear();
    QTest::keyClicks(w.tSequenza, p.sequenza);
}

// Each case drives a new window and then compares the boxes, the two labels and the rows left. In
// the first case plant 2 and 125 lead to one question, one yes, the success box and the loss of
// 69/125 alone; 67/125 has the same sequence and must survive.
TEST_F(RecordManuale, CancellazioneDallaFinestra)
{
    // The rows when nothing has been deleted, expected wherever the user says no or the input is
    // refused.
    const QString tutte = "67/125,69/125,69/126,69/127";
    enum Risposta { Si, No };
    struct {
        const char *nome;
        Passi passi;
        // One answer for each question, in the order asked; empty where the deletion must stop
        // before asking.
        QList<Risposta> risposte;
        QStringList atteso; // after the typing's look-ups, what the deletion shows
        QString etichette;  // the two labels afterwards
        QString dopo;
    } casi[] = {
        {"FOSSANO 125",
         {2, "125"},
         {Si},
         {Domanda.arg("ROSSI MARIO", "M-125"), Fatto},
         "4711 - M-125|ROSSI MARIO",
         "67/125,69/126,69/127"},
        {"risposta no", {2, "125"}, {No}, {Domanda.arg("ROSSI MARIO", "M-125")}, "4711 - M-125|ROSSI MARIO", tutte},
        {"letta: seconda domanda, si",
         {2, "126"},
         {Si, Si},
         {Domanda.arg("BIANCHI", "M-126"), Seconda.arg("M-126", "LET"), Fatto},
         "4712 - M-126|BIANCHI",
         "67/125,69/125,69/127"},
        {"spedita: seconda domanda, no",
         {2, "127"},
         {Si, No},
         {Domanda.arg("VERDI", "M-127"), Seconda.arg("M-127", "SPE")},
         "4713 - M-127|VERDI",
         tutte},
        {"sequenza che non c'è",
         {2, "128"},
         {},
         {"!|Funzioni speciali|ATTENZIONE! non è stato trovato nessun record con sequenza=128 nella lavorazione "
          "master: 69 dello stabilimento di FOSSANO"},
         "|",
         tutte},
        {"nessuno stabilimento",
         {-1, "125"},
         {},
         {"!|Funzioni speciali|ATTENZIONE! Selezionare uno stabilimento!"},
         "|",
         tutte},
        {"sequenza 0",
         {0, "0"},
         {},
         {"!|Funzioni speciali|ATTENZIONE! Inserire il numero della sequenza da cancellare all'interno della "
          "lavorazione master per lo stabilimento di PETRIGNANO"},
         "|",
         tutte},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // Puts master 69 back, since earlier cases may have removed a row. The reading of master
        // 67 is not touched, as no case may delete it.
        exec(siteDb(), "delete from letture where progressivo=69");
        exec(siteDb(), "insert into letture (progressivo, sequenza, codice_utente, matricola, utente, stato) values "
                       "(69, 125, 4711, 'M-125', 'ROSSI MARIO', 'NUL'), (69, 126, 4712, 'M-126', 'BIANCHI', 'LET'),"
                       "(69, 127, 4713, 'M-127', 'VERDI', 'SPE')");
        // A new window for each case, so that no plant or label is carried over; the case without
        // a plant depends on this.
        frm_Cancellazione_Record_Lettura w;
        port.clear();
        guida(w, c.passi);
        // Drops the boxes raised while typing, so that atteso holds only what the click on the
        // button shows. The answers are queued after this, ready for the deletion's questions.
        port.clear();
        for (Risposta r : c.risposte)
            r == Si ? port.answerYes() : port.answerNo();
        w.findChild<QPushButton *>("cCancellazione")->click();
        EXPECT_EQ(visto(), c.atteso) << port.dump().toStdString();
        // A question that was never asked would leave its answer in the queue. This catches a
        // skipped second question.
        EXPECT_EQ(port.pendingAnswers(), 0);
        // The labels keep the reading's data even after it has been deleted.
        EXPECT_EQ(w.lcodute_mat->text() + "|" + w.ldescrizioneutente->text(), c.etichette);
        EXPECT_EQ(sequenze(), c.dopo);
    }
}

// Follows the look-up that runs while the user types or changes plant, without any deletion.
TEST_F(RecordManuale, LaRicercaRiempieLeEtichetteEDopoLeLascia)
{
    frm_Cancellazione_Record_Lettura w;
    w.show();
    // A digit before the plant: the plant is asked for.
    QTest::keyClicks(w.tSequenza, "1");
    EXPECT_TRUE(port.saw("!", "ATTENZIONE! Selezionare uno stabilimento!"));
    // The "1" typed earlier is still in the box, so adding "25" makes 125, which master 69 holds.
    w.oStabilimento[2]->click();
    QTest::keyClicks(w.tSequenza, "25");
    EXPECT_EQ(w.lcodute_mat->text(), "4711 - M-125");
    EXPECT_EQ(w.ldescrizioneutente->text(), "ROSSI MARIO");
    zt::salvaSchermata(&w, "cancellazione_record");
    // Letters do not enter; emptying the box asks for the sequence and keeps the labels.
    QTest::keyClicks(w.tSequenza, "a");
    EXPECT_EQ(w.tSequenza->text(), "125");
    port.clear();
    w.tSequenza->selectAll();
    QTest::keyClick(w.tSequenza, Qt::Key_Backspace);
    EXPECT_EQ(w.tSequenza->text(), "");
    EXPECT_TRUE(port.saw("!", "per lo stabilimento di FOSSANO"));
    // An empty box is not treated like a failed search: the last reading found stays on display.
    EXPECT_EQ(w.lcodute_mat->text(), "4711 - M-125");
    // Another plant: no reading of that sequence there, the labels empty.
    QTest::keyClicks(w.tSequenza, "126");
    // 126 exists in FOSSANO's master, so the labels were filled a moment ago. The click alone must
    // search again, with the sequence as it stands in the box.
    w.oStabilimento[0]->click();
    EXPECT_EQ(w.lcodute_mat->text(), "");
    EXPECT_EQ(w.ldescrizioneutente->text(), "");
}

// Calls the deletion directly, without the window, to check who may run it, what it logs and which
// work order it acts on.
TEST_F(RecordManuale, DirittoRegistroEImpostazione)
{
    fs::EtichetteCancellazione e;
    // With log-in, a user without "edita" or "amministratore" is refused before any question.
    main_prg::ModalitaAccesso = 2;
    EXPECT_FALSE(fs::CancellaRecordLettura(2, "125", e));
    EXPECT_EQ(visto(), QStringList{Negato});
    EXPECT_EQ(sequenze(), "67/125,69/125,69/126,69/127");
    // Pointers to members let the same steps run with one right at a time. The rights are emptied
    // first, so the second pass proves that "amministratore" is enough without "edita".
    for (bool main_prg::Permessi::*d : {&main_prg::Permessi::edita, &main_prg::Permessi::amministratore}) {
        main_prg::PermessiUtilizzatore = {};
        main_prg::PermessiUtilizzatore.*d = true;
        port.clear();
        // One yes is enough, because reading 125 is at NUL and gets no second question.
        port.answerYes();
        EXPECT_TRUE(fs::CancellaRecordLettura(2, "125", e)) << port.dump().toStdString();
        // Puts the deleted reading back, so that the next pass finds it and the last check can
        // show that 69/125 was left alone.
        exec(siteDb(), "insert into letture (progressivo, sequenza, codice_utente, matricola, utente, stato) values "
                       "(69, 125, 4711, 'M-125', 'ROSSI MARIO', 'NUL')");
    }
    // Two rows, one for each successful deletion. The refused attempt before the loop must not
    // have added a third.
    EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs where id_utilizzatore=3 and "
                               "lavorazione_progressivo='69' and azione='Funzione Speciale' and log like "
                               "'%Cancellazione record utente su lavorazione master: 69 sequenza: 125'"),
              "2");
    // The plant's master number is a setting.
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "LAVORAZIONE_MASTER_FOSSANO", "67");
    port.clear();
    port.answerYes();
    // The same plant and sequence now reach master 67, whose reading 125 belongs to ALTRO. That
    // row goes and 69/125 stays.
    EXPECT_TRUE(fs::CancellaRecordLettura(2, "125", e));
    EXPECT_EQ(e.descrizione, "ALTRO");
    EXPECT_EQ(sequenze(), "69/125,69/126,69/127");
}

TEST_F(RecordManuale, CancellazioneFallitaNonToglieNulla)
{
    // The trigger makes the database itself refuse the delete, so the failure comes after the user
    // has already confirmed.
    zt::TriggerDiProva t(siteDb(), "rifiuta_cancellazione", zt::TriggerDiProva::Rifiuta("delete", "letture"));
    fs::EtichetteCancellazione e;
    port.answerYes();
    EXPECT_FALSE(fs::CancellaRecordLettura(2, "125", e));
    EXPECT_EQ(visto(), (QStringList{Domanda.arg("ROSSI MARIO", "M-125"), NonRiuscita}));
    EXPECT_EQ(sequenze(), "67/125,69/125,69/126,69/127");
    // The log must not tell of a deletion that did not take place.
    EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs"), "0");
}

// The other workstation of the next test: it gives reading 69/ZUX_TEST_RECORD_SEQUENZA the state
// ZUX_TEST_RECORD_STATO, as its editor would.
TEST_F(RecordManuale, Figlio)
{
    // In an ordinary run the variable is missing and the test skips itself, so it never alters a
    // reading unless a parent test asked for it.
    if (!qEnvironmentVariableIsSet("ZUX_TEST_RECORD_STATO"))
        GTEST_SKIP() << "run by the other tests as a child process";
    ASSERT_TRUE(MySql::Esegui(
        1, "update letture set stato=? where progressivo=69 and sequenza=?",
        {qEnvironmentVariable("ZUX_TEST_RECORD_STATO"), qEnvironmentVariable("ZUX_TEST_RECORD_SEQUENZA")}, "prova"));
}

// Another workstation changes the reading's state while the user reads the question: what was
// asked about is no longer what would be removed, and nothing is.
TEST_F(RecordManuale, UnoStatoCambiatoDopoLaDomandaNonSiCancella)
{
    // A port that lets another process change the reading between the moment it was read and the
    // moment the answer comes back, which is the gap the deletion has to guard.
    struct PortaConAltraPostazione : zt::ScriptedPort {
        QString sequenza, stato;
        QString databasi;
        bool cambiato = false;
        ui::Answer ask(const ui::Request &r) override
        {
            // Only the first question starts with these words, the second one starts with
            // "Attenzione!". The change is therefore made once, before any answer is given.
            if (r.text.startsWith("Si vuole cancellare")) {
                zt::PostazioneFiglia altra;
                cambiato = altra.avvia("RecordManuale.Figlio", databasi,
                                       {{"ZUX_TEST_RECORD_STATO", stato}, {"ZUX_TEST_RECORD_SEQUENZA", sequenza}}) &&
                           altra.fine();
            }
            return ScriptedPort::ask(r);
        }
    };
    // The yes answers follow the state read before the change: 125 was read at NUL and needs one,
    // although it is at LET by the time the answer arrives; 126 was read at LET and needs two.
    struct Caso {
        const char *sequenza, *prima, *dopo, *matricola;
        int si; // yes answers
    } casi[] = {{"125", "NUL", "LET", "M-125", 1}, {"126", "LET", "SPE", "M-126", 2}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.sequenza);
        PortaConAltraPostazione porta;
        porta.sequenza = c.sequenza;
        porta.stato = c.dopo;
        // The names of both databases are handed to the child, so that its update reaches the rows
        // this test is deleting.
        porta.databasi = dbs()->main + " " + dbs()->site;
        for (int i = 0; i < c.si; ++i)
            porta.answerYes();
        fs::EtichetteCancellazione e;
        EXPECT_FALSE(fs::CancellaRecordLettura(2, c.sequenza, e));
        // Proves that the other process really changed the row, so the refusal has the cause the
        // test is about.
        EXPECT_TRUE(porta.cambiato);
        EXPECT_EQ(porta.pendingAnswers(), 0);
        EXPECT_EQ(zt::RichiesteViste(porta.requests).last(), NonRiuscita) << porta.dump().toStdString();
        EXPECT_EQ(sequenze(), "67/125,69/125,69/126,69/127");
        // The state written by the other workstation must survive the refused deletion.
        EXPECT_EQ(
            scalar(siteDb(), QString("select stato from letture where progressivo=69 and sequenza=") + c.sequenza),
            c.dopo);
        // Gives the reading its first state back, so that a case leaves the rows as the fixture
        // made them.
        exec(siteDb(),
             QString("update letture set stato='%1' where progressivo=69 and sequenza=%2").arg(c.prima, c.sequenza));
    }
    EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs"), "0");
}

// When two rows share order and sequence, the deletion cannot tell which one is meant. It answers
// as if none were found and keeps both.
TEST_F(RecordManuale, DueLettureConLaStessaSequenzaNonSiCancellano)
{
    exec(siteDb(), "insert into letture (progressivo, sequenza, utente, stato) values (69, 125, 'DOPPIO', 'NUL')");
    fs::EtichetteCancellazione e{"vecchio", "vecchio"};
    EXPECT_FALSE(fs::CancellaRecordLettura(2, "125", e));
    EXPECT_TRUE(port.saw("!", "non è stato trovato nessun record con sequenza=125"));
    // A refused search leaves the caller's value as it was.
    EXPECT_EQ(e.codiceMatricola, "vecchio");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where progressivo=69 and sequenza=125"), "2");
}

// The installation code is compared exactly: "birgano" is refused just as BRUV is.
TEST_F(RecordManuale, LaFinestraSoloDoveCiSonoLeMaster)
{
    // The handler closes the window at once with 0, so the test only records that it was opened.
    port.onModal("frCancellazioneRecordAnagraficaContatore", [](QObject *) { return 0; });
    for (const QString &a : {QString("BIRGANO"), QString("birgano"), QString("BRUV")}) {
        SCOPED_TRACE(a.toStdString());
        main_prg::Azienda = a;
        port.clear();
        fs::Chiama("CANCELLAZIONE_MANUALE_RECORD_LETTURA");
        EXPECT_EQ(visto(), a == "BIRGANO" ? QStringList{"finestra frCancellazioneRecordAnagraficaContatore"}
                                          : QStringList{NonUsato(a)});
    }
}

// Each installation has its own rule for adding a reading: some open the window directly, BIRGANO
// requires a master work order, and BRUV asks first unless the current order is the last one.
TEST_F(RecordManuale, AggiuntaSecondoLInstallazione)
{
    exec(mainDb(), "alter table lavorazione add column if not exists lavorazione_master tinyint(1) DEFAULT 0");
    exec(mainDb(), "delete from lavorazione");
    // Order 11/100 is both a master and the last one, 10/99 is neither. The same two rows
    // therefore serve BIRGANO's rule and BRUV's.
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_progressivo, lavorazione_master) values "
                   "(10, 99, 0), (11, 100, 1)");
    const QString passata =
        "?|ATTENZIONE!!!|Stai per inserire un nuovo record lettura in una lavorazine passata. Si "
        "consiglia vivamente di farlo per l'ultima lavorazione in atto. Intendi comunque procedere?";
    const QString finestra = "finestra frm_AggiuntaManualeRecordLettura";
    int riaperture = 0;
    // Counts how often the program asks for the current work order to be opened again.
    main_prg::RiapriLavorazione = [&riaperture] { ++riaperture; };
    port.onModal("frm_AggiuntaManualeRecordLettura", [](QObject *) { return 0; });
    struct {
        const char *nome;
        QString azienda, id, numero;
        QList<bool> risposte;
        QStringList atteso;
    } casi[] = {
        {"altra installazione", "VOLGRA", "10", "99", {}, {NonUsato("VOLGRA")}},
        {"VOLGRA_2", "VOLGRA_2", "10", "99", {}, {finestra}},
        // The demonstration adds a reading as VOLGRA_2 does; its code is compared as stored.
        {"dimostrazione", main_prg::CodiceDimostrazione, "10", "99", {}, {finestra}},
        {"dimostrazione minuscolo",
         main_prg::CodiceDimostrazione.toLower(),
         "10",
         "99",
         {},
         {NonUsato(main_prg::CodiceDimostrazione.toLower())}},
        {"BIRGANO non master",
         "BIRGANO",
         "10",
         "99",
         {},
         {"!|Azione non permessa|L'aggiunta può avvenire solo in una lavorazione master"}},
        {"BIRGANO master", "BIRGANO", "11", "100", {}, {finestra}},
        {"BRUV passata, si", "BRUV", "10", "99", {true}, {passata, finestra}},
        {"BRUV passata, no", "BRUV", "10", "99", {false}, {passata}},
        {"BRUV l'ultima", "BRUV", "11", "100", {}, {finestra}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        main_prg::Azienda = c.azienda;
        main_prg::IdLavorazioneCorrente = c.id;
        main_prg::LavorazioneCorrente = c.numero;
        riaperture = 0;
        port.clear();
        for (bool r : c.risposte)
            r ? port.answerYes() : port.answerNo();
        fs::Chiama("AGGIUNTA_MANUALE_RECORD_LETTURA");
        EXPECT_EQ(visto(), c.atteso) << port.dump().toStdString();
        EXPECT_EQ(port.pendingAnswers(), 0);
        // The work order is reopened once whenever the window was shown, even if it closed with 0,
        // and not at all after a refusal or a no.
        EXPECT_EQ(riaperture, c.atteso.contains(finestra) ? 1 : 0);
    }
    // A work order that cannot be read is not taken for a master one, nor for an ordinary one.
    main_prg::Azienda = "BIRGANO";
    // Order 11 is a master and would open the window if it could be read, so a refusal here can
    // only come from the failed read.
    main_prg::IdLavorazioneCorrente = "11";
    main_prg::LavorazioneCorrente = "100";
    riaperture = 0;
    port.clear();
    // Without its table the query fails. The name is put back straight after the call, before any
    // check.
    exec(mainDb(), "rename table lavorazione to lavorazione_via");
    fs::Chiama("AGGIUNTA_MANUALE_RECORD_LETTURA");
    exec(mainDb(), "rename table lavorazione_via to lavorazione");
    EXPECT_FALSE(visto().contains(finestra)) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "Non è stato possibile leggere la lavorazione 11")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "nessuna lettura è stata aggiunta"));
    EXPECT_FALSE(port.saw("!", "L'aggiunta può avvenire solo in una lavorazione master"));
    EXPECT_EQ(riaperture, 0);
    // TearDown does not reset these two, so they are cleared here.
    main_prg::IdLavorazioneCorrente.clear();
    main_prg::LavorazioneCorrente.clear();
}

} // namespace
