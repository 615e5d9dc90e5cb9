// A run's own staging table stays on the cluster node that made it (the cluster copies no rows of
// it): a copy whose connection has moved to another node stops, nothing copied, instead of copying
// the empty table the other node holds.

#include "import/run/Copia_Letture.h"
#include "startup/MySql.h"
#include "startup/MySql_Nodi.h"
#include "startup/main_prg_Globali.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"

namespace {

using CopiaSuAltroNodo = zt::ProgramDbTest;

TEST_F(CopiaSuAltroNodo, ACopyWhoseConnectionMovedToAnotherNodeCopiesNothing)
{
    const QStringList nodi = qEnvironmentVariable("ZUX_TEST_DB_NODES").split(',', Qt::SkipEmptyParts);
    if (nodi.size() < 2)
        GTEST_SKIP() << "a connection moves between nodes only on a cluster: run scripts/test --cluster";
    main_prg::id_macchina = "7";
    MySql::Server = nodi[0];
    ASSERT_TRUE(MySql::Connetti(1));
    const QString tabella = importazione::TabellaDellaCorsa();
    ASSERT_TRUE(importazione::CreaTabellaDellaCorsa(tabella));
    ASSERT_TRUE(MySql::EseguiQuery(1, "insert into " + tabella +
                                          " (progressivo, indice_file, sequenza, stato) values (9, 1, 1, 'NUL'), "
                                          "(9, 1, 2, 'NUL')"));
    importazione::RigheStaging r;
    r.tabella = tabella;
    r.tabellaDellaCorsa = true;
    r.progressivo = 9;
    r.filtroFile = "indice_file in (1)";
    r.sequenzaA = 2;

    // The program's link opened again on the second node, as after its node went away.
    MySql::Server = nodi[1];
    ASSERT_TRUE(MySql::Connetti(1));
    ASSERT_NE(MySql::NodoDellaConnessione(1), importazione::NodiDelleCorse().value(tabella));
    zt::LogCatturato log;
    qint32 copiate = -1;
    EXPECT_FALSE(importazione::CopiaInLetture(r, copiate, nullptr));
    EXPECT_EQ(copiate, 0);
    EXPECT_TRUE(log.contiene("la connessione è passata dal nodo")) << log.testo().toStdString();
    // The operator is told so in the program's words.
    EXPECT_EQ(importazione::CopiaNonRiuscita(r),
              "il collegamento con il database è passato dal nodo " + importazione::NodiDelleCorse().value(tabella) +
                  " del cluster al nodo " + MySql::NodoDellaConnessione(1) + ", che non ha le letture lette dai file");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), "0");

    // On its own node the same copy takes both rows.
    MySql::Server = nodi[0];
    ASSERT_TRUE(MySql::Connetti(1));
    EXPECT_TRUE(importazione::CopiaInLetture(r, copiate, nullptr));
    EXPECT_EQ(copiate, 2);
    EXPECT_EQ(importazione::CopiaNonRiuscita(r), "");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where progressivo=9"), "2");
    EXPECT_TRUE(importazione::SvuotaStaging(r));
    exec(siteDb(), "delete from letture");
}

} // namespace
