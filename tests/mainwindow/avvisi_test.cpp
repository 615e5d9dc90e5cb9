// Re-planning notices on the real test database: the date check, the loads and their waiting
// readings in one transaction, the chosen readings with their loads marked "---", the two guards of
// the notice law, and the address of the notice service's cancellation page.

#include "ConsegneDb.h"
#include "mainwindow/Avvisi_Preavvisi.h"
#include "startup/MySql.h"

#include <gtest/gtest.h>

namespace {

// Checks the avvisi functions, the plain ones on texts and the others on rows written to the test
// branch database. AvvisiTest lays out three loads over two work orders and readings in different
// states, then each test changes loads or readings and compares the result. fasce() and letture()
// turn a whole table into one line of text, so a row changed by mistake shows up as clearly as one
// left unchanged.
TEST(DataPreavviso, SoloGiorniVeriNellaFormaIntera)
{
    // 29/02/2028 passes because 2028 is a leap year, while 31/02/2026 has the right form but is no
    // real day. The others fail on form alone: a missing zero, dashes, a two-digit year or no
    // text.
    struct Caso {
        const char *data;
        bool valida;
    } casi[] = {{"05/03/2026", true},  {"29/02/2028", true}, {"31/02/2026", false}, {"5/03/2026", false},
                {"05-03-2026", false}, {"05/3/2026", false}, {"", false},           {"05/03/26", false}};
    for (const Caso &c : casi)
        EXPECT_EQ(avvisi::DataPreavvisoValida(c.data), c.valida) << c.data;
    // Loads keep the date as typed, day first, while readings keep it year first, so one change
    // writes both forms.
    EXPECT_EQ(avvisi::DataIso("05/03/2026"), "2026-03-05");
}

class AvvisiTest : public zt::ConsegneDbTest {
protected:
    void SetUp() override
    {
        zt::ConsegneDbTest::SetUp();
        // Loads 501 and 502 go to work order 5 and load 503 to work order 6.
        for (int c = 1; c <= 3; ++c)
            exec(siteDb(), QString("insert into caricoterminali (caricoterminali_id, caricoterminali_lavorazione_id, "
                                   "caricoterminali_data_in, caricoterminali_data_out, caricoterminali_fascia_oraria) "
                                   "values (%1, %2, '01/01/2026', '02/01/2026', '8-12')")
                               .arg(500 + c)
                               .arg(c == 3 ? 6 : 5));
        // Load 501: a waiting reading, one already contacted, one read, one without notice mode.
        struct R {
            int sequenza, carico;
            const char *stato, *esito;
            int modo;
        } righe[] = {{1, 501, "RIS", nullptr, 1}, {2, 501, "ASS", "OK", 1}, {3, 501, "LET", nullptr, 1},
                     {4, 501, "CAR", "", 0},      {5, 502, "CAR", "", 2},   {6, 502, "ASS", nullptr, 4}};
        // A null esito is stored as a null value and "" as an empty text. Both occur among the
        // readings still to be contacted, such as 1 and 5, so the code must treat them alike. User
        // codes are 700 plus the sequence, which lets a test recognise reading 2 as 702.
        for (const R &r : righe)
            id[r.sequenza] = lettura(5, r.sequenza,
                                     {{"carico", r.carico},
                                      {"stato", r.stato},
                                      {"esito_contatto", r.esito ? QVariant(QString(r.esito)) : QVariant()},
                                      {"modalita_preavviso", r.modo},
                                      {"codice_utente", 700 + r.sequenza},
                                      {"data_fine", "2026-01-01"},
                                      {"fascia_oraria", "8-12"}});
        // This reading is waiting and has a notice mode, so only its work order keeps it from
        // being changed.
        lettura(6, 1, {{"carico", 503}, {"stato", "RIS"}, {"modalita_preavviso", 1}});
    }
    QString fasce()
    {
        return colonna("select concat(caricoterminali_id, '=', caricoterminali_data_in, ',', "
                       "caricoterminali_fascia_oraria) from caricoterminali order by 1");
    }
    QString letture()
    {
        return colonna("select concat(sequenza, '=', data_fine, ',', fascia_oraria) from letture where "
                       "progressivo=5 order by sequenza");
    }
    // The database assigns the ids, so tests name readings by sequence and get the ids here as a
    // comma-separated text.
    QString idi(std::initializer_list<int> sequenze)
    {
        QStringList s;
        for (int n : sequenze)
            s << QString::number(id[n]);
        return s.join(',');
    }
    qint64 id[10] = {};
};

TEST_F(AvvisiTest, ICarichiScelti_ELeLoroLettureInAttesa_PrendonoDataEFascia)
{
    // Starts at -1, a value no count can have, so the function must really set it.
    int n = -1;
    ASSERT_TRUE(avvisi::CambiaPreavvisiCarichi("5", {"501", "503", "x"}, "20/03/2026", "14-18", n));
    // Of the four readings of load 501 only the first qualifies: 2 has been contacted, 3 is
    // already read and 4 has notice mode 0. The "x" among the chosen loads is no number and must
    // not make the call fail.
    EXPECT_EQ(n, 1);
    // Load 503 belongs to another work order: untouched; load 502 was not chosen.
    EXPECT_EQ(fasce(), "501=20/03/2026,14-18 502=01/01/2026,8-12 503=01/01/2026,8-12");
    EXPECT_EQ(letture(), "1=2026-03-20,14-18 2=2026-01-01,8-12 3=2026-01-01,8-12 4=2026-01-01,8-12 "
                         "5=2026-01-01,8-12 6=2026-01-01,8-12");
    // A band picker cancelled: the empty band is written.
    ASSERT_TRUE(avvisi::CambiaPreavvisiCarichi("5", {"502"}, "21/03/2026", "", n));
    // Both readings of load 502 change, with modes 2 and 4 and states CAR and ASS, so a mode other
    // than 1 counts as well.
    EXPECT_EQ(n, 2);
    EXPECT_EQ(q("select caricoterminali_fascia_oraria from caricoterminali where caricoterminali_id=502"), "");
}

TEST_F(AvvisiTest, SeLeLettureNonSiPossonoScrivere_ICarichiRestanoComeErano)
{
    // The trigger makes any update of a reading fail. The loads keeping their old date and band
    // then shows that the two tables change together or not at all.
    exec(siteDb(), "create trigger blocca before update on letture for each row signal sqlstate '45000' set "
                   "message_text='bloccato'");
    int n = -1;
    // An EXPECT and not an ASSERT, so that the trigger is dropped even when this check fails; left
    // in place it would block the updates of later tests.
    EXPECT_FALSE(avvisi::CambiaPreavvisiCarichi("5", {"501"}, "20/03/2026", "14-18", n));
    exec(siteDb(), "drop trigger blocca");
    EXPECT_EQ(fasce(), "501=01/01/2026,8-12 502=01/01/2026,8-12 503=01/01/2026,8-12");
}

TEST_F(AvvisiTest, LeLettureScelte_ELoroCarichiSegnatiComeFasceMiste)
{
    int n = -1;
    // 2 is contacted, 3 read: only 1 and 5 change; 502 and 501 hold changed readings.
    ASSERT_TRUE(avvisi::CambiaPreavvisiLetture("5", idi({1, 2, 3, 5}).split(','), "20/03/2026", "14-18", n));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(letture(), "1=2026-03-20,14-18 2=2026-01-01,8-12 3=2026-01-01,8-12 4=2026-01-01,8-12 "
                         "5=2026-03-20,14-18 6=2026-01-01,8-12");
    // Here the loads keep their own date and only the band becomes "---", since their readings no
    // longer share one. Load 502 is marked although its reading 6 was not chosen.
    EXPECT_EQ(fasce(), "501=01/01/2026,--- 502=01/01/2026,--- 503=01/01/2026,8-12");
    // Nothing changed: the loads keep their band.
    exec(siteDb(), "update caricoterminali set caricoterminali_fascia_oraria='8-12'");
    // Neither chosen reading may change, so the count is 0 and load 501, which holds them both,
    // must not be marked.
    ASSERT_TRUE(avvisi::CambiaPreavvisiLetture("5", idi({2, 3}).split(','), "20/03/2026", "14-18", n));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(fasce(), "501=01/01/2026,8-12 502=01/01/2026,8-12 503=01/01/2026,8-12");
}

TEST_F(AvvisiTest, LeDueGuardieDellaLeggeElencanoICodiciUtente)
{
    // The three rows cover a response id that is filled, empty and null. Only the filled one, for
    // reading 1, counts as a notice already sent.
    exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, response_id) values (5, 1, 'R-1'), (5, "
                   "5, ''), (5, 6, null)");
    QString codici;
    ASSERT_TRUE(avvisi::PreavvisiGiaLanciati("5", idi({1, 5, 6}).split(','), codici));
    EXPECT_EQ(codici, "701");
    ASSERT_TRUE(avvisi::PreavvisiGiaLanciati("5", idi({5, 6}).split(','), codici));
    // codici still held "701" from the call before, so the empty text shows that the function
    // clears it when it finds nothing.
    EXPECT_EQ(codici, "");
    ASSERT_TRUE(avvisi::ContattiGiaEseguiti("5", idi({1, 2, 4, 6}).split(','), codici));
    // Among the chosen readings only 2 has a contact result, "OK"; the null of 1 and 6 and the
    // empty text of 4 do not count.
    EXPECT_EQ(codici, "702");
}

TEST(AnnullamentoPreavvisi, LaPaginaDipendeDaClienteEInstallazione)
{
    // The three addresses are recognisable by host, so each expected result shows which server was
    // chosen for that client and installation.
    const avvisi::ServerAvvisi s{"http://condiviso/", "http://base/", "http://backend/"};
    struct Caso {
        const char *cliente, *azienda, *indirizzo;
    } casi[] = {
        {"DULM_NEW", "LINEA_BULMO",
         "http://condiviso/preavvisi/invio_annullamento_preavvisi.php?progressivo=12&contrassegno=A%20B"},
        {"dulm_wuq", "BASE",
         "http://base/preavvisi/invio_annullamento_preavvisi.php?progressivo=12&contrassegno=A%20B&sede=3"},
        {"DULM_NEW", "DULM_TEST",
         "http://condiviso/preavvisi_new/custom/dulm/"
         "invio_annullamento_preavvisi_vunso.php?progressivo=12&contrassegno=A%20B"},
        {"SOMBREL", "BASE",
         "http://base/preavvisi/invio_annullamento_preavvisi_sombrel.php?progressivo=12&contrassegno=A%20B"},
        {"SOMBREL_WUQ", "SOMBREL_SPA",
         "http://backend/preavvisi/invio_annullamento_preavvisi_sombrel.php?progressivo=12&contrassegno=A%20B"},
        {"SOMBREL", "DULM", ""},
        {"ACQUE BERGAMO", "BASE", ""},
    };
    // The lower-case dulm_wuq shows that the client's name is matched whatever its case, and its
    // row is the only one whose address carries the branch. The space in "A B" must arrive as %20.
    // An empty address means that the pair has no cancellation page.
    for (const Caso &c : casi)
        EXPECT_EQ(avvisi::IndirizzoAnnullamento(c.cliente, c.azienda, s, "12", "A B", "3"), c.indirizzo)
            << c.cliente << " " << c.azienda;
    // With no server set the result is empty, not an address made of the path alone.
    EXPECT_EQ(avvisi::IndirizzoAnnullamento("SOMBREL", "BASE", {}, "12", "", "3"), "") << "no server set";
    // Both spellings of the line break in the service's answer become a comma and two spaces, so
    // the text fits on one line of a box.
    EXPECT_EQ(avvisi::TestoRisposta("Inviati 3<BR>Falliti 1<br />fine"), "Inviati 3,  Falliti 1,  fine");
}

} // namespace
