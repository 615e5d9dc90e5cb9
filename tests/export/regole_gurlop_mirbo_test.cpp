// GURLOP, BELLORINO, FERD_ACQUA, FRUSMALTE/MORZ_ACQUE/KINU, ACQUE_SORVANTI_2019, MULSTRANE, MIRBO.

#include "export/RegoleProva.h"

namespace {

using namespace zt;

// Each case gives the rule's key, the reading, the record the layout produced and the record
// expected after the rule has run. The two groups use different column lists, so the same position
// means another field in each.
TEST(RegoleGurlopSorvantiMulstrane, Delimitati)
{
    const auto g = TracciatoDelimitato({"NEW_autolettura", "acc", "acc_nuova", "segn1", "nota"});
    // GURLOP appends a separator even when one is already there: "a;b;" becomes "a;b;;". With
    // segn1=11 a blank acc_nuova takes the P of ACC and the first column turns to P; with segn1=54
    // the code is emptied and the note is rewritten around n.
    const CasoDelimitato gurlop[] = {
        {"GURLOP", "acc_nuova=N", "a;b", "a;b;"},
        {"GURLOP", "acc_nuova=N", "a;b;", "a;b;;"},
        {"GURLOP", "segn1=11|acc_nuova=\\s|Nota=n", "x;P;;11;", "P;P;P;11;;", "ACC=P"},
        {"GURLOP", "segn1=54|acc_nuova=A|Nota=n", "x;P;A;54;v", "x;P;A;;Contatore Rimosso n;"},
    };
    for (const auto &c : gurlop)
        VerificaDelimitato(g, c);
    const auto m = TracciatoDelimitato(
        {"matricola_nuova", "NEW_Letta_da_cartolina", "nota", "segn1", "latitudine", "longitudine", "altitudine"});
    // ACQUE_SORVANTI_2019 fills the old number M1 only when matricola_nuova is blank, and adds no
    // separator. MULSTRANE writes coordinates with a decimal comma, and empties the columns for
    // which the reading has no coordinate, so 1;2;3 disappears.
    const CasoDelimitato altri[] = {
        {"ACQUE_SORVANTI_2019", "matricola_nuova=X", "a;b", "a;b"},
        {"ACQUE_SORVANTI_2019", "matricola_nuova=X", "a;b;", "a;b;"},
        {"ACQUE_SORVANTI_2019", "matricola_nuova=\\s|matricola=M1|Autolettura=1", "a;b", "M1;X"},
        {"MULSTRANE", "matricola_nuova=X|segn1=0|latitudine=45.5|longitudine=9,1|altitudine=120.5", "a;b;n;0;;;",
         "a;b;;0;45,5;9,1;120,5"},
        {"MULSTRANE", "matricola_nuova=X|segn1=ZZ", "a;b;n;ZZ;1;2;3", "a;b;n;;;;"},
    };
    for (const auto &c : altri)
        VerificaDelimitato(m, c);
}

TEST(RegoleBellorinoFerdFrusmalteMirbo, LarghezzaFissa)
{
    const auto t = TracciatoFisso({"lettura:7", "segn1:2", "segn2:2", "acc_nuova:1"});
    const char *prima = "lettura=0000123|segn1=ss|segn2=tt|acc_nuova=a";
    // Fields left out of the expected string must keep their starting value, so an empty string
    // means an untouched record. BELLORINO treats segn1=0 as missing but 00 as a code. For the
    // access, acc_nuova comes before ACC: KINU with P over A writes 2.
    const CasoFisso casi[] = {
        {"BELLORINO", "lettura=\\s|segn1=0|segn2=", prima, "lettura=>>>>>>>|segn1=>|segn2=>"},
        {"BELLORINO", "lettura=5|segn1=00|segn2=07", prima, ""},
        {"FERD_ACQUA", "acc_nuova=|ACC=A|segn1=12", prima, "acc_nuova=0|segn1=00"},
        {"FERD_ACQUA", "acc_nuova=P|ACC=A|segn1=12", prima, "acc_nuova=3|segn1=00"},
        {"FERD_ACQUA", "acc_nuova=|ACC=X|segn1=12", prima, "segn1=00"},
        {"FRUSMALTE", "acc_nuova=|ACC=P|segn1= 12 ", prima, "acc_nuova=2|segn1=12"},
        {"KINU", "acc_nuova=P|ACC=A|segn1=00", prima, "acc_nuova=2|segn1=00"},
        {"MORZ_ACQUE", "acc_nuova=N|ACC=N|segn1=0", prima, "segn1=00"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
    const auto m = TracciatoFisso({"acc_nuova:1", "segn1:2", "cifre_nuove:1", "NEW_Lettura_fatta:1", "fornitura:1",
                                   "Lettura:8", "NEW_Decimali:2"});
    const char *pm =
        "acc_nuova=a|segn1=ss|cifre_nuove=c|NEW_Lettura_fatta=f|fornitura=T|Lettura=llllllll|NEW_Decimali=dd";
    // Supply T splits 306.25 into 00000306 and 25, and a whole 306 gets decimals 00. Supply G with
    // the same reading changes just the access and the mark, and without a reading the record
    // stays as it was.
    const CasoFisso mirbo[] = {
        {"MIRBO", "fornitura=T|lettura=306.25|acc_nuova=|segn1=0|cifre_nuove=0", pm,
         "acc_nuova=\\s|segn1=\\s|cifre_nuove=\\s|NEW_Lettura_fatta=*|fornitura=R|Lettura=00000306|NEW_Decimali=25"},
        {"MIRBO", "fornitura=T|lettura=306|acc_nuova=N|segn1=1|cifre_nuove=5", pm,
         "acc_nuova=1|NEW_Lettura_fatta=*|fornitura=R|Lettura=00000306|NEW_Decimali=00"},
        {"MIRBO", "fornitura=G|lettura=306.25|acc_nuova=P", pm, "acc_nuova=2|NEW_Lettura_fatta=*"},
        {"MIRBO", "fornitura=G|lettura=|acc_nuova=X", pm, ""},
    };
    for (const auto &c : mirbo)
        VerificaFisso(m, c);
}

} // namespace
