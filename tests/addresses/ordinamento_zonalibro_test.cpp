// The zone/book window's own changes in its scratch table: another zone, book and page for an ordered
// street (and the save that carries them into the readings), and the instruction sequence.

#include "addresses/OrdinamentoDiProva.h"
#include "addresses/Ordinamento_Progressivi.h"
#include "addresses/Ordinamento_Spostamenti.h"
#include "addresses/Ordinamento_ZonaLibro.h"
#include "support/ProgramDb.h"
#include "support/TriggerDiProva.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using ordinamento::Finestra;
using ordinamento::RigaProgressivo;

// Accepts whole numbers from 0 to 2147483647 with blanks around them. Decimals, exponents and
// longer expressions are refused, as is one more than the top value.
TEST(ValoriZona, SoloInteriNellaColonna)
{
    struct Caso {
        const char *testo;
        bool ok;
        qint64 valore;
    } casi[] = {{"12", true, 12},         {" 3 ", true, 3},    {"0", true, 0},    {"", false, 0},
                {"A", false, 0},          {"1,5", false, 0},   {"1e3", false, 0}, {"2147483647", true, 2147483647},
                {"2147483648", false, 0}, {"1 or 1", false, 0}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        qint64 v = 0;
        EXPECT_EQ(ordinamento::LeggiValoreZona(c.testo, v), c.ok);
        // A refused text must leave the value at the 0 set above, so this holds for both outcomes.
        EXPECT_EQ(v, c.valore);
    }
}

// Comma and point both work as the decimal mark, and a half goes to the even neighbour: 2,5 gives
// 2 and 3.5 gives 4. The range is tested after rounding, so -0,4 passes as 0 while -1 is refused.
TEST(IndiciProgressivi, NumeriArrotondatiNelCampo)
{
    struct Caso {
        const char *testo;
        bool ok;
        qint64 valore;
    } casi[] = {{"7", true, 7},           {"2,5", true, 2}, {"3.5", true, 4},
                {"-0,4", true, 0},        {"-1", false, 0}, {"4294967295", true, 4294967295LL},
                {"4294967296", false, 0}, {"x", false, 0}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        qint64 v = 0;
        EXPECT_EQ(ordinamento::LeggiProgressivo(c.testo, v), c.ok);
        EXPECT_EQ(v, c.valore);
    }
}

// Three rows of one street whose new index equals the previous one, which is the state of a grid
// with no change made.
QVector<RigaProgressivo> Tre()
{
    QVector<RigaProgressivo> r;
    for (int i = 1; i <= 3; ++i)
        r.append({QString::number(i), QString::number(i), "VIA PO", "1", "", "", "", QString::number(i), i});
    return r;
}

// Writes each row as new<previous in grid order, so "1<2" is a row that had index 2 and will get
// 1.
QString Indici(const QVector<RigaProgressivo> &righe)
{
    QStringList t;
    for (const RigaProgressivo &r : righe)
        t << r.nuovo + "<" + r.precedente;
    return t.join(" ");
}

// A move swaps two neighbouring rows but leaves the new indexes where they stand. From 1<1 2<2
// 3<3, row 0 down gives 1<2 2<1 3<3, then row 1 down gives 1<2 2<3 3<1.
TEST(IndiciProgressivi, SpostamentiTengonoINuoviAlPosto)
{
    struct Caso {
        const char *nome;
        QList<QPair<int, bool>> mosse; // row, down
        const char *dopo;
        bool ultimaMossa;
    } casi[] = {
        {"primo giu due volte", {{0, true}, {1, true}}, "1<2 2<3 3<1", true},
        {"giu e su", {{1, true}, {2, false}}, "1<1 2<2 3<3", true},
        {"ultimo giu", {{2, true}}, "1<1 2<2 3<3", false},
        {"primo su", {{0, false}}, "1<1 2<2 3<3", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QVector<RigaProgressivo> r = Tre();
        bool ok = false;
        // Only the answer to the last move is kept. A move past either end answers false and
        // changes nothing.
        for (const auto &m : c.mosse)
            ok = ordinamento::SpostaProgressivo(r, m.first, m.second);
        EXPECT_EQ(ok, c.ultimaMossa);
        EXPECT_EQ(Indici(r).toStdString(), c.dopo);
    }
    // A single row has no neighbour to change places with.
    QVector<RigaProgressivo> uno = Tre().mid(0, 1);
    EXPECT_FALSE(ordinamento::SpostaProgressivo(uno, 0, true));
    QVector<RigaProgressivo> vuoto = Tre();
    // A row without a previous index cannot be moved either, even with a neighbour below it.
    vuoto[0].precedente.clear();
    EXPECT_FALSE(ordinamento::SpostaProgressivo(vuoto, 0, true));
}

// An empty grid is refused first, then a grid where no new index differs from its previous one,
// then a grid that belongs to another street.
TEST(IndiciProgressivi, ControlliPrimaDiScrivere)
{
    QVector<RigaProgressivo> r = Tre();
    EXPECT_EQ(ordinamento::ControllaProgressivi({}, "VIA PO", "VIA PO").testo.toStdString(),
              "La griglia dei progressivi è vuota effettuare un filtro su una via ordinata!");
    EXPECT_TRUE(ordinamento::ControllaProgressivi(r, "VIA PO", "VIA PO").testo.startsWith("Non sono state effettuate"));
    // One differing row is enough to count as a change; the value itself is not checked here
    // against the other rows.
    r[1].nuovo = "9";
    EXPECT_TRUE(ordinamento::ControllaProgressivi(r, "VIA PO", "VIA PO").ok);
    // With no street selected there is nothing to disagree with the grid's street, so the check
    // passes.
    EXPECT_TRUE(ordinamento::ControllaProgressivi(r, "", "VIA PO").ok);
    // The first street is the one selected now and the second the one the grid was filled for; the
    // message names them in that order.
    const esiti::Esito e = ordinamento::ControllaProgressivi(r, "VIA PIAVE", "VIA PO");
    EXPECT_EQ(e.tipo, "!");
    EXPECT_EQ(e.testo.toStdString(),
              "ATTENZIONE non è possibile aggiornare la griglia dei progressivi perchè è stata "
              "selezionata una via ordinata differente: \nVIA PIAVE\nRispetto alla via: \nVIA PO");
}

// Fills the scratch table and the readings with the same rows, so that a test can tell what
// changes at once from what changes with the save.
class ZonaLibro : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        zt::SvuotaOrdinamento(siteDb());
    }
    // id, street, house number, zone, book, page, street index, instruction, flat
    void righe(const QStringList &valori)
    {
        // Each string holds the first nine column values as SQL text; the house-number index is 1
        // for every row.
        for (const QString &v : valori) {
            exec(siteDb(), "insert into riordini_vie_da_zonalibro (id, indirizzo, civico, zona, libro, pagina, "
                           "ordine_vie, progressivo_istruzione, interno, ordine_civici) values (" +
                               v + ", 1)");
            // Copies the scratch row just written into the readings under the same id and work
            // order 7. The text before the first comma is that id, so it must stay the first
            // value.
            exec(siteDb(), "insert into letture (id, lavorazione_id, indirizzo, civico, zona, libro, pagina, "
                           "ordine_vie, progressivo_istruzione, interno, ordine_civici) select id, 7, indirizzo, "
                           "civico, zona, libro, pagina, ordine_vie, progressivo_istruzione, interno, ordine_civici "
                           "from riordini_vie_da_zonalibro where id=" +
                               v.section(',', 0, 0));
        }
    }
    // Writes each row as id:zone-book-page@street index/house-number index/instruction. For
    // example "1:1-10-3@2/1/0" is row 1 on page 3, second street.
    QString stato(const char *tabella)
    {
        return scalar(siteDb(), QString("select group_concat(concat(id, ':', zona, '-', libro, '-', pagina, '@', "
                                        "ordine_vie, '/', ordine_civici, '/', progressivo_istruzione) order by id "
                                        "separator ' ') from %1")
                                    .arg(tabella));
    }
};

TEST_F(ZonaLibro, CambiaSoloLaPaginaTrovataESalvaNelleLetture)
{
    righe({"1, 'VIA D''ORO', '1', 1, 10, 3, 2, 0, ''", "2, 'VIA D''ORO', '3', 1, 10, 4, 2, 0, ''",
           "3, 'VIA D''ORO', '5', 1, 10, 3, 2, 0, ''", "4, 'VIA PO', '5', 1, 10, 3, 1, 0, ''"});
    ordinamento::ZonaLibroPagina attuale;
    QString errore;
    // No row of this street has index 5. Not finding one returns false with an empty error, which
    // keeps it apart from a failed read.
    EXPECT_FALSE(ordinamento::LeggiZonaLibroPagina("VIA D'ORO", 5, attuale, errore));
    EXPECT_TRUE(errore.isEmpty());
    ASSERT_TRUE(ordinamento::LeggiZonaLibroPagina("VIA D'ORO", 2, attuale, errore));
    // The street has readings on pages 3 and 4, and page 3 is the one offered for the change.
    EXPECT_EQ(attuale.pagina, 3);
    EXPECT_EQ(ordinamento::DomandaCambio("VIA D'ORO", attuale, {2, 20, 30}).toStdString(),
              "Attenzione! Si vuole procedere alla sostituzione dei valori: \nZona=1 Libro=10 Pagina=3\ncon i nuovi "
              "valori di: \nZona=2 Libro=20 Pagina=30\nAppartenenti alla via: VIA D'ORO\nSi intende procedere?");
    qint64 cambiate = 0;
    ASSERT_TRUE(ordinamento::CambiaZonaLibroPagina("VIA D'ORO", 2, attuale, {2, 20, 30}, cambiate).ok);
    // Rows 1 and 3 match street, index, zone, book and page. Row 2 is on page 4 and row 4 is on
    // the same page but in another street, so both stay. The changed rows also lose their place in
    // the order: 2/1 becomes 0/0.
    EXPECT_EQ(cambiate, 2);
    EXPECT_EQ(stato("riordini_vie_da_zonalibro").toStdString(),
              "1:2-20-30@0/0/0 2:1-10-4@2/1/0 3:2-20-30@0/0/0 4:1-10-3@1/1/0");
    // the readings change only with the save, and then take the new zone, book and page too
    EXPECT_EQ(stato("letture").toStdString(), "1:1-10-3@2/1/0 2:1-10-4@2/1/0 3:1-10-3@2/1/0 4:1-10-3@1/1/0");
    // The save takes the readings of work order 7, the number given to them in righe().
    ASSERT_TRUE(ordinamento::Salva(Finestra::ZoneLibri, "7").ok);
    EXPECT_EQ(stato("letture").toStdString(), "1:2-20-30@0/0/0 2:1-10-4@2/1/0 3:2-20-30@0/0/0 4:1-10-3@1/1/0");
}

TEST_F(ZonaLibro, UnCambioFallitoLoDice)
{
    righe({"1, 'VIA PO', '1', 1, 10, 3, 2, 0, ''"});
    // The trigger rejects every update of the scratch table, so the change fails in the database
    // itself and not in an earlier check.
    zt::TriggerDiProva t(siteDb(), "rifiuta_zona",
                         "before update on riordini_vie_da_zonalibro for each row begin signal sqlstate '45000' set "
                         "message_text='rifiutato'; end");
    qint64 cambiate = 0;
    // The current values must match the row inserted above: a row trigger does not fire for an
    // update that finds no rows.
    const esiti::Esito e = ordinamento::CambiaZonaLibroPagina("VIA PO", 2, {1, 10, 3}, {2, 20, 30}, cambiate);
    EXPECT_FALSE(e.ok);
    // The trailing blank belongs to the expected title.
    EXPECT_EQ(e.titolo, "CAMBIO Zona Libro Pagina ");
    EXPECT_TRUE(e.testo.startsWith("Errore imprevisto durante il cambio della zona, libro e pagina sulla via ordinata "
                                   "[VIA PO]  errore: ["));
}

// Reads the sequence of one street index and writes it back row by row; the id is what keeps
// identical readings apart.
TEST_F(ZonaLibro, ProgressiviLettiEScrittiPerId)
{
    // three alike readings at one door (told apart only by id) and one at another flat; another street
    righe({"1, 'VIA PO', '1', 1, 10, 3, 2, 5, ''", "2, 'VIA PO', '1', 1, 10, 3, 2, 5, ''",
           "3, 'VIA PO', '1', 1, 10, 3, 2, 5, ''", "4, 'VIA PO', '1', 1, 10, 3, 2, 1, 'B'",
           "5, 'VIA PIAVE', '1', 1, 10, 3, 3, 0, ''"});
    QVector<RigaProgressivo> r;
    QString errore;
    ASSERT_TRUE(ordinamento::LeggiProgressivi(2, {}, r, errore)) << errore.toStdString();
    // The rows come sorted by instruction, so reading 4, with 1, stands first although it was
    // inserted after the others.
    EXPECT_EQ(Indici(r).toStdString(), "1<1 5<5 5<5 5<5");
    EXPECT_EQ(r[0].interno, "B");
    // a rotation among the alike readings: 4 is first, the others get 2, 3, 4
    r[1].nuovo = "2";
    r[2].nuovo = "3";
    r[3].nuovo = "4";
    qint64 scritte = 0;
    ASSERT_TRUE(ordinamento::ApplicaProgressivi(r, 2, scritte).ok);
    // Reading 4 keeps its 1 and is not written; only the three rows whose index differs are
    // counted.
    EXPECT_EQ(scritte, 3);
    // In id order, readings 1 to 3 now hold 2, 3 and 4, reading 4 still 1, and reading 5 of the
    // other street its 0.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(progressivo_istruzione order by id) from riordini_vie_da_zonalibro")
                  .toStdString(),
              "2,3,4,1,0");
}

TEST_F(ZonaLibro, ProgressiviInUnaTransazione)
{
    righe({"1, 'VIA PO', '1', 1, 10, 3, 2, 1, ''", "2, 'VIA PO', '1', 1, 10, 3, 2, 2, 'B'"});
    QVector<RigaProgressivo> r;
    QString errore;
    ASSERT_TRUE(ordinamento::LeggiProgressivi(2, {}, r, errore));
    // Swapping the two new indexes makes both rows differ from their previous ones, so both have
    // to be written.
    std::swap(r[0].nuovo, r[1].nuovo);
    // Only reading 2 is refused, so the update of reading 1 can go through before the failure.
    zt::TriggerDiProva t(siteDb(), "rifiuta_progressivo",
                         "before update on riordini_vie_da_zonalibro for each row begin if new.id = 2 then signal "
                         "sqlstate '45000' set message_text='rifiutato'; end if; end");
    qint64 scritte = 0;
    EXPECT_FALSE(ordinamento::ApplicaProgressivi(r, 2, scritte).ok);
    // One refused row undoes them all: the count is 0 and the table still holds 1 and 2.
    EXPECT_EQ(scritte, 0);
    EXPECT_EQ(
        scalar(siteDb(), "select group_concat(progressivo_istruzione order by id) from riordini_vie_da_zonalibro"),
        "1,2");
}

} // namespace
