// NORB: the refusal, the marks, the position as nine digits, the digits and both visits.

#include "export/RegoleProva.h"

#include <QDate>

namespace {

using namespace zt;

// The widths are part of what is tested: values are compared padded or cut to them, so the serial
// NUOVA12345 comes out of the nine-column field as NUOVA1234.
const esportazione::Tracciato tracciato = TracciatoFisso({"segn1:2",
                                                          "tentativi:1",
                                                          "NEW_mancata_lettura:2",
                                                          "lettura:7",
                                                          "data_lettura:8",
                                                          "NEW_cambio_contatore:1",
                                                          "NEW_lettura_cambio_contatore:7",
                                                          "NEW_data_cambio_contatore:8",
                                                          "NEW_matricola_nuova:9",
                                                          "note:80",
                                                          "NEW_flag_note_letturista:1",
                                                          "nota:30",
                                                          "NEW_lettura_forzata:1",
                                                          "NEW_flag_georef:1",
                                                          "latitudine:9",
                                                          "longitudine:9",
                                                          "cifre_nuove:1",
                                                          "NEW_flag_cifre:1",
                                                          "NEW_flag_nuova_matricola_vuota_norb:1",
                                                          "NEW_nuova_matricola_vuota_norb:10",
                                                          "NEW_flag_cartolina:1",
                                                          "data_primo_passaggio:8",
                                                          "data_secondo_passaggio:8",
                                                          "ora_primo_passaggio:4",
                                                          "ora_secondo_passaggio:4"});

// The fields every reading gets, for a reading taken on 05/03/2024 at 10:30 on its first visit.
const char *comuni = "tentativi=\\s|NEW_lettura_forzata=0|NEW_flag_cifre=0|NEW_flag_nuova_matricola_vuota_norb=0|"
                     "NEW_flag_cartolina=\\s|data_primo_passaggio=20240305|ora_primo_passaggio=1030";

TEST(RegolaNorb, LetturaConEsitoDiNonLetturaFermaLaSpedizione)
{
    // Code N says the meter was not read, yet a reading is present, and the rule refuses the pair.
    // The blanks around N show that the code is trimmed before the check.
    ProvaRegola p("NORB", tracciato, RecordFissoDa(tracciato, ""), "segn1= N |lettura=00153|pdr=4711");
    try {
        p.esegui();
        // Reached only if the rule lets the reading through; without it the test would pass when
        // nothing is thrown.
        FAIL() << "the run must stop";
    } catch (const esportazione::ArrestoEsportazione &a) {
        EXPECT_EQ(a.titolo, "ERRORE");
        EXPECT_TRUE(a.testo.startsWith("Si sta inviando a NORB l'utenza con PDR=4711 con Lettura Eseguita"));
        EXPECT_TRUE(a.testo.endsWith("SPEDIZIONE INTERROTTA"));
    }
}

TEST(RegolaNorb, CampiDellaLettura)
{
    const std::string c(comuni);
    const std::string visita = "data_lettura=05/03/2024|ora_lettura=10:30:00|";
    // Each row holds the reading, the fields changed besides the common ones, and the last
    // argument for VerificaFisso. An empty reading gives ML and seven zeros. Four attempts give
    // tentativi=1, three leave it blank. New digits 6 against 5 raise NEW_flag_cifre, and with
    // neither given the field is 0. Code M with a new serial puts NEW MAT[M7] before the old note;
    // without one the code is blanked.
    const std::string casi[][3] = {
        {visita + "segn1=N|lettura=|Tentativi=4|CIFRE=5",
         "NEW_flag_georef=1|NEW_mancata_lettura=ML|lettura=0000000|tentativi=1|cifre_nuove=5", "segn1=N"},
        {visita + "segn1=|lettura=12|Tentativi=3|flag=I|cifre_nuove=6|CIFRE=5|note_nuove= rotto "
                  "|matricola=|matricola_nuova=M5",
         "NEW_flag_georef=1|segn1=W|NEW_lettura_forzata=1|cifre_nuove=6|NEW_flag_cifre=1|note=rotto|NEW_flag_note_"
         "letturista=1|"
         "NEW_flag_nuova_matricola_vuota_norb=1|NEW_nuova_matricola_vuota_norb=M5",
         ""},
        {visita + "segn1=A|lettura=|CIFRE=6|ubicazione_nuova=box",
         "NEW_flag_georef=1|NEW_mancata_lettura=ML|lettura=0000000|NEW_flag_cartolina=1|cifre_nuove=6|note=box|NEW_"
         "flag_note_letturista=1",
         ""},
        {visita + "segn1=M|lettura=12|matricola=X|matricola_nuova= M7 ",
         "NEW_flag_georef=1|nota=NEW MAT[M7] vecchia|cifre_nuove=0", ""},
        {visita + "segn1=M|lettura=12|matricola=X|matricola_nuova=", "NEW_flag_georef=1|segn1=|cifre_nuove=0", ""},
    };
    for (const auto &k : casi) {
        // The row's own fields come after the common ones, so they win where both name a field, as
        // tentativi=1 does over the blank.
        const std::string cambiati = c + "|" + k[1];
        VerificaFisso(tracciato, {"NORB", k[0].c_str(), "segn1=ss|nota=vecchia", cambiati.c_str(), k[2].c_str()});
    }
}

TEST(RegolaNorb, CambioContatore)
{
    // The removed meter's data come from extra: the date at columns 15-22 and the closing reading
    // in the last seven characters, columns 86-92 here and 157-163 in the longer text.
    const QString extra92 = QString(14, 'e') + "20240101" + QString(63, 'e') + "  123  ";
    const QString extraLungo = QString(14, 'e') + "20240102" + QString(134, 'e') + "  456  ";
    const struct {
        QString extra, data, atteso;
    } casi[] = {{extra92, "05/03/2024", "0000123|20240101|20240305"},
                {extraLungo, "xx", "0000456|20240102|" + QDate::currentDate().toString("yyyyMMdd")}};
    for (const auto &c : casi) {
        ProvaRegola p("NORB", tracciato, RecordFissoDa(tracciato, "segn1=ss"),
                      "segn1=C|lettura=99|matricola_nuova=NUOVA12345|data_lettura=" + c.data + "|extra=" + c.extra);
        p.esegui();
        EXPECT_EQ(p.campo("segn1"), "  ");
        EXPECT_EQ(p.campo("NEW_cambio_contatore"), "1");
        // The old meter's reading and date from extra take the ordinary fields, while the change
        // date is the day of the reading.
        EXPECT_EQ(p.campo("lettura") + "|" + p.campo("data_lettura") + "|" + p.campo("NEW_data_cambio_contatore"),
                  c.atteso);
        // The value just read, 99, belongs to the new meter and goes to its own field, padded to
        // seven digits.
        EXPECT_EQ(p.campo("NEW_lettura_cambio_contatore"), "0000099");
        EXPECT_EQ(p.campo("NEW_matricola_nuova"), "NUOVA1234");
    }
}

TEST(RegolaNorb, PosizioneENoveCifre)
{
    // The degrees take two digits and the decimals seven, without a separator: 7,68 becomes 07 and
    // 6800000. A plain 45 has no decimals to split and is right-aligned as it is. One unusable
    // coordinate leaves both old values in the record.
    const struct {
        const char *lettura, *prima, *lat, *lon, *flag;
    } casi[] = {
        {"latitudine=45,0712|longitudine=7,68", "latitudine=45.0712|longitudine=07.68", "450712000", "076800000", "0"},
        {"latitudine=45,0712|longitudine=7,68", "latitudine=45.0712|longitudine=7.68", "450712000", "076800000", "1"},
        {"latitudine=45|longitudine=7,68", "", "       45", "076800000", "1"},
        {"latitudine=x|longitudine=7,68", "latitudine=aaa|longitudine=bbb", "aaa      ", "bbb      ", "1"},
    };
    for (const auto &c : casi) {
        ProvaRegola p("NORB", tracciato, RecordFissoDa(tracciato, c.prima), QStringLiteral("lettura=1|") + c.lettura);
        p.esegui();
        EXPECT_EQ(p.campo("latitudine"), c.lat) << c.lettura;
        EXPECT_EQ(p.campo("longitudine"), c.lon) << c.lettura;
        // The flag is 0 when the record already held the same position with two-digit degrees:
        // 07.68 matches, 7.68 does not and gives 1.
        EXPECT_EQ(p.campo("NEW_flag_georef"), c.flag) << c.lettura << " " << c.prima;
    }
}

TEST(RegolaNorb, Passaggi)
{
    const char *campi = "data_primo_passaggio|ora_primo_passaggio|data_secondo_passaggio|ora_secondo_passaggio";
    // Four values in the order of campi, blanks included. In the last case the second visit
    // already on the reading, 04/03/2024 at 09:00, gives way to the moment of the reading,
    // 06/03/2024 at 11:00.
    const struct {
        const char *lettura, *attesi;
    } casi[] = {
        // No first visit: the reading's moment is the first.
        {"data_lettura=05/03/2024|ora_lettura=10:30", "20240305|1030|        |    "},
        // Taken at exactly the first visit's moment: no second visit.
        {"data_lettura=05/03/2024|ora_lettura=10:30|data_primo_passaggio=05/03/2024|ora_primo_passaggio=10:30|"
         "data_secondo_passaggio=|ora_secondo_passaggio=x",
         "20240305|1030|        |    "},
        {"data_lettura=06/03/2024|ora_lettura=11:00|data_primo_passaggio=05/03/2024|ora_primo_passaggio=10:30|"
         "data_secondo_passaggio=04/03/2024|ora_secondo_passaggio=09:00",
         "20240305|1030|20240306|1100"},
    };
    for (const auto &c : casi) {
        ProvaRegola p("NORB", tracciato, RecordFissoDa(tracciato, ""), QStringLiteral("lettura=1|") + c.lettura);
        p.esegui();
        QStringList campo, lettura;
        for (const QString &n : QString(campi).split('|')) {
            // The record field and the reading's field of the same name are gathered side by side,
            // since the rule must leave the same padded text in both.
            campo << p.campo(n);
            lettura << p.lettura[n];
        }
        EXPECT_EQ(campo.join('|'), c.attesi) << c.lettura;
        EXPECT_EQ(lettura.join('|'), c.attesi) << c.lettura; // the reading keeps the formatted values
    }
}

} // namespace
