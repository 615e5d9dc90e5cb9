/*
 * Prints to stderr how many milliseconds it takes to open the test database, climb the schema
 * ladder from 1.0.1, look up a missing column 100 times and add 20 columns; only the ladder's
 * result is asserted.
 */
#include "support/LadderDb.h"
#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include <QElapsedTimer>
#include <iostream>
using namespace Versione_e_Aggiornamenti;
class Dbg : public zt::LadderDbTest {};
TEST_F(Dbg, X) {
    QElapsedTimer t; t.start();
    apri("dbg");
    std::cerr << "create " << t.restart() << std::endl;
    qint64 tot[8] = {0}; int n[8] = {0};
    // A result of 2 makes the ladder run again; any other ends the loop, and only 1 passes.
    QString r = "1.0.1"; int k; while ((k = AggiornaStrutturaDb(r, r)) == 2) {}
    ASSERT_EQ(k, 1);
    std::cerr << "ladder " << t.restart() << std::endl;
    for (int i = 0; i < 7; ++i) std::cerr << i << ": " << n[i] << " " << tot[i] << std::endl;
    QElapsedTimer u; u.start();
    for (int i = 0; i < 100; ++i) PresenzaCampo(1, "letture", "zzz");
    std::cerr << "100 presenza " << u.elapsed() << std::endl; u.restart();
    for (int i = 0; i < 20; ++i) MySql::EseguiQuery(1, "alter table spedizione_letture add column zz" + QString::number(i) + " int default 0");
    std::cerr << "20 alter " << u.elapsed() << std::endl;
}
