// The revisit work order under rule 218, on the test databases: which readings each installation and
// client sends back, the operator's answers (first pass, notes, days) and their refusals, the
// existing revisit extended, and what the derived readings carry.

#include "fieldwork/FixtureDerivate.h"
#include "fieldwork/revisits/Ripassi_218.h"

namespace {

class Ripassi : public zt::DerivateDbTest {
protected:
    static constexpr qint64 Primo = 30; // the first-pass work order

    // Contract and client 7 are deleted before they are inserted, so the ids are free whatever the
    // base set-up has loaded. The base set-up must run first, because the rows added here hang on
    // its open work order.
    void SetUp() override
    {
        zt::DerivateDbTest::SetUp();
        exec(mainDb(), "delete from ente where ente_id=7");
        exec(mainDb(), "delete from appalto where appalto_id=7");
        exec(mainDb(), "insert into ente (ente_id, ente_nome) values (7, 'CLIENTE')");
        exec(mainDb(), "insert into appalto (appalto_id, appalto_ente_id) values (7, 7)");
        exec(mainDb(), "insert into segnalazioni (ente_id, sede_id, codice, Descrizione, flag_cartolina, "
                       "Flag_NON_Lettura) values (7, 1, 'R', 'Assente', 1, 1), (7, 1, '43', 'Chiuso', 0, 0)");
        exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) values "
                       "(300, 1, 30)");
        // pdr, state, notes, previous client reading date, further columns.
        struct L {
            // Each row differs from the plain case, pdr 1, in the one or two columns that some
            // rule looks at: state, note, check flag, a position inside extra, or the dates. A
            // changed row can therefore alter the expected list of several cases below.
            qint64 pdr;
            const char *stato, *segn1, *precedente, *altro;
        } letture[] = {
            {1, "SPE", "R", "01/04/2024", ""},
            {2, "SPE", "Q", "01/04/2024", "segn2='S'"},
            {3, "LET", "R", "01/04/2024", ""},
            {4, "SPE", "Z", "01/04/2024", ""},
            {5, "SPE", "", "01/04/2024", "flag_controllata='C'"},
            {6, "SPE", "R", "01/04/2024", "extra=concat(repeat(' ', 334), 's')"},
            {7, "SPE", "R", "01/04/2024", "extra=concat(repeat(' ', 21), 'nn')"},
            {9, "SPE", "R", "01/01/2023", ""},
            {10, "SPE", "R", "01/02/2024", "data_lettura_precedente_ditta='01/03/2024'"},
            {12, "SPE", "43", "01/05/2024", "lettura='', data_lettura='20/05/2024'"},
            {13, "SPE", "43", "15/05/2024", "lettura='', data_lettura='20/05/2024'"},
            {14, "SPE", "R", "01/04/2024", "data_lettura='', base_di_computo='X'"},
        };
        // The further columns are appended to the same assignment list, so the comma is added only
        // when there are some; an empty text would otherwise leave a dangling comma in the SQL.
        for (const L &l : letture)
            lettura(l.pdr, QString("stato='%1', segn1='%2', data_lettura_precedente_ente='%3'%4%5")
                               .arg(l.stato, l.segn1, l.precedente, *l.altro ? ", " : "", l.altro));
        // Only pdr 1, 9 and 10 also exist in the first-pass work order. This is why the cases that
        // answer 30 can send back no other customer.
        for (qint64 p : {1, 9, 10})
            lettura(p, "stato='SPE', segn1='R'", Primo, 300);
    }

    // Building a request also changes shared state: the installation global, the fixture's client
    // and the client's name in the database. Call it right before the run it is meant for, since a
    // second call alters what the first request will meet.
    ripassi::Richiesta richiesta(const QString &azienda, const QString &ente, bool primo)
    {
        main_prg::Azienda = azienda;
        cliente(ente);
        exec(mainDb(), QString("update ente set ente_nome='%1' where ente_id=7").arg(ente));
        ripassi::Richiesta r;
        r.azienda = azienda;
        r.ente = ente;
        r.enteId = 7;
        r.appaltoId = 7;
        r.sede = 1;
        r.numero = Sorgente;
        r.id = IdSorgente;
        r.primoPassaggio = primo;
        r.descrizioneEnte = ente;
        return r;
    }
    // The revisit gets the number after the source, so the highest number is the new one as long
    // as the source, 40, stays above the first pass, 30.
    QString nuova() { return valore(true, "select max(lavorazione_progressivo) from lavorazione"); }
};

TEST_F(Ripassi, EachClientSendsBackItsOwnReadings)
{
    // The answers are queued before the run and used in order; a null function means that no
    // question is expected. For the day counts, pdr 12 lies 19 days after its previous reading (1
    // to 20 May) and pdr 13 only 5. An answer of 10 thus keeps 12 alone, while 4.6 keeps both.
    struct Caso {
        const char *azienda, *ente;
        bool primo;
        std::function<void(zt::ScriptedPort &)> risposte;
        QStringList attesi;
    } casi[] = {
        {"DORVASCO", "UFE", false, nullptr, {"1", "2", "6", "7", "9", "10", "14"}},
        {"XZ", "PRUV", false, nullptr, {"6"}},
        {"DORVASCO_LOPU", "LOPU2018", false, [](zt::ScriptedPort &p) { p.answerChoices({0}); }, {"7"}},
        {"BASE",
         "ACQUE_GAMBRUZI_2020",
         false,
         [](zt::ScriptedPort &p) { p.answerChoices({0}).answerInput("10"); },
         {"12"}},
        // A day count is used as typed, decimals included: 5 days are below 5.5, not below 4.6.
        {"BASE",
         "ACQUE_GAMBRUZI_2020",
         false,
         [](zt::ScriptedPort &p) { p.answerChoices({0}).answerInput("5,5"); },
         {"12"}},
        {"BASE",
         "ACQUE_GAMBRUZI_2020",
         false,
         [](zt::ScriptedPort &p) { p.answerChoices({0}).answerInput("4.6"); },
         {"12", "13"}},
        {"XZ", "XEV", true, [](zt::ScriptedPort &p) { p.answerInput("30").answerChoices({0}); }, {"9", "10"}},
        {"XZ", "XEV", true, [](zt::ScriptedPort &p) { p.answerInput("").answerYes().answerChoices({0}); }, {"9", "14"}},
        {"XZ", "CUVREL", true, [](zt::ScriptedPort &p) { p.answerInput("30").answerChoices({0}); }, {"1", "9", "10"}},
        {"DEVARIDU", "ACQUE_SORVANTI", true, [](zt::ScriptedPort &p) { p.answerInput("30"); }, {"1", "9", "10"}},
        {"DULM", "DULM_2022", false, nullptr, {"5"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.azienda) + "|" + c.ente + (c.primo ? " primo" : ""));
        if (c.risposte)
            c.risposte(port);
        ripassi::CREA_RIPASSI_218(richiesta(c.azienda, c.ente, c.primo));
        // The dump of all messages is printed on failure, which shows at which question or refusal
        // the run stopped.
        EXPECT_TRUE(port.saw("", "Processo concluso con successo")) << port.dump().toStdString();
        const qint64 numero = nuova().toLongLong();
        EXPECT_EQ(numero, Sorgente + 1);
        // Comparing the whole list catches both a customer left out and one sent back by mistake.
        EXPECT_EQ(pdr(numero), c.attesi);
        // An answer left in the queue would mean that a question was never asked, and it would
        // also be taken by the next case.
        EXPECT_EQ(port.pendingAnswers(), 0);
        // The next case starts again from the open work order alone.
        exec(siteDb(), QString("delete from letture where progressivo=%1").arg(numero));
        // File 90 belongs to the source work order and must survive, because the next run reads
        // its header rows from there.
        exec(siteDb(), "delete from caricofile where caricofile_id <> 90");
        exec(mainDb(), QString("delete from lavorazione where lavorazione_progressivo=%1").arg(numero));
        // The mark on the work orders goes back to 0 together with the deleted revisit, so the
        // next case creates one instead of meeting the state left by this one.
        exec(mainDb(), "update lavorazione set lavorazione_ripasso=0");
        port.clear();
    }
}

// The three runs build on each other: the first creates the revisit, the second adds one customer
// to it, the third finds nothing to add. The same request is used throughout, so only the data
// decides which path is taken.
TEST_F(Ripassi, TheRevisitIsMadeOnceThenExtended)
{
    ripassi::Richiesta r = richiesta("DORVASCO", "UFE", false);
    ripassi::CREA_RIPASSI_218(r);
    const qint64 numero = Sorgente + 1;
    EXPECT_EQ(valore(true, QString("select concat_ws('|', lavorazione_nome, lavorazione_data_in, lavorazione_data_out) "
                                   "from lavorazione where lavorazione_progressivo=%1")
                               .arg(numero)),
              "Terzo ripasso della lavorazione 40|0|0");
    // The source work order is linked by the revisit's id, not by its number.
    EXPECT_EQ(collegamento(), valore(true, QString("select lavorazione_id from lavorazione where "
                                                   "lavorazione_progressivo=%1")
                                               .arg(numero)));
    // The results go, the deadline comes 30 days after the visit, the contract of UFE on DORVASCO.
    EXPECT_EQ(valore(false, QString("select concat_ws('|', segn1, lettura, data_lettura, data_fine, appalto_id, "
                                    "periodicita, censimenti, stato) from letture where progressivo=%1 and pdr=1")
                                .arg(numero)),
              "|||09/06/2024|52|E|11|NUL");
    // Pdr 14 has no visit date, so there is nothing to count 30 days from and the deadline stays
    // empty. The brackets set an empty deadline apart from a query that returns nothing.
    EXPECT_EQ(
        valore(false,
               QString("select concat('[', data_fine, ']') from letture where progressivo=%1 and pdr=14").arg(numero)),
        "[]");
    // The new file row keeps the source's file name but carries the revisit's contract, 52, not
    // the 7 of the request.
    EXPECT_EQ(valore(false, "select concat_ws('|', caricofile_nome, caricofile_appalto_id, caricofile_ente_id) from "
                            "caricofile where caricofile_id <> 90"),
              "GIRO.TXT|52|7");
    // The counters of the new work order start from the readings sent back: seven not yet read,
    // none in state SPE, although the seven were SPE in the source.
    EXPECT_EQ(
        valore(
            true,
            QString("select concat_ws('|', NULLE, SPE) from lavorazione where lavorazione_progressivo=%1").arg(numero)),
        "7|0");
    EXPECT_EQ(listeAggiornate, 1);
    // A later run adds only the customers that are not in it yet, under its first file.
    lettura(20, "stato='SPE', segn1='S'");
    port.clear();
    ripassi::CREA_RIPASSI_218(r);
    EXPECT_TRUE(port.saw("", "Processo concluso con successo")) << port.dump().toStdString();
    // Still three work orders: first pass, source and the one revisit. A fourth would mean that
    // the second run made its own.
    EXPECT_EQ(lavorazioni(), "3");
    EXPECT_EQ(pdr(numero), (QStringList{"1", "2", "6", "7", "9", "10", "14", "20"}));
    // One distinct file index over all eight readings shows that pdr 20 went under the file of the
    // first run. The count of files below confirms it: the source's and the revisit's.
    EXPECT_EQ(
        valore(false, QString("select count(distinct indice_file) from letture where progressivo=%1").arg(numero)),
        "1");
    EXPECT_EQ(valore(false, "select count(*) from caricofile"), "2");
    port.clear();
    ripassi::CREA_RIPASSI_218(r);
    // With nobody left to add, the run ends with this message and not with the success one.
    EXPECT_TRUE(port.saw("", "Non ci sono utenze che necessitano di un terzo ripasso")) << port.dump().toStdString();
}

// Each case stops the run at a different point, and after each the work orders, files and link
// must be as before. A refusal that came after the first insert would show in these counts.
TEST_F(Ripassi, TheOperatorsAnswersAreCheckedBeforeAnythingIsWritten)
{
    struct Caso {
        const char *nome, *azienda, *ente;
        bool primo;
        std::function<void(zt::ScriptedPort &)> risposte;
        const char *messaggio;
    } casi[] = {
        {"XEV_2021 without a first pass", "XZ", "XEV_2021", true, [](zt::ScriptedPort &p) { p.answerInput(""); },
         "Lavorazione non valida"},
        {"XEV, no earlier attempt denied", "XZ", "XEV", true,
         [](zt::ScriptedPort &p) { p.answerInput("40").answerNo(); }, "Lavorazione non valida"},
        {"first pass not a number, then cancelled", "XZ", "CUVREL", true,
         [](zt::ScriptedPort &p) { p.answerInput("30 or 1=1").cancel(); }, "Lavorazione non valida"},
        {"nothing picked", "DORVASCO_LOPU", "LOPU2018", false, [](zt::ScriptedPort &p) { p.cancel(); },
         "Non è stata indicata nessuna segnalazione da considerare, la procedura viene fermata!"},
        {"days not a number, then zero", "BASE", "ACQUE_GAMBRUZI_2020", false,
         [](zt::ScriptedPort &p) {
             // Two refusals in a row: "10 giorni" is no number and the operator agrees to retry,
             // then 0,4 counts as zero and the operator gives up. The queue must hold both the
             // typed texts and the yes or no replies, in this order.
             p.answerChoices({0}).answerInput("10 giorni").answerYes().answerInput("0,4").answerNo();
         },
         "Il numero di giorni non può essere zero. Vuoi riprovare?"},
        {"nothing to revisit", "XZ", "PRUV", false, [](zt::ScriptedPort &) {}, nullptr},
        {"no header rows in the source's file", "XZ", "LOPU2018", false, nullptr,
         "Impossibile proseguire, non è stato possibile recuperare le righe di intestazione del file di origine, "
         "avvisare l'assistenza!"},
        {"a client without a rule", "BASE", "ALTRO", false, nullptr,
         "Errore nella funzione crea terzo ripasso alla fase [ 62 ]"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The case name selects the extra preparation, so renaming a case without changing this
        // test silently drops its set-up. The emptied extra column is not restored, so a case that
        // relies on it has to come earlier in the list.
        if (QString(c.nome) == "nothing to revisit")
            exec(siteDb(), "update letture set extra='' where progressivo=40");
        // Without header rows in the source's file the run must stop before it creates the
        // revisit's file. The text is put back at the end of each turn.
        if (QString(c.nome).startsWith("no header"))
            exec(siteDb(), "update caricofile set caricofile_righe_intestazione='' where caricofile_id=90");
        if (c.risposte)
            c.risposte(port);
        ripassi::CREA_RIPASSI_218(richiesta(c.azienda, c.ente, c.primo));
        // A null message stands for the ordinary ending with nobody to revisit.
        const QString atteso = c.messaggio ? c.messaggio : "Non ci sono utenze che necessitano di un terzo ripasso";
        // The first argument tells the kind of message, and the cases end in different kinds, so
        // the text is accepted under any of the four.
        EXPECT_TRUE(port.saw("", atteso) || port.saw("!", atteso) || port.saw("?", atteso) || port.saw("#", atteso))
            << port.dump().toStdString();
        // The two work orders are the first pass and the source; a third would be a revisit left
        // behind.
        EXPECT_EQ(lavorazioni(), "2");
        EXPECT_EQ(valore(false, "select count(*) from caricofile"), "1");
        EXPECT_EQ(collegamento(), "0");
        EXPECT_EQ(port.pendingAnswers(), 0);
        port.clear();
        exec(siteDb(), "update caricofile set caricofile_righe_intestazione='INTESTAZIONE' where caricofile_id=90");
    }
}

// The first answer holds the letter O instead of a zero. It is refused with a message and asked
// again, and the second answer then gives the same three customers as the plain case with 30.
TEST_F(Ripassi, AFirstPassNumberIsAskedAgainUntilItIsDigits)
{
    port.answerInput("3O").answerInput("30").answerChoices({0});
    ripassi::CREA_RIPASSI_218(richiesta("XZ", "CUVREL", true));
    EXPECT_TRUE(port.saw("!", "Il progressivo deve contenere solo cifre")) << port.dump().toStdString();
    EXPECT_EQ(pdr(Sorgente + 1), (QStringList{"1", "9", "10"}));
}

TEST_F(Ripassi, TheDulmControlsAreNamedAndMarkedForTheirInstructions)
{
    // The user id is set because the run writes a log row under it, which is checked at the end.
    main_prg::IdUtilizzatore = 3;
    ripassi::CREA_RIPASSI_218(richiesta("DULM_PROD", "DULM_2022", false));
    const qint64 numero = Sorgente + 1;
    EXPECT_EQ(
        valore(true, QString("select lavorazione_nome from lavorazione where lavorazione_progressivo=%1").arg(numero)),
        "Controlli della lavorazione 40");
    // Only pdr 5, the reading with check flag C, is sent back, so the query gives a single row.
    // Its instruction number is 1, and contract, periodicity and notice mode are all replaced.
    EXPECT_EQ(valore(false, QString("select concat_ws('|', progressivo_istruzione, appalto_id, periodicita, "
                                    "modalita_preavviso) from letture where progressivo=%1")
                                .arg(numero)),
              "1|11|R|0");
    // The log row is filed under the source work order, 40, not under the new one.
    EXPECT_EQ(valore(true, "select concat_ws('|', id_utilizzatore, lavorazione_progressivo, azione) from "
                           "utilizzatori_logs"),
              "3|40|Funzione Speciale");
    EXPECT_TRUE(valore(true, "select log from utilizzatori_logs").endsWith("Creata lavorazione ripasso 40"));
}

// The revisit's contract, periodicity and notice mode go by installation and client, also when the
// open work order is already under the contract they would get.
TEST_F(Ripassi, TheInstallationsContractAndPeriodicityHoldWhateverTheOpenContract)
{
    struct Caso {
        const char *azienda, *ente;
        qint64 aperto;
        const char *atteso; // appalto_id|periodicita|modalita_preavviso of the revisit's readings
    } casi[] = {
        {"DORVASCO", "UFE", 52, "52|E|2"},        {"DORVASCO_TEST", "UFE", 52, "52|E|2"},
        {"DORVASCO", "UFE", 7, "52|E|2"},         {"VUX_GOOGLE", "UFE", 5, "5|E|2"},
        {"DULM_PROD", "DULM_2022", 11, "11|R|0"}, {"DULM_TEST", "DULM_2022", 11, "11|R|0"},
        {"DULM", "DULM_2022", 11, "11|M|2"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.azienda) + "|" + c.ente + " " + std::to_string(c.aperto));
        // The source readings get a known periodicity, M, and notice mode, 2, so that the result
        // tells replaced values from copied ones. In 52|E|2 the periodicity was replaced and the
        // notice mode copied; in 11|M|2 both were copied.
        exec(siteDb(), QString("update letture set appalto_id=%1, periodicita='M', modalita_preavviso=2 where "
                               "progressivo=%2")
                           .arg(c.aperto)
                           .arg(Sorgente));
        ripassi::Richiesta r = richiesta(c.azienda, c.ente, false);
        // The request is built with contract 7, so the open contract must be set here as well to
        // agree with the readings just updated.
        r.appaltoId = c.aperto;
        ripassi::CREA_RIPASSI_218(r);
        EXPECT_TRUE(port.saw("", "Processo concluso con successo")) << port.dump().toStdString();
        const qint64 numero = nuova().toLongLong();
        // The distinct values are joined into one text, so a match also proves that all the
        // readings of the revisit agree. Two variants would appear separated by a comma.
        EXPECT_EQ(valore(false, QString("select group_concat(distinct concat_ws('|', appalto_id, periodicita, "
                                        "modalita_preavviso)) from letture where progressivo=%1")
                                    .arg(numero)),
                  c.atteso);
        exec(siteDb(), QString("delete from letture where progressivo=%1").arg(numero));
        exec(siteDb(), "delete from caricofile where caricofile_id <> 90");
        exec(mainDb(), QString("delete from lavorazione where lavorazione_progressivo=%1").arg(numero));
        exec(mainDb(), "update lavorazione set lavorazione_ripasso=0");
        port.clear();
    }
}

// No database is needed here: these helpers work on the typed text alone. Text with anything after
// the number gives no value at all, so 10 or 1=1 is not read as 10.
TEST(RipassiTesti, DayCountsAndPickedLists)
{
    struct Caso {
        const char *testo;
        std::optional<double> atteso;
        bool zero;
    } casi[] = {{"10", 10, false},
                {" -3 ", -3, false},
                {"0", 0, true},
                {"", std::nullopt, true},
                {"1.5", 1.5, false},
                {"2,5", 2.5, false},
                {"0,4", 0.4, true},
                {"-0,5", -0.5, true},
                {"0,6", 0.6, false},
                {"10 giorni", std::nullopt, true},
                {"10 or 1=1", std::nullopt, true}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(ripassi::LeggiGiorni(c.testo), c.atteso);
        if (c.atteso) {
            // Zero is judged with a tolerance: 0.4 and -0.5 count as zero, 0.6 does not. The zero
            // column is looked at only when the text gave a number, so it has no effect in the
            // rows without one.
            EXPECT_EQ(ripassi::GiorniZero(*c.atteso), c.zero);
        }
    }
    // Inside a quoted code a doubled quote stands for one. The list must give back the bare codes.
    EXPECT_EQ(ripassi::CodiciDaLista("'R','S','O''K'"), (QStringList{"R", "S", "O'K"}));
    // An empty list gives no codes, not one empty code.
    EXPECT_EQ(ripassi::CodiciDaLista(""), QStringList{});
}

} // namespace
