// The console's work-order repairs on the real database: which readings and work orders each
// touches (this branch only), their questions and what a No leaves, and raw records that are not
// prefixed twice.

#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/TriggerDiProva.h"
#include "tools/service/Riparazioni_Lavorazioni.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace servizio;

// Fixture for the repairs that span two databases: work orders (lavorazione) live in mainDb,
// readings (letture) in siteDb. SetUp empties both tables, so the full-table strings the tests
// compare hold just their own rows.
class Riparazioni : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // The repairs take the branch from this global. Rows with lavorazione_sede_id 1 are the
        // ones they may change, and a test adds a row of branch 2 to show the limit.
        main_prg::Sede_id = "1";
        exec(mainDb(), "delete from lavorazione");
        exec(siteDb(), "delete from letture");
        // The tests insert into this column, so it has to exist first. "if not exists" lets the
        // statement run again before each test.
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
    }

    QString letture(const QString &colonne)
    {
        // Rows are joined by commas in id order, columns by colons. concat_ws skips a null
        // together with its colon, so a column that may be null needs an ifnull from the caller.
        return scalar(siteDb(), "select group_concat(concat_ws(':', " + colonne + ") order by id) from letture");
    }
};

// The new accessibility counts before the old one: N with new A is left out, A with new P is
// marked. An empty or null new value, and X, fall back on the old one, so P with X is marked and A
// with '' is not. Readings 5, 6 and 7 miss on order number, segn1 and client respectively.
TEST_F(Riparazioni, LeCartolineSiContrassegnanoSoloConAccessibilitaNoP)
{
    // progressivo, segn1, codice_ente, acc, acc_nuova
    exec(siteDb(), "insert into letture (id, progressivo, segn1, codice_ente, acc, acc_nuova, flag_controllata) values "
                   "(1, 119, 'ZZ', 10, 'N', null, '0'), (2, 122, 'ZZ', 10, 'A', 'P', '0'), "
                   "(3, 123, 'ZZ', 10, 'N', 'A', '0'), (4, 124, 'ZZ', 10, 'P', 'X', '0'), "
                   "(5, 120, 'ZZ', 10, 'N', null, '0'), (6, 119, 'Z1', 10, 'N', null, '0'), "
                   "(7, 119, 'ZZ', 11, 'N', null, '0'), (8, 119, 'ZZ', 10, 'A', '', '0')");
    // The answer is queued before the call because the repair asks while it runs. With default
    // parameters the question lists the four default work orders, and a No leaves all eight flags
    // at 0.
    port.answerNo();
    EXPECT_FALSE(ContrassegnaCartoline({}));
    EXPECT_TRUE(port.saw("?", "119,122,123,124")) << port.dump().toStdString();
    EXPECT_EQ(letture("flag_controllata"), "0,0,0,0,0,0,0,0");
    port.clear();
    port.answerYes();
    EXPECT_TRUE(ContrassegnaCartoline({}));
    EXPECT_EQ(letture("flag_controllata"), "1,1,0,1,0,0,0,0");
    EXPECT_TRUE(port.saw("", "Contrassegnate 3 letture"));

    port.clear();
    ParametriCartoline p;
    // This text would close an "in (...)" list and add a condition that is true for all rows. The
    // parameter has to be refused as wrong data before it becomes part of a statement.
    p.lavorazioni = "119,1) or (1=1";
    EXPECT_FALSE(ContrassegnaCartoline(p));
    EXPECT_TRUE(port.saw("!", "Dato Errato"));
}

TEST_F(Riparazioni, EntiEIdDelleLavorazioniSoloDiQuestaSede)
{
    // Orders 70 and 71 share number 5 but belong to branches 1 and 2, so matching by number alone
    // would change both. Order 73 has no readings, and reading 4 has number 7, which no order
    // carries.
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, ente) "
                   "values (70, 1, 5, 0), (71, 2, 5, 0), (72, 1, 6, 0), (73, 1, 8, 0)");
    exec(siteDb(), "insert into letture (id, progressivo, codice_ente, lavorazione_id) values (1, 5, 4, 0), "
                   "(2, 5, 4, 0), (3, 6, 9, 71), (4, 7, 3, 0)");
    EXPECT_TRUE(CorreggiEnti());
    EXPECT_TRUE(port.saw("", "Fatto"));
    // The client code comes from the readings with the same number: 5 gives 4 to order 70, 6 gives
    // 9 to order 72. Order 73 finds no reading and keeps 0.
    EXPECT_EQ(scalar(mainDb(), "select group_concat(concat(lavorazione_id, ':', ente) order by lavorazione_id) from "
                               "lavorazione"),
              "70:4,71:0,72:9,73:0");
    port.clear();
    EXPECT_TRUE(RiallineaIdLavorazione(nullptr));
    EXPECT_TRUE(port.saw("", "Ok"));
    // Reading 3 started with id 71, which is another number in another branch, and is moved to 72.
    // Reading 4 has no order to point at and keeps 0.
    EXPECT_EQ(letture("progressivo, lavorazione_id"), "5:70,5:70,6:72,7:0");
}

// One work order the server refuses, after another was changed: the repair is one transaction, so
// that one goes back as it was, and the message names the failure instead of "Fatto" / "Ok".
TEST_F(Riparazioni, UnaLavorazioneRifiutataLasciaTutteComEranoEDiceLErrore)
{
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, ente) "
                   "values (70, 1, 5, 0), (72, 1, 6, 0)");
    exec(siteDb(), "insert into letture (id, progressivo, codice_ente, lavorazione_id) values (1, 5, 4, 0), "
                   "(2, 6, 9, 0)");
    // Each case names the database of the table its repair writes, because the trigger must be
    // created there: lavorazione for the client codes, letture for the ids.
    struct Caso {
        const char *nome;
        QSqlDatabase db;
        QString trigger;
        std::function<bool()> riparazione;
        const char *riuscito;
    } casi[] = {
        {"enti", mainDb(),
         "before update on lavorazione for each row begin if new.lavorazione_id = 70 then signal sqlstate '45000' set "
         "message_text='rifiutato dalla prova'; end if; end",
         [] { return CorreggiEnti(); }, "Fatto"},
        {"id delle lavorazioni", siteDb(),
         "before update on letture for each row begin if new.lavorazione_id = 72 then signal sqlstate '45000' set "
         "message_text='rifiutato dalla prova'; end if; end",
         [] { return RiallineaIdLavorazione(nullptr); }, "Ok"},
    };
    // The cases share the rows inserted above with no reset between them. That works because a
    // refused repair must leave both tables as they were, which the end of the loop checks.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        {
            // The inner block ends the trigger object's life right after the repair, before the
            // messages and tables are checked.
            const zt::TriggerDiProva rifiuta(c.db, "rifiuta_riparazione", c.trigger);
            EXPECT_FALSE(c.riparazione());
        }
        EXPECT_TRUE(port.saw("#", "rifiutato dalla prova")) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", c.riuscito)) << port.dump().toStdString();
        EXPECT_EQ(scalar(mainDb(), "select group_concat(concat(lavorazione_id, ':', ente) order by lavorazione_id) "
                                   "from lavorazione"),
                  "70:0,72:0");
        EXPECT_EQ(letture("progressivo, lavorazione_id"), "5:0,6:0");
    }
}

TEST_F(Riparazioni, IlMarcatoreSiCopreSenzaSpostareIlRecord)
{
    // Reading 1 carries the marker twice, reading 2 shares its order without a marker, and reading
    // 3 has the marker in another order.
    exec(siteDb(), "insert into letture (id, progressivo, extra) values (1, 5, 'AB Correzione M/C CD Correzione M/C'), "
                   "(2, 5, 'niente'), (3, 6, 'X Correzione M/C')");
    EXPECT_FALSE(EliminaCorrezione(""));
    EXPECT_TRUE(port.saw("!", "Lavorazione Non Specificata"));
    EXPECT_EQ(letture("extra"), "AB Correzione M/C CD Correzione M/C,niente,X Correzione M/C");
    port.clear();
    EXPECT_TRUE(EliminaCorrezione("000005-GIRO"));
    // The mask is as long as the marker, 14 characters, so whatever follows keeps its position in
    // the record. Both markers of reading 1 are covered, yet the message counts one record, since
    // it counts rows and not replacements.
    EXPECT_EQ(letture("extra"), "AB ###rezione M/# CD ###rezione M/#,niente,X Correzione M/C");
    EXPECT_TRUE(port.saw("", "Modificati 1 record")) << port.dump().toStdString();
}

// Readings pair up when sequenza, pdr and matricola agree. Reading 3 and reading 6 differ in
// matricola (M3 against MX), and reading 7 equals reading 1 but sits in order 30, which is not
// selected. The quote in M'2 and the backslash in S\2 must survive the trip through SQL.
class RimpiazzoExtra : public Riparazioni {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first: it empties letture and adds the lavorazione_id column
        // that the insert below fills.
        Riparazioni::SetUp();
        // Source work order 10, target 20: readings 1 and 2 have their pair, reading 3 has none.
        exec(siteDb(), "insert into letture (id, lavorazione_id, sequenza, pdr, matricola, extra) values "
                       "(1, 10, 1, '11', 'M1', 'S1'), (2, 10, 2, '12', 'M''2', 'S\\\\2'), "
                       "(3, 10, 3, '13', 'M3', 'S3'), "
                       "(4, 20, 1, '11', 'M1', 'T1'), (5, 20, 2, '12', 'M''2', null), (6, 20, 3, '13', 'MX', 'T3'), "
                       "(7, 30, 1, '11', 'M1', 'U1')");
    }
    // Builds the selection the repair receives. Order matters: the first id is the source, the
    // second the target.
    static QList<Fuzioni::RigaLavorazione> scelte(const QStringList &ids)
    {
        QList<Fuzioni::RigaLavorazione> r;
        for (const QString &id : ids)
            r << Fuzioni::RigaLavorazione{"1", id, "n", "1"};
        return r;
    }
    // Shows 100 consecutive spaces as one underscore and a null as <null>, so padding and missing
    // values can be read in the expected strings.
    QString destinazione() { return letture("id, replace(ifnull(extra, '<null>'), repeat(' ', 100), '_')"); }
};

TEST_F(RimpiazzoExtra, SenzaDueLavorazioniONoNonCambiaNulla)
{
    const QString prima = destinazione();
    // Exactly two numeric ids are accepted. None, one, three, or an id with extra text are refused
    // before a question is asked.
    for (const QStringList &ids :
         {QStringList{}, QStringList{"10"}, QStringList{"10", "20", "30"}, QStringList{"10", "20 or 1=1"}}) {
        SCOPED_TRACE(ids.join(",").toStdString());
        port.clear();
        EXPECT_FALSE(RimpiazzaExtra(scelte(ids), nullptr));
        EXPECT_TRUE(port.saw("!", "Selezione non corretta"));
    }
    port.clear();
    port.answerNo();
    EXPECT_FALSE(RimpiazzaExtra(scelte({"10", "20"}), nullptr));
    EXPECT_EQ(destinazione(), prima);
}

TEST_F(RimpiazzoExtra, LaSecondaDomandaDopoIlPrimoUpdate)
{
    port.answerYes().answerNo();
    // The first update has already run when the second question is asked, and a No does not undo
    // it. The call returns false although reading 4 now holds S1, 100 spaces and T1; reading 5,
    // whose extra is null, is still waiting for the second update.
    EXPECT_FALSE(RimpiazzaExtra(scelte({"10", "20"}), nullptr));
    EXPECT_TRUE(port.saw("?", "Il primo UPDATE ha dato esito 1,")) << port.dump().toStdString();
    EXPECT_EQ(destinazione(), "1:S1,2:S\\2,3:S3,4:S1_T1,5:<null>,6:T3,7:U1");
}

TEST_F(RimpiazzoExtra, OgniLetturaAbbinataUnaVoltaSola)
{
    port.answerYes().answerYes();
    EXPECT_TRUE(RimpiazzaExtra(scelte({"10", "20"}), nullptr));
    EXPECT_TRUE(port.saw("", "Fine processo"));
    const QString dopo = "1:S1,2:S\\2,3:S3,4:S1_T1,5:S\\2_,6:T3,7:U1";
    EXPECT_EQ(destinazione(), dopo);
    port.clear();
    // The same repair is run again on its own result. The first update now finds 0 rows, because
    // the targets already begin with their source text, and nothing is prefixed a second time.
    port.answerYes().answerYes();
    EXPECT_TRUE(RimpiazzaExtra(scelte({"10", "20"}), nullptr));
    EXPECT_TRUE(port.saw("?", "Il primo UPDATE ha dato esito 0,"));
    EXPECT_EQ(destinazione(), dopo);
}

} // namespace
