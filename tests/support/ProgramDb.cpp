/*
 * Points the program's connection settings at the test databases and opens and closes its
 * connections 0 and 1 around each test. The settings must be in place before MySql::Connetti, so
 * SetUp first lets DbTest prepare the databases, then configures, then connects; TearDown goes the
 * other way.
 */
#include "support/ProgramDb.h"

#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"

namespace zt {

void configuraAccountProgramma(const TestDatabases &dbs)
{
    configuraAccountProgramma(dbs.main, dbs.site);
}

void configuraAccountProgramma(const QString &main, const QString &sede)
{
    const TestServer &s = TestServer::get();
    MySql::Driver = "{MySQL ODBC 3.51 Driver}";
    MySql::Server = s.host;
    MySql::Port = s.port;
    // On a cluster the program is given the list of its nodes; a child process, the second
    // workstation of a test, works on another node than its parent (ZUX_TEST_NODO, from 1, chooses).
    const QStringList nodi = qEnvironmentVariable("ZUX_TEST_DB_NODES").split(',', Qt::SkipEmptyParts);
    if (!nodi.isEmpty()) {
        // Rotates the list so that it begins at the chosen node. With nodes a,b,c and
        // ZUX_TEST_NODO=3, primo is 2 and the order c,a,b; a child without that variable gets
        // b,c,a. A number past the end wraps round, and 0 or text counts as the first node.
        const int primo = qEnvironmentVariableIsSet("ZUX_TEST_NODO")
                              ? qMax(0, qEnvironmentVariable("ZUX_TEST_NODO").toInt() - 1)
                              : (qEnvironmentVariableIsSet("ZUX_TEST_DATABASES") ? 1 : 0);
        QStringList ordine;
        for (int i = 0; i < nodi.size(); ++i)
            ordine << nodi[(primo + i) % nodi.size()];
        MySql::Server = ordine.join(',');
    }
    MySql::Login = s.user;
    MySql::Pwd = s.password;
    MySql::DBMain = main;
    MySql::DSNMain = "zux4_main";
    MySql::Option = "3";
    // Sede_id and the index into TabellaSedi name the same branch and have to agree.
    main_prg::Sede_id = "1";
    Fuzioni::TabellaSedi[1].sede_id = 1;
    Fuzioni::TabellaSedi[1].sede_db = sede;
    Fuzioni::TabellaSedi[1].sede_DSN = "zux4_sede1";
}

bool scalaDallaBase()
{
    using namespace Versione_e_Aggiornamenti;
    // Written through connection 0, which must already be open.
    if (!MySql::EseguiQuery(0, "insert into `system` (versione_db_web) values ('1.0.1')"))
        return false;
    QString raggiunta = "1.0.1";
    int r;
    // Only ScalaRiavvio repeats the ladder; of the other results just ScalaCompletata counts as
    // success.
    do {
        r = EseguiScala(PassiScala(), raggiunta, raggiunta);
    } while (r == ScalaRiavvio);
    return r == ScalaCompletata;
}

void ProgramDbTest::configuraAccount()
{
    configuraAccountProgramma(*dbs());
}

void ProgramDbTest::SetUp()
{
    DbTest::SetUp();
    configuraAccount();
    // A failure here is fatal, so gtest does not run the test's body.
    ASSERT_TRUE(MySql::Connetti(0));
    ASSERT_TRUE(MySql::Connetti(1));
}

void ProgramDbTest::TearDown()
{
    MySql::ChiudiConnessioni();
    DbTest::TearDown();
}

} // namespace zt
