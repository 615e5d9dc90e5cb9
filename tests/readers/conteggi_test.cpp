// The per-terminal category counts: which column each reading falls in, the period and the
// refusals before the statement runs.

#include "readers/FixtureConteggi.h"
#include "readers/pay/Conteggi_Letturisti.h"
#include "shared/Fuzioni.h"

namespace {

using namespace letturisti;

// Fixture for the counts of each terminal. The tests that pass through conta() ask for one month;
// those about days, whole years or titles build their own FiltriPeriodo and call
// ConteggiLetturisti directly.
class ConteggiTest : public zt::ConteggiDbTest {
protected:
    // The month counts from 0, so the default 2 is March 2024. The dates stay empty, which leaves
    // month and year alone to decide the period. The filter is local, so whatever
    // ConteggiLetturisti completes in it is lost to the caller.
    EsitoConteggi conta(const QStringList &terminali, int mese = 2, const QString &anno = "2024",
                        bool perLocalita = false)
    {
        FiltriPeriodo f;
        f.mese = mese;
        f.anno = anno;
        f.primoAnno = "2024";
        return ConteggiLetturisti(terminali, f, perLocalita);
    }
    // Every column of a row against the expected non-zero ones.
    static void confronta(const RigaConteggio &r, const QHash<QString, qint64> &attesi)
    {
        // Walks the full column lists rather than the expected hash, so a reading counted in an
        // extra column fails as well: a column absent from attesi must be 0. A key in attesi has
        // to be spelled as its column, because only listed names are looked up.
        for (const QString &c : ColonneConteggio() + ColonneTotali()) {
            SCOPED_TRACE(c.toStdString());
            EXPECT_EQ(r.Valore(c), attesi.value(c, 0));
        }
    }
};

TEST_F(ConteggiTest, OgniColonnaDelTerminale)
{
    // The 72 columns are three blocks of 24, one for each supply letter in the order A, G, E.
    // Within a block the four periodicities M, A, S, V combine with A, N, T and with L, N, which
    // gives 4 x 3 x 2 = 24; hence index 24 is the first G column.
    ASSERT_EQ(ColonneConteggio().size(), 72);
    EXPECT_EQ(ColonneConteggio().first(), "M_A_L_A");
    EXPECT_EQ(ColonneConteggio()[24], "M_A_L_G");
    EXPECT_EQ(ColonneConteggio().last(), "V_T_N_E");
    carica();
    // The terminals go in out of order to show that the rows come back by number: as text, 12 and
    // 33 would precede 5. Terminal 9 gets no row at all rather than a row of zeros.
    const EsitoConteggi e = conta({"12", "5", "33", "9"});
    ASSERT_TRUE(e.esito.ok) << e.esito.testo.toStdString();
    // Ordered by terminal; terminal 9 read only in April.
    ASSERT_EQ(e.righe.size(), 3);
    EXPECT_EQ(e.righe[0].terminale, "5");
    EXPECT_EQ(e.righe[1].terminale, "12");
    EXPECT_EQ(e.righe[2].terminale, "33");
    // A T column adds up its A and N columns: A_T_L_G is 3 + 1 = 4. The T columns with L sum to 11
    // + 2 + 4 + 2 + 1 + 1 = 21 while TOT_L is 22, because a reading outside the categories still
    // counts in the total, as the X row of UnaLetturaPerCaso shows.
    confronta(e.righe[0],
              {{"M_A_L_A", 11},       {"M_T_L_A", 11}, {"M_N_N_A", 1}, {"M_T_N_A", 1}, {"A_N_L_A", 2},
               {"A_T_L_A", 2},        {"A_A_L_G", 3},  {"A_N_L_G", 1}, {"A_T_L_G", 4}, {"M_A_L_G", 2},
               {"M_T_L_G", 2},        {"V_N_L_G", 1},  {"V_T_L_G", 1}, {"S_A_L_G", 1}, {"S_T_L_G", 1},
               {"M_N_N_E", 1},        {"M_T_N_E", 1},  {"TOT_L", 22},  {"TOT_N", 2},   {"CAMBI_LOCAZIONE", 1},
               {"CAMBI_INDIRIZZO", 1}});
    confronta(e.righe[1], {{"A_A_L_G", 2},
                           {"A_T_L_G", 2},
                           {"M_A_L_A", 1},
                           {"M_N_L_A", 1},
                           {"M_T_L_A", 2},
                           {"TOT_L", 4},
                           {"CAMBI_INDIRIZZO", 1}});
    confronta(e.righe[2], {{"M_A_L_A", 1}, {"M_T_L_A", 1}, {"TOT_L", 1}});
}

TEST_F(ConteggiTest, UnaLetturaPerCaso)
{
    // A nullptr is stored as NULL. A filled accNuova wins over acc, so N with a new A counts under
    // A; an empty or NULL one leaves acc in force, and with neither the reading counts under N. A
    // NULL, empty or blank lettura goes to the N side of the third letter. Periodicity E shares
    // the A columns, while an unknown periodicity or an empty supply reaches only the totals.
    const struct {
        const char *fornitura, *periodicita, *acc, *accNuova, *lettura;
        QStringList colonne;
    } casi[] = {
        {"A", "M", "A", "", "5", {"M_A_L_A", "M_T_L_A", "TOT_L"}},
        {"G", "E", "N", "A", "5", {"A_A_L_G", "A_T_L_G", "TOT_L"}},
        {"G", "A", "A", "N", "5", {"A_N_L_G", "A_T_L_G", "TOT_L"}},
        {"E", "S", nullptr, "", nullptr, {"S_N_N_E", "S_T_N_E", "TOT_N"}},
        {"E", "V", "A", nullptr, "  ", {"V_A_N_E", "V_T_N_E", "TOT_N"}},
        {"A", "X", "A", "", "5", {"TOT_L"}},
        {"", "M", "A", "", "", {"TOT_N"}},
    };
    auto testo = [](const char *v) { return v ? "'" + QString(v) + "'" : QString("NULL"); };
    for (const auto &c : casi) {
        // The nullable fields are replaced by a dash, since a null pointer must not be added to a
        // std::string. fornitura and periodicita have no such guard and must stay non-null in the
        // table.
        SCOPED_TRACE(std::string(c.fornitura) + c.periodicita + (c.acc ? c.acc : "-") +
                     (c.accNuova ? c.accNuova : "-"));
        // The table is emptied for each case, otherwise the counts of terminal 200 would pile up
        // from one case to the next.
        exec(siteDb(), "DELETE FROM letture");
        exec(siteDb(),
             QString("insert into letture (terminale, stato, data_lettura, fornitura, periodicita, acc, "
                     "acc_nuova, lettura) values (200, 'LET', '10/03/2024', %1, %2, %3, %4, %5)")
                 .arg(testo(c.fornitura), testo(c.periodicita), testo(c.acc), testo(c.accNuova), testo(c.lettura)));
        const EsitoConteggi e = conta({"200"});
        ASSERT_TRUE(e.esito.ok) << e.esito.testo.toStdString();
        ASSERT_EQ(e.righe.size(), 1);
        QHash<QString, qint64> attesi;
        for (const QString &col : c.colonne)
            attesi.insert(col, 1);
        // Every column not named in the case is expected to be 0, so this also catches a reading
        // that lands in two categories.
        confronta(e.righe[0], attesi);
    }
}

TEST_F(ConteggiTest, CambiIndirizzoSoloControUnValoreDellUfficio)
{
    // A found value counts only when it is filled and differs from a value the office has. The
    // office's apostrophe is compared as ^: for VIA D'ORO a found VIA D^ORO is no change, while a
    // found VIA D'ORO is one.
    const struct {
        const char *comune, *localita, *indirizzo, *civico;
        const char *localitaNuova, *indirizzoNuovo, *civicoNuovo;
        qint64 cambi;
    } casi[] = {
        {"ROMA", "", "VIA PO", "1", "", "", "", 0},
        {"ROMA", "", "VIA PO", "1", "OSTIA", nullptr, nullptr, 1}, // the locality falls back on the town
        {"ROMA", "OSTIA", "VIA PO", "1", "OSTIA", "VIA PO", "1", 0},
        {"ROMA", "", "VIA PO", "1", nullptr, nullptr, "2", 1},
        {"ROMA", "", "VIA D'ORO", "1", nullptr, "VIA D^ORO", nullptr, 0},
        {"ROMA", "", "VIA D'ORO", "1", nullptr, "VIA D'ORO", nullptr, 1},
        // Nothing known to the office: a value found is no change.
        {"ROMA", "", nullptr, nullptr, nullptr, "VIA PO", "3", 0},
        {nullptr, nullptr, "VIA PO", "1", "OSTIA", nullptr, nullptr, 0},
    };
    // Goes through Fuzioni::TraApici because some addresses hold an apostrophe, which plain quotes
    // would end too early.
    auto testo = [](const char *v) { return v ? Fuzioni::TraApici(v) : QString("NULL"); };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.indirizzo ? c.indirizzo : "-") + "/" + (c.indirizzoNuovo ? c.indirizzoNuovo : "-") +
                     " " + (c.civicoNuovo ? c.civicoNuovo : "-") + " " + (c.localitaNuova ? c.localitaNuova : "-"));
        exec(siteDb(), "DELETE FROM letture");
        exec(siteDb(), QString("insert into letture (terminale, stato, data_lettura, fornitura, periodicita, lettura, "
                               "comune, localita, indirizzo, civico, localita_nuova, indirizzo_nuovo, civico_nuovo) "
                               "values (200, 'LET', '10/03/2024', 'A', 'M', '5', %1, %2, %3, %4, %5, %6, %7)")
                           .arg(testo(c.comune), testo(c.localita), testo(c.indirizzo), testo(c.civico),
                                testo(c.localitaNuova), testo(c.indirizzoNuovo), testo(c.civicoNuovo)));
        const EsitoConteggi e = conta({"200"});
        ASSERT_TRUE(e.esito.ok) << e.esito.testo.toStdString();
        ASSERT_EQ(e.righe.size(), 1);
        EXPECT_EQ(e.righe[0].Valore("CAMBI_INDIRIZZO"), c.cambi);
    }
}

TEST_F(ConteggiTest, PeriodoERaggruppamento)
{
    carica();
    // mese counts from 0 and -1 means no month. Both ends of a range are included: 1 reading on
    // the 1st and 3 on the 5th give 4. The whole year gives 23, the 22 of March checked in
    // OgniColonnaDelTerminale plus the one of February.
    const struct {
        const char *dataIn, *dataOut;
        int mese;
        const char *anno;
        qint64 lette; // TOT_L of terminal 5
    } casi[] = {
        // A single date gives one day: the reading placed there by its real date.
        {"01/03/2024", "", -1, "", 1}, {"", "05/03/2024", -1, "", 3}, {"01/03/2024", "05/03/2024", -1, "", 4},
        {"", "", 1, "2024", 1}, // February: the reading whose real date is the 29th
        {"", "", -1, "2024", 23},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.dataIn) + "-" + c.dataOut + " " + std::to_string(c.mese) + " " + c.anno);
        // Built anew for each case, because ConteggiLetturisti writes the completed dates into it
        // and they would otherwise carry over to the next period.
        FiltriPeriodo f{c.dataIn, c.dataOut, c.mese, c.anno, "2024"};
        const EsitoConteggi e = ConteggiLetturisti({"5"}, f, false);
        ASSERT_TRUE(e.esito.ok) << e.esito.testo.toStdString();
        ASSERT_EQ(e.righe.size(), 1);
        EXPECT_EQ(e.righe[0].Valore("TOT_L"), c.lette);
        // The completed labels come back to the window.
        if (QString(c.dataIn).isEmpty() && !QString(c.dataOut).isEmpty()) {
            EXPECT_EQ(f.dataIn, c.dataOut);
        }
    }
    // By town and locality, still ordered by terminal.
    const EsitoConteggi l = conta({"12", "5"}, 2, "2024", true);
    ASSERT_TRUE(l.esito.ok);
    QStringList luoghi;
    qint64 lette5 = 0;
    // Each place of a terminal is a row of its own, so terminal 5 has three. Their TOT_L must add
    // up to the same 22 as the ungrouped count, which shows that grouping neither drops nor
    // doubles a reading.
    for (const RigaConteggio &r : l.righe) {
        luoghi << r.terminale + " " + r.comune + "/" + r.localita;
        if (r.terminale == "5")
            lette5 += r.Valore("TOT_L");
    }
    // Sorted as text because the order of the places within a terminal is not fixed by this test.
    // That puts 12 before 5, so the order by terminal is checked on the rows themselves, first and
    // last.
    luoghi.sort();
    EXPECT_EQ(luoghi, QStringList({"12 OSTIA/LIDO", "12 ROMA/BORGO", "5 ROMA/", "5 ROMA/BORGO", "5 ROMA/CENTRO"}));
    EXPECT_EQ(lette5, 22);
    EXPECT_EQ(l.righe.first().terminale, "5");
    EXPECT_EQ(l.righe.last().terminale, "12");
}

TEST_F(ConteggiTest, RifiutiPrimaDellIstruzione)
{
    carica();
    // A terminal that is not a number is treated like an empty selection. The first three refusals
    // keep their own title although the call passes another; only the last one carries the
    // caller's. That last one depends on the loaded data, where terminal 9 has readings in April
    // but none in March.
    const struct {
        QStringList terminali;
        int mese;
        const char *anno, *titolo, *tipo, *testo;
    } casi[] = {
        {{},
         2,
         "2024",
         "Rendimenti giornalieri divisi per ora",
         "!",
         "Prego selezionare almeno un letturista al quale eseguire una stampa rendimenti"},
        {{"x"},
         2,
         "2024",
         "Rendimenti giornalieri divisi per ora",
         "!",
         "Prego selezionare almeno un letturista al quale eseguire una stampa rendimenti"},
        {{"5"},
         -1,
         "",
         "Rendimenti giornalieri divisi per ora",
         "!",
         "Prego selezionare un giorno oppure un range di giorni oppure un mese e/oppure un anno  "},
        {{"9"},
         2,
         "2024",
         "Elaborazione compensi",
         "!",
         "I terminali selezionati non hanno lavorato nel periodo indicato"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.testo);
        FiltriPeriodo f{{}, {}, c.mese, c.anno, "2024"};
        const EsitoConteggi e = ConteggiLetturisti(c.terminali, f, false, "Elaborazione compensi");
        EXPECT_FALSE(e.esito.ok);
        EXPECT_EQ(e.esito.tipo, c.tipo);
        EXPECT_EQ(e.esito.titolo, c.titolo);
        EXPECT_EQ(e.esito.testo, c.testo);
        EXPECT_TRUE(e.righe.isEmpty());
    }
}

} // namespace
