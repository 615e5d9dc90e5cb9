// DORBANEX, TERMINI_DOLSAVO/COMUNE_PAVRUL, AZIENDA_A and ACQUE_LETTURE: fixed-width records.

#include "export/RegoleProva.h"

namespace {

using namespace zt;

// Codes already in the record are filled with zeros to ten places, and an absent one comes out as
// ten zeros.
TEST(RegolaDorbanex, CodiciSerialeLetturaENota)
{
    const auto t = TracciatoFisso({"locazione_nuova:2", "codice_utente:10", "matricola:10", "cifre:1", "lettura:11",
                                   "Segn1:2", "Segn2:2", "Segn3:2", "nota:30"});
    // The reading gains two decimals and fills its 11 places, so 4512 becomes 00004512.00, while a
    // blank one stays blank. The new digit count replaces cifre only when it is a number other
    // than zero: empty, 0 and x leave the 4. The one-place field keeps the last digit of a longer
    // count, so 12 gives 2.
    const CasoFisso casi[] = {
        {"DORBANEX", "cifre_nuove=", "codice_utente=45|matricola=12|lettura=4512|Segn1=17|Segn2=71|nota=rotto|cifre=4",
         "codice_utente=0000000045|matricola=0000000012|lettura=00004512.00|Segn2=77|nota=\\s|locazione_nuova=\\s"},
        {"DORBANEX", "cifre_nuove=5", "lettura=\\s|cifre=4",
         "lettura=\\s|cifre=5|codice_utente=0000000000|"
         "matricola=0000000000"},
        {"DORBANEX", "cifre_nuove=0", "cifre=4", "cifre=4|codice_utente=0000000000|matricola=0000000000"},
        {"DORBANEX", "cifre_nuove=x", "cifre=4", "cifre=4|codice_utente=0000000000|matricola=0000000000"},
        {"DORBANEX", "cifre_nuove=12", "cifre=4", "cifre=2|codice_utente=0000000000|matricola=0000000000"},
        {"DORBANEX", "", "locazione_nuova=AB|cifre=4",
         "locazione_nuova=\\s|codice_utente=0000000000|"
         "matricola=0000000000"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
}

TEST(RegolaTerminiDolsavo, NotaEFoto)
{
    // Code 4 has a description and code A has none, which is why the unread case below starts its
    // text with a bare blank.
    Segnalazioni("4=CONTATORE ROTTO");
    const auto t = TracciatoFisso({"NEW_note_lettura:120", "NEW_motivo_mancata_lettura:80", "NEW_nome_fotografia:100"});
    // The 41 dots and the blank put the 7 in column 43 of the client's data. It becomes the second
    // part of the photo name, after the user code without its leading zeros: 0045 and 7 give
    // 45_7_.
    const QString extra = "extra=" + QString(41, '.') + " 7";
    const std::string base = (extra + "|codice_utente=0045|data_lettura=05/03/2024|ora_lettura=09:07:03").toStdString();
    const std::string letta3 = base + "|lettura=5|flag_foto_3=1|segn1=4|matricola_nuova=M2|Nota=  ok  ";
    const std::string nonLetta3 = base + "|lettura=|flag_foto_3=1|segn1=A|Nota=assente";
    const std::string letta1 = base + "|lettura=5|flag_foto_1=1|Civico_Nuovo=3B|cifre_nuove=5";
    // A reading with a value sends the text to NEW_note_lettura, an empty one to
    // NEW_motivo_mancata_lettura. The note is trimmed, and the new digits come before the new
    // street number.
    const CasoFisso casi[] = {
        {"TERMINI_DOLSAVO", letta3.c_str(), "",
         "NEW_note_lettura=CONTATORE ROTTO [NUOVA MATRICOLA: M2] [NOTA LETTURISTA: ok]"},
        {"COMUNE_PAVRUL", nonLetta3.c_str(), "",
         "NEW_motivo_mancata_lettura=\\s[NOTA LETTURISTA: assente]|NEW_nome_fotografia=45_7_20240305_090703.jpg"},
        {"TERMINI_DOLSAVO", letta1.c_str(), "",
         "NEW_note_lettura=\\s[NUOVE CIFRE: 5] [NUOVO CIVICO: 3B]|NEW_nome_fotografia=45_7_20240305_090703.jpg"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
}

TEST(RegolaAziendaA, TipoLettura)
{
    const auto t = TracciatoFisso({"NEW_T_let:3", "segn1:3"});
    // With a reading the type is LNC even under code PNC, and segn1 stays. Without one, PNC gives
    // PNC, blanks around it ignored, another code gives NPC, and segn1 is emptied in the record.
    const CasoFisso casi[] = {
        {"AZIENDA_A", "lettura=5|segn1=PNC", "segn1=PNC", "NEW_T_let=LNC"},
        {"AZIENDA_A", "lettura=|segn1= PNC ", "segn1=PNC", "NEW_T_let=PNC|segn1=\\s"},
        {"AZIENDA_A", "lettura=|segn1=X", "segn1=X", "NEW_T_let=NPC|segn1=\\s"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
}

TEST(RegolaAcqueLetture, LetturaInteraEsitoEDate)
{
    const auto t = TracciatoFisso({"NEW_ordine_di_lettura:20", "lettura:8", "NEW_nota:4", "NEW_campofisso1:104",
                                   "NEW_campofisso2:5", "NEW_data_ora_lettura:12"});
    // 9 characters, 90 blanks and 5 digits fill the 104 places of NEW_campofisso1 exactly.
    const QString fisso = "E2BPEABLU" + QString(90, ' ') + "00101";
    const std::string comuni =
        "NEW_ordine_di_lettura=00000000000000000123|NEW_campofisso1=" + fisso.toStdString() + "|NEW_campofisso2=01TEL|";
    const std::string extra = "extra= 123";
    const struct {
        // Decimals are cut, not rounded: 4512,56 gives 4512. With flag=A and a previous reading of
        // 1000, 1049.9 is cut to 1049 and gets Z000 while 1050 gets Z037, so the two cases stand
        // on either side of the limit. A code already present, such as Z002, is kept.
        std::string lettura, cambiati, dopo;
    } casi[] = {
        {"lettura=4512,56|data_lettura=05/03/2024|ora_lettura=09:07",
         "lettura=4512|NEW_nota=Z000|"
         "NEW_data_ora_lettura=202403050907",
         "lettura=4512|segn1=Z000"},
        {"lettura=1049.9|flag=A|lettura_precedente_ente=1000", "lettura=1049|NEW_nota=Z000|NEW_data_ora_lettura=\\s",
         ""},
        {"lettura=1050|flag=A|lettura_precedente_ente=1000", "lettura=1050|NEW_nota=Z037|NEW_data_ora_lettura=\\s", ""},
        {"lettura=1100|segn1=Z002|lettura_precedente_ente=1000", "lettura=1100|NEW_nota=Z002|NEW_data_ora_lettura=\\s",
         ""},
        {"lettura=|segn1=Z011|Nota=x [Lettura Walkby]", "NEW_nota=Z011|NEW_campofisso2=TLTEL|NEW_data_ora_lettura=\\s",
         "segn1=Z011"},
    };
    for (const auto &c : casi) {
        // The case's own fields follow the common ones, so the walk-by case can state
        // NEW_campofisso2 again, as TLTEL after 01TEL, and the later value has to win.
        const std::string lettura = extra + "|" + c.lettura, cambiati = comuni + c.cambiati;
        VerificaFisso(t, {"ACQUE_LETTURE", lettura.c_str(), "", cambiati.c_str(), c.dopo.c_str()});
    }
}

} // namespace
