// The readings of a work order as the readings panel reads them: the filters' condition, the
// grouped views counted by the database, the paged model and its column schemas.

#include "mainwindow/grid/Griglia_Colonne.h"
#include "mainwindow/grid/Griglia_Modello.h"
#include "mainwindow/grid/Letture_Filtri.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/LettureDiProva.h"
#include "support/ProgramDb.h"

#include <QAbstractItemModelTester>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The paging test depends on this number: 3000 readings in pages of 500 make 6 pages, the last one
// numbered 5.
constexpr int N = 3000;

class LettureTest : public zt::ProgramDbTest {
protected:
    // Static, so the 3000 readings are created once and shared by the tests of this class. A test
    // that changes rows must put them back.
    static inline bool creata = false;
    // Filled by CreaLavorazione. Its stati array is indexed in the order NUL, RIS, ASS, CAR, LET,
    // SEL, SPE.
    static inline zt::ConteggiProva conti;
    // Kept after creation because zt::Lettura(lav, i) works out reading i again from it, which
    // gives the tests their expected values without asking the database.
    static inline zt::LavorazioneDiProva lav;

    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        if (!creata) {
            lav.progressivo = 7;
            lav.letture = N;
            lav.file = 3;
            lav.carichi = 4;
            QString errore;
            ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), lav, &conti, &errore)) << errore.toStdString();
            // Reached only when the creation succeeded: a failed ASSERT_TRUE leaves SetUp earlier,
            // and the next test tries again.
            creata = true;
        }
    }

    // The number of readings the filters' condition picks.
    qint64 conta(const letture::Filtri &f)
    {
        QString where, errore;
        // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void.
        EXPECT_TRUE(letture::Condizione(f, "letture", "7", where, &errore)) << errore.toStdString();
        return scalar(siteDb(), "select count(*) from letture where " + where).toLongLong();
    }

    // Counts the same readings in C++, with a predicate instead of SQL, so a mistake in the built
    // condition cannot hide in the expected number.
    static qint64 attese(const std::function<bool(const zt::LetturaProva &)> &vale)
    {
        qint64 n = 0;
        for (int i = 0; i < N; ++i)
            n += vale(zt::Lettura(lav, i)) ? 1 : 0;
        return n;
    }
};

letture::Filtri tutte()
{
    // Starting point for tests of the other fields: with no state excluded, a smaller count can
    // come only from the field set on top.
    letture::Filtri f;
    f.stato = letture::TuttiGliStati;
    return f;
}

TEST_F(LettureTest, IlFiltroDiStatoContaLeLettureDiOgniStato)
{
    // The position in this list is the index into conti.stati, so the order must not change on one
    // side alone.
    const QStringList stati = {"NUL", "RIS", "ASS", "CAR", "LET", "SEL", "SPE"};
    qint64 totale = 0;
    for (int s = 0; s < stati.size(); ++s) {
        SCOPED_TRACE(stati[s].toStdString());
        letture::Filtri f;
        f.stato = stati[s];
        EXPECT_EQ(conta(f), conti.stati[size_t(s)]);
        totale += conti.stati[size_t(s)];
    }
    // The seven counts must add up to the unfiltered count and to N: a reading in an eighth state,
    // or one picked by two filters, would break the sum.
    EXPECT_EQ(conta(tutte()), totale);
    EXPECT_EQ(totale, N);
    // The start of the system filters on NUL, ordered by sequence.
    EXPECT_EQ(letture::FiltriIniziali().stato, "NUL");
    EXPECT_EQ(letture::FiltriIniziali().ordine, "sequenza");
}

TEST_F(LettureTest, IFiltriDiTestoScelgonoLeLettureGiuste)
{
    // A case states one condition twice: imposta writes it into the filters, vale says which
    // generated readings it should pick.
    struct Caso {
        const char *nome;
        std::function<void(letture::Filtri &)> imposta;
        std::function<bool(const zt::LetturaProva &)> vale;
    };
    // The cases also fix how text is matched: "seriate" finds SERIATE whatever the case, "2404" is
    // the beginning of a cap, and "dell'orto" is found inside VIA DELL'ORTO.
    const Caso casi[] = {
        {"comune", [](letture::Filtri &f) { f.comune = "seriate"; }, [](auto &r) { return r.comune == "SERIATE"; }},
        {"provincia", [](letture::Filtri &f) { f.provincia = "BS"; }, [](auto &r) { return r.provincia == "BS"; }},
        {"cap", [](letture::Filtri &f) { f.cap = "2404"; }, [](auto &r) { return r.cap.startsWith("2404"); }},
        {"localita con apostrofo", [](letture::Filtri &f) { f.localita = "SANT'ANNA"; },
         [](auto &r) { return r.localita == "SANT'ANNA"; }},
        {"indirizzo con apostrofo", [](letture::Filtri &f) { f.indirizzo = "dell'orto"; },
         [](auto &r) { return r.indirizzo == "VIA DELL'ORTO"; }},
        {"indirizzo e comune",
         [](letture::Filtri &f) {
             // Two fields narrow the result together: a reading in VIA ROMA of another town must
             // not be counted.
             f.indirizzo = "ROMA";
             f.comune = "BERGAMO";
         },
         [](auto &r) { return r.indirizzo == "VIA ROMA" && r.comune == "BERGAMO"; }},
        {"matricola", [](letture::Filtri &f) { f.matricola = "MT00000123"; },
         [](auto &r) { return r.matricola == "MT00000123"; }},
        {"pdr", [](letture::Filtri &f) { f.pdr = "1400007000042"; }, [](auto &r) { return r.pdr == 1400007000042; }},
        {"codice utente", [](letture::Filtri &f) { f.codiceUtente = "700999"; },
         [](auto &r) { return r.codiceUtente == 700999; }},
        {"data lettura", [](letture::Filtri &f) { f.dataLettura = "03/11/2026"; },
         [](auto &r) { return r.dataLettura == "03/11/2026"; }},
        {"campo uguale",
         [](letture::Filtri &f) {
             f.campo = "terminale";
             f.operatore = "=";
             f.valore = "12";
         },
         [](auto &r) { return r.terminale == 12; }},
        {"campo maggiore numerico",
         [](letture::Filtri &f) {
             // The comparison has to be numeric. Compared as text, 10 would come before 2 and be
             // left out.
             f.campo = "zona";
             f.operatore = ">";
             f.valore = "2";
         },
         [](auto &r) { return r.zona > 2; }},
        {"campo contiene",
         [](letture::Filtri &f) {
             f.campo = "utente";
             f.operatore = "contiene";
             f.valore = "E 29";
         },
         [](auto &r) { return r.utente.contains("E 29"); }},
        {"campo vuoto",
         [](letture::Filtri &f) {
             // The column comune_nuovo is checked against the generator's condominio, which is the
             // value the readings carry there.
             f.campo = "comune_nuovo";
             f.operatore = "è vuoto";
         },
         [](auto &r) { return r.condominio.isEmpty(); }},
        {"accessibilità N e P",
         [](letture::Filtri &f) {
             // The two flags widen each other: a reading with either N or P is picked, while
             // joining them with "and" would find none.
             f.accN = true;
             f.accP = true;
         },
         [](auto &r) { return r.acc == "N" || r.acc == "P"; }},
        {"file", [](letture::Filtri &f) { f.qFile = " and indice_file in (702,703) "; },
         [](auto &r) { return r.file == 702 || r.file == 703; }},
        {"valore con apice e barra", [](letture::Filtri &f) { f.indirizzo = "x\\' or '1'='1"; },
         [](auto &) { return false; }},
    };
    // In the last case the quote and the backslash must stay part of the searched text. If the
    // quote ended the SQL string, the rest would be read as a condition; as plain text it matches
    // nothing, so the count is 0.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // A new set of filters for each case, so that no field remains from the one before.
        letture::Filtri f = tutte();
        c.imposta(f);
        EXPECT_EQ(conta(f), attese(c.vale));
    }
}

TEST_F(LettureTest, UnCampoCheNonEsisteNonEntraNellaQuery)
{
    letture::Filtri f = tutte();
    f.campo = "stato; drop table letture";
    QString where, errore;
    // A column name goes into the query as SQL text, so an unknown one makes Condizione return
    // false with a message instead of building a condition.
    EXPECT_FALSE(letture::Condizione(f, "letture", "7", where, &errore));
    EXPECT_FALSE(errore.isEmpty());
    // The work order number is checked in the same way: "7 or 1=1" is not a number and is refused,
    // although the filters are valid.
    EXPECT_FALSE(letture::Condizione(tutte(), "letture", "7 or 1=1", where, &errore));
    // An order by an unknown column is dropped, the known ones stay.
    EXPECT_EQ(letture::Ordinamento("comune desc, nonesiste, civico; delete", "letture"), "comune desc");
    // A piece of the order is judged whole. Above, "civico; delete" is dropped even though civico
    // alone, as here, is a known column and is kept.
    EXPECT_EQ(letture::Ordinamento("indirizzo, civico", "letture"), "indirizzo, civico");
}

// Each view is compared with the same grouping done in C++: the number of rows must equal the
// number of distinct keys, and the tot column must add up to the readings counted.
TEST_F(LettureTest, LeVisteRaggruppateContanoNelDatabase)
{
    struct Caso {
        int vista;
        std::function<QString(const zt::LetturaProva &)> chiave; // the view's address keys
        // The condominium view leaves out readings without a condominium, so the expected groups
        // must skip them too.
        bool soloCondomini = false;
    };
    const Caso casi[] = {
        {letture::VistaVieCivici,
         [](auto &r) { return r.indirizzo + "|" + r.civico + "|" + r.localita + "|" + r.comune; }},
        {letture::VistaVie, [](auto &r) { return r.indirizzo + "|" + r.localita + "|" + r.comune; }},
        {letture::VistaLocalita, [](auto &r) { return r.localita + "|" + r.comune; }},
        {letture::VistaComuni, [](auto &r) { return r.comune; }},
        {letture::VistaCap, [](auto &r) { return r.cap; }},
        {letture::VistaProvince, [](auto &r) { return r.provincia; }},
        {letture::VistaZone, [](auto &r) { return QString::number(r.zona) + "|" + QString::number(r.libro); }},
        {letture::VistaCondomini, [](auto &r) { return r.condominio + "|" + r.comune; }, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(letture::TitoloVista(c.vista).toStdString());
        // A set, so that a key met again adds no group, while letti still counts the reading
        // behind it.
        QSet<QString> gruppi;
        qint64 letti = 0;
        for (int i = 0; i < N; ++i) {
            const zt::LetturaProva r = zt::Lettura(lav, i);
            // FiltriIniziali, used for the query below, picks the NUL state, so readings in other
            // states are skipped here as well.
            if (r.stato != "NUL" || (c.soloCondomini && r.condominio.isEmpty()))
                continue;
            gruppi.insert(c.chiave(r));
            ++letti;
        }
        QString where;
        ASSERT_TRUE(letture::Condizione(letture::FiltriIniziali(), "letture", "7", where));
        griglia::ModelloPaginato m;
        // A page of 100000 rows is larger than the 3000 readings, so the groups fit on one page
        // and the loop over rowCount sees them whole.
        ASSERT_TRUE(m.Apri(letture::InterrogazioneVista(c.vista, "letture", where), 100000));
        EXPECT_EQ(m.Totale(), gruppi.size());
        const int tot = m.IndiceColonna("tot");
        qint64 somma = 0;
        for (int r = 0; r < m.rowCount(); ++r) {
            somma += m.Testo(r, tot).toLongLong();
            EXPECT_EQ(m.Testo(r, m.IndiceColonna("stato")), "NUL");
        }
        // The number of groups could be right with a reading lost or counted twice inside one of
        // them; the sum shows that.
        EXPECT_EQ(somma, letti);
        // These keys must exist in every view, whatever columns it groups by.
        for (const char *k : {"stato", "carico", "term", "tot"})
            EXPECT_GE(m.IndiceColonna(k), 0) << k;
    }
}

TEST_F(LettureTest, IlModelloLeggeUnaPaginaAllaVolta)
{
    QString where;
    ASSERT_TRUE(letture::Condizione(tutte(), "letture", "7", where));
    const auto colonne =
        griglia::ColonneSchema("sequenza,stato,utente,comune", "", griglia::ColonneTabellaLetture("letture"));
    griglia::ModelloPaginato m;
    // Qt's tester follows the model's signals and indexes and aborts at the first inconsistency.
    // Declared after the model, it is destroyed before it.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(m.Apri(letture::InterrogazioneLetture(colonne, "letture", where, "sequenza"), 500));
    EXPECT_EQ(m.Totale(), N);
    EXPECT_EQ(m.NumeroPagine(), 6);
    EXPECT_EQ(m.rowCount(), 500);
    // The key is asked in capitals although the schema has it in lower case: the search ignores
    // case.
    const int seq = m.IndiceColonna("SEQUENZA");
    ASSERT_GE(seq, 0);
    EXPECT_EQ(m.Testo(0, seq), "1");
    ASSERT_TRUE(m.VaiAPagina(2));
    // Pages count from 0, so page 2 skips 2 x 500 = 1000 readings and runs from sequence 1001 to
    // 1500.
    EXPECT_EQ(m.Testo(0, seq), "1001");
    EXPECT_EQ(m.Testo(499, seq), "1500");
    ASSERT_TRUE(m.VaiAPagina(99)); // past the end: the last page
    EXPECT_EQ(m.Pagina(), 5);
    EXPECT_EQ(m.Testo(m.rowCount() - 1, seq), QString::number(N));
    // Sorting is done by the database and starts from the first page.
    ASSERT_TRUE(m.Ordina(seq, false));
    // The model was on page 5. After sorting downwards it is back on page 0, whose first row is
    // now the last reading, 3000.
    EXPECT_EQ(m.Pagina(), 0);
    EXPECT_EQ(m.Testo(0, seq), QString::number(N));
    // id and stato are always there, hidden when the schema does not show them.
    const int id = m.IndiceColonna("id");
    ASSERT_GE(id, 0);
    // id was not among the four columns asked for, so it was added hidden; stato was asked for and
    // remains visible.
    EXPECT_TRUE(m.Colonne()[id].nascosta);
    EXPECT_FALSE(m.Colonne()[m.IndiceColonna("stato")].nascosta);
    m.ImpostaTesto(0, m.IndiceColonna("stato"), "RIS");
    EXPECT_EQ(m.Testo(0, m.IndiceColonna("stato")), "RIS");
    m.Svuota();
    EXPECT_EQ(m.rowCount(), 0);
}

// The page keeps the keys of its rows and reads the rest in blocks when a cell is asked for.
// Changes made in between may therefore show inside a row, but they never move the rows.
TEST_F(LettureTest, UnaPaginaTieneLeSueLettureMentreAltriLeCambiano)
{
    QString where;
    ASSERT_TRUE(letture::Condizione(letture::FiltriIniziali(), "letture", "7", where));
    const auto colonne = griglia::ColonneSchema("sequenza,stato,utente", "", griglia::ColonneTabellaLetture("letture"));
    const griglia::Interrogazione q = letture::InterrogazioneLetture(colonne, "letture", where, "sequenza");
    // This key is what allows a page to hold on to its rows: without one there would be nothing to
    // find a changed reading by.
    EXPECT_EQ(q.chiave, "id");
    griglia::ModelloPaginato m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(m.Apri(q, 300));
    ASSERT_EQ(m.rowCount(), 300);
    const int seq = m.IndiceColonna("sequenza"), stato = m.IndiceColonna("stato"), id = m.IndiceColonna("id");
    // Asking for the first cell reads the first block; the last one is read next, which leaves the
    // middle of the page unread.
    EXPECT_EQ(m.Testo(0, seq), "1");
    // Another workstation reserves a reading of a block not read yet, and deletes another one.
    const QString ultima = m.Testo(299, id); // reads the last block
    // Same state and order as the page, so offset 150 is the reading of model row 150, and offset
    // 151 the one after it.
    const QString riservata = scalar(siteDb(), "select id from letture where progressivo=7 and stato='NUL' "
                                               "order by sequenza limit 1 offset 150");
    const QString cancellata = scalar(siteDb(), "select id from letture where progressivo=7 and stato='NUL' "
                                                "order by sequenza limit 1 offset 151");
    exec(siteDb(), "update letture set stato='RIS' where id=" + riservata);
    // The whole row is copied before the deletion, because the readings are shared with the other
    // tests. A temporary table belongs to its connection, so the copy must be made and used on the
    // same one.
    exec(siteDb(), "create temporary table copia as select * from letture where id=" + cancellata);
    exec(siteDb(), "delete from letture where id=" + cancellata);
    // The page keeps its rows: the reserved one shows its new state, the deleted one its key alone.
    EXPECT_EQ(m.Testo(150, id), riservata);
    EXPECT_EQ(m.Testo(150, stato), "RIS");
    EXPECT_EQ(m.Testo(151, id), cancellata);
    EXPECT_EQ(m.Testo(151, seq), "");
    EXPECT_EQ(m.Testo(299, id), ultima);
    // The copy brings back the reading with its old id, and the state set to RIS returns to NUL on
    // the next line; the final count relies on both.
    exec(siteDb(), "insert into letture select * from copia");
    exec(siteDb(), "update letture set stato='NUL' where id=" + riservata);
    // Counting again sees the table as it is.
    ASSERT_TRUE(m.Aggiorna());
    EXPECT_EQ(m.Totale(), conti.stati[0]);
}

TEST_F(LettureTest, UnoSchemaSceglieLeColonneEUnoVuotoLeMostraTutte)
{
    const QStringList tabella = griglia::ColonneTabellaLetture("letture");
    ASSERT_GT(tabella.size(), 100);
    const auto schema = griglia::ColonneSchema(" utente , indirizzo,nonesiste,civico", "4000,6000,1,900", tabella);
    // The names are trimmed and nonesiste is dropped, which leaves utente, indirizzo and civico,
    // followed by the two columns the panel always needs.
    ASSERT_EQ(schema.size(), 5); // three shown, id and stato hidden
    EXPECT_EQ(schema[0].chiave, "utente");
    EXPECT_EQ(schema[0].larghezza, 4000);
    EXPECT_EQ(schema[1].larghezza, 6000);
    EXPECT_EQ(schema[2].chiave, "civico");
    EXPECT_EQ(schema[2].larghezza, 900); // widths follow their column, the unknown one is dropped with its width
    // Only the widths of the shown columns are written back: five columns here, three widths.
    EXPECT_EQ(griglia::LarghezzeDaColonne(schema), "4000,6000,900");
    const auto tutte = griglia::ColonneSchema("", "", tabella);
    EXPECT_EQ(tutte.size(), tabella.size());
    EXPECT_TRUE(griglia::ColonnaLettureNumerica("pdr"));
    EXPECT_FALSE(griglia::ColonnaLettureNumerica("utente"));
    EXPECT_EQ(griglia::TitoloColonnaLetture("localita"), "Località");
}

} // namespace
