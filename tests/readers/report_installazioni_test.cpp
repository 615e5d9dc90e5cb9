// The installations' reports beyond their golden cases: the one client's reply-card catalogue, which
// keeps a table of its own; the limit on a client's work orders; the office's hours and minutes.

#include "readers/FixtureReport.h"
#include "readers/reports/Catalogo_U7U.h"
#include "readers/reports/Report_Trumela.h"
#include "readers/reports/Report_U7U.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "support/LogCatturato.h"

namespace {

using namespace letturisti;

// These tests run report functions against a test database and compare exact texts, sizes and log
// lines. The catalogue tests share global state: the fixture sets the current job, the contract
// and two in-memory tables, and the function under test finds its client through them. The job
// limit test needs only the database, and the hours and minutes test needs neither.
class CatalogoCartolineTest : public zt::ReportDbTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the inserts below need its database. Both catalogues
        // are then emptied, so that whatever a test finds in them was loaded by that test.
        zt::ReportDbTest::SetUp();
        CatalogoU7U = {};
        Fuzioni::TabellaSegnalazioni.fill(Fuzioni::RecordSegnalazione{});
        main_prg::LavorazioneCorrente = "12";
        main_prg::AppaltoCorrente = "3";
        // This links contract 3 to client 8, which is how a call without arguments ends up with
        // the key 8-1.
        Fuzioni::TabellaAppalti[3].appalto_id = 3;
        Fuzioni::TabellaAppalti[3].ente_id = 8;
        // The card flag 2 counts here and not in the reading window's catalogue; codes by order.
        exec(mainDb(), "insert into segnalazioni (ente_id, sede_id, ordine, codice, Descrizione, flag_cartolina) "
                       "values (8, 1, 3, 'C2', 'Cartolina due', 2), (8, 1, 1, 'C1', 'Cartolina', 1), "
                       "(8, 1, 2, 'N0', 'Nessuna', 0), (8, 2, 1, 'X9', 'Altra sede', 1), (9, 1, 1, 'Z1', 'Altro', 1)");
    }
    void TearDown() override
    {
        CatalogoU7U = {};
        main_prg::LavorazioneCorrente.clear();
        main_prg::AppaltoCorrente.clear();
        zt::ReportDbTest::TearDown();
    }
    // Gives client 10 the codes K1 to Kn in a single insert. QString::arg replaces both %1 marks,
    // so code and order share one number and the highest code is also the last in order.
    void codiciFino(int n)
    {
        QStringList righe;
        for (int i = 1; i <= n; ++i)
            righe << QString("(10, 1, %1, 'K%1', 'Voce', 1)").arg(i);
        exec(mainDb(), "insert into segnalazioni (ente_id, sede_id, ordine, codice, Descrizione, flag_cartolina) "
                       "values " +
                           righe.join(','));
    }
};

TEST_F(CatalogoCartolineTest, CartolineConFlagMaggioreDiZeroInUnaTabellaPropria)
{
    // N0 has flag 0 and is left out. C1 comes first by its order 1, although C2 was inserted
    // before it.
    EXPECT_EQ(GET_ESITI_CARTOLINA_U7U(), "'C1','C2'");
    EXPECT_EQ(CatalogoU7U.chiave, "8-1");
    // The table holds the branch's three codes, N0 included: the flag filters the list, not the
    // load.
    ASSERT_EQ(CatalogoU7U.voci.size(), 3);
    EXPECT_EQ(CatalogoU7U.voci[0].codice, "C1");
    // The reading window's catalogue is untouched, and its own loader takes only the flag 1.
    EXPECT_EQ(Fuzioni::NumeroSegnalazioni(), 0);
    ASSERT_TRUE(PARAMETRIZZAZIONI_ENTI::CaricaSegnalazioni(8, "1"));
    EXPECT_EQ(Fuzioni::GetSegnalazioniCartolina(), "'C1'");
    EXPECT_EQ(CatalogoU7U.chiave, "8-1");

    // The branch of the key is the argument's; the codes are always the current branch's.
    CARICA_SEGNALAZIONI_U7U(8, "2");
    EXPECT_EQ(CatalogoU7U.chiave, "8-2");
    // Branch 2 has only X9, so a size of 3 shows that the rows still came from branch 1.
    EXPECT_EQ(CatalogoU7U.voci.size(), 3);
}

TEST_F(CatalogoCartolineTest, UnCodiceConLApostrofoStaNellaListaComeTesto)
{
    // After C++ and SQL unescaping the stored codes are C'3 and C followed by one backslash.
    exec(mainDb(), "insert into segnalazioni (ente_id, sede_id, ordine, codice, Descrizione, flag_cartolina) values "
                   "(8, 1, 4, 'C''3', 'Apostrofo', 1), (8, 1, 5, 'C\\\\', 'Barra', 1)");
    const QString lista = GET_ESITI_CARTOLINA_U7U();
    // The quote and the backslash must both come out doubled. A single backslash would escape the
    // closing quote and break the statement that takes the list.
    EXPECT_EQ(lista.toStdString(), "'C1','C2','C''3','C\\\\'");
    // The list goes into an "in" of a statement and names exactly the card codes.
    EXPECT_EQ(scalar(mainDb(), "select group_concat(codice order by ordine separator '|') from segnalazioni where "
                               "ente_id = 8 and sede_id = 1 and codice in (" +
                                   lista + ")"),
              "C1|C2|C'3|C\\");
}

TEST_F(CatalogoCartolineTest, SenzaLavorazioneOContrattoNienteENessunaLettura)
{
    // In turn: contract empty, contract blank, job empty, job not numeric, and a contract the
    // fixture gives no client.
    const struct {
        const char *lavorazione, *appalto;
    } casi[] = {{"12", ""}, {"12", "  "}, {"", "3"}, {"A1", "3"}, {"12", "999"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.lavorazione) + "/" + c.appalto);
        // Emptied on each pass, so that an empty key below means this pass loaded nothing.
        CatalogoU7U = {};
        main_prg::LavorazioneCorrente = c.lavorazione;
        main_prg::AppaltoCorrente = c.appalto;
        EXPECT_EQ(GET_ESITI_CARTOLINA_U7U(), "");
        EXPECT_TRUE(CatalogoU7U.chiave.isEmpty());
    }
}

TEST_F(CatalogoCartolineTest, MilleCinquecentoCodiciSiUnoInPiuNoELaTabellaResta)
{
    codiciFino(1500);
    CARICA_SEGNALAZIONI_U7U(10, "1");
    EXPECT_EQ(CatalogoU7U.voci.size(), 1500);
    EXPECT_EQ(CatalogoU7U.voci.last().codice, "K1500");

    // Puts client 8's three codes back, a content easily told from client 10's, so that the
    // refused loads below can be seen to leave it alone.
    CARICA_SEGNALAZIONI_U7U(8, "1");
    exec(mainDb(), "insert into segnalazioni (ente_id, sede_id, ordine, codice, Descrizione) values (10, 1, 1501, "
                   "'K1501', 'Voce')");
    zt::LogCatturato log;
    CARICA_SEGNALAZIONI_U7U(10, "1");
    EXPECT_EQ(CatalogoU7U.chiave, "8-1");
    EXPECT_EQ(CatalogoU7U.voci.size(), 3);
    EXPECT_TRUE(log.contiene("### Errore nel caricare le segnalazioni sull'edita lettura [ "))
        << log.testo().toStdString();

    // A client without codes: the log says so and the table stays.
    log.svuota();
    CARICA_SEGNALAZIONI_U7U(11, "1");
    EXPECT_EQ(CatalogoU7U.chiave, "8-1");
    EXPECT_TRUE(log.contiene("!!! Non si sono trovate segnalazioni per l'ente=11, la sede=1"));
    EXPECT_TRUE(log.contiene("Query che ha restituito un isieme vuoto: "));
}

class LavorazioniEnteTest : public zt::ReportDbTest {};

TEST_F(LavorazioniEnteTest, CinquemilaLavorazioniSonoTroppe)
{
    exec(mainDb(), "insert into ente (ente_id, ente_nome) values (8, 'U7U GAS')");
    QStringList righe;
    // 4999 is the highest count accepted; the single row added later reaches 5000 and is refused.
    for (int i = 1; i <= 4999; ++i)
        righe << QString("(1, %1, 'GIRO', 8, '20240310')").arg(i);
    exec(mainDb(), "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo, lavorazione_nome, ente, "
                   "lavorazione_data_in) values " +
                       righe.join(','));
    // A period left at its defaults sets no dates, so all the client's jobs count towards the
    // limit.
    PeriodoReport nessuno;
    LavorazioniEnte lav;
    ASSERT_TRUE(SelezionaLavorazioniEnte(8, "", nessuno, false, lav).ok);
    EXPECT_EQ(lav.id.size(), 4999);
    EXPECT_EQ(lav.nomeEnte, "U7U GAS");

    exec(mainDb(), "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo, lavorazione_nome, ente, "
                   "lavorazione_data_in) values (1, 5000, 'GIRO', 8, '20240310')");
    const esiti::Esito e = SelezionaLavorazioniEnte(8, "3 - tutte", nessuno, false, lav);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.testo, "Si sono superate le 5000 lavorazioni. Applicare un filtro temporale.");
    EXPECT_EQ(e.titolo, "Avviso");
}

TEST(OreEMinuti, OreTroncateVersoLoZero)
{
    // Quotient and remainder both keep the sign: -90 gives -1 hours and -30 minutes, while -30
    // gives 0 hours and shows its sign only in the minutes. Hours do not wrap at a day, so 6000
    // gives 100.
    const struct {
        qint64 minuti;
        const char *testo;
    } casi[] = {{75, "1 Ore e 15 Minuti"},   {0, "0 Ore e 0 Minuti"},      {270, "4 Ore e 30 Minuti"},
                {-30, "0 Ore e -30 Minuti"}, {-90, "-1 Ore e -30 Minuti"}, {6000, "100 Ore e 0 Minuti"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.minuti);
        EXPECT_EQ(OreEMinuti(c.minuti), c.testo);
    }
}

} // namespace
