// POLVEK: cause and note for readings not taken, markers in front of the note.

#include "export/RegoleProva.h"

namespace {

using namespace zt;

// Runs one reading per case through the rule and compares the whole record, so a column that must
// stay as the layout made it is checked too.
TEST(RegolaPolvek, CausaENota)
{
    // These texts are what the expected notes start with: code 56 turns the note n into ASSENTE n.
    Segnalazioni("56=ASSENTE|5=CINQUE|52=CHIUSO");
    const auto t = TracciatoDelimitato({"NEW_CAUSA", "nota", "NEW_CARTOLINA"});
    // With segn1=56 the cause is 2 and a segn2 of 60 or 70 raises it to 3; with 52, a segn2 of 39
    // gives 1 and 40 gives 2, which fixes that boundary. A segn2 of AB or 0 is ignored. The note
    // is trimmed before it is joined.
    const CasoDelimitato casi[] = {
        {"POLVEK", "lettura=|segn1=56|Nota= n ", "c;vecchia;", "2;ASSENTE n;;"},
        {"POLVEK", "lettura=|segn1=56|segn2=45|Nota=n", "c;v;", "2;ASSENTE n;;"},
        {"POLVEK", "lettura=|segn1=56|segn2=70|Nota=n", "c;v;", "3;ASSENTE n;;"},
        {"POLVEK", "lettura=|segn1=52|segn2=39|Nota=n", "c;v;", "1;CHIUSO n;;"},
        {"POLVEK", "lettura=|segn1=52|segn2=40|Nota=n", "c;v;", "2;CHIUSO n;;"},
        {"POLVEK", "lettura=|segn1=56|segn2=60|Nota=n", "c;v;", "3;ASSENTE n;;"},
        {"POLVEK", "lettura=|segn1=56|segn2=AB|Nota=n", "c;v;", "2;ASSENTE n;;"},
        {"POLVEK", "lettura=|segn1=56|segn2=0|Nota=n", "c;v;", "2;ASSENTE n;;"},
        // "5" is not one of the listed two-digit codes.
        {"POLVEK", "lettura=|segn1=5|ACC=A|acc_nuova=|Nota=n", "c;v;", "1;CINQUE n;;"},
        {"POLVEK", "lettura=|segn1=5|ACC=N|acc_nuova=|Nota=n", "c;v;", "c;v;;"},
        {"POLVEK", "lettura=|segn1=03|matricola_nuova=M7|Nota=n", "c;v;", "c;NEWMAT[M7] n;;"},
        {"POLVEK", "lettura=|segn1=20|cifre_nuove=6|Nota=n", "c;v;", "c;NEWCIFRE[6] n;;"},
        {"POLVEK", "lettura=|segn1=09|Civico_Nuovo=0|Nota=n", "c;v;", "c;NEWCIVICO[0] n;;"},
        {"POLVEK", "lettura=|segn1=90|Nota=n", "c;v;", "2;Apposta Cartolina n;;"},
        // A reading present: only the markers can change the note.
        {"POLVEK", "lettura=12|segn1=56|Nota=n", "c;v;", "c;v;;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
}

TEST(RegolaPolvek, MarcatoriNellaLunghezzaDellaNota)
{
    const auto t = TracciatoDelimitato({"NEW_CAUSA", "nota", "NEW_CARTOLINA"});
    // The result keeps the old note's length, so a marker pushes out its tail: an 18 character
    // note has room for NEW CIV [12] and five more characters. House numbers are compared trimmed,
    // hence no marker for 10 against 10 with blanks. With flag=B, segn1=01 selects another marker
    // and also sets NEW_CARTOLINA.
    const CasoDelimitato casi[] = {
        {"POLVEK", "lettura=1|Civico_Nuovo=12|civico=10", "c;nota vecchia lunga;", "c;NEW CIV [12] nota ;;"},
        {"POLVEK", "lettura=1|Civico_Nuovo=12|civico=10", "c;;", "c;;;"}, // an empty note loses the marker
        {"POLVEK", "lettura=1|Civico_Nuovo= 10 |civico=10", "c;abc;", "c;abc;;"},
        {"POLVEK", "lettura=1|flag=B|segn1=", "c;una nota qualsiasi;", "c;LETTURA ESATTA una;;"},
        {"POLVEK", "lettura=1|flag=B|segn1=01", "c;una nota qualsiasi dell'utente;",
         "c;LETTURA DATA DA UTENTE una not;X;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
}

} // namespace
