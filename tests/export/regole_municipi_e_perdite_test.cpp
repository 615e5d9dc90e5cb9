// COMUNE_TROBIGA, COMUNE_FENVOL, PULTENA and COMUNE_PULMO.

#include "export/RegoleProva.h"

namespace {

using namespace zt;

TEST(RegoleComuni, NotaFotoEPosizione)
{
    Segnalazioni("4=X");
    const auto t = TracciatoFisso({"NEW_note_lettura:100", "NEW_motivo_mancata_lettura:60", "NEW_nome_fotografia:100",
                                   "NEW_latitudine:12", "NEW_longitudine:12"});
    // The 41 dots push AB to columns 42-43 of extra, from where it enters the photo names: user
    // code, AB, date, time and a number, as in 45_AB_20240305_090703_1.jpg.
    const std::string base =
        "codice_utente=45|data_lettura=05/03/2024|ora_lettura=09:07:03|extra=" + std::string(41, '.') + "AB";
    // Photos are numbered by how many are present and not by their flag: flags 1 and 3 give _1 and
    // _2, and flag 3 alone, in the next text, gives _1.
    const std::string foto13 = base + "|lettura=5|segn1=4|flag_foto_1=1|flag_foto_3=1|latitudine=45,67089";
    const std::string foto3 = base + "|lettura=|Nota=  ciao  |flag_foto_3=1|longitudine=abc";
    const std::string fenvol = base + "|lettura=5|segn1=4|matricola_nuova=A1";
    const std::string nonLetta = base + "|lettura=|Nota=ciao";
    // The reading decides where the text goes: with lettura=5 it lands in NEW_note_lettura, with
    // an empty one in NEW_motivo_mancata_lettura. A longitude the reading lacks blanks the old z
    // in the record.
    const CasoFisso casi[] = {
        {"COMUNE_TROBIGA", foto13.c_str(), "NEW_longitudine=z",
         "NEW_note_lettura=X\\p\\p\\p\\p\\p|NEW_nome_fotografia=45_AB_20240305_090703_1.jpg,45_AB_20240305_090703_2."
         "jpg|"
         "NEW_latitudine=45.67089|NEW_longitudine=\\s"},
        {"COMUNE_TROBIGA", foto3.c_str(), "",
         "NEW_motivo_mancata_lettura=\\pciao|NEW_nome_fotografia="
         "45_AB_20240305_090703_1.jpg"},
        {"COMUNE_FENVOL", fenvol.c_str(), "NEW_nome_fotografia=resta", "NEW_note_lettura=X [NUOVA MATRICOLA: A1]"},
        {"COMUNE_FENVOL", nonLetta.c_str(), "", "NEW_motivo_mancata_lettura=\\s[NOTA LETTURISTA: ciao]"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
    // TROBIGA lengthens a record of exactly 696 characters for the longitude.
    const auto lungo = TracciatoFisso({"x:686", "NEW_latitudine:10", "NEW_longitudine:10"});
    // The record of 696 ends right after the latitude, 686 + 10, and grows by the ten columns of
    // the longitude to 706. One character less or more leaves the length alone.
    for (const int n : {695, 696, 697}) {
        ProvaRegola p("COMUNE_TROBIGA", lungo, QString(n, ' '), "longitudine=12,5|lettura=1");
        p.esegui();
        EXPECT_EQ(p.record.size(), n == 696 ? 706 : n);
        if (n == 696) {
            EXPECT_EQ(p.record.mid(696), "12.5      ");
        }
    }
    ProvaRegola f("COMUNE_FENVOL", lungo, QString(696, ' '), "longitudine=12,5|lettura=1");
    EXPECT_EQ(f.esegui().record.size(), 696);
}

TEST(RegolaPultena, PerditeECambi)
{
    const auto t = TracciatoFisso({"segn1:2", "nota:60"});
    // A leak (flag=I) adds its remark to the note, and code 99 changes both the remark and the
    // code, to 01. A bracketed remark follows an existing note after one blank and stands alone
    // when the note is empty. Equal old and new digits, 5 and 5, add nothing.
    const CasoFisso casi[] = {
        {"PULTENA", "segn1=01|Nota=perdita|lettura=5|flag=I", "segn1=01", "nota=perdita [PERDITA:UTENTE NON AVVISATO]"},
        {"PULTENA", "segn1=99|Nota=|lettura=5|flag=I", "segn1=99", "segn1=01|nota=[PERDITA:UTENTE AVVISATO]",
         "segn1=01"},
        {"PULTENA", "segn1=05|Nota=|acc_nuova=P|ACC=A", "segn1=05", "nota=[NUOVA ACC:P]"},
        {"PULTENA", "segn1=05|Nota=n|matricola_nuova=M2|matricola=M1|cifre_nuove=5|CIFRE=5", "segn1=05",
         "nota=n [NUOVA MATR:M2]"},
        {"PULTENA", "segn1=05|lettura=5|flag=B", "segn1=05", "segn1=14"},
        {"PULTENA", "segn1=|lettura=5|flag=L", "", "segn1=EE"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
}

TEST(RegolaComunePulmo, QuattroCampiSenzaGliUltimiDue)
{
    Segnalazioni("4=ROTTO");
    const auto t = TracciatoDelimitato({"NEW_lettura", "NEW_tipo_lettura", "NEW_data_rilevazione", "NEW_note", "y"});
    // Five values go in, the last two are dropped and the separator after the third stays, even
    // when the layout has none of the rule's field names.
    VerificaDelimitato(TracciatoDelimitato({"p", "q", "r", "s", "y"}), {"COMUNE_PULMO", "", "a;b;c;d;e", "a;b;c;"});
    // The reading and its code are trimmed before use, so " 4 " finds ROTTO. The note n does not
    // come out, since its column is among those dropped.
    const CasoDelimitato casi[] = {
        {"COMUNE_PULMO", "lettura= 12 |segn1= 4 |data_lettura=05/03/2024|Nota=n", "a;b;c;d;e", "12;ROTTO;05/03/2024;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
}

} // namespace
