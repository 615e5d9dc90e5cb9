#include "shared/database/MySql_Localita.h"
#include "shared/database/MySql_Trascodifiche.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "support/ProgramDb.h"
#include "support/StampaQt.h"

#include <QSqlQuery>

namespace {

constexpr int APPALTO = 5;

class CodificaLocalita : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), "delete from localita");
        exec(siteDb(), "insert into localita (codice, localita, codice_ente) values ('7', 'Borgo Alto', 21), "
                       "('Q9', 'Altro ente', 22)");
        Fuzioni::TabellaAppalti[APPALTO] = {};
        Fuzioni::TabellaAppalti[APPALTO].ente_id = 21;
        Fuzioni::TabellaAppalti[APPALTO].ente_nome = "BETA";
        Fuzioni::TabellaAppalti[APPALTO].localita_codificata = 1;
        Fuzioni::CaricaLocalita();
    }
    QStringList righe()
    {
        QStringList out;
        QSqlQuery q(siteDb());
        q.exec("select codice, localita, codice_ente from localita order by id");
        while (q.next())
            out << q.value(0).toString() + "/" + q.value(1).toString() + "/" + q.value(2).toString();
        return out;
    }
};

const QString titolo = "Codifica nuova Località";

} // namespace

TEST_F(CodificaLocalita, AnUnknownCodeIsAskedOnceAndStored)
{
    port.answerInput("  Borgo dell'Olmo \\ nord ");
    EXPECT_EQ(MySql::Trascodifica("localita", "Q9", APPALTO, ">", ""), "Borgo dell'Olmo \\ nord");
    EXPECT_EQ(port.count(""), 0);
    ASSERT_EQ(port.requests.size(), 1);
    EXPECT_EQ(port.requests[0].title, titolo);
    EXPECT_EQ(port.requests[0].text, "Attenzione! Nel file dell'ente appare il codice [Q9] che non è abbinato ad "
                                     "alcuna località. Prego specificarla manualmente");
    EXPECT_EQ(port.requests[0].value, "Località sconosciuta [Q9]");
    EXPECT_EQ(righe().last(), "Q9/Borgo dell'Olmo \\ nord/21");
    // The next record with the same code finds it without asking.
    EXPECT_EQ(MySql::Get_localita_codificata(APPALTO, "Q9", ">"), "Borgo dell'Olmo \\ nord");
    EXPECT_EQ(port.requests.size(), 1);
}

TEST_F(CodificaLocalita, AnEmptyAnswerIsRefusedAndACancelKeepsTheProposal)
{
    port.answerInput("   ").answerInput("Valle");
    EXPECT_EQ(MySql::Get_localita_codificata(APPALTO, "", ">"), "Valle");
    EXPECT_TRUE(port.saw("!", "Attenzione! Non è possibile NON specificare una località per il codice [], prego "
                              "specificarne una oppure lasciare la dicitura Località sconosciuta []"));
    port.cancel();
    EXPECT_EQ(MySql::Get_localita_codificata(APPALTO, "X1", ">"), "Località sconosciuta [X1]");
    EXPECT_EQ(righe().mid(2), QStringList({"/Valle/21", "X1/Località sconosciuta [X1]/21"}));
}

TEST_F(CodificaLocalita, KnownCodesAndExportsAskNothing)
{
    EXPECT_EQ(MySql::Get_localita_codificata(APPALTO, "007", ">"), "Borgo Alto");
    EXPECT_EQ(MySql::Get_localita_codificata(APPALTO, "Borgo Alto", "<"), "7");
    EXPECT_EQ(MySql::Get_localita_codificata(APPALTO, "Nessuna", "<"), "Nessuna");
    EXPECT_TRUE(port.requests.isEmpty());
    EXPECT_EQ(righe().size(), 2);
}
