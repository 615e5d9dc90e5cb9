// The frame of the reader reports: the period from the date labels or month and year, the readers'
// condition, the combos, the titles each installation offers and who may run them, the work-time
// rule and the number forms.

#include "readers/FixtureReport.h"
#include "readers/registry/Letturisti.h"
#include "readers/reports/Report_Elenchi.h"
#include "readers/reports/Report_Letturisti.h"
#include "readers/reports/Report_Rendimenti.h"
#include "readers/reports/Report_Tabella.h"
#include "readers/reports/Report_Tempi.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <gtest/gtest.h>

namespace {

using namespace letturisti;

// One row per rule of LeggiPeriodoReport. The filters are checked after the call as well as the
// period, because the function writes the completed labels and year back into them.
TEST(PeriodoReport, RegoleDelPeriodo)
{
    const struct {
        const char *dataIn, *dataOut;
        // Zero-based index of the month list, -1 for none: 2 gives March, 11 gives December, and 1
        // ends on the 29th in 2024 but on the 28th in 2023.
        int mese;
        // With dates present the year plays no part: the row with March 2024 labels, month 5 and
        // year 2022 still gives 20240301-20240310.
        const char *anno;
        const char *atteso;    // "da-a", or the refusal's text
        const char *etichette; // the labels afterwards, "in|out"
        // Differs from the year passed in just one row: a month with an empty year takes the last
        // filter member and writes it back, so "" becomes "2026".
        const char *annoDopo;
    } casi[] = {
        {"", "05/03/2024", -1, "", "20240305-20240305", "05/03/2024|05/03/2024", ""},
        {"05/03/2024", "", -1, "", "20240305-20240305", "05/03/2024|05/03/2024", ""},
        {"  ", "05/03/2024", -1, "", "20240305-20240305", "05/03/2024|05/03/2024", ""},
        {"", "", 2, "", "20260301-20260331", "|", "2026"},
        {"", "", -1, "2023", "20230101-20231231", "|", "2023"},
        {"", "", 1, "2024", "20240201-20240229", "|", "2024"},
        {"", "", 1, "2023", "20230201-20230228", "|", "2023"},
        {"", "", 11, "2024", "20241201-20241231", "|", "2024"},
        {"01/03/2024", "10/03/2024", 5, "2022", "20240301-20240310", "01/03/2024|10/03/2024", "2022"},
        {"1-3-2024", "10.03.2024", -1, "", "20240301-20240310", "1-3-2024|10.03.2024", ""},
        {"", "", -1, "", "Prego selezionare un mese", "|", ""},
        {"10/03/2024", "01/03/2024", -1, "", "La data di fine periodo precede la data di inizio",
         "10/03/2024|01/03/2024", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.dataIn) + "|" + c.dataOut + "|" + std::to_string(c.mese) + "|" + c.anno);
        // "2026" is the fallback year. It serves a chosen month without a year, but with neither
        // month nor dates it is not enough and the call is refused.
        FiltriPeriodo f{c.dataIn, c.dataOut, c.mese, c.anno, "2026"};
        PeriodoReport p;
        const esiti::Esito e = LeggiPeriodoReport(f, p);
        if (e.ok) {
            EXPECT_EQ(p.da + "-" + p.a, c.atteso);
            // The period holds each bound twice, as a date and as yyyyMMdd text, and the two forms
            // must agree.
            EXPECT_EQ(p.inizio.toString("yyyyMMdd"), p.da);
            EXPECT_EQ(p.fine.toString("yyyyMMdd"), p.a);
        } else {
            EXPECT_EQ(e.testo, c.atteso);
            EXPECT_EQ(e.tipo, "!");
            EXPECT_EQ(e.titolo, "Orario lavorativo Letturista");
        }
        // Checked on refusals too: reversed dates stay on the labels as typed, while a single date
        // is copied to the other label.
        EXPECT_EQ(f.dataIn + "|" + f.dataOut, c.etichette);
        EXPECT_EQ(f.anno, c.annoDopo);
    }
    // A report's own message and title.
    FiltriPeriodo vuoto;
    PeriodoReport p;
    // The two optional arguments replace the default message and title, which the table above
    // covers.
    const esiti::Esito e = LeggiPeriodoReport(vuoto, p, "Prego selezionare un giorno", "Rendimenti");
    EXPECT_EQ(e.titolo + ": " + e.testo, "Rendimenti: Prego selezionare un giorno");
}

TEST(PeriodoReport, SoloDateESoloAnno)
{
    const struct {
        const char *dataIn, *dataOut;
        int mese;
        const char *atteso;
    } date[] = {
        {"", "", -1, "Prego selezionare un periodo attraverso data inizio e fine"},
        {"", "", 2, "Prego selezionare un periodo attraverso data inizio e fine"},
        {"20/12/2023", "10/01/2024", -1, "L'anno delle due date deve essere lo stesso"},
        {"01/01/2024", "31/12/2024", -1, "20240101-20241231"},
        {"", "05/03/2024", -1, "20240305-20240305"},
        {"10/03/2024", "01/03/2024", -1, "La data di fine periodo precede la data di inizio"},
    };
    for (const auto &c : date) {
        SCOPED_TRACE(std::string(c.dataIn) + "|" + c.dataOut);
        // The year is filled in for all rows, so the second row has a complete month and year and
        // is still refused: this variant accepts dates alone.
        FiltriPeriodo f{c.dataIn, c.dataOut, c.mese, "2024", "2026"};
        PeriodoReport p;
        const esiti::Esito e = LeggiPeriodoDate(f, p, "Orario lavorativo Letturista");
        // One column serves both outcomes: the bounds when accepted, the message when refused.
        EXPECT_EQ(e.ok ? p.da + "-" + p.a : e.testo, c.atteso);
    }
    PeriodoReport p;
    // The date, the month and the fallback year are all present, yet none of them stands in for
    // the missing year.
    EXPECT_EQ(
        LeggiPeriodoAnno({"01/03/2024", "", 2, "", "2026"}, p, "Prego selezionare un anno", TitoloSostituzioni).testo,
        "Prego selezionare un anno");
    // Same filters with the year filled in: the period is the whole of 2023, although the label
    // says March 2024. The assertion stops the test before p is read if the call fails.
    ASSERT_TRUE(LeggiPeriodoAnno({"01/03/2024", "", 2, "2023", "2026"}, p, "x", "y").ok);
    EXPECT_EQ(p.da + "-" + p.a, "20230101-20231231");
}

TEST(PeriodoReport, LettoriECombo)
{
    // The condition keeps one placeholder per reader in its text and the numbers apart in valori.
    // Both follow the order given, so 12 stays before 7.
    const CondizioneSql c = ListaLetturistiSelezionati({"5", "12", "7"});
    EXPECT_EQ(c.testo, " le.terminale in (?,?,?) ");
    EXPECT_EQ(c.valori, QVariantList({5LL, 12LL, 7LL}));
    // Only whole numbers reach the statement.
    EXPECT_EQ(ListaLetturistiSelezionati({"9", "1) or (1=1"}, " terminale in (").valori, QVariantList{QVariant(9LL)});
    // An empty selection and one whose entries are all dropped end the same way, as an empty
    // condition.
    EXPECT_TRUE(ListaLetturistiSelezionati({}).Vuota());
    EXPECT_TRUE(ListaLetturistiSelezionati({"x"}).Vuota());

    qint64 n = 0;
    // The number is what precedes the first dash, padding included; later dashes belong to the
    // name.
    EXPECT_TRUE(LavorazioneDaCombo("412    - ACQUA - MARZO", n).ok);
    EXPECT_EQ(n, 412);
    for (const char *voce : {"", "ABC - nome"}) {
        const esiti::Esito e = LavorazioneDaCombo(voce, n);
        EXPECT_EQ(e.titolo + ": " + e.testo,
                  "Lavorazione non selezionata: Prego selezionare una lavorazione dal menù a tendina qui a sinistra");
    }
    // Leading zeros are dropped and the number is read as decimal: "015" is 15, not the octal 13.
    EXPECT_TRUE(EnteDaCombo("015 - GAS", n).ok);
    EXPECT_EQ(n, 15);
    EXPECT_EQ(EnteDaCombo("", n).titolo, "Ente non selezionato");
}

TEST(TitoliReport, PerInstallazioneEUtente)
{
    // The fixed titles fill positions 0 to 16, so t[16] is the last of them and mid(17) is what
    // the installation adds.
    const int fissi = 17;
    const struct {
        // Case counts here: "dulm" adds nothing while "DULM_PROD" adds two titles. For NORB_PROD
        // the site decides as well, with 6 adding a title and 2 none.
        const char *azienda, *sede;
        int utente;
        QStringList aggiunti;
    } casi[] = {
        {"BASE", "1", 0, {"TIBO - Resa letture"}},
        {"VESK", "1", 0, {"TIBO - Resa letture"}},
        {"DULM_PROD", "1", 0, {"Dulm - Attività letturisti", "Dulm - Resa mensile letturista"}},
        {"dulm", "1", 0, {}},
        {"MULVO", "1", 18, {"MULVO - Compensi letturisti"}},
        {"MULVO", "1", 5, {}},
        {"U7U", "1", 0, {"U7U - Resa operatore", "U7U - Riepilogo Lavorazioni"}},
        {"SOMBREL_SPA",
         "1",
         0,
         {"Vorbil - Consuntivazione", "Sombrel - Consuntivazione", "Trumela L1 - Consuntivazione",
          "Trumela L2 - Consuntivazione", "Sontrevi - Consuntivazione", "ZYK - Consuntivazione",
          "Sombrel - Rendicontazione Operatività"}},
        {"VYQ_TEST", "1", 0, {"Orario lavorativo letturista - OBLUNDA"}},
        {"ZUX_TEST_CLOUD", "1", 0, {"Sombrel - Rendicontazione Operatività"}},
        {"XZ", "1", 0, {"Conteggio km letturista"}},
        {"NORB_PROD", "6", 0, {"Conteggio km letturista"}},
        {"NORB_PROD", "2", 0, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.azienda) + " " + c.sede + " " + std::to_string(c.utente));
        const QStringList t = TitoliReport(c.azienda, c.sede, c.utente);
        // Stops the case before t[fissi - 1] could index past the end of a short list.
        ASSERT_GE(t.size(), fissi);
        EXPECT_EQ(t.first(), "Carichi letturisti");
        EXPECT_EQ(t[fissi - 1], "Statistiche Controlli Operatori");
        EXPECT_EQ(t.mid(fissi), c.aggiunti);
    }
    // A separate list, matched without regard to case: the lower-case "gorb" gets its title too.
    EXPECT_EQ(TitoliReportFinali("gorb"), QStringList{"Report fatturazione per date e lavorazione"});
    EXPECT_EQ(TitoliReportFinali("Trumela_Google").size(), 2);
    EXPECT_TRUE(TitoliReportFinali("BASE").isEmpty());

    // The pay title follows the setting of the users allowed.
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "utenti_compensi_letturisti", "3, 5");
    // The blank in "3, 5" is ignored, and the list replaces the one before it: 5 gains the title
    // and 18 loses it.
    EXPECT_TRUE(TitoliReport("MULVO", "1", 5).contains("MULVO - Compensi letturisti"));
    EXPECT_FALSE(TitoliReport("MULVO", "1", 18).contains("MULVO - Compensi letturisti"));
    // Entries are compared whole, so 35 does not pass because 3 and 5 are listed.
    EXPECT_FALSE(UtenteCompensi(35));
    // Leaves a list holding 18 again, the user for whom the MULVO row above expects the pay title.
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "utenti_compensi_letturisti", "1,18");
}

TEST(TitoliReport, ConsuntivazioniPerEntiDellUtente)
{
    const struct {
        // The list is split at commas and trimmed: " 9 , 6 " matches through its 6, while "15" and
        // "56" do not pass for a 5 or a 6. An empty list does not restrict the statements, but a
        // title that is no statement gets false even then.
        const char *titolo, *elenco;
        bool consentito;
    } casi[] = {
        {"Vorbil - Consuntivazione", "", true},        {"Vorbil - Consuntivazione", "3", true},
        {"Sombrel - Consuntivazione", "3", false},     {"Vorbil - Consuntivazione", "2,3", false},
        {"Sombrel - Consuntivazione", "2,3", false},   {"Trumela L1 - Consuntivazione", "5,6", true},
        {"Trumela L2 - Consuntivazione", "5,6", true}, {"Trumela L2 - Consuntivazione", " 9 , 6 ", true},
        {"Trumela L1 - Consuntivazione", "15", false}, {"Trumela L1 - Consuntivazione", "56", false},
        {"ZYK - Consuntivazione", "7", true},          {"Sommario lavorazione", "", false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.titolo) + " [" + c.elenco + "]");
        EXPECT_EQ(ConsuntivazioneConsentita(c.titolo, c.elenco), c.consentito);
    }
    for (const char *titolo : {"TIBO - Resa letture", "Fatturazione verticale", "ZYK - Consuntivazione"})
        EXPECT_FALSE(TitoloNonDisponibile(titolo)) << titolo;
    EXPECT_FALSE(TitoloNonDisponibile("Sommario lavorazione"));
    EXPECT_FALSE(TitoloNonDisponibile("Scegli il report..."));
}

TEST(TempiReport, SogliaOreEIntervalli)
{
    // Comma and dot both work as decimal sign, and halves go to the even minute: 14,5 gives 14 and
    // 15,5 gives 16. The limits 546 and -546 are themselves accepted.
    const struct {
        const char *risposta;
        int minuti; // -1000: refused
    } soglie[] = {{"14", 14},     {" 20 ", 20},   {"14,5", 14},    {"15,5", 16}, {"15.5", 16},  {"546", 546},
                  {"-546", -546}, {"547", -1000}, {"-547", -1000}, {"", -1000},  {"abc", -1000}};
    for (const auto &s : soglie) {
        SCOPED_TRACE(s.risposta);
        const std::optional<int> m = LeggiSogliaMinuti(s.risposta);
        // The marker -1000 lies outside the accepted range, so it can't be confused with a real
        // threshold.
        EXPECT_EQ(m.value_or(-1000), s.minuti);
    }
    // Seconds are ignored and the minutes of the clock are subtracted: 08:00 to 09:30 is 90, and
    // the single second from 08:00:59 to 08:01:00 counts as 1.
    EXPECT_EQ(MinutiTra("08:00:59", "09:30:10"), 90);
    EXPECT_EQ(MinutiTra("08:00:59", "08:01:00"), 1);
    EXPECT_EQ(MinutiTra("", "08:01:00"), 0);
    // Hours are not wrapped at 24, since totals span many days: 7505 minutes are 125:05.
    EXPECT_EQ(OreMinuti(125 * 60 + 5), "125:05");
    EXPECT_EQ(OreMinuti(98 * 60), "98:00");
    EXPECT_EQ(OreMinutiSecondi(100 * 3600 + 61), "100:01:01");
    EXPECT_EQ(TestoIntervallo(3909), "01h 05' 09\"");
    EXPECT_EQ(TestoIntervallo(9), "00h 00' 09\"");
    // Times that run backwards keep their sign.
    EXPECT_EQ(TestoIntervallo(-3909), "-01h 05' 09\"");
    // The sign stands once in front. In C++ both -65 / 60 and -65 % 60 are negative, so formatting
    // the parts as they come would repeat it.
    EXPECT_EQ(OreMinuti(-65), "-01:05");
    EXPECT_EQ(OreMinutiSecondi(-3661), "-01:01:01");
    // Times are trimmed and completed to hh:mm:ss; a text that is no time comes back unchanged.
    EXPECT_EQ(FormatoOra(" 23:59:09 "), "23:59:09");
    EXPECT_EQ(FormatoOra("8:05"), "08:05:00");
    EXPECT_EQ(FormatoOra("xx"), "xx");
}

TEST(TempiReport, IlCambioDiLetturistaChiudeLaGiornata)
{
    auto evento = [](const char *t, const char *ora) {
        return EventoOrario{t, "02/02/2024", ora, false, {t, "", "02/02/2024", ora, "", "1"}};
    };
    // Reader 5 ends the day at 18:00, reader 12 starts the same date at 07:00.
    const RisultatoOrario r =
        OrarioDaEventi({evento("5", "08:00:00"), evento("5", "18:00:00"), evento("12", "07:00:00")}, RegoleOrario{});
    QStringList totali, intervalli;
    // Totals are known by the label in column 1 and events by a filled column 0. value() gives an
    // empty string on rows too short for the index.
    for (const QStringList &riga : r.righe) {
        if (riga.value(1) == "TOT ORE LAVORATE")
            totali << riga.value(2) + " " + riga.value(3) + " " + riga.value(6);
        else if (!riga.value(0).isEmpty())
            intervalli << riga.value(4);
    }
    // Reader 12 has a single event, hence zero time and a count of 1. The monthly line adds both
    // readers: 10:00 and 2 + 1 = 3 events.
    EXPECT_EQ(totali, QStringList({"02/02/2024 10:00:00 2", "02/02/2024 00:00:00 1", "MENSILI -> 10:00 3"}));
    EXPECT_EQ(intervalli, QStringList({"", "10h 00' 00\"", ""}));
}

TEST(FormatiReport, ImpostazioneLocale)
{
    const QLocale it = LocaleReport();
    EXPECT_EQ(FormatoFisso(150.0 / 4, it), "37,50");
    EXPECT_EQ(FormatoFisso(10.0 / 3, it), "3,33");
    // FormatoFisso rounds to two decimals and does not group thousands; FormatoMigliaia groups
    // them and turns zero into an empty text.
    EXPECT_EQ(FormatoFisso(12345.678, it), "12345,68");
    EXPECT_EQ(FormatoMigliaia(2500, it), "2.500");
    EXPECT_EQ(FormatoMigliaia(0, it), "");
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "locale_report", "en_US");
    // The locale must be asked for again after the setting changes. Clearing the setting below
    // brings the Italian form back.
    const QLocale en = LocaleReport();
    EXPECT_EQ(FormatoFisso(150.0 / 4, en), "37.50");
    EXPECT_EQ(FormatoMigliaia(2500, en), "2,500");
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "locale_report", "");
    EXPECT_EQ(FormatoFisso(0.5, LocaleReport()), "0,50");
}

// Adds nothing to its base: it gives the database tests a suite of their own, as GoogleTest wants
// one fixture class per suite.
class CorniceDbTest : public zt::ReportDbTest {};

TEST_F(CorniceDbTest, UnPeriodoRovesciatoNonCostruisceColonne)
{
    caricaDati(zt::testDataPath("readers/report/dati/giornate"));
    // Filled by hand because LeggiPeriodoReport refuses reversed dates and would not hand one
    // over. The report has to make the check itself.
    PeriodoReport p;
    p.inizio = QDate(2024, 2, 10);
    p.fine = QDate(2024, 2, 1);
    p.da = "20240210";
    p.a = "20240201";
    const EsitoReport e = RendimentoGiornalieroPerLavorazione(ListaLetturistiSelezionati({"5"}), p, false);
    EXPECT_EQ(e.esito.testo, "La data di fine periodo precede la data di inizio");
}

TEST_F(CorniceDbTest, IlCodiceSceltoEUnValoreNonUnaCondizione)
{
    caricaDati(zt::testDataPath("readers/report/dati/misuratori"));
    FiltriPeriodo f{"", "", 2, "2024", "2026"};
    PeriodoReport p;
    ASSERT_TRUE(LeggiPeriodoReport(f, p).ok);
    // The quote must be compared as part of the code. As plain text it matches nothing, hence the
    // "no data" answer; as part of the condition it would match all rows.
    const EsitoReport e = ElencoMisuratoriPerSegnalazione(p, "x' or '1'='1-Codice");
    EXPECT_EQ(e.esito.testo, "Non ci sono dati nel periodo indicato");
    // The outcome travels back in the result; the report itself shows no box.
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
}

} // namespace
