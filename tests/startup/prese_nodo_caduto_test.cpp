// The cluster node a held claim works on killed (SIGKILL): letting the claim go deletes its row
// through another node, so that no workstation waits for its lease. Runs on a cluster of its own,
// under scripts/test --cluster.

#include "support/ClusterProprio.h"
#include "support/ProgramDb.h"

#include "startup/MySql.h"
#include "startup/MySql_Prese.h"

namespace {

using MySql::PresaCondivisa;

class PresaNodoCaduto : public zt::SuClusterProprio<zt::ProgramDbTest> {
protected:
    void TearDown() override
    {
        MySql::DurataPresa = 60;
        SuClusterProprio::TearDown();
    }
};

TEST_F(PresaNodoCaduto, LasciataSiCancellaPassandoPerUnAltroNodo)
{
    MySql::DurataPresa = 600;
    QString e;
    PresaCondivisa p;
    ASSERT_EQ(p.Prendi(1, "zt_file", e), PresaCondivisa::Esito::Presa) << e.toStdString();
    const QString riga = "select count(*) from prese_condivise where nome='zt_file'";
    ASSERT_EQ(scalar(siteDb(), riga), "1");
    ASSERT_TRUE(cluster().uccidiNodoDi(MySql::Connessione(1)));
    p.Lascia();
    ASSERT_TRUE(cluster().riavviaUccisi());
    dbs()->forgetConnections();
    EXPECT_EQ(scalar(siteDb(), riga), "0");
}

} // namespace
