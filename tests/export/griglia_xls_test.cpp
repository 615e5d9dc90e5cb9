// Spreadsheet results: the row a record finds in the client's workbook, the protections of the
// frame (headers, width, records that match no row) and the clients' layouts.

#include "export/grids/Griglia_Xls_Out.h"
#include "export/layouts/Layout_Xls.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "support/LogCatturato.h"
#include "support/StampaQt.h"

#include <gtest/gtest.h>

namespace {

using namespace esportazione;

// Test bench holding what one export context needs: grid, contract record, reading, key index and
// a fake back end. The tests set its fields first, then call riempi or trova, which build a fresh
// context from the current values. The grid and the index outlive those contexts, so consecutive
// calls work on the same rows.
struct Banco {
    GrigliaXls g;
    Fuzioni::RecordAppalto a;
    RecordLettura l;
    IndiceChiaviXls indice;
    QStringList pagine;       // addresses asked of the back end
    QString risposta;         // what the back end answers
    bool senzaPagina = false; // the page fails (no answer, or an error status)
    bool conIndice = true;

    // The rows go in before SetCols, so colonne sets the final width of the filled grid. With the
    // default of -1 the width stays as AggiungiRiga left it.
    Banco(const QString &cliente, const QList<QStringList> &righe, int colonne = -1)
    {
        a.ente_nome = cliente;
        a.riempire_da_colonna_per_file_tipo_4 = 1;
        for (const QStringList &r : righe)
            g.AggiungiRiga(r);
        if (colonne >= 0)
            g.SetCols(colonne);
    }
    ContestoXls contesto()
    {
        ServiziXls s;
        // The lambda captures this, so the bench must stay in place and alive while a context made
        // from it is in use. The address is noted before the failure test, so pagine also counts
        // requests that fail. A missing optional means the page failed, while an empty string is
        // still an answer.
        s.pagina = [this](const QString &url, const QStringList &) -> std::optional<QString> {
            pagine << url;
            if (senzaPagina)
                return std::nullopt;
            return risposta;
        };
        // The 5 is the contract's position: CelleDeiClienti stores its contract in
        // TabellaAppalti[5] to agree with it. A null index pointer makes the lookup work without
        // the index.
        return ContestoXls{g, a, 5, 3, l, "PROVA", s, conIndice ? &indice : nullptr};
    }
    // Runs the whole frame, from the choice of the row to the writing of its cells. The outcome
    // carries both a state and the row number.
    EsitoRigaXls riempi(const QString &record)
    {
        ContestoXls c = contesto();
        return RIEMPI_GRIGLIA_XLS_OUT(c, record, ";");
    }
    // Runs the key lookup alone and gives the zero-based row, or -1 when no row matches.
    int trova(const QString &record)
    {
        ContestoXls c = contesto();
        return TrovaRigaXlsOut(c, record, ";");
    }
    void valori(const QList<QPair<QString, QString>> &v)
    {
        for (const auto &p : v)
            l.Imposta(p.first, p.second);
    }
};

// Makes n numbered fields, so a cell's text tells which field it came from: campi(3, "x") gives
// x0, x1, x2.
QStringList campi(int n, const QString &prefisso = "f")
{
    QStringList c;
    for (int i = 0; i < n; ++i)
        c << prefisso + QString::number(i);
    return c;
}

// The key of a record against the key cells of the rows, with and without the workbook's index.
struct CasoChiave {
    const char *nome, *cliente;
    QList<QStringList> righe;
    QString record;
    int attesa;
};

// The parameter says whether the bench hands over its index. Both runs share one table of cases,
// so the indexed and the plain lookup must agree on the row.
class Chiavi : public testing::TestWithParam<bool> {};

TEST_P(Chiavi, IlRecordTrovaLaSuaRiga)
{
    // Keys are compared after normalising: "0042" meets the cell 42, "56-78" meets 5678 for WIB,
    // and "15, scala B" counts as 15 for ZERERIDOROV. The six-field record fails although its
    // first four fields equal the row, whereas seven-field records with such a key are found. JUX
    // accepts a single field and looks for it in column 3, so "7" gives row 1 even though row 0
    // has a 7 in column 0. Of two equal rows the lower one wins.
    const QList<CasoChiave> casi = {
        {"maiuscole ignorate", "ACQUE_GAMBRUZI", {{"x", "y", "z", "w"}, {"AB7", "1", "2", "3"}}, "ab7;1;2;3;a;b;c", 1},
        {"zeri iniziali", "ACQUE_GAMBRUZI", {{"42", "1", "2", "3"}}, "0042;1;2;3;a;b;c", 0},
        {"apice nella cella", "ACQUE_GAMBRUZI", {{"z", "", "", ""}, {"'42", "1", "2", "3"}}, "42;1;2;3;a;b;c", 1},
        {"nessuna riga", "ACQUE_GAMBRUZI", {{"1", "1", "2", "3"}}, "9;1;2;3;a;b;c", -1},
        {"sei campi mai trovati", "ACQUE_GAMBRUZI", {{"1", "1", "2", "3"}}, "1;1;2;3;a;b", -1},
        {"WIB senza trattini", "WIB", {{"x"}, {"5678"}}, "56-78;a;b;c;d;e;f", 1},
        {"ZERERIDOROV prima della virgola",
         "ZERERIDOROV",
         {{"1", "2", "3", "15, scala B", "5", "6"}},
         "1;2;3;15;5;6;7",
         0},
        {"JUX colonna 3", "JUX", {{"7", "", "", "8"}, {"8", "", "", "7"}}, "7", 1},
        {"prima riga uguale vince", "KUVO", {{"a", "b"}, {"A", "B"}}, "a;b;c;d;e;f;g", 0},
    };
    for (const CasoChiave &c : casi) {
        SCOPED_TRACE(c.nome);
        Banco b(c.cliente, c.righe);
        // Must be set before trova, because contesto reads the flag when it builds the context.
        b.conIndice = GetParam();
        EXPECT_EQ(b.trova(c.record), c.attesa);
    }
}

INSTANTIATE_TEST_SUITE_P(ConESenzaIndice, Chiavi, testing::Bool());

TEST(GrigliaXlsOut, LIndiceSegueLeRigheScritteEAggiunte)
{
    Banco b("KUVO", {{"a", "b"}, {"c", "d"}});
    EXPECT_EQ(b.trova("c;d;1;2;3;4;5"), 1);
    // The first lookup has already used the index, so this write changes a key behind it. The old
    // key must stop matching and "x;d" must lead to row 1, otherwise a record would land on a row
    // that no longer carries its key.
    b.g.SetTextMatrix(1, 0, "x");
    EXPECT_EQ(b.trova("c;d;1;2;3;4;5"), -1);
    EXPECT_EQ(b.trova("x;d;1;2;3;4;5"), 1);
    // The appended row becomes row 2 and brings back the key that row 1 lost, so the index must
    // also take in rows added after its first use.
    b.g.AggiungiRiga({"c", "d"});
    EXPECT_EQ(b.trova("c;d;1;2;3;4;5"), 2);
}

TEST(GrigliaXlsOut, RigaNuovaOGruppoDiQuattro)
{
    Banco ufe("UFE", {{"h"}});
    ufe.a.file_tipo = 2;
    ufe.a.appalto_righe_di_intestazione_out = 1;
    // Row 0 is the header, so the first record is appended as row 1 and the same record again as
    // row 2. Equal records are not merged here, hence three rows in the end.
    EXPECT_EQ(ufe.riempi(campi(5).join(';')).riga, 1);
    EXPECT_EQ(ufe.riempi(campi(5).join(';')).riga, 2);
    EXPECT_EQ(ufe.g.Rows(), 3);
    EXPECT_EQ(ufe.g.Cols(), 27);
    EXPECT_EQ(ufe.g.TextMatrix(1, 3), "f3");

    // Pairs of sequence number and expected row. Four consecutive readings share a row: 1 to 4 go
    // to row 1, 5 to 8 to row 2, and 9 opens row 3, as (9 - 1) / 4 + 1 gives. Sequence 0 falls in
    // row 1 as well.
    const QList<QPair<int, int>> gruppi = {{0, 1}, {1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}};
    for (const auto &[sequenza, riga] : gruppi) {
        // Four empty rows are needed because the highest expected row is 3.
        Banco b("IMMOBILIARE_SAN_TUPRO", {{}, {}, {}, {}});
        b.l.Imposta("sequenza", QString::number(sequenza));
        EXPECT_EQ(b.riempi("a").riga, riga) << sequenza;
    }
}

TEST(GrigliaXlsOut, IntestazioniLarghezzaERecordSenzaRiga)
{
    zt::LogCatturato log;
    Banco b("KUVO", {{"a", "b"}, {"c", "d"}, {"e", "f"}}, 27);
    b.a.appalto_righe_di_intestazione_out = 2;
    // The key c;d matches row 1, but with two header rows the rows 0 and 1 are protected. The
    // record is refused and the blank cell in column 2 stays blank.
    EXPECT_EQ(b.riempi("c;d;1;2;3;4;5").stato, EsitoRigaXls::Stato::Intestazione);
    EXPECT_EQ(b.g.TextMatrix(1, 2), "");
    // Two key fields plus 27 make 29 fields, which the grid set to 27 columns still accepts. One
    // field more, 30 in all, is refused and logged, so the two calls pin the limit from both
    // sides.
    EXPECT_EQ(b.riempi("e;f;" + campi(27).join(';')).stato, EsitoRigaXls::Stato::Scritta);
    EXPECT_EQ(b.riempi("e;f;" + campi(28).join(';')).stato, EsitoRigaXls::Stato::TroppeColonne);
    EXPECT_TRUE(log.contiene("### Errore nel RIEMPI_GRIGLIA_XLS_OUT, stringa OUT con troppe colonne"));

    // Without header rows a record that matches nothing must not land on row 0.
    Banco zero("KUVO", {{"a", "b"}});
    EXPECT_EQ(zero.riempi("z;z;1;2;3;4;5").stato, EsitoRigaXls::Stato::SenzaRiga);
    EXPECT_EQ(zero.g.TextMatrix(0, 0), "a");
}

TEST(GrigliaXlsOut, UnaCellaFuoriGrigliaFermaLaRigaENeDiceIlMotivo)
{
    zt::LogCatturato log;
    Banco b("BOVINTA ENERGIA DISTRIBUZIONE", {{"a", "b", "c", "d", "e"}}, 36);
    b.a.appalto_righe_di_intestazione_out = 0;
    b.conIndice = false;
    // 37 columns are written whatever the grid has: the grid of 36 stops after column 35.
    const EsitoRigaXls e = b.riempi("a;b;c;d;e;f;" + campi(31).join(';'));
    EXPECT_EQ(e.stato, EsitoRigaXls::Stato::Errore);
    // Six letters precede f0 in the record, so field 35 is f29 and goes to column 35. Field 36 has
    // no column and raises the error, yet the cells written before it keep their new text: the row
    // is not rolled back.
    EXPECT_EQ(b.g.TextMatrix(0, 35), "f29");
    EXPECT_TRUE(log.contiene("cella fuori dalla griglia")) << log.testo().toStdString();
}

// One layout: the reading's values, the record and the cells expected afterwards (column, text).
struct CasoLayout {
    const char *nome, *cliente;
    // Values set on the reading before the layout runs. For UFE a non-blank acc_nuova prevails
    // over acc: A then P gives X in column 21, P then A gives Z, and A with a blank acc_nuova
    // gives Z too.
    QList<QPair<QString, QString>> valori;
    // The output record, split on semicolons. In the two copy cases its third field lands in
    // column P - 1: with P=3 x0 goes to column 2, with P=1 "a" goes to column 0. Blanks around a
    // field are trimmed, as " y " shows.
    QString record;
    // Columns count from zero and belong to grid row 1. An expected "old" means that the layout
    // must leave the cell alone, while an empty text means that it must clear it.
    QList<QPair<int, QString>> celle;
    // The contract: first column P, supply type, supply code, grid columns ("P=3 M G 46").
    const char *contratto;
};

TEST(LayoutXls, CelleDeiClienti)
{
    // Codes are matched as text. The entry "2" comes before "02" on purpose of the lookup: a
    // numeric comparison would stop at it and miss CHIUSO, which the case "CHIUSURE 02" expects.
    Fuzioni::TabellaSegnalazioni[0].codice = "2";
    Fuzioni::TabellaSegnalazioni[1].codice = "12";
    Fuzioni::TabellaSegnalazioni[1].Descrizione = "NON ACCESSIBILE";
    Fuzioni::TabellaSegnalazioni[2].codice = "02";
    Fuzioni::TabellaSegnalazioni[2].Descrizione = "CHIUSO";
    const QString r7 = "k;1;2;3;4;5;6";
    // DERBUSCA puts the consumption in column 8: 1250 - 1200 gives 50, 1250 - 1300 gives -50, and
    // a missing reading leaves it empty rather than 0. Its photo names are numbered in sequence,
    // so flags 2 and 5 become _1 and _2. For NORB_CHIUSURE the suffixes depend on the code in
    // segn1: with 01 the flags 1, 2, 5, 6 give FL10, FL20, FL41, FL42, while with 50 the flags 1,
    // 3, 4 give FL50, FL51, FL52.
    const QList<CasoLayout> casi = {
        {"UFE N vuota",
         "UFE",
         {{"acc", "N"}, {"acc_nuova", ""}},
         campi(10).join(';'),
         {{0, "f0"}, {8, "f8"}, {9, "old"}, {21, "X"}},
         "P=1"},
        {"UFE A poi P", "UFE", {{"acc", "A"}, {"acc_nuova", "P"}}, campi(22).join(';'), {{21, "X"}}, "P=1"},
        {"UFE P poi A", "UFE", {{"acc", "P"}, {"acc_nuova", "A"}}, campi(22).join(';'), {{21, "Z"}}, "P=1"},
        {"UFE A e blank", "UFE", {{"acc", "A"}, {"acc_nuova", "  "}}, campi(22).join(';'), {{21, "Z"}}, "P=1"},
        {"UFE altro codice", "UFE", {{"acc", "Q"}}, campi(22).join(';'), {{21, ""}}, "P=1"},
        {"UFE M da Excel", "UFE", {{"acc", "N"}}, campi(12).join(';'), {{26, "X"}}, "P=1 M -"},
        {"GRAVUNDO G",
         "GRAVUNDO",
         {{"lettura", "77"}, {"data_lettura", "01/02/2024"}},
         r7,
         {{2, "77"}, {3, "old"}},
         "P=3 - G"},
        {"GRAVUNDO A",
         "GRAVUNDO",
         {{"lettura", "77"}, {"data_lettura", "01/02/2024"}},
         r7,
         {{2, "01/02/2024"}, {3, "77"}},
         "P=3 - A"},
        {"GRAVUNDO E", "GRAVUNDO", {{"lettura", "77"}}, r7, {{2, "old"}, {3, "old"}}, "P=3 - E"},
        {"TRAVOLMASI",
         "COMUNE DI TRAVOLMASI",
         {{"lettura", "5"}, {"data_lettura", "01/02/2024"}, {"ora_lettura", "10:15"}, {"pdr", "00123"}},
         "k;1;2;3;4;5;6;7",
         {{9, "01/02/2024 10:15"}, {12, "123_1.jpg"}, {14, "123_3.jpg"}},
         "P=9"},
        {"copia stesse colonne",
         "TERLOMANGISU",
         {},
         "k;1;" + campi(3, "x").join(';') + "; y ;z",
         {{0, "old"}, {2, "x0"}, {5, "y"}, {6, "z"}},
         "P=3 - - 7"},
        {"copia spostata", "CONSORZIO_FALBENO", {}, "k;1;a;b;c;d;e;f", {{0, "a"}, {1, "b"}, {5, "f"}}, "P=1 - - 6"},
        {"ATER",
         "ATER_FELMOSA",
         {{"lettura", "9"}, {"data_lettura", "d"}},
         "1;2;3;4;5;6;7;8;9",
         {{4, "d"}, {5, "9"}},
         "P=5"},
        {"DERBUSCA consumo",
         "COMUNE DI DERBUSCA",
         {{"lettura", "1250"},
          {"lettura_precedente_ente", "1200"},
          {"data_lettura", "05/03/2024"},
          {"pdr", "880055"},
          {"flag_foto_2", "1"},
          {"flag_foto_5", "1"},
          {"segn1", "12"},
          {"locazione_nuova", "1"}},
         "k;1;2;3;4;5;6",
         {{8, "50"}, {7, "1"}, {15, "880055_05032024_1.jpg;880055_05032024_2.jpg"}, {24, "NON ACCESSIBILE"}, {25, "0"}},
         "P=1"},
        {"DERBUSCA senza lettura",
         "COMUNE DI DERBUSCA",
         {{"lettura", ""}, {"segn1", "10"}, {"locazione_nuova", "3"}},
         "k;1;2;3;4;5;6",
         {{8, ""}, {25, "1"}, {15, ""}, {7, "0"}},
         "P=1"},
        {"DERBUSCA negativo",
         "COMUNE DI DERBUSCA",
         {{"lettura", "1250"}, {"lettura_precedente_ente", "1300"}},
         "k;1;2;3;4;5;6",
         {{8, "-50"}},
         "P=1"},
        {"CHIUSURE 01",
         "NORB_CHIUSURE",
         {{"segn1", " 01 "},
          {"extra", "000000078800991XYZ"},
          {"flag_foto_1", "1"},
          {"flag_foto_2", "1"},
          {"flag_foto_5", "1"},
          {"flag_foto_6", "1"},
          {"ora_inizio", "08:30:15"},
          {"ora_lettura", "09:10:00"},
          {"lettura", ""}},
         "k",
         {{20, "000000078800991FL10.jpg;000000078800991FL20.jpg;000000078800991FL41.jpg;000000078800991FL42.jpg"},
          {13, "08:30"},
          {16, "09:10"},
          {17, "0"},
          {14, "0"},
          {21, "old"}},
         "P=1"},
        {"CHIUSURE 50",
         "NORB_CHIUSURE",
         {{"segn1", "50"}, {"extra", "E"}, {"flag_foto_1", "1"}, {"flag_foto_3", "1"}, {"flag_foto_4", "1"}},
         "k",
         {{20, "EFL50.jpg;EFL51.jpg;EFL52.jpg"}},
         "P=1"},
        {"CHIUSURE 02",
         "NORB_CHIUSURE",
         {{"segn1", "02"}, {"nota", "cancello"}, {"data_lettura", "x"}},
         "k",
         {{20, ""}, {21, "CHIUSO - cancello"}, {16, "old"}, {6, ""}},
         "P=1"},
    };
    for (const CasoLayout &c : casi) {
        SCOPED_TRACE(c.nome);
        // Filling the rows with "old" makes an untouched cell distinguishable from one the layout
        // cleared.
        QStringList vecchia;
        for (int i = 0; i < 46; ++i)
            vecchia << "old";
        Banco b(c.cliente, {{"h"}, vecchia, vecchia});
        const QStringList contratto = QString::fromLatin1(c.contratto).split(' ');
        b.a.appalto_righe_di_intestazione_out = 1;
        // mid(2) drops the "P=" in front of the number.
        b.a.riempire_da_colonna_per_file_tipo_4 = quint8(contratto.value(0).mid(2).toInt());
        b.a.fornitura_tipo = contratto.value(1) == u"-" ? QString() : contratto.value(1);
        b.a.fornitura_id = contratto.value(2) == u"-" ? QString() : contratto.value(2);
        b.a.file_tipo = 4;
        b.a.ente_id = 7;
        // The table gets a copy of the contract, so this must follow the assignments to b.a above;
        // a later change to b.a would not reach the table.
        Fuzioni::TabellaAppalti[5] = b.a;
        Fuzioni::TabellaLocazioni[1] = {};
        // The width is set after the rows of 46 cells are in, so the copy cases narrow the grid to
        // 7 or 6 columns.
        b.g.SetCols(contratto.size() > 3 ? contratto[3].toInt() : 46);
        b.valori(c.valori);
        // The row the frame chose: the layout writes only there.
        ContestoXls ctx = b.contesto();
        // The row is given directly as 1, without a key lookup, which is why records such as "k"
        // need not match the grid.
        RigaXls r{ctx, 1, c.record.split(';'), b.a.riempire_da_colonna_per_file_tipo_4, c.cliente, 0};
        // A throw ends the whole test here, so the cases after the failing one would not run.
        ASSERT_NO_THROW(ScriviLayoutXls(r));
        for (const auto &[colonna, testo] : c.celle)
            EXPECT_EQ(b.g.TextMatrix(1, colonna), testo) << "colonna " << colonna;
        // Row 2 started with the same contents as row 1, so a write that slips one row down into
        // column 0 shows up here.
        EXPECT_EQ(b.g.TextMatrix(2, 0), "old");
    }
}

TEST(LayoutXls, QuattroLettureInUnaRigaConLeFotoDalServer)
{
    main_prg::ftp_dir = "http://127.0.0.1:1/pagine/";
    Banco b("IMMOBILIARE_SAN_TUPRO", {{"h"}, {}});
    b.a.appalto_righe_di_intestazione_out = 1;
    b.a.riempire_da_colonna_per_file_tipo_4 = 2;
    b.risposta = "foto/x.jpg";
    // Sequence 2 belongs to the first group of four, hence row 1 just below the header. Photo
    // flags 1 and 3 are set, so two pages are expected.
    b.valori({{"sequenza", "2"},
              {"matricola", "M_1F"},
              {"lettura", "321"},
              {"nota", " cane "},
              {"segn1", ""},
              {"flag_foto_1", "1"},
              {"flag_foto_3", "1"},
              {"progressivo", "58"}});
    ASSERT_EQ(b.riempi("x").stato, EsitoRigaXls::Stato::Scritta);
    EXPECT_EQ(b.g.TextMatrix(1, 3), "321");
    EXPECT_EQ(b.g.TextMatrix(1, 7), "[NOTA LIBERA: cane]");
    // The cell joins ftp_dir and the answer of the page, which here comes from the bench's lambda
    // and not from a server.
    EXPECT_EQ(b.g.TextMatrix(1, 13), "http://127.0.0.1:1/pagine/foto/x.jpg");
    EXPECT_EQ(b.g.TextMatrix(1, 14), "");
    // The size is checked fatally because the next line reads the first element.
    ASSERT_EQ(b.pagine.size(), 2);
    EXPECT_TRUE(b.pagine[0].endsWith("id_foto=1&w=&h=&azienda=PROVA&sede=&cartellafoto=")) << b.pagine[0].toStdString();

    // An answer without ".jpg" gives no address; another ending writes nothing but still asks.
    Banco c("IMMOBILIARE_SAN_TUPRO", {{"h"}, {}});
    c.a.appalto_righe_di_intestazione_out = 1;
    // The upper-case ending does not count as ".jpg": the comparison is case-sensitive.
    c.risposta = "foto/x.JPG";
    c.valori({{"sequenza", "1"}, {"matricola", "M_1f"}, {"flag_foto_2", "1"}});
    c.riempi("x");
    EXPECT_EQ(c.pagine.size(), 1);
    // The grid started with one column and the frame widened it to 35; the loop below relies on
    // that width to cover the whole row.
    EXPECT_EQ(c.g.Cols(), 35);
    for (int col = 0; col < 35; ++col)
        EXPECT_EQ(c.g.TextMatrix(1, col), "");
}

// A photo page that fails is no photo-less reading: the run is marked and the reading named, where a
// page without a photo name leaves the cell empty and the run clean.
TEST(LayoutXls, UnaPaginaDellaFotoFallitaSegnaLaCorsa)
{
    main_prg::ftp_dir = "http://127.0.0.1:1/pagine/";
    const struct {
        const char *nome;
        bool senzaPagina;
        const char *risposta, *cella;
    } casi[] = {
        {"a photo name", false, "foto/x.jpg", "http://127.0.0.1:1/pagine/foto/x.jpg"},
        {"no photo name", false, "nessuna foto", ""},
        {"the page failed", true, "", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        Banco b("IMMOBILIARE_SAN_TUPRO", {{"h"}, {}});
        b.a.appalto_righe_di_intestazione_out = 1;
        b.a.riempire_da_colonna_per_file_tipo_4 = 2;
        b.risposta = c.risposta;
        b.senzaPagina = c.senzaPagina;
        // The id is set because the message of a failed run must name the reading by it.
        b.valori({{"id", "77"}, {"sequenza", "2"}, {"matricola", "M_1F"}, {"flag_foto_1", "1"}});
        // Created before riempi so that it receives the failure, and anew for each case so that
        // one case's failure cannot mark the next.
        main_prg::CorsaUnMessaggio corsa;
        // The row counts as written even when the photo page fails; the failure shows in the run
        // and not in the row's state.
        ASSERT_EQ(b.riempi("x").stato, EsitoRigaXls::Stato::Scritta);
        // One flag gives one request, and a failed page is not asked again.
        EXPECT_EQ(b.pagine.size(), 1);
        EXPECT_EQ(b.g.TextMatrix(1, 13), c.cella);
        EXPECT_EQ(corsa.Fallita(), c.senzaPagina) << corsa.Guasto().toStdString();
        if (c.senzaPagina) {
            EXPECT_TRUE(corsa.Guasto().contains("lettura id=77")) << corsa.Guasto().toStdString();
        }
    }
}

} // namespace
