// The map of a reading: its points, the request's parameters with their encoding, and the page the
// system browser opens.
#include "editor/reading/Mappa_Gps.h"

#include <gtest/gtest.h>

using namespace edita;

// Checks how a reading becomes map points, a request body, and the addresses and log line built
// around that body. PuntiMappa reads the coordinates and may add a second point, CorpoMappa
// encodes the points as parameters, and IndirizzoMappa, IndirizzoRiquadroMappa and RigaLogMappa
// put the body behind a page address. Results are compared as plain text, so the order of the
// parameters and their encoding are part of what the tests hold fixed.
TEST(MappaGps, PuntiECorpo)
{
    struct Caso {
        const char *nome, *azienda, *etichetta;
        QString valore21;
        // In these cases a second point needs the label Gps Norb and an installation other than
        // BASE. A latitude of 0 or 95 raises numpunti to 2 but leaves one entry in the lists; an
        // empty value keeps the count at 1.
        const char *corpo;
    } casi[] = {
        {"un punto", "BASE", "Gps Norb", "45,1234567  9,12345678",
         "numpunti=1&latitudini=45.69&longitudini=9.67&nomi=Pos.+buona&indirizzi=VIA+ROMA%2C+12+-+BERGAMO&tipi=buona"},
        {"secondo punto", "DORVASCO", "Gps Norb", "45,1234567  9,12345678",
         "numpunti=2&latitudini=45.69;45.1234567&longitudini=9.67;9.12345678&nomi=Pos.+buona;Pos.+NORB&indirizzi="
         "VIA+ROMA%2C+12+-+BERGAMO;VIA+ROMA%2C+12+-+BERGAMO&tipi=buona;intermedia"},
        {"secondo punto a zero", "DORVASCO_TEST", "Gps Norb", "0           9,12345678",
         "numpunti=2&latitudini=45.69&longitudini=9.67&nomi=Pos.+buona&indirizzi=VIA+ROMA%2C+12+-+BERGAMO&tipi=buona"},
        {"secondo punto fuori dalla terra", "DORVASCO", "Gps Norb", "95,1234567  9,12345678",
         "numpunti=2&latitudini=45.69&longitudini=9.67&nomi=Pos.+buona&indirizzi=VIA+ROMA%2C+12+-+BERGAMO&tipi=buona"},
        {"valore vuoto", "DORVASCO", "Gps Norb", "",
         "numpunti=1&latitudini=45.69&longitudini=9.67&nomi=Pos.+buona&indirizzi=VIA+ROMA%2C+12+-+BERGAMO&tipi=buona"},
        {"altra etichetta", "DORVASCO", "Gps", "45,1234567  9,12345678",
         "numpunti=1&latitudini=45.69&longitudini=9.67&nomi=Pos.+buona&indirizzi=VIA+ROMA%2C+12+-+BERGAMO&tipi=buona"},
    };
    // The slash in the street is dropped, and the two blank parts between number and town leave no
    // separators behind.
    const QString indirizzo = TestoIndirizzoMappa("VIA/ ROMA", "12", " ", "", "BERGAMO");
    EXPECT_EQ(indirizzo, "VIA ROMA, 12 - BERGAMO");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const auto punti = PuntiMappa(QString::fromLatin1(c.azienda), "45,69", "9.67", indirizzo,
                                      QString::fromLatin1(c.etichetta), c.valore21);
        EXPECT_EQ(CorpoMappa(punti), QString::fromLatin1(c.corpo));
    }
}

TEST(MappaGps, CodificaEPagina)
{
    // Values reach the page whole ("&", "=") and in the Windows code page ("à", "€").
    const auto punti = PuntiMappa("BASE", "x", "", QString::fromUtf8("PIAZZA DÀ & C=1 €"), {}, {});
    // Coordinates that are not numbers become 0 and the point is kept. In the Windows code page À
    // and € take one byte each, C0 and 80.
    EXPECT_EQ(CorpoMappa(punti), "numpunti=1&latitudini=0&longitudini=0&nomi=Pos.+buona&indirizzi=PIAZZA+D%C0+%26+C%"
                                 "3D1+%80&tipi=buona")
        << CorpoMappa(punti).toStdString();
    EXPECT_EQ(IndirizzoMappa("http://mappe.example/", "k&y", punti),
              "http://mappe.example/maps/googlemap_new_per_ZUX_4.php?apikey=k%26y&larghezza=&altezza=&" +
                  CorpoMappa(punti));
    // A blank key gives the bare page address: the body is left out too.
    EXPECT_EQ(IndirizzoMappa("http://mappe.example", " ", punti),
              "http://mappe.example/maps/googlemap_new_per_ZUX_4.php");
    const QString log = RigaLogMappa("http://mappe.example", punti);
    EXPECT_TRUE(
        log.startsWith("Mappa chiamata: http://mappe.example/maps/googlemap_new_per_ZUX_4.php?apikey=&larghezza=610"));
    EXPECT_FALSE(log.contains("k%26y"));
    EXPECT_EQ(convertiDBlTOStrPunto(-0.25), "-0.25");
    EXPECT_EQ(convertiDBlTOStrPunto(45), "45");
}

TEST(MappaGps, PaginaDelRiquadroEIlSuoLimite)
{
    const auto punti = PuntiMappa("BASE", "45,5", "9,25", "VIA ROMA", {}, {});
    const QString corpo = CorpoMappa(punti, "K1");
    EXPECT_TRUE(corpo.endsWith("&tipi=buona&cliente=K1")) << corpo.toStdString();
    const QString pagina = "http://m.example/maps/openlayers/openstreetmap_uno.php";
    EXPECT_EQ(IndirizzoRiquadroMappa("http://m.example", "K1", punti),
              pagina + "?apikey=K1&larghezza=610&altezza=305&" + corpo);
    // Unlike the browser's address, the frame's address keeps its body without a key and leaves
    // out only apikey and cliente.
    EXPECT_EQ(IndirizzoRiquadroMappa("http://m.example", "", punti),
              pagina + "?larghezza=610&altezza=305&" + CorpoMappa(punti));
    EXPECT_EQ(IndirizzoMappa("http://m.example", "", punti, PaginaMappa::Corrente), pagina);
    // The log never carries the key, neither as apikey nor as the client.
    const QString log = RigaLogMappa("http://m.example", punti, PaginaMappa::Corrente, "K1");
    EXPECT_EQ(log,
              "Mappa chiamata: " + pagina + "?apikey=&larghezza=610&altezza=305&" + CorpoMappa(punti) + "&cliente=");
    // A body up to 2,030 characters goes in the frame's address; a longer one falls back to the
    // browser's address.
    const int fisso = CorpoMappa(PuntiMappa("BASE", "45,5", "9,25", "", {}, {}), "K1").size();
    for (int lunghezza : {2030, 2031}) {
        SCOPED_TRACE(lunghezza);
        const auto lunghi = PuntiMappa("BASE", "45,5", "9,25", QString(lunghezza - fisso, 'A'), {}, {});
        ASSERT_EQ(CorpoMappa(lunghi, "K1").size(), lunghezza);
        // Of the two addresses only the frame's carries larghezza=610, so its presence tells which
        // one was returned.
        EXPECT_EQ(IndirizzoRiquadroMappa("http://m.example", "K1", lunghi).contains("larghezza=610"),
                  lunghezza == 2030);
    }
}
