// JYZ_GAS, JUZ and EXCEL GENERICO.

#include "export/RegoleProva.h"
#include "support/LogCatturato.h"

namespace {

using namespace zt;

// The reading type follows an order: a reading gives L even with code 30 present, then code 30
// gives P, flag A gives X, and N is left for the rest. Coordinates change their comma to a point
// without losing decimals, and an empty acc_nuova takes the value of ACC.
TEST(RegolaJyzGas, TipoCoordinateAccuratezzaAccesso)
{
    const auto t =
        TracciatoFisso({"NEW_Tipo_lettura:1", "latitudine:12", "longitudine:12", "accuratezza_gps:5", "acc_nuova:1"});
    const char *prima = "accuratezza_gps=?|acc_nuova=Z";
    const CasoFisso casi[] = {
        {"JYZ_GAS", "lettura=|segn3=30|acc_nuova=N", prima, "NEW_Tipo_lettura=P"},
        {"JYZ_GAS", "lettura=12|segn1=30|acc_nuova=N", prima, "NEW_Tipo_lettura=L"},
        {"JYZ_GAS", "lettura=|flag=A|acc_nuova=N", prima, "NEW_Tipo_lettura=X"},
        {"JYZ_GAS", "lettura=|acc_nuova=N", prima, "NEW_Tipo_lettura=N"},
        {"JYZ_GAS", "lettura=5|latitudine=45,6789012|longitudine=9,1|accuratezza_gps=12|ACC=P|acc_nuova=", prima,
         "NEW_Tipo_lettura=L|latitudine=45.6789012|longitudine=9.1|accuratezza_gps=12|acc_nuova=P"},
        // A half goes to the even number.
        {"JYZ_GAS", "lettura=5|accuratezza_gps=2,5|acc_nuova=N", prima, "NEW_Tipo_lettura=L|accuratezza_gps=2"},
        {"JYZ_GAS", "lettura=5|accuratezza_gps=3,5|acc_nuova=N", prima, "NEW_Tipo_lettura=L|accuratezza_gps=4"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
}

TEST(RegolaJyzGas, AccuratezzaNonNumericaLasciaIlCampoEAvvisa)
{
    const auto t = TracciatoFisso({"NEW_Tipo_lettura:1", "accuratezza_gps:5"});
    // The second value is a number but too large to be accepted, so it must be handled like text
    // and not wrapped round or cut to fit.
    for (const char *v : {"abc", "40000"}) {
        ProvaRegola p("JYZ_GAS", t, RecordFissoDa(t, "accuratezza_gps=?"),
                      QStringLiteral("id=44|lettura=1|accuratezza_gps=") + v);
        zt::LogCatturato log;
        p.esegui();
        // The field is five wide, so the starting question mark comes back with four blanks.
        EXPECT_EQ(p.campo("accuratezza_gps"), "?    ");
        // Ends the test if the warning is missing, since the next line takes element 0. The
        // warning must name the reading, so that the user can find it.
        ASSERT_EQ(p.ctx->avvisi.size(), 1);
        EXPECT_TRUE(p.ctx->avvisi[0].contains("id=44")) << p.ctx->avvisi[0].toStdString();
    }
}

// JUZ completes the monthly record and leaves periodicity S alone. Values given in the reading are
// not touched; gaps are filled or blanked.
TEST(RegolaJuz, RiempieIValoriMancanti)
{
    const auto t = TracciatoFisso({"NEW_SP:2", "cifre_nuove:1", "NEW_SP1:18", "NEW_SP2:1", "NEW_SP3:104",
                                   "NEW_Fisso1:20", "matricola_nuova:8", "locazione_nuova:2", "lettura:7"});
    const char *prima = "NEW_SP=xx|cifre_nuove=x|NEW_SP1=x|NEW_SP2=x|NEW_SP3=x|NEW_Fisso1=x|matricola_nuova=x|"
                        "locazione_nuova=xx|lettura=x";
    // In the second case digits 0 become the 5 of CIFRE, the number falls back to M1, and place 0
    // and the empty reading turn to blanks. In the third the reading has its own values, so the
    // starting x's stay and just the fixed fields change.
    const CasoFisso casi[] = {
        {"JUZ", "periodicita=S|cifre_nuove=0|CIFRE=5", prima, ""},
        {"JUZ", "periodicita=M|cifre_nuove=0|CIFRE=5|matricola=M1|matricola_nuova=|locazione_nuova=0|lettura=", prima,
         "NEW_SP=|cifre_nuove=5|NEW_SP1=|NEW_SP2=|NEW_SP3=|NEW_Fisso1=00000000000000000000|matricola_nuova=M1|"
         "locazione_nuova=|lettura="},
        {"JUZ", "periodicita=M|cifre_nuove=4|CIFRE=5|matricola=M1|matricola_nuova=M2|locazione_nuova=3|lettura=12",
         prima, "NEW_SP=|NEW_SP1=|NEW_SP2=|NEW_SP3=|NEW_Fisso1=00000000000000000000"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
}

TEST(RegolaExcelGenerico, DescrizioneDellaSegnalazione)
{
    // Loads the one description the cases need; code 12 must be found here for ACCESSO to appear.
    Segnalazioni("12=ACCESSO");
    const auto t = TracciatoDelimitato({"codice", "SEGNALAZIONE"});
    // Description and trimmed note are joined by a space, which remains in front when there is no
    // code: " rotto". An empty code still rewrites the column and adds a final separator, whereas
    // code 0 leaves the record exactly as it was.
    const CasoDelimitato casi[] = {
        {"EXCEL GENERICO", "segn1=12|Nota= rotto ", "A;x", "A;ACCESSO rotto;"},
        {"EXCEL GENERICO", "segn1=|Nota= rotto ", "A;x", "A; rotto;"},
        {"EXCEL GENERICO", "segn1=0|Nota=rotto", "A;x", "A;x"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
}

} // namespace
