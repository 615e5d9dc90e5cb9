// A file of several blocks whose records the server builds, read ahead by connections of their own
// and written while the run's connection copies the carried-over data: the same file, byte for byte, and the
// same readings shipped as when the run's connection reads block after block, also where readings
// share a sequence across a block's end, where the program builds some records, and where a block
// cannot be read ahead. A failure of the writing beside the copy, a failed read of the blocks' ends,
// or a reading changed between its record and the marking, leaves nothing shipped.

#include "FixtureEsportazione.h"
#include "export/run/Lettura_Blocchi.h"
#include "export/run/Spedizione_InCorso.h"
#include "platform/OdbcReader.h"
#include "support/AltraTransazione.h"
#include "support/IstruzioneDopo.h"
#include "support/LimiteFile.h"
#include "support/ModificaInAttesa.h"
#include "support/ProgramDb.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>

namespace {

constexpr int Letture = 45000; // three blocks of the run, the last one partial

// The block a reading thread is reading (-1 in the run's own thread, and before a thread's first).
thread_local int bloccoInLettura = -1;

class LetturaBlocchiProva : public zt::EsportazioneProva {
protected:
    void SetUp() override
    {
        EsportazioneProva::SetUp();
        // The shipment number too, which the marking writes: no record may be built after it.
        salvaTracciatoOut(12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""},
                               {2, "data_lettura", "", 7, 0, 8, "OUT", "YYYYMMDD", ""},
                               {3, "numero_invio", "", 15, 0, 2, "OUT", "N", ""}});
        exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                       "caricofile_appalto_id) values (7, 58, 'F.TXT', 12)");
        // Two readings to a sequence, so that a block's end falls inside one; every 997th date in a
        // form only the program writes.
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, "
                       "extra, codice_utente, data_lettura) select 58, 58, 7, 12, floor(seq / 2), 'LET', 'X', seq, "
                       "if(seq % 997 = 0, '2024-03-01', '01/03/2024') from seq_1_to_" +
                           QString::number(Letture));
    }

    void TearDown() override
    {
        esportazione::ProvaLetturaBlocco = {};
        esportazione::PassoSpedizione = {};
        platform::odbc::FetchProbe = nullptr;
        EsportazioneProva::TearDown();
    }

    // The run with `connessioni` reading the records, from readings all LET; the steps it passed.
    esportazione::EsitoRun esegui(int connessioni)
    {
        exec(siteDb(), "update letture set stato='LET', numero_invio=0");
        exec(siteDb(), "update caricofile set caricofile_numero_invio=0");
        exec(siteDb(), "delete from trasporto_dati");
        QDir(cartellaUscita()).removeRecursively();
        esportazione::ParametriRun p = parametri();
        p.connessioniRecord = connessioni;
        p.recordDalProgramma = tuttiDalProgramma;
        port.clear();
        port.answerYes();
        passi.clear();
        esportazione::PassoSpedizione = [this, prima = esportazione::PassoSpedizione](const char *passo) {
            passi << QString::fromLatin1(passo);
            if (prima)
                prima(passo);
        };
        const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, p, {});
        esportazione::PassoSpedizione = {};
        return e;
    }

    // The file written with `connessioni` reading the records; `dalProgramma` of them built by the
    // program.
    QByteArray esportaCon(int connessioni, int dalProgramma = Letture / 997)
    {
        const esportazione::EsitoRun e = esegui(connessioni);
        EXPECT_EQ(e.stato, esportazione::EsitoRun::Stato::Concluso) << port.dump().toStdString();
        EXPECT_EQ(e.recordDalServer, Letture - dalProgramma);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE' and numero_invio=1").toInt(),
                  Letture);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione").toInt(), 0);
        return leggi(uscita());
    }

    // Nothing of a run that stopped: no file, every reading LET again, no number, no carried-over row.
    void nienteSpedito(const QString &messaggio)
    {
        EXPECT_TRUE(port.saw("#", messaggio)) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "Spedizione conclusa con successo"));
        EXPECT_FALSE(QFile::exists(uscita()));
        EXPECT_EQ(QDir(cartellaUscita()).entryList(QDir::Files).join(' ').toStdString(), "");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE' or numero_invio<>0").toInt(), 0);
        EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile").toInt(), 0);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati").toInt(), 0);
    }

    QStringList passi;              // of the last run
    bool tuttiDalProgramma = false; // every record built by the program
};

TEST_F(LetturaBlocchiProva, IlFileEQuelloDellaLetturaBloccoDopoBlocco)
{
    const QByteArray unaConnessione = esportaCon(1);
    ASSERT_EQ(unaConnessione.count('\n'), Letture);
    struct Caso {
        const char *nome;
        int connessioni, bloccoCheNonSiLegge; // -1: all are read ahead, -2: none is
    } casi[] = {
        {"tre connessioni", 3, -1},
        {"due connessioni", 2, -1},
        {"il secondo blocco non si legge in anticipo", 3, 1},
        {"il primo blocco non si legge in anticipo", 3, 0},
        {"nessun blocco si legge in anticipo", 3, -2},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        std::atomic<int> letti{0};
        esportazione::ProvaLetturaBlocco = [&letti, n = c.bloccoCheNonSiLegge](int blocco) {
            ++letti;
            return n != -2 && blocco != n;
        };
        EXPECT_EQ(esportaCon(c.connessioni), unaConnessione);
        EXPECT_GT(letti.load(), 0); // the blocks were read ahead
    }
}

} // namespace

namespace {

// Every record built by the program: the packed rows of the file's small blocks read ahead give the
// file the run's connection reads alone, also where a block cannot be read ahead and where a row
// holds a character outside the basic plane (its block read again field by field).
TEST_F(LetturaBlocchiProva, IRecordDelProgrammaLettiInAnticipoSonoQuelliDellaSolaConnessione)
{
    tuttiDalProgramma = true;
    const QByteArray unaConnessione = esportaCon(1, Letture);
    ASSERT_EQ(unaConnessione.count('\n'), Letture);
    struct Caso {
        const char *nome;
        int connessioni, bloccoCheNonSiLegge; // -1: all are read ahead, -2: none is
        bool fuoriDalPiano;
    } casi[] = {
        {"tre connessioni", 3, -1, false},
        {"due connessioni", 2, -1, false},
        {"il terzo blocco non si legge in anticipo", 3, 2, false},
        {"il primo blocco non si legge in anticipo", 3, 0, false},
        {"nessun blocco si legge in anticipo", 3, -2, false},
        {"un carattere fuori dal piano di base", 3, -1, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.fuoriDalPiano) {
            exec(siteDb(), "alter table letture modify extra text character set utf8mb4");
            exec(siteDb(), "update letture set extra=_utf8mb4 x'F09F9880' where codice_utente=8000");
        }
        std::atomic<int> ultimo{-1};
        esportazione::ProvaLetturaBlocco = [&ultimo, n = c.bloccoCheNonSiLegge](int blocco) {
            ultimo = std::max(ultimo.load(), blocco);
            return n != -2 && blocco != n;
        };
        EXPECT_EQ(esportaCon(c.connessioni, Letture), unaConnessione);
        // Read ahead in blocks smaller than the run's.
        EXPECT_GE(ultimo.load(), c.fuoriDalPiano ? 3 : c.bloccoCheNonSiLegge == -1 ? 8 : 0);
        if (c.fuoriDalPiano) {
            exec(siteDb(), "update letture set extra='X'");
            exec(siteDb(), "alter table letture modify extra text character set latin1");
        }
    }
}

// Every record built by the server: the thread writes them all while the run copies the
// carried-over data, and the file is the one the run's connection writes alone.
TEST_F(LetturaBlocchiProva, IRecordScrittiAccantoAllaCopiaSonoQuelliDellaSolaConnessione)
{
    exec(siteDb(), "update letture set data_lettura='01/03/2024'");
    const QByteArray unaConnessione = esportaCon(1, 0);
    EXPECT_FALSE(passi.contains("anticipo"));
    EXPECT_EQ(esportaCon(3, 0), unaConnessione);
    // The transaction began before the writing was over.
    EXPECT_LT(passi.indexOf("anticipo"), passi.indexOf("scrittura")) << passi.join(' ').toStdString();
    EXPECT_GE(passi.indexOf("anticipo"), 0) << passi.join(' ').toStdString();
}

// The link of a read ahead lost in the middle of the second block's rows: that block is not taken
// for whole, the run reads it again on its own connection, and the file is the one the run's
// connection writes alone, every reading shipped with its record.
TEST_F(LetturaBlocchiProva, UnBloccoInterrottoAMetaSiRileggeSullaConnessioneDellaSpedizione)
{
    const QByteArray unaConnessione = esportaCon(1);
    std::atomic<int> interrotte{0};
    esportazione::ProvaLetturaBlocco = [](int n) {
        bloccoInLettura = n;
        return true;
    };
    platform::odbc::FetchProbe = [&interrotte](qsizetype lettura) {
        if (bloccoInLettura != 1 || lettura != 1)
            return true;
        ++interrotte;
        return false;
    };
    const QByteArray scritto = esportaCon(3);
    platform::odbc::FetchProbe = nullptr;
    EXPECT_EQ(interrotte.load(), 1);
    EXPECT_EQ(scritto.count('\n'), Letture);
    EXPECT_EQ(scritto, unaConnessione);
}

// Another workstation changes letture's definition (its ladder at its start, say) while the file's
// transaction holds the table: the change waits for the commit, and a block read after it waits
// behind the change while the run waits for that block. The read gives up soon, the run reads on
// its own connection, and the change goes through once the file is shipped.
TEST_F(LetturaBlocchiProva, UnaModificaDellaTabellaInAttesaNonFermaLaLetturaInAnticipo)
{
    // A cluster runs the change at once on every node, undoing the transactions it meets.
    if (!qEnvironmentVariable("ZUX_TEST_DB_NODES").isEmpty()) {
        GTEST_SKIP() << "on a cluster the change does not wait for the run";
    }
    exec(siteDb(), "update letture set data_lettura='01/03/2024'");
    const QByteArray unaConnessione = esportaCon(1, 0);
    std::unique_ptr<zt::AltraTransazione> modifica;
    // Before the second block is read, a change of the table is left waiting for the run's
    // transaction (one tried before that transaction holds the table goes through at once).
    esportazione::ProvaLetturaBlocco = [&](int blocco) {
        if (blocco != 1)
            return true;
        bool inAttesa = false;
        modifica = zt::ModificaInAttesa(zt::testParams(dbs()->site), inAttesa);
        EXPECT_TRUE(inAttesa);
        return true;
    };
    EXPECT_EQ(esportaCon(3, 0), unaConnessione);
    zt::ModificaPassata(modifica, siteDb());
}

// The disk refuses the file while the thread writes it beside the copy: the copy is undone with the
// file's transaction, nothing is marked or published.
TEST_F(LetturaBlocchiProva, UnaScritturaCheFallisceAccantoAllaCopiaNonLasciaNulla)
{
    for (const char *date : {"'01/03/2024'", "if(seq % 997 = 0, '2024-03-01', '01/03/2024')"}) {
        SCOPED_TRACE(date);
        exec(siteDb(),
             QString("update letture l join seq_1_to_45000 on seq = l.codice_utente set l.data_lettura=") + date);
        esportazione::EsitoRun e;
        {
            zt::LimiteFile limite(64 * 1024);
            ASSERT_TRUE(limite.ok());
            e = esegui(3);
        }
        EXPECT_EQ(e.stato, esportazione::EsitoRun::Stato::Interrotto);
        EXPECT_TRUE(passi.contains("anticipo")) << passi.join(' ').toStdString();
        nienteSpedito("il file supera la dimensione massima consentita");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='LET'").toInt(), Letture);
    }
}

// A reading changed by another workstation after its block was read and before the marking: the
// marking finds one reading fewer than the file holds, and the file does not go out.
TEST_F(LetturaBlocchiProva, UnaLetturaCambiataDopoIlSuoRecordFermaIlFile)
{
    std::atomic<bool> primoLetto{false};
    // Two connections: the second block waits until the first reads the third, so the first block
    // has been read by then.
    esportazione::ProvaLetturaBlocco = [&primoLetto](int blocco) {
        if (blocco == 2)
            primoLetto = true;
        QElapsedTimer t;
        t.start();
        while (blocco == 1 && !primoLetto && t.elapsed() < 60000)
            QThread::msleep(5);
        return true;
    };
    esportazione::PassoSpedizione = [this, &primoLetto](const char *passo) {
        if (qstrcmp(passo, "anticipo") != 0)
            return;
        QElapsedTimer t;
        t.start();
        while (!primoLetto && t.elapsed() < 60000)
            QThread::msleep(5);
        exec(siteDb(), "update letture set stato='ASS' where codice_utente=10");
    };
    const esportazione::EsitoRun e = esegui(2);
    EXPECT_TRUE(primoLetto.load());
    EXPECT_EQ(e.stato, esportazione::EsitoRun::Stato::Interrotto);
    nienteSpedito(QString("Le letture segnate come spedite (%1) non sono quelle scritte nel file (%2)")
                      .arg(Letture - 1)
                      .arg(Letture));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='LET'").toInt(), Letture - 1);
}

// The blocks' ends read from the claims, each of its statements failed in turn: the run says so and
// stops, nothing shipped, its claims dropped.
TEST_F(LetturaBlocchiProva, UnaLetturaDelleFiniDeiBlocchiCheFallisceFermaIlFile)
{
    namespace cucitura = zt::spazzata::cucitura;
    cucitura::Avvia(cucitura::Tipo::Istruzione, 0);
    esportaCon(3);
    const QList<cucitura::Istruzione> inviate = cucitura::Ferma(cucitura::Tipo::Istruzione, nullptr);
    QList<int> fini;
    for (int i = 0; i < inviate.size(); ++i)
        if (const QString &t = inviate[i].testo;
            t.contains("from letture_in_spedizione force index (presa_sequenza) where presa=") &&
            t.startsWith("select sequenza, id_lettura"))
            fini << i + 1;
    // The file's SEL readings asked first; then the claim that ends each of its two full blocks, the
    // search for a third, and the last claim with the count after the last end.
    ASSERT_EQ(fini.size(), 4);
    ASSERT_GT(fini.first(), 1);
    ASSERT_TRUE(inviate[fini.first() - 2].testo.contains("stato='SEL')"))
        << inviate[fini.first() - 2].testo.toStdString();
    fini.prepend(fini.first() - 1);
    for (const int k : fini) {
        SCOPED_TRACE(inviate[k - 1].testo.left(120).toStdString());
        esportazione::EsitoRun e;
        EXPECT_TRUE(zt::ConIstruzioneFallita(k, [&] { e = esegui(3); }));
        EXPECT_EQ(e.stato, esportazione::EsitoRun::Stato::Interrotto);
        nienteSpedito("presa delle letture da spedire non eseguita dal database");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='LET'").toInt(), Letture);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione").toInt(), 0);
    }
}

// A reading taken out of the selection by another workstation once the run has claimed it, its claim
// left in place: the claims then count one reading more than the selection holds, so the blocks'
// ends come from the selection itself, and the file ships every other reading, whoever builds the
// records (every one by the server: written by the thread beside the copy).
TEST_F(LetturaBlocchiProva, UnaLetturaToltaDopoLaPresaNonSpostaIBlocchi)
{
    exec(siteDb(), "update letture set data_lettura='01/03/2024'");
    for (const bool dalProgramma : {false, true}) {
        SCOPED_TRACE(dalProgramma ? "record del programma" : "record del server");
        tuttiDalProgramma = dalProgramma;
        esportazione::PassoSpedizione = [this](const char *passo) {
            if (qstrcmp(passo, "letture prese") == 0)
                exec(siteDb(), "update letture set stato='ASS' where codice_utente=10");
        };
        const esportazione::EsitoRun e = esegui(3);
        EXPECT_EQ(e.stato, esportazione::EsitoRun::Stato::Concluso) << port.dump().toStdString();
        EXPECT_EQ(leggi(uscita()).count('\n'), Letture - 1);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE' and numero_invio=1").toInt(),
                  Letture - 1);
        EXPECT_EQ(scalar(siteDb(), "select stato from letture where codice_utente=10"), "ASS");
    }
}

} // namespace

namespace {

// Lines of the wrong length in a file the thread could write: the warning is given before the
// file's transaction holds the readings, as without the thread.
TEST_F(LetturaBlocchiProva, LAvvisoDiLunghezzaVieneDatoFuoriDallaTransazione)
{
    struct PortaCheGuarda : zt::ScriptedPort {
        ui::Answer ask(const ui::Request &r) override
        {
            if (r.title.contains("ERRORE LUNGHEZZA RIGA"))
                inTransazione << MySql::TransazioneAperta(1);
            return ScriptedPort::ask(r);
        }
        QList<bool> inTransazione;
    } porta;
    Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[12];
    a.file_tipo_out = 8;
    a.appalto_lunghezza_record_out = 99; // the layout's records are 16 long
    exec(siteDb(), "update letture set data_lettura='01/03/2024'");
    esportazione::ParametriRun p = parametri();
    p.connessioniRecord = 3;
    porta.answerYes();
    const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, p, {});
    EXPECT_EQ(e.stato, esportazione::EsitoRun::Stato::Concluso) << porta.dump().toStdString();
    EXPECT_EQ(porta.inTransazione, QList<bool>{false}) << porta.dump().toStdString();
}

} // namespace

namespace {

class BlocchiDelServer : public zt::ProgramDbTest {
protected:
    void TearDown() override
    {
        esportazione::ProvaLetturaBlocco = {};
        platform::odbc::FetchProbe = nullptr;
        zt::ProgramDbTest::TearDown();
    }
};

// A block that the server stops after 49,999 of its rows (an error it finds on a later row), or whose
// link is lost in the middle of its rows, is not handed over as read, and the reading ends there: the
// run goes on from the blocks before it. (The driver reads a whole result when it runs the
// statement: the server's stop comes as the statement's failure; a link lost after the first rows
// comes at a later fetch, as with a driver that hands rows over as they come.)
TEST_F(BlocchiDelServer, UnBloccoFermatoDalServerNonVieneConsegnato)
{
    struct Caso {
        const char *nome;
        QString secondo; // the second block's statement
        bool collegamentoPerso;
        const char *errore;
    } casi[] = {
        {"errore del server",
         "select if(t.seq = 50000, (select 1 from seq_1_to_2 s where s.seq >= t.seq - 49999), t.seq) from "
         "seq_1_to_100000 t",
         false, "Subquery returns more than 1 row"},
        {"collegamento perso alla seconda lettura", "select seq from seq_1_to_100000", true, "Lost connection"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        std::atomic<int> interrotte{0};
        esportazione::ProvaLetturaBlocco = [](int n) {
            bloccoInLettura = n;
            return true;
        };
        platform::odbc::FetchProbe = [&](qsizetype lettura) {
            if (!c.collegamentoPerso || bloccoInLettura != 1 || lettura != 1)
                return true;
            ++interrotte;
            return false;
        };
        esportazione::LetturaBlocchi lettura({"select seq from seq_1_to_10", c.secondo, "select seq from seq_1_to_5"},
                                             2, 2);
        QStringList righe;
        QString errore;
        ASSERT_TRUE(lettura.Prossimo(righe, errore)) << errore.toStdString();
        EXPECT_EQ(righe.size(), 10);
        righe.clear();
        EXPECT_FALSE(lettura.Prossimo(righe, errore));
        EXPECT_TRUE(errore.contains(c.errore)) << errore.toStdString();
        EXPECT_TRUE(righe.isEmpty()) << righe.size();
        EXPECT_FALSE(lettura.Prossimo(righe, errore));
        EXPECT_TRUE(righe.isEmpty());
        EXPECT_EQ(interrotte.load(), c.collegamentoPerso ? 1 : 0);
    }
}

} // namespace
