// What runs around the import on the test database: the detail columns by client and installation,
// one installation's service points, the arrears split, the pre-import checks and the client steps
// after the import.

#include "import/FixtureImportazione.h"
#include "import/after/Dettaglio_Letture.h"
#include "import/after/Passi_Dopo_Importazione.h"
#include "import/after/Split_Morosita.h"
#include "import/prepare/Preelaborazione.h"
#include "platform/Http.h"
#include "startup/MySql_Prova.h"
#include "support/LocalServer.h"
#include "support/TriggerDiProva.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <optional>
#include <tuple>

using namespace importazione;

namespace {

// A raw record with the given pieces at their positions (from 1), blanks elsewhere.
QString extra(std::initializer_list<QPair<int, QString>> pezzi, int lunghezza = 700)
{
    QString e(lunghezza, ' ');
    // Positions count from 1 and indexes from 0: {41, "B2"} fills indexes 40 and 41. A piece takes
    // the place of as many blanks as it has characters, so the record keeps its length and the
    // other pieces stay where they belong.
    for (const auto &[p, v] : pezzi)
        e.replace(p - 1, v.size(), v);
    return e;
}

} // namespace

// Fixture of the steps around the import. Several tests call SetUp() again for each case of their
// loop, so it must be able to run repeatedly within one test, and whatever a case prepares has to
// come after it.
class Dopo : public zt::ImportazioneDbTest {
protected:
    void SetUp() override
    {
        ImportazioneDbTest::SetUp();
        // The tests compare the whole content of these tables, so a row left by an earlier test or
        // case would show up in their results.
        for (const char *t : {"letture_dettaglio", "punti_presa", "punti_erogazione", "punti_presa_storico",
                              "punti_erogazione_storico", "caricoterminali"})
            exec(siteDb(), QString("delete from ") + t);
        // The steps choose their branch by this global, and many tests change it; each one starts
        // from the same installation.
        main_prg::Azienda = "BASE_PROVA";
    }
    using Valori = QList<QPair<QString, QString>>;
    // Writes one reading, by default into work order 5, with client 90. The column names go into
    // the statement as they are, while the values pass through Letterale, so raw records may
    // contain quotes.
    void lettura(int sequenza, Valori valori, int progressivo = 5, int lavorazione = 9)
    {
        // A reading gets the state NUL unless the caller gives one. The list is a copy, so the
        // caller's own list does not grow.
        if (std::none_of(valori.cbegin(), valori.cend(), [](const auto &v) { return v.first == "stato"; }))
            valori << qMakePair(QString("stato"), QString("NUL"));
        QStringList colonne, letterali;
        // Names and values are collected in the same pass, which keeps the two lists aligned.
        for (const auto &[c, v] : valori) {
            colonne << c;
            letterali << MySql::Letterale(v);
        }
        // The values go in with the last arg() call: a percent sign followed by a digit in a raw
        // record would otherwise be taken for a placeholder by a later call.
        exec(siteDb(), QString("insert into letture (progressivo, lavorazione_id, sequenza, codice_ente, %1) "
                               "values (%2, %3, %4, 90, %5)")
                           .arg(colonne.join(','))
                           .arg(progressivo)
                           .arg(lavorazione)
                           .arg(sequenza)
                           .arg(letterali.join(',')));
    }
    // An import into a new work order of one file of the folder.
    RichiestaImportazione unFile(const QString &cliente, const QString &nome, const QString &fornitura)
    {
        // Describes the file without writing it: the checks that use this request go by its name,
        // its client and its supply.
        RichiestaImportazione r;
        r.nuovaLavorazione = "N";
        FileDaImportare f;
        f.percorso = cartella.path();
        f.nomeFile = nome;
        f.ente = cliente;
        f.fornitura = fornitura;
        r.file << FileScelto{1, f};
        return r;
    }
    // One text per detail row, fields joined by a bar, with the reading's sequence and the
    // detail's client code first. A null shows as <null> and an empty text as nothing, so "AB1||"
    // means that the second column was written empty.
    QStringList dettagli(const QString &colonne = "col1, col2, col3, col4, col5")
    {
        return righe("select l.sequenza, d.codice_ente, " + colonne +
                     " from letture_dettaglio d join letture l on l.id=d.id_lettura order by l.sequenza");
    }
};

TEST_F(Dopo, DetailColumnsComeFromTheClientsPiecesOfTheRawRecord)
{
    struct Caso {
        const char *cliente;
        const char *azienda;
        QString extra;
        const char *pdr;
        QString atteso;
    };
    // WEJ's pieces lose the blanks around them, and the text that starts at 60 lies outside the
    // piece taken for acque. ILVO CAVURDIANO gets client code 1 in place of the reading's 90, and
    // the last ten digits of the meter key, filled with zeros: 123 gives 0000000123 and
    // 123456789012 gives 3456789012. OBLUNDA joins three pieces into one column. NESSUNO has no
    // rule, which gives no row and still counts as success.
    const QList<Caso> casi{
        {"WEJ", "BASE_PROVA", extra({{1, "  A1  "}, {41, "B2"}, {71, "C3"}, {101, "D4"}}), "1",
         "1|90|A1|B2|C3|D4|<null>"},
        {"acque", "BASE_PROVA", extra({{1, "  PRIMI CINQUANTA  "}, {60, "oltre"}}), "1",
         "1|90|PRIMI CINQUANTA|<null>|<null>|<null>|<null>"},
        {"ILVO CAVURDIANO", "ILVOVASTRONE", extra({{101, "AB1"}, {149, "X"}}), "123",
         "1|1|AB1|X|0000000123|<null>|<null>"},
        {"ILVO CAVURDIANO", "ILVOVASTRONE", extra({{101, "AB1"}}), "123456789012", "1|1|AB1||3456789012|<null>|<null>"},
        {"OBLUNDA", "GPS", extra({{141, "1"}, {146, "2"}, {151, "3"}}), "1", "1|90||||||Q: 1F: 2C: 3"},
        {"NESSUNO", "BASE_PROVA", extra({{1, "X"}}), "1", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.cliente);
        SetUp();
        contratto(40, c.cliente);
        // Set after SetUp(), which puts the default installation back.
        main_prg::Azienda = c.azienda;
        lettura(1, {{"extra", c.extra}, {"pdr", c.pdr}});
        EXPECT_TRUE(scrivi_letture_dettaglio(5, 9, 40));
        // For OBLUNDA the fifth field is a constant empty text and col5 comes sixth. The expected
        // line therefore also says that col1 to col4 are empty and not null.
        const QStringList r =
            QString(c.cliente) == "OBLUNDA" ? dettagli("col1, col2, col3, col4, '', col5") : dettagli();
        // value(0) gives an empty text when there is no row at all, which is what the NESSUNO case
        // expects.
        EXPECT_EQ(r.value(0), c.atteso);
    }
}

TEST_F(Dopo, ASecondImportUpdatesTheClientsDuplicateKeyColumnsWithoutQuotes)
{
    contratto(40, "QOX");
    lettura(1, {{"extra", extra({{173, "PRIMO"}, {203, "SECONDO"}})}});
    EXPECT_TRUE(scrivi_letture_dettaglio(5, 9, 40));
    // The raw record changes while the reading keeps its id, so the second run meets the detail
    // row of the first and must update it instead of adding another.
    exec(siteDb(), "update letture set extra=" + MySql::Letterale(extra({{173, "NUOVO"}, {203, "ALTRO"}})));
    EXPECT_TRUE(scrivi_letture_dettaglio(5, 9, 40));
    EXPECT_EQ(dettagli("col1, col2"), QStringList{"1|90|NUOVO|ALTRO"});
    // A plain insert keeps the detail row of a reading that has one.
    contratto(40, "WEJ");
    // The contract now belongs to a client whose details are inserted without an update. The run
    // covers both readings: the first keeps NUOVO although WEJ's piece of its record is blank, and
    // the second gets its row.
    lettura(2, {{"extra", extra({{1, "W"}})}});
    EXPECT_TRUE(scrivi_letture_dettaglio(5, 9, 40));
    EXPECT_EQ(dettagli("col1"), (QStringList{"1|90|NUOVO", "2|90|W"}));
}

TEST_F(Dopo, ServicePointsKeepTheirHistoryAndTheLastReadingsNumbers)
{
    main_prg::Azienda = "PRUV";
    contratto(40, "PRUV");
    // The record holds the delivery point at position 18 and the supply point at 469.
    const auto record = [](const QString &erogazione, const QString &presa) {
        return extra({{18, erogazione}, {469, presa}});
    };
    lettura(1, {{"extra", record("E1", "00000012")}, {"matricola", "M1"}, {"codice_utente", "U1"}, {"fornitura", "A"}});
    lettura(2, {{"extra", record("E2", "00000012")}, {"matricola", "M2"}, {"codice_utente", "U2"}, {"fornitura", "A"}});
    // A blank delivery point and a supply point "0" stand for no point: this reading must add
    // nothing to either table.
    lettura(3, {{"extra", record("", "0")}, {"matricola", "M3"}, {"codice_utente", "U3"}, {"fornitura", "A"}});
    QStringList info;
    EXPECT_TRUE(scrivi_letture_dettaglio(5, 9, 40, nullptr, [&](const QString &t) { info << t; }));
    // The first two readings share the supply point, so it is stored once and carries the sequence
    // of the later one, 2. The delivery points stay two, each linked to its meter's serial.
    EXPECT_EQ(righe("select punto_presa_id, progressivo, sequenza from punti_presa"), QStringList{"00000012|5|2"});
    EXPECT_EQ(righe("select punto_erogazione_id, punto_presa_id, campo_collegato from punti_erogazione order by 1"),
              (QStringList{"E1|00000012|M1", "E2|00000012|M2"}));
    // A first import finds no earlier version of the points, so there is nothing to move into the
    // history.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from punti_presa_storico"), "0");
    EXPECT_TRUE(info.contains("inseriti: 2 punti erogazione.") || info.contains("inseriti: 1 punti presa."))
        << info.join(" / ").toStdString();
    // The next import keeps the points as they were in the history.
    exec(siteDb(), "update letture set progressivo=6");
    // The same readings now count as work order 6. Their detail rows belong to the reading ids,
    // which have not changed, so they are removed to let the second run write them as a first
    // import would.
    exec(siteDb(), "delete from letture_dettaglio");
    EXPECT_TRUE(scrivi_letture_dettaglio(6, 9, 40));
    // The history holds the version of work order 5, while the current table has the point once,
    // now with 6: the old row is replaced, not joined by a second one.
    EXPECT_EQ(righe("select punto_presa_id, progressivo from punti_presa_storico"), QStringList{"00000012|5"});
    EXPECT_EQ(scalar(siteDb(), "select count(*) from punti_erogazione_storico"), "2");
    EXPECT_EQ(righe("select progressivo from punti_presa"), QStringList{"6"});
}

TEST_F(Dopo, EarlierVisitsGiveTheirLatestFilledValues)
{
    contratto(40, "BOLVIN");
    // Two earlier shipped visits of the customer: the later one without a new serial number.
    lettura(1,
            {{"pdr", "77"},
             {"lettura", "10"},
             {"stato", "SPE"},
             {"matricola_nuova", "N-OLD"},
             {"acc_nuova", "A"},
             {"data_lettura", "01/01/2023"}},
            3, 3);
    // The later visit has an access code but an empty new serial, so the two values have to come
    // from different visits.
    lettura(1,
            {{"pdr", "77"},
             {"lettura", "12"},
             {"stato", "SPE"},
             {"matricola_nuova", ""},
             {"acc_nuova", "P"},
             {"data_lettura", "01/01/2024"}},
            4, 4);
    // A shipped visit without a reading does not count: its serial must not appear, even though it
    // belongs to the later work order.
    lettura(2, {{"pdr", "77"}, {"lettura", ""}, {"stato", "SPE"}, {"matricola_nuova", "NO-LETTURA"}}, 4, 4);
    lettura(1, {{"pdr", "77"}, {"lettura", ""}});
    // A customer with no earlier visit still gets a detail row, with empty values.
    lettura(2, {{"pdr", "88"}, {"lettura", ""}});
    EXPECT_TRUE(scrivi_letture_dettaglio(5, 9, 40));
    // For meter 77 the serial comes from work order 3, the last one that filled it, and the access
    // from work order 4, whose code P is written out as PARZ.ACCESS. Taking both from the latest
    // visit would lose the serial.
    EXPECT_EQ(
        righe("select l.pdr, d.col1, d.col7 from letture_dettaglio d join letture l on l.id=d.id_lettura order by 1"),
        (QStringList{"77|N-OLD|PARZ.ACCESS", "88||"}));
}

// A reading without a meter key (0) takes no detail of another customer without one.
TEST_F(Dopo, AKeylessReadingTakesNoOtherCustomersDetails)
{
    struct Caso {
        const char *cliente;
        std::function<void()> altrui; // another customer's data, keyless too
        QString colonne;
    };
    // The two clients look up the past by different keys, BOLVIN by the meter key and DULM_NEW by
    // the customer code. In both cases the other customer's key is 0 as well, so a plain
    // comparison of keys would match.
    const QList<Caso> casi{
        {"BOLVIN",
         [this] {
             lettura(1, {{"pdr", "0"}, {"lettura", "10"}, {"stato", "SPE"}, {"matricola_nuova", "ALTRUI"}}, 4, 4);
         },
         "col1"},
        {"DULM_NEW",
         [this] {
             exec(siteDb(), "insert into punti_erogazione (punto_presa_id, punto_erogazione_id, codice_utente) values "
                            "('P-ALTRUI', 'E-ALTRUI', '0')");
         },
         "col3, col4"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.cliente);
        SetUp();
        exec(siteDb(), "delete from letture");
        contratto(40, c.cliente);
        // Runs after the tables are emptied, otherwise the other customer's data would be gone
        // before the import looks for it.
        c.altrui();
        // Both keys are 0 here, so the same reading serves both clients.
        lettura(1, {{"pdr", "0"}, {"codice_utente", "0"}, {"lettura", ""}});
        EXPECT_TRUE(scrivi_letture_dettaglio(5, 9, 40));
        for (const QString &r : dettagli(c.colonne))
            EXPECT_FALSE(r.contains("ALTRUI")) << r.toStdString();
    }
}

namespace {

// The client's record of an arrears activity: its class code, key and detail columns.
QString campi(const QString &codice, const QString &base, const QString &profilo)
{
    // Indexes count from 0 and the highest one used is 40, hence 41 fields. The "x" filler would
    // show in the result if a neighbouring field were read.
    QStringList f(41, "x");
    f[2] = base;
    f[3] = profilo;
    f[13] = codice;
    // The blanks around the value must be gone in the detail row, which the split test compares
    // with "C36".
    f[36] = " C36 ";
    f[40] = "C40";
    return f.join(';');
}

} // namespace

TEST_F(Dopo, TheArrearsSplitMovesEachReadingToItsClassesWorkOrder)
{
    // In each class the codes are followed by the work order's number, 100 or 200, and its id,
    // 1000 or 2000. The last three values are the contract, the client and the periodicity that a
    // moved reading takes on, as the rows expected below show.
    const QList<ClasseMorosita> classi{{{"40"}, 100, 1000, 10, 24, 12, {}}, {{"10"}, 200, 2000, 20, 25, 13, "Y"}};
    // The target work order already ends at sequence 7, so the reading moved there must become 8.
    // Work order 200 is empty and starts from 1.
    exec(siteDb(), "insert into letture (progressivo, sequenza, stato) values (100, 7, 'LET')");
    lettura(1, {{"extra", campi("40", "B1", "P1")}, {"base_di_computo", "B1"}, {"profilo_di_prelievo", "P1"}});
    // Same code, base and profile as the reading before it: it counts as a duplicate and stays in
    // work order 5.
    lettura(2, {{"extra", campi("40", "B1", "P1")}, {"base_di_computo", "B1"}, {"profilo_di_prelievo", "P1"}});
    // The blank after the code is ignored, so "10 " belongs to the class of code 10.
    lettura(3, {{"extra", campi("10 ", "B2", "P2")}, {"base_di_computo", "B2"}, {"profilo_di_prelievo", "P2"}});
    // "10a" is the code of no class: the reading stays where it is and is counted neither as moved
    // nor as duplicate.
    lettura(4, {{"extra", campi("10a", "B3", "P3")}, {"base_di_computo", "B3"}, {"profilo_di_prelievo", "P3"}});
    EsitoSplit e;
    EXPECT_TRUE(split_jux_morosita(5, e, classi));
    EXPECT_EQ(e.spostate, 2);
    EXPECT_EQ(e.duplicate, 1);
    EXPECT_TRUE(port.saw("", "Caricate 2. Attivià duplicate 1")) << port.dump().toStdString();
    // The reading that was in work order 100 beforehand has no raw record, so the condition on
    // extra leaves it out of the comparison.
    EXPECT_EQ(
        righe("select progressivo, sequenza, lavorazione_id, appalto_id, codice_ente, ifnull(periodicita,'') from "
              "letture where extra is not null order by progressivo, sequenza"),
        (QStringList{"5|2|9|0|90|", "5|4|9|0|90|", "100|8|1000|24|12|", "200|1|2000|25|13|Y"}));
    // The detail rows carry the number of the new work order, not that of the imported one.
    EXPECT_EQ(righe("select progressivo, col1, col2 from letture_dettaglio order by progressivo"),
              (QStringList{"100|C36|C40", "200|C36|C40"}));
    // The installation's table: code 40 is the seventh class.
    const QList<ClasseMorosita> tabella = TabellaSplitMorosita();
    // The next two lines read entries 6 and 9, so a shorter table has to end the test here.
    ASSERT_EQ(tabella.size(), 10);
    EXPECT_TRUE(tabella[6].codici.contains("40"));
    EXPECT_EQ(tabella[9].periodicita, "Y");
}

// A statement refused after another class's moves were written: the split is undone whole, every
// reading stays in the imported work order with its number and no detail row is left.
TEST_F(Dopo, AnArrearsSplitThatFailsHalfwayMovesNothing)
{
    const QList<ClasseMorosita> classi{{{"40"}, 100, 1000, 10, 24, 12, {}}, {{"10"}, 200, 2000, 20, 25, 13, "Y"}};
    // Both triggers let the first class through and refuse the second. One rejects a move out of
    // work order 5 as soon as a detail row exists, the other rejects a detail row when there is
    // already one. The failure thus comes when there is written work to undo.
    const struct {
        const char *nome, *trigger;
    } casi[] = {
        {"the second class's move",
         "before update on letture for each row begin if old.progressivo = 5 and exists (select 1 from "
         "letture_dettaglio) then signal sqlstate '45000' set message_text = 'rifiutato dalla prova'; end if; end"},
        {"the second class's detail rows",
         "before insert on letture_dettaglio for each row begin if exists (select 1 from letture_dettaglio) then "
         "signal sqlstate '45000' set message_text = 'rifiutato dalla prova'; end if; end"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // This loop does not call SetUp() again, so it clears the tables and the port by itself.
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from letture_dettaglio");
        port.clear();
        // Both target work orders already hold a reading, which must come through the undone split
        // with its own number.
        exec(siteDb(), "insert into letture (progressivo, sequenza, stato) values (100, 7, 'LET'), (200, 3, 'LET')");
        lettura(1, {{"extra", campi("40", "B1", "P1")}, {"base_di_computo", "B1"}, {"profilo_di_prelievo", "P1"}});
        lettura(2, {{"extra", campi("10", "B2", "P2")}, {"base_di_computo", "B2"}, {"profilo_di_prelievo", "P2"}});
        // Lives until the end of this pass, so the next case starts without this trigger.
        const zt::TriggerDiProva rifiuto(siteDb(), "split_rifiuta", c.trigger);
        // Starts from counts other than zero: the split has to reset the number of moved readings,
        // since nothing was moved in the end.
        EsitoSplit e{3, 3};
        EXPECT_FALSE(split_jux_morosita(5, e, classi));
        EXPECT_EQ(e.spostate, 0);
        EXPECT_TRUE(port.saw("#", "ATTENZIONE! E' incorso un errore imprevisto durante la funzione "
                                  "split_jux_morosita  [ spostamento delle letture non eseguito: "))
            << port.dump().toStdString();
        // A split that was undone must not also announce a result of the loading.
        EXPECT_FALSE(port.saw("", "Esito caricamento")) << port.dump().toStdString();
        // Readings 1 and 2 are back with work order id 9 and no periodicity, and the readings
        // already in 100 and 200 are as they were.
        EXPECT_EQ(righe("select progressivo, sequenza, lavorazione_id, ifnull(periodicita,'') from letture order by "
                        "progressivo, sequenza"),
                  (QStringList{"5|1|9|", "5|2|9|", "100|7|0|", "200|3|0|"}));
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_dettaglio"), "0");
    }
}

TEST_F(Dopo, TheChecksStopTheRunWithTheirMessage)
{
    // The request starts empty and is completed one item at a time, so each call gets as far as
    // the next check. This also fixes the order of the checks: the name of the work order comes
    // before the files.
    ConsegnePreparate preparati;
    RichiestaImportazione r;
    EXPECT_FALSE(SUPERA_CONTROLLI(r, preparati));
    EXPECT_TRUE(port.saw("!", "Prego specificare il nome di una nuova lavorazione"));
    r.nuovaLavorazione = "N";
    EXPECT_FALSE(SUPERA_CONTROLLI(r, preparati));
    EXPECT_TRUE(port.saw("!", "Prego selezionare almeno un file da importare"));
    // With web services no file has to be chosen, but a parameter becomes mandatory.
    r.webServices = true;
    EXPECT_FALSE(SUPERA_CONTROLLI(r, preparati));
    EXPECT_TRUE(port.saw("!", "obbligatorio indicare un parametro"));
    r.parametro = "P";
    // When the checks are passed the operator is still asked to confirm, so a run that should
    // start needs a yes ready beforehand.
    port.answerYes();
    EXPECT_TRUE(SUPERA_CONTROLLI(r, preparati));
    EXPECT_TRUE(port.lastMessageText().startsWith("Attenzione! Si desidera importare  in una nuova lavorazione"));

    // Starts again from an empty request, this time for an existing work order, where the single
    // load is refused for this installation.
    r = {};
    r.lavorazioneScelta = "3 - Vecchia - 000003";
    r.unicoCarico = true;
    FileDaImportare f;
    f.percorso = cartella.path();
    f.nomeFile = "X.TXT";
    f.ente = "NORB";
    r.file << FileScelto{1, f};
    main_prg::Azienda = "GALZO";
    port.clear();
    port.answerYes();
    EXPECT_FALSE(SUPERA_CONTROLLI(r, preparati));
    EXPECT_TRUE(port.saw("!", "non si può selezionare un unico carico per una lavorazione esistente"));
    // A no from the operator stops the run as well.
    port.answerNo();
    EXPECT_FALSE(SUPERA_CONTROLLI(r, preparati));

    // A file name with an apostrophe is only a value of the plant look-up.
    main_prg::Azienda = "DORVASCO";
    r.unicoCarico = false;
    // The plant is at characters 5 to 7, here 029, and the route at 8 to 10, here a quote, a blank
    // and a 1. With the table empty the pair is unknown, and the message must show the route as it
    // is written.
    r.file[0].file.nomeFile = "NRB'029' 1.TXT";
    exec(siteDb(), "delete from norb_impianti");
    port.clear();
    port.answerYes();
    EXPECT_FALSE(SUPERA_CONTROLLI(r, preparati));
    EXPECT_TRUE(port.saw("#", "sottende al codice giro ' 1")) << port.dump().toStdString();
    // Inside the SQL literal the doubled quote stands for one, so the stored route is the same
    // three characters as in the file name.
    exec(siteDb(), "insert into norb_impianti (impianto, giro) values ('029', ''' 1')");
    port.answerYes();
    EXPECT_TRUE(SUPERA_CONTROLLI(r, preparati)) << port.dump().toStdString();

    main_prg::Azienda = "TELBU";
    // These two files are there from the start, so what is still lacking is the table file, which
    // the message names.
    ASSERT_TRUE(zt::writeFile(cartella.filePath("volumif"), "v"));
    ASSERT_TRUE(zt::writeFile(cartella.filePath("tiposch"), "t"));
    port.answerYes();
    EXPECT_FALSE(SUPERA_CONTROLLI(r, preparati));
    EXPECT_TRUE(port.saw("!", "Il file tabesct.dat o tabesea.dat non è presente"));
    // One of the two table files is enough: tabesct.dat is never written here.
    ASSERT_TRUE(zt::writeFile(cartella.filePath("tabesea.dat"), "s"));
    port.answerYes();
    EXPECT_TRUE(SUPERA_CONTROLLI(r, preparati));
}

TEST_F(Dopo, PlantAndRouteCodesOfTheFileNameDecideWhetherTheRunStarts)
{
    exec(siteDb(), "delete from norb_impianti");
    exec(siteDb(), "delete from norb_impianti2017");
    // Route G01 belongs to one plant and G02 to two, so an unknown plant can be recognised by the
    // first and not by the second. Plant 029 is there with G09 and with no other route.
    exec(siteDb(), "insert into norb_impianti (impianto, giro) values ('500', 'G01'), ('501', 'G02'), ('502', 'G02'), "
                   "('029', 'G09')");
    exec(siteDb(), "insert into norb_impianti2017 (impianto, giro) values ('P100', 'R01')");
    main_prg::Azienda = "DORVASCO";
    struct Caso {
        const char *cliente;
        const char *fornitura;
        const char *nome;      // plant at 5-7 and route at 8-10 (NORB), plant 1-4 and route 5-7 (NORB2017)
        const char *messaggio; // empty: the run starts
    };
    // A known plant decides by itself: P100R99 starts although route R99 is not in the table. The
    // same name NRB_999G77.TXT is stopped for GAS and let through for RIPASSI, so the supply
    // matters as well as the name.
    const Caso casi[] = {
        {"NORB", "GAS", "NRB_500XXX.TXT", ""},                         // a known plant
        {"NORB", "GAS", "NRB_999G01.TXT", ""},                         // an unknown plant whose route is there once
        {"NORB", "GAS", "NRB_999G02.TXT", "RIPETUTO e non è UNIVOCO"}, // twice
        {"NORB", "GAS", "NRB_999G77.TXT", "è relativo all'impianto sconosciuto 999."},
        {"NORB", "GAS", "NRB_029G01.TXT", "sottende al codice giro G01"}, // 029: only the pair counts
        {"NORB", "RIPASSI", "NRB_999G77.TXT", ""},
        {"NORB2017", "GAS", "P100R99.TXT", ""},
        {"NORB2017", "GAS", "P999A.TXT", ""},   // fifth character A: no look-up
        {"NORB2017", "GAS", "P999R01.TXT", ""}, // an unknown plant whose route is there once
        {"NORB2017", "GAS", "P999R77.TXT", "è relativo all'impianto sconosciuto P999."},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const RichiestaImportazione r = unFile(c.cliente, c.nome, c.fornitura);
        port.clear();
        // Given in all cases, so that a run that does not start was stopped by the check and not
        // by a missing confirmation.
        port.answerYes();
        ConsegnePreparate preparati;
        const bool ok = SUPERA_CONTROLLI(r, preparati);
        // An empty message in the table means that the run must start.
        EXPECT_EQ(ok, QString(c.messaggio).isEmpty()) << port.dump().toStdString();
        if (!ok) {
            EXPECT_TRUE(port.saw("#", QString::fromUtf8(c.messaggio))) << port.dump().toStdString();
        }
    }
    // One installation: the outside firm's delivery is told by the first file's name.
    main_prg::Azienda = "VEMBO";
    // For ALTRO the name counts with its capitals: the same name in small letters is not
    // recognised. VEMBO_2021 has its own name, in small letters.
    for (const auto &[cliente, nome, dumpa] :
         {std::tuple{"ALTRO", "X_TWY_TO_DUMPA.TXT", true}, std::tuple{"ALTRO", "x_twy_to_dumpa.txt", false},
          std::tuple{"VEMBO_2021", "x_kulb_to_dumpa.txt", true}}) {
        SCOPED_TRACE(nome);
        const RichiestaImportazione r = unFile(cliente, nome, {});
        // The flag starts as the opposite of what is expected, so the check has to set it in both
        // directions; a value left by the case before would prove nothing.
        ConsegnaDumpa = !dumpa;
        port.answerYes();
        ConsegnePreparate preparati;
        EXPECT_TRUE(SUPERA_CONTROLLI(r, preparati));
        EXPECT_EQ(ConsegnaDumpa, dumpa);
    }
    // The flag is global and would otherwise stay set for the tests that follow.
    ConsegnaDumpa = false;
    main_prg::Azienda = "BASE_PROVA";
}

// Each read of the plant tables that fails stops the run with its own words, whatever the file's
// plant and route: a failed read is no known plant, and no known route.
TEST_F(Dopo, AFailedReadOfThePlantTablesStopsTheRun)
{
    exec(siteDb(), "delete from norb_impianti");
    exec(siteDb(), "delete from norb_impianti2017");
    exec(siteDb(), "insert into norb_impianti (impianto, giro) values ('500', 'G01'), ('029', 'G09')");
    exec(siteDb(), "insert into norb_impianti2017 (impianto, giro) values ('P100', 'R01')");
    main_prg::Azienda = "DORVASCO";
    const struct {
        const char *cliente, *nome, *tabella;
        // A known plant is settled by one read. An unknown one needs a second read, by route. For
        // 029 plant and route are looked for together, so one read is enough.
        int letture; // reads of the plant table when they work
    } casi[] = {
        {"NORB", "NRB_500XXX.TXT", "norb_impianti", 1},      // a known plant
        {"NORB", "NRB_999G01.TXT", "norb_impianti", 2},      // an unknown plant, its route there once
        {"NORB", "NRB_029G09.TXT", "norb_impianti", 1},      // only the pair counts
        {"NORB2017", "P100R99.TXT", "norb_impianti2017", 1}, // a known plant
        {"NORB2017", "P999R01.TXT", "norb_impianti2017", 2}, // an unknown plant, its route there once
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const RichiestaImportazione richiesta = unFile(c.cliente, c.nome, "GAS");
        // First a run in which everything works, to learn which statements read the plant table;
        // after that, one run for each of them in which that statement fails.
        QList<qint64> letture;
        {
            MySql::prova::Osservatore o;
            port.answerYes();
            ConsegnePreparate preparati;
            ASSERT_TRUE(SUPERA_CONTROLLI(richiesta, preparati)) << port.dump().toStdString();
            // The blank and the word after the name matter: without them a search for
            // norb_impianti would also find norb_impianti2017.
            for (const MySql::prova::Istruzione &i : o.Elenco())
                if (i.testo.contains(QString(" from ") + c.tabella + " where"))
                    letture << i.numero;
        }
        EXPECT_EQ(letture.size(), c.letture);
        for (const qint64 k : letture) {
            SCOPED_TRACE(k);
            port.clear();
            port.answerYes();
            MySql::prova::Osservatore o;
            // The number comes from the run that worked. It points at the same statement because
            // the request is the same and the statements before it are sent in the same order.
            o.FallisciLa(k);
            ConsegnePreparate preparati;
            EXPECT_FALSE(SUPERA_CONTROLLI(richiesta, preparati));
            // Makes sure that the refused statement was a read of the plant table, and not another
            // one that happened to have this number.
            EXPECT_TRUE(o.Rifiutata().testo.contains(c.tabella)) << o.Rifiutata().testo.toStdString();
            EXPECT_TRUE(
                port.saw("#", QString("Impossibile leggere la tabella ") + c.tabella + " per il file NORB " + c.nome))
                << port.dump().toStdString();
        }
    }
    main_prg::Azienda = "BASE_PROVA";
}

TEST_F(Dopo, TheClientStepsMakeTheLoadsAndRunTheActions)
{
    contratto(40, "Qualsiasi");
    // Of the two readings, the one in state NUL goes into the load and becomes ASS. The one
    // already LET keeps its state and gets neither terminal nor load.
    lettura(1, {{"stato", "NUL"}});
    lettura(2, {{"stato", "LET"}});
    main_prg::Azienda = "GALZO";
    ContestoPassi c;
    c.numero = 5;
    c.lavorazioneId = "9";
    c.appaltoId = 40;
    c.dataIn = "01/03/2024";
    c.nuovaLavorazione = "Giro unico";
    c.unicoCarico = true;
    // The terminal's number is the part before the dash: 12 is what the load and the reading must
    // hold.
    c.terminale = "12 - ROSSI";
    ASSERT_TRUE(PassiDopoImportazione(c)) << port.dump().toStdString();
    // The load refers to the work order by its number, 5, and not by the id 9 that the context
    // also carries.
    EXPECT_EQ(righe("select caricoterminali_descrizione, caricoterminali_lavorazione_id, caricoterminali_terminale, "
                    "caricoterminali_data_in, caricoterminali_data_out from caricoterminali"),
              QStringList{"Giro unico|5|12|01/03/2024|..."});
    // The load's number is given by the database, so the test asks whether there is one and not
    // which.
    EXPECT_EQ(righe("select sequenza, stato, terminale, carico>0 from letture order by sequenza"),
              (QStringList{"1|ASS|12|1", "2|LET|0|0"}));

    main_prg::Azienda = "BASE_PROVA";
    contratto(41, "NORB2017", 95);
    // Small letters, blanks around the name and empty entries between the commas: the action must
    // be recognised all the same, and the empty entries must do no harm.
    exec(mainDb(), "update ente set azioni=' cancella_pdp_900_901_norb_in_import , ,' where ente_id=95");
    // 9001234 begins with 900 and has to go, while 9021234 begins with 902 and has to stay.
    lettura(3, {{"matricola_contatore_padre", "9001234"}});
    lettura(4, {{"matricola_contatore_padre", "9021234"}});
    // The rest of the context is kept, so the action works on the same work order 5.
    c.appaltoId = 41;
    ASSERT_TRUE(PassiDopoImportazione(c));
    // The first two readings have no parent meter and are left out by the condition; of the two
    // added ones the 902 remains.
    EXPECT_EQ(righe("select sequenza from letture where matricola_contatore_padre is not null"), QStringList{"4"});
}

// The route for the walk-by portal needs every meter in the registry: a meter without a serial is
// not there, whatever registry row has no serial either.
TEST_F(Dopo, AMeterWithoutASerialIsMissingFromTheRegistry)
{
    exec(siteDb(), "delete from anagrafica_contatori");
    // The registry does hold a row with an empty serial. Comparing serials alone would match it
    // with the reading's empty one and report the meter as present.
    exec(siteDb(), "insert into anagrafica_contatori (marca, matricola, matricola_radio) values ('ALTRUI', '', 'R1')");
    contratto(41, "DULM_WALKBY", 96);
    exec(mainDb(), "update ente set azioni='SENSUN_CREA_ROTTA' where ente_id=96");
    lettura(1, {{"matricola", ""}});
    ContestoPassi c;
    c.numero = 5;
    c.lavorazioneId = "9";
    c.appaltoId = 41;
    // Here the result is false: missing meters stop the steps, whereas a failed step in the next
    // test lets them go on.
    EXPECT_FALSE(PassiDopoImportazione(c));
    EXPECT_TRUE(port.saw("!", "Mancano dei contatoti in anagrafica")) << port.dump().toStdString();
}

// A step that the client's rules let the import go on after is no success: each failure is shown and
// names its step for the closing message, and what it would have removed or sent stays as it was.
TEST_F(Dopo, AStepThatFailsLetsTheRunGoOnAndNamesItself)
{
    zt::LocalServer server(zt::testDataPath("support/backend_stub.py"));
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    // The stub answers this address with the text at its end, so each case decides what the portal
    // or the page replies.
    const auto risponde = [&](const char *testo) { return server.url(QString("/testo/%1").arg(testo)); };
    // Declared outside the cases because one case creates the trigger in its fault and removes it
    // in its repair, which are two separate functions.
    std::optional<zt::TriggerDiProva> trigger;
    struct Caso {
        const char *nome, *cliente, *azioni, *azienda;
        // The fault is set just before the steps run and the repair follows right after them. The
        // repair may be left empty when there is nothing to put back.
        std::function<void()> guasto, ripristino;
        QString messaggio; // shown, type "#"
        QString passo;     // named; empty: the step did its work
    };
    // Renaming a table makes its reading fail without losing its rows, and the same function with
    // the names swapped puts it back.
    const auto rinomina = [this](QSqlDatabase db, const QString &da, const QString &a) {
        return [this, db, da, a] { exec(db, "rename table " + da + " to " + a); };
    };
    // Gives a function that is called later, inside the loop, so the text and the choice are
    // copied into it: as parameters they no longer exist by then. The choice tells which setting
    // leads to the stub, the portal's host or ftp_dir.
    const auto pagina = [&](const char *testo, bool walkby) {
        return [&, testo, walkby] {
            if (walkby)
                main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "walkby_host", risponde(testo));
            else
                main_prg::ftp_dir = risponde(testo) + "/";
        };
    };
    const QString rotta = "la creazione della rotta nel portale SENSUS";
    // A page that answers NOT_OK or TOKEN has been reached and has still failed, so the reply's
    // text decides and not the connection. The OK case is the counterpart: it expects neither a
    // message nor a named step.
    const QList<Caso> casi{
        {"the client's row unreadable", "NORB2017", "CANCELLA_PDP_900_901_NORB_IN_IMPORT", "BASE_PROVA",
         rinomina(mainDb(), "ente", "ente_altrove"), rinomina(mainDb(), "ente_altrove", "ente"),
         "Errore nel leggere le azioni del cliente", "le azioni del cliente dopo l'importazione"},
        {"NORB2017's producer points not deleted", "NORB2017", "CANCELLA_PDP_900_901_NORB_IN_IMPORT", "BASE_PROVA",
         [&] { trigger.emplace(siteDb(), "dopo_rifiuta", zt::TriggerDiProva::Rifiuta("delete", "letture")); },
         [&] { trigger.reset(); }, "Errore nel rimuovere i PDP che iniziano per 900 e 901",
         "la rimozione dei PDP che iniziano per 900 e 901, che restano nella lavorazione"},
        {"the route answered NOT_OK",
         "DULM_WALKBY",
         "SENSUN_CREA_ROTTA",
         "BASE_PROVA",
         pagina("NOT_OK", true),
         {},
         "errore nell'importare i dati nel portale sensus",
         rotta},
        {"the route answered TOKEN",
         "DULM_WALKBY",
         "SENSUN_CREA_ROTTA",
         "BASE_PROVA",
         pagina("TOKEN", true),
         {},
         "errore nell'importare i dati nel portale sensus",
         rotta},
        {"the route answered OK", "DULM_WALKBY", "SENSUN_CREA_ROTTA", "BASE_PROVA", pagina("OK", true), {}, {}, {}},
        {"the meter registry unreadable", "DULM_WALKBY", "SENSUN_CREA_ROTTA", "BASE_PROVA",
         rinomina(siteDb(), "anagrafica_contatori", "anagrafica_altrove"),
         rinomina(siteDb(), "anagrafica_altrove", "anagrafica_contatori"), "Errore nel controllare l'anagrafica",
         rotta},
        {"JEB's registers page answered NOT_OK",
         "JEB",
         "",
         "BASE_PROVA",
         pagina("NOT_OK", false),
         {},
         "ERRORE IMPORTAZIONE LAVORAZIONE",
         "la tabella letture_rilevazioni"},
        {"JEB_2020's registers page answered TOKEN",
         "JEB_2020",
         "",
         "BASE_PROVA",
         pagina("TOKEN", false),
         {},
         "ERRORE IMPORTAZIONE LAVORAZIONE",
         "la tabella letture_rilevazioni"},
        {"the arrears split stopped",
         "JUX_MOROSITA",
         "",
         "VUX_GOOGLE",
         [] {},
         {},
         "durante la funzione split_jux_morosita",
         "lo split delle morosità"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        exec(siteDb(), "delete from anagrafica_contatori");
        // The reading below has the same serial, M1, so the route cases pass the check of the
        // registry and get as far as the portal.
        exec(siteDb(), "insert into anagrafica_contatori (marca, matricola, matricola_radio) values ('M', 'M1', 'R1')");
        contratto(41, c.cliente, 95);
        exec(mainDb(), "update ente set azioni=" + MySql::Letterale(c.azioni) + " where ente_id=95");
        main_prg::Azienda = c.azienda;
        // A producer point of NORB, and a raw record too short for the arrears split.
        lettura(1, {{"matricola", "M1"}, {"matricola_contatore_padre", "9001234"}, {"extra", "a;b"}});
        QStringList passi;
        ContestoPassi ctx;
        ctx.numero = 5;
        ctx.lavorazioneId = "9";
        ctx.appaltoId = 41;
        // Collects the names of the failed steps, so the test sees how many were reported as well
        // as which.
        ctx.nonRiuscito = [&passi](const QString &p) { passi << p; };
        // The stub's count before the steps, to be compared with the one after them: the requests
        // of the earlier cases are still in its list.
        const int richieste =
            int(QJsonDocument::fromJson(platform::HttpClient().get(server.url("/requests")).body).array().size());
        // Comes after all the preparation, which needs the very tables and statements that the
        // fault takes away.
        c.guasto();
        const bool avanti = PassiDopoImportazione(ctx);
        // Comes before the checks: a table still renamed or a trigger still there would disturb
        // the next case's SetUp(). An empty function must not be called, as std::function throws.
        if (c.ripristino)
            c.ripristino();
        EXPECT_TRUE(avanti) << port.dump().toStdString();
        // Exactly one name for a failed step and none for a successful one; a step that reported
        // itself twice would fail here.
        EXPECT_EQ(passi, c.passo.isEmpty() ? QStringList{} : QStringList{c.passo});
        if (!c.messaggio.isEmpty())
            EXPECT_TRUE(port.saw("#", c.messaggio)) << port.dump().toStdString();
        else
            EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
        // The reading is still in work order 5 in all cases: a refused deletion removed nothing
        // and a stopped split moved nothing.
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where progressivo=5"), "1");
        // A registry that could not be read sends no route.
        const int dopo =
            int(QJsonDocument::fromJson(platform::HttpClient().get(server.url("/requests")).body).array().size());
        if (QString(c.nome) == "the meter registry unreadable") {
            EXPECT_EQ(dopo, richieste);
        }
    }
    // These settings lead to the stub, which ends with this test; left in place, they would send
    // later tests to an address where nothing answers.
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "walkby_host", "");
    main_prg::ftp_dir.clear();
    main_prg::Azienda = "BASE_PROVA";
}
