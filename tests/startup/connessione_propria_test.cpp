// The one-pass reads and the recordsets of tables alone run on the target's connection of its own,
// through the client library: it reaches the server the target's ODBC connection reached, with the
// same TLS settings and session, under a firm's conditions; one that reaches another server is
// refused, and losing it costs the target's connection nothing.
#include "platform/ClientReader.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "support/ProxyDb.h"
#include "support/ServerProprio.h"
#include "support/SessioneUccisa.h"

#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

namespace {

// The client library takes its default socket from MYSQL_UNIX_PORT, and the driver manager the
// folder of the system's data sources from ODBCSYSINI, once, when first used: both are set before
// anything connects, to folders of this test alone. "Another server" listens on that default socket;
// the machine's own default socket and /etc/odbc.ini are never touched.
QTemporaryDir &predefiniti()
{
    static QTemporaryDir d(QDir::tempPath() + "/zux-predefinito-XXXXXX");
    return d;
}
QString cartellaAltro()
{
    return predefiniti().path() + "/altro";
}
QString cartellaSistema()
{
    return predefiniti().path() + "/sistema";
}
[[maybe_unused]] const bool ambiente = [] {
    QDir().mkpath(cartellaSistema());
    QFile::copy("/etc/odbcinst.ini", cartellaSistema() + "/odbcinst.ini");
    qputenv("ODBCSYSINI", cartellaSistema().toUtf8());
    qputenv("MYSQL_UNIX_PORT", (cartellaAltro() + "/mysqld.sock").toUtf8());
    return true;
}();

bool scrivi(const QString &percorso, const QString &testo)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(testo.toUtf8()) == testo.toUtf8().size();
}

// A CA, the server's certificate (for 127.0.0.1 and localhost) and a workstation's, in `cartella`.
// A CA and, signed by it, a server's and a client's certificate for `nomi` (subjectAltName).
bool creaCertificati(const QString &cartella, QString &errore, const QString &nomi = "IP:127.0.0.1,DNS:localhost")
{
    const QString script = R"(set -e
cd "$1"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=zux-prova-ca -keyout ca-key.pem -out ca.pem
for nome in server client; do
  openssl req -newkey rsa:2048 -nodes -subj /CN=zux-prova-$nome -keyout $nome-key.pem -out $nome.csr
  printf 'subjectAltName=%s\n' "$2" > $nome.ext
  openssl x509 -req -days 2 -in $nome.csr -CA ca.pem -CAkey ca-key.pem -CAcreateserial -extfile $nome.ext -out $nome.pem
done
)";
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("bash", {"-c", script, "bash", cartella, nomi});
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    errore = QString::fromLocal8Bit(p.readAll());
    return ok;
}

// What a connection reports of itself: the server it reached, its session, its TLS and a latin1 row.
const char Sonda[] =
    "select connection_id() as id, concat_ws(' ', @@hostname, @@port, @@datadir, database()) as server, "
    "concat_ws('|', @@session.autocommit, @@session.tx_isolation, @@session.sql_mode, @@session.time_zone, "
    "@@character_set_client, @@character_set_connection, @@character_set_results, @@collation_connection, "
    "@@session.sql_auto_is_null, @@session.max_statement_time, @@session.wsrep_sync_wait) as sessione, "
    "(select variable_value from information_schema.session_status where variable_name = 'Ssl_cipher') as tls, "
    "testo from t_riga where id = 1";

struct Rapporto {
    QString id, server, sessione, tls;
    QByteArray testo;
};

Rapporto dellaConnessione()
{
    QSqlQuery q(MySql::Connessione(1));
    Rapporto r;
    if (q.exec(QString::fromLatin1(Sonda)) && q.next())
        r = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
             q.value(4).toString().toUtf8()};
    return r;
}

Rapporto dellaPropria()
{
    MySql::Recordset rs;
    Rapporto r;
    if (MySql::ApriRecordset(1, rs, QString::fromLatin1(Sonda), {}, MySql::Origine::Tabelle) && !rs.Eof())
        r = {rs.Txt("id"), rs.Txt("server"), rs.Txt("sessione"), rs.Txt("tls"), rs.Txt("testo").toUtf8()};
    return r;
}

class ConnessionePropria : public zt::ProgramDbTest {
public:
    // A firm's server with other defaults than MariaDB's, able to speak TLS, and another server on
    // the client library's default socket, which holds a database of the same name and a row of its own.
    static void SetUpTestSuite()
    {
        zt::ProgramDbTest::SetUpTestSuite();
        certificati_ = predefiniti().path() + "/certificati tls";
        QDir().mkpath(certificati_);
        QString errore;
        if (!creaCertificati(certificati_, errore)) {
            ADD_FAILURE() << "certificates: " << errore.toStdString();
            return;
        }
        zt::OpzioniServer ditta;
        ditta.serverDeiTest = false;
        ditta.mariadbd = {"--autocommit=0",
                          "--transaction-isolation=READ-COMMITTED",
                          "--sql-mode=STRICT_ALL_TABLES,NO_BACKSLASH_ESCAPES,ANSI_QUOTES",
                          "--default-time-zone=+05:00",
                          "--character-set-server=latin1",
                          "--collation-server=latin1_swedish_ci",
                          "--skip-character-set-client-handshake",
                          "--wsrep-sync-wait=2",
                          "--ssl-ca=" + certificati_ + "/ca.pem",
                          "--ssl-cert=" + certificati_ + "/server.pem",
                          "--ssl-key=" + certificati_ + "/server-key.pem"};
        ditta_ = std::make_unique<zt::ServerProprio>(ditta);
        if (!ditta_->ok()) {
            ADD_FAILURE() << "the firm's server: " << ditta_->errore().toStdString();
            return;
        }
        zt::OpzioniServer altro;
        altro.serverDeiTest = false;
        altro.cartella = cartellaAltro();
        altro.password = ditta_->password();
        altro_ = std::make_unique<zt::ServerProprio>(altro);
        if (!altro_->ok()) {
            ADD_FAILURE() << "the other server: " << altro_->errore().toStdString();
            return;
        }
        const QString tabella = "create table t_riga (id int primary key, testo varchar(40)) character set latin1;";
        const QString account = "create user '%1'@'127.0.0.1' identified by '%2' %3; create user '%1'@'localhost' "
                                "identified by '%2' %3; grant all on *.* to '%1'@'127.0.0.1'; grant all on *.* to "
                                "'%1'@'localhost';";
        if (!ditta_->sql("set names utf8mb4; set autocommit=1;" + account.arg("zux_segni", "p;w{d}=x", "") +
                             account.arg("zux_tls", ditta_->password(), "require x509") +
                             "create database zux_ditta; create database `zux-ditta`; use zux_ditta;" + tabella +
                             "insert into t_riga values (1, 'città €uro'); use `zux-ditta`;" + tabella +
                             "insert into t_riga values (1, 'città €uro');",
                         &errore) ||
            !altro_->sql("set names utf8mb4; create database zux_ditta; use zux_ditta;" + tabella +
                             "insert into t_riga values (1, 'un altro server');",
                         &errore)) {
            ADD_FAILURE() << "the servers' databases: " << errore.toStdString();
        }
    }
    static void TearDownTestSuite()
    {
        altro_.reset();
        ditta_.reset();
        zt::ProgramDbTest::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(ditta_ && ditta_->ok() && altro_ && altro_->ok());
        qputenv("ODBCINI", (home_.path() + "/odbc.ini").toUtf8());
        zt::ProgramDbTest::SetUp();
    }
    void TearDown() override
    {
        zt::ProgramDbTest::TearDown();
        qunsetenv("ODBCINI");
        if (ditta_ && ditta_->ok()) {
            EXPECT_TRUE(ditta_->sql("set global require_secure_transport=OFF"));
        }
    }

    // The program's branch database on the firm's server: `server` and the firm's port, the
    // account and the database given, the branch's data source "zux_ditta_dsn".
    static void configura(const QString &server, const QString &porta, const QString &utente, const QString &password,
                          const QString &database)
    {
        MySql::Server = server;
        MySql::Port = porta;
        MySql::Login = utente;
        MySql::Pwd = password;
        main_prg::Sede_id = "1";
        Fuzioni::TabellaSedi[1].sede_db = database;
        Fuzioni::TabellaSedi[1].sede_DSN = "zux_ditta_dsn";
    }

    QTemporaryDir home_;
    static inline std::unique_ptr<zt::ServerProprio> ditta_, altro_;
    static inline QString certificati_;
};

// Both connections under each of a firm's configurations: the same server and database, the session
// the program expects whatever the server's defaults, the same TLS and the same bytes of a latin1 row.
TEST_F(ConnessionePropria, BothConnectionsReachTheSameServerWithTheSameSessionInAFirmsConfigurations)
{
    struct Configurazione {
        const char *nome;
        const char *server;
        const char *utente;
        QString password;
        const char *database;
        bool tls; // the server requires it; the data sources hold the workstation's certificate
    } configurazioni[] = {
        {"localhost with its port, another server on the default socket", "localhost", "zux", ditta_->password(),
         "zux_ditta", false},
        {"the server's own defaults", "127.0.0.1", "zux", ditta_->password(), "zux_ditta", false},
        {"TLS required, the keys in the system's data source", "127.0.0.1", "zux_tls", ditta_->password(), "zux_ditta",
         true},
        {"a password with ;{}=", "127.0.0.1", "zux_segni", "p;w{d}=x", "zux_ditta", false},
        {"a database named with -", "localhost", "zux", ditta_->password(), "zux-ditta", false},
    };
    // The program keeps a data source of its own of that name: the firm's keys are in the system's.
    ASSERT_TRUE(scrivi(home_.path() + "/odbc.ini", "[zux_ditta_dsn]\nDriver=MariaDB Unicode\nDESCRIPTION=Zux\n"));
    for (const Configurazione &c : configurazioni) {
        SCOPED_TRACE(c.nome);
        const QString chiavi = "SSLCA=" + certificati_ + "/ca.pem\nSSLCERT=" + certificati_ +
                               "/client.pem\nSSLKEY=" + certificati_ + "/client-key.pem\nSSLVERIFY=1\n";
        ASSERT_TRUE(scrivi(cartellaSistema() + "/odbc.ini",
                           "[zux_ditta_dsn]\nDriver=MariaDB Unicode\n" + (c.tls ? chiavi : QString())));
        ASSERT_TRUE(ditta_->sql(QString("set global require_secure_transport=") + (c.tls ? "ON" : "OFF")));
        configura(c.server, ditta_->porta(), c.utente, c.password, c.database);
        ASSERT_TRUE(MySql::Connetti(1)) << port.dump().toStdString();
        const Rapporto odbc = dellaConnessione(), propria = dellaPropria();
        ASSERT_FALSE(odbc.id.isEmpty());
        EXPECT_NE(propria.id, odbc.id) << "the read did not run on the connection of its own";
        EXPECT_EQ(propria.server, odbc.server);
        EXPECT_TRUE(odbc.server.endsWith(" " + ditta_->porta() + " " +
                                         QString(ditta_->socket()).replace("mysqld.sock", "data/") + " " + c.database))
            << odbc.server.toStdString();
        EXPECT_EQ(propria.sessione, odbc.sessione);
        EXPECT_TRUE(odbc.sessione.startsWith("ON|REPEATABLE-READ|NO_ENGINE_SUBSTITUTION|+05:00|utf8mb4|utf8mb4|utf8mb4|"
                                             "utf8mb4_general_ci|OFF|300.000000|"))
            << odbc.sessione.toStdString();
        EXPECT_EQ(propria.tls.isEmpty(), !c.tls) << propria.tls.toStdString();
        EXPECT_EQ(odbc.tls.isEmpty(), !c.tls) << odbc.tls.toStdString();
        EXPECT_EQ(propria.testo, odbc.testo);
        EXPECT_EQ(QString::fromUtf8(odbc.testo), "città €uro");
    }
}

// On a server whose default is autocommit off, a read on the connection of its own leaves no
// transaction open: another workstation's ALTER TABLE does not wait for it, and the next read sees
// what was committed since.
TEST_F(ConnessionePropria, AReadOnTheConnectionOfItsOwnHoldsNoTransactionOnAServerWithoutAutocommit)
{
    configura("127.0.0.1", ditta_->porta(), "zux", ditta_->password(), "zux_ditta");
    ASSERT_TRUE(MySql::Connetti(1));
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select count(*) as n from t_riga", {}, MySql::Origine::Tabelle));
    EXPECT_EQ(rs.TxtNum("n"), "1");
    QString errore;
    EXPECT_TRUE(ditta_->sql("set session lock_wait_timeout=3; use zux_ditta; alter table t_riga add column nota int; "
                            "insert into t_riga (id, testo) values (2, 'dopo'); commit;",
                            &errore))
        << errore.toStdString();
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select count(*) as n from t_riga", {}, MySql::Origine::Tabelle));
    EXPECT_EQ(rs.TxtNum("n"), "2");
    EXPECT_TRUE(ditta_->sql("use zux_ditta; delete from t_riga where id = 2; alter table t_riga drop column nota; "
                            "commit;",
                            &errore))
        << errore.toStdString();
}

// Where the data source asks for the server's certificate to be checked, the connection of its own
// checks it as the driver does: a server whose certificate names another host is refused, though
// the same certificate unchecked reaches it.
TEST_F(ConnessionePropria, AConnectionOfItsOwnChecksTheServersCertificateWhenAsked)
{
    const QString certificati = predefiniti().path() + "/certificato di un altro nome";
    QDir().mkpath(certificati);
    QString errore;
    ASSERT_TRUE(creaCertificati(certificati, errore, "DNS:altro.example")) << errore.toStdString();
    zt::OpzioniServer opzioni;
    opzioni.serverDeiTest = false;
    opzioni.mariadbd = {"--ssl-ca=" + certificati + "/ca.pem", "--ssl-cert=" + certificati + "/server.pem",
                        "--ssl-key=" + certificati + "/server-key.pem"};
    zt::ServerProprio server(opzioni);
    ASSERT_TRUE(server.ok()) << server.errore().toStdString();
    platform::client::Settings s;
    s.account.server = "127.0.0.1";
    s.account.port = server.porta();
    s.account.user = "zux";
    s.account.password = server.password();
    s.account.tls.ca = certificati + "/ca.pem";
    platform::client::Connection c;
    platform::odbc::Failure f;
    // The server's identity, as the connection reads it.
    s.identity = "?";
    ASSERT_FALSE(c.open(s, f));
    ASSERT_TRUE(c.otherServer()) << f.text.toStdString();
    s.identity = f.text.section('[', 1, 1).section(']', 0, 0);
    ASSERT_TRUE(c.open(s, f)) << f.text.toStdString();
    c.close();
    s.account.tls.verify = true;
    EXPECT_FALSE(c.open(s, f));
    EXPECT_FALSE(c.otherServer());
    EXPECT_FALSE(c.isOpen());
    EXPECT_FALSE(f.text.isEmpty());
}

// A connection of its own that reaches another server (a balancer handing the next connection to
// another one) is refused: the reads stay on the target's connection, and the log says why, once.
TEST_F(ConnessionePropria, AConnectionOfItsOwnThatReachesAnotherServerIsRefused)
{
    zt::ProxyDb bilanciatore(ditta_->porta());
    ASSERT_TRUE(bilanciatore.ok());
    configura("127.0.0.1", bilanciatore.porta(), "zux", ditta_->password(), "zux_ditta");
    ASSERT_TRUE(MySql::Connetti(1));
    bilanciatore.InoltraDaOra(altro_->porta());
    zt::LogCatturato log;
    const QString mia = zt::IdSessione(1);
    for (int volta = 0; volta < 2; ++volta) {
        MySql::Recordset rs;
        ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select testo, connection_id() as id from t_riga", {},
                                         MySql::Origine::Tabelle));
        EXPECT_EQ(rs.Txt("testo"), "città €uro");
        EXPECT_EQ(rs.Txt("id"), mia);
        QStringList avanti;
        ASSERT_TRUE(MySql::LeggiAvanti(1, "select testo from t_riga", {}, "nella prova", [&](MySql::Recordset &b) {
            for (; !b.Eof(); b.MoveNext())
                avanti << b.Txt("testo");
            return true;
        }));
        EXPECT_EQ(avanti, QStringList({"città €uro"}));
    }
    EXPECT_EQ(log.conta("la connessione propria non si apre"), 1) << log.testo().toStdString();
    EXPECT_TRUE(log.contiene("non è quello della connessione del programma")) << log.testo().toStdString();
}

// A connection of its own that could not open for another reason (here the server refuses its first
// question) leaves that read on the target's connection and is tried again at the next one.
TEST_F(ConnessionePropria, AConnectionOfItsOwnThatCouldNotOpenIsTriedAgainAtTheNextRead)
{
    zt::ProxyDb proxy;
    ASSERT_TRUE(proxy.ok());
    ASSERT_TRUE(proxy.Instrada());
    const QString mia = zt::IdSessione(1);
    proxy.RispondiConErrore("@@datadir", 1205, "HY000", "Lock wait timeout exceeded; try restarting transaction");
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select connection_id() as id", {}, MySql::Origine::Tabelle));
    EXPECT_EQ(rs.Txt("id"), mia);
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select connection_id() as id", {}, MySql::Origine::Tabelle));
    EXPECT_NE(rs.Txt("id"), mia);
}

// The connection of its own gone away (the server's wait_timeout passed while the program worked on
// its target's connection): the next read opens it again, and the target's connection, with the
// temporary table its session holds, stays.
TEST_F(ConnessionePropria, LosingTheConnectionOfItsOwnReopensThatConnectionAlone)
{
    ASSERT_TRUE(MySql::EseguiQuery(1, "create temporary table t_procedura (n int)"));
    ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_procedura values (7)"));
    const QString mia = zt::IdSessione(1);
    // Only the connection of its own, opened now, takes a short wait_timeout.
    QSqlQuery q(siteDb());
    ASSERT_TRUE(q.exec("select @@global.wait_timeout") && q.next());
    const QString attesa = q.value(0).toString();
    exec(siteDb(), "set global wait_timeout=1");
    MySql::Recordset rs;
    const bool letta = MySql::ApriRecordset(1, rs, "select connection_id() as id", {}, MySql::Origine::Tabelle);
    exec(siteDb(), "set global wait_timeout=" + attesa);
    ASSERT_TRUE(letta);
    const QString propria = rs.Txt("id");
    ASSERT_NE(propria, mia);
    for (int volta = 0; volta < 5; ++volta) {
        QThread::msleep(500);
        ASSERT_TRUE(MySql::EseguiQuery(1, "update t_procedura set n = n + 1"));
    }
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select connection_id() as id", {}, MySql::Origine::Tabelle))
        << MySql::UltimoErrore.toStdString();
    EXPECT_NE(rs.Txt("id"), propria);
    EXPECT_NE(rs.Txt("id"), mia);
    EXPECT_EQ(zt::IdSessione(1), mia);
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select n from t_procedura")) << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(rs.TxtNum("n"), "12");
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
}

// The link cut inside the first block of a forward read: none of that block's rows reach the caller,
// and the read, sent again on a new connection of its own, hands every row once.
TEST_F(ConnessionePropria, AForwardReadCutInsideItsFirstBlockHandsNoneOfItAndComesWhole)
{
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select connection_id() as id", {}, MySql::Origine::Tabelle));
    // Rows wide enough that the server sends some of them before the pause, well inside the block.
    const QString sql = "select seq, if(seq = 300, sleep(2), 0) as pausa, repeat('x', 200) as r from seq_1_to_3000";
    qint64 righe = 0, somma = 0;
    int blocchi = 0;
    bool ok = false;
    {
        zt::SessioneUccisa killer(rs.Txt("id"), 500);
        ok = MySql::LeggiAvanti(1, sql, {}, "nella prova", [&](MySql::Recordset &b) {
            if (blocchi++ == 0) {
                EXPECT_EQ(b.TxtNum("seq"), "1");
            }
            for (; !b.Eof(); b.MoveNext()) {
                ++righe;
                somma += b.Field("seq").toLongLong();
            }
            return true;
        });
    }
    ASSERT_TRUE(ok) << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(righe, 3000);
    EXPECT_EQ(somma, 3000LL * 3001 / 2);
}

} // namespace
