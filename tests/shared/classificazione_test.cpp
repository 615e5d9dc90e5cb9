/*
 * Checks how a meter reading is given its one-letter class and how its consumption is worked out,
 * under the general tests and under rules tied to single clients. Cases are plain records of
 * inputs; two helpers unpack them into ClassificaLettura and CalcolaConsumo, so a case spells out
 * little more than what matters to it. The results also depend on global state: the contract
 * table, the note table and the export record flag. The fixture resets all three before each test,
 * so a test that changes one halfway must restore it itself when its later cases depend on it.
 */
#include "shared/Export_Globali.h"
#include "shared/readings/main_prg_Classificazione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"

#include "support/StampaQt.h"

#include <gtest/gtest.h>

using main_prg::CalcolaConsumo;
using main_prg::ClassificaLettura;

namespace {

// These values index the contract table and the list of names in SetUp, so both must keep the same
// order. GIRO shares its client name with ALFA and differs only by the roll-over switch, which
// separates the effect of the switch from that of a client rule.
enum Contratto { ALFA = 1, LOPU, PRUV, PLIMBO, KQ, GIRO, NORB };

// Cases fill this by position. Nearly all fields are strings, so moving one would still compile
// and silently change what the braced lists below mean. Omitted fields stay empty, except appalto,
// which becomes ALFA, and cifre, which becomes "0".
struct Lettura {
    QString lettura{}, precedente{}, letmin{}, letmax{};
    int appalto = ALFA;
    QString segn1{}, segn2{}, segn3{}, flag{}, cifre = "0", data{}, dataPrecedente{}, consumoAnnuo{}, extra{};
};

QString classifica(const Lettura &l)
{
    return ClassificaLettura(l.lettura, l.precedente, l.letmin, l.letmax, l.appalto, l.segn1, l.segn2, l.segn3, l.flag,
                             l.cifre, l.data, l.dataPrecedente, l.consumoAnnuo, l.extra);
}

QString consumo(const Lettura &l)
{
    // The argument order differs from ClassificaLettura: digits and flag come before the notes,
    // and the contract comes last. Swapped strings would compile unnoticed.
    return CalcolaConsumo(l.lettura, l.precedente, l.cifre, l.flag, l.segn1, l.segn2, l.segn3, l.appalto);
}

// A client record with the upper tolerance at position 25 and the lower at 33.
QString recordKq(const QString &sopra, const QString &sotto)
{
    // The 24 filler characters and the padding to eight fix both columns. leftJustified does not
    // cut, so a value longer than eight characters would push the lower tolerance out of place.
    return QString(24, 'x') + sopra.leftJustified(8) + sotto.leftJustified(8) + "fine";
}

class Classificazione : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char *clienti[] = {"", "alfa", "LOPU2018", "Pruv", "PLIMBO", "KQ", "alfa", "NORB"};
        for (int i = 1; i <= NORB; ++i) {
            Fuzioni::TabellaAppalti[size_t(i)] = {};
            Fuzioni::TabellaAppalti[size_t(i)].ente_nome = clienti[i];
        }
        // Set after the loop, because the loop replaces each whole record and would wipe the
        // switch.
        Fuzioni::TabellaAppalti[GIRO].gestisci_girocontatore = true;
        Fuzioni::TabellaAppalti[NORB].gestisci_girocontatore = true;
        Fuzioni::TabellaSegnalazioni.fill({});
        Fuzioni::FlagLetturaOut.clear();
    }
    void catalogoConSostituzione()
    {
        auto &t = Fuzioni::TabellaSegnalazioni;
        // Slot 0 carries the number of notes that follow, as text. Of the two, only SC has the
        // digits and serial number flags, so 01 serves as the known note that changes nothing.
        t[0].codice = "2";
        t[1].codice = "01";
        t[2].codice = "SC";
        t[2].flag_cifre = t[2].flag_matricola = true;
    }
};

struct Caso {
    const char *nome;
    Lettura l;
    const char *classe;
};

void verifica(std::initializer_list<Caso> casi)
{
    for (const Caso &c : casi) {
        // Names the case in a failure message; the assertion line is the same for the whole list.
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(classifica(c.l), QString(c.classe));
    }
}

} // namespace

TEST_F(Classificazione, GeneralTestsLastOneWins)
{
    // When several tests apply, the later one decides: 90 is below both the minimum 120 and the
    // previous 100 and ends as I, not B. The maximum 099999999 equals 99999999 as a number but
    // still counts, so 100000000 gives A.
    verifica({
        {"normale", {"150", "100", "120", "200"}, "L"},
        {"sopra il massimo", {"250", "100", "120", "200"}, "A"},
        {"massimo 99999999 non conta", {"250", "100", "", "99999999"}, "L"},
        {"massimo 0 non conta", {"250", "100", "", "0"}, "L"},
        {"massimo vuoto non conta", {"250", "100", "", ""}, "L"},
        {"nove cifre sono un massimo vero", {"100000000", "100", "", "099999999"}, "A"},
        {"sotto il minimo", {"110", "100", "120", "200"}, "B"},
        {"minimo 0 non conta", {"110", "100", "0", "200"}, "L"},
        {"sotto minimo e precedente", {"90", "100", "120", "200"}, "I"},
        {"uguale e sopra massimo", {"250", "250", "", "200"}, "N"},
        {"lettura non numerica", {"abc", "100", "120", "200"}, "L"},
        {"decimali con virgola", {"12,5", "12", "", ""}, "L"},
        {"decimali uguali", {"12,5", "12.5", "", ""}, "N"},
        {"senza contratto", {"90", "100", "", "", -1}, "I"},
    });
}

TEST_F(Classificazione, ClientRulesLopuAndPruv)
{
    // The reading date is fixed, so a previous date of 01/01/2026 gives the 10 days on which most
    // of the figures below rest.
    auto l = [](QString r, QString p, QString max, int app, QString dp, QString ac = {}) {
        Lettura x{r, p, "", max, app};
        x.data = "11/01/2026";
        x.dataPrecedente = dp;
        x.consumoAnnuo = ac;
        return x;
    };
    // For LOPU exactly 5 a day still passes when 1 is allowed. Being over the maximum is not
    // enough: 900 exceeds 850, but 800 in 731 days is about 1.1 a day against (850 - 100) / 365,
    // about 2.1. For PRUV, D is the consumption and E the expected one; each pair sits on either
    // side of the limit, and the limit itself is still L.
    verifica({
        // (MAX - P) / 365 = 1 a day allowed; 51 in 10 days is 5.1.
        {"lopu alto", l("516", "465", "830", LOPU, "01/01/2026"), "A"},
        {"lopu sopra il massimo ma nella media", l("900", "100", "850", LOPU, "11/01/2024"), "L"},
        {"lopu 50 non basta", l("515", "465", "830", LOPU, "01/01/2026"), "L"},
        {"lopu inversione resta", l("400", "465", "830", LOPU, "01/01/2026"), "I"},
        {"lopu data lettura assente",
         [&] {
             auto x = l("516", "465", "830", LOPU, "01/01/2026");
             x.data = "";
             return x;
         }(),
         "L"},
        // E = 1460 / 365 * 10 = 40.
        {"pruv E40 D151", l("251", "100", "", PRUV, "01/01/2026", "1460"), "A"},
        {"pruv E40 D150", l("250", "100", "", PRUV, "01/01/2026", "1460"), "L"},
        // E = 80.
        {"pruv E80 D201", l("301", "100", "", PRUV, "01/01/2026", "2920"), "A"},
        {"pruv E80 D200", l("300", "100", "", PRUV, "01/01/2026", "2920"), "L"},
        // E = 120.
        {"pruv E120 D241", l("341", "100", "", PRUV, "01/01/2026", "4380"), "A"},
        {"pruv E120 D240", l("340", "100", "", PRUV, "01/01/2026", "4380"), "L"},
        {"pruv sopra massimo generale diventa L", l("160", "100", "150", PRUV, "01/01/2026", "4380"), "L"},
        {"pruv uguale resta N", l("100", "100", "", PRUV, "01/01/2026", "4380"), "N"},
    });
}

TEST_F(Classificazione, ClientRulesPlimboAndKq)
{
    verifica({
        {"plimbo uguale senza consumo annuo", {"100", "100", "", "", PLIMBO}, "L"},
        {"plimbo uguale con consumo annuo", {"100", "100", "", "", PLIMBO, {}, {}, {}, {}, "0", {}, {}, "50"}, "B"},
        {"plimbo oltre il massimo", {"300", "100", "", "250", PLIMBO, {}, {}, {}, {}, "0", {}, {}, "100"}, "A"},
        {"plimbo oltre il massimo senza consumo", {"300", "100", "", "250", PLIMBO}, "A"},
        {"plimbo inversione", {"90", "100", "", "", PLIMBO}, "I"},
    });
    Fuzioni::FlagLetturaOut = "G";
    verifica({{"plimbo inversione con record G", {"90", "100", "", "", PLIMBO}, "L"}});
    Fuzioni::FlagLetturaOut.clear();

    auto kq = [](QString r, QString p, QString ac, QString extra) {
        Lettura x{r, p, "", "", KQ};
        x.data = "11/01/2026";
        x.dataPrecedente = "01/01/2026";
        x.consumoAnnuo = ac;
        x.extra = extra;
        return x;
    };
    const QString tol = recordKq("20", "30");
    // The annual figure acts as a daily one here: 5 over 10 days expects 50. A consumption of 56
    // is 12% over, within 20; 70 is 40% over, hence A; 30 is 40% under, beyond 30, hence B. The
    // lower tolerance works with or without its minus sign. When an input is missing or unreadable
    // the class is L, even for 90 after 100.
    verifica({
        {"kq scarto 12", kq("156", "100", "5", tol), "L"},
        {"kq scarto 40", kq("170", "100", "5", tol), "A"},
        {"kq scarto -40", kq("130", "100", "5", tol), "B"},
        {"kq scarto -100 uguale", kq("100", "100", "5", tol), "N"},
        {"kq scarto inversione", kq("90", "100", "5", tol), "I"},
        {"kq tolleranza inferiore gia negativa", kq("130", "100", "5", recordKq("20", "-30")), "B"},
        {"kq record corto", kq("170", "100", "5", "corto"), "L"},
        {"kq tolleranza non numerica", kq("170", "100", "5", recordKq("venti", "30")), "L"},
        {"kq consumo annuo non numerico", kq("90", "100", "", tol), "L"},
        {"kq senza date",
         [&] {
             auto x = kq("90", "100", "5", tol);
             x.dataPrecedente.clear();
             return x;
         }(),
         "L"},
    });
}

TEST_F(Classificazione, RollOverClassAndConsumption)
{
    Lettura g{"00020", "99950", "", "", GIRO};
    g.flag = "G";
    g.cifre = "5";
    // Five digits wrap at 100000, so the consumption is 100000 - 99950 + 20 = 70.
    EXPECT_EQ(classifica(g), "G");
    EXPECT_EQ(consumo(g), "70");

    Lettura corta = g;
    corta.precedente = "9950";
    EXPECT_EQ(consumo(corta), "0");
    EXPECT_EQ(classifica(corta), "I");

    Lettura cifreNonNumeriche = g;
    cifreNonNumeriche.cifre = "cinque";
    EXPECT_EQ(consumo(cifreNonNumeriche), "0");
    EXPECT_EQ(classifica(cifreNonNumeriche), "I");

    // Without the contract's switch a lower reading is inverted and its consumption negative.
    Lettura senza = g;
    senza.appalto = ALFA;
    EXPECT_EQ(classifica(senza), "I");
    EXPECT_EQ(consumo(senza), "-99930");

    Lettura nonG = g;
    nonG.flag = "I";
    EXPECT_EQ(classifica(nonG), "I");
    EXPECT_EQ(consumo(nonG), "-99930");
}

TEST_F(Classificazione, AReplacedMeterNoteSkipsTheRollOver)
{
    Lettura g{"00020", "99950", "", "", GIRO};
    g.flag = "G";
    g.cifre = "5";
    // No catalogue loaded: no code is found, the roll-over stands.
    g.segn2 = "SC";
    EXPECT_EQ(consumo(g), "70");
    EXPECT_EQ(classifica(g), "G");

    catalogoConSostituzione();
    // SC is now found with its flags set, so the same reading no longer counts as a roll-over.
    EXPECT_EQ(consumo(g), "0");
    EXPECT_EQ(classifica(g), "I");
    g.segn2 = "01";
    EXPECT_EQ(consumo(g), "70");
}

TEST_F(Classificazione, TheExportRecordFlagMarksRollOverForTwoClients)
{
    Lettura l{"90", "100", "", "", NORB};
    l.flag = "I";
    EXPECT_EQ(classifica(l), "I");
    Fuzioni::FlagLetturaOut = "G";
    EXPECT_EQ(classifica(l), "G");
    l.appalto = ALFA;
    EXPECT_EQ(classifica(l), "I");
    // Also after a replaced meter's note.
    catalogoConSostituzione();
    // Here the reading's own flag is empty and SC is the first note; the export flag still gives
    // G.
    Lettura s{"90", "100", "", "", NORB, "SC"};
    EXPECT_EQ(classifica(s), "G");
}

TEST_F(Classificazione, ConsumptionOfPlainReadings)
{
    struct {
        const char *r, *p, *atteso;
    } casi[] = {{"150", "100", "50"}, {"12,5", "10", "2,5"}, {"abc", "10", "0"}, {"", "10", "0"}, {"10", "", "0"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(consumo({c.r, c.p}), QString(c.atteso));
    }
    // Neither 201 nor -1 is a contract set up here, and the result is 0 where a known one would
    // give 50.
    EXPECT_EQ(CalcolaConsumo("150", "100", "0", "", {}, {}, {}, 201), "0");
    EXPECT_EQ(CalcolaConsumo("150", "100", "0", "", {}, {}, {}, -1), "0");
}
