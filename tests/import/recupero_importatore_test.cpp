// The recovery-key importer's frame: the key typed, the rule it runs, the closing steps and the
// error report, the tests made before a rule, and the keys whose rule lives in another part.

#include "import/FixtureRecupero.h"

#include "import/recovery/Recupero_Importatore.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "startup/main_prg_Impostazioni.h"

#include <QSet>
#include <QTemporaryDir>

using namespace recupero;

namespace {

// The wording of the closing question, matched against what the port recorded. Seeing it means
// that a run got as far as its closing steps, and the tests read its absence as proof that the run
// ended earlier.
const char *const Rieseguire = "Vuoi rieseguire questa funzione ?";

} // namespace

// Queues answers on `port`, runs the importer to its end, then checks the recorded messages and
// the rows in the databases. Answers have to be queued before `avvia()`, because the importer asks
// for them while it runs.
class Importatore : public zt::RecuperoDbTest {
protected:
    void SetUp() override
    {
        RecuperoDbTest::SetUp();
        ente(3, "Bruk");
        // Work order 12 has a reading of client 3, whose name the tests set with `ente()`. Work
        // order 13 has one of client 200, which the gate test expects to find outside the client
        // table. Work order 14 gets no reading on purpose: the tests of a fault depend on that.
        exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, codice_ente, matricola, pdr) values "
                       "(1, 12, 12, 3, 'A1', 55), (2, 13, 13, 200, 'B1', 56)");
    }
    // The context carries an empty key, so the importer takes the key from the answer queued on
    // `port`.
    void avvia(const QString &lavorazione = "12", const QString &id = "12")
    {
        recupero::Importatore(contesto({}, lavorazione, id));
    }
};

// Adding or removing a key means changing the count below as well.
TEST_F(Importatore, TheTableHoldsEveryKeyOnceEachWithSomethingToRun)
{
    QSet<QString> viste;
    for (const Chiave &c : Chiavi()) {
        SCOPED_TRACE(c.chiave.toStdString());
        EXPECT_FALSE(viste.contains(c.chiave));
        viste.insert(c.chiave);
        // An exclusive or: a key has either a rule or the name of a procedure. With a rule and no
        // name this compares true with false and passes; with both it compares true with true and
        // fails, and with neither false with false.
        EXPECT_NE(bool(c.regola), !c.procedura.isEmpty());
        // Addresses are compared, so the lookup has to return the table's own entry and not a copy
        // of it.
        EXPECT_EQ(TrovaChiave(c.chiave), &c);
    }
    EXPECT_EQ(viste.size(), 74);
    // The lookup does not fold case, and a key it cannot find, the empty one included, gives a
    // null pointer.
    EXPECT_EQ(TrovaChiave("magazzino"), nullptr);
    EXPECT_EQ(TrovaChiave(""), nullptr);
}

// An unknown key did nothing: it is said, with no user-action line and no count of successes.
TEST_F(Importatore, AnUnknownKeyIsSaidAndEndsTheImporter)
{
    // A logged-in user is needed for the count of zero below to mean something: with user 0 no
    // line would be written even by a run that reached its closing steps.
    main_prg::IdUtilizzatore = 7;
    exec(mainDb(), "delete from utilizzatori_logs");
    struct Caso {
        const char *nome;
        bool annulla;
        QString chiave;
    };
    const Caso casi[] = {
        {"cancelled prompt", true, {}},
        {"other case", false, "magazzino"},
        {"unknown", false, "CHIAVE-INESISTENTE"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        if (c.annulla)
            port.cancel();
        else
            port.answerInput(c.chiave);
        avvia();
        const QList<ui::Request> m = port.messages();
        // One message exactly: a cancelled prompt ends in the same way as a wrong key, with no
        // second message and no closing question.
        ASSERT_EQ(m.size(), 1) << port.dump().toStdString();
        EXPECT_EQ(m[0].type, "!");
        EXPECT_EQ(m[0].text, "Chiave non riconosciuta");
        EXPECT_EQ(m[0].title, "Recupero dati");
        EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs"), "0");
    }
}

TEST_F(Importatore, TheClosingStepsLogTheRunOnlyForALoggedInUser)
{
    for (const int utente : {0, 7}) {
        SCOPED_TRACE(utente);
        exec(mainDb(), "delete from utilizzatori_logs");
        main_prg::IdUtilizzatore = utente;
        // A key that closes with the question, run to its end on an empty folder of archives.
        QTemporaryDir vuota;
        // The folder is empty, so the key has nothing to load and still reaches its closing steps.
        // `vuota` deletes its directory when it goes out of scope, so it has to outlive the run.
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PERCORSI", "cartella_stati_dulm", vuota.path());
        // Answers are queued in the order of the questions: first the key, then No to running it
        // again.
        port.answerInput("DULM_STATO").answerNo();
        avvia();
        // The last part is 1 when the log text ends with the sentence for work order 12. With user
        // 7 the row reads `12|Funzione Speciale|1`; with user 0 there is no row and the result is
        // an empty string.
        const QString log =
            scalar(mainDb(), "select concat(lavorazione_progressivo, '|', azione, '|', log like "
                             "'%Recupero dati da file di origine per la lav. 12') from utilizzatori_logs");
        EXPECT_EQ(log, utente ? "12|Funzione Speciale|1" : "");
        EXPECT_TRUE(port.saw("?", Rieseguire));
    }
}

TEST_F(Importatore, KeysOfAnotherPartAreNotAvailableUntilTheirProcedureIsRegistered)
{
    // `argomento` says that the procedure receives the key as its single argument, `chiusura` that
    // a successful run goes on to the log line and the closing question. Three of the keys share
    // one procedure, which can tell them apart only by that argument.
    struct Caso {
        const char *chiave;
        const char *procedura;
        bool argomento;
        bool chiusura;
    };
    const Caso casi[] = {
        {"QOX-RECUPERA-STATI", "QOX_RECUPERA_STATI", false, false},
        {"KINU-GPS", "RecuperaDatiDaFileDiOrigineEstensione", true, true},
        {"VEJ-GPS", "RecuperaDatiDaFileDiOrigineEstensione", true, true},
        {"PIANIFICA-PREAVVISI", "RecuperaDatiDaFileDiOrigineEstensione", true, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.chiave);
        // The first half needs an empty registration; a procedure already registered under this
        // name would be run instead of refused.
        ASSERT_FALSE(funzioni_speciali::ProceduraRegistrata(c.procedura));
        port.clear();
        // The spaces around the key check that it is trimmed before the lookup.
        port.answerInput(QString("  ") + c.chiave + " ");
        avvia();
        EXPECT_TRUE(port.saw("!", "Questa funzione non è disponibile in questa versione")) << port.dump().toStdString();
        // Nothing ran: no count of successes.
        EXPECT_FALSE(port.saw("?", Rieseguire));
    }

    QVariantList ricevuti;
    QStringList chiamate;
    bool riesce = true;
    // `nome` is captured by value because it changes at each turn of the loop. The other variables
    // are captured by reference, so setting `riesce` later decides what the next call returns.
    for (const char *nome : {"QOX_RECUPERA_STATI", "RecuperaDatiDaFileDiOrigineEstensione"})
        funzioni_speciali::RegistraProcedura(nome, [&, nome](const QVariantList &a) {
            chiamate << nome;
            ricevuti = a;
            return riesce;
        });
    main_prg::IdUtilizzatore = 7;
    // A procedure that failed has said why itself: no log line, no count of successes after it.
    for (const bool esito : {true, false}) {
        riesce = esito;
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(c.chiave) + (esito ? " riuscita" : " fallita"));
            exec(mainDb(), "delete from utilizzatori_logs");
            port.clear();
            // Cleared for each case, so that the comparison below proves one call and no more.
            // `ricevuti` needs no clearing, as each call overwrites it.
            chiamate.clear();
            port.answerInput(c.chiave);
            if (c.chiusura && esito)
                port.answerNo();
            avvia();
            // For KINU-GPS succeeding: one call with the key as argument, one message (the
            // question itself) and one log row. For the same key failing: the same call, but no
            // message and no row.
            EXPECT_EQ(chiamate, QStringList{c.procedura});
            EXPECT_EQ(ricevuti, c.argomento ? QVariantList{c.chiave} : QVariantList{});
            EXPECT_FALSE(port.saw("!", "non è disponibile"));
            EXPECT_EQ(port.saw("?", Rieseguire), c.chiusura && esito);
            EXPECT_EQ(port.messages().size(), c.chiusura && esito ? 1 : 0) << port.dump().toStdString();
            EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs"), c.chiusura && esito ? "1" : "0");
        }
    }
}

TEST_F(Importatore, TheTestsBeforeARuleRefuseWithTheirOwnMessage)
{
    // The two names differ only in case, to show that the contract's client is compared exactly.
    // The client of the readings is not: `BRUK` below accepts `Bruk`.
    Fuzioni::TabellaAppalti[40].ente_nome = "TESK_2019";
    Fuzioni::TabellaAppalti[41].ente_nome = "tesk_2019";
    Cancello completo;
    completo.lavorazione = "Prego selezionare";
    completo.enti = {"BRUK"};
    completo.rifiuto = " non è di BRUK !";
    Cancello appalto;
    appalto.appalto = 40;
    appalto.appaltoTitolo = "TULB terzo ripasso";
    appalto.appaltoTesto = "Funzionalità abilitata solo per i terzi ripassi";
    Cancello enteAppalto;
    enteAppalto.enteAppalto = "TESK_2019";
    enteAppalto.enteAppaltoTesto = "Entrare in una lavorazione di TESK_2019";
    // A copy of the full gate with a question added, so the question comes on top of the work
    // order and client tests.
    Cancello domanda = completo;
    domanda.domandaTitolo = "Caricamento prese su lavorazione";
    domanda.domandaTesto = "Procedere?";

    // `lavorazione`, `id` and `appalto` fill the context, `enteLetture` is the name given to
    // client 3, and `no` is the answer to the gate's question. The remaining fields are the
    // expected outcome, where `guasto` separates a fault from a plain refusal: both have `ok`
    // false.
    struct Caso {
        const char *nome;
        const Cancello *cancello;
        QString lavorazione, id, appalto;
        QString enteLetture;
        bool no;
        bool ok, guasto;
        QString titolo, testo;
    };
    // Not numeric is refused although its id, 12, is valid: the number as text is tested too.
    // Answering No gives `ok` false with an empty title, so there is no refusal to show.
    const Caso casi[] = {
        {"open work order of the client", &completo, "12", "12", "", "Bruk", false, true, false, "", ""},
        {"no work order", &completo, "0", "0", "", "Bruk", false, false, false, "Lavorazione non selezionata",
         "Prego selezionare"},
        {"number not numeric", &completo, "abc", "12", "", "Bruk", false, false, false, "Lavorazione non selezionata",
         ""},
        {"client id outside the table", &completo, "13", "13", "", "Bruk", false, false, false, "Ente non abilitato",
         "Spiacente! la lavorazione 13 non è di BRUK !"},
        {"work order without readings", &completo, "14", "14", "", "Bruk", false, false, true, "Travaso Dati",
         "non ha letture"},
        {"other client", &completo, "12", "12", "", "Bruk2", false, false, false, "Ente non abilitato",
         "Spiacente! la lavorazione 12 non è di BRUK !"},
        {"contract 40", &appalto, "12", "12", "40", "Bruk", false, true, false, "", ""},
        {"contract 41", &appalto, "12", "12", "41", "Bruk", false, false, false, "TULB terzo ripasso",
         "Funzionalità abilitata solo per i terzi ripassi"},
        {"contract client exact", &enteAppalto, "12", "12", "40", "Bruk", false, true, false, "", ""},
        {"contract client in lower case", &enteAppalto, "12", "12", "41", "Bruk", false, false, false,
         "Lavorazione non corretta", "Entrare in una lavorazione di TESK_2019"},
        {"question answered No", &domanda, "12", "12", "", "Bruk", true, false, false, "", ""},
        {"question answered Si", &domanda, "12", "12", "", "Bruk", false, true, false, "", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ente(3, c.enteLetture);
        // An answer is queued only for a gate that has a question, so none is left over for the
        // next case.
        if (!c.cancello->domandaTesto.isEmpty())
            c.no ? port.answerNo() : port.answerYes();
        Contesto ctx = contesto("X", c.lavorazione, c.id);
        ctx.appalto = c.appalto;
        const EsitoChiave e = ApplicaCancello(*c.cancello, ctx);
        EXPECT_EQ(e.ok, c.ok) << e.testo.toStdString();
        EXPECT_EQ(e.guasto, c.guasto);
        EXPECT_EQ(e.titolo, c.titolo);
        // `testo` is only a part of the message, and an empty one matches any text; in those cases
        // the title and the two flags do the checking.
        EXPECT_TRUE(e.testo.contains(c.testo)) << e.testo.toStdString();
    }
}

// Refusals are shown as `!` and faults as `#`; after either, the closing question must not appear.
TEST_F(Importatore, AFaultIsReportedAndEndsTheImporterWithoutTheQuestion)
{
    // A key that ends, refused; then keys that close with the re-run question, refused or failing.
    port.answerInput("TESK-LIBROPAGINA");
    avvia("0", "0");
    EXPECT_TRUE(port.saw("!", "Prego selezionare una lavorazione Tesk")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("?", Rieseguire));
    port.clear();

    // A key that closes with the question, refused by its gate: the refusal alone, no user-action line.
    main_prg::IdUtilizzatore = 7;
    // With user 7 logged in, a closing step reached by mistake would leave a row here.
    exec(mainDb(), "delete from utilizzatori_logs");
    port.answerInput("PRUL-PREAVVISI");
    avvia("0", "0");
    ASSERT_EQ(port.messages().size(), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "Prego selezionare una lavorazione nella quale inserire i preavvisi"));
    EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs"), "0");
    main_prg::IdUtilizzatore = 0;
    port.clear();

    port.answerInput("FRABO-SOSTITUITI-BRUK");
    // Work order 14 exists for the gate but has no readings, which is a fault and not a refusal.
    avvia("14", "14");
    ASSERT_EQ(port.messages().size(), 1) << port.dump().toStdString();
    EXPECT_EQ(port.messages()[0].type, "#");
    EXPECT_EQ(port.messages()[0].title, "Travaso Dati");
    EXPECT_FALSE(port.saw("?", Rieseguire));
}

TEST_F(Importatore, TheConsoleFindsTheImporterUnderItsName)
{
    recupero::Registra();
    ASSERT_TRUE(funzioni_speciali::ProceduraRegistrata("RecuperaDatiDaFileDiOrigine"));
    // Called by name, the importer gets no context from the caller, so the current work order is
    // set here first.
    main_prg::LavorazioneCorrente = "12";
    main_prg::IdLavorazioneCorrente = "12";
    port.answerInput("nessuna");
    // The call returns true even though the key is unknown: the importer was found and ran, and
    // the wrong key is reported only through its message.
    EXPECT_TRUE(funzioni_speciali::Chiama("RecuperaDatiDaFileDiOrigine"));
    EXPECT_TRUE(port.saw("!", "Chiave non riconosciuta"));
}
