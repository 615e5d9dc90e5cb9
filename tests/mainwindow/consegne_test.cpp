// Deliveries to particular clients on the real test database: the two extracts of one client
// family, the copy into the photo-readings schema, the walk-by answer and the repair rules that
// read the client's raw record and the reading limits, the photo files renamed or moved and the
// shipped readings reopened with positions from a sheet.

#include "ConsegneDb.h"
#include "mainwindow/Estrazioni_Sombrel.h"
#include "mainwindow/repairs/Riparazioni_Letture.h"
#include "mainwindow/services/Fotoletture_Sito.h"
#include "mainwindow/services/Servizi_Web.h"
#include "platform/WriteProbe.h"
#include "shared/files/TestoAnsi.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Corsa.h"
#include "support/ConnessioniLette.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Pure text rules of the extracts, checked without a database: which of two report codes counts,
// how the client's reading id is cut out of the raw record, and how the report file is named.
TEST(Sombrel, CodiceSegnalazioneEIdentificativo)
{
    // Each row is first code, second code, expected result. The first code wins, trimmed, and the
    // second is looked at only when the first is FV. An empty first code therefore gives nothing
    // even beside "07", and FV in both places gives nothing either.
    const char *casi[][3] = {{"", "07", ""}, {" 07 ", "", "07"}, {"FV", "12", "12"}, {"FV", "FV", ""}, {"FV", " ", ""}};
    for (const auto &c : casi)
        EXPECT_EQ(sombrel::CodiceSegnalazione(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
    // The leading digits lose their zero padding and the text after them is dropped:
    // "00000000012345GIRO" gives "12345". An all-zero number keeps one zero instead of becoming
    // empty, and text with no leading digits comes back whole.
    EXPECT_EQ(sombrel::IdOdLettura("00000000012345GIRO"), "12345");
    EXPECT_EQ(sombrel::IdOdLettura("00000000000000"), "0");
    EXPECT_EQ(sombrel::IdOdLettura("ABC"), "ABC");
    EXPECT_EQ(sombrel::NomeFile(sombrel::Modo::NonLetti12Mesi, QDateTime(QDate(2024, 5, 3), QTime(7, 8, 9))),
              "REPORT_SOMBREL_NON_LETTI_DA_12_MESI_20240503-070809.CSV");
}

// TEST_F takes the suite name from the fixture class, so this empty subclass gives the shared
// database fixture a suite of its own.
class ConsegneTest : public zt::ConsegneDbTest {};

// One set of readings feeds both extracts, so each row shows which extract takes it and which rule
// leaves it out.
TEST_F(ConsegneTest, LeDueEstrazioni)
{
    // Rows 1 to 4 qualify for the list of attempts. Rows 5 to 8 each break one condition only:
    // terminal, state, date or client. A wrongly dropped filter thus shows up as one extra id.
    struct R {
        int seq;
        const char *data, *precedente, *utente, *terminale, *stato, *eseguita, *lettura;
        int ente;
    } righe[] = {
        {1, "01/03/2024", "01/03/2023", "ROSSI", "12", "SPE", "E", "10", 4},   // 366 days
        {2, "31/03/2024", "01/04/2023", "cessato", "12", "SPE", "E", "10", 4}, // closed supply
        {3, "15/03/2024", "16/03/2023", "VERDI", "12", "SPE", "E", "", 4},     // 365 days, read without value
        {4, "15/03/2024", "17/03/2023", "NERI", "12", "SPE", "", "", 4},       // 364 days
        {5, "15/03/2024", "01/01/2020", "BLU", "990", "SPE", "E", "1", 4},     // test reader
        {6, "15/03/2024", "01/01/2020", "GIALLI", "12", "LET", "E", "1", 4},   // not shipped
        {7, "01/04/2024", "01/01/2020", "ROSA", "12", "SPE", "E", "1", 4},     // after the span
        {8, "15/03/2024", "01/01/2020", "VIOLA", "12", "SPE", "E", "1", 5},    // another client
    };
    // The raw record is 14 zero-padded digits, then GIRO and four digits; row 1 gives
    // "00000000000001GIRO0001". The first part becomes the id, the rest the round. Only row 1 has
    // a house number, padded with blanks to check the trimming.
    for (const R &r : righe)
        lettura(3, r.seq,
                {{"data_lettura", r.data},
                 {"data_lettura_precedente_ente", r.precedente},
                 {"utente", r.utente},
                 {"terminale", r.terminale},
                 {"stato", r.stato},
                 {"lettura_eseguita", r.eseguita},
                 {"lettura", r.lettura},
                 {"codice_ente", r.ente},
                 {"pdr", 100 + r.seq},
                 {"indirizzo", "VIA PO"},
                 {"civico", r.seq == 1 ? " 3 " : " "},
                 {"extra", QString("%1GIRO%2").arg(r.seq, 14, 10, QChar('0')).arg(r.seq, 4, 10, QChar('0'))},
                 {"segn1", "FV"},
                 {"segn2", "07"},
                 {"note", "a;b"}});
    // The span is given as yyyymmdd integers with both ends included: row 1 lies on the first day
    // and row 2 on the last.
    QVector<QStringList> out;
    int trovate = 0;
    ASSERT_TRUE(sombrel::Estrai(sombrel::Modo::EsitoTentativi, 4, 20240301, 20240331, out, trovate));
    QStringList ids;
    for (const QStringList &r : out)
        ids << r[0] + r[4];
    // The order follows the reading date, so sequence 2, read on the 31st, comes last. Row 3 is
    // marked as done but has no value and counts as N, as does row 4, which was not done. The
    // closed supply stays in this extract.
    EXPECT_EQ(ids.join(' '), "1S 3N 4N 2S");
    // Ten titles and a trailing separator in the heading make eleven columns, so a row needs
    // eleven fields to line up with it.
    EXPECT_EQ(out[0].size(), 11);
    // The first code of these readings is FV, so the second one, 07, is reported.
    EXPECT_EQ(out[0][5], "07");
    // The same vectors are passed again: the result must replace the rows of the first extract,
    // not add to them.
    ASSERT_TRUE(sombrel::Estrai(sombrel::Modo::NonLetti12Mesi, 4, 20240301, 20240331, out, trovate));
    ids.clear();
    for (const QStringList &r : out)
        ids << r[0] + ":" + r[2] + ":" + r[5] + ":" + r[9];
    // The bound is 365 days since the client's previous reading. Row 1 has 366 because of 29
    // February 2024, row 3 exactly 365, row 4 only 364. Row 2 also has 365 and is left out for its
    // closed supply alone. A blank house number adds no comma to the street.
    EXPECT_EQ(ids.join(' '), "1:GIRO0001:VIA PO, 3:SI 3:GIRO0003:VIA PO:NO");
    // Over the limit nothing is taken.
    ASSERT_TRUE(sombrel::Estrai(sombrel::Modo::EsitoTentativi, 4, 20240301, 20240331, out, trovate, 3));
    // The call still succeeds over the limit of 3, so a caller must compare the count found with
    // the limit to tell this case from an empty span.
    EXPECT_EQ(trovate, 4);
    EXPECT_TRUE(out.isEmpty());
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("x.csv");
    // The row is shorter than the heading on purpose: fields are written as given, without
    // padding. The accented letter checks the ANSI conversion.
    ASSERT_TRUE(sombrel::ScriviFile(file, sombrel::Intestazione(sombrel::Modo::EsitoTentativi), {{"1", "città"}}));
    QFile f(file);
    // Opened without text mode, so that the CRLF line ends are compared as they stand on disk.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), importazione::AdAnsi("Id OdLettura;Impianto;Data lettura;Ora lettura;Buon fine;Esito "
                                                "tentativo;Accessibilità;Locale;Note;Coordinate;\r\n1;città\r\n"));
}

TEST_F(ConsegneTest, LaCopiaNelloSchemaDelSitoFotoletture)
{
    // The schema name keeps the database name up to its number and drops what follows, so
    // "ditta_4_nord" shares the schema of "ditta_4". A name without a number gives the bare
    // "fotoletture".
    struct Caso {
        const char *db, *schema;
    } nomi[] = {{"ditta_4", "ditta_4_fotoletture"}, {"ditta_4_nord", "ditta_4_fotoletture"}, {"ditta", "fotoletture"}};
    for (const Caso &c : nomi)
        EXPECT_EQ(fotoletture::NomeSchema(c.db), c.schema);
    // The client's name is lower-cased and its spaces kept, which works because table names are
    // quoted. A backtick would end the quoting, so such a name gives an empty string.
    EXPECT_EQ(fotoletture::NomeTabella("ACQUE NORD"), "letture_acque nord");
    EXPECT_EQ(fotoletture::NomeTabella("X`; drop"), "");

    // The schema is derived from the current test database. Dropping it first lets the test run
    // again after a run that stopped before its own cleanup.
    const QString schema = q("select database()") + "_fl";
    exec(siteDb(), "drop database if exists `" + schema + "`");
    exec(siteDb(), "create database `" + schema + "`");
    exec(siteDb(), "create table `" + schema + "`.letture_acqua like letture");
    // The client code of a reading is the index into this shared table, and the name found there
    // decides the target table: code 3 leads to letture_acqua, code 4 to letture_gas.
    Fuzioni::TabellaEnti[3].ente_nome = "ACQUA";
    Fuzioni::TabellaEnti[4].ente_nome = "GAS";
    lettura(7, 1, {{"codice_ente", 3}, {"stato", "SPE"}});
    // A reading that is not shipped is copied too: the copy selects by work order and client, not
    // by state.
    lettura(7, 2, {{"codice_ente", 3}, {"stato", "LET"}});
    lettura(7, 3, {{"codice_ente", 4}, {"stato", "SPE"}});
    // Another work order of the same client, with a sequence already used in order 7; if it were
    // copied, the list below would show a second 1.
    lettura(8, 1, {{"codice_ente", 3}, {"stato", "SPE"}});
    fotoletture::Esito e;
    // The second pass proves that sending again replaces the order's rows: the list stays "1,2"
    // and does not double.
    for (int volta = 0; volta < 2; ++volta) {
        ASSERT_TRUE(fotoletture::InviaLavorazione("7", schema, e));
        EXPECT_EQ(e.inviate, QStringList{"letture_acqua"});
        // The second client's table is missing: named, not reported as done.
        EXPECT_EQ(e.fallite, QStringList{"letture_gas"});
        EXPECT_EQ(
            scalar(siteDb(), "select group_concat(sequenza order by sequenza) from `" + schema + "`.letture_acqua"),
            "1,2");
    }
    // A table the copy cannot fill (its columns differ from the readings') keeps its earlier rows: its
    // delete goes with its insert.
    exec(siteDb(), "create table `" + schema + "`.letture_gas like letture");
    // The extra column makes the insert fail after the delete has run, which is the moment the
    // earlier rows are at stake.
    exec(siteDb(), "alter table `" + schema + "`.letture_gas add column in_piu int");
    // The old row belongs to work order 7, so the copy's own delete would remove it if that delete
    // were kept without the insert.
    exec(siteDb(), "insert into `" + schema + "`.letture_gas (progressivo, sequenza) values (7, 99)");
    ASSERT_TRUE(fotoletture::InviaLavorazione("7", schema, e));
    EXPECT_EQ(e.inviate, QStringList{"letture_acqua"});
    EXPECT_EQ(e.fallite, QStringList{"letture_gas"});
    EXPECT_EQ(scalar(siteDb(), "select group_concat(sequenza) from `" + schema + "`.letture_gas"), "99");
    // Work order 9 has no readings, a case reported by its own flag and not as a failure.
    ASSERT_TRUE(fotoletture::InviaLavorazione("9", schema, e));
    EXPECT_TRUE(e.nullaDaInviare);
    exec(siteDb(), "drop database `" + schema + "`");
    // Without the site's schema nothing is tried, and that is what the user is told.
    ASSERT_TRUE(fotoletture::InviaLavorazione("7", schema, e));
    EXPECT_TRUE(e.sitoAssente);
    EXPECT_TRUE(e.fallite.isEmpty());
    EXPECT_FALSE(e.nullaDaInviare);
}

// The walk-by answer counts as good only with the upper-case prefix "OK-" and a number after it.
// The number ends at the next dash, so "OK-25-route 3" gives 25, while a bare "OK" is refused.
TEST(Servizi, RispostaDelWalkby)
{
    struct Caso {
        const char *risposta;
        bool ok;
        const char *acquisite;
    } casi[] = {{"OK-25", true, "25"},
                {"OK-25-route 3", true, "25"},
                {"ok-25", false, ""},
                {"OK", false, ""},
                {"ERRORE", false, ""}};
    for (const Caso &c : casi) {
        const servizi::EsitoWalkby e = servizi::LeggiEsitoWalkby(c.risposta);
        EXPECT_EQ(e.ok, c.ok) << c.risposta;
        EXPECT_EQ(e.acquisite, c.acquisite) << c.risposta;
    }
    // The base address must bring its own final slash, since the path is appended as it is. An
    // empty work order still gives an address, with an empty parameter.
    EXPECT_EQ(servizi::IndirizzoWalkby("http://w/", "12"), "http://w/zux-walkby/api/exportroute/1/12");
    EXPECT_EQ(servizi::IndirizzoAutoletture("http://a/", ""),
              "http://a/ZUX_4/recupera_autoletture_bruk.php?progressivo=");
}

TEST(Riparazioni, ScalaPianoInternoDalRecordDelCliente)
{
    // Builds a client record with the part at a fixed place: 71 characters of filler, 22 columns
    // for staircase, floor and flat, then a tail that must not leak into the flat.
    const auto record = [](const QString &parte) { return QString(71, 'x') + parte.leftJustified(22) + "FINE"; };
    // The staircase keeps its label, while floor and flat lose theirs. Without PIA. the text
    // before INT. lands in the floor, upper-cased, and a leading NULL is dropped. Blanks count:
    // "NULLSC.C PIA.1" leaves eight padding blanks in its 22 columns, of which the floor keeps
    // four. A blank part and a record of 80 characters both give nothing found.
    struct Caso {
        QString extra;
        bool trovato;
        const char *scala, *piano, *interno;
    } casi[] = {
        {record("SC.A PIA.2 INT.5"), true, "SC.A ", "2 ", "5"},
        {record("sc.b int.7"), true, "", "SC.B ", "7"},
        {record("NULLSC.C PIA.1"), true, "SC.C ", "1    ", ""},
        {record(""), false, "", "", ""},
        {QString(80, 'x'), false, "", "", ""},
    };
    for (const Caso &c : casi) {
        const riparazioni::ScalaPianoInterno s = riparazioni::DaRecord(c.extra);
        EXPECT_EQ(s.trovato, c.trovato) << c.extra.mid(71).toStdString();
        EXPECT_EQ(s.scala, c.scala) << c.extra.mid(71).toStdString();
        EXPECT_EQ(s.piano, c.piano) << c.extra.mid(71).toStdString();
        EXPECT_EQ(s.interno, c.interno) << c.extra.mid(71).toStdString();
    }
    // Single numbers and ranges may be mixed, blanks are ignored and an entry that is no number is
    // dropped.
    EXPECT_EQ(riparazioni::Numeri("10-12, 138,x"), (QStringList{"10", "11", "12", "138"}));
    // The ends of a range are whole numbers of up to 18 digits, counted without overflow.
    EXPECT_EQ(riparazioni::Numeri("2147483647-2147483647"), QStringList{"2147483647"});
    // A counter stepping past the end must still fit: this value needs 64 bits, and the range
    // above ends on the largest 32-bit integer.
    EXPECT_EQ(riparazioni::Numeri("999999999999999999-999999999999999999"), QStringList{"999999999999999999"});
    EXPECT_EQ(riparazioni::Numeri("2147483646-2147483648"), (QStringList{"2147483646", "2147483647", "2147483648"}));
    // A reversed range yields nothing instead of being turned round.
    EXPECT_EQ(riparazioni::Numeri("5-3"), QStringList());
    // One range is cut at 10000 numbers, so a mistyped end cannot fill the memory.
    EXPECT_EQ(riparazioni::Numeri("1-99999999999").size(), 10000);
}

// The work order's client records read in one go before the first change: each reading whose
// record holds the part gets it, the others and other work orders' readings stay as they were.
TEST_F(ConsegneTest, ScalaPianoInternoScrittiDalRecordDelCliente)
{
    const auto record = [](const QString &parte) { return QString(71, 'x') + parte.leftJustified(22) + "FINE"; };
    lettura(369, 1, {{"extra", record("SC.A PIA.2 INT.5")}, {"scala", "old"}});
    lettura(369, 2, {{"extra", record("")}, {"scala", "tiene"}});
    // 92 characters, one short of the 93 that filler and part take together, so no part is read
    // and the old staircase stays.
    lettura(369, 3, {{"extra", QString(92, 'x')}, {"scala", "corto"}});
    // No PIA. here, so the staircase text goes to the floor; the accented letter must survive
    // upper-casing and the trip through the database.
    lettura(369, 4, {{"extra", record("sc.b int.città")}});
    lettura(370, 1, {{"extra", record("SC.C PIA.1")}, {"scala", "altra"}});
    riparazioni::Esito e;
    QList<QPair<int, int>> passi;
    // The observer has to exist before the repair runs, because it is asked afterwards which
    // connections were used for reading.
    MySql::prova::Osservatore o;
    ASSERT_TRUE(riparazioni::RecuperaScalaPianoInterno("369", e, [&](int i, int n) {
        passi.append({i, n});
    })) << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(zt::ConnessioniLette(o, "Riparazioni_Letture.cpp"), QStringList{"propria"});
    EXPECT_EQ(e.modificate, 2);
    // Progress is reported in order and ends with the step equal to the total. The total is 3
    // here, although the order has four readings and only two change.
    EXPECT_EQ(passi, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    // concat_ws skips nulls but keeps empty strings, so the doubled bars show that the untouched
    // columns hold empty text.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat_ws('|', progressivo, sequenza, scala, piano, interno) "
                               "order by progressivo, sequenza separator ';') from letture"),
              "369|1|SC.A |2 |5;369|2|tiene||;369|3|corto||;369|4||SC.B |CITTÀ;370|1|altra||");
}

TEST_F(ConsegneTest, LePosizioniGeocodificateFuoriDallaTerraSonoRifiutate)
{
    // The page's answer for each street; the readings of client 7 in work order 369.
    const QHash<QString, QByteArray> risposte = {
        {"VIA BUONA", "OK&lat=45,07&long=7.68&indirizzo_trovat= Via Buona"},
        {"VIA LUNGA", "OK&lat=45,07&long=" + QByteArray(400, '9') + "&indirizzo_trovat= Via Lunga"},
        {"VIA NORD", "OK&lat=91&long=7.68&indirizzo_trovat= Via Nord"},
        {"VIA BORDO", "OK&lat=89.99995&long=7.68&indirizzo_trovat= Via Bordo"}, // +0.0001 is beyond 90
        {"VIA IGNOTA", "ESITO=ERRORE indirizzo sconosciuto"},
    };
    QStringList vie;
    int seq = 0;
    // The hash gives its keys in no fixed order, so a street's sequence number can differ between
    // runs; the checks below go by street name for that reason.
    for (const QString &via : risposte.keys()) {
        vie << via;
        lettura(369, ++seq, {{"indirizzo", via}, {"stato", "LET"}, {"codice_ente", 7}});
    }
    riparazioni::Esito e;
    // The geocoder is passed in as a function, so the canned answers go through the real parser
    // without any page being called.
    ASSERT_TRUE(riparazioni::Geolocalizza(
        {"369"}, 7, [&](const gps::Indirizzo &a) { return gps::LeggiRispostaGeo(risposte.value(a.via)); }, e));
    EXPECT_EQ(e.modificate, 1);
    // The unknown street is not among the discarded ones: only answers that carry a position out
    // of range are. The 400 nines exceed a double, 91 exceeds 90, and 89.99995 + 0.0001 gives
    // 90.00005.
    EXPECT_EQ(e.scartate.size(), 3) << e.scartate.join('\n').toStdString();
    for (const char *via : {"VIA LUNGA", "VIA NORD", "VIA BORDO"})
        EXPECT_EQ(e.scartate.filter(QString("(%1)").arg(via)).size(), 1) << via;
    // The saved position is the answer plus 0.0001 on both axes, with six decimals: 45,07 becomes
    // 45.070100, the decimal comma being accepted like a point.
    EXPECT_EQ(colonna("select concat(indirizzo, ':', coalesce(latitudine, ''), ':', coalesce(longitudine, '')) from "
                      "letture where latitudine<>'' or longitudine<>''"),
              "VIA BUONA:45.070100:7.680100");
}

TEST_F(ConsegneTest, LimitiAssolutiELibriRinumerati)
{
    // The limits are relative to the previous reading and become absolute: 10 and 50 on top of
    // 1000 give 1010 and 1050.
    lettura(149, 1, {{"letmin", "10"}, {"letmax", "50"}, {"lettura_precedente_ente", "1000"}});
    // An empty previous reading adds nothing, and limits in the wrong order are swapped: 50 and 10
    // become 10-50.
    lettura(149, 2, {{"letmin", "50"}, {"letmax", "10"}, {"lettura_precedente_ente", ""}});
    // One limit that is no number leaves both as they were, even though the other could be
    // computed.
    lettura(149, 3, {{"letmin", "N/D"}, {"letmax", "10"}, {"lettura_precedente_ente", "5"}});
    lettura(150, 1, {{"letmin", "1.5"}, {"letmax", "2"}, {"lettura_precedente_ente", "x"}});
    riparazioni::Esito e;
    ASSERT_TRUE(riparazioni::LimitiAssoluti({"149", "150"}, e));
    EXPECT_EQ(colonna("select concat(progressivo, ':', letmin, '-', letmax) from letture order by progressivo, "
                      "sequenza"),
              "149:1010-1050 149:10-50 149:N/D-10 150:1.5-2");
    // Inserted out of order, so that the numbering has to follow the sequence and not the order of
    // insertion.
    for (int s : {3, 1, 2})
        lettura(1178, s);
    lettura(1179, 1);
    lettura(1179, 2);
    // Run twice to show that renumbering depends on the sequence alone and gives the same books
    // again.
    for (int volta = 0; volta < 2; ++volta) {
        // The orders are interleaved in the sequence of the list: 1179 comes first and takes 10
        // and 30, 1178 takes 20, 40 and 60. Each order advances by 20, leaving room for the other.
        ASSERT_TRUE(riparazioni::RinumeraLibri({"1179", "1178"}, e));
        EXPECT_EQ(colonna("select concat(progressivo, ':', libro) from letture where progressivo>1000 order by "
                          "progressivo, sequenza"),
                  "1178:20 1178:40 1178:60 1179:10 1179:30");
    }
}

TEST(Riparazioni, GradiMinutiESecondi)
{
    // Seconds count as sixtieths of a minute: 12,6 seconds are 0.21 minutes, so 4' 12,6" is 4.21 /
    // 60 of a degree. Unreadable seconds are ignored, but unreadable degrees or minutes refuse the
    // whole text. Plain decimals pass with point or comma; 1e400 does not fit a double.
    struct Caso {
        const char *testo;
        std::optional<double> gradi;
    } casi[] = {
        {"45° 4' 12,6\"", 45 + 4.21 / 60}, {"9°40'30.0", 9.675},      {" 7 ° 30 ' ", 7.5},
        {"45° 4' x", 45 + 4 / 60.0},       {"45.0703", 45.0703},      {"12,5", 12.5},
        {"N° 4' 2", std::nullopt},         {"45° ' 2", std::nullopt}, {"", std::nullopt},
        {"1e308° 1e308'", std::nullopt},   {"1e400", std::nullopt},
    };
    for (const Caso &c : casi) {
        const std::optional<double> g = riparazioni::GradiDecimali(QString::fromUtf8(c.testo));
        // Stops the test on a mismatch, since the comparison below reads both values and an empty
        // optional has none.
        ASSERT_EQ(g.has_value(), c.gradi.has_value()) << c.testo;
        if (g) {
            EXPECT_NEAR(*g, *c.gradi, 1e-6) << c.testo;
        }
    }
}

TEST_F(ConsegneTest, LeLettureSpediteRiapertoConLeCoordinateDelFoglio)
{
    // The fields of a finished visit are filled in, so that the final query can show which ones
    // reopening clears.
    const auto spedita = [this](int seq, const char *pdr, const char *stato = "SPE") {
        return lettura(138, seq,
                       {{"pdr", pdr},
                        {"stato", stato},
                        {"terminale", 4},
                        {"carico", 9},
                        {"lettura", "123"},
                        {"segn1", "07"},
                        {"nota", "n"},
                        {"data_lettura", "02/11/2026"},
                        {"ora_lettura", "10:00"}});
    };
    spedita(1, "881234");
    spedita(2, "2002");
    spedita(3, "3003", "LET");
    spedita(4, "4004");
    // A shipped reading whose service point is 0: it would match the sheet's row for 0 if that row
    // were not refused.
    spedita(5, "0");
    // The same service point in another work order, which must stay shipped.
    lettura(139, 1, {{"pdr", "2002"}, {"stato", "SPE"}});
    const auto riga = rigaCoordinate;
    const QList<QStringList> foglio = {
        riga("pdr", "longitudine", "latitudine"),
        riga("00881234", "9° 40' 30\"", "45° 4' 12,6\""), // kept as text, with its zeros
        riga(" 2002 ", "9.5", "45,5"),
        riga("3003", "9.5", "45.5"),   // not shipped
        riga("4004", "senza", "45.5"), // no position: left out
        riga("", "9.5", "45.5"),       // no service point
        riga("PDR-4", "9.5", "45.5"),  // not a service point
        riga("4004", "9.5", "95° 0'"), // no latitude
        riga("4004", "1e308° 1e308'", "45.5"),
        riga("0", "9.5", "45.5"), // no one's service point
    };
    riparazioni::EsitoRiapertura e;
    ASSERT_TRUE(riparazioni::RiapriConCoordinate(foglio, "138", e));
    EXPECT_EQ(e.modificate, 2);
    // Of the nine data rows two reopen a reading and six are refused. The row for 3003 is in
    // neither count: its position is valid, but its reading is not shipped.
    EXPECT_EQ(e.saltate, 6);
    // Row numbers count from 1 with the heading included, as a user sees them in the sheet: the
    // first refused row is the fifth.
    EXPECT_EQ(
        e.scartate,
        (QStringList{"riga 5 (pdr 4004): longitudine non valida: senza", "riga 6 (pdr ): pdr non numerico",
                     "riga 7 (pdr PDR-4): pdr non numerico", "riga 8 (pdr 4004): latitudine non valida: 95° 0'",
                     "riga 9 (pdr 4004): longitudine non valida: 1e308° 1e308'", "riga 10 (pdr 0): pdr assente"}));
    // Each column is coalesced because concat_ws would skip a null and shift the values after it.
    QStringList campi;
    for (const char *c : {"progressivo", "sequenza", "stato", "terminale", "carico", "lettura", "segn1", "nota",
                          "data_lettura", "ora_lettura", "latitudine", "longitudine"})
        campi << QString("coalesce(%1, '')").arg(c);
    EXPECT_EQ(colonna("select concat_ws('|', " + campi.join(',') + ") from letture order by progressivo, sequenza"),
              "138|1|NUL|0|0||||||45.070167|9.675000 138|2|NUL|0|0||||||45.500000|9.500000 "
              "138|3|LET|4|9|123|07|n|02/11/2026|10:00|| 138|4|SPE|4|9|123|07|n|02/11/2026|10:00|| "
              "138|5|SPE|4|9|123|07|n|02/11/2026|10:00|| 139|1|SPE|0|0|||||||");
}

TEST(Riparazioni, FotoRinominateEliminateESpostate)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    // Renaming cuts the first 15 characters of a 40-character name, leaving the 25 from the number
    // onwards.
    const QString lunga = QString(15, 'P') + "0000000001_0000001_01.jpg"; // 40 characters
    ASSERT_EQ(lunga.size(), 40);
    const QStringList presenti = {lunga,
                                  QString(15, 'Q') + "0000000002_0000002_01.JPG",
                                  "FOTO_ACCANTONATA_1.jpg",
                                  "corta.jpg",
                                  QString(15, 'R') + "0000000001_0000001_01.jpg", // same shortened name: kept
                                  QString(40 - 4, 'x') + ".txt"};
    for (const QString &n : presenti) {
        QFile f(d.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const riparazioni::EsitoFile e = riparazioni::RinominaSerieDiFile(dir.path());
    // The names starting with P and Q are shortened and the set-aside photo is deleted. The R
    // photo would take the name P already got, so it is skipped. The short name and the
    // 40-character .txt file are left alone and not counted.
    EXPECT_EQ(e.rinominati, 2);
    EXPECT_EQ(e.eliminati, 1);
    EXPECT_EQ(e.saltati, 1);
    EXPECT_EQ(d.entryList(QDir::Files, QDir::Name),
              (QStringList{"0000000001_0000001_01.jpg", "0000000002_0000002_01.JPG",
                           QString(15, 'R') + "0000000001_0000001_01.jpg", "corta.jpg", QString(36, 'x') + ".txt"}));

    QTemporaryDir foto;
    const QDir f(foto.path());
    for (const QString &n : {QString("1012_0000001_Rispedire_1.jpg"), QString("1013_0000002_rispedire_2.jpg"),
                             QString("1014_0000003_Rispedire_3.JPG"), QString("Rispedire.jpg")}) {
        QFile x(f.filePath(n));
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    }
    // Neither level of this folder exists yet: the move has to create the whole path.
    const QString nuova = f.filePath("nuova/cartella");
    const riparazioni::EsitoFile s = riparazioni::SpostaFotoDaRispedire(foto.path(), nuova);
    EXPECT_EQ(s.rinominati, 2);
    // Two photos stay behind, but only one of them is counted as skipped.
    EXPECT_EQ(s.saltati, 1);
    // A moved photo loses what precedes "Rispedire_". The match is case-sensitive for that word,
    // but the extension may be in either case.
    EXPECT_EQ(QDir(nuova).entryList(QDir::Files, QDir::Name), (QStringList{"Rispedire_1.jpg", "Rispedire_3.JPG"}));
    EXPECT_EQ(f.entryList(QDir::Files, QDir::Name), (QStringList{"1013_0000002_rispedire_2.jpg", "Rispedire.jpg"}));
}

// A photo of the repairs that cannot be moved (the disk full) stays under its name and marks the repair's
// run, where a name already taken only skips the photo.
TEST(Riparazioni, UnaFotoNonSpostataSegnaLaCorsa)
{
    const struct {
        const char *nome;
        qint64 fallita; // the file write failed by the seam; 0: none
        int rinominati, saltati;
        bool segnata;
    } casi[] = {
        {"the name taken", 0, 2, 1, false},
        {"the move failed", 2, 1, 2, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QDir d(dir.path());
        const QString prima = QString(15, 'P') + "0000000001_0000001_01.jpg",
                      seconda = QString(15, 'Q') + "0000000002_0000002_01.jpg";
        for (const QString &n : {prima, seconda, QString(15, 'R') + "0000000001_0000001_01.jpg"}) {
            QFile f(d.filePath(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // Created before the repair, so that a failure finds a run to mark, and anew for each
        // case, so that no mark carries over.
        main_prg::CorsaUnMessaggio corsa;
        // The watch starts only once the photos exist, so the second write is the repair's second
        // move: P is renamed, Q fails and keeps its name, R finds its name taken. That makes one
        // renamed and two skipped.
        platform::writeprobe::Watch w;
        w.failAt(c.fallita);
        const riparazioni::EsitoFile e = riparazioni::RinominaSerieDiFile(dir.path());
        EXPECT_EQ(e.rinominati, c.rinominati);
        EXPECT_EQ(e.saltati, c.saltati);
        EXPECT_EQ(corsa.Fallita(), c.segnata) << corsa.Guasto().toStdString();
        // Whatever the outcome, no photo is lost or duplicated: three went in and three remain.
        EXPECT_EQ(d.entryList(QDir::Files).size(), 3);
    }
}

} // namespace
