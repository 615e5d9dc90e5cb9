// ZERERIDOROV, WIB, SULVADORIMO and BRUK (both variants).

#include "export/RegoleProva.h"

namespace {

using namespace zt;

// Three small rules, each with its own layout. The catalogue set at the start serves both of the
// first two.
TEST(RegoleZereridorovWibSulvadorimo, ConsumoLuogoCartolina)
{
    Segnalazioni("12=CARTOLINA|05=ASSENTE");
    const auto z = TracciatoDelimitato({"NEW_consumo", "NEW_segn1"});
    // The consumption is the reading minus the previous one: 100,5 less 90 gives 10,5 with a
    // decimal comma. Equal readings give 0, and only a result below zero becomes NEGATIVO!.
    const CasoDelimitato zerer[] = {
        {"ZERERIDOROV", "lettura=\\s|segn1=", "c;s", "manca lettura;s"},
        {"ZERERIDOROV", "lettura=90|lettura_precedente_ente=100|segn1=05", "c;s", "NEGATIVO!;ASSENTE"},
        {"ZERERIDOROV", "lettura=100|lettura_precedente_ente=100", "c;s", "0;s"},
        {"ZERERIDOROV", "lettura=100,5|lettura_precedente_ente=90", "c;s", "10,5;s"},
        {"ZERERIDOROV", "lettura=100|lettura_precedente_ente=", "c;s", "c;s"}, // not a number: left as it was
    };
    for (const auto &c : zerer)
        VerificaDelimitato(z, c);
    // The table is global, so it is cleared before use. The entry sits at index 1 but has id 4,
    // which proves that the place is found by id and not by position.
    Fuzioni::TabellaLocazioni = {};
    Fuzioni::TabellaLocazioni[1].id = 4;
    Fuzioni::TabellaLocazioni[1].Descrizione = "CANTINA";
    const auto w = TracciatoDelimitato({"lettura_eseguita", "locazione_nuova", "NEW_cartolina", "nota"});
    // A self-reading turns E into O both in the record and in the row. The code's text follows the
    // old note after " - ", or stands alone when that note is blank. Code 01 is not in the
    // catalogue and adds nothing.
    const CasoDelimitato wib[] = {
        {"WIB", "Autolettura=1|Lettura_Eseguita=E|segn1=12", "e;4;c;vecchia", "O;CANTINA;S;vecchia - CARTOLINA",
         "Lettura_Eseguita=O"},
        {"WIB", "Lettura_Eseguita=E|segn1=01", "e;0;c;vecchia", "E;;c;vecchia", "Lettura_Eseguita=E"},
        {"WIB", "Lettura_Eseguita=N|segn1=05", "e;;c; ", "N;;c;ASSENTE"},
    };
    for (const auto &c : wib)
        VerificaDelimitato(w, c);
    VerificaDelimitato(TracciatoDelimitato({"a", "NEW_FLAG_CARTOLINA"}), {"SULVADORIMO", "", "a;X;", "a;;"});
}

// The company name selects the variant of the rule. Here the old code in the record drives the
// result, together with whether there is a reading and whether the meter changed.
TEST(RegolaBruk, VarianteDelleAltreInstallazioni)
{
    Segnalazioni("85=OLTRE|69=CAMBIO|15=BASSO|45=MEDIO");
    main_prg::Azienda = "ALTRA";
    const auto t = TracciatoDelimitato({"Segn1", "nota", "matricola", "lettura", "data_lettura", "ora_lettura",
                                        "acc_nuova", "lettura_correttore", "lettura_corretta", "ubicazione"});
    const char *prima = "85;N;M;L;D;O;A;C;K;U";
    // Code 85 is blanked when there is a reading and becomes 43 without one. Code 69 with a new
    // serial becomes 42 and the note opens with reading and serial. For fornitura=E the reading is
    // emptied and the date moves to the first of its month, 17/03/2024 to 20240301, at 000000.
    const CasoDelimitato casi[] = {
        {"BRUK", "lettura=120|ACC=A|acc_nuova=X", prima, "; N;M;L;D;O;A;C;K;U"},
        {"BRUK", "lettura=|ACC=A", prima, "43;OLTRE N;M;L;D;O;A;C;K;U"},
        {"BRUK", "lettura=120|matricola_nuova=NM|ACC=N|acc_nuova=P", "69;N;M;L;D;O;A;C;K;U",
         "42;LETT: 120 MAT: NM   N;M;L;D;O;P;C;K;U"},
        {"BRUK", "lettura=1|ACC=A", "15;N;M;L;D;O;A;C;K;U", "15;BASSO N;M;L;D;O;A;C;K;U"},
        {"BRUK", "lettura=1|ACC=A", "45;N;M;L;D;O;A;C;K;U", "41;MEDIO N;M;L;D;O;A;C;K;U"},
        // A changed meter wins over the code's own text.
        {"BRUK", "lettura=7|matricola=OLD|matricola_contatore_padre= PAD |ACC=A", "45;N;M;L;D;O;A;C;K;U",
         "69;LETT: 7 MAT: OLD   N;PAD;L;D;O;A;C;K;U"},
        {"BRUK", "lettura=7|fornitura=E|data_lettura=17/03/2024|ACC=A", "x;N;M;L;D;O;A;C;K;U",
         "x; N;M;;20240301;000000;A;C;K;U"},
        {"BRUK", "lettura=7|locazione_nuova=383|ubicazione_nuova= box |ACC=A|UBICAZIONE=YYaYY", "x;N;M;L;D;O;A;C;K;U",
         "x; box;M;L;D;O;A;C;K;XXaXX"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
    // After 70 filler characters come two right-aligned fields of ten, both 0. For fornitura=G
    // such zeros empty the two corrector readings, C and K.
    const QString extra = QString(70, 'e') + "         0" + "         0";
    ProvaRegola gas("BRUK", t, "x;N;M;L;D;O;A;C;K;U", "lettura=7|fornitura=G|ACC=A|extra=" + extra);
    gas.esegui();
    EXPECT_EQ(gas.record, "x; N;M;L;D;O;A;;;U");
    // The company name is global and would otherwise choose the rule variant for later tests in
    // the same process.
    main_prg::Azienda.clear();
}

// In this variant the code comes from the row: DC2 is translated, an unknown QQ is copied, and 0
// keeps the old s.
TEST(RegolaBruk, VarianteDellInstallazioneBruk)
{
    main_prg::Azienda = "BRUK";
    const auto t = TracciatoDelimitato({"segn1", "nota", "lettura", "cifre_nuove"});
    // In the second case the new serial moves the reading 33 into the note, in place of Nota, and
    // the reading field is emptied. The digit count is trimmed from " 5 " to 5.
    const CasoDelimitato casi[] = {
        {"BRUK", "segn1=DC2|Nota=n|cifre_nuove= 5 ", "s;x;l;c", "DEL_ALL_C2;n;l;5"},
        {"BRUK", "segn1=12|Nota=n|lettura=33|matricola_nuova=NM", "s;x;l;c", "12;LETT: 33 MAT: NM  ;;c"},
        {"BRUK", "segn1=0|Nota=n", "s;x;l;c", "s;n;l;c"},
        {"BRUK", "segn1=QQ|Nota=n", "s;x;l;c", "QQ;n;l;c"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
    main_prg::Azienda.clear();
}

} // namespace
