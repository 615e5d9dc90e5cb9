#include "shared/database/MySql_Tracciato.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/Caricamenti.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"

#include <gtest/gtest.h>

using MySql::CaricaTracciato;
using MySql::TracciatoCorrente;

class Tracciato : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        exec(mainDb(), "delete from tracciato");
        Fuzioni::TabellaAppalti[3].ente_nome = "ACQUE NORD";
        Fuzioni::TabellaAppalti[3].fornitura_descrizione = "ACQUA";
        MySql::AzzeraTracciato();
    }
    void campo(int appalto, int ordine, const QString &nome, const QString &altro = {}, const QString &valori = {})
    {
        exec(mainDb(), QString("insert into tracciato (tracciato_appalto_id, tracciato_ordine, tracciato_campo%1) "
                               "values (%2, %3, '%4'%5)")
                           .arg(altro, QString::number(appalto), QString::number(ordine), nome, valori));
    }
};

TEST_F(Tracciato, FieldsGoToTheEntryOfTheirPosition)
{
    campo(3, 1, "pdr",
          ", tracciato_colonna, tracciato_lunghezza, tracciato_tipo, tracciato_inout, tracciato_riempimento",
          ", 1, 14, 'bigint(20) unsigned', 'IN/OUT', 'N'");
    campo(3, 5, "data_lettura", ", tracciato_len_out, tracciato_default", ", 8, '01/01/2000'");
    campo(3, 2, "matricola");
    ASSERT_TRUE(CaricaTracciato(3));
    EXPECT_EQ(TracciatoCorrente[0].tracciato_id, 5);
    EXPECT_EQ(TracciatoCorrente[1].tracciato_campo, "pdr");
    EXPECT_EQ(TracciatoCorrente[1].tracciato_lunghezza, 14);
    EXPECT_EQ(TracciatoCorrente[1].tracciato_tipo, "bigint(20) unsigned");
    EXPECT_EQ(TracciatoCorrente[1].tracciato_inout, "IN/OUT");
    EXPECT_EQ(TracciatoCorrente[1].tracciato_appalto_id, 3);
    EXPECT_EQ(TracciatoCorrente[2].tracciato_campo, "matricola");
    EXPECT_EQ(TracciatoCorrente[3].tracciato_campo, "");
    EXPECT_EQ(TracciatoCorrente[4].tracciato_appalto_id, 0);
    EXPECT_EQ(TracciatoCorrente[5].tracciato_len_out, 8);
    EXPECT_EQ(TracciatoCorrente[5].tracciato_default, "01/01/2000");
}

TEST_F(Tracciato, NullNumbersReadAsZeroAndAnotherContractLeavesNothing)
{
    exec(mainDb(),
         "alter table tracciato modify tracciato_len_out smallint(6) null, modify tracciato_colonna smallint(6) "
         "null");
    campo(3, 1, "pdr", ", tracciato_len_out, tracciato_colonna", ", null, null");
    campo(3, 7, "extra");
    campo(4, 2, "matricola");
    ASSERT_TRUE(CaricaTracciato(3));
    EXPECT_EQ(TracciatoCorrente[1].tracciato_len_out, 0);
    EXPECT_EQ(TracciatoCorrente[1].tracciato_colonna, 0);
    ASSERT_TRUE(CaricaTracciato(4));
    EXPECT_EQ(TracciatoCorrente[0].tracciato_id, 2);
    EXPECT_EQ(TracciatoCorrente[1].tracciato_campo, "");
    EXPECT_EQ(TracciatoCorrente[7].tracciato_campo, "");
    EXPECT_EQ(TracciatoCorrente[2].tracciato_appalto_id, 4);
    exec(mainDb(), "alter table tracciato modify tracciato_len_out smallint(6) default 0, modify tracciato_colonna "
                   "smallint(6) default 0");
}

TEST_F(Tracciato, NoLayoutOrAPositionOutsideTheTableFails)
{
    zt::LogCatturato log;
    EXPECT_FALSE(CaricaTracciato(3));
    EXPECT_TRUE(log.contiene("### Errore estrazione tracciato per l'appalto ACQUE NORD ACQUA [  ]"));
    campo(3, 1, "pdr");
    campo(3, 201, "oltre");
    EXPECT_FALSE(CaricaTracciato(3));
    EXPECT_TRUE(log.contiene("### Errore estrazione tracciato per l'appalto ACQUE NORD ACQUA [ Indice non incluso "
                             "nell'intervallo ]"));
    EXPECT_FALSE(CaricaTracciato(201));
    EXPECT_EQ(port.count("#"), 0);
}

// A stored row at position 0 goes to entry 0, whose id is still the highest position: the layout
// loads, and the row is no field a caller walks.
TEST_F(Tracciato, ARowAtPositionZeroLoadsIntoTheHeader)
{
    campo(3, 0, "zero");
    campo(3, 2, "matricola");
    ASSERT_TRUE(CaricaTracciato(3));
    EXPECT_EQ(TracciatoCorrente[0].tracciato_id, 2);
    EXPECT_EQ(TracciatoCorrente[0].tracciato_campo, "zero");
    EXPECT_EQ(TracciatoCorrente[2].tracciato_campo, "matricola");
    EXPECT_EQ(TracciatoCorrente[1].tracciato_campo, "");
}

TEST(CampiLetture, PositionOfAColumnByItsExactName)
{
    auto &s = caricamenti::StrutturaLetture;
    for (auto &c : s)
        c = {};
    s[1].nome = "id";
    s[2].nome = "Pdr";
    s[3].nome = "matricola";
    s[5].nome = "dopo_il_vuoto";
    EXPECT_EQ(MySql::IndiceCampoLetture("matricola"), 3);
    EXPECT_EQ(MySql::IndiceCampoLetture("Pdr"), 2);
    EXPECT_EQ(MySql::IndiceCampoLetture("pdr"), 0);
    EXPECT_EQ(MySql::IndiceCampoLetture("dopo_il_vuoto"), 0); // an empty name ends the list
    EXPECT_EQ(MySql::IndiceCampoLetture(""), 0);
    s[210].nome = "ultimo";
    for (int i = 4; i < 210; ++i)
        s[size_t(i)].nome = "c" + QString::number(i);
    EXPECT_EQ(MySql::IndiceCampoLetture("ultimo"), 210);
    for (auto &c : s)
        c = {};
}
