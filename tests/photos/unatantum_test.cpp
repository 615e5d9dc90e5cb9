// The one-off sets of four pairs on the test database: the fixed counts and selections (the work
// orders and states they take, whatever is selected), and the dated folders two of them rename into.

#include "photos/photoset/FotoEnte_UnaTantum.h"
#include "shared/Interruzioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/ProgramDb.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class UnaTantum : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        for (const char *c : {"flag_foto_4", "flag_foto_5", "flag_foto_6"})
            exec(siteDb(),
                 QString("alter table letture add column if not exists %1 tinyint(1) unsigned default 0").arg(c));
        exec(siteDb(), "alter table letture add column if not exists matricola_contatore_padre varchar(20)");
        exec(siteDb(), "delete from letture");
        // progressivo, codice_ente, state, photos: which work orders each set takes.
        exec(siteDb(),
             "insert into letture (progressivo, sequenza, codice_ente, stato, flag_foto_1, flag_foto_2) values "
             "(322, 1, 1, 'SPE', 1, 1), (322, 2, 1, 'LET', 1, 0), (322, 3, 1, 'SEL', 0, 0),"
             "(322, 4, 1, 'NUL', 1, 0), (321, 1, 1, 'SPE', 1, 0), (494, 1, 1, 'SPE', 1, 0),"
             "(1001, 1, 1, 'SPE', 1, 1), (1041, 1, 1, 'SPE', 1, 0), (1001, 2, 2, 'SPE', 1, 0),"
             "(2, 1, 7, 'SPE', 1, 0), (2, 2, 7, 'LET', 1, 1), (1450, 1, 7, 'SPE', 1, 0)");
        main_prg::DirFOTO = dir.path() + "/";
    }
    void TearDown() override
    {
        for (const char *k : {"genera_foto_radice_slom", "genera_foto_rinominate_slom"})
            main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", k, "");
        main_prg::DirFOTO.clear();
        zt::ProgramDbTest::TearDown();
    }
    // The readings a statement takes, as progressivo/sequenza.
    static QString prese(const foto::Istruzione &i)
    {
        MySql::Recordset rs;
        EXPECT_TRUE(MySql::Esegui(1, rs, i.sql + " order by progressivo, sequenza", i.valori, "prova"))
            << i.sql.toStdString();
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Txt("progressivo") + "/" + rs.Txt("sequenza");
        return r.join(' ');
    }
    QTemporaryDir dir;
};

TEST_F(UnaTantum, InsiemiFissiPerCoppia)
{
    const struct {
        const char *chiave;
        bool conteggio, selezione;
        const char *selezionate;
    } casi[] = {
        {"SLOM|SLOM", true, true, "322/1 322/2 322/3 1001/1 1041/1"},
        {"VUX_GOOGLE|JUX", true, true, "2/1"},
        {"XZ|JOV", false, true, "1001/1"},
        {"BASE|PULTENA", false, false, ""},
        {"SLOM|ALTRO", false, false, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.chiave);
        const std::optional<foto::Istruzione> n = foto::ConteggioUnaTantum(c.chiave);
        const std::optional<foto::Istruzione> s = foto::SelezioneUnaTantum(c.chiave);
        EXPECT_EQ(bool(n), c.conteggio);
        EXPECT_EQ(bool(s), c.selezione);
        EXPECT_EQ(foto::UnaTantum(c.chiave), QString(c.chiave) != "SLOM|ALTRO");
        if (s) {
            EXPECT_EQ(prese(*s), c.selezionate);
        }
    }
    // SLOM counts every state but NUL of its fixed work orders, whatever shipment is selected.
    const auto slom = foto::ContaSelezione(*foto::ConteggioUnaTantum("SLOM|SLOM"));
    ASSERT_TRUE(slom);
    EXPECT_EQ(slom->tot, 5);
    EXPECT_EQ(slom->somma, 6);
    // JUX counts LET too, and selects only what is shipped.
    const auto jux = foto::ContaSelezione(*foto::ConteggioUnaTantum("VUX_GOOGLE|JUX"));
    ASSERT_TRUE(jux);
    EXPECT_EQ(jux->tot, 2);
    EXPECT_EQ(jux->somma, 3);
}

TEST_F(UnaTantum, CartelleDellaDataDiLettura)
{
    EXPECT_TRUE(foto::CartellaPerLettura("SLOM|SLOM"));
    EXPECT_TRUE(foto::CartellaPerLettura("VUX_GOOGLE|JUX"));
    EXPECT_FALSE(foto::CartellaPerLettura("XZ|JOV"));
    EXPECT_FALSE(foto::CartellaPerLettura("BASE|PULTENA"));
    const auto jux = foto::CartelleUnaTantum("VUX_GOOGLE|JUX", "37", "05/03/2021");
    ASSERT_TRUE(jux);
    EXPECT_EQ(jux->radice, dir.path() + "/Lav_000037/");
    EXPECT_EQ(jux->destinazione, dir.path() + "/Foto_jux_rinominate/2021/03/");
    EXPECT_TRUE(QFileInfo(jux->destinazione).isDir());
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_radice_slom",
                                dir.path() + "/albero");
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_rinominate_slom",
                                dir.path() + "/consegne/");
    const auto slom = foto::CartelleUnaTantum("SLOM|SLOM", "400", "28/12/2020");
    ASSERT_TRUE(slom);
    EXPECT_EQ(slom->radice, dir.path() + "/albero/Lav_000400/");
    EXPECT_EQ(slom->destinazione, dir.path() + "/consegne/2020/12/");
    EXPECT_FALSE(QFileInfo(slom->radice).exists()); // the photo tree is only read
    EXPECT_FALSE(foto::CartelleUnaTantum("SLOM|SLOM", "400", ""));
    EXPECT_FALSE(foto::CartelleUnaTantum("SLOM|SLOM", "400", "31/02/2021"));
    EXPECT_FALSE(foto::CartelleUnaTantum("XZ|JOV", "400", "05/03/2021"));
    // A level that cannot be made stops the run with its folder named.
    QFile blocco(dir.path() + "/consegne/2019");
    ASSERT_TRUE(blocco.open(QIODevice::WriteOnly));
    blocco.close();
    try {
        foto::CartelleUnaTantum("SLOM|SLOM", "400", "01/01/2019");
        ADD_FAILURE() << "no fault";
    } catch (const interruzioni::Guasto &g) {
        EXPECT_TRUE(g.descrizione.contains("/consegne/2019")) << g.descrizione.toStdString();
    }
}

} // namespace
