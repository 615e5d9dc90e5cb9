// The console's side-file procedures as the operator meets them: their checks, questions, file dialogs
// and reports through the scripted seam, and that a refusal or a cancel writes nothing.

#include "FixtureFileEnte.h"

#include "support/StampaQt.h"
#include "support/TestFiles.h"
#include "support/TriggerDiProva.h"

#include "import/Registro.h"
#include "import/after/Passi_Dopo_Importazione.h"
#include "import/sidefiles/Procedure_File_Ente.h"
#include "import/sidefiles/Recupero_Estensione.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/main_prg_Impostazioni.h"
#include "tools/Funzioni_Speciali_Comandi.h"

#include <QDir>
#include <QTemporaryDir>

using namespace file_ente;

namespace {

// Takes the input files from the case folders of the golden tests, so changing one of those files
// affects both suites.
QString caso(const QString &cartella, const QString &file)
{
    return zt::testDataPath("import/file_ente/casi/" + cartella + "/" + file);
}

const QString FoglioFisso = caso("01_coordinate_fisse", "foglio.xls");

} // namespace

// Adds to the database fixture what the procedures read from the running program: the input
// folder, the installation's name and the console's hooks. These are globals, so each test sets
// them again and must not count on what another one left.
class ProcedureFileEnte : public zt::FileEnteDb {
protected:
    void SetUp() override
    {
        zt::FileEnteDb::SetUp();
        // The final slash is needed because paths are built by adding the rest straight to DirIN,
        // as in the assembly test below.
        main_prg::DirIN = cartella.path() + "/";
        main_prg::Azienda = "KINU";
    }
    void TearDown() override
    {
        // The tests put lambdas here that capture their own local variables by reference. Left in
        // place, they would point at variables that no longer exist when the next test runs.
        funzioni_speciali::ConsoleAperta = {};
        LavorazioniSelezionate = {};
        zt::FileEnteDb::TearDown();
    }
    // All the coordinates as one string, so that "nothing was written" is a single comparison with
    // a copy taken earlier.
    QString posizioni() { return letture("latitudine, longitudine").join(";"); }
    QTemporaryDir cartella;
};

// The checks of a fixed-layout key in their order; each ends the rule, which writes nothing, and the
// importer then goes on with its closing steps.
TEST_F(ProcedureFileEnte, TheCoordinateKeysRefuseBeforeTheyWrite)
{
    // Taken once before the loop. It holds for each case because the rows are seeded again at the
    // start of every round.
    const QString prima = posizioni();
    // prepara puts the program in the state that must be refused, and risposte scripts what the
    // operator does. The first two cases need no answer, since they are refused before any dialog.
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        std::function<void(zt::ScriptedPort &)> risposte;
        const char *titolo;
        const char *testo;
    };
    const QString testo = zt::testDataPath("import/file_ente/fogli/letture.xls.csv");
    const Caso casi[] = {
        {"nessuna lavorazione", [] { main_prg::LavorazioneCorrente = "0"; }, [](zt::ScriptedPort &) {},
         "Lavorazione non selezionata",
         "Prego selezionare una lavorazione di KINU dove aggiornare le coordinate se presenti nel file xls "},
        {"altro ente", [this] { exec(siteDb(), "update letture set codice_ente = 6"); }, [](zt::ScriptedPort &) {},
         "Ente non abilitato", "Spiacente! la lavorazione 12 non è di KINU!"},
        {"dialogo annullato", [] {}, [](zt::ScriptedPort &p) { p.cancel(); }, "File non selezionato",
         "Azione annullata"},
        {"estensione", [] {}, [testo](zt::ScriptedPort &p) { p.answerFile(testo); }, "Processo interrotto",
         "Non hai selezionato il file xls corretto"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The rows must be seeded before prepara runs. The second case changes the client code of
        // every reading, which would otherwise last into the following cases, and seeding
        // afterwards would undo the very state under test.
        seminaDiNuovo();
        c.prepara();
        zt::ScriptedPort p;
        c.risposte(p);
        const EsitoEstensione e = RecuperaDatiDaFileDiOrigineEstensione("KINU-GPS");
        // Refused: not a success, its message already shown once.
        EXPECT_TRUE(!e.ok && e.mostrato && e.eseguita && e.chiusura);
        // Counting the warnings as well as looking for the title catches a refusal that is shown
        // twice.
        EXPECT_EQ(p.count("!"), 1) << p.dump().toStdString();
        EXPECT_TRUE(p.saw("!", c.titolo)) << p.dump().toStdString();
        EXPECT_EQ(p.lastMessageText(), QString::fromUtf8(c.testo));
        EXPECT_EQ(posizioni(), prima);
        // Seeding restores the database but this is a program variable; without it the "0" of the
        // first case would make all the later ones stop at the same check.
        main_prg::LavorazioneCorrente = "12";
    }
}

TEST_F(ProcedureFileEnte, AFixedLayoutKeyWritesAndReportsWithTheClientInTheDialog)
{
    zt::ScriptedPort p;
    p.answerFile(FoglioFisso);
    // The key names one client and the installation is another. The dialog's title must carry the
    // installation's name, KINU, and not the key's.
    const EsitoEstensione e = RecuperaDatiDaFileDiOrigineEstensione("BOLVIN-GPS");
    ASSERT_TRUE(e.ok && e.eseguita && e.chiusura) << e.testo.toStdString();
    // Stops the test before the indexing below if no dialog was opened.
    ASSERT_GE(p.requests.size(), 2);
    EXPECT_EQ(p.requests[0].kind, ui::Kind::OpenFile);
    EXPECT_EQ(p.requests[0].title, "KINU Aggiornamento coordinate contatori KINU da file Excel ");
    EXPECT_EQ(p.lastMessageText(),
              "Sono stati aggiornati 2 utenti, con coordinate sulla lavorazione con progressivo: 12");
    // The coordinate is compared as text, with the decimal comma it is stored with.
    EXPECT_EQ(scalar(siteDb(), "select latitudine from letture where id = 1"), "45,123");
    EXPECT_FALSE(p.busy); // the hourglass is gone
}

TEST_F(ProcedureFileEnte, AFileThatCannotBeReadStopsTheRunThroughTheImportersReport)
{
    QDir(cartella.path()).mkpath("x");
    const QString finto = cartella.filePath("finto.xls");
    // Plain text under an .xls name: it gets past the check on the extension and fails only when
    // the sheet is read.
    ASSERT_TRUE(zt::writeFile(finto, "CODICE_UTENTE;LAT\r\n"));
    zt::ScriptedPort p;
    p.answerFile(finto);
    const EsitoEstensione e = RecuperaDatiDaFileDiOrigineEstensione("KINU-GPS");
    EXPECT_FALSE(e.ok);
    // Not shown yet, unlike the refusals above. The error travels back in the result for the
    // caller to show, which is why no "#" message may appear here.
    EXPECT_FALSE(e.mostrato);
    EXPECT_EQ(e.tipo + "|" + e.titolo, "#|Travaso Dati");
    EXPECT_TRUE(e.testo.startsWith("Errore [ ")) << e.testo.toStdString();
    EXPECT_EQ(p.count("#"), 0); // the importer shows it
}

TEST_F(ProcedureFileEnte, OtherKeysAreNotTheExtensions)
{
    zt::ScriptedPort p;
    // A key must match exactly: lower case or a leading blank is enough to make it somebody
    // else's. eseguita stays false, and that is how the caller learns that no rule ran.
    for (const char *k : {"kinu-gps", "MAGAZZINO", "", " KINU-GPS"})
        EXPECT_FALSE(RecuperaDatiDaFileDiOrigineEstensione(k).eseguita) << k;
    EXPECT_TRUE(p.requests.isEmpty());
}

TEST_F(ProcedureFileEnte, TheImporterHandsItsKeyOverByName)
{
    // Fills the table of names first, since Chiama finds the procedure by its text alone.
    registro::importazione();
    main_prg::LavorazioneCorrente = "0";
    zt::ScriptedPort p;
    // A refusal is the procedure's failure, said once.
    EXPECT_FALSE(funzioni_speciali::Chiama("RecuperaDatiDaFileDiOrigineEstensione", {"VEJ-GPS"}));
    // One message in all: the caller must not add a second one to the refusal the procedure has
    // already shown.
    EXPECT_EQ(p.messages().size(), 1);
    EXPECT_EQ(p.lastMessageText(), "Prego selezionare una lavorazione di VEJ con coordinate Gps!");
}

TEST_F(ProcedureFileEnte, CoordinatesFromAReadWorkOrderAskTheSourceAndConfirm)
{
    const QString prima = posizioni();
    // scelte is what the operator picked as the source and enteSorgente the client that source
    // really belongs to. The name inside the picked row is VEJ in every case, so the wrong client
    // can be found only from the readings.
    struct Caso {
        const char *nome;
        QList<Fuzioni::RigaLavorazione> scelte;
        int enteSorgente;
        bool rispondiSi;
        const char *messaggio; // the last message, or the question
        bool scritto;
    };
    // Work order 12 is the one open, so picking it means reading from itself. 13 is the only
    // usable source.
    const Fuzioni::RigaLavorazione tredici{"13", "8", "", "VEJ"}, dodici{"12", "7", "", "VEJ"};
    const Caso casi[] = {
        {"nessuna scelta",
         {},
         6,
         false,
         "Questa funzione richiede la selezione della lavorazione di VEJ da cui prelevare le coordinate GPS!",
         false},
        {"la stessa",
         {dodici},
         6,
         false,
         "Questa funzione richiede la selezione della lavorazione di VEJ da cui prelevare le coordinate GPS diversa "
         "dalla lavorazione aperta!",
         false},
        {"sorgente di altro ente", {tredici}, 5, false, "Spiacente! la lavorazione 13 non è di VEJ !", false},
        {"no alla domanda",
         {tredici},
         6,
         false,
         "Attenzione! Lanciando questa procedura verrannno sovrascritti i campi latitudine e longitudine sulla "
         "lavorazione 12\r\nDesideri procedere?",
         false},
        {"si",
         {tredici},
         6,
         true,
         "Sono state aggiornate le coordinate per 1 utenti sulla lavorazione con progressivo: 12",
         true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        seminaDiNuovo();
        exec(siteDb(), "update letture set codice_ente = 6 where progressivo = 12");
        // The target always belongs to client 6, as the key requires. Only the source varies: with
        // 5 the run stops after the choice and before the question.
        exec(siteDb(), QString("update letture set codice_ente = %1 where progressivo = 13").arg(c.enteSorgente));
        // Takes the place of the selection window. It captures the case by reference, which holds
        // because it is set again in each round and cleared in TearDown.
        LavorazioniSelezionate = [&c] { return c.scelte; };
        zt::ScriptedPort p;
        // Answers are scripted only for the two cases that reach the question; the others must end
        // before it.
        if (QString(c.nome) == "no alla domanda")
            p.answerNo();
        if (c.rispondiSi)
            p.answerYes();
        const EsitoEstensione e = RecuperaDatiDaFileDiOrigineEstensione("VEJ-GPS");
        EXPECT_TRUE(e.chiusura);
        EXPECT_EQ(e.ok, c.scritto);
        EXPECT_EQ(p.lastMessageText(), QString::fromUtf8(c.messaggio)) << p.dump().toStdString();
        // The coordinates must change exactly when the case says so, which covers both a refusal
        // that writes and a success that does not.
        EXPECT_EQ(posizioni() != prima, c.scritto);
    }
}

TEST_F(ProcedureFileEnte, TheCustomerCodeKeyAsksFirstAndStopsOnNo)
{
    zt::ScriptedPort p;
    p.answerNo();
    const EsitoEstensione e = RecuperaDatiDaFileDiOrigineEstensione("BRINZO-GPS");
    // Declined: nothing done, and nothing said after the question.
    EXPECT_TRUE(!e.ok && e.mostrato && e.eseguita && e.chiusura);
    // A single request means that the No ended the run before the file dialog opened.
    ASSERT_EQ(p.requests.size(), 1);
    EXPECT_EQ(p.requests[0].title, "Aggiornamento coordinate GPS su lavorazione");
}

TEST_F(ProcedureFileEnte, ThePlanningCheckShowsItsErrorsInTheConsolePanel)
{
    // Turns on the checks of this law for contract 3. The table is shared by the whole program, so
    // the flag is put back at the end of the test.
    Fuzioni::TabellaAppalti[3].legge_609 = true;
    QString pannello;
    // Stands in for the console's panel, which is not open here, and keeps the text it would show.
    funzioni_speciali::ConsoleAperta.mostraAnomalie = [&](const QString &t) { pannello = t; };
    zt::ScriptedPort p;
    p.answerFile(caso("08_pianifica_controlli", "pianifica.csv"));
    const EsitoEstensione e = RecuperaDatiDaFileDiOrigineEstensione("PIANIFICA-PREAVVISI");
    EXPECT_TRUE(e.ok && e.eseguita);
    // The rule succeeded, but with chiusura false the importer must not go on to its closing
    // steps. This is the only key in these tests that gives ok without it.
    EXPECT_FALSE(e.chiusura); // the importer ends
    EXPECT_TRUE(pannello.startsWith("Pdr non valido perchè non numerico: CODICE\r\n")) << pannello.toStdString();
    EXPECT_TRUE(pannello.endsWith("\r\n\r\n"));
    EXPECT_TRUE(p.saw("!", "Controllo dati"));
    Fuzioni::TabellaAppalti[3].legge_609 = false;
}

TEST_F(ProcedureFileEnte, TheRouteNumberIsAskedAgainUntilItIsDigits)
{
    const QString file = caso("12_ordine_utenti", "percorso.csv");
    zt::ScriptedPort p;
    // "7a" is refused and asked again, " 7 " is accepted without its blanks, and the No answers
    // the question that follows.
    p.answerFile(file).answerInput("7a").answerInput(" 7 ").answerNo();
    CreaOrdineUtentiDaCSV();
    EXPECT_TRUE(p.saw("", "Il percorso dev'essere numerico")) << p.dump().toStdString();
    // Zone and position together: "7/8" is route 7, place 8.
    EXPECT_EQ(scalar(siteDb(), "select concat(zona, '/', ordine_utenti) from letture where id = 1"), "7/8");
    EXPECT_EQ(p.lastMessageText(), "Fatto");

    // The first run has already written zone 7, so without new rows the sum below could not be 0.
    seminaDiNuovo();
    zt::ScriptedPort annullato;
    // Here the cancel falls on the route number, after a good file. It ends the tool without a
    // word and without writing.
    annullato.answerFile(file).cancel();
    CreaOrdineUtentiDaCSV();
    EXPECT_EQ(scalar(siteDb(), "select sum(zona) from letture"), "0");
    EXPECT_EQ(annullato.messages().size(), 0);
}

TEST_F(ProcedureFileEnte, ACancelledDialogEndsAtTheLoadWithTheToolsErrorBox)
{
    // The procedures take no arguments and return nothing, so a plain function pointer is enough,
    // and each outcome can be seen only through the messages.
    struct Caso {
        void (*procedura)();
        const char *titolo;
    };
    const Caso casi[] = {
        {&CambioMatricolaDaExcel, "Errore Cambio Matricole da Excel"},
        {&CaricaNoteEGpsTIGLEMO, "Errore Cambio Date Excel"},
        {&CaricaNumeriDiTelefonoInCampoNoteContatore,
         "Errore Aggiornamento numeri di telefono su campo note contatore da Excel"},
        {&CreaOrdineUtentiDaCSV, "Errore Aggiornamento ordine utenti da file csv"},
    };
    // One copy is enough for all the tools of this test: none of them may write, so it is compared
    // once at the very end.
    const QString prima = letture("matricola, note, zona").join(";");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.titolo);
        zt::ScriptedPort p;
        p.cancel();
        c.procedura();
        EXPECT_TRUE(p.saw("#", c.titolo)) << p.dump().toStdString();
    }
    // The corrector serials and the notes file end silently or with their own box.
    for (void (*procedura)() : {&InserimentoMatricoleCorrettoriDaListaPDR, &CreaCarichidaExcel}) {
        zt::ScriptedPort p;
        p.cancel();
        procedura();
        // For these two a cancelled dialog is not an error, so no box at all may appear.
        EXPECT_EQ(p.messages().size(), 0) << p.dump().toStdString();
    }
    zt::ScriptedPort p;
    p.cancel();
    AcquisisciNoteDaFileEnte();
    EXPECT_EQ(p.lastMessageText(), "Non hai selezionato un corretto file di note");
    EXPECT_EQ(letture("matricola, note, zona").join(";"), prima);
}

TEST_F(ProcedureFileEnte, LoadsOverExistingLoadsAreAskedFirst)
{
    // One reading with a load is enough for the question to be asked.
    exec(siteDb(), "update letture set carico = 4 where id = 2");
    zt::ScriptedPort p;
    p.answerNo();
    CreaCarichidaExcel();
    // The No must stop the tool here: a second request would be the file dialog.
    ASSERT_EQ(p.requests.size(), 1);
    EXPECT_EQ(p.requests[0].text,
              "ATTENZIONE! Questa lavorazione possiede già dei carichi.Sei sicuro di voler continuare?");
}

TEST_F(ProcedureFileEnte, ShippedBackToReadRefusesAWorkbookOfALaterExcel)
{
    zt::ScriptedPort p;
    p.answerFile(zt::testDataPath("import/file_ente/fogli/letture.xlsx"));
    SpeToLetDaListaPDR();
    // This box comes before the choice and tells which file is wanted. The "#" box below is the
    // real refusal.
    EXPECT_TRUE(p.saw("!", "File xls da lavorare"));
    EXPECT_TRUE(p.saw("#", "File non valido"));
    EXPECT_EQ(scalar(siteDb(), "select stato from letture where id = 6"), "SPE");

    // The same tool with a workbook it can read, through a new port so that the messages of the
    // first run are not counted again.
    zt::ScriptedPort q;
    q.answerFile(caso("34_spe_let", "foglio.xls"));
    SpeToLetDaListaPDR();
    // Of the three codes in the sheet only one led to a reading taken back to LET, so the message
    // gives both numbers.
    EXPECT_TRUE(q.saw("", "Processo concluso. Rportate a LET 1 letture su un totale di 3 PDR ricevuti"))
        << q.dump().toStdString();
    EXPECT_EQ(q.count("#"), 0) << q.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select stato from letture where id = 6"), "LET");
}

// The readings moved but the counters could not be recounted: the operator is told, and the next start
// recounts them.
TEST_F(ProcedureFileEnte, CountersNotRecountedAfterATool)
{
    // The recount updates this row of the main database, so it must exist, or the trigger below
    // would have nothing to refuse. If it is already there, only its number is set.
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                   "lavorazione_nome) values (7, 1, 12, 'L12') on duplicate key update lavorazione_progressivo=12");
    // Empties the list of pending recounts, so that what is read at the end can come only from
    // this run.
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
    zt::ScriptedPort p;
    p.answerFile(caso("34_spe_let", "foglio.xls"));
    {
        // While this object lives, the database refuses every update of lavorazione. The inner
        // block ends its life right after the tool has run, so the checks below work on a normal
        // table.
        const zt::TriggerDiProva t(mainDb(), "zt_rifiuta", zt::TriggerDiProva::Rifiuta("update", "lavorazione"));
        SpeToLetDaListaPDR();
    }
    // The readings live in the site's database and their change stays, even though the counters in
    // the main one could not follow.
    EXPECT_EQ(scalar(siteDb(), "select stato from letture where id = 6"), "LET");
    EXPECT_TRUE(p.saw("!", "I contatori della lavorazione 12 non sono stati ricalcolati")) << p.dump().toStdString();
    // The work order is noted as id|number, here 7 and 12, so that the recount can be made later.
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", ""), "7|12");
    // The setting is stored outside the fixture's tables, so it is cleared by hand.
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
}

// The console's row of the meters added to the last work order, on BRUV: its question, then the
// procedure's file dialog and report.
TEST_F(ProcedureFileEnte, TheConsoleRowAddsTheMetersOnBruv)
{
    main_prg::Azienda = "BRUV";
    const QString prima = scalar(siteDb(), "select count(*) from letture");
    port.answerNo();
    funzioni_speciali::Esegui(funzioni_speciali::RigaAcquisizioneLavorazione, {});
    // No answer left over proves that the question was really asked; without this check, a row
    // that did nothing at all would pass.
    EXPECT_EQ(port.pendingAnswers(), 0);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), prima);
    // Forgets the requests of the first round, so that the final search looks only at the second.
    port.clear();
    port.answerYes().answerFile(caso("32_acquisizione", "foglio.xls"));
    funzioni_speciali::Esegui(funzioni_speciali::RigaAcquisizioneLavorazione, {});
    EXPECT_TRUE(port.saw("", "Importate 2 letture su un totale di 4 righe")) << port.dump().toStdString();
    // Two of the sheet's four rows become new readings, as the message says, so the count grows by
    // 2 and not by 4.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), QString::number(prima.toInt() + 2));
}

TEST_F(ProcedureFileEnte, InstallationToolsRefuseOtherInstallationsBeforeAnyDialog)
{
    for (void (*procedura)() : {&ImportaProfiloPrelievo, &ACQUISIZIONE_LAVORAZIONE}) {
        zt::ScriptedPort p;
        procedura();
        // The protection must be the first and only thing the operator sees: with a second
        // request, a dialog would have opened on an installation that may not use the tool.
        ASSERT_EQ(p.requests.size(), 1);
        EXPECT_EQ(p.requests[0].title, "Operazione Protetta");
    }
    zt::ScriptedPort p;
    // The empty argument carries no function to ask about permissions, and that counts as not
    // having them.
    btAcquisisciDefalchiJOV_Click({});
    EXPECT_EQ(p.lastMessageText(), "Spiacenti, ma non hai i permessi per utilizzare questa funzionalità");
}

TEST_F(ProcedureFileEnte, TheYearOfTheProfilesIsAskedAgainUntilItIsFourDigits)
{
    main_prg::Azienda = "BORVUNTA";
    zt::ScriptedPort p;
    // "20a4" has four characters but not four digits, so the length alone is not enough to be
    // accepted.
    p.answerFile(caso("24_profili", "profili.csv")).answerInput("20a4").answerInput("2014");
    ImportaProfiloPrelievo();
    EXPECT_TRUE(p.saw("", "L'anno deve essere di quattro cifre")) << p.dump().toStdString();
    EXPECT_EQ(p.lastMessageText(), "Importazione profili di prelievo conclusa.");
    // The day is stored without a leading zero, so the date has to be searched as this exact text.
    // The year at its start is the one typed in.
    EXPECT_EQ(scalar(mainDb(), "select P1 from profili_prelievo where data = '2014-01-1'"), "1.5");
}

TEST_F(ProcedureFileEnte, ParentAndChildMetersAnsweredNoCountAsDone)
{
    main_prg::Azienda = "XZ";
    zt::ScriptedPort p;
    p.answerNo();
    // The first member is the permission check, which here says yes to any name; the second is
    // left empty.
    btAcquisisciDefalchiJOV_Click({[](const QString &) { return true; }, {}});
    // Declining the update is not a failure, so the closing message is the same as after a real
    // run.
    EXPECT_EQ(p.lastMessageText(), "Aggiornamento contatori defalchi, terminato!");

    zt::ScriptedPort q;
    q.answerYes().answerFile(zt::testDataPath("import/file_ente/fogli/letture.xlsx"));
    // Unlike the No above, a file of the wrong kind gives false, so the caller can tell an
    // interrupted update from a declined one.
    EXPECT_FALSE(AggiornaLavorazioneConIDefalchi("IMPORTAZIONE", 12, 3));
    EXPECT_TRUE(q.saw("!", "Processo interrotto"));

    QStringList etichette;
    zt::ScriptedPort r;
    r.answerYes().answerFile(caso("31_defalchi", "foglio.xls"));
    EXPECT_TRUE(AggiornaLavorazioneConIDefalchi("IMPORTAZIONE", 12, 3, [&](const QString &t) { etichette << t; }));
    // Only the last label is checked, the one with the final totals: one parent and two children.
    EXPECT_EQ(etichette.value(etichette.size() - 1), "Padri/figli: 1/2");
    EXPECT_EQ(scalar(siteDb(), "select flag_contatore_figlio from letture where id = 2"), "1");

    // The import run reaches the same update through the hook the import area sets, with its window's label.
    registro::importazione();
    // An empty hook would throw when called, so the test stops here if the registration did not
    // set it.
    ASSERT_TRUE(importazione::AggiornaLavorazioneConIDefalchi);
    // The direct call has already set the child flag; without new rows the check on it below would
    // pass even if the hook wrote nothing.
    seminaDiNuovo();
    QStringList dallImportazione;
    QString errore;
    zt::ScriptedPort s;
    s.answerYes().answerFile(caso("31_defalchi", "foglio.xls"));
    EXPECT_TRUE(importazione::AggiornaLavorazioneConIDefalchi(
        "IMPORTAZIONE", 12, 3, [&](const QString &t) { dallImportazione << t; }, errore));
    EXPECT_EQ(dallImportazione.value(dallImportazione.size() - 1), "Padri/figli: 1/2");
    EXPECT_EQ(scalar(siteDb(), "select flag_contatore_figlio from letture where id = 2"), "1");
    zt::ScriptedPort u;
    u.answerYes().answerFile(zt::testDataPath("import/file_ente/fogli/letture.xlsx"));
    EXPECT_FALSE(importazione::AggiornaLavorazioneConIDefalchi("IMPORTAZIONE", 12, 3, {}, errore));
    // Through the hook the reason of the failure also comes back in errore, for the import run to
    // use.
    EXPECT_EQ(errore, "file non corretto");
}

TEST_F(ProcedureFileEnte, TheDeliveryIsAssembledOnlyFromThreeFilesWithItsMainOne)
{
    // The client's own folder under the input folder. The delivery is looked for here, and the
    // joined file is written here too.
    const QString cartellaEnte = main_prg::DirIN + "Sinistra_Tresk/Acqua Massive/";
    ASSERT_TRUE(QDir().mkpath(cartellaEnte));
    QString ente;
    // The lambda reads the variable at each call, so the test can change the client between runs
    // without setting the hook again.
    funzioni_speciali::ConsoleAperta.enteScelto = [&] { return ente; };
    // One run of the tool with a given client and answers. It gives back the last message as
    // title|text, or an empty string if there was none.
    const auto corsa = [&](const QString &scelto, const std::function<void(zt::ScriptedPort &)> &risposte) {
        ente = scelto;
        zt::ScriptedPort p;
        risposte(p);
        AssemblaFileEnte();
        return p.messages().isEmpty() ? QString() : p.messages().last().title + "|" + p.messages().last().text;
    };
    const auto nessuna = [](zt::ScriptedPort &) {};
    EXPECT_EQ(corsa("", nessuna), "Selezionare mancante|Prego selezionare un ente dal menù a tendina");
    // A client whose deliveries never come in pieces: nothing is joined, and no success is claimed.
    EXPECT_EQ(corsa("KINU", nessuna),
              "Assembla File|Per l'ente KINU non ci sono file da assemblare: nessun file è stato assemblato");

    // The main file's name is fixed here but the file is written only at the end, so that the runs
    // in between meet an incomplete delivery.
    const QString principale = "PQR739.odb";
    ASSERT_TRUE(zt::writeFile(cartellaEnte + "PQR739i.odb", "I0000001PRIMA\r\n"));
    ASSERT_TRUE(zt::writeFile(cartellaEnte + "PQR739n.odb", "K0000001NOTA\r\n"));
    // Two files are not enough: the tool stops with a warning before asking anything.
    EXPECT_TRUE(corsa("Sinistra_Tresk", nessuna).startsWith("Assembla file ente|Attenzione! Nella cartella "));
    // A third file brings the count to three without being the main one. This gets the run as far
    // as the question, and then to the check on the main file.
    ASSERT_TRUE(zt::writeFile(cartellaEnte + "PQR7391.odb", "x"));
    EXPECT_EQ(corsa("Sinistra_Tresk", [](zt::ScriptedPort &p) { p.answerNo(); }),
              "Assembla file ente|Processo interrotto dall'utente");
    // Three files, none of them the main one: nothing to join, and no success is claimed.
    EXPECT_TRUE(
        corsa("Sinistra_Tresk", [](zt::ScriptedPort &p) { p.answerYes(); }).contains("non c'è il file principale"));
    // Removed before the main file is written, so that there are again exactly three.
    QFile::remove(cartellaEnte + "PQR7391.odb");
    // The main row holds K0000001 at its start and I0000001 at its end, the same eight characters
    // that open the lines of the "n" and "i" files. That is what ties the three pieces together.
    ASSERT_TRUE(zt::writeFile(cartellaEnte + principale,
                              QString("K0000001").leftJustified(8).toLatin1() + "VIA ROMA 1         I0000001\r\n"));
    EXPECT_EQ(corsa("Sinistra_Tresk", [](zt::ScriptedPort &p) { p.answerYes(); }),
              "Assembla File|Processo concluso con successo");
    EXPECT_TRUE(QFile::exists(cartellaEnte + "PQR739.csv"));
}

TEST_F(ProcedureFileEnte, TheNotesFileMustComeFromANotesFolderAndTheRunIsLogged)
{
    const QString sorgente = caso("23_note_dat", "NOTE_ENTE.dat");
    QDir d(cartella.path());
    d.mkpath("Altro");
    d.mkpath("Note");
    ASSERT_TRUE(QFile::copy(sorgente, d.filePath("Altro/ENTE.dat")));
    // The two names differ only in the case of the extension. This needs a file system that tells
    // them apart, since QFile::copy does not overwrite an existing file and the next copy would
    // fail.
    ASSERT_TRUE(QFile::copy(sorgente, d.filePath("Note/ENTE.DAT")));
    ASSERT_TRUE(QFile::copy(sorgente, d.filePath("Note/ENTE.dat")));
    main_prg::IdUtilizzatore = 4;
    // The first is refused for its folder, the second for its capital extension; the accepted file
    // below has both right.
    for (const char *rifiutato : {"Altro/ENTE.dat", "Note/ENTE.DAT"}) {
        zt::ScriptedPort p;
        p.answerFile(d.filePath(rifiutato));
        AcquisisciNoteDaFileEnte();
        EXPECT_EQ(p.lastMessageText(), "Non hai selezionato un corretto file di note") << rifiutato;
    }
    // Checked between the refusals and the good run, because afterwards the note changes anyway.
    EXPECT_EQ(scalar(siteDb(), "select note from letture where id = 1"), "nota uno");
    zt::ScriptedPort p;
    p.answerFile(d.filePath("Note/ENTE.dat"));
    AcquisisciNoteDaFileEnte();
    EXPECT_EQ(p.lastMessageText(), "Processo concluso con successo");
    EXPECT_EQ(scalar(siteDb(), "select note from letture where id = 1"), "Seconda nota vince");
    // Exactly one row may be in the log, so the two refusals left none. It carries user 4, set
    // above, and the apostrophe of the text is stored as ^.
    EXPECT_EQ(righe(mainDb(), "select id_utilizzatore, lavorazione_progressivo, azione, log from utilizzatori_logs"),
              QStringList{"4|12|Funzione Speciale|(Ver:" + main_prg::VersioneProgramma +
                          ") Acquisisci note da file dell^ente per la lav. 12"});
}

// A tool that failed shows its error alone: no recount, no list shown again as if readings moved.
TEST_F(ProcedureFileEnte, AFailedToolNeitherRecountsNorRefreshesTheList)
{
    int elenchi = 0;
    // Counts how often the list would be shown again. It captures a local variable, and TearDown
    // does not clear this hook, so it is reset right after the run.
    Fuzioni::AggiornaListaLavorazioni = [&elenchi] { ++elenchi; };
    const QString finto = cartella.filePath("finto.xls");
    ASSERT_TRUE(zt::writeFile(finto, "non un foglio"));
    zt::ScriptedPort p;
    p.answerFile(finto);
    SpeToLetDaListaPDR();
    Fuzioni::AggiornaListaLavorazioni = nullptr;
    // Exactly two boxes in all; a third would be the report of a success or of a recount that must
    // not happen.
    EXPECT_EQ(p.count("#") + p.count("!"), 2) << p.dump().toStdString(); // the dialog's hint and the error
    EXPECT_EQ(elenchi, 0);
    EXPECT_EQ(scalar(siteDb(), "select stato from letture where id = 6"), "SPE");
}
