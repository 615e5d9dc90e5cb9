// The next reading cycle on the test databases: what the last cycle found on site carries into the
// meter data, every reading goes back to its reader in loads that follow the existing ones, the
// older cycles' outstanding readings of the same contracts are withdrawn, and a refusal, a last work
// order without readings here or a failure midway leaves nothing. A load made on another
// workstation while the run numbers its loads waits for them, and the run waits for a load being
// numbered elsewhere.

#include "fieldwork/FixtureDerivate.h"
#include "fieldwork/derived/Nuovo_Ciclo.h"
#include "shared/workorders/Carichi_Numeri.h"
#include "startup/MySql.h"
#include "support/PostazioneFiglia.h"
#include "support/TriggerDiProva.h"

#include <QDate>

namespace {

// A small site with a current work order and an older one, number 39, both with readings. The
// cycle made from it is number 41, and the loads already there end at 50.
class Ciclo : public zt::DerivateDbTest {
protected:
    void SetUp() override
    {
        zt::DerivateDbTest::SetUp();
        // A child process gets databases its parent has already filled. Filling them again would
        // delete the loads the two processes are competing over.
        if (qEnvironmentVariableIsSet("ZUX_TEST_DATABASES"))
            return;
        exec(siteDb(), "delete from caricoterminali");
        exec(siteDb(),
             "insert into caricoterminali (caricoterminali_id, caricoterminali_lavorazione_id) values (50, 39)");
        // The server does not go below the highest id present, so asking for 1 makes the next load
        // 51. The numbers expected in the tests depend on it.
        exec(siteDb(), "alter table caricoterminali auto_increment=1");
        exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) values "
                       "(390, 1, 39)");
        const QString base = "appalto_id=7, lettura_precedente_ente='100', data_lettura_precedente_ente='01/01/2024', ";
        // Not assigned to anyone: it must come out still NUL, without a load and with the old
        // previous reading.
        lettura(1, base + "stato='NUL', carico=0, terminale=0, lettura='', data_lettura=''");
        // Read on site with findings: a new name and a new serial, but an empty new address, which
        // must not wipe the old one.
        lettura(2, base + "stato='LET', carico=7, terminale=3, lettura='456', data_lettura='01/06/2024', "
                          "utente_nuovo='NUOVO', matricola='MV', matricola_nuova='MN', indirizzo='VIA A', "
                          "indirizzo_nuovo='', segn1='R', controllata_da='ANNA', sequenza=9");
        // "NL" is not a figure, so the previous reading stays 100 of 01/01/2024. The "12,5" of the
        // next one is a figure, decimal comma included, and replaces it.
        lettura(3, base + "stato='SPE', carico=8, terminale=4, lettura='NL', matricola='M3'");
        lettura(4, base + "stato='ASS', carico=10, terminale=4, lettura='12,5'");
        // Load 8 held two terminals: its new load goes to the lower.
        lettura(5, base + "stato='CAR', carico=8, terminale=6");
        // The older cycle: two outstanding readings and one already made for contract 7, then an
        // outstanding one for contract 8, which the new cycle must leave alone.
        for (const char *s : {"ASS", "CAR", "LET"})
            lettura(90, QString("appalto_id=7, stato='%1'").arg(s), 39, 390);
        lettura(91, "appalto_id=8, stato='ASS'", 39, 390);
    }
    void TearDown() override
    {
        // The hook is global and may hold a lambda of the finished test, so it is dropped before
        // anything else runs.
        derivate::PrimaDellaFase = nullptr;
        zt::DerivateDbTest::TearDown();
    }
    static derivate::Aperta bruv()
    {
        derivate::Aperta a;
        a.azienda = "BRUV";
        a.sede = 1;
        return a;
    }
    // Reads from the new cycle only. concat_ws leaves out a NULL with its separator, so a column
    // that is NULL where a value is expected shortens the text and fails the comparison.
    QString campi(qint64 pdr, const QString &colonne)
    {
        return valore(
            false,
            QString("select concat_ws('|', %1) from letture where progressivo=41 and pdr=%2").arg(colonne).arg(pdr));
    }
    // Contract and state in order of id, which is the order SetUp inserted them, so the text can
    // be compared whole.
    QString statiVecchi()
    {
        return valore(false, "select group_concat(concat(appalto_id, stato) order by id) from letture where "
                             "progressivo=39");
    }
    // The counts are those SetUp leaves: two work orders, nine readings (five current and four
    // older), one file and one load, with the older states untouched. Any table that was not
    // rolled back shows up here.
    void nienteFatto()
    {
        EXPECT_EQ(lavorazioni(), "2");
        EXPECT_EQ(valore(false, "select count(*) from letture"), "9");
        EXPECT_EQ(valore(false, "select count(*) from caricofile"), "1");
        EXPECT_EQ(valore(false, "select count(*) from caricoterminali"), "1");
        EXPECT_EQ(statiVecchi(), "7ASS,7CAR,7LET,8ASS");
    }
};

TEST_F(Ciclo, TheNextCycleCarriesTheFindingsAndGivesEveryReadingBackToItsReader)
{
    port.answerYes();
    // Taken before the run because the work order's name holds the time of its making. The check
    // allows the following second as well, for a run that crosses from one to the next.
    const QDateTime prima = QDateTime::currentDateTime();
    ciclo::RIGENERA_LAVORAZIONE(bruv());
    EXPECT_FALSE(port.saw("", "")) << port.dump().toStdString();
    // The queued answer was used, so the confirmation was really asked.
    EXPECT_EQ(port.pendingAnswers(), 0);
    const QString nome = valore(true, "select lavorazione_nome from lavorazione where lavorazione_progressivo=41");
    EXPECT_TRUE(nome == ciclo::Nome(prima) || nome == ciclo::Nome(prima.addSecs(1))) << nome.toStdString();
    EXPECT_EQ(valore(true, "select concat_ws('|', lavorazione_sede_id, ente, ifnull(enti, 'null'), concat('[', "
                           "lavorazione_data_in, ']'), ASS, lavorazione_ripasso) from lavorazione where "
                           "lavorazione_progressivo=41"),
              "1|0|null|[]|4|0");
    EXPECT_EQ(collegamento(), "0");
    EXPECT_EQ(valore(false, "select concat_ws('|', caricofile_nome, caricofile_data, concat('[', "
                            "caricofile_righe_intestazione, ']'), caricofile_ente_id, caricofile_appalto_id) from "
                            "caricofile where caricofile_progressivo=41"),
              "Contatori|" + QDate::currentDate().toString("dd/MM/yyyy") + "|[]|1|1");
    // New loads keep the distances of the old ones: 7, 8 and 10 become 51, 52 and 54, and 53 stays
    // unused because there was no load 9. Reading 5 keeps its own terminal 6 although load 52 is
    // headed by terminal 4, the lower of the two in old load 8.
    struct Atteso {
        qint64 pdr;
        const char *valori;
    } attesi[] = {
        {1, "NUL|0|0|100|01/01/2024"},   {2, "ASS|51|3|456|01/06/2024"}, {3, "ASS|52|4|100|01/01/2024"},
        {4, "ASS|54|4|12,5|10/05/2024"}, {5, "ASS|52|6|123|10/05/2024"},
    };
    for (const Atteso &a : attesi)
        EXPECT_EQ(campi(a.pdr, "stato, carico, terminale, lettura_precedente_ente, data_lettura_precedente_ente"),
                  a.valori)
            << a.pdr;
    // The findings move into the main columns and their own are emptied. The brackets hold five
    // columns and the number of sendings: "[0]" means the five are empty texts, not NULL, since a
    // NULL would make the whole concat vanish from the line.
    EXPECT_EQ(campi(2, "utente, matricola, indirizzo, concat('[', lettura, data_lettura, utente_nuovo, "
                       "matricola_nuova, segn1, numero_invio, ']'), controllata_da, sequenza, censimenti"),
              "NUOVO|MN|VIA A|[0]|ANNA|9|11")
        << "the meter replaced on site is listed under its new serial";
    EXPECT_EQ(valore(false, "select group_concat(concat_ws(':', caricoterminali_id, caricoterminali_descrizione, "
                            "caricoterminali_lavorazione_id, caricoterminali_terminale) order by caricoterminali_id) "
                            "from caricoterminali where caricoterminali_id > 50"),
              "51:TERM_3:41:3,52:TERM_4:41:4,54:TERM_4:41:4");
    // Withdrawn means RIS, and only the outstanding ASS and CAR change; the reading already made
    // stays LET.
    EXPECT_EQ(statiVecchi(), "7RIS,7RIS,7LET,8ASS") << "only this cycle's contract is withdrawn";
    EXPECT_EQ(valore(false, "select count(*) from importazione_letture"), "0");
    EXPECT_EQ(listeAggiornate, 1);
    EXPECT_EQ(consoleChiuse, 1) << "the console closes after the new work order";
}

// The cycle is committed when its recount fails: that is told as left to the next start, and the
// work order stands (made again, it would be a second one).
TEST_F(Ciclo, ARecountThatFailsIsToldAndTheCycleStands)
{
    port.answerYes();
    {
        // Only updates of the work orders are refused: the insert of the new one goes through, and
        // the recount, which updates it, fails. The inner block limits the trigger to the run.
        const zt::TriggerDiProva t(mainDb(), "zt_rifiuta", zt::TriggerDiProva::Rifiuta("update", "lavorazione"));
        ciclo::RIGENERA_LAVORAZIONE(bruv());
    }
    EXPECT_TRUE(port.saw("!", "I contatori della lavorazione 41 non sono stati ricalcolati"))
        << port.dump().toStdString();
    // One box for the one failure, saying the cycle stands.
    EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.lastMessageText().startsWith("Processo concluso.")) << port.dump().toStdString();
    // The two of SetUp and the new one.
    EXPECT_EQ(lavorazioni(), "3");
}

TEST_F(Ciclo, ARefusalAnEmptyLastWorkOrderOrAFailureLeavesNothing)
{
    // domanda says whether the confirmation is expected and so whether an answer is queued. A null
    // messaggio checks no text, and an empty prepara changes nothing first.
    struct Caso {
        const char *nome;
        const char *azienda;
        std::function<void()> prepara;
        bool domanda;
        const char *tipo;
        const char *messaggio;
    } casi[] = {
        {"another installation",
         "BRUV_TEST",
         {},
         false,
         "!",
         "Spiacenti, ma non hai i permessi per utilizzare questa funzionalità"},
        {"the operator says no", "BRUV", {}, true, nullptr, nullptr},
        {"a failure at the loads", "BRUV", [] { derivate::PrimaDellaFase = [](int n) { return n != 13; }; }, true, "#",
         "Errore nella funzione Rigenera Lavorazione alla fase [ 7 ]"},
        {"the last work order is another branch's", "BRUV",
         [this] {
             // The last work order is looked for over all branches, so number 45 of branch 2 is
             // the one taken, and it has no readings in this site's database.
             exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) "
                            "values (450, 2, 45)");
         },
         true, "", "Nessuna lettura nella lavorazione 45"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        derivate::Aperta a = bruv();
        a.azienda = c.azienda;
        if (c.prepara)
            c.prepara();
        if (c.domanda)
            QString(c.nome) == u"the operator says no" ? port.answerNo() : port.answerYes();
        ciclo::RIGENERA_LAVORAZIONE(a);
        if (c.messaggio) {
            EXPECT_TRUE(port.saw(c.tipo, c.messaggio)) << port.dump().toStdString();
        }
        // Holds both ways: an expected question has used its answer, and where none is expected
        // nothing was queued.
        EXPECT_EQ(port.pendingAnswers(), 0);
        // The extra work order goes before the check, which counts exactly two.
        exec(mainDb(), "delete from lavorazione where lavorazione_id=450");
        nienteFatto();
        EXPECT_EQ(listeAggiornate, 0);
        EXPECT_EQ(consoleChiuse, 0);
        port.clear();
        // Otherwise the failure set by one case would also stop the next.
        derivate::PrimaDellaFase = nullptr;
    }
}

// Two workstations as child processes: the cycle and another creator of loads, either held once it
// has its first load number and before it writes.
const char *const variabileRuolo = "ZUX_TEST_CICLO";       // "ciclo" or "carico"
const char *const variabileFermo = "ZUX_TEST_CICLO_FERMO"; // set: hold at the number

// Not a test of its own: it is the body of the child processes, which plays the role named in the
// environment and reports to its parent line by line. In an ordinary run it is skipped.
TEST_F(Ciclo, Figlio)
{
    if (!qEnvironmentVariableIsSet(variabileRuolo)) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    const bool fermo = qEnvironmentVariableIsSet(variabileFermo);
    // Reported before any work, so the parent knows which database connection to watch while this
    // process is blocked.
    zt::RiferisciConnessione();
    // Tells the parent that the numbers are held, then stops until it is let go on.
    auto ferma = [] {
        zt::Riferisci("FERMO");
        zt::AttendiGenitore();
    };
    if (qEnvironmentVariable(variabileRuolo) == u"ciclo") {
        // Returning true lets each phase proceed; the hook is here only to pause at the loads,
        // inside the run and with its numbers taken.
        derivate::PrimaDellaFase = [&](int n) {
            if (fermo && n == ciclo::FaseCarichi)
                ferma();
            return true;
        };
        const std::optional<ciclo::Ultima> u = ciclo::UltimaLavorazione();
        // The cycle is made directly, without the confirmation, since nobody answers in a child
        // process.
        const derivate::Esito e = derivate::Crea(ciclo::Opzioni(*u, 1, QDateTime::currentDateTime()));
        zt::Riferisci(QString("ESITO %1 %2").arg(int(e.stato)).arg(e.numero));
        return;
    }
    if (fermo)
        carichi::NumeroPreso = [&](qint64) { ferma(); };
    main_prg::LavorazioneCorrente = "39";
    // The description "ALTRO" is how the parent finds this load among those of the cycle.
    const QString id = Fuzioni::CreaNuovoCarico("ALTRO", "", "", "9", "");
    carichi::NumeroPreso = nullptr;
    zt::Riferisci("ESITO " + id);
}

// One order of the two workstations, with the load numbers each must end up with.
struct Concorrenza {
    const char *nome;
    const char *primo; // holds the numbers
    const char *secondo;
    const char *delCiclo; // the cycle's loads
    const char *altro;    // the other load
};

// Lets a failed case be printed by its name instead of its bytes.
void PrintTo(const Concorrenza &c, std::ostream *os)
{
    *os << c.nome;
}

class CicloConcorrente : public Ciclo, public testing::WithParamInterface<Concorrenza> {
protected:
    void SetUp() override
    {
        Ciclo::SetUp();
        // Added by the parent before the children start: they run the plain Ciclo fixture, which
        // does not add it.
        exec(siteDb(), "alter table caricoterminali add column if not exists caricoterminali_fascia_oraria "
                       "varchar(10) default ''");
    }
};

// The second workstation waits for the first one's numbers and then numbers after its loads: the
// cycle's loads start after a load numbered meanwhile, a load made meanwhile comes after them.
TEST_P(CicloConcorrente, ALoadMadeElsewhereWhileTheCycleNumbersItsLoadsWaits)
{
    const Concorrenza &c = GetParam();
    // Both children work on the parent's own databases; with separate ones there would be nothing
    // to wait for.
    const QString databasi = dbs()->main + " " + dbs()->site;
    zt::PostazioneFiglia primo, secondo;
    ASSERT_TRUE(primo.avvia("Ciclo.Figlio", databasi,
                            {{variabileRuolo, c.primo}, {variabileFermo, "1"}, {"ZUX_TEST_NODO", "1"}}));
    // The second starts only once the first has said it holds its numbers, which fixes who is
    // first without relying on timing.
    ASSERT_TRUE(primo.riga("FERMO")) << primo.uscita().toStdString();
    ASSERT_TRUE(secondo.avvia("Ciclo.Figlio", databasi, {{variabileRuolo, c.secondo}, {"ZUX_TEST_NODO", "1"}}));
    const std::optional<QString> connessione = secondo.riga("CONNESSIONE ");
    ASSERT_TRUE(connessione) << secondo.uscita().toStdString();
    // The wait is observed on the second's database connection while the first is still held. An
    // "ESITO" at this point would mean it finished without waiting.
    EXPECT_TRUE(zt::AttendeUnBlocco(siteDb(), connessione->toLongLong(), secondo, "ESITO"))
        << "the second workstation did not wait: " << secondo.uscita().toStdString();
    // Let go only after the block was seen, otherwise the second could pass without ever having
    // waited.
    ASSERT_TRUE(primo.prosegui());
    const QString esitoPrimo = primo.riga("ESITO ").value_or("nessuno");
    const QString esitoSecondo = secondo.riga("ESITO ").value_or("nessuno");
    EXPECT_TRUE(primo.fine()) << primo.uscita().toStdString();
    EXPECT_TRUE(secondo.fine()) << secondo.uscita().toStdString();
    const QString altro = valore(false, "select group_concat(caricoterminali_id) from caricoterminali where "
                                        "caricoterminali_descrizione='ALTRO'");
    EXPECT_EQ(altro.toStdString(), c.altro);
    // The outcomes were read by order of start, so they are matched here to their roles. The cycle
    // reports its state and number, "0 41", the other its load number.
    const bool cicloPrimo = QString(c.primo) == u"ciclo";
    EXPECT_EQ((cicloPrimo ? esitoPrimo : esitoSecondo).toStdString(), "0 41");
    EXPECT_EQ((cicloPrimo ? esitoSecondo : esitoPrimo).toStdString(), c.altro);
    const QString delCiclo = valore(false, "select group_concat(caricoterminali_id order by caricoterminali_id) from "
                                           "caricoterminali where caricoterminali_lavorazione_id=41");
    EXPECT_EQ(delCiclo.toStdString(), c.delCiclo);
    // The readings of the new cycle must point to exactly the loads made for it, so no reading
    // ends up in the other workstation's load.
    EXPECT_EQ(valore(false, "select group_concat(distinct carico order by carico) from letture where progressivo=41 "
                            "and carico<>0"),
              delCiclo);
}

// The cycle's loads sit at 0, 1 and 3 from its first number. Starting at 51 it makes 51, 52 and
// 54, and the other load comes after them as 55. When the other takes 51 first, the cycle starts
// at 52 and makes 52, 53 and 55.
const Concorrenza concorrenze[] = {
    {"TheCycleHoldsItsNumbers", "ciclo", "carico", "51,52,54", "55"},
    {"ALoadHoldsItsNumber", "carico", "ciclo", "52,53,55", "51"},
};

INSTANTIATE_TEST_SUITE_P(DueFigli, CicloConcorrente, testing::ValuesIn(concorrenze),
                         [](const testing::TestParamInfo<Concorrenza> &i) { return std::string(i.param.nome); });

} // namespace
