// The main window's copy of a work order's shipped readings to the photo-readings site when only some
// of its clients' tables take them: one closing box that names the tables sent and those not, never a
// success.

#include "ConsegneDb.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/services/Fotoletture_Sito.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"

#include <gtest/gtest.h>

namespace {

class InvioFotoletture : public zt::ConsegneDbTest {
protected:
    void SetUp() override
    {
        zt::ConsegneDbTest::SetUp();
        schema = fotoletture::NomeSchema(MySql::DBMain);
        exec(siteDb(), "drop database if exists `" + schema + "`");
        exec(siteDb(), "create database `" + schema + "`");
        lettura(7, 1, {{"codice_ente", 3}, {"stato", "SPE"}});
        lettura(7, 2, {{"codice_ente", 3}, {"stato", "LET"}});
        lettura(7, 3, {{"codice_ente", 4}, {"stato", "SPE"}});
    }
    void TearDown() override
    {
        exec(siteDb(), "drop database if exists `" + schema + "`");
        Fuzioni::TabellaEnti[3] = {};
        Fuzioni::TabellaEnti[4] = {};
        zt::ConsegneDbTest::TearDown();
    }
    // The sequences of work order 7 in one of the site's tables.
    QString sulSito(const QString &tabella)
    {
        return scalar(siteDb(), "select ifnull(group_concat(sequenza order by sequenza), '-') from `" + schema + "`.`" +
                                    tabella + "` where progressivo=7");
    }
    QString schema;
};

TEST_F(InvioFotoletture, APartialSendNamesWhatWasSentAndWhatNotInOneBox)
{
    struct Caso {
        const char *nome;
        const char *gas;     // the second client's name
        bool tabellaAcqua;   // the first client's table stands on the site
        const char *fallite; // as the closing names them
        const char *inviate;
    };
    const Caso casi[] = {
        // The second client's table is missing: its statement fails.
        {"tabella mancante", "GAS", true, "letture_gas", "Tabelle che hanno ricevuto le letture: letture_acqua"},
        // The second client's name makes no table: nothing is tried for it, no statement fails.
        {"nome non valido", "GAS-NORD", true, "letture_gas-nord (cliente 4)",
         "Tabelle che hanno ricevuto le letture: letture_acqua"},
        {"nessuna", "GAS-NORD", false, "letture_acqua, letture_gas-nord (cliente 4)",
         "Nessuna tabella ha ricevuto le letture"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "drop table if exists `" + schema + "`.letture_acqua");
        if (c.tabellaAcqua)
            exec(siteDb(), "create table `" + schema + "`.letture_acqua like letture");
        Fuzioni::TabellaEnti[3].ente_nome = "ACQUA";
        Fuzioni::TabellaEnti[4].ente_nome = c.gas;
        frm_main w;
        port.clear();
        w.INVIO_LETTURE_AL_SITO_FOTOLETTURE("7");
        ASSERT_EQ(port.messages().size(), 1) << port.dump().toStdString();
        const ui::Request m = port.messages().first();
        EXPECT_EQ(m.title, "Invio LETTURE al sito FOTOLETTURE");
        EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
        EXPECT_FALSE(m.text.contains("successo")) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QString("Errore nell'invio al sito fotoletture delle tabelle: ") + c.fallite))
            << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(c.inviate)) << m.text.toStdString();
        if (c.tabellaAcqua) {
            EXPECT_EQ(sulSito("letture_acqua"), "1,2");
        }
    }
}

// Without the site's schema nothing is sent, and the box says it as a warning, never as done.
TEST_F(InvioFotoletture, SenzaIlSitoNienteInviatoEDetto)
{
    exec(siteDb(), "drop database if exists `" + schema + "`");
    Fuzioni::TabellaEnti[3].ente_nome = "ACQUA";
    frm_main w;
    w.INVIO_LETTURE_AL_SITO_FOTOLETTURE("7");
    ASSERT_EQ(port.messages().size(), 1) << port.dump().toStdString();
    EXPECT_EQ(port.count("!"), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.lastMessageText().contains("nessuna lettura è stata inviata")) << port.dump().toStdString();
}

} // namespace
