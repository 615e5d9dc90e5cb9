#pragma once
// Fixture for tests of the program's own database routines: the test databases of DbTest, with the
// program's main account, branch 1 and its connections 0 and 1 set up as the start-up leaves them.

#include "support/ScriptedPort.h"
#include "support/TestDb.h"

namespace zt {

// Points the program's main account and branch 1 at a pair of test databases (no connection opened).
void configuraAccountProgramma(const TestDatabases &dbs);
void configuraAccountProgramma(const QString &main, const QString &sede);

// Brings the databases of the program's connections 0 and 1, created from the base schema, up to the
// program's version with the upgrade ladder, as the start-up does. True when the ladder completed.
bool scalaDallaBase();

class ProgramDbTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Points the program's settings at the test databases (no connection opened).
    static void configuraAccount();
    ScriptedPort port;
};

} // namespace zt
