// A claim whose server died under it (SIGKILL): letting it go cannot delete its row, and the same
// program's next claim of that name takes the row over, even when the row names another node (as
// when the next claim works through another node of a cluster), while another workstation's live
// row stays refused.

#include "support/ProgramDb.h"
#include "support/ServerProprio.h"

#include "startup/MySql.h"
#include "startup/MySql_Prese.h"

namespace {

using MySql::PresaCondivisa;

class PresaServerCaduto : public zt::SuServerProprio<zt::ProgramDbTest> {
protected:
    void TearDown() override
    {
        MySql::DurataPresa = 60;
        if (!server().vivo())
            riavviaServer();
        SuServerProprio::TearDown();
    }

    QString proprietario(const QString &nome)
    {
        return scalar(siteDb(), "select proprietario from prese_condivise where nome='" + nome + "'");
    }
};

TEST_F(PresaServerCaduto, LaRigaRimastaDiUnaPresaLasciataSiRiprende)
{
    // Long enough that no lease runs out while the server restarts.
    MySql::DurataPresa = 600;
    QString e;
    PresaCondivisa prima;
    ASSERT_EQ(prima.Prendi(1, "zt_file", e), PresaCondivisa::Esito::Presa) << e.toStdString();
    const QString suo = proprietario("zt_file");
    ASSERT_TRUE(server().uccidi());
    prima.Lascia();
    ASSERT_TRUE(riavviaServer()) << server().errore().toStdString();
    ASSERT_EQ(proprietario("zt_file"), suo);

    exec(siteDb(), "update prese_condivise set nodo='altro-nodo:3306', postazione='postazione-altra'");
    exec(siteDb(), "insert into prese_condivise (nome, proprietario, postazione, nodo, scade) values ('zt_altrui', "
                   "'lui', 'postazione-altra', 'altro-nodo:3306', utc_timestamp(6) + interval 600 second)");
    PresaCondivisa dopo, altrui;
    EXPECT_EQ(dopo.Prendi(1, "zt_file", e), PresaCondivisa::Esito::Presa) << e.toStdString();
    EXPECT_NE(proprietario("zt_file"), suo);
    EXPECT_EQ(dopo.ConfermaNellaTransazione(1), PresaCondivisa::Conferma::Tenuta);
    EXPECT_EQ(altrui.Prendi(1, "zt_altrui", e), PresaCondivisa::Esito::Altrui);
    EXPECT_EQ(e, "postazione-altra");
    EXPECT_EQ(proprietario("zt_altrui"), "lui");
}

} // namespace
