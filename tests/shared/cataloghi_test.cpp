#include "shared/database/MySql_Cataloghi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "support/StampaQt.h"

#include <QScopeGuard>
#include <QSqlQuery>

using caricamenti::TabellaCataloghi;
using MySql::TrascodificaCatalogo;

namespace {

enum Contratto { ALFA = 1, PRUV, JOV };

class Cataloghi : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), "delete from cataloghi");
        exec(siteDb(),
             "alter table cataloghi add unique key if not exists ente_campo_codice (ente_id, Nome_Campo, codice)");
        const char *clienti[] = {"", "alfa", "PRUV", "JOV"};
        for (int i = ALFA; i <= JOV; ++i) {
            Fuzioni::TabellaAppalti[size_t(i)] = {};
            Fuzioni::TabellaAppalti[size_t(i)].ente_nome = clienti[i];
            Fuzioni::TabellaAppalti[size_t(i)].ente_id = qint16(30 + i);
        }
        MySql::TrascodificaInterrotta = false;
        ricarica();
    }
    void TearDown() override
    {
        MySql::TrascodificaInterrotta = false;
        zt::ProgramDbTest::TearDown();
    }
    void ricarica()
    {
        TabellaCataloghi.resize(15001);
        ASSERT_TRUE(caricamenti::CaricaCataloghi());
    }
    int righe() { return scalar(siteDb(), "select count(*) from cataloghi").toInt(); }
    QString id(const QString &dove) { return scalar(siteDb(), "select id from cataloghi where " + dove); }
    // Values added by description all have an empty code, which the base schema's unique key on
    // the code would refuse after the first one.
    void senzaChiaveSulCodice() { exec(siteDb(), "alter table cataloghi drop key if exists ente_campo_codice"); }
};

} // namespace

TEST_F(Cataloghi, ACodeSeenForTheFirstTimeIsAddedOnce)
{
    const QString abc = TrascodificaCatalogo("marca", "ABC", ">", ALFA, "codice");
    EXPECT_EQ(abc, id("codice='ABC' and Nome_Campo='marca' and ente_id=31"));
    EXPECT_EQ(righe(), 1);
    EXPECT_EQ(TrascodificaCatalogo("marca", "ABC", ">", ALFA, "CODICE"), abc);
    EXPECT_EQ(TrascodificaCatalogo("marca", "A'B'C", ">", ALFA, "CODICE"), abc);
    EXPECT_EQ(righe(), 1);
    // Another field or client is another value.
    EXPECT_NE(TrascodificaCatalogo("modello", "ABC", ">", ALFA, "CODICE"), abc);
    EXPECT_NE(TrascodificaCatalogo("marca", "ABC", ">", PRUV, "CODICE"), abc);
    EXPECT_EQ(righe(), 3);
    EXPECT_EQ(caricamenti::NumeroCataloghi(), 3);
    EXPECT_EQ(TrascodificaCatalogo("modello", "", ">", ALFA, "CODICE"), "0");
    EXPECT_EQ(TrascodificaCatalogo("modello", "'", ">", ALFA, "CODICE"), "0");
    EXPECT_EQ(righe(), 3);
    // The next load reads the stored rows again and finds the same ids.
    ricarica();
    EXPECT_EQ(TrascodificaCatalogo("marca", "ABC", ">", ALFA, "CODICE"), abc);
    EXPECT_EQ(righe(), 3);
    EXPECT_TRUE(port.requests.isEmpty());
}

// A value the database refuses to add would be stored as "0" and shipped as the client's code: the
// operator is asked, as for any catalogue fault; going on tries the value again at its next
// occurrence, "No" stops the run.
TEST_F(Cataloghi, AnInsertRefusedByTheDatabaseIsAskedAboutAndTriedAgain)
{
    TrascodificaCatalogo("marca", "ABC", ">", ALFA, "CODICE");
    // The database refuses the next code.
    exec(siteDb(), "create trigger rifiuta_abc before insert on cataloghi for each row "
                   "if binary new.codice = 'abc' then signal sqlstate '45000' set message_text = 'rifiutato'; end if");
    zt::LogCatturato log;
    port.answerYes();
    EXPECT_EQ(TrascodificaCatalogo("marca", "abc", ">", ALFA, "CODICE"), "0");
    EXPECT_TRUE(port.saw("?", "Errore [ la voce abc del catalogo marca non si è potuta aggiungere: "))
        << port.dump().toStdString();
    EXPECT_TRUE(port.saw("?", "rifiutato")) << port.dump().toStdString();
    EXPECT_TRUE(log.contiene("### Errore trascodifica cataloghi alla fase 2 [ la voce abc del catalogo marca"));
    EXPECT_FALSE(MySql::TrascodificaInterrotta);
    EXPECT_EQ(caricamenti::NumeroCataloghi(), 1);
    port.clear();
    port.answerNo();
    EXPECT_EQ(TrascodificaCatalogo("marca", "abc", ">", ALFA, "CODICE"), "0");
    EXPECT_EQ(port.count("?"), 1) << port.dump().toStdString();
    EXPECT_TRUE(MySql::TrascodificaInterrotta);
    EXPECT_EQ(righe(), 1);
    exec(siteDb(), "drop trigger rifiuta_abc");
}

// A row written whose new id the database does not give (here a trigger sets the id itself, so the
// session's last id stays 0) is no value of the catalogue: "0" would be stored in the reading and
// shipped as the client's code. The operator is asked, and the table keeps nothing of it.
TEST_F(Cataloghi, AnInsertWhoseIdCannotBeReadIsAskedAbout)
{
    exec(siteDb(), "create trigger id_proprio before insert on cataloghi for each row set new.id = 900");
    const auto pulisci = qScopeGuard([this] { exec(siteDb(), "drop trigger if exists id_proprio"); });
    ASSERT_TRUE(MySql::Esegui(1, "do last_insert_id(0)", {}, "azzerare l'ultimo id"));
    port.answerYes();
    EXPECT_EQ(TrascodificaCatalogo("marca", "XYZ", ">", ALFA, "CODICE"), "0");
    EXPECT_TRUE(port.saw("?", "la voce XYZ del catalogo marca non si è potuta aggiungere: il database non ne ha "
                              "dato l'id"))
        << port.dump().toStdString();
    EXPECT_EQ(caricamenti::NumeroCataloghi(), 0);
    // The export finds no entry for it either.
    EXPECT_EQ(TrascodificaCatalogo("marca", "0", "<", ALFA, "CODICE"), "0");
}

TEST_F(Cataloghi, ValuesByDescription)
{
    senzaChiaveSulCodice();
    const QString uno = TrascodificaCatalogo("fabbricante", "Officine Rossi", ">", ALFA, "");
    const QString due = TrascodificaCatalogo("fabbricante", "Officine Bianchi", ">", ALFA, "DESCRIZIONE");
    EXPECT_NE(uno, "0");
    EXPECT_NE(due, "0");
    EXPECT_NE(uno, due);
    EXPECT_EQ(TrascodificaCatalogo("fabbricante", "Officine Rossi", ">", ALFA, ""), uno);
    EXPECT_EQ(scalar(siteDb(), "select concat(codice, '|', Descrizione) from cataloghi where id=" + uno),
              "|Officine Rossi");
    // This client's values added by description are found by code as well, until the next load.
    const QString pruv = TrascodificaCatalogo("fabbricante", "Idro", ">", PRUV, "");
    EXPECT_EQ(TrascodificaCatalogo("fabbricante", "Idro", ">", PRUV, "CODICE"), pruv);
    EXPECT_EQ(righe(), 3);
}

TEST_F(Cataloghi, SomeClientsOnlyLookUp)
{
    exec(siteDb(), "insert into cataloghi (codice, Descrizione, ente_id, Nome_Campo) values "
                   "('007', 'Fab sette', 33, 'fabbricante'), ('12', 'Fab dodici', 33, 'fabbricante'), "
                   "(' 00123ROMA', 'Via Roma', 33, 'indirizzo')");
    ricarica();
    EXPECT_EQ(TrascodificaCatalogo("fabbricante", "7", ">", JOV, ""), "0");
    EXPECT_EQ(TrascodificaCatalogo("fabbricante", "012", ">", JOV, ""), id("codice='12'"));
    EXPECT_EQ(TrascodificaCatalogo("indirizzo", "123", ">", JOV, ""), "Via Roma");
    EXPECT_EQ(TrascodificaCatalogo("modello", "Nuovo", ">", JOV, ""), "0");
    EXPECT_EQ(righe(), 3);
}

TEST_F(Cataloghi, ExportGivesTheClientsCodeOrDescription)
{
    exec(siteDb(), "insert into cataloghi (codice, Descrizione, ente_id, Nome_Campo) values "
                   "('M1', 'Marca uno', 31, 'marca'), ('C1', 'GX', 31, 'classe'), ('C2', '10', 31, 'classe'), "
                   "('C3', 'G10', 31, 'classe'), ('C4', '004', 31, 'classe'), ('M2', 'Altra', 32, 'marca')");
    ricarica();
    const QString m1 = id("codice='M1'"), m2 = id("codice='M2'");
    struct Caso {
        QString campo, valore, opzione, atteso;
    } casi[] = {
        {"marca_nuova", m1, "", "Marca uno"},
        {"marca_nuova", m1, "CODICE", "M1"},
        {"marca", m1, "codice", "Marca uno"},
        {"marca", "0", "", "0"},
        {"marca", "", "", "0"},
        {"marca", m2, "", "0"},
        {"modello", m1, "", "0"},
        {"classe", id("codice='C1'"), "CALGNUM", "GX"},
        {"classe", id("codice='C2'"), "CALGNUM", "G10"},
        {"classe_nuova", id("codice='C3'"), "CALNUM", "10"},
        {"classe", id("codice='C4'"), "CALGNUM", "G4"},
        {"classe", id("codice='C3'"), "", "G10"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE((c.campo + " " + c.valore + " " + c.opzione).toStdString());
        EXPECT_EQ(TrascodificaCatalogo(c.campo, c.valore, "<", ALFA, c.opzione), c.atteso);
    }
    EXPECT_TRUE(port.requests.isEmpty());
}

TEST_F(Cataloghi, AnErrorAsksWhetherToGoOnAndNoStopsTheRun)
{
    zt::LogCatturato log;
    port.answerYes();
    EXPECT_EQ(TrascodificaCatalogo("marca", "ABC", "<", ALFA, ""), "0");
    EXPECT_TRUE(log.contiene("### Errore trascodifica cataloghi alla fase 0 [ valore non numerico: ABC ]"));
    EXPECT_TRUE(port.saw("?", "Errore [ valore non numerico: ABC ]. Vuoi continuare comunque l'importazione?"));
    EXPECT_FALSE(MySql::TrascodificaInterrotta);

    port.answerNo();
    EXPECT_EQ(TrascodificaCatalogo("marca", "NUOVO", ">", 201, "CODICE"), "0");
    EXPECT_TRUE(port.saw("!", "Attenzione! Importazione interrotta dall'utente. Comunicare il problema "
                              "all'assistenza. Il file in importazione non verrà importato"));
    EXPECT_TRUE(MySql::TrascodificaInterrotta);
    // The run is over: nothing more is asked or added until the next run clears the flag.
    port.clear();
    EXPECT_EQ(TrascodificaCatalogo("marca", "NUOVO", ">", ALFA, "CODICE"), "0");
    EXPECT_TRUE(port.requests.isEmpty());
    EXPECT_EQ(righe(), 0);
    MySql::TrascodificaInterrotta = false;
    EXPECT_NE(TrascodificaCatalogo("marca", "NUOVO", ">", ALFA, "CODICE"), "0");
}

TEST_F(Cataloghi, AFullCatalogueGrows)
{
    for (int k = 1; k <= 15000; ++k)
        TabellaCataloghi[size_t(k)] = {1000000 + k, "K" + QString::number(k), {}, 31, "marca"};
    TabellaCataloghi[0].codice = "15000";
    const QString nuovo = TrascodificaCatalogo("marca", "OLTRE", ">", ALFA, "CODICE");
    EXPECT_NE(nuovo, "0");
    EXPECT_EQ(caricamenti::NumeroCataloghi(), 15001);
    EXPECT_EQ(TrascodificaCatalogo("marca", "OLTRE", ">", ALFA, "CODICE"), nuovo);
    EXPECT_EQ(TrascodificaCatalogo("marca", nuovo, "<", ALFA, "CODICE"), "OLTRE");
    EXPECT_EQ(TrascodificaCatalogo("marca", "K15000", ">", ALFA, "CODICE"), "1015000");
    EXPECT_EQ(righe(), 1);
}
