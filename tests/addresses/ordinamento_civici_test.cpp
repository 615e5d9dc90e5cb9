// The house-number dialog's logic: marks by parity, the sort that moves only numbers, and the
// house numbers ordered as a new street, taken out, or split into evens up and odds down.

#include "addresses/OrdinamentoDiProva.h"
#include "addresses/Ordinamento_Aree.h"
#include "addresses/Ordinamento_Civici.h"
#include "support/ProgramDb.h"
#include "support/TriggerDiProva.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using ordinamento::FiltroCivici;
using ordinamento::Finestra;
using ordinamento::RigaCivico;

// Each character of segni belongs to the house number at the same place, and '1' means marked, so
// {"2", "SNC"} with "10" gives +2 -SNC. An empty segni marks every row; any other must be at least
// as long as civici, because it is read by index without a check.
QVector<RigaCivico> Righe(const QStringList &civici, const QString &segni = {})
{
    QVector<RigaCivico> r;
    for (int i = 0; i < civici.size(); ++i)
        r.append({segni.isEmpty() || segni[i] == '1', civici[i]});
    return r;
}

// The sign is the mark and the rest is the house number as it stands. An empty number therefore
// shows as a bare sign, and a marked negative one begins with "+-".
QString Testo(const QVector<RigaCivico> &righe)
{
    QStringList t;
    for (const RigaCivico &r : righe)
        t << QString(r.segnato ? "+" : "-") + r.civico;
    return t.join(" ");
}

// One row of a table of cases: segni is read by Righe and dopo is compared with the output of
// Testo, so both follow those two formats. The filter also counts when a sort is asked for.
struct CasoDialogo {
    const char *nome;
    const char *segni; // before
    FiltroCivici filtro;
    int ordine; // -1 none, 0 ascending, 1 descending
    const char *dopo;
};

// Rows are built anew for each case, so marks and positions do not carry over from one to the
// next. A negative ordine calls the filter alone; otherwise the sort is called and receives the
// filter as well.
void Verifica(const QStringList &civici, std::initializer_list<CasoDialogo> casi)
{
    for (const CasoDialogo &c : casi) {
        SCOPED_TRACE(c.nome);
        QVector<RigaCivico> r = Righe(civici, c.segni);
        if (c.ordine < 0)
            ordinamento::FiltraCivici(r, c.filtro);
        else
            ordinamento::OrdinaCivici(r, c.ordine == 1, c.filtro);
        EXPECT_EQ(Testo(r).toStdString(), c.dopo);
    }
}

TEST(CiviciDelDialogo, FiltriEOrdiniMuovonoSoloINumeri)
{
    // Texts such as 12A, SNC and the empty number keep their mark under the parity filters and
    // their place in a sort. The numbers are sorted into the remaining places: ascending, 2 goes
    // first, 12A stays second and 2,5 comes third. Both 2,5 and 3,5 count as even, as they would
    // if rounded to 2 and 4. In the descending case the marks fit the numbers in their new places,
    // so 7 and 5 end up unmarked.
    const QStringList civici{"5", "12A", "2", "SNC", "7", "4", "", "2,5", "3,5"};
    Verifica(civici,
             {
                 {"pari", "111111111", FiltroCivici::Pari, -1, "-5 +12A +2 +SNC -7 +4 + +2,5 +3,5"},
                 {"dispari lascia i non numeri", "101000000", FiltroCivici::Dispari, -1,
                  "+5 -12A -2 -SNC +7 -4 - -2,5 -3,5"},
                 {"tutti", "000000000", FiltroCivici::Tutti, -1, "+5 -12A +2 -SNC +7 +4 - +2,5 +3,5"},
                 {"nessuno", "111111111", FiltroCivici::Nessuno, -1, "-5 -12A -2 -SNC -7 -4 - -2,5 -3,5"},
                 {"crescente", "111111111", FiltroCivici::Tutti, 0, "+2 +12A +2,5 +SNC +3,5 +4 + +5 +7"},
                 {"decrescente con i pari", "111111111", FiltroCivici::Pari, 1, "-7 +12A -5 +SNC +4 +3,5 + +2,5 +2"},
             });
}

// A house number beyond 64 bits is a text: no parity, no place in the sort.
TEST(CiviciDelDialogo, OltreSessantaquattroBitNonENumero)
{
    // In the second table 9223372036854774784 is 2^63 less 1024, the closest double below 2^63. It
    // is the last value to be treated as a number when the reading goes through a double, which is
    // why the edge is tested there and not at 2^63 less 1.
    Verifica({"3", "123456789012345678901", "1", "-99999999999999999999"},
             {
                 {"dispari", "1111", FiltroCivici::Dispari, -1, "+3 +123456789012345678901 +1 +-99999999999999999999"},
                 {"pari", "1111", FiltroCivici::Pari, -1, "-3 +123456789012345678901 -1 +-99999999999999999999"},
                 {"crescente", "1111", FiltroCivici::Tutti, 0, "+1 +123456789012345678901 +3 +-99999999999999999999"},
             });
    // At the edge: 2^63 either way is a text; the largest value below it is a number, and even.
    Verifica({"9223372036854775808", "-9223372036854775808", "9223372036854774784", "4"},
             {
                 {"dispari", "1111", FiltroCivici::Dispari, -1,
                  "+9223372036854775808 +-9223372036854775808 -9223372036854774784 -4"},
                 {"pari", "1111", FiltroCivici::Pari, -1,
                  "+9223372036854775808 +-9223372036854775808 +9223372036854774784 +4"},
                 {"crescente", "1111", FiltroCivici::Tutti, 0,
                  "+9223372036854775808 +-9223372036854775808 +4 +9223372036854774784"},
             });
}

// Fixture whose tests write straight into riordini_vie, without opening an area first. The filter
// from roma() stands in for the opened municipalities, and stato() shows the outcome of each
// operation.
class CiviciOrdinamento : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        zt::SvuotaOrdinamento(siteDb());
    }

    // id, street, house number, street index, house order, municipality
    void righe(const QStringList &valori)
    {
        for (const QString &v : valori)
            exec(siteDb(), "insert into riordini_vie (id, indirizzo, civico, ordine_vie, ordine_civici, comune) "
                           "values (" +
                               v + ")");
    }
    QString stato()
    {
        // Each row reads as id:street/place, so 2:4/1 is row 2, first house number of street 4,
        // and 0/0 is a row not yet ordered. A null in either index would make concat null and drop
        // the row from the text.
        return scalar(siteDb(), "select group_concat(concat(id, ':', ordine_vie, '/', ordine_civici) order by id "
                                "separator ' ') from riordini_vie");
    }
    static ordinamento::Filtro roma()
    {
        // The last value is the tick; without it FiltroAree would skip the area and the filter
        // would be empty. The empty locality leaves a condition on the municipality alone.
        ordinamento::Area a{"ROMA", "", 0, 0, true};
        return ordinamento::FiltroAree(Finestra::Comuni, {a});
    }
};

TEST_F(CiviciOrdinamento, LetturaOrdinaESciogliNeiSoliComuniAperti)
{
    // Rows 4 and 5 share number 2, row 6 has a null number, and rows 7 and 9 are in the same
    // street name but in Tivoli. Row 8 already occupies street 3, which makes 4 the next free
    // index.
    righe({"1, 'VIA PO', '7', 0, 0, 'ROMA'", "2, 'VIA PO', '12A', 0, 0, 'ROMA'", "3, 'VIA PO', 'SNC', 0, 0, 'ROMA'",
           "4, 'VIA PO', '2', 0, 0, 'ROMA'", "5, 'VIA PO', '2', 0, 0, 'ROMA'", "6, 'VIA PO', NULL, 0, 0, 'ROMA'",
           "7, 'VIA PO', '7', 0, 0, 'TIVOLI'", "8, 'VIA XX', '1', 3, 1, 'ROMA'", "9, 'VIA PO', '2', 0, 0, 'TIVOLI'"});
    QVector<RigaCivico> r;
    QString errore;
    ASSERT_TRUE(ordinamento::CiviciDaOrdinare(Finestra::Comuni, "VIA PO", roma(), r, errore)) << errore.toStdString();
    // a house number without digits first, then by the leading number
    EXPECT_EQ(Testo(r).toStdString(), "+ +SNC +2 +7 +12A");

    // the marked ones, in list order, become street 4 numbered 1, 2, ...; Tivoli's VIA PO stays
    qint64 indice = 0;
    // The null number of row 6 is reached through the empty text and takes place 2. Number 2 is
    // third in the list, so both of its rows, 4 and 5, take place 3.
    ASSERT_TRUE(ordinamento::OrdinaSegnati(Finestra::Comuni, "VIA PO", {"12A", "", "2"}, roma(), indice).ok);
    EXPECT_EQ(indice, 4);
    EXPECT_EQ(stato().toStdString(), "1:0/0 2:4/1 3:0/0 4:4/3 5:4/3 6:4/2 7:0/0 8:3/1 9:0/0");

    ASSERT_TRUE(ordinamento::CiviciOrdinati(Finestra::Comuni, "VIA PO", 4, roma(), r, errore));
    EXPECT_EQ(Testo(r).toStdString(), "+12A + +2");
    ASSERT_TRUE(ordinamento::DisordinaSegnati(Finestra::Comuni, "VIA PO", 4, {"", "12A"}, roma()).ok);
    // the house numbers left keep their order, gap included
    EXPECT_EQ(stato().toStdString(), "1:0/0 2:0/0 3:0/0 4:4/3 5:4/3 6:0/0 7:0/0 8:3/1 9:0/0");
}

TEST_F(CiviciOrdinamento, SplittaPariSuPoiDispariGiu)
{
    // In the first case 2 and 4 become street 1 in rising order, with SNC after them at 1/3, and 3
    // and 1 become street 2 in falling order. With no evens the odds take street 1 and both
    // returned indexes are 1. The list keeps the odds and the rows that were not marked, such as
    // -SNC in the third case.
    struct Caso {
        const char *nome;
        QStringList civici;
        const char *segni;
        const char *dopo;
        qint64 pari, dispari;
        const char *lista;
    } casi[] = {
        {"pari e dispari", {"1", "2", "3", "4", "SNC"}, "11111", "1:2/2 2:1/1 3:2/1 4:1/2 5:1/3", 1, 2, "+3 +1"},
        {"tutti dispari", {"1", "3"}, "11", "1:1/2 2:1/1", 1, 1, "+3 +1"},
        {"senza numero tolto prima", {"2", "SNC", "5"}, "101", "1:1/1 2:0/0 3:2/1", 1, 2, "-SNC +5"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Emptying the table makes every case number its streets from 1 again.
        exec(siteDb(), "delete from riordini_vie");
        QStringList v;
        for (int i = 0; i < c.civici.size(); ++i)
            v << QString("%1, 'VIA PO', '%2', 0, 0, 'ROMA'").arg(i + 1).arg(c.civici[i]);
        righe(v);
        QVector<RigaCivico> r = Righe(c.civici, c.segni);
        qint64 pari = 0, dispari = 0;
        ASSERT_TRUE(ordinamento::SplittaPariDispari(Finestra::Comuni, "VIA PO", r, roma(), pari, dispari).ok);
        EXPECT_EQ(stato().toStdString(), c.dopo);
        EXPECT_EQ(pari, c.pari);
        EXPECT_EQ(dispari, c.dispari);
        EXPECT_EQ(Testo(r).toStdString(), c.lista);
    }
}

TEST_F(CiviciOrdinamento, UnoSplittaFallitoNonScriveNulla)
{
    righe({"1, 'VIA PO', '2', 0, 0, 'ROMA'", "2, 'VIA PO', '3', 0, 0, 'ROMA'"});
    // Only number 3 is refused, and only when it receives a street index. The even number 2 is not
    // blocked, so finding row 1 still at 0/0 shows that the two halves are written together or not
    // at all.
    zt::TriggerDiProva t(siteDb(), "rifiuta_dispari",
                         "before update on riordini_vie for each row begin if new.civico = '3' and new.ordine_vie > 0 "
                         "then signal sqlstate '45000' set message_text='rifiutato'; end if; end");
    QVector<RigaCivico> r = Righe({"2", "3"});
    qint64 pari = 0, dispari = 0;
    const esiti::Esito e = ordinamento::SplittaPariDispari(Finestra::Comuni, "VIA PO", r, roma(), pari, dispari);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.titolo, "Attezione");
    EXPECT_EQ(stato(), "1:0/0 2:0/0");
}

TEST_F(CiviciOrdinamento, MoltiCiviciSciolti)
{
    QStringList v, civici;
    for (int i = 1; i <= 1203; ++i) {
        // The same value fills the id, the house number and the house order, so row 1203 can be
        // recognised by its number at the end.
        v << QString("%1, 'VIA LUNGA', '%1', 5, %1, 'ROMA'").arg(i);
        civici << QString::number(i);
    }
    righe(v);
    // The last number is left out on purpose: the call must release all 1202 listed rows of this
    // long list and leave only 1203 in street 5.
    ASSERT_TRUE(ordinamento::DisordinaSegnati(Finestra::Comuni, "VIA LUNGA", 5, civici.mid(0, 1202), roma()).ok);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from riordini_vie where ordine_vie=0"), "1202");
    EXPECT_EQ(scalar(siteDb(), "select civico from riordini_vie where ordine_vie=5"), "1203");
}

} // namespace
