// The migration's follow-up tools on the real database: places from the accessibility descriptions,
// the server asked to run the statement files (a loopback page), the history readings "0" cleared
// and the route order copied from a previous-generation file.

#include "platform/Http.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "support/ConnessioniLette.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/TestFiles.h"
#include "tools/migration/Seguito_Travaso.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace migrazione;

// A Null column value, as opposed to an empty text.
const ValoreMdb N = std::nullopt;

// Prepares the branch, empties the tables the tools work on and serves previous-generation files
// from memory. Each test fills in the rows and files it needs.
class Seguito : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        main_prg::Sede_id = "1";
        for (const char *t : {"trasporto_dati", "locazioni", "letture"})
            exec(siteDb(), QString("delete from ") + t);
        // This table is a program global and outlives a single test, so places loaded by an
        // earlier one would still be matched here.
        Fuzioni::TabellaLocazioni = {};
        // As the upgrade ladder leaves the table.
        exec(siteDb(), "alter table locazioni add column if not exists ente_id smallint(5) unsigned default 0");
    }

    // A reader that serves the named files' LETTURE.
    ApriMdb lettore()
    {
        // Looks the file up by its bare name at the time of the call, so the folder in the path is
        // ignored and a test may fill the map at any moment before the run. The letter case of the
        // name counts, extension included.
        return [this](const QString &percorso, QString &errore) -> std::unique_ptr<LettoreMdb> {
            const QString nome = QFileInfo(percorso).fileName();
            if (!file.contains(nome)) {
                errore = "Impossibile aprire " + nome;
                return nullptr;
            }
            auto db = std::make_unique<LettoreMdbMemoria>();
            db->Aggiungi("LETTURE", file.value(nome));
            return db;
        };
    }

    QHash<QString, TabellaMdb> file;
};

TEST_F(Seguito, DescAccScriveLeLocazioniDelClienteSoloDoveMancano)
{
    // An empty locazioni table would stop the run. The ids written to the rows come from the table
    // in memory, though: the expected value is 21 and not this row's id 1.
    exec(siteDb(), "insert into locazioni (id, codice, descrizione, ente_id) values (1, 'CANT', 'Cantina', 4)");
    // Supply points 1 and 2 have no place yet, one with 0 and one with Null. Point 3 already has
    // place 9, and 4 belongs to client 5. The last three look for codes placed at telling slots of
    // the table in memory.
    exec(siteDb(), "insert into trasporto_dati (pdr, codice_ente, note_nuove, locazione) values "
                   "(1, 4, 'CANT', 0), (2, 4, 'CANT', null), (3, 4, 'CANT', 9), (4, 5, 'CANT', 0), "
                   "(5, 4, 'BOX', 0), (6, 4, 'FINE', 0), (7, 4, 'DOPO', 0)");
    const auto metti = [](size_t slot, qint16 id, const char *codice, qint16 ente) {
        Fuzioni::TabellaLocazioni[slot] = {id, codice, QString(codice).toLower(), "*", ente, {}};
    };
    metti(1, 21, "CANT", 4);
    metti(2, 22, "BOX", 5); // another client's place
    // Fills slots 3 to 699 with a code no row uses, so that the scan has no gap before slot 700.
    // Slot 701 is left empty on purpose.
    for (size_t s = 3; s < 700; ++s)
        metti(s, qint16(100 + s), "ALTRO", 4);
    metti(700, 23, "FINE", 4); // past the old limit of 500 slots
    metti(702, 24, "DOPO", 4); // after the first empty slot
    QStringList stati;
    // The client number is taken from the start of the list entry, here 4, in spite of the leading
    // spaces.
    EXPECT_TRUE(DescAccInLocazione("    4 - ACQUE", [&](const QString &s) { stati << s; }));
    // Point 5 stays at 0 because BOX belongs to client 5. Point 6 gets 23 from slot 700, and point
    // 7 stays at 0 because the scan ends at empty slot 701 and never sees slot 702.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(pdr, ':', ifnull(locazione, 'N')) order by pdr) from "
                               "trasporto_dati"),
              "1:21,2:21,3:9,4:0,5:0,6:23,7:0");
    ASSERT_FALSE(stati.isEmpty());
    // A status reads as slot, then rows updated: CANT in slot 1 reached two rows. Slot 2 is
    // another client's and gives no status, so the second one is already for slot 3.
    EXPECT_EQ(stati.first(), "1 - 2");
    EXPECT_EQ(stati[1], "3 - 0");
    EXPECT_EQ(stati.last(), "700 - 1");
    EXPECT_TRUE(port.saw("", "Fine"));
}

TEST_F(Seguito, DescAccSiFermaPrimaDiScrivere)
{
    struct Caso {
        const char *nome, *voce;
        bool trasporto, locazioni;
        const char *titolo;
    } casi[] = {
        {"nessun ente", "", true, true, "Ente non selezionateo"},
        {"trasporto vuoto", "    4 - ACQUE", false, true, "Trasporto dati Vuoto"},
        {"senza locazioni", "    4 - ACQUE", true, false, "Locazioni Mancanti"},
    };
    // The place in memory would match the row of the cases that have one, so a run that failed to
    // stop would leave a locazione other than 0. It also shows that "Locazioni Mancanti" depends
    // on the database table, which is empty there while this one is not.
    Fuzioni::TabellaLocazioni[1] = {21, "CANT", "Cantina", "*", 4, {}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "delete from trasporto_dati");
        exec(siteDb(), "delete from locazioni");
        if (c.trasporto)
            exec(siteDb(), "insert into trasporto_dati (pdr, codice_ente, note_nuove, locazione) values (1, 4, "
                           "'CANT', 0)");
        if (c.locazioni)
            exec(siteDb(), "insert into locazioni (id, codice, ente_id) values (1, 'CANT', 4)");
        port.clear();
        EXPECT_FALSE(DescAccInLocazione(c.voce));
        EXPECT_TRUE(port.saw("!", c.titolo)) << port.dump().toStdString();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati where locazione <> 0"), "0");
    }
}

// Asks the stub server which calls it has received. A reply that is not a JSON array comes back as
// an empty one, so a test that expects no calls should first make sure that the server is up.
QJsonArray richieste(const zt::LocalServer &s)
{
    platform::HttpClient http;
    return QJsonDocument::fromJson(http.get(s.url("/requests")).body).array();
}

TEST_F(Seguito, RunQueryContaSoloLeRisposteOkDellaSede)
{
    zt::LocalServer server{zt::testDataPath("tools/migration/travaso_zux3_stub.py")};
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    exec(mainDb(), "delete from lavorazione");
    // Ids and work order numbers run in different orders: id 10 is work order 2 and id 11 is work
    // order 1. The first request below is for number 2, so the files are not asked for by work
    // order number.
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) values "
                   "(10, 1, 2), (11, 1, 1), (12, 2, 9), (13, 1, 3), (14, 1, 4), (15, 1, 5), (16, 1, 6)");
    main_prg::TokenApi = "tok-123";
    port.answerYes();
    const EsitoRunQuery e = RunQueryZux3(server.url("/ZUX_4/travaso_zux3.php"), 1500);
    // Cleared before the first assertion, because a failed ASSERT leaves the test at once and the
    // token would stay in the global for the tests that follow.
    main_prg::TokenApi.clear();
    ASSERT_TRUE(e.eseguito);
    EXPECT_EQ(e.riuscite, 2);
    // Of the branch's six work orders, 1 and 2 are answered well and 3 to 6 are not, and the
    // failed ones are listed by file name.
    EXPECT_EQ(e.fallite, (QStringList{"LAV_000003_QUERY_LINEA_BULMO.sql", "LAV_000004_QUERY_LINEA_BULMO.sql",
                                      "LAV_000005_QUERY_LINEA_BULMO.sql", "LAV_000006_QUERY_LINEA_BULMO.sql"}));
    EXPECT_TRUE(port.saw("#", "Lavorazioni Riuscite 2 Lavorazioni Fallite 4"));
    // Files not run are work left: the closing is no "Fatto", not even in its title.
    EXPECT_TRUE(port.saw("#", "RUN QUERY ZUX3 SU ZUX 4")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Fatto"));
    EXPECT_FALSE(port.saw("#", "Fatto")) << port.dump().toStdString();
    EXPECT_TRUE(port.lastMessageText().contains("LAV_000006_QUERY_LINEA_BULMO.sql"));
    const QJsonArray r = richieste(server);
    ASSERT_EQ(r.size(), 6); // work order 9 belongs to another branch
    EXPECT_EQ(r[0].toObject()["file"].toString(), "LAV_000002_QUERY_LINEA_BULMO.sql");
    // The token travels as it is, with no scheme word before it.
    EXPECT_EQ(r[0].toObject()["authorization"].toString(), "tok-123");
}

TEST_F(Seguito, RunQueryRifiutataNonChiedeNulla)
{
    zt::LocalServer server{zt::testDataPath("tools/migration/travaso_zux3_stub.py")};
    ASSERT_TRUE(server.ok());
    exec(mainDb(), "delete from lavorazione");
    // There is one work order to send, so an empty request log can only be due to the answer no.
    exec(mainDb(), "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo) values (1, 1)");
    port.answerNo();
    EXPECT_FALSE(RunQueryZux3(server.url("/ZUX_4/travaso_zux3.php"), 1500).eseguito);
    EXPECT_TRUE(richieste(server).isEmpty());
}

TEST_F(Seguito, SistemaLet0SvuotaLeLettureNonLetteDelloStorico)
{
    exec(siteDb(), "create table if not exists storico_prova like letture");
    // The table may be left from an earlier run, as it is created only if missing, so its rows are
    // cleared each time.
    exec(siteDb(), "delete from storico_prova");
    exec(siteDb(), "insert into storico_prova (progressivo, sequenza, lettura, segn1) values "
                   "(7, 1, '0', 'x'), (7, 2, '0', 'x'), (7, 3, '0', 'x'), (7, 4, '0', 'x'), (7, 5, '12', 'x'), "
                   "(8, 1, '0', 'x'), (9, 1, '0', 'x')");
    const QStringList c = {"letsequenza", "letsegn", "letesito"};
    // Sequence 4 is left out, so its row has nothing to be compared with. Sequence 5 is present,
    // but its stored reading is 12 and not 0.
    file["DB_000007.mdb"] = {c, {{"1", "54", "R"}, {"2", "54", "C"}, {"3", "54", "S"}, {"5", "1", "R"}}};
    // Work order 8 has rows in the history but no file here, so opening DB_000008.mdb fails.
    file["DB_000009.mdb"] = {c, {{"1", N, "R"}}};
    QTemporaryDir cartella;
    EXPECT_TRUE(SistemaLet0Voby(cartella.path(), lettore(), "storico_prova"));
    // With outcome R the "0" is emptied and the file's signal is copied: 7.1 becomes 54, and 9.1
    // becomes empty because its signal is Null. With C, 7.2 is emptied too but gets "00" whatever
    // the file's signal. With S, 7.3 stays as it was, as do the rows without a match or a file.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(progressivo, '.', sequenza, ':', lettura, ':', segn1) "
                               "order by progressivo, sequenza) from storico_prova"),
              "7.1::54,7.2::00,7.3:0:x,7.4:0:x,7.5:12:x,8.1:0:x,9.1::");
    EXPECT_TRUE(port.saw("", "OK"));
    // A file that cannot be opened does not stop the run: the other work orders are done and the
    // closing message names it.
    EXPECT_TRUE(port.lastMessageText().contains("DB_000008.mdb"));

    port.clear();
    EXPECT_FALSE(SistemaLet0Voby(cartella.path() + "/manca", lettore(), "storico_prova"));
    EXPECT_TRUE(port.saw("!", "Percorso DB Zux3"));
    // The text is not a plain table name, and the run must end in an error instead of using it.
    EXPECT_FALSE(SistemaLet0Voby(cartella.path(), lettore(), "storico; drop table letture"));
    EXPECT_TRUE(port.saw("#", "Errore"));
}

TEST_F(Seguito, OrdinamentoDaLineaBulmo)
{
    const QStringList c = {"letposizione", "letplacca", "letordineutenti"};
    // The four rows cover a match by position, a match by plate only, a Null order and an order
    // that is not a number.
    file["DB_001185.MDB"] = {
        c,
        {{"100", "0000000001", "7"}, {"200", "0000000ABC", "8"}, {"300", "0000000002", N}, {"400", "0000000003", "x"}}};
    exec(siteDb(), "insert into letture (progressivo, sequenza, pdr, matricola, ordine_utenti) values "
                   "(5, 1, '100', '', 1), (5, 2, '999', 'ABC', 1), (5, 3, '300', '', 1), (5, 4, '400', '', 1), "
                   "(5, 5, '998', 'NESSUNA', 1), (6, 1, '100', '', 1)");
    {
        // The work order is read before the transaction, on the connection of its own.
        MySql::prova::Osservatore o;
        // The work order number is accepted with spaces around it.
        EXPECT_TRUE(OrdinamentoDaLineaBulmo(" 5 ", "/x/DB_001185.MDB", lettore()));
        EXPECT_EQ(zt::ConnessioniLette(o, "Seguito_Travaso.cpp"), QStringList{"propria"});
    }
    // Row 5.1 matches position 100 and takes 7. Row 5.2 has no matching position, but its serial
    // ABC equals plate 0000000ABC without the zeros, so it takes 8. A Null order is written as 0,
    // while "x" leaves 5.4 at 1. Row 5.5 matches nothing, and 6.1 belongs to another work order.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(progressivo, '.', sequenza, ':', ordine_utenti) order by "
                               "progressivo, sequenza) from letture"),
              "5.1:7,5.2:8,5.3:0,5.4:1,5.5:1,6.1:1");
    EXPECT_TRUE(port.saw("", "Finito!"));

    // A file that cannot be read is a failed step of the console's run; a wrong answer is refused.
    struct Caso {
        const char *nome, *risposta, *file;
        const char *tipo; // of the box, nullptr: none
        bool fallita;
    } casi[] = {
        {"risposta vuota", "", "DB_001185.MDB", nullptr, false},
        {"non un numero", "5a", "DB_001185.MDB", "", false},
        {"file mancante", "5", "DB_000001.MDB", "!", true},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        port.clear();
        // Created before the call and new for each case, so a failure noted in one case does not
        // carry over to the next.
        const main_prg::CorsaUnMessaggio corsa;
        EXPECT_FALSE(OrdinamentoDaLineaBulmo(k.risposta, QString("/x/") + k.file, lettore()));
        // An empty answer counts as giving up and must show no box at all, not merely no error.
        EXPECT_EQ(k.tipo ? port.saw(k.tipo, "Errore") : port.requests.isEmpty(), true) << port.dump().toStdString();
        EXPECT_EQ(corsa.Fallita(), k.fallita);
        // Checks both ways: the opening error is noted when the run fails, and is absent when the
        // answer was merely refused.
        EXPECT_EQ(corsa.Guasto().contains("Impossibile aprire DB_000001.MDB"), k.fallita)
            << corsa.Guasto().toStdString();
    }
    // A supply point that is not a number ends the run, and the run is one transaction: the orders
    // written before it go back as they were.
    exec(siteDb(), "update letture set ordine_utenti = 1");
    exec(siteDb(), "insert into letture (progressivo, sequenza, pdr) values (5, 9, null)");
    port.clear();
    EXPECT_FALSE(OrdinamentoDaLineaBulmo("5", "/x/DB_001185.MDB", lettore()));
    EXPECT_TRUE(port.saw("", "Errore"));
    EXPECT_EQ(scalar(siteDb(), "select ordine_utenti from letture where progressivo = 5 and sequenza = 1"), "1");
}

} // namespace
