// The route-order tools: the client gate, customer order into street order, spacing the street
// order, inheriting a past work order's customer order (by code and meter, by supply point on VESK),
// and house-number suffixes; each in one transaction.

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "support/LetturaInterrotta.h"
#include "support/ProgramDb.h"
#include "support/RichiesteViste.h"
#include "support/StampaQt.h"
#include "support/TriggerDiProva.h"
#include "tools/Ordinamenti_Lavorazione.h"

#include <gtest/gtest.h>

namespace {

namespace fs = funzioni_speciali;

TEST(SeparaBarrato, CasiDelCivico)
{
    // The house number is cut at its first slash, so 9/1/2 gives 9 and 1/2. The right part is
    // added to the suffix already there: with A and "7 / bis" the joining blank and the one after
    // the slash both remain, giving "A  bis". Without a slash nothing changes.
    const struct {
        QString civico, barrato, nuovoCivico, nuovoBarrato;
    } casi[] = {
        {"12/B", "", "12", "B"}, {"7 / bis", "A", "7", "A  bis"}, {"/5", "", "", "5"},    {"3/A'", "", "3", "A'"},
        {"4/", " ", "4", ""},    {"9/1/2", "", "9", "1/2"},       {"15", "X", "15", "X"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.civico.toStdString());
        EXPECT_EQ(fs::SeparaBarrato(c.civico, c.barrato), std::pair(c.nuovoCivico, c.nuovoBarrato));
    }
}

TEST(SpaziaOrdineVie, MultipliDiDieciEVieDiverse)
{
    using R = QList<std::pair<qint64, QString>>;
    // Each position is multiplied by ten, leaving nine free places between streets, and readings
    // at the same address share theirs.
    EXPECT_EQ(fs::SpaziaOrdineVie(R{{1, "X"}, {2, "Y"}, {2, "Y"}, {3, "Z"}}, 1000), (QList<qint64>{10, 20, 20, 30}));
    // Y and W claim the same position 2. The one that comes second gets 0, meaning unplaced,
    // rather than a place in the wrong street.
    EXPECT_EQ(fs::SpaziaOrdineVie(R{{1, "X"}, {2, "Y"}, {2, "W"}, {3, "Z"}}, 1000), (QList<qint64>{10, 20, 0, 30}));
    // Only the reading right after another address loses its place.
    EXPECT_EQ(fs::SpaziaOrdineVie(R{{5, "A"}, {5, "A"}, {5, "B"}, {5, "B"}}, 1000), (QList<qint64>{50, 50, 0, 50}));
    // Past the column's range nothing is given, so nothing is written.
    EXPECT_TRUE(fs::SpaziaOrdineVie(R{{1, "X"}, {101, "Y"}}, 1000).isEmpty());
    // The limit itself is allowed: 100 times ten is exactly 1000, while 101 above would give 1010.
    EXPECT_EQ(fs::SpaziaOrdineVie(R{{1, "X"}, {100, "Y"}}, 1000), (QList<qint64>{10, 1000}));
}

TEST(RiempiStrada, AvantiEIndietroNellaStessaVia)
{
    // Reduces the list to its positions, so that each pass is compared with one row of numbers.
    const auto posti = [](const QList<fs::PostoInStrada> &r) {
        QList<qint64> p;
        for (const auto &x : r)
            p << x.posizione;
        return p;
    };
    // Locality, street and position, in walking order, with 0 for a reading not yet placed. The
    // function changes the list in place, so the second pass starts from what the first has
    // filled.
    QList<fs::PostoInStrada> r = {{"L", "VIA A", 0},     {"L", "VIA A", 10000}, {"L", "VIA A", 0},
                                  {"L", "VIA A", 0},     {"L", "VIA B", 0},     {"L", "VIA B", 0},
                                  {"L", "VIA B", 20000}, {"L", "Via B", 0},     {"M", "VIA B", 0}};
    fs::RiempiAvanti(r);
    // Going forward, an unplaced reading takes the previous position plus one, within the same
    // street: 10000 is followed by 10001 and 10002. Those ahead of the first placed one still have
    // 0.
    EXPECT_EQ(posti(r), (QList<qint64>{0, 10000, 10001, 10002, 0, 0, 20000, 0, 0}));
    // Going backward, the value still grows by one with each step away from the placed reading:
    // 20000, then 20001 and 20002. The first of VIA A becomes 10001, the same as the third, so
    // positions are not unique after both passes.
    fs::RiempiIndietro(r);
    // "Via B" is another street than "VIA B" (compared exactly), and another locality too.
    EXPECT_EQ(posti(r), (QList<qint64>{10001, 10000, 10001, 10002, 20002, 20001, 20000, 0, 0}));
}

// Work order 5, with id 77, is the open one in all the tests. The tools select its readings by the
// id and show the number in their messages, so both globals must be set.
class Ordinamenti : public zt::ProgramDbTest {
protected:
    static void SetUpTestSuite()
    {
        // The base class opens the databases for the whole suite; the tools are then registered
        // once, so that Chiama finds them by name.
        ProgramDbTest::SetUpTestSuite();
        fs::RegistraOrdinamenti();
    }
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned DEFAULT 0");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from conversione_ordinamento");
        main_prg::LavorazioneCorrente = "5";
        main_prg::IdLavorazioneCorrente = "77";
        // The client table is a global indexed by client code. Code 3 gets an admitted name, in a
        // letter case different from the one the messages use, and code 2 a name that is not
        // admitted.
        Fuzioni::TabellaEnti.fill({});
        Fuzioni::TabellaEnti[3].ente_nome = "Galzo";
        Fuzioni::TabellaEnti[2].ente_nome = "ALTRO";
    }
    void TearDown() override
    {
        // The selection callback and the globals would otherwise reach the tests of other suites
        // in the same program.
        fs::ConsoleAperta = {};
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        main_prg::Azienda.clear();
        Fuzioni::TabellaEnti.fill({});
        ProgramDbTest::TearDown();
    }
    // Joins one expression over a work order's readings in id order. group_concat leaves out
    // nulls, so an expression that can be null must be wrapped or a reading disappears from the
    // string.
    QString valori(const QString &c, int lavorazione = 77)
    {
        return scalar(siteDb(), "select group_concat(" + c +
                                    " order by id separator ' ') from letture where "
                                    "lavorazione_id=" +
                                    QString::number(lavorazione));
    }
    // The boxes shown so far, each as mark, title and text joined by "|", so a whole dialogue is
    // checked in one comparison.
    QStringList visto() const { return zt::RichiesteViste(port.requests); }
};

TEST_F(Ordinamenti, ConversioneInOrdineVie)
{
    // The customer orders 30, 10, 0 and 20 become the ranks 3, 1, 0 and 2 in ordine_vie. Reading 5
    // has the same order 10 as reading 2 but is in work order 78 and must not take part.
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, sequenza, codice_ente, ordine_utenti, "
                   "ordine_vie, ordine_civici) values (1, 5, 77, 1, 3, 30, 9, 9), (2, 5, 77, 2, 3, 10, 9, 9), "
                   "(3, 5, 77, 3, 3, 0, 9, 9), (4, 5, 77, 4, 3, 20, 9, 9), (5, 6, 78, 1, 3, 10, 9, 9)");
    exec(siteDb(), "insert into conversione_ordinamento values (1, 78, 1)");
    EXPECT_TRUE(fs::Chiama("Conversione_OrdineUtenti_a_OrdineVie_e_Civici"));
    // Three out of four, because an order of 0 means that the reading has none.
    EXPECT_EQ(port.lastMessageText(), "Procedura Conclusa\r\nSono stati ordinati: 3 su 4 utenti.\r\nLe vie "
                                      "eventualmente non ordinate possono essere sistemate con la funzione: ordine vie "
                                      "da ufficio.");
    // The second number goes from 9 to 0 for all of them, including the reading that got no rank.
    EXPECT_EQ(valori("concat(ordine_vie,'/',ordine_civici)"), "3/0 1/0 0/0 2/0");
    EXPECT_EQ(valori("ordine_vie", 78), "9");
    // Another work order's mapping stays.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(lavorazione_id,':',ordine_utenti) order by lavorazione_id, "
                               "ordine_utenti) from conversione_ordinamento"),
              "77:10,77:20,77:30,78:1");

    // Without a customer order the reset stays and the box says so.
    exec(siteDb(), "update letture set ordine_utenti=0, ordine_vie=4 where lavorazione_id=77");
    port.clear();
    EXPECT_FALSE(fs::Conversione_OrdineUtenti_a_OrdineVie_e_Civici());
    EXPECT_EQ(visto(), QStringList{"!|Utenti non ordinati|Spiacente! la lavorazione 5 non contiene un ordinamento su "
                                   "campo ordine_utenti!"});
    EXPECT_EQ(valori("ordine_vie"), "0 0 0 0");
}

TEST_F(Ordinamenti, CancelloDelCliente)
{
    // The second case has two clients as well, yet gets the other message. So the name of the
    // first client, the one with the lowest code and not the first inserted, is checked before the
    // number of clients.
    const struct {
        const char *nome;
        QString enti;
        QString atteso;
    } casi[] = {
        {"due clienti", "3,4",
         "!|Troppi Enti in lavorazione|Spiacente! la lavorazione 5 non ha solo l'ente: AZIENDA_A, MURTEVLO, GALZO o "
         "IVU."},
        {"primo cliente fuori elenco", "3,2",
         "!|Ente non abilitato|Spiacente! la lavorazione 5 non è di AZIENDA_A, MURTEVLO, GALZO o IVU."},
        {"nessuna lettura", "",
         "#|Errore in procedura Crea_Spazio_In_Ordine_Vie_e_Civici. ERRORE: |[ la lavorazione 5 non ha letture ]"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "delete from letture");
        int id = 0;
        // An empty list gives no parts, so the last case leaves the work order without readings.
        for (const QString &e : c.enti.split(',', Qt::SkipEmptyParts))
            exec(siteDb(), QString("insert into letture (id, progressivo, lavorazione_id, codice_ente, ordine_vie) "
                                   "values (%1, 5, 77, %2, 1)")
                               .arg(++id)
                               .arg(e));
        port.clear();
        EXPECT_FALSE(fs::Crea_Spazio_In_Ordine_Vie_e_Civici());
        EXPECT_EQ(visto(), QStringList{c.atteso});
        // The positions are still 1: the gate refuses before the first write.
        EXPECT_EQ(valori("ordine_vie"), c.enti.isEmpty() ? "" : "1 1");
    }
}

TEST_F(Ordinamenti, SpazioNellOrdineVie)
{
    // Y and W share position 2 and ordine_civici puts Y first, so Y gets 20 and W loses its place.
    // Reading 5 was at 0 and stays unplaced.
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, codice_ente, ordine_vie, ordine_civici, "
                   "indirizzo) values (1, 5, 77, 3, 1, 0, 'X'), (2, 5, 77, 3, 2, 1, 'Y'), (3, 5, 77, 3, 2, 2, 'W'), "
                   "(4, 5, 77, 3, 3, 0, 'Z'), (5, 5, 77, 3, 0, 0, 'Q')");
    EXPECT_TRUE(fs::Chiama("Crea_Spazio_In_Ordine_Vie_e_Civici"));
    EXPECT_EQ(valori("ordine_vie"), "10 20 0 30 0");
    // A run that would pass the column's range changes nothing.
    exec(siteDb(), "update letture set ordine_vie=300000000 where id=4");
    port.clear();
    EXPECT_FALSE(fs::Crea_Spazio_In_Ordine_Vie_e_Civici());
    // Ten times 300000000 is 3000000000, more than the column can hold. The other readings would
    // have fitted, 10 becoming 100, but they too must stay as they were.
    EXPECT_TRUE(port.saw("#", "nessuna lettura modificata"));
    EXPECT_EQ(valori("ordine_vie"), "10 20 0 300000000 0");
}

TEST_F(Ordinamenti, EreditaOrdineUtenti)
{
    // Source 4 (id 66): codes 100..103, meters; target 5 (id 77) in street order.
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, codice_utente, matricola, ordine_utenti) "
                   "values (601, 4, 66, 100, 'M0', 5), (602, 4, 66, 101, 'M1', 3), (603, 4, 66, 102, 'M2', 9), "
                   "(604, 4, 66, 0, '', 1), (605, 4, 66, 103, 'MX', 7)");
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, codice_utente, matricola, localita, "
                   "indirizzo, civico, ordine_utenti, ordine_vie) values "
                   "(1, 5, 77, 100, 'A', 'L', 'VIA A', '2', 8, 8),"  // by code: 5
                   "(2, 5, 77, 555, 'M1', 'L', 'VIA A', '4', 8, 8)," // by meter: 3
                   "(3, 5, 77, 556, 'Z', 'L', 'VIA A', '6', 8, 8),"  // after 2 in its street
                   "(4, 5, 77, 557, 'Z', 'L', 'VIA B', '1', 8, 8),"  // before 5 in its street
                   "(5, 5, 77, 102, 'A', 'L', 'VIA B', '3', 8, 8),"  // by code: 9
                   "(6, 5, 77, 0, '', 'L', 'VIA C', '1', 8, 8)");    // no code, no meter: unplaced
    // Belongs to a third work order, to show that the writes are limited to the one that inherits.
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, ordine_utenti) values (9, 8, 88, 4)");
    fs::ConsoleAperta.lavorazioniSelezionate = [] {
        return QList<Fuzioni::RigaLavorazione>{{"5", "77", "", ""}, {"4", "66", "", ""}};
    };
    // The answer to the confirmation, which names both work orders and tells which one inherits.
    port.answerYes();
    EXPECT_TRUE(fs::Chiama("RecuperaOrdUteDaLavPassate"));
    EXPECT_EQ(visto(), (QStringList{"?||Vuoi che la lavorazione 5 erediti l'ordinamento utenti dalla 4?", "||Fatto"}));
    // Inherited 3 (id 2), 5 (id 1), 9 (id 5) give 1, 2, 3 before filling; street-mates slotted in.
    EXPECT_EQ(valori("ordine_vie"), "2 1 0 0 3 0");
    // The street pass puts reading 3 just after 2, and 4 just above 5, as in RiempiStrada.
    // Renumbering all the placed readings from 1 gives the sequence 2, 3, 1, 5, 4. Reading 6 stays
    // at 0: the source's row with code 0 and no meter must not count as a match for it.
    EXPECT_EQ(valori("ordine_utenti"), "3 1 2 5 4 0");
    EXPECT_EQ(valori("ordine_utenti", 88), "4");

    // One work order selected: the box, nothing changed.
    fs::ConsoleAperta.lavorazioniSelezionate = [] { return QList<Fuzioni::RigaLavorazione>{{"5", "77", "", ""}}; };
    port.clear();
    // The selection is checked before the question, so no answer is prepared.
    EXPECT_FALSE(fs::RecuperaOrdUteDaLavPassate());
    EXPECT_EQ(visto(), QStringList{"||Questa funzione richiede che siano selezionate 2 lavorazioni"});
}

TEST_F(Ordinamenti, EreditaPerPdrSuVesk)
{
    main_prg::Azienda = "VESK";
    // Supply point 11 is in both work orders and its two values are copied as they are, 3 and 1.
    // Point 13 has no match, so its old 9 and 9 become 0. Point 12 exists in the source alone and
    // has no effect.
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, pdr, ordine_vie, ordine_civici) values "
                   "(601, 4, 66, 11, 3, 1), (602, 4, 66, 12, 4, 2), (1, 5, 77, 11, 9, 9), (2, 5, 77, 13, 9, 9)");
    fs::ConsoleAperta.lavorazioniSelezionate = [] {
        return QList<Fuzioni::RigaLavorazione>{{"5", "77", "", ""}, {"4", "66", "", ""}};
    };
    port.answerYes();
    EXPECT_TRUE(fs::RecuperaOrdUteDaLavPassate());
    EXPECT_TRUE(port.saw("", "Aggiornati 1 records"));
    EXPECT_EQ(valori("concat(ordine_vie,'/',ordine_civici)"), "3/1 0/0");
}

// The inherited orders are gathered as the reads' blocks come: a read cut off after some of them
// writes nothing, on either way of inheriting and whichever read is the long one.
TEST_F(Ordinamenti, UnaLetturaInterrottaNonLasciaUnOrdinamentoAMeta)
{
    // The two sizes decide which of the two reads is long enough to come in several blocks, and so
    // which one is cut; the other, with 2 rows, is not.
    const struct {
        const char *nome, *azienda;
        int sorgente, destinazione; // readings
    } casi[] = {
        {"by code and meter, the destination's read", "", 2, 2500},
        {"by supply point, the source's read", "VESK", 2500, 2},
        {"by supply point, the destination's read", "VESK", 2, 2500},
    };
    fs::ConsoleAperta.lavorazioniSelezionate = [] {
        return QList<Fuzioni::RigaLavorazione>{{"5", "77", "", ""}, {"4", "66", "", ""}};
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // An empty value selects matching by code and meter, VESK matching by supply point.
        main_prg::Azienda = c.azienda;
        exec(siteDb(), "delete from letture");
        // seq_1_to_N is a MariaDB table that yields the numbers from 1 to N, so thousands of
        // readings are made in one statement.
        exec(siteDb(), QString("insert into letture (progressivo, lavorazione_id, codice_utente, matricola, pdr, "
                               "ordine_utenti, ordine_vie, ordine_civici) select 4, 66, seq, concat('M', seq), seq, "
                               "seq, seq, seq from seq_1_to_%1")
                           .arg(c.sorgente));
        // Every destination reading starts with 8, 9 and 9, so the count at the end finds a single
        // changed row among thousands.
        exec(siteDb(), QString("insert into letture (progressivo, lavorazione_id, codice_utente, matricola, pdr, "
                               "ordine_utenti, ordine_vie, ordine_civici, localita, indirizzo) select 5, 77, seq, "
                               "concat('M', seq), seq, 8, 9, 9, 'L', 'VIA A' from seq_1_to_%1")
                           .arg(c.destinazione));
        port.clear();
        port.answerYes();
        {
            // The block limits the interruption to the tool's run; the checks after it read the
            // database normally.
            zt::LetturaInterrotta interrotta;
            EXPECT_FALSE(fs::RecuperaOrdUteDaLavPassate());
            // Proves that a read was really cut, once. Without it the refusal below could have
            // some other cause.
            ASSERT_EQ(interrotta.Interrotte(), 1);
        }
        EXPECT_TRUE(port.saw("#", "nessuna lettura modificata")) << port.dump().toStdString();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where lavorazione_id=77 and (ordine_utenti<>8 or "
                                   "ordine_vie<>9 or ordine_civici<>9)"),
                  "0");
    }
}

TEST_F(Ordinamenti, SeparaBarratoEUnErroreNonLasciaNulla)
{
    // The doubled quote is one quote in the data. Reading 4 also has a null suffix, which must be
    // treated as empty when the part after the slash is added to it.
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, civico, barrato) values "
                   "(1, 5, 77, '12/B', ''), (2, 5, 77, '7 / bis', 'A'), (3, 5, 77, '15', 'X'), (4, 5, 77, '3/l''a', "
                   "null), (5, 6, 78, '1/C', '')");
    {
        // Refuses the update of reading 4 alone, so 1 and 2 can be changed first and have to be
        // restored. The trigger lasts until the end of the block, and the run after it succeeds.
        zt::TriggerDiProva t(siteDb(), "rifiuta_quattro",
                             "before update on letture for each row begin if old.id = 4 then signal sqlstate '45000' "
                             "set message_text='rifiutato'; end if; end");
        EXPECT_FALSE(fs::SeparaBarratoDalCivico());
        EXPECT_TRUE(port.saw("#", "nessuna lettura modificata"));
        // ifnull is needed here: concat with a null gives null, and reading 4 would be missing
        // from the string.
        EXPECT_EQ(valori("concat(civico,'|',ifnull(barrato,'null'))"), "12/B| 7 / bis|A 15|X 3/l'a|null");
    }
    port.clear();
    EXPECT_TRUE(fs::Chiama("SeparaBarratoDalCivico"));
    EXPECT_EQ(visto(), QStringList{"|Fine|Processo concluso"});
    // The same rules as in SeparaBarrato, now in the database: "A  bis" keeps its two blanks, and
    // 15 with X is unchanged because it has no slash.
    EXPECT_EQ(valori("concat(civico,'|',barrato)"), "12|B 7|A  bis 15|X 3|l'a");
    EXPECT_EQ(valori("concat(civico,'|',barrato)", 78), "1/C|");
    port.clear();
    // A second run finds no slash left in the work order. It reports it as empty although the four
    // readings are there, so the tool fetches just the numbers that can be split.
    EXPECT_FALSE(fs::SeparaBarratoDalCivico());
    EXPECT_EQ(visto(), QStringList{"!|Nessun Dato|Lavorazione vuota"});
}

} // namespace
