#include "support/BasiBench.h"

#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "support/ProgramDb.h"

namespace zt {

QString ApriBasiBench(std::unique_ptr<TestDatabases> &basi, const QString &tag)
{
    basi = std::make_unique<TestDatabases>(tag);
    if (!basi->ok)
        return "no test server (run through scripts/bench): " + basi->error;
    configuraAccountProgramma(*basi);
    if (!MySql::Connetti(0) || !MySql::Connetti(1))
        return "no connection: " + MySql::UltimoErrore;
    using namespace Versione_e_Aggiornamenti;
    QString raggiunta = "1.0.1";
    MySql::EseguiQuery(0, "insert into `system` (versione_db_web) values ('1.0.1')");
    int r;
    do {
        r = EseguiScala(PassiScala(), raggiunta, raggiunta);
    } while (r == ScalaRiavvio);
    return r == ScalaCompletata ? QString() : QStringLiteral("upgrade ladder did not complete");
}

} // namespace zt
