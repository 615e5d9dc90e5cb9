#pragma once
// The databases of a benchmark: a private pair on the test server, the program's account pointed
// at them, connections 0 and 1 open and the schema brought up by the upgrade ladder, as the program
// runs on it.

#include "support/TestDb.h"

#include <QString>
#include <memory>

namespace zt {

// Empty when the databases are ready; otherwise why not.
QString ApriBasiBench(std::unique_ptr<TestDatabases> &basi, const QString &tag);

} // namespace zt
