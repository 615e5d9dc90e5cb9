// The street-order windows' areas on the real database: the area states, the filter made from the
// ticked areas, the copy into the scratch tables, the reset and the one-user lock (two processes).

#include "addresses/OrdinamentoDiProva.h"
#include "addresses/Ordinamento_Aree.h"
#include "startup/MySql.h"
#include "startup/MySql_Prese.h"
#include "support/ProgramDb.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using ordinamento::Area;
using ordinamento::Finestra;

// Fixture that gives each test the same nine readings: 1 to 8 in work order 7 and 9 alone in work
// order 8. Reading 9 shares ROMA, CENTRO, zone 1 and book 10 with readings 1 and 2, so it turns up
// in a count or a copy as soon as the work order is left out of a query. The other rows bring in a
// quote, a trailing backslash, and empty and null names.
class AreeOrdinamento : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // A dead workstation's claim on another node of a cluster goes once its lease has run out.
        MySql::DurataPresa = 8;
        zt::SvuotaOrdinamento(siteDb());
        // id, work order, municipality, locality, zone, book, street, number, street index
        const char *righe[] = {
            "1, 7, 'ROMA', 'CENTRO', 1, 10, 'VIA A', '1', 0", "2, 7, 'ROMA', 'CENTRO', 1, 10, 'VIA A', '2', 3",
            "3, 7, 'ROMA', 'OSTIA', 1, 11, 'VIA B', '5', 2",  "4, 7, 'ROMA', 'OSTIA', 2, 11, 'VIA B', '7', 2",
            "5, 7, 'SANT''ANNA', '', 2, 20, 'VIA C', '1', 0", "6, 7, 'PAESE\\\\', 'X', 3, 30, 'VIA D', '1', NULL",
            "7, 7, '', '', 3, 30, 'VIA E', '1', 0",           "8, 7, NULL, NULL, 3, 31, 'VIA E', '3', 0",
            "9, 8, 'ROMA', 'CENTRO', 1, 10, 'VIA A', '9', 0",
        };
        // Each string is pasted in as the whole values list, so it must follow the column order
        // here and be valid SQL by itself. The four backslashes of PAESE are two in the statement
        // and one in the stored name.
        for (const char *r : righe)
            exec(siteDb(), QString("insert into letture (id, lavorazione_id, comune, localita, zona, libro, "
                                   "indirizzo, civico, ordine_vie) values (%1)")
                               .arg(r));
    }

    // The order inside group_concat makes the text independent of the order of insertion. An empty
    // table still returns one row, holding NULL, which becomes an empty string; a failed query
    // also returns an empty string but marks the test as failed.
    QString ids(const QString &tabella)
    {
        QSqlQuery q(siteDb());
        EXPECT_TRUE(q.exec("select group_concat(id order by id) from " + tabella));
        return q.next() ? q.value(0).toString() : QString();
    }

    static QVector<Area> aree(Finestra f)
    {
        QVector<Area> a;
        QString errore;
        EXPECT_TRUE(ordinamento::CaricaAree(f, "7", a, errore)) << errore.toStdString();
        return a;
    }
};

TEST(StatoArea, DalleDueConte)
{
    // Equal counts mean ordered, and that check has to win over the one for no ordered readings,
    // or 0 and 0 would come out as NON ORDINATE. Unequal counts are partial as soon as one reading
    // is ordered, even when the first count is 0.
    struct Caso {
        qint64 letture, ordinate;
        const char *stato;
    } casi[] = {{5, 5, "ORDINATE"},
                {5, 0, "NON ORDINATE"},
                {5, 2, "PARZ. ORDINATE"},
                // readings with a null index are not counted but are ordered
                {0, 3, "PARZ. ORDINATE"},
                {0, 0, "ORDINATE"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.stato);
        EXPECT_EQ(ordinamento::StatoArea(c.letture, c.ordinate), c.stato);
    }
}

TEST_F(AreeOrdinamento, AreeDellaLavorazioneConIlLoroStato)
{
    QStringList righe;
    // ROMA CENTRO is partial because reading 1 has index 0 and reading 2 has 3, while both
    // readings of OSTIA have 2. PAESE shows 0 readings because its only one has a null index. The
    // rows are compared as they arrive, so the order of the list is checked too.
    for (const Area &a : aree(Finestra::Comuni))
        righe << a.a + "|" + a.b + "|" + QString::number(a.letture) + "|" +
                     ordinamento::StatoArea(a.letture, a.ordinate);
    // the empty and the null area are grouped apart by the server but both show empty cells
    EXPECT_EQ(righe.join("\n").toStdString(), QString("||1|NON ORDINATE\n||1|NON ORDINATE\nPAESE\\|X|0|PARZ. ORDINATE\n"
                                                      "ROMA|CENTRO|2|PARZ. ORDINATE\nROMA|OSTIA|2|ORDINATE\n"
                                                      "SANT'ANNA||1|NON ORDINATE")
                                                  .toStdString());
    righe.clear();
    // The pair is the key, not the book alone: book 11 appears once under zone 1 for reading 3 and
    // once under zone 2 for reading 4. Book 30 holds readings 6 and 7 but counts 1, since the
    // index of 6 is null.
    for (const Area &a : aree(Finestra::ZoneLibri))
        righe << a.a + "|" + a.b + "|" + QString::number(a.letture);
    EXPECT_EQ(righe.join(" "), "1|10|2 1|11|1 2|11|1 2|20|1 3|30|1 3|31|1");
}

TEST_F(AreeOrdinamento, ApriCopiaSoloLeAreeSpuntateDellaLavorazione)
{
    // An empty half of an area drops out of the condition, so an empty municipality with OSTIA
    // filters on the locality alone. When both halves are empty the COALESCE form is used, which
    // finds the empty names of reading 7 and the null ones of reading 8. Quotes and backslashes in
    // names are doubled.
    struct Caso {
        const char *nome;
        Finestra f;
        QVector<Area> spuntate;
        const char *filtro; // as the user is shown it
        const char *ids;
    } casi[] = {
        {"una", Finestra::Comuni, {{"ROMA", "CENTRO"}}, " and ( ( comune='ROMA' and  localita='CENTRO' ) ) ", "1,2"},
        {"due",
         Finestra::Comuni,
         {{"ROMA", "OSTIA"}, {"SANT'ANNA", ""}},
         " and ( ( comune='ROMA' and  localita='OSTIA' )  or  comune='SANT''ANNA' ) ",
         "3,4,5"},
        {"solo località", Finestra::Comuni, {{"", "OSTIA"}}, " and ( localita='OSTIA' ) ", "3,4"},
        {"barra finale",
         Finestra::Comuni,
         {{"PAESE\\", "X"}},
         " and ( ( comune='PAESE\\\\' and  localita='X' ) ) ",
         "6"},
        {"vuota dopo un'altra",
         Finestra::Comuni,
         {{"ROMA", "CENTRO"}, {"", ""}},
         " and ( ( comune='ROMA' and  localita='CENTRO' )  or  (COALESCE(comune,'')='' and COALESCE(localita,'')='') "
         ") ",
         "1,2,7,8"},
        {"zona e libro",
         Finestra::ZoneLibri,
         {{"1", "11"}, {"3", "31"}},
         " and ( ( zona='1' and  libro='11' )  or  ( zona='3' and  libro='31' ) ) ",
         "3,8"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QVector<Area> a = c.spuntate;
        // An unticked area goes in front and the loop below starts at 1, so it stays unticked. Its
        // name must not appear in the expected filter.
        a.insert(0, Area{"NON", "SPUNTATA"});
        for (int i = 1; i < a.size(); ++i)
            a[i].spuntata = true;
        const ordinamento::Filtro filtro = ordinamento::FiltroAree(c.f, a);
        EXPECT_EQ(filtro.Testo().toStdString(), c.filtro);
        EXPECT_TRUE(ordinamento::ApriAree(c.f, "7", filtro).ok);
        // The table is not emptied between cases, so the exact list also shows that each opening
        // replaces the rows of the one before: 3,4,5 follows 1,2 with nothing left over.
        EXPECT_EQ(ids(ordinamento::TipoDi(c.f).tabella), c.ids);
    }
    // This relies on the zone and book case being the last in the array, because it leaves
    // readings 3 and 8 in the table.
    EXPECT_EQ(scalar(siteDb(), "select concat_ws('|', indirizzo, civico, libro, zona) from riordini_vie_da_zonalibro "
                               "where id=8"),
              "VIA E|3|31|3");
    EXPECT_TRUE(ordinamento::FiltroAree(Finestra::Comuni, {Area{"ROMA", "CENTRO"}}).Vuoto());
}

TEST_F(AreeOrdinamento, UnInserimentoFallitoLasciaLaTabellaComEra)
{
    QVector<Area> a{{"ROMA", "CENTRO"}};
    a[0].spuntata = true;
    ASSERT_TRUE(ordinamento::ApriAree(Finestra::Comuni, "7", ordinamento::FiltroAree(Finestra::Comuni, a)).ok);
    ordinamento::Filtro rotto;
    // The unknown column makes the server refuse the statement. The two rows copied by the good
    // opening above must survive, so emptying the table and filling it again have to succeed or
    // fail together.
    rotto.sql = " and colonna_che_non_esiste=1 ";
    const esiti::Esito e = ordinamento::ApriAree(Finestra::Comuni, "7", rotto);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.titolo, "Apertura località");
    EXPECT_TRUE(
        e.testo.startsWith("Errore imprevisto durante l'apertura della località [ and colonna_che_non_esiste=1 ]"));
    EXPECT_EQ(ids("riordini_vie"), "1,2");
}

TEST_F(AreeOrdinamento, AzzeraSoloLaTabellaDiAppoggio)
{
    QVector<Area> a{{"ROMA", "CENTRO"}, {"ROMA", "OSTIA"}};
    a[0].spuntata = a[1].spuntata = true;
    const ordinamento::Filtro filtro = ordinamento::FiltroAree(Finestra::Comuni, a);
    ASSERT_TRUE(ordinamento::ApriAree(Finestra::Comuni, "7", filtro).ok);
    // The copied rows bring street indexes but no known house order, so one is set here; otherwise
    // a reset that forgot that column could pass.
    exec(siteDb(), "update riordini_vie set ordine_civici=4");
    EXPECT_TRUE(ordinamento::AzzeraAree(Finestra::Comuni, filtro).ok);
    // A sum over no rows would be NULL, so "0" shows both that the rows are still there and that
    // their indexes are cleared.
    EXPECT_EQ(scalar(siteDb(), "select sum(ordine_vie)+sum(ordine_civici) from riordini_vie"), "0");
    EXPECT_EQ(scalar(siteDb(), "select group_concat(ordine_vie order by id) from letture where id<=4"), "0,3,2,2");
}

constexpr const char *variabileFiglio = "ZUX_ORDINAMENTO_FIGLIO";

// The child: another workstation that opens the street-order window and keeps it open.
TEST_F(AreeOrdinamento, Figlio)
{
    // In an ordinary run the variable is not set and the test ends here; without this check it
    // would enter the endless loop below.
    if (qgetenv(variabileFiglio).isEmpty())
        GTEST_SKIP() << "run by the other tests as a child process";
    const bool preso = ordinamento::PrendiTabella(Finestra::Comuni);
    std::printf("PRESO %d\n", preso ? 1 : 0);
    // Output to a pipe is buffered and this process does not end by itself, so without the flush
    // the parent might not see the line it looks for.
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

TEST_F(AreeOrdinamento, UnSoloUtentePerTabellaFinoAllaMorteDellAltro)
{
    QProcess p;
    const QByteArray uscita =
        zt::AvviaPostazione(p, variabileFiglio, "AreeOrdinamento.Figlio", dbs()->main + " " + dbs()->site);
    // The child must really hold the table before going on, or the refusal expected next would
    // prove nothing.
    ASSERT_TRUE(uscita.contains("PRESO 1")) << uscita.toStdString() << p.readAllStandardError().toStdString();

    EXPECT_FALSE(ordinamento::PrendiTabella(Finestra::Comuni));
    // the other kind of window has a table of its own
    EXPECT_TRUE(ordinamento::PrendiTabella(Finestra::ZoneLibri));
    p.kill();
    p.waitForFinished();
    // a dead workstation's claim goes with its connection (on another node, with its lease)
    bool preso = false;
    // Up to 150 attempts with 100 ms after each refusal give about 15 seconds, since the release
    // is not immediate when it depends on the lease.
    for (int i = 0; i < 150 && !preso; ++i) {
        preso = ordinamento::PrendiTabella(Finestra::Comuni);
        if (!preso)
            QThread::msleep(100);
    }
    EXPECT_TRUE(preso);
    ordinamento::LasciaTabella(Finestra::Comuni);
    ordinamento::LasciaTabella(Finestra::ZoneLibri);
}

} // namespace
