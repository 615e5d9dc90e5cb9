#include "support/ProgramDb.h"

#include "shared/Fuzioni_Tabelle.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

namespace zt {

void configuraAccountProgramma(const TestDatabases &dbs)
{
    const TestServer &s = TestServer::get();
    MySql::Driver = "{MySQL ODBC 3.51 Driver}";
    MySql::Server = s.host;
    MySql::Port = s.port;
    MySql::Login = s.user;
    MySql::Pwd = s.password;
    MySql::DBMain = dbs.main;
    MySql::DSNMain = "zux4_main";
    MySql::Option = "3";
    main_prg::Sede_id = "1";
    Fuzioni::TabellaSedi[1].sede_id = 1;
    Fuzioni::TabellaSedi[1].sede_db = dbs.site;
    Fuzioni::TabellaSedi[1].sede_DSN = "zux4_sede1";
}

void ProgramDbTest::configuraAccount()
{
    configuraAccountProgramma(*dbs());
}

void ProgramDbTest::SetUp()
{
    DbTest::SetUp();
    configuraAccount();
    ASSERT_TRUE(MySql::Connetti(0));
    ASSERT_TRUE(MySql::Connetti(1));
}

void ProgramDbTest::TearDown()
{
    MySql::ChiudiConnessioni();
    DbTest::TearDown();
}

} // namespace zt
