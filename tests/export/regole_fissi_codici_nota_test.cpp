// ACQUE_GAMBRUZI, ILVO VASTRONE, DAMPOL, BRISVATO_FRIZU and BRISVATO_KULB.

#include "export/RegoleProva.h"

namespace {

using namespace zt;

// Checks rules that turn codes, notes and photos into fixed-width fields, mostly by listing the
// fields each case should change. Several rules also write back to the reading, which the optional
// last text of a case checks. The larger tests keep the expectations common to their cases in one
// string and append those of each case to it. Padding belongs to the result: numbers are filled
// with zeros on the left and texts with blanks on the right.
TEST(RegolaAcqueGambruzi, MessaggioCodiciFasciaEsito)
{
    const auto t = TracciatoFisso({"Segn1:3", "lettura:7", "matricola_nuova:11", "NEW_NewMessaggio:40",
                                   "NEW_Spazi_vuoti:34", "cifre:3", "NEW_fascia_da:8", "NEW_filler:1", "NEW_fascia_a:8",
                                   "NEW_data_esito_comunicazione:10", "NEW_ora_esito_comunicazione:5",
                                   "NEW_esito_comunicazione:10"});
    const char *prima = "Segn1=000|lettura=0000123|NEW_Spazi_vuoti=x";
    // Even without a new serial number, the old one is exported, padded to eleven characters.
    const char *comuni = "NEW_Spazi_vuoti=|matricola_nuova=0000000OLD1";
    auto caso = [&](const char *lettura, const std::string &cambiati) {
        const std::string c = std::string(comuni) + "|" + cambiati;
        // The temporary string lives until the end of this statement, so its pointer stays valid
        // during the call; c needs a name for the same reason.
        VerificaFisso(
            t, {"ACQUE_GAMBRUZI", (std::string("matricola=OLD1|lettura=123|") + lettura).c_str(), prima, c.c_str()});
    };
    // With periodicita=S nothing changes: the code remains and the x in the filler is not blanked.
    VerificaFisso(t, {"ACQUE_GAMBRUZI", "periodicita=S|segn1=010", prima, ""});
    caso("segn1=010|Nota=guasto", "Segn1=\\s\\s\\s|NEW_NewMessaggio=guasto");
    // A replaced meter resets the reading to zeros although 123 was read, and the message is N9
    // followed by seven zeros.
    caso("segn1=012|matricola_nuova=N9",
         "Segn1=\\s\\s\\s|lettura=0000000|matricola_nuova=000000000N9|NEW_NewMessaggio=N90000000");
    // The message shows one digit of 56, while the cifre field takes both.
    caso("segn1=033|cifre_nuove= 56", "Segn1=\\s\\s\\s|NEW_NewMessaggio=CIFRE: 5|cifre=56");
    caso("segn1=033|Autolettura=1", "Segn1=\\s\\s\\s|NEW_NewMessaggio=Autolettura cliente");
    caso("segn1=31|indirizzo_nuovo=VIA|Civico_Nuovo=2", "Segn1=\\s\\s\\s|NEW_NewMessaggio=VIA 2");
    // With flag A the place 4 is exported as the code 004 as well as in the message.
    caso("segn1=5|locazione_nuova=4|flag=A", "Segn1=004|NEW_NewMessaggio=4");
    // The slot 0812 is split into two hours, 08:00:00 and 12:00:00. The notice date and time go to
    // separate fields without the seconds, and the status is trimmed.
    caso("segn1=5|lettura=\\s|fascia_oraria=0812|data_effettiva_preavviso=01/03/2024 09:45:00|stato_preavviso= OK ",
         "Segn1=\\s\\s\\s|lettura=0000000|NEW_fascia_da=08:00:00|NEW_filler=-|NEW_fascia_a=12:00:00|"
         "NEW_data_esito_comunicazione=01/03/2024|NEW_ora_esito_comunicazione=09:45|NEW_esito_comunicazione=OK");
}

TEST(RegolaIlvoVastrone, CambioNotaCoordinatePassaggi)
{
    const auto t =
        TracciatoFisso({"segn1:2", "NEW_mancata_lettura:2", "lettura:7", "data_lettura:8",
                        "NEW_flag_cambio_contatore:1", "NEW_lettura_cambio_contatore:7", "NEW_data_cambio_contatore:8",
                        "NEW_matricola_nuova:9", "note:80", "NEW_flag_variazione_nota:1", "codice_impianto:3",
                        "NEW_lettura_forzata:1", "latitudine:9", "longitudine:9", "nota:20", "data_primo_passaggio:8",
                        "data_secondo_passaggio:8", "ora_primo_passaggio:4", "ora_secondo_passaggio:4"});
    // The lengths fix the positions: the date starts at 14, after the filler, and the plant code
    // at 46, since 14 + 8 + 24 = 46.
    const QString extra = QString(14, 'e') + "20240101" + QString(24, 'e') + "IMP" + "eee";
    const std::string e = extra.toStdString();
    const char *comuni = "codice_impianto=IMP|NEW_lettura_forzata=0|data_primo_passaggio=|ora_primo_passaggio=";
    // In the first case the reading x is no number, so the record says ML, with a zero reading. In
    // the second the meter was replaced: 12 and its date move to the change fields, the normal
    // reading becomes zero and its date comes from extra. The empty note_nuove is filled from the
    // new place. Coordinates get two integer digits and six decimals, so 7,25 gives 07.250000.
    const std::string casi[][3] = {
        {"segn1= C |lettura=x|latitudine=45,5|longitudine=7,25|cifre_nuove=6",
         "segn1=|NEW_mancata_lettura=ML|lettura=0000000|latitudine=45.500000|longitudine=07.250000|nota=[NUOVE_CIFRE:"
         "6]",
         "segn1=C"},
        {"segn1=|lettura=12|matricola_nuova=NM|data_lettura=05/03/2024|ora_lettura=10:30|flag=G|note_nuove=|"
         "ubicazione_nuova=box|latitudine=45|longitudine=",
         "segn1=W|lettura=0000000|data_lettura=20240101|NEW_flag_cambio_contatore=1|NEW_lettura_cambio_contatore="
         "0000012|"
         "NEW_data_cambio_contatore=20240305|NEW_matricola_nuova=NM|note=box|NEW_flag_variazione_nota=1|"
         "NEW_lettura_forzata=1|data_primo_passaggio=20240305|ora_primo_passaggio=1030",
         "data_primo_passaggio=20240305|data_secondo_passaggio=\\s\\s\\s\\s\\s\\s\\s\\s|ora_secondo_passaggio="
         "\\s\\s\\s\\s"},
    };
    for (const auto &c : casi) {
        const std::string lettura = "extra=" + e + "|" + c[0];
        // Appended step by step: GCC 12 sees a false out-of-bounds copy in the chained form once inlined.
        std::string cambiati = comuni;
        cambiati += "|";
        // The expectations of the case follow the common ones; the second case names the first
        // visit again, this time with its date and time.
        cambiati += c[1];
        VerificaFisso(t, {"ILVO VASTRONE", lettura.c_str(), "segn1=ss", cambiati.c_str(), c[2].c_str()});
    }
}

TEST(RegolaDampolBrisvato, FotoCodiciConsumo)
{
    const auto d = TracciatoFisso({"data_lettura:8", "NEW_FOTO1:30", "NEW_FOTO2:30", "NEW_FOTO3:30"});
    // Photo 3 keeps its own number and its own field, and the names in the fields of the absent
    // photos 1 and 2 remain.
    VerificaFisso(d, {"DAMPOL", "pdr=123|flag_foto_3=1", "data_lettura=20240305|NEW_FOTO1=a|NEW_FOTO2=b|NEW_FOTO3=c",
                      "NEW_FOTO3=123_20240305_3.jpg"});
    const auto f = TracciatoFisso({"segn1:4"});
    // VAL is completed to VALI, an unknown code is blanked and an empty one needs no change.
    const CasoFisso frizu[] = {{"BRISVATO_FRIZU", "", "segn1=VAL", "segn1=VALI"},
                               {"BRISVATO_FRIZU", "", "segn1=XYZ", "segn1="},
                               {"BRISVATO_FRIZU", "", "segn1=", ""}};
    for (const auto &c : frizu)
        VerificaFisso(f, c);
    const auto k = TracciatoFisso({"lettura:7", "NEW_ValoreConsumo:11", "note_nuove:20", "segn1:4"});
    // The consumption is the reading minus the previous one, 150 - 100 = 50, and is held at zero
    // when the difference is negative, as with 200. A previous reading that is no number leaves
    // the field alone. From the new note only the text after the closing bracket is exported;
    // without brackets the field is blanked.
    const CasoFisso kulb[] = {
        {"BRISVATO_KULB", "lettura_precedente_ente=200", "lettura=0000150|segn1=CAR",
         "NEW_ValoreConsumo=00000000000|segn1=01"},
        {"BRISVATO_KULB", "lettura_precedente_ente=100|note_nuove=(12) rotto|NOTE=x", "lettura=0000150",
         "NEW_ValoreConsumo=00000000050|note_nuove=rotto"},
        {"BRISVATO_KULB", "lettura_precedente_ente=100|note_nuove=senza parentesi|NOTE=x",
         "lettura=0000150|note_nuove=zz", "NEW_ValoreConsumo=00000000050|note_nuove="},
        {"BRISVATO_KULB", "lettura_precedente_ente=100|note_nuove=luno|NOTE=l'uno", "lettura=0000150|note_nuove=zz",
         "NEW_ValoreConsumo=00000000050|note_nuove="},
        {"BRISVATO_KULB", "lettura_precedente_ente=x", "lettura=0000150|NEW_ValoreConsumo=v", ""},
    };
    for (const auto &c : kulb)
        VerificaFisso(k, c);
}

} // namespace
