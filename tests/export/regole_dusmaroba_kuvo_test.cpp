// ACQUE_DUSMAROBA, LOMBAVESTRA, KUVO and COMUNE_KEST_SURPOLMA.

#include "export/RegoleProva.h"

namespace {

using namespace zt;

// Checks four rules with tables of cases, each holding the rule, the reading, the record before
// and what is expected after. The delimited tables spell out the whole resulting record, while the
// fixed-width one lists the fields the rule should change. Descriptions of codes come from the
// catalogue that Segnalazioni loads, so the test that needs one calls it first.
TEST(RegolaAcqueDusmaroba, EsitoEAccesso)
{
    const auto t =
        TracciatoDelimitato({"NEW_matricola_convertitore", "NEW_misuratore_comma14", "NEW_acc", "NEW_fascia_consumo",
                             "lettura", "NEW_totalizzatore_convertitore", "NEW_valore_stimato", "NEW_esito_tentativo",
                             "NEW_diritto_ad_indennizzo", "NEW_causale_mancata_raccolta", "NEW_modalita_alternativa"});
    const char *prima = "m;x;x;x;123;x;x;x;x;x;x";
    // The access code is taken from ACC, A as 1 and P as 3, and written when acc_nuova differs
    // from it; an unchanged A leaves it empty. In the last case Lettura_Eseguita=N outweighs the
    // 9: the reading is emptied and the attempt counts as failed, with code 07 as its cause.
    const CasoDelimitato casi[] = {
        {"ACQUE_DUSMAROBA", "ACC=A|acc_nuova=N|lettura=123|Lettura_Eseguita=E", prima, ";NO;1;;123;;E;P;;;S;"},
        {"ACQUE_DUSMAROBA", "ACC=A|acc_nuova=A|lettura=123|Lettura_Eseguita=E", prima, ";NO;;;123;;E;P;;;S;"},
        {"ACQUE_DUSMAROBA", "ACC=P|acc_nuova=A|lettura=|segn1=07", prima, ";NO;3;;;;E;N;N;07;S;"},
        {"ACQUE_DUSMAROBA", "ACC=X|acc_nuova=A|lettura=9|Lettura_Eseguita=N|segn1=07", prima, ";NO;;;;;E;N;N;07;S;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
}

TEST(RegolaLombavestra, NotaMatricolaAccesso)
{
    const auto t = TracciatoDelimitato({"nota", "matricola", "acc_nuova"});
    // Code 13 drops the old note and code 12 keeps it behind the new house number. A changed
    // access is converted, P to 3 and the unknown X to empty, while an unchanged A stays a letter.
    const CasoDelimitato casi[] = {
        {"LOMBAVESTRA", "segn1=13|Civico_Nuovo=5B", "vecchia;M1;A", "Nuovo Civ.: 5B ;M1;A;"},
        {"LOMBAVESTRA", "segn1=12|Civico_Nuovo=5B", "vecchia;M1;A", "Nuovo Civ.: 5B vecchia;M1;A;"},
        {"LOMBAVESTRA", "segn1=13|matricola_nuova=M2|ACC=A|acc_nuova=P", "vecchia;M1;A", ";M2;3;"},
        {"LOMBAVESTRA", "segn1=1|ACC=A|acc_nuova=X", "v;M1;A", "v;M1;;"},
        {"LOMBAVESTRA", "segn1=1|ACC=A|acc_nuova=A", "v;M1;A", "v;M1;A;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
}

TEST(RegolaKuvo, SegnalazioneDalFlagEAccesso)
{
    const auto t = TracciatoFisso({"segn1:2", "acc_nuova:2"});
    const char *prima = "segn1=ss|acc_nuova=aa";
    const CasoFisso casi[] = {
        {"KUVO", "periodicita=S|flag=A|ACC=A", prima, ""},
        {"KUVO", "flag=I|ACC=A", prima, "segn1=20|acc_nuova=01"},
        {"KUVO", "flag=G|ACC=N", prima, "segn1=20|acc_nuova=02"},
        {"KUVO", "flag=A|ACC=P", prima, "segn1=22|acc_nuova=03"},
        {"KUVO", "flag=B|ACC=X", prima, "segn1=23"},
        {"KUVO", "flag=Q|ACC=A|acc_nuova=P", prima, ""},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
}

TEST(RegolaComuneKestSurpolma, VariazioniNotaGpsAccessibilita)
{
    // Only 11 has a description here, so code 03 contributes an empty text and its note keeps the
    // joining blank in front.
    Segnalazioni("11=PIOMBATO");
    const auto t = TracciatoDelimitato(
        {"NEW_VARIAZIONE_PIOMBATO", "NEW_VARIAZIONE_ILLEGGIBILE", "NEW_nota", "NEW_gps", "NEW_accessibilita"});
    // Decimal commas become points because a comma separates latitude from longitude; without
    // coordinates that comma is still written.
    const CasoDelimitato casi[] = {
        {"COMUNE_KEST_SURPOLMA", "segn1=11|Nota=n|latitudine=41,5|longitudine=16,2|acc_nuova=P", "N;N;x;x;x",
         "S;N;PIOMBATO n;41.5,16.2;PARZIALMENTE ACCESSIBILE;"},
        {"COMUNE_KEST_SURPOLMA", "segn1= 03 |Nota=n|acc_nuova=N", "N;N;x;x;x", "N;S; n;,;NON ACCESSIBILE;"},
        {"COMUNE_KEST_SURPOLMA", "segn1=|Nota=n|acc_nuova=Q", "N;N;x;x;x", "N;N;n;,;;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c, 3, QStringLiteral(";"));
}

} // namespace
