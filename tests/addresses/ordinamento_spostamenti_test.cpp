// The street order's changes in the scratch table and its save into the work order's readings.

#include "addresses/OrdinamentoDiProva.h"
#include "addresses/Ordinamento_Spostamenti.h"
#include "support/IstruzioneDopo.h"
#include "support/ProgramDb.h"
#include "support/TriggerDiProva.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using ordinamento::Finestra;

// Fixture for changes to the order of streets in riordini_vie. Most tests fill the table, call one
// operation and compare the indexes listed by id, so that each row can be followed from its old
// index to its new one.
class Spostamenti : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        zt::SvuotaOrdinamento(siteDb());
    }

    // Replaces the whole table with one row per index, so it can be called once per case. Ids
    // follow the list and each street is named after its first index: {1, 2, 5, 9} makes row 4
    // "VIA 9" with index 9.
    void vie(const QList<qint64> &indici)
    {
        exec(siteDb(), "delete from riordini_vie");
        int id = 0;
        for (qint64 i : indici)
            exec(siteDb(), QString("insert into riordini_vie (id, ordine_vie, indirizzo) values (%1, %2, 'VIA %2')")
                               .arg(++id)
                               .arg(i));
    }
    // The list is ordered by id and not by index, so each position always speaks of the same
    // street: "1,3,6,2" says that the fourth one now has index 2.
    QString indici() { return scalar(siteDb(), "select group_concat(ordine_vie order by id) from riordini_vie"); }
};

TEST_F(Spostamenti, IncollaSopraLaRigaScelta)
{
    // Taking a street out lowers every index above it by one, and putting it back raises those
    // from the target on. For 2 onto 9, the 5 and the 9 drop to 4 and 8, the cut street takes 8
    // and the target returns to 9, which is why the returned index is 8 and not 9. For 9 onto 2
    // nothing lies above the cut street, so 2 and 5 just become 3 and 6.
    struct Caso {
        qint64 taglia, incolla;
        const char *dopo;
        qint64 nuovo;
    } casi[] = {{9, 2, "1,3,6,2", 2}, {2, 9, "1,8,4,9", 8}, {5, 1, "2,3,1,9", 1}, {1, 9, "8,1,4,9", 8}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(QString("%1 su %2").arg(c.taglia).arg(c.incolla).toStdString());
        vie({1, 2, 5, 9});
        qint64 nuovo = 0;
        EXPECT_TRUE(ordinamento::Incolla(Finestra::Comuni, c.taglia, c.incolla, nuovo).ok);
        EXPECT_EQ(indici().toStdString(), c.dopo);
        EXPECT_EQ(nuovo, c.nuovo);
    }
}

TEST_F(Spostamenti, UnIncollaFallitoNonLasciaLaViaParcheggiata)
{
    vie({1, 2, 5, 9});
    // Incolla holds the cut street at index 9999999 while the others move. The trigger refuses the
    // update that brings it back, so the failure comes after the street has left its place, and
    // every index must still return to what it was.
    zt::TriggerDiProva t(siteDb(), "rifiuta_ritorno",
                         "before update on riordini_vie for each row begin if old.ordine_vie = 9999999 then signal "
                         "sqlstate '45000' set message_text='rifiutato'; end if; end");
    qint64 nuovo = 0;
    EXPECT_FALSE(ordinamento::Incolla(Finestra::Comuni, 9, 2, nuovo).ok);
    EXPECT_EQ(indici(), "1,2,5,9");
}

TEST(IndiceDigitato, SoloNumeriInteri)
{
    // Only a whole number above 0 is accepted, with spaces around it allowed. 9999999 is refused
    // because Incolla uses it for the street being moved. An x in either case cancels, anything
    // else asks again, and the index stays at 0 in both situations.
    struct Caso {
        const char *testo;
        ordinamento::Risposta r;
        qint64 indice;
    } casi[] = {{"12", ordinamento::Risposta::Numero, 12},     {" 7 ", ordinamento::Risposta::Numero, 7},
                {"x", ordinamento::Risposta::Annulla, 0},      {"X", ordinamento::Risposta::Annulla, 0},
                {"", ordinamento::Risposta::Ripeti, 0},        {"1,5", ordinamento::Risposta::Ripeti, 0},
                {"1e3", ordinamento::Risposta::Ripeti, 0},     {"-3", ordinamento::Risposta::Ripeti, 0},
                {"0", ordinamento::Risposta::Ripeti, 0},       {"9999999", ordinamento::Risposta::Ripeti, 0},
                {"1 or 1=1", ordinamento::Risposta::Ripeti, 0}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        qint64 i = 0;
        EXPECT_EQ(ordinamento::LeggiIndice(c.testo, i), c.r);
        EXPECT_EQ(i, c.indice);
    }
}

TEST_F(Spostamenti, RiportaEIndiceDigitato)
{
    vie({1, 2, 5, 9});
    // House orders that are not 0 make it possible to see that sending streets back to the left
    // clears only the street index.
    exec(siteDb(), "update riordini_vie set ordine_civici=id, comune='A'");
    QVector<ordinamento::Area> a{{"A", ""}};
    a[0].spuntata = true;
    EXPECT_TRUE(
        ordinamento::RiportaASinistra(Finestra::Comuni, {2, 9}, ordinamento::FiltroAree(Finestra::Comuni, a)).ok);
    EXPECT_EQ(indici(), "1,0,5,0");
    EXPECT_EQ(scalar(siteDb(), "select group_concat(ordine_civici order by id) from riordini_vie"), "1,2,3,4");
    // A call with no streets selected is reported as a failure and not as a change of nothing.
    EXPECT_FALSE(ordinamento::RiportaASinistra(Finestra::Comuni, {}, {}).ok);
    // the typed index may equal another street's
    EXPECT_TRUE(ordinamento::CambiaIndice(Finestra::Comuni, 5, 1).ok);
    // Row 3 joins index 1 and no other street is shifted, unlike what Incolla does.
    EXPECT_EQ(indici(), "1,0,1,0");
}

// Queuing every street is one change: a later street refused, or the COMMIT, leaves the lists as
// they were and says it failed.
TEST_F(Spostamenti, TutteInCodaONessuna)
{
    namespace cucitura = zt::spazzata::cucitura;
    const char *righe[] = {"1, 0, 0, 'VIA A', '5', 'M'", "2, 0, 0, 'VIA B', '1', 'M'", "3, 0, 0, 'VIA C', '2', 'M'"};
    // Every run must start from the same rows, because the statement numbers counted in the clean
    // run are used again to choose where the later runs fail.
    const auto daCapo = [&] {
        exec(siteDb(), "delete from riordini_vie");
        for (const char *r : righe)
            exec(siteDb(), QString("insert into riordini_vie (id, ordine_vie, ordine_civici, indirizzo, civico, "
                                   "comune) values (%1)")
                               .arg(r));
    };
    QVector<ordinamento::Area> a{{"M", ""}};
    a[0].spuntata = true;
    const ordinamento::Filtro m = ordinamento::FiltroAree(Finestra::Comuni, a);
    const QString stato = "select group_concat(concat(ordine_vie, '/', ordine_civici) order by id) from riordini_vie";
    // The clean run's statements: its last write before the COMMIT, and the COMMIT.
    daCapo();
    cucitura::Avvia(cucitura::Tipo::Istruzione, 0);
    ASSERT_TRUE(ordinamento::AccodaTutte(Finestra::Comuni, "", m).ok);
    const QList<cucitura::Istruzione> inviate = cucitura::Ferma(cucitura::Tipo::Istruzione, nullptr);
    int ultima = 0, conferma = 0;
    // Positions are counted from 1, so 0 remains free to mean that no such statement was found.
    // Each later update overwrites ultima, which ends up as the last one sent.
    for (int i = 0; i < inviate.size(); ++i) {
        const QString t = inviate[i].testo.trimmed();
        if (t.startsWith("update", Qt::CaseInsensitive))
            ultima = i + 1;
        if (t.compare("COMMIT", Qt::CaseInsensitive) == 0)
            conferma = i + 1;
    }
    ASSERT_EQ(scalar(siteDb(), stato), "1/5,2/1,3/2");
    ASSERT_GT(ultima, 0);
    EXPECT_GT(conferma, ultima) << "one COMMIT after every street";
    // The two points are the last street's write, when the earlier streets have already been
    // written, and the COMMIT itself. A position of 0 is skipped since it does not name a
    // statement.
    for (int k : {ultima, conferma}) {
        if (k == 0)
            continue;
        SCOPED_TRACE(k);
        daCapo();
        // The result starts as a success, so the check below cannot pass merely because the call
        // never assigned it.
        esiti::Esito e = esiti::Esito::Riuscito();
        ASSERT_TRUE(zt::ConIstruzioneFallita(k, [&] { e = ordinamento::AccodaTutte(Finestra::Comuni, "", m); }));
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(scalar(siteDb(), stato), "0/0,0/0,0/0");
    }
}

TEST_F(Spostamenti, IncastraNellIndicePiuBasso)
{
    // VIA A is placed at both 4 and 2 and has one row still at 0, VIA B is not placed at all, and
    // VIA C is not in the list given to the call.
    const char *righe[] = {"1, 4, 2, 'VIA A', '3'", "2, 0, 0, 'VIA A', '5'", "3, 2, 1, 'VIA A', '7B'",
                           "4, 0, 0, 'VIA B', '1'", "5, 3, 1, 'VIA C', 'SNC'"};
    for (const char *r : righe)
        exec(siteDb(),
             QString("insert into riordini_vie (id, ordine_vie, ordine_civici, indirizzo, civico) values (%1)").arg(r));
    QList<int> passi;
    // Progress is reported once for each name in the list, including the blank one and VIA B, for
    // which there is nothing to fit in.
    EXPECT_TRUE(ordinamento::Incastra(Finestra::Comuni, {"VIA A", "VIA B", " "}, [&](int i) { passi << i; }).ok);
    EXPECT_EQ(passi, (QList<int>{1, 2, 3}));
    // The free row of VIA A joins index 2, the lower of the two. The house order of that index is
    // cleared, so row 3 goes from 2/1 to 2/0, while row 1 at index 4 keeps its own.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(ordine_vie, '/', ordine_civici) order by id) from "
                               "riordini_vie"),
              "4/2,2/0,2/0,0/0,3/1");
}

TEST_F(Spostamenti, ViaInteraInCodaEFuori)
{
    // id, street index, house order, street, number, municipality
    const char *righe[] = {"1, 0, 0, 'VIA A', '5', 'M'",   "2, 0, 0, 'VIA A', '12A', 'M'",
                           "3, 0, 0, 'VIA A', 'SNC', 'M'", "4, 0, 0, 'VIA A', '5', 'ALTRO'",
                           "5, 0, 0, '', '1', 'M'",        "6, 0, 0, 'VIA B', NULL, 'M'",
                           "7, 0, 0, 'VIA C', '2', 'M'"};
    for (const char *r : righe)
        exec(siteDb(), QString("insert into riordini_vie (id, ordine_vie, ordine_civici, indirizzo, civico, comune) "
                               "values (%1)")
                           .arg(r));
    QVector<ordinamento::Area> a{{"M", ""}};
    a[0].spuntata = true;
    const ordinamento::Filtro m = ordinamento::FiltroAree(Finestra::Comuni, a);
    const QString stato = "select group_concat(concat(ordine_vie, '/', ordine_civici) order by id) from riordini_vie";

    qint64 spostate = 0;
    // Only rows 1, 2 and 3 are counted, because row 4 has the same street name in another
    // municipality. The house order is the leading number: 12A gives 12 and SNC, which has none,
    // gives 0.
    EXPECT_TRUE(ordinamento::AccodaVia(Finestra::Comuni, "VIA A", m, spostate).ok);
    EXPECT_EQ(spostate, 3);
    // the empty table's first street is 1; the same street of an area not opened stays
    EXPECT_EQ(scalar(siteDb(), stato), "1/5,1/12,1/0,0/0,0/0,0/0,0/0");
    EXPECT_TRUE(ordinamento::TogliVia(Finestra::Comuni, "VIA A", 1, m).ok);
    EXPECT_EQ(scalar(siteDb(), stato), "0/0,0/0,0/0,0/0,0/0,0/0,0/0");

    // the row without a street name is passed over and the run ends
    EXPECT_TRUE(ordinamento::AccodaTutte(Finestra::Comuni, "", m).ok);
    EXPECT_EQ(scalar(siteDb(), stato), "1/5,1/12,1/0,0/0,0/0,2/0,3/2");
    exec(siteDb(), "update riordini_vie set ordine_vie=0, ordine_civici=0");
    // The run starts from the street named here, so VIA A and VIA B are left at 0 and VIA C
    // becomes the first street. An empty name, as in the call above, starts from the beginning.
    EXPECT_TRUE(ordinamento::AccodaTutte(Finestra::Comuni, "VIA C", m).ok);
    EXPECT_EQ(scalar(siteDb(), stato), "0/0,0/0,0/0,0/0,0/0,0/0,1/2");
}

TEST_F(Spostamenti, SalvaSoloNelleLettureDellaLavorazione)
{
    // id, work order, street index, house order, instruction, zone
    const char *letture[] = {"1, 7, 0, 0, 0, 1", "2, 7, 5, 5, 5, 1", "3, 7, 5, 5, 5, 1", "4, 8, 6, 6, 6, 1"};
    for (const char *r : letture)
        exec(siteDb(), QString("insert into letture (id, lavorazione_id, ordine_vie, ordine_civici, "
                               "progressivo_istruzione, zona) values (%1)")
                           .arg(r));
    // row 4 belongs to another work order; row 3 was sent back to the left
    const char *appoggio[] = {"1, 3, 1, 2, 9, 4, 4", "2, 3, 2, 1, 9, 4, 4", "3, 0, 5, 0, 1, 10, 1",
                              "4, 1, 1, 1, 2, 2, 2"};
    for (const char *r : appoggio)
        exec(siteDb(), QString("insert into riordini_vie_da_zonalibro (id, ordine_vie, ordine_civici, "
                               "progressivo_istruzione, zona, libro, pagina) values (%1)")
                           .arg(r));
    // The insert names no columns, so the seven values must match the table's own columns in
    // number and order. The four empty texts only fill the ones this test does not look at.
    exec(siteDb(), "insert into riordini_vie select id, ordine_vie, ordine_civici, '', '', '', '' from "
                   "riordini_vie_da_zonalibro");
    const QString stato = "select group_concat(concat_ws('/', ordine_vie, ordine_civici, progressivo_istruzione, zona, "
                          "libro, pagina) order by id) from letture";

    EXPECT_TRUE(ordinamento::Salva(Finestra::Comuni, "7").ok);
    // From this window only the street index and the house order are saved: reading 1 goes to 3/1
    // and keeps instruction 0 and zone 1. Reading 3 receives the street index 0, so being sent
    // back to the left is saved as well. Reading 4 keeps its 6s although the scratch table has a
    // row for it.
    EXPECT_EQ(scalar(siteDb(), stato), "3/1/0/1/0/0,3/2/5/1/0/0,0/5/5/1/0/0,6/6/6/1/0/0");
    // The window by zone and book also saves instruction, zone, book and page, so reading 1
    // changes from 3/1/0/1/0/0 to 3/1/2/9/4/4.
    EXPECT_TRUE(ordinamento::Salva(Finestra::ZoneLibri, "7").ok);
    EXPECT_EQ(scalar(siteDb(), stato), "3/1/2/9/4/4,3/2/1/9/4/4,0/5/0/1/10/1,6/6/6/1/0/0");

    // With no rows in the scratch table there is nothing to save, and the call must say so with a
    // failure instead of reporting success.
    exec(siteDb(), "delete from riordini_vie");
    const esiti::Esito vuota = ordinamento::Salva(Finestra::Comuni, "7");
    EXPECT_FALSE(vuota.ok);
    EXPECT_EQ(vuota.titolo, "Salvataggio Ordinamento");
}

} // namespace
