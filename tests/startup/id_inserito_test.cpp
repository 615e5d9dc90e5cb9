// The id of a row just inserted, when the database does not give it: the row stands, its id is "0",
// and the failure is told where nobody else would tell it.

#include "support/ProgramDb.h"

#include "startup/MySql.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"

#include <functional>

namespace {

class IdInserito : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        ASSERT_TRUE(
            MySql::EseguiQuery(1, "create table if not exists t_id (id int auto_increment primary key, v int)"));
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_id"));
        port.clear();
    }
    // The insert with its id read refused (the `k`-th statement: inside a transaction its savepoint
    // comes first): true when the statement said it was done.
    bool inserisci(int k = 2)
    {
        MySql::prova::Osservatore o;
        o.FallisciLa(k);
        const bool fatto = MySql::EseguiQuery(1, "insert into t_id (v) values (7)");
        QStringList inviate;
        for (const MySql::prova::Istruzione &i : o.Elenco())
            inviate << i.testo;
        EXPECT_TRUE(o.Rifiutata().testo.contains("last_insert_id")) << inviate.join(" / ").toStdString();
        return fatto;
    }
    QString righe() { return scalar(siteDb(), "select count(*) from t_id where v=7"); }
};

// Outside a run and a transaction the database's box says the row stands, once the program is back
// at its event loop, unless the caller told it first; in a run its mark tells it; in a transaction the
// statement fails and the transaction with it.
TEST_F(IdInserito, UnIdNonLettoEDettoComeUnaScritturaFallita)
{
    ASSERT_TRUE(inserisci());
    EXPECT_EQ(MySql::UltimoIdInserito, "0");
    EXPECT_EQ(righe(), "1");
    EXPECT_EQ(port.count("#"), 0);
    main_prg::DiErroreInSospeso();
    EXPECT_TRUE(port.saw("#", "La riga è stata scritta, ma il database non ne ha dato il numero"))
        << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "il lavoro non va ripetuto")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("#", "Prego ripetere")) << port.dump().toStdString();
    EXPECT_EQ(port.count("#"), 1);

    // The caller's own box tells it: one box.
    port.clear();
    ASSERT_TRUE(inserisci());
    main_prg::MostraMessaggio("#", "Griglie", "Numero della griglia non letto");
    main_prg::DiErroreInSospeso();
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();

    port.clear();
    {
        main_prg::CorsaUnMessaggio corsa;
        ASSERT_TRUE(inserisci());
        EXPECT_TRUE(corsa.Fallita());
    }
    main_prg::DiErroreInSospeso();
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();

    EXPECT_FALSE(MySql::InTransazione(1, [this] { return inserisci(3); }));
    EXPECT_EQ(righe(), "3");
}

} // namespace
