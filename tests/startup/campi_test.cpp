// Column and table changes, single actions and small step tables, and the start-up check's handling
// of the stored version, on the base schema.
#include "support/LadderDb.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"

#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include "platform/ClientReader.h"
#include "platform/ServerLink.h"

#include <QFile>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

namespace {

using namespace Versione_e_Aggiornamenti;

// Works on two real databases: target 0 is the main one and target 1 the branch's. The log goes to
// a temporary file, because some failures are reported there and nowhere else.
class Campi : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        main_prg::FileLog = log.filePath("zux.log");
        main_prg::IdUtilizzatore = 1;
        main_prg::NomeUtilizzatore = "TAVREK";
    }
    void TearDown() override
    {
        // Some steps apply only to certain installations, so a leftover value would change what
        // the ladder does in a later test.
        main_prg::IdUtilizzatore = 0;
        main_prg::Azienda.clear();
        zt::ProgramDbTest::TearDown();
    }
    // Number of ALTER statements run so far on that target. Taken before and after a call, it
    // proves that nothing was altered, which the look of a column alone cannot show.
    static int alter(int target) { return zt::alterEseguite(target); }
    // "type|default" of a column ("" when missing).
    QString colonna(int target, const QString &tabella, const QString &campo)
    {
        // MariaDB gives a default of NULL as the text NULL and a string default with its quotes,
        // so the three forms stay distinct; "-" is left for a column with no default at all.
        return scalar(target == 0 ? mainDb() : siteDb(),
                      "select concat(column_type, '|', coalesce(column_default, '-')) from information_schema.columns "
                      "where table_schema = database() and table_name = '" +
                          tabella + "' and column_name = '" + campo + "'");
    }
    QString logText() const { return zt::TestoDelLog(); }
    // An int column with default 0, for tests that care only whether the column appears.
    static Azione colonnaNuova(int target, const QString &tabella, const QString &campo)
    {
        Azione a;
        a.tipo = TipoAzione::Campo;
        a.target = target;
        a.tabella = tabella;
        a.campo = campo;
        a.definizione = "int";
        a.predefinito = "0";
        return a;
    }
    // A raw SQL statement as an action; the ladder test uses it to make a step fail halfway.
    static Azione istruzione(int target, const QString &sql)
    {
        Azione a;
        a.tipo = TipoAzione::Istruzione;
        a.target = target;
        a.istruzione = sql;
        return a;
    }
    QTemporaryDir log;
};

TEST_F(Campi, TheColumnTestIsCaseBlindForColumnsAndSaysMissingWhenItCannotTell)
{
    EXPECT_FALSE(NonEsisteCampoDb(0, "appalto", "appalto_id"));
    EXPECT_FALSE(NonEsisteCampoDb(0, "appalto", "APPALTO_ID"));
    EXPECT_TRUE(NonEsisteCampoDb(0, "appalto", "non_ce"));
    // A missing table also answers true, so this result alone does not mean that the column can be
    // added: CreaCampo on such a table fails.
    EXPECT_TRUE(NonEsisteCampoDb(0, "tabella_assente", "id"));
    EXPECT_EQ(PresenzaTabella(1, "letture"), Presenza::Presente);
    EXPECT_EQ(PresenzaTabella(1, "LETTURE"), Presenza::Assente); // table names are case-sensitive here
    EXPECT_EQ(PresenzaIndice(1, "letture", "PRIMARY"), Presenza::Presente);
    EXPECT_EQ(port.count("#"), 0);
}

TEST_F(Campi, AColumnIsAddedOnlyWhereItIsMissingWithTheDefaultAsGiven)
{
    // An existing column counts as success and costs no ALTER.
    const int prima = alter(0);
    EXPECT_TRUE(CreaCampo(0, "appalto", "appalto_id", "int", "0"));
    EXPECT_EQ(alter(0), prima);
    // An empty default gives NULL, two quotes give the empty string, NULL stays a keyword, and a
    // bare word such as LET is quoted as a string.
    struct Caso {
        const char *campo, *predefinito, *atteso;
    } casi[] = {
        {"zt_vuoto", "", "varchar(5)|NULL"},
        {"zt_apici", "''", "varchar(5)|''"},
        {"zt_null", "NULL", "varchar(5)|NULL"},
        {"zt_parola", "LET", "varchar(5)|'LET'"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.campo);
        EXPECT_TRUE(CreaCampo(0, "ente", c.campo, "varchar(5)", c.predefinito));
        EXPECT_EQ(colonna(0, "ente", c.campo), c.atteso);
    }
    // A table that does not exist is a failure, reported in the log only.
    EXPECT_FALSE(CreaCampo(0, "tabella_assente", "x", "int", "0"));
    EXPECT_EQ(port.count("#"), 0);
}

TEST_F(Campi, AReadingsColumnReachesEveryMirrorThatLacksItAndSkipsAMissingOne)
{
    // Already on letture and on every mirror but one.
    for (const QString &t : QStringList{"letture", "spedizione_letture", "importazione_letture", "letture_archivio"})
        exec(siteDb(), "alter table " + t + " add column zt_m1 int default 0");
    // This mirror lives in the main database, the others in the branch's.
    exec(mainDb(), "alter table letture_appoggio add column zt_m1 int default 0");
    const int prima = alter(1);
    EXPECT_TRUE(CreaCampo(1, "letture", "zt_m1", "int", "0"));
    // Only archivio_ripassi still lacks the column among the branch's tables that take it, hence
    // exactly one more ALTER.
    EXPECT_EQ(alter(1), prima + 1);
    EXPECT_EQ(colonna(1, "archivio_ripassi", "zt_m1"), "int(11)|0");
    // The carry-over table takes only the columns it keeps.
    EXPECT_EQ(colonna(1, "trasporto_dati", "zt_m1"), "");
    // cpc is one of the columns the carry-over table keeps, so once dropped there it must come
    // back.
    exec(siteDb(), "alter table trasporto_dati drop column cpc");
    EXPECT_TRUE(CreaCampo(1, "letture", "cpc", "varchar(20)", "''"));
    EXPECT_EQ(colonna(1, "trasporto_dati", "cpc"), "varchar(20)|''");

    // Target 0 never touches the branch's tables.
    EXPECT_FALSE(CreaCampo(0, "letture", "zt_m2", "int", "0"));
    EXPECT_EQ(colonna(1, "archivio_ripassi", "zt_m2"), "");

    QStringList avanzamento;
    // The callback holds a reference to the local list, so it has to be removed again before the
    // test returns.
    ImpostaDestinazioneAggiornamento([&](const QString &t) { avanzamento << t; });
    // Renamed instead of dropped, so the table can be put back as it was. While it is away the
    // call must still succeed, leaving only a line in the log.
    exec(siteDb(), "rename table spedizione_letture to zt_spedizione_via");
    EXPECT_TRUE(CreaCampo(1, "letture", "zt_m3", "tinyint(1) unsigned", "1"));
    exec(siteDb(), "rename table zt_spedizione_via to spedizione_letture");
    ImpostaDestinazioneAggiornamento(nullptr);
    EXPECT_EQ(avanzamento.first(), "Creazione campo zt_m3 sul DB");
    EXPECT_TRUE(avanzamento.contains("Campo zt_m3 sul archivio ripassi"));
    EXPECT_FALSE(avanzamento.contains("Campo zt_m3 sul tesporto dati"));
    EXPECT_EQ(avanzamento.last(), "Campo zt_m3 sul letture appoggio");
    // Walks the program's own list of mirrors, so a table added there is checked too. Two are
    // expected without the column: the one renamed away during the call and the carry-over table.
    for (const TabellaSpecchio &s : TabelleSpecchio()) {
        SCOPED_TRACE(s.tabella.toStdString());
        EXPECT_EQ(colonna(s.target, s.tabella, "zt_m3"),
                  s.tabella == "spedizione_letture" || s.tabella == "trasporto_dati" ? "" : "tinyint(1) unsigned|1");
    }
    EXPECT_TRUE(logText().contains("Tabella spedizione_letture non presente nel DB"));
    // Several columns of one table in one statement each, mirrors included.
    const int primaGruppo = alter(1);
    // The five ALTERs are letture, spedizione_letture, importazione_letture, letture_archivio and
    // archivio_ripassi, one each for both columns. letture_appoggio is altered as well but counts
    // under target 0.
    EXPECT_TRUE(CreaCampi(1, "letture", {{"zt_g1", "int", "0"}, {"zt_g2", "varchar(3)", "''"}}));
    EXPECT_EQ(alter(1), primaGruppo + 5); // letture and the four mirrors on the branch that take them
    EXPECT_EQ(colonna(0, "letture_appoggio", "zt_g2"), "varchar(3)|''");
}

TEST_F(Campi, AColumnIsRedefinedOnlyAtItsInstallationsAndOnlyWhenItDiffers)
{
    QVector<Passo> passo;
    for (const Passo &p : PassiScala())
        if (p.versione == "1.0.57")
            passo << p;
    // Without this stop an empty list would count as a completed ladder, and the checks on the
    // unchanged column would pass for no reason.
    ASSERT_EQ(passo.size(), 1);
    // Gives the columns a definition that differs from the one in the step, so there is something
    // to change.
    for (const QString &t : QStringList{"letture", "letture_archivio"})
        exec(siteDb(), "alter table " + t + " modify column fabbricante smallint(6) default 0");
    QString raggiunta;
    main_prg::Azienda = "RUVI";
    // The step is not meant for this installation: the column keeps its type, yet the ladder
    // completes and is not held up.
    EXPECT_EQ(EseguiScala(passo, "1.0.56", raggiunta), ScalaCompletata);
    EXPECT_EQ(colonna(1, "letture", "fabbricante"), "smallint(6)|0");

    main_prg::Azienda = "XZ";
    EXPECT_EQ(EseguiScala(passo, "1.0.56", raggiunta), ScalaCompletata);
    for (const QString &t : QStringList{"letture", "letture_archivio", "spedizione_letture"})
        EXPECT_EQ(colonna(1, t, "fabbricante"), "smallint(5) unsigned|0") << t.toStdString();
    EXPECT_EQ(colonna(1, "trasporto_dati", "fabbricante"), ""); // not a column it keeps
    const int prima = alter(1);
    // The start version is again 1.0.56, so the step is taken up once more; it finds the
    // definitions already equal and sends no ALTER.
    EXPECT_EQ(EseguiScala(passo, "1.0.56", raggiunta), ScalaCompletata);
    EXPECT_EQ(alter(1), prima);
    // Redefining a column that is not there is no failure, and it does not create the column
    // either.
    EXPECT_TRUE(ModificaCampo(1, "letture", "non_ce", "int", "0"));
    EXPECT_EQ(alter(1), prima);
}

TEST_F(Campi, TheLadderStopsAtTheFirstFailedActionAndResumesFromTheLastGoodStep)
{
    // The second step breaks at its middle action, because zt_manca does not exist yet. That
    // leaves one action done before it, one not reached after it, and a whole step not reached.
    const QVector<Passo> passi = {
        Passo{"1.0.200", false, {colonnaNuova(1, "caricofile", "zt_s1")}},
        Passo{"1.0.201",
              false,
              {colonnaNuova(1, "caricofile", "zt_s2"), istruzione(1, "update zt_manca set x = 1"),
               colonnaNuova(1, "caricofile", "zt_s3")}},
        Passo{"1.0.202", false, {colonnaNuova(0, "ente", "zt_s4")}},
    };
    QString raggiunta;
    EXPECT_EQ(EseguiScala(passi, "1.0.124", raggiunta), ScalaFallita);
    // The version reached is that of the last complete step, although zt_s2 from the broken step
    // is already in the table: nothing is rolled back.
    EXPECT_EQ(raggiunta, "1.0.200");
    EXPECT_NE(colonna(1, "caricofile", "zt_s2"), "");
    EXPECT_EQ(colonna(1, "caricofile", "zt_s3"), "");
    EXPECT_EQ(colonna(0, "ente", "zt_s4"), "");

    // With the table there the update succeeds. The resumed ladder repeats step 1.0.201 from its
    // first action, which works because adding zt_s2 a second time is accepted.
    exec(siteDb(), "create table zt_manca (x int)");
    EXPECT_EQ(EseguiScala(passi, raggiunta, raggiunta), ScalaCompletata);
    EXPECT_EQ(raggiunta, "1.0.202");
    EXPECT_NE(colonna(1, "caricofile", "zt_s3"), "");
    EXPECT_NE(colonna(0, "ente", "zt_s4"), "");

    // A restart step ends the call after its actions; nothing runs for a version not older.
    const QVector<Passo> conRiavvio = {Passo{"1.0.203", true, {colonnaNuova(0, "ente", "zt_s5")}},
                                       Passo{"1.0.204", false, {colonnaNuova(0, "ente", "zt_s6")}}};
    EXPECT_EQ(EseguiScala(conRiavvio, "1.0.202", raggiunta), ScalaRiavvio);
    EXPECT_EQ(raggiunta, "1.0.203");
    EXPECT_EQ(colonna(0, "ente", "zt_s6"), "");
    // Starting at the last version leaves nothing to run, so zt_s6 is still missing although the
    // ladder reports completion.
    EXPECT_EQ(EseguiScala(conRiavvio, "1.0.204", raggiunta), ScalaCompletata);
    EXPECT_EQ(colonna(0, "ente", "zt_s6"), "");
    // A start version with only two numbers is refused instead of being taken for an old one,
    // which would run every step.
    EXPECT_EQ(EseguiScala(conRiavvio, "1.0", raggiunta), ScalaFallita);
    // The ladder shows no box of its own: a failed action is the database's box, unless the
    // start-up that called it tells the failed upgrade first.
    for (const ui::Request &r : port.requests)
        EXPECT_TRUE(r.type != "#" || r.title.startsWith("Connessione al database")) << port.dump().toStdString();
}

TEST_F(Campi, TablesAndIndexesAreMadeOnlyWhenMissing)
{
    // The same fields change meaning with the type of action: for a table copy, definizione names
    // the table to copy.
    Azione copia;
    copia.tipo = TipoAzione::TabellaCome;
    copia.target = 1;
    copia.tabella = "zt_copia";
    copia.definizione = "caricofile";
    Azione indice;
    // For an index, campo is the name of the index and definizione the column it covers.
    indice.tipo = TipoAzione::Indice;
    indice.target = 1;
    indice.tabella = "zt_copia";
    indice.campo = "zt_idx";
    indice.definizione = "caricofile_id";
    // The second round finds both already made and must still report success. The table comes
    // first, as the index is built on it.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_TRUE(EseguiAzione(copia));
        EXPECT_TRUE(EseguiAzione(indice));
    }
    EXPECT_EQ(PresenzaIndice(1, "zt_copia", "zt_idx"), Presenza::Presente);
}

TEST_F(Campi, AVersionThatCannotBeTrustedLeavesTheSchemaAlone)
{
    // The base schema's `system` table has no row yet.
    QString v;
    EXPECT_EQ(LeggiVersioneDb(v), StatoVersione::SenzaRiga);
    // With no row in the table this reading gives "1.0.0", but the start-up check below does not
    // use that as a starting point: it stops with VersioneIgnota and an error box.
    EXPECT_EQ(LeggiVersioneDbWeb(), "1.0.0");
    // Taken before the first check and compared after the last, so a single ALTER in any of the
    // cases would show.
    const int prima = alter(0);
    EXPECT_EQ(VerificaAggiornamenti(), EsitoAggiornamento::VersioneIgnota);
    EXPECT_TRUE(port.saw("#", "installazione è incompleta"));

    // valore is a piece of SQL pasted into the update, so it carries its own quotes; that is how
    // NULL can be told from an empty string. A null messaggio means that no box at all is
    // expected.
    struct Caso {
        QString valore;
        EsitoAggiornamento atteso;
        const char *messaggio;
    } casi[] = {
        {"''", EsitoAggiornamento::VersioneIgnota, "Errore aggiornamenti [ versione del DB non valida"},
        {"NULL", EsitoAggiornamento::VersioneIgnota, "Errore aggiornamenti [ versione del DB non valida"},
        {"'1.0'", EsitoAggiornamento::VersioneIgnota, "Errore aggiornamenti [ versione del DB non valida"},
        {"'1.0.200'", EsitoAggiornamento::Aggiornato, nullptr},
        {"'" + main_prg::VersioneProgramma + "'", EsitoAggiornamento::Aggiornato, nullptr},
    };
    // The updates in the loop need a row to act on; its first value is overwritten before anything
    // reads it.
    exec(mainDb(), "insert into `system` (versione_db_web) values ('x')");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.valore.toStdString());
        // A box left from the previous case would otherwise satisfy this one.
        port.clear();
        exec(mainDb(), QString("update `system` set versione_db_web = ") + c.valore);
        EXPECT_EQ(VerificaAggiornamenti(), c.atteso);
        if (c.messaggio)
            EXPECT_TRUE(port.saw("#", c.messaggio)) << port.dump().toStdString();
        else
            EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    }
    EXPECT_EQ(scalar(mainDb(), "select versione_db_web from `system`"), main_prg::VersioneProgramma);

    // A failed read is reported and not taken for the oldest version.
    port.clear();
    // This version would start the upgrade if it could be read. With the table renamed the read
    // fails and gives "", which is kept apart from the "1.0.0" of an empty table.
    exec(mainDb(), "update `system` set versione_db_web = '1.0.1'");
    exec(mainDb(), "rename table `system` to zt_system_via");
    EXPECT_EQ(LeggiVersioneDbWeb(), "");
    EXPECT_EQ(VerificaAggiornamenti(), EsitoAggiornamento::VersioneIgnota);
    // The table goes back before the checks that read it again.
    exec(mainDb(), "rename table zt_system_via to `system`");
    EXPECT_TRUE(port.saw("#", "Errore nel recuperare la versione DB sul WEB"));
    EXPECT_EQ(alter(0), prima);
    // No step may have run: this column would be there if the ladder had started from 1.0.1.
    EXPECT_EQ(colonna(0, "appalto", "struttura_file_in"), "");
    EXPECT_EQ(scalar(mainDb(), "select versione_db_web from `system`"), "1.0.1");
    exec(mainDb(), "delete from `system`");
}

TEST_F(Campi, ThePageRouteIsASettingOffByDefault)
{
    CaricaOpzioniAggiornamento();
    EXPECT_FALSE(ColonneDaPaginaWeb);
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "aggiornamenti_da_pagina_web", "1");
    CaricaOpzioniAggiornamento();
    EXPECT_TRUE(ColonneDaPaginaWeb);
    // The flag is global, so it is stored as off and loaded again; otherwise later tests would add
    // their columns by the other route.
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "aggiornamenti_da_pagina_web", "0");
    CaricaOpzioniAggiornamento();
    EXPECT_FALSE(ColonneDaPaginaWeb);
}

} // namespace

namespace {

// A one-pass read of `tabella` through the client library, as an export's reading thread holds it:
// its first block fetched, the rest left on the server (and with it the table's metadata lock) for
// `tieni` milliseconds.
class LetturaTenuta : public QThread {
public:
    LetturaTenuta(platform::client::Settings s, QString tabella, int tieni)
        : s_(std::move(s)), tabella_(std::move(tabella)), tieni_(tieni)
    {}
    // Released once the read is open or has failed, so the test does not sit out its timeout.
    // errore is written before the release and read after the acquire, so the two threads do not
    // touch it at the same time.
    QSemaphore aperta;
    QString errore;

protected:
    void run() override
    {
        platform::client::Connection c;
        platform::odbc::Failure f;
        if (!c.open(s_, f)) {
            errore = f.text;
            aperta.release();
            return;
        }
        {
            // Lives in its own block so that the reader is destroyed before the connection is
            // closed.
            platform::client::Reader r(c);
            platform::odbc::Rows righe;
            if (!r.execute("select * from " + tabella_) || !r.fetch(righe))
                errore = r.failure().text;
            // Signals before sleeping: the test goes on while the read, and the lock that comes
            // with it, is still open.
            aperta.release();
            QThread::msleep(static_cast<unsigned long>(tieni_));
        }
        c.close();
    }

private:
    platform::client::Settings s_;
    QString tabella_;
    int tieni_;
};

} // namespace

// A column change of the upgrade beside another workstation's one-pass read of the table: it waits
// for the table only a short time, says which workstation holds it and tries again, so that the
// office's reads never queue behind it; the read over, the change is made. Held for longer than its
// tries, the ladder stops there and the next start resumes it.
TEST_F(Campi, TheUpgradeBesideAHeldReadWaitsBrieflyTellsWhoHoldsTheTableAndTriesAgain)
{
    exec(siteDb(), "drop table if exists zt_tenuta");
    exec(siteDb(), "create table zt_tenuta (id int primary key, testo varchar(200))");
    // A hundred thousand rows of 200 characters, about 20 MB, are far more than a first block, so
    // the server cannot finish the read early and give up the lock. The seq table is MariaDB's
    // sequence engine.
    exec(siteDb(), "insert into zt_tenuta select seq, repeat('x', 200) from seq_1_to_100000");
    platform::client::Settings s;
    s.account = dbs()->params(dbs()->site);
    s.identity = scalar(siteDb(), QString::fromLatin1(platform::link::IdentityQuery));
    const int attesa = AttesaTabellaSecondi, tentativi = TentativiTabella;
    // A failed ASSERT returns from the middle of the test; the guard restores both globals even
    // then.
    const auto ripristina = qScopeGuard([&] {
        AttesaTabellaSecondi = attesa;
        TentativiTabella = tentativi;
    });
    AttesaTabellaSecondi = 1;
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select @@session.lock_wait_timeout as n"));
    // Remembers the session's own lock wait, which the upgrade shortens for its tries and must
    // give back.
    const QString prima = rs.Txt("n");
    // With tries of one second, a read held for 2.5 seconds ends well within 30 tries. Held for 15
    // seconds it outlasts the two tries of the second case, and the ladder fails.
    struct Caso {
        const char *nome;
        int tieniMs, tentativi;
        int esito;
    } casi[] = {
        {"read over during the tries", 2500, 30, ScalaCompletata},
        {"read held past every try", 15000, 2, ScalaFallita},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Both cases must begin without the column. This has to come before the reader starts, or
        // the ALTER would itself wait for the lock.
        exec(siteDb(), "alter table zt_tenuta drop column if exists zt_nuova");
        TentativiTabella = c.tentativi;
        LetturaTenuta lettura(s, "zt_tenuta", c.tieniMs);
        lettura.start();
        ASSERT_TRUE(lettura.aperta.tryAcquire(1, 30000));
        ASSERT_TRUE(lettura.errore.isEmpty()) << lettura.errore.toStdString();
        zt::LogCatturato registro;
        QString raggiunta;
        EXPECT_EQ(
            EseguiScala({Passo{"1.0.300", false, {colonnaNuova(1, "zt_tenuta", "zt_nuova")}}}, "1.0.299", raggiunta),
            c.esito);
        const bool fatta = !colonna(1, "zt_tenuta", "zt_nuova").isEmpty();
        // The outcome and the table must agree: no column after a failure, and no completed ladder
        // without it.
        EXPECT_EQ(fatta, c.esito == ScalaCompletata);
        EXPECT_TRUE(registro.contiene("La tabella zt_tenuta è in uso dalla postazione "))
            << registro.testo().toStdString();
        // The reader logs in with this account, so the message must name its user as the one
        // holding the table.
        EXPECT_TRUE(registro.contiene("(utente " + s.account.user + ")")) << registro.testo().toStdString();
        // Waits for the thread to end: destroying a running QThread aborts the program, and an
        // open read would block the ALTER of the next case or the final drop.
        lettura.wait();
        // The program's session waits as long as before for what it does next.
        ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select @@session.lock_wait_timeout as n"));
        EXPECT_EQ(rs.Txt("n"), prima);
    }
    exec(siteDb(), "drop table zt_tenuta");
}
