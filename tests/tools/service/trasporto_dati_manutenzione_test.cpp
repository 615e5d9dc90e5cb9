// The data-transport maintenance on the real database: last-visit data carried into a work order
// from the newest row of the same client, a client's rows rebuilt from a readings table, and the
// cleanup that keeps the newest row per client and supply point.

#include "support/ProgramDb.h"
#include "tools/service/Trasporto_Dati_Manutenzione.h"

#include <gtest/gtest.h>

namespace {

using namespace servizio;

// Fixture for the carry-over table trasporto_dati and the readings, both in siteDb. Both start
// empty, so an expected string describes the whole table.
class TrasportoDati : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        exec(siteDb(), "delete from trasporto_dati");
        exec(siteDb(), "delete from letture");
        // The columns the ladder gives the readings that the carry-over table keeps.
        exec(siteDb(), "alter table letture add column if not exists materiale smallint(6) default 0, add column if "
                       "not exists materiale_nuovo smallint(6) default 0");
    }
    // Reads one table as text in id order, letture unless another is named. For trasporto_dati
    // that order also shows which rows were inserted anew, as they come after the ones that
    // stayed.
    QString righe(const QString &colonne, const QString &tabella = "letture")
    {
        return scalar(siteDb(), "select group_concat(concat_ws(':', " + colonne + ") order by id) from " + tabella);
    }
};

// Rows 1 and 2 are the same client and supply point, and row 2 wins by its higher id. Row 3 has
// the same supply point under client 5 and must not be used. Reading 3 has no source row, and
// reading 4 belongs to order 9.
TEST_F(TrasportoDati, RecuperoDalTrasportoPiuRecenteDelloStessoEnte)
{
    exec(siteDb(), "insert into trasporto_dati (id, pdr, codice_ente, lettura, acc, acc_nuova, locazione, "
                   "locazione_nuova, latitudine, longitudine) values "
                   "(1, 10, 4, '100', 'S', 'A', 3, 0, '45,1', '11,1'), "
                   "(2, 10, 4, '150', 'S', 'X', 3, 7, '45,2', '11,2'), "
                   "(3, 10, 5, '999', 'Z', 'Z', 9, 9, '0', '0'), "
                   "(4, 20, 4, '300', 'N', '', 5, 0, '46', '12')");
    const char *inserisci = "insert into letture (id, progressivo, pdr, codice_ente, stato, lettura_precedente_ente, "
                            "acc, locazione, latitudine, longitudine) values "
                            "(1, 8, 10, 4, 'NUL', '', '', 0, '', ''), (2, 8, 20, 4, 'LET', '', '', 0, '', ''), "
                            "(3, 8, 30, 4, 'NUL', 'x', 'x', 1, 'x', 'x'), (4, 9, 10, 4, 'NUL', '', '', 0, '', '')";
    // The four flags choose, in order, previous reading, accessibility, location and coordinates.
    // In the first case reading 1 takes location 7 because the new value is not zero, while
    // reading 2 keeps 5 because its new value is 0. Accessibility stays S although the new one is
    // X. With coordinates chosen, reading 2, in state LET, gets nothing at all, not even the
    // previous reading 300.
    struct Caso {
        const char *nome;
        ScelteRecupero scelte;
        const char *attese;
    } casi[] = {
        {"tutto senza coordinate", {true, true, true, false}, "1:150:S:7::,2:300:N:5::,3:x:x:1:x:x,4:::0::"},
        {"coordinate: le letture lette restano",
         {true, false, false, true},
         "1:150::0:45,2:11,2,2:::0::,3:x:x:1:x:x,4:::0::"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The readings are rebuilt for each case; otherwise the values written by the first would
        // be taken for results of the second.
        exec(siteDb(), "delete from letture");
        exec(siteDb(), inserisci);
        port.clear();
        EXPECT_TRUE(RecuperaDaTrasportoDati("000008-GIRO", c.scelte));
        EXPECT_EQ(righe("id, lettura_precedente_ente, acc, locazione, latitudine, longitudine"), c.attese);
        EXPECT_TRUE(port.saw("", "Processo concluso"));
    }
    port.clear();
    // With no flag set there is nothing to carry, so the call returns false without showing a
    // message.
    EXPECT_FALSE(RecuperaDaTrasportoDati("000008-GIRO", {}));
    EXPECT_TRUE(port.requests.isEmpty());
    // The work order is the number before the dash, 000008 for order 8. An empty entry or one with
    // letters there is refused even with all flags set.
    for (const char *voce : {"", "ABCDEF-GIRO"}) {
        port.clear();
        EXPECT_FALSE(RecuperaDaTrasportoDati(voce, {true, true, true, true}));
        EXPECT_TRUE(port.saw("!", "Lavorazione Non Specificata")) << voce;
    }
}

// Going through the orders from the starting one, supply point 10 of client 4 gets 100 from order
// 1 and then 200 from order 2, which replaces it. The LET reading of 20, the client 5 reading of
// 30 and order 0, below the start, are not copied.
TEST_F(TrasportoDati, RipopolaSoloLEnteSceltoLavorazionePerLavorazione)
{
    // Creating the table if absent and then emptying it makes the setup work whether or not an
    // earlier run left it behind.
    exec(siteDb(), "create table if not exists storico_ripopola like letture");
    exec(siteDb(), "delete from storico_ripopola");
    exec(siteDb(), "insert into storico_ripopola (progressivo, pdr, codice_ente, stato, lettura) values "
                   "(1, 10, 4, 'SPE', '100'), (2, 10, 4, 'SPE', '200'), (2, 20, 4, 'LET', '5'), "
                   "(2, 30, 5, 'SPE', '999'), (3, 40, 4, 'SPE', '400'), (0, 50, 4, 'SPE', '1')");
    exec(siteDb(), "insert into trasporto_dati (pdr, codice_ente, lettura, stato) values "
                   "(10, 4, 'vecchia', 'SPE'), (10, 5, 'altro ente', 'SPE'), (20, 4, 'resta', 'SPE'), "
                   "(60, 4, 'marcata', 'CLR')");
    ParametriRipopola p;
    // The spaces around the table name are deliberate: the name must be trimmed before it is
    // checked and used.
    p.tabellaOrigine = " storico_ripopola ";
    p.lavorazionePartenza = "1";
    // The client is chosen by a list entry, and the number before the dash, here 4, is what
    // counts.
    p.voceEnte = "    4 - ACQUE";
    QStringList titoli;
    p.titolo = [&](const QString &t) { titoli << t; };
    port.answerYes();
    ASSERT_TRUE(RipopolaTrasportoDati(p)) << port.dump().toStdString();
    // The client 5 row, the row for 20 and the row for 60 stay with their old ids, because no
    // copied reading concerns them. The old row for 10 is gone, and the new ones follow at the
    // end.
    EXPECT_EQ(righe("pdr, codice_ente, lettura", "trasporto_dati"),
              "10:5:altro ente,20:4:resta,60:4:marcata,10:4:200,40:4:400");
    // The title shows how many orders are finished out of the total, set before each one, so it
    // starts at 0 and the last is 2 / 3.
    EXPECT_EQ(titoli, (QStringList{"0 / 3", "1 / 3", "2 / 3"}));
    EXPECT_TRUE(port.saw("?", "ATTENZIONE!!!"));
    EXPECT_TRUE(port.saw("", "Processo concluso"));
    // Another table's ids are not readings: only rows taken from letture point at theirs.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati where id_lettura is not null"), "0");
    exec(siteDb(), "insert into letture (id, progressivo, pdr, codice_ente, stato, lettura) values "
                   "(77, 9, 40, 4, 'SPE', '450')");
    p.tabellaOrigine = "letture";
    p.lavorazionePartenza = "9";
    port.answerYes();
    ASSERT_TRUE(RipopolaTrasportoDati(p)) << port.dump().toStdString();
    // The row holding 400 for supply point 40 is replaced, not joined by a second one, and the new
    // row points at reading 77.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat_ws(':', lettura, ifnull(id_lettura, '-')) order by id) "
                               "from trasporto_dati where pdr = 40"),
              "450:77");
}

TEST_F(TrasportoDati, UnInserimentoFallitoLasciaLeRigheDiPrima)
{
    // A source without one of the kept columns: its insert fails after the delete of the same work order.
    exec(siteDb(), "create table if not exists storico_corto like letture");
    // Dropping the column makes the failure certain while the table still passes as a source: it
    // exists and holds a suitable reading for client 4.
    exec(siteDb(), "alter table storico_corto drop column if exists lettura");
    exec(siteDb(), "delete from storico_corto");
    exec(siteDb(), "insert into storico_corto (progressivo, pdr, codice_ente, stato) values (1, 10, 4, 'SPE')");
    exec(siteDb(), "insert into trasporto_dati (pdr, codice_ente, lettura) values (10, 4, 'vecchia')");
    ParametriRipopola p;
    p.tabellaOrigine = "storico_corto";
    p.lavorazionePartenza = "1";
    p.voceEnte = "    4 - ACQUE";
    port.answerYes();
    EXPECT_FALSE(RipopolaTrasportoDati(p));
    EXPECT_TRUE(port.saw("#", "Errore insert")) << port.dump().toStdString();
    // The run stops there and says how far it got, never "Fatto".
    EXPECT_TRUE(port.saw("#", "Processo interrotto: ripopolate 0 lavorazioni su 1")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Fatto"));
    // The old row is back although it was deleted before the insert failed, so the delete and the
    // insert of one order must share a transaction.
    EXPECT_EQ(righe("lettura", "trasporto_dati"), "vecchia");
}

TEST_F(TrasportoDati, RipopolaRifiutaPrimaDiToccareIlTrasporto)
{
    // This reading and this carry-over row match in supply point and client. If a refused run went
    // ahead, 'vecchia' would be replaced, which is what the loop looks for.
    exec(siteDb(), "insert into letture (progressivo, pdr, codice_ente, stato) values (5, 10, 4, 'SPE')");
    exec(siteDb(), "insert into trasporto_dati (pdr, codice_ente, lettura) values (10, 4, 'vecchia')");
    // Each case spoils one input, so the title tells which check stopped the run. A table name of
    // blanks counts as missing. Start 6 lies beyond the one reading's order 5, so there is nothing
    // to copy.
    struct Caso {
        const char *nome, *tabella, *partenza, *voce;
        bool no;
        const char *titolo;
    } casi[] = {
        {"senza tabella", "  ", "1", "    4 - A", false, "Dato Mancante"},
        {"tabella non valida", "letture where 1=1 --", "1", "    4 - A", false, "Dato Errato"},
        {"partenza non numerica", "letture", "uno", "    4 - A", false, "Specifica bene la lavorazione"},
        {"senza ente", "letture", "1", "", false, "Dato Mncante"},
        {"nessuna lettura", "letture", "6", "    4 - A", false, "Letture mancanti"},
        {"risposta no", "letture", "1", "    4 - A", true, "ATTENZIONE!!!"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        // An answer is queued just for the No case; the other cases must be refused before the
        // question is reached.
        if (c.no)
            port.answerNo();
        ParametriRipopola p;
        p.tabellaOrigine = c.tabella;
        p.lavorazionePartenza = c.partenza;
        p.voceEnte = c.voce;
        EXPECT_FALSE(RipopolaTrasportoDati(p));
        EXPECT_TRUE(port.saw(c.no ? "?" : "!", c.titolo)) << port.dump().toStdString();
        EXPECT_EQ(righe("lettura", "trasporto_dati"), "vecchia");
    }
}

// The highest id of each client and supply point survives: 2 over 1, 5 over 4. Zero is treated as
// a supply point like the others.
TEST_F(TrasportoDati, PuliziaTieneLUltimaRigaPerEnteEPdr)
{
    exec(siteDb(), "insert into trasporto_dati (id, pdr, codice_ente) values "
                   "(1, 10, 4), (2, 10, 4), (3, 10, 5), (4, 0, 4), (5, 0, 4), (6, 20, 4), (7, null, 4), (8, null, 4)");
    EXPECT_TRUE(RipulisciTrasportoDati());
    // Row 8 outlives row 7, so two null supply points count as the same one. A plain "=" between
    // nulls is not true in SQL and would leave both rows.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(id order by id) from trasporto_dati"), "2,3,5,6,8");
}

} // namespace
