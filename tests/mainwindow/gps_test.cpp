// GPS positions of the chosen readings on the real test database: the composed address, the
// coordinates with either decimal mark, the bounds and zoom of the map, its address, and the
// distances between consecutive readings in the order they were read.

#include "ConsegneDb.h"
#include "mainwindow/gps/Gps_Posizioni.h"

#include <gtest/gtest.h>

namespace {

// Checks the way from a reading's stored texts to a place on the map: coordinates are parsed and
// bounded by axis, turned into points, measured to pick a zoom and written into the page's query.
// Tables of inputs and expected results cover the functions that need no database. The tests on
// GpsDbTest insert readings first and pass their ids on, to check which ones become points and in
// what order distances are added up. The last tests cover geocoding, from the request built for an
// address to the fields taken out of the page's answer.
TEST(Gps, IndirizzoComposto)
{
    const QVariant nullo;
    struct Caso {
        QVariant indirizzo, civico, civicoNuovo, localita, comune;
        const char *atteso;
    } casi[] = {
        {"VIA ROMA", "12/A", nullo, " ", "TORINO", "VIA ROMA, 12/A - TORINO"},
        {"VIA S/N ROMA", "3", "5B", "BORGO/ALTO", "TORINO", "VIA SN ROMA, 5B - BORGOALTO"},
        {"VIA ROMA", " ", nullo, nullo, nullo, "VIA ROMA, "},
        {"VIA ROMA", " ", " ", nullo, "ASTI", "VIA ROMA - ASTI"},
        {"VIA ROMA", "7", "", nullo, nullo, "VIA ROMA, 7"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(gps::IndirizzoComposto(c.indirizzo, c.civico, c.civicoNuovo, c.localita, c.comune), c.atteso);
}

TEST(Gps, CoordinateConEntrambiISeparatori)
{
    using Fuzioni::Asse;
    // Four hundred digits are more than a double can hold, so this text must be refused as a
    // coordinate and must not come through as infinity.
    const QString lunga = QString(400, '9');
    // The limits belong to the axis and are inclusive: -90 is a latitude and 90,000001 is not,
    // while 120 is refused as a latitude and accepted as a longitude. Text after the number, as in
    // 7.6abc, refuses the whole value.
    struct Caso {
        QString testo;
        Asse asse;
        bool ok;
        double valore;
    } casi[] = {
        {"45.0703", Asse::Latitudine, true, 45.0703},
        {"45,0703", Asse::Latitudine, true, 45.0703},
        {" 7.6 ", Asse::Longitudine, true, 7.6},
        {"N/D", Asse::Latitudine, false, 0},
        {"", Asse::Latitudine, false, 0},
        {"7.6abc", Asse::Longitudine, false, 0},
        {"-90", Asse::Latitudine, true, -90},
        {"90,000001", Asse::Latitudine, false, 0},
        {"179.99", Asse::Longitudine, true, 179.99},
        {"-180.5", Asse::Longitudine, false, 0},
        {"120", Asse::Latitudine, false, 0},
        {"120", Asse::Longitudine, true, 120},
        {"1e308", Asse::Longitudine, false, 0},
        {"1e999", Asse::Latitudine, false, 0},
        {lunga, Asse::Longitudine, false, 0},
        {"-" + lunga, Asse::Latitudine, false, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo.left(20).toStdString());
        // Starts at a value that no case expects, so the check below proves that a refused text
        // sets the result to 0 and does not leave the old one in place.
        double v = -1;
        EXPECT_EQ(gps::LeggiCoordinata(c.testo, c.asse, v), c.ok);
        EXPECT_DOUBLE_EQ(v, c.valore);
    }
}

// Sets only the coordinates. The name and the type that appear in the expected query further down
// are therefore the defaults of PuntoGPS.
gps::PuntoGPS punto(double lat, double lon)
{
    gps::PuntoGPS g;
    g.latPunto = lat;
    g.longPunto = lon;
    return g;
}

TEST(Gps, LoZoomSiAdattaAllEstensioneMisurataAlCentro)
{
    // A degree of longitude shrinks with latitude: 0.03 degrees are about 3.3 km at the equator
    // but about 2.3 km at latitude 46.5, and the zoom expected for the east-west case fits the
    // shorter length.
    struct Caso {
        const char *nome;
        QVector<gps::PuntoGPS> punti;
        int zoom;
    } casi[] = {
        {"un punto", {punto(45, 7)}, 19},
        {"50 m lungo un meridiano", {punto(45, 7), punto(45.00045, 7)}, 18},
        {"700 km", {punto(45, 7), punto(38.7, 7)}, 4},
        // Two points far east: the old half-span formula measured at latitude 0.
        {"est-ovest a latitudine alta", {punto(46.5, 11.0), punto(46.5, 11.03)}, 13},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(gps::ZoomPerEstensione(gps::EstensioneMetri(c.punti)), c.zoom) << c.nome;
    // The exact 50 shows that the extent is in whole metres, since 0.00045 degrees of latitude are
    // slightly more than that.
    EXPECT_DOUBLE_EQ(gps::EstensioneMetri({punto(45, 7), punto(45.00045, 7)}), 50);
    // Values on both sides of a change of zoom: 38 metres still give 19 and 39 give 18, while
    // 640000 is the first extent that drops from 5 to 4.
    const int soglie[][2] = {{38, 19}, {39, 18}, {77, 18}, {639999, 5}, {640000, 4}};
    for (const auto &s : soglie)
        EXPECT_EQ(gps::ZoomPerEstensione(s[0]), s[1]) << s[0];
}

TEST(Gps, IndirizzoDellaPagina)
{
    gps::PuntoGPS a = punto(45.5, 7.25), b = punto(45.25, 7.125);
    a.indirizzoPunto = "VIA ROMA, 1 - TORINO";
    b.indirizzoPunto = "C.SO & PIAZZA";
    // The values of all the points share one parameter, joined by an encoded semicolon. The
    // ampersand inside the second address must be encoded too, or it would start a new parameter.
    const QString query = gps::QueryMappa({a, b}, 17);
    EXPECT_EQ(query, "numpunti=2&latitudini=45.5%3B45.25&longitudini=7.25%3B7.125&nomi=Pos.%20buona%3BPos.%20buona"
                     "&indirizzi=VIA%20ROMA%2C%201%20-%20TORINO%3BC.SO%20%26%20PIAZZA&tipi=buona%3Bbuona&zoom=17");
    EXPECT_EQ(gps::IndirizzoMappa("https://mappe.test", "", "numpunti=1"),
              "https://mappe.test/maps/googlemap_new_per_ZUX_4_multiGPS.php?numpunti=1");
    // A base address that already ends in a slash must not produce two, and the key is trimmed and
    // encoded before it enters the query.
    EXPECT_EQ(gps::IndirizzoMappa("https://mappe.test/", " k&1 ", "numpunti=1"),
              "https://mappe.test/maps/googlemap_new_per_ZUX_4_multiGPS.php?apikey=k%261&numpunti=1");
}

class GpsDbTest : public zt::ConsegneDbTest {};

TEST_F(GpsDbTest, SoloLePosizioniLeggibiliDellaLavorazioneVannoSullaMappa)
{
    QStringList ids;
    ids << QString::number(lettura(5, 1, {{"latitudine", "45,1"}, {"longitudine", "7.5"}, {"indirizzo", "VIA A"}}));
    ids << QString::number(lettura(5, 2, {{"latitudine", "N/D"}, {"longitudine", "7.5"}}));
    ids << QString::number(lettura(5, 3, {{"latitudine", ""}, {"longitudine", "7.5"}}));
    ids << QString::number(lettura(6, 4, {{"latitudine", "45.2"}, {"longitudine", "7.5"}}));
    // Not a number, so it must add no reading to the result: the counts below come out the same as
    // without it.
    ids << "1 or 1=1";
    QVector<gps::PuntoGPS> punti;
    int lette = 0;
    const qint64 fuori = lettura(5, 5, {{"latitudine", "45.1"}, {"longitudine", "200"}});
    ids << QString::number(fuori);
    QStringList scartate;
    ASSERT_TRUE(gps::PuntiMappa("5", ids, punti, lette, &scartate));
    // The readings counted are 1, 2 and 5: number 3 has no latitude to read and number 4 belongs
    // to another work order. Of the three, N/D and longitude 200 are discarded, which leaves one
    // point.
    EXPECT_EQ(lette, 3);
    EXPECT_EQ(scartate.size(), 2);
    EXPECT_TRUE(scartate.contains(gps::PosizioneScartata(QString::number(fuori), "45.1", "200")))
        << scartate.join('\n').toStdString();
    ASSERT_EQ(punti.size(), 1);
    EXPECT_DOUBLE_EQ(punti[0].latPunto, 45.1);
    EXPECT_EQ(punti[0].indirizzoPunto, "VIA A");
}

TEST_F(GpsDbTest, LeDistanzeSeguonoLOrdineDiLettura)
{
    QStringList ids;
    // The arguments are positional: sequence, real date, date, time, latitude, longitude and
    // state. The town is set to C plus the sequence, so the result can be read as an order of
    // visits.
    const auto l = [&](int seq, const char *reale, const char *data, const char *ora, const char *lat, const char *lon,
                       const char *stato = "LET") {
        ids << QString::number(lettura(5, seq,
                                       {{"data_reale_lettura", reale},
                                        {"data_lettura", data},
                                        {"ora_lettura", ora},
                                        {"latitudine", lat},
                                        {"longitudine", lon},
                                        {"stato", stato},
                                        {"comune", QString("C%1").arg(seq)}}));
    };
    // Placed by its real date, although the other date is much earlier. Readings without a real
    // date, such as number 2, are placed by the other one, and the time decides within a day.
    l(1, "03/05/2024", "01/01/2024", "09:10:00", "45.0", "7.0");
    l(2, "", "02/05/2024", "15:00:00", "45.001", "7.0");
    l(3, "03/05/2024", "", "09:05:00", "45,0", "7,001", "SPE");
    // This would be the first by date, but its state keeps it out of the list altogether.
    l(4, "", "01/05/2024", "08:00:00", "45.0", "7.0", "NUL");
    l(5, "03/05/2024", "", "11:00:00", "45.0", "7.001");
    // Positions that are no place on the earth: listed without a distance, measured past.
    l(6, "03/05/2024", "", "09:07:00", "145.0", "7.0");
    // The temporary array lives until the end of this full expression, so the pointer is valid for
    // the whole call and the lambda must not keep it.
    l(7, "03/05/2024", "", "10:00:00", QString(400, '9').toLatin1().constData(), "7.0");
    QVector<gps::RigaKm> righe;
    ASSERT_TRUE(gps::DistanzeKm("5", ids, righe));
    // Each entry is town, distance and running total. C1 is measured from C3, past the invalid C6,
    // and C5 from C1, past C7. The total adds whole metres: 136 + 78 + 78 = 292.
    QStringList visti;
    for (const gps::RigaKm &r : righe)
        visti << r.comune + ":" + (r.posizioneValida ? QString::number(r.distanza) : QStringLiteral("x")) + ":" +
                     QString::number(r.totale);
    // (45.0, 7.0)-(45.0, 7.001) is about 78.5 m, (45.0, 7.0)-(45.001, 7.0) about 111 m.
    EXPECT_EQ(visti.join(' '), "C2:0:0 C3:136:136 C6:x:136 C1:78:214 C7:x:214 C5:78:292");
    // A zero distance is left blank in the formatted text, while larger numbers get a dot every
    // three digits.
    EXPECT_EQ(gps::FormatoMigliaia(0), "");
    EXPECT_EQ(gps::FormatoMigliaia(1234567), "1.234.567");
}

} // namespace

#include "mainwindow/gps/Gps_Geocodifica.h"

namespace {

TEST(Geocodifica, LaRichiestaDellIndirizzo)
{
    // A caret in a street stands for an apostrophe and is sent as %27. House number 12/A is sent
    // as 12, while SNC and 0 are left out, as is a blank town. In the last case the provincia
    // parameter takes the last field, TORINO, and not the TO used inside the address.
    struct Caso {
        gps::Indirizzo a;
        const char *query;
    } casi[] = {
        {{"VIA DELL^ORSO", "7", "10100", "TORINO", "TO", "", ""},
         "azione=geodecode&indirizzo=VIA%20DELL%27ORSO,+7,+10100+TORINO+TO,ITALIA&provincia=TO"},
        {{"PIAZZA D^ARMI", "12/A", "10100", " ", "", "", ""},
         "azione=geodecode&indirizzo=PIAZZA%20d%27ARMI,+12,+10100,ITALIA"},
        {{"VIA A&B #3", "SNC", "", "ASTI", "", "", ""}, "azione=geodecode&indirizzo=VIA%20A%26B%20%233,+ASTI,ITALIA"},
        {{"VIA CAVOUR", "0", "", "", "TO", "LOC", "TORINO"},
         "azione=geodecode&indirizzo=VIA%20CAVOUR,+TO,ITALIA&localita=LOC&provincia=TORINO"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(gps::QueryGeocodifica(c.a), c.query);
}

TEST(Geocodifica, LaRispostaDellaPagina)
{
    // Too long for a double, so the longitude must be refused; the message quotes only its first
    // 35 characters.
    const QByteArray lunga(400, '9');
    struct Caso {
        QByteArray risposta;
        bool ok;
        double lat, lon;
        QString trovato, esito;
        // Separates an answer whose coordinates were read and refused from one that brought no
        // position at all. Rows that leave it out expect false.
        bool rifiutata = false;
    } casi[] = {
        {"OK&lat=45,07&long=7.68&indirizzo_trovat= Via Roma 1&altro", true, 45.07, 7.68, "Via Roma 1", "OK"},
        {"OK&lat=-90&long=180&indirizzo_trovat= Polo", true, -90, 180, "Polo", "OK"},
        // A position that is no place on the earth is refused, with what came.
        {"OK&lat=45,07&long=" + lunga + "&indirizzo_trovat= Via Roma 1", false, 0, 0, "Via Roma 1",
         "coordinate non valide: lat=45,07 long=" + QString::fromLatin1(lunga.left(35)), true},
        {"OK&lat=95&long=7.68&indirizzo_trovat= X", false, 0, 0, "X", "coordinate non valide: lat=95 long=7.68", true},
        {"OK&lat=45&long=-180.5&indirizzo_trovat= X", false, 0, 0, "X", "coordinate non valide: lat=45 long=-180.5",
         true},
        {"OK&lat=1e999&long=7&indirizzo_trovat= X", false, 0, 0, "X", "coordinate non valide: lat=1e999 long=7", true},
        {"OK&lat=45,07&long=7.68", false, 0, 0, "", "OK&lat=45,07&long=7.68"},
        {"esito=errore x stato di ritorno =404 fine", false, 0, 0, "", "404"},
        {"ESITO=ERRORE indirizzo sconosciuto", false, 0, 0, "", "indirizzo sconosciuto"},
        {QByteArray("\0\0", 2), false, 0, 0, "", ""},
    };
    for (const Caso &c : casi) {
        // A refused position keeps the address found but has both coordinates at 0, even if only
        // one was wrong. Without the address field the answer is not accepted and esito holds it
        // whole, while an error answer is cut down to its code or its text. The last case is built
        // with an explicit length because its bytes are zero and would otherwise end the string at
        // once.
        const gps::Geoposizione g = gps::LeggiRispostaGeo(c.risposta);
        EXPECT_EQ(g.ok, c.ok) << c.risposta.constData();
        EXPECT_DOUBLE_EQ(g.latitudine, c.lat) << c.risposta.constData();
        EXPECT_DOUBLE_EQ(g.longitudine, c.lon) << c.risposta.constData();
        EXPECT_EQ(g.indirizzoTrovato, c.trovato) << c.risposta.constData();
        EXPECT_EQ(g.esito, c.esito) << c.risposta.constData();
        EXPECT_EQ(g.rifiutata, c.rifiutata) << c.risposta.constData();
    }
}

} // namespace
