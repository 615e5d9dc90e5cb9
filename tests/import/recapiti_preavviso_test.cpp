// The notice contacts of the water rows from the client's contact table: the order of preference,
// the telephone prefixes, and that only the import's water rows with a contact change (a row without
// a supply point has none).

#include "import/FixtureImportazione.h"
#include "import/finishing/Recapiti_Preavviso.h"
#include "shared/Interruzioni.h"

using namespace Fuzioni;

TEST(RecapitiPreavviso, TheFirstUsableContactWins)
{
    struct Caso {
        QStringList contatti; // ana_email, ana_email2, ana_numtel, ana_numtel2, ana_numtel3
        QString atteso;
    };
    const QList<Caso> casi{
        {{"senza.chiocciola", " b@x.it ", "3331234567", "", ""}, "2|b@x.it"},
        {{" a@x.it ", "b@x.it", "", "", ""}, "2| a@x.it "},
        {{"", "", "0741 23456", "", ""}, "3|0039074123456"},
        {{"", "", "74123456", "", ""}, "3|0039074123456"},
        {{"", "", "333 1234567", "", ""}, "1|00393331234567"},
        {{"", "", "nd", "0741 23456", ""}, "3|0039074123456"}, // a number that cleans to nothing gives way
        {{"", "", "", "", "3331234567"}, "1|00393331234567"},
        {{"", "", "", "", ""}, "-"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.contatti.join(',').toStdString());
        const auto r = ScegliRecapito(c.contatti);
        EXPECT_EQ(r ? QString::number(r->modalita) + "|" + r->contatto : QString("-"), c.atteso);
    }
}

class RecapitiDb : public zt::ImportazioneDbTest {
protected:
    void SetUp() override
    {
        ImportazioneDbTest::SetUp();
        exec(siteDb(), "create table if not exists contatti_jux (id int auto_increment primary key, pdr bigint, "
                       "ana_email varchar(100), ana_email2 varchar(100), ana_numtel varchar(30), "
                       "ana_numtel2 varchar(30), ana_numtel3 varchar(30), key (pdr))");
        exec(siteDb(), "delete from contatti_jux");
        exec(siteDb(), "delete from importazione_letture");
        exec(siteDb(), "insert into contatti_jux (pdr, ana_email, ana_email2, ana_numtel) values "
                       "(500, 'a@x.it', '', ''), (500, 'secondo@x.it', '', ''), (600, '', '', '3331234567'), "
                       "(700, '', '', 'nd'), (0, 'altrui@x.it', '', '')");
        exec(siteDb(),
             "insert into importazione_letture (lavorazione_id, progressivo, sequenza, indice_file, pdr, "
             "fornitura, modalita_preavviso, contatto_preavviso) values "
             "(7, 3, 1, 15, 500, 'A', 0, ''), (7, 3, 2, 15, 600, 'A', 0, ''), (7, 3, 3, 15, 700, 'A', 4, 'x'),"
             "(7, 3, 4, 15, 800, 'A', 0, ''), (7, 3, 5, 15, 500, 'G', 0, ''), (7, 3, 6, 99, 500, 'A', 0, ''),"
             "(7, 3, 7, 15, 0, 'A', 0, '')");
    }
};

TEST_F(RecapitiDb, OnlyTheImportsWaterRowsWithAContactChange)
{
    AggiornaRecapitiPreavviso("7", "indice_file in (15)");
    EXPECT_EQ(righe("select concat_ws('|', sequenza, modalita_preavviso, contatto_preavviso) from "
                    "importazione_letture order by sequenza"),
              (QStringList{"1|2|a@x.it", "2|1|00393331234567", "3|4|x", "4|0|", "5|0|", "6|0|", "7|0|"}));
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    // Without the contact table the finishing step's own failure path takes over.
    exec(siteDb(), "drop table contatti_jux");
    EXPECT_THROW(AggiornaRecapitiPreavviso("7", "indice_file in (15)"), interruzioni::Guasto);
}
