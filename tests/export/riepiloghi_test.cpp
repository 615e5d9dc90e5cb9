// The load summaries written when a result file is named (two clients), the note-band count report
// of one client and the coordinate conversion of another.

#include "export/ReportProva.h"
#include "export/reports/Coordinate_Utm.h"
#include "platform/Spreadsheet.h"
#include "support/ConnessioniLette.h"

#include <QRegularExpression>

namespace {

class Riepiloghi : public zt::ReportDbTest {
protected:
    // The split leaves an empty last element when the file ends in CR LF, which is why the
    // expected lists below close with "". Latin-1 turns each byte into one character, so no byte
    // is lost in the comparison.
    QStringList righe(const QString &percorso) { return QString::fromLatin1(leggi(percorso)).split("\r\n"); }
};

// Five readings are SEL and one is already SPE, and only the SEL ones may enter the summary. The
// sixth row would betray itself in several places: a total of 6, a fourth photo and a first date
// of 2024-01-01.
TEST_F(Riepiloghi, SapRiepilogoDelCarico)
{
    fileConLetture(3, "F", {"sequenza", "stato", "lettura", "segn1", "flag_foto_1", "flag_foto_2", "data_lettura"},
                   {{"1", "SEL", "123", "", "1", "1", "03/02/2024"},
                    {"2", "SEL", "", "99", "0", "0", "01/03/2024"},
                    {"3", "SEL", "4,5", "101", "1", "0", "28/02/2024"},
                    {"4", "SEL", "", "8", "0", "0", "15/02/2024"},
                    {"5", "SEL", "", "401", "0", "0", "10/02/2024"},
                    {"6", "SPE", "77", "20", "1", "0", "01/01/2024"}});
    esportazione::FileReport f = report("ACQUEDOTTO TREVUL", "GENOVA_01.txt");
    // The month in the period line comes from this name, while the year beside it is the current
    // one and not the 2024 of the readings.
    f.nomeFileImportato = "LETTURE MARZO.TXT";
    QFile vecchio(f.cartella + "REPORTO_GENOVA_01.txt");
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    // The old file is longer than the summary that replaces it, so a write that did not truncate
    // would leave a tail of x after the last line and fail the comparison.
    vecchio.write(QByteArray(2000, 'x'));
    vecchio.close();
    {
        // The work order's readings counted on the connection of its own, outside a transaction.
        MySql::prova::Osservatore o;
        esportazione::ReportDopoNome(g, f);
        EXPECT_EQ(zt::ConnessioniLette(o, "Report_Riepilogo_Carico.cpp"), QStringList{"propria"});
    }
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    const QDate oggi = QDate::currentDate();
    // The figures hang together: 2 readings taken plus 1 card make 3, and 5 less 3 leaves 2 not
    // taken. Photos are counted by flag and not by reading: two on the first row and one on the
    // third make 3. The period is ordered by date; ordered as text, 01/03/2024 would come first
    // and 28/02/2024 last.
    EXPECT_EQ(righe(f.cartella + "REPORTO_GENOVA_01.txt"),
              (QStringList{"ACQ - Gestione Idrico " + oggi.toString("dd-MM-yyyy"),
                           "Riepilogo Rientro Letture per S.A.P. - Periodo: MARZO " + oggi.toString("yyyy"),
                           "Caricamento : Liguria       Comune di : GENOVA", "", "Totale carico letture : 5",
                           "- Letture effettuate : 2", "- Cartoline : 1", "Totale : 3 di cui num. 3 foto allegate",
                           "- Non rilevate : 2", "", "Anomalie di tipo A : 1", "Anomalie di tipo B : 1",
                           "Anomalie di tipo C : 1", "Anomalie di tipo D : 0", "", "Data inizio letture : 2024-02-03",
                           "Data fine letture : 2024-03-01", ""}));

    // No reading about to be shipped: empty counts, zero sums, the hyphens alone.
    exec(siteDb(), "update letture set stato='SPE'");
    // The new name gives a new summary beside the first one. It has no underscore to end the town
    // at, so the whole name, extension included, lands in the heading, where GENOVA_01.txt gave
    // GENOVA.
    f.nomeOut = "SENZATRATTINO.txt";
    esportazione::ReportDopoNome(g, f);
    const QStringList vuoto = righe(f.cartella + "REPORTO_SENZATRATTINO.txt");
    // Seventeen lines and the empty element after the last CR LF. The assertion stops the test
    // here if the layout is shorter, before the fixed indexes below are used.
    ASSERT_EQ(vuoto.size(), 18);
    EXPECT_EQ(vuoto[2], "Caricamento : Liguria       Comune di : SENZATRATTINO.txt");
    // The derived figures still print 0 although the counts they are built from are blank, so a
    // blank counts as zero in the arithmetic.
    EXPECT_EQ(vuoto.mid(4, 6), (QStringList{"Totale carico letture : 0", "- Letture effettuate : ", "- Cartoline : ",
                                            "Totale : 0 di cui num.  foto allegate", "- Non rilevate : 0", ""}));
    EXPECT_EQ(vuoto[15], "Data inizio letture : --");

    // Only the imported file name changes from the call before, which gave no such error. Without
    // a name to take the month from, the failure is told through the port as a message.
    f.nomeFileImportato.clear();
    esportazione::ReportDopoNome(g, f);
    EXPECT_TRUE(port.saw("#", "Errore nel generare il report SAP [ ")) << port.dump().toStdString();
}

// The 199 SEL rows are laid out so that each count is recognisable: 133 have a value, and the
// notes are 100 times "0", 10 times A, 5 times Z, 5 times CC and 79 times none. Odd rows carry a
// photo.
TEST_F(Riepiloghi, ZolpFoglioBiffature)
{
    QList<QStringList> letture;
    for (int i = 1; i <= 199; ++i)
        letture << QStringList{QString::number(i), "SEL", i <= 133 ? "10" : "",
                               i <= 100   ? "0"
                               : i <= 110 ? "A"
                               : i <= 115 ? "Z"
                               : i <= 120 ? "CC"
                                          : "",
                               i % 2 ? "1" : "0"};
    // This row is already shipped yet has both a value and a note "0". It enters the overall total
    // of 200, but not the 199 readings being shipped, the 133 with a value or the 100 with note
    // "0".
    letture << QStringList{"200", "SPE", "5", "0", "1"};
    fileConLetture(3, "F", {"sequenza", "stato", "lettura", "segn1", "flag_foto_1"}, letture);
    const esportazione::FileReport f = report("ZOLP", "SCARICO_LAV_58_3_050324140709.txt");
    esportazione::ReportDopoNome(g, f);
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    // The sheet takes the result's name behind a prefix, with xls in place of txt.
    const QString foglio = f.cartella + "REPORT_BIFFATTURE_SCARICO_LAV_58_3_050324140709.xls";
    const auto celle = platform::spreadsheet::readSheet(foglio, 0);
    ASSERT_TRUE(celle) << QDir(f.cartella).entryList().join(',').toStdString();
    ASSERT_EQ(celle->size(), 2);
    const QStringList &t = celle->at(0), &v = celle->at(1);
    // The last column read below is index 30, so a narrower sheet must end the test here.
    ASSERT_EQ(t.size(), 31);
    EXPECT_EQ(t.mid(0, 2), (QStringList{"ID Foglio Lettura", "Tipo Ordine di lavoro"}));
    EXPECT_EQ(t[10], "% Lett. eseg./lett. aff.");
    EXPECT_EQ(t[21], "Biff. CC");
    EXPECT_EQ(t[30], "Biff. Z");
    // The identifier is built from two parts of the result's name: 58 and 3 in SCARICO_LAV_58_3
    // become 58-3.
    EXPECT_EQ(v[0], "58-3");
    // Only the shape is checked, eight digits, a space and six digits, not the value.
    EXPECT_TRUE(QRegularExpression("^\\d{8} \\d{6}$").match(v[1]).hasMatch()) << v[1].toStdString();
    // 133 of 200: 66.5 per cent, the fraction dropped.
    EXPECT_EQ(v.mid(4, 10), (QStringList{"200", "133", "10", "10", "5", "199", "66", "0", "100", "100"}));
    EXPECT_EQ(v[19], "10");
    // Each note has a column of its own, and the value must stand under its heading: rows 116 to
    // 120 under Biff. CC, rows 111 to 115 under Biff. Z.
    EXPECT_EQ(v[21], "5");
    EXPECT_EQ(v[30], "5");

    // This name has too few parts between underscores to give an identifier such as 58-3, so the
    // call ends in an error message.
    const esportazione::FileReport corto = report("ZOLP", "SCARICO_58.txt");
    esportazione::ReportDopoNome(g, corto);
    EXPECT_TRUE(port.saw("#", "Errore nel generare il report ZOLP [ ")) << port.dump().toStdString();
}

// Through the export run: the sheet is written when the file is named, so it counts the readings
// about to be shipped, and it lies beside the result.
TEST_F(Riepiloghi, ZolpNellaSpedizione)
{
    Fuzioni::RecordAppalto &z = contratto(12, "ZOLP");
    // The contract is changed through a reference; a copy would leave the record itself as it was.
    z.file_tipo_out = 1;
    salvaTracciatoOut(12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""}});
    // Two readings are ready to go and the third is already shipped. The third has a value, so
    // counting it by mistake would show as 2 readings taken instead of 1.
    fileConLetture(12, "F.TXT", {"sequenza", "stato", "extra", "codice_utente", "lettura", "segn1", "data_lettura"},
                   {{"1", "LET", "X", "100", "12", "0", "01/03/2024"},
                    {"2", "LET", "X", "101", "", "Z", "01/03/2024"},
                    {"3", "SPE", "X", "102", "1", "0", "01/03/2024"}});
    port.answerYes();
    MySql::prova::Osservatore o;
    const auto e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, parametri(), {});
    EXPECT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    // Both counts read on the connection of its own, which sees the run's committed claims.
    EXPECT_EQ(zt::ConnessioniLette(o, "Report_Riepilogo_Carico.cpp"), (QStringList{"propria", "propria"}));
    const QString dir = main_prg::DirOUT + "ZOLP/ACQUA/";
    // The end of the name is made during the run, so the test looks for the fixed part and then
    // requires exactly one match.
    const QStringList fogli = QDir(dir).entryList({"REPORT_BIFFATTURE_SCARICO_LAV_58_1_*.xls"}, QDir::Files);
    ASSERT_EQ(fogli.size(), 1) << QDir(dir).entryList().join(',').toStdString() << port.dump().toStdString();
    const auto celle = platform::spreadsheet::readSheet(dir + fogli[0], 0);
    ASSERT_TRUE(celle);
    ASSERT_EQ(celle->size(), 2);
    EXPECT_EQ(celle->at(1).value(0), "58-1");
    // Three readings in all, one with a value, one with note Z and two being shipped. At the end
    // of the run all three are SPE, so the 2 can only come from a count made before that change.
    EXPECT_EQ(celle->at(1).mid(4, 6), (QStringList{"3", "1", "0", "0", "1", "2"}));
    EXPECT_EQ(stati(), (QStringList{"SPE", "SPE", "SPE"}));
}

// The count of the shipment's readings by band of the first note code, and the period.
TEST_F(Riepiloghi, ConteggioPerFasceDiSegnalazione)
{
    // The first four rows belong to shipment 2. Their notes 01, 25, 26 and 7 give only three band
    // counts, so one of them falls in no band. Sorted as text the dates would give the period the
    // wrong way round, from 01/03/2024 to 20/01/2024.
    fileConLetture(3, "F", {"sequenza", "stato", "numero_invio", "lettura", "segn1", "data_lettura"},
                   {{"1", "SPE", "2", "12,5", "01", "03/02/2024"},
                    {"2", "SPE", "2", ".", "25", "20/01/2024"},
                    {"3", "SPE", "2", "abc", "26", "01/03/2024"},
                    {"4", "SPE", "2", "", "7", "15/02/2024"},
                    {"5", "SPE", "1", "9", "01", "01/01/2020"},   // an earlier shipment
                    {"6", "SEL", "0", "9", "17", "01/01/2020"}}); // not shipped
    esportazione::FileReport f = report("ACQUE_SORVANTI", "ESITO.txt");
    f.scritte = esportazione::CondizioneSpe(58, 7);
    // The grid is left with a row and a width from earlier use. The sheet is compared whole, so
    // the report has to empty the grid before filling it.
    g.g(1).AddItem("riga\tdi prima\tche sparisce");
    g.g(1).SetCols(5);
    esportazione::ReportFineFile(g, f);
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    const auto celle = platform::spreadsheet::readSheet(f.cartella + "Report_Segnalazioni_ESITO.xls", 0);
    ASSERT_TRUE(celle) << QDir(f.cartella).entryList().join(',').toStdString();
    EXPECT_EQ(*celle, (QList<QStringList>{{"Letture effettive n°:", "2"},
                                          {"Segnalazioni Fascia A n°:", "1"},
                                          {"Segnalazioni Fascia B n°:", "1"},
                                          {"Segnalazioni Fascia C n°:", "0"},
                                          {"Segnalazioni Fascia D n°:", "0"},
                                          {"Segnalazioni Fascia E n°:", "1"},
                                          {"Data inizio letture :", "20/01/2024"},
                                          {"Data fine letture :", "01/03/2024"}}));

    // No reading of the shipment: empty counts, the "/" alone; a four-letter extension keeps a letter.
    f.numeroInvio = 9;
    // The last three characters of the name are replaced, whatever the extension's length:
    // ESITO.txt becomes ESITO.xls, while ESITO.dati loses "ati" and becomes ESITO.dxls.
    f.nomeOut = "ESITO.dati";
    esportazione::ReportFineFile(g, f);
    const auto vuoto = platform::spreadsheet::readSheet(f.cartella + "Report_Segnalazioni_ESITO.dxls", 0);
    ASSERT_TRUE(vuoto);
    ASSERT_EQ(vuoto->size(), 8);
    // A blank count leaves no second cell when the sheet is read back, so the row has its label
    // alone.
    EXPECT_EQ(vuoto->at(0), QStringList{"Letture effettive n°:"});
    EXPECT_EQ(vuoto->at(6), (QStringList{"Data inizio letture :", "//"}));
}

TEST(Coordinate, Utm32NordDiPuntiNoti)
{
    // Longitude 9 is the central meridian of UTM zone 32, where the easting is exactly 500000;
    // points east of it lie above that figure and points west below. Longitude 12 is the zone's
    // eastern edge, where the distance from the meridian is greatest.
    struct Caso {
        double lat, lon, est, nord;
    } casi[] = {{45, 9, 500000.000, 4982950.400},
                {45.4642, 9.19, 514853.496, 5034536.796},
                {44.4056, 8.9463, 495724.088, 4916924.947},
                {46.5, 12, 730190.274, 5153976.691}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.lon));
        const esportazione::PuntoUtm p = esportazione::Utm32Nord(c.lat, c.lon);
        EXPECT_NEAR(p.est, c.est, 0.002);
        EXPECT_NEAR(p.nord, c.nord, 0.002);
    }
}

// A line whose position cannot be converted leaves the report, which holds metres only, and is
// named in a warning; the lines that can be converted are all there.
TEST_F(Riepiloghi, CoordinateNonConvertibiliFuoriDalReport)
{
    esportazione::FileReport f = report("SORMELVINATA", "F.TXT");
    g.nomeFileSegnalazioni = f.cartella + "REPORT_COORDINATE_F.csv";
    // Three lines convert, one of them with decimal commas. The other six fail in different ways:
    // text, an empty field, a number too large for a double, a latitude beyond the 84 degrees UTM
    // covers, an impossible longitude and a missing field.
    const std::pair<const char *, bool> righe[] = {
        {"100;45.4642;9.19;M1", true}, {"101;x;9.1;M2", false},     {"102;45.1;;M3", false},
        {"103;45,4642;9,19;M4", true}, {"104;1e400;9.1;M5", false}, {"105;85;9.1;M6", false},
        {"106;45.1;200;M7", false},    {"107;45.1", false},         {"108;44.4056;8.9463;M9", true},
    };
    QByteArray scritto = "CODICE UTENTE;LATITUDINE;LONGITUDINE;MATRICOLA\r\n";
    QStringList attese{"CODICE UTENTE;LATITUDINE;LONGITUDINE;MATRICOLA"}, fuori;
    for (const auto &[riga, convertita] : righe) {
        scritto += QByteArray(riga) + "\r\n";
        (convertita ? attese : fuori) << riga;
    }
    QFile r(g.nomeFileSegnalazioni);
    ASSERT_TRUE(r.open(QIODevice::WriteOnly));
    r.write(scritto);
    r.close();
    esportazione::ReportFineFile(g, f);
    const QStringList lette = QString::fromLatin1(leggi(g.nomeFileSegnalazioni)).split("\r\n", Qt::SkipEmptyParts);
    // The heading has no coordinates but must survive, so four lines remain: the heading and three
    // readings.
    ASSERT_EQ(lette.size(), attese.size()) << lette.join('\n').toStdString();
    EXPECT_EQ(lette[0], attese[0]);
    for (int i = 1; i < lette.size(); ++i) {
        SCOPED_TRACE(attese[i].toStdString());
        EXPECT_EQ(lette[i].section(';', 0, 0), attese[i].section(';', 0, 0));
        EXPECT_EQ(lette[i].section(';', 3), attese[i].section(';', 3));
        // The limits sit just under the smallest results, those of 44.4056 and 8.9463: about
        // 4916925 north and 495724 east. Values left in degrees or written in swapped columns
        // would fail.
        EXPECT_GT(lette[i].section(';', 1, 1).toDouble(), 4900000); // northing in metres
        EXPECT_GT(lette[i].section(';', 2, 2).toDouble(), 490000);  // easting in metres
    }
    // The six dropped lines share one warning, which quotes each of them whole and gives their
    // number.
    ASSERT_EQ(port.messages().size(), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "Conversione coordinate"));
    for (const QString &l : fuori)
        EXPECT_TRUE(port.lastMessageText().contains(l)) << l.toStdString();
    EXPECT_TRUE(port.lastMessageText().contains(QString::number(fuori.size()) + " righe"));
}

TEST_F(Riepiloghi, ConversioneDelReportCoordinate)
{
    esportazione::FileReport f = report("SORMELVINATA_2023", "F.TXT");
    g.nomeFileSegnalazioni = f.cartella + "REPORT_COORDINATE_F.csv";
    QFile r(g.nomeFileSegnalazioni);
    ASSERT_TRUE(r.open(QIODevice::WriteOnly));
    // The byte C0 is a letter in Latin-1 but not valid UTF-8, so it comes out unchanged only if
    // the report is not read as UTF-8.
    r.write("CODICE UTENTE;LATITUDINE;LONGITUDINE;MATRICOLA;COMUNE\r\n100;45.4642;9.19;M1;CITT\xc0\r\n");
    r.close();
    esportazione::ReportFineFile(g, f);
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    // The metres are rounded to two decimals, 5034536.796 to 5034536.80 and 514853.496 to
    // 514853.50, and the northing takes the latitude's column.
    EXPECT_EQ(leggi(g.nomeFileSegnalazioni), QByteArray("CODICE UTENTE;LATITUDINE;LONGITUDINE;MATRICOLA;COMUNE\r\n"
                                                        "100;5034536.80;514853.50;M1;CITT\xc0\r\n"));
    // Another client's report stays in degrees.
    f = report("ALTRO", "F.TXT");
    // The report rewrites in place the file named in g, so the name must be moved to this client's
    // folder before the call.
    g.nomeFileSegnalazioni = f.cartella + "REPORT_COORDINATE_F.csv";
    QFile::copy(main_prg::DirOUT + "SORMELVINATA_2023/ACQUA/REPORT_COORDINATE_F.csv", g.nomeFileSegnalazioni);
    const QByteArray prima = leggi(g.nomeFileSegnalazioni);
    esportazione::ReportFineFile(g, f);
    // The file name is the same as before, so only the client decides. A conversion made here by
    // mistake would show, since values already in metres are out of range as degrees.
    EXPECT_EQ(leggi(g.nomeFileSegnalazioni), prima);
}

} // namespace
