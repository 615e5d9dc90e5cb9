// SOMBREL, LIMBRASOTO, GURLOP2016/_PTZ, SINISTRA_TRESK and ZOLP.

#include "export/RegoleProva.h"
#include "startup/main_prg_Globali.h"

namespace {

using namespace zt;

TEST(RegolaSombrel, TipoDataENoteFv)
{
    const auto t = TracciatoFisso({"NEW_tipo_lett:1", "NEW_data_lettura_dd:2", "NEW_data_lettura_yy:2",
                                   "NEW_ora_lettura_mm:2", "NEW_filler1:2", "segn1:2", "terminale:2"});
    const std::string d = "data_lettura=05/03/2024|ora_lettura=09:07:00|";
    const struct {
        std::string lettura;
        const char *prima, *cambiati, *azienda;
    } casi[] = {
        {d + "flag=I|segn1=12|lettura=", "segn1=12", "NEW_tipo_lett=X", "ALTRA"},
        {d + "segn1=12|lettura=", "segn1=12", "NEW_tipo_lett=P", "ALTRA"},
        {d + "flag=G|lettura=5", "", "NEW_tipo_lett=G", "ALTRA"},
        {d + "segn1=FV|segn2=12|lettura=5", "segn1=FV", "NEW_tipo_lett=L|NEW_filler1=FV|segn1=12|terminale=75", "BASE"},
        {d + "segn2=FV|lettura=", "", "NEW_tipo_lett=N|NEW_filler1=FV|terminale=76", "LINEA_BULMO"},
    };
    for (const auto &c : casi) {
        main_prg::Azienda = c.azienda;
        const std::string cambiati =
            std::string("NEW_data_lettura_dd=05|NEW_data_lettura_yy=24|NEW_ora_lettura_mm=07|") + c.cambiati;
        VerificaFisso(t, {"SOMBREL", c.lettura.c_str(), c.prima, cambiati.c_str()});
    }
}

TEST(RegoleDelimitate, LimbrasotoEGurlop2016)
{
    Segnalazioni("4=ROTTO");
    const auto l = TracciatoDelimitato({"lettura", "matricola", "NEW_cifre", "NEW_segnalazione", "x"});
    const CasoDelimitato limbrasoto[] = {
        {"LIMBRASOTO", "lettura=12.5|matricola=A^1|CIFRE=5|cifre_nuove=6|segn1=4|Nota= n ", "l;m;c;s;d^x",
         "12,5;A'1;6;ROTTO [NOTA LETTURISTA:n];d'x;"},
        {"LIMBRASOTO", "lettura=12|matricola=A1|CIFRE=5|segn1=0|Nota=n", "l;m;c;s;x", "l;m;5;[NOTA LETTURISTA:n];x;"},
    };
    for (const auto &c : limbrasoto)
        VerificaDelimitato(l, c);
    const auto g =
        TracciatoDelimitato({"NEW_Y", "NEW_Z", "NEW_DATUM", "NEW_DOP", "acc_nuova", "data_inizio", "data_fine"});
    const CasoDelimitato gurlop[] = {
        {"GURLOP2016",
         "latitudine= 45,1 |altitudine=120|accuratezza_gps=2,5|acc_nuova=ND|data_inizio=01/03/2024|"
         "data_fine=x",
         "y;z;d;p;a;i;f", "45,1;120;W;12,5;;01032024;;"},
        {"GURLOP2016_PTZ", "accuratezza_gps=x|acc_nuova=N|ACC=A", "y;z;d;p;a;i;f", ";;W;;a;;;"},
    };
    for (const auto &c : gurlop)
        VerificaDelimitato(g, c);
}

TEST(RegoleFisse2, SinistraTreskEZolp)
{
    const auto s = TracciatoFisso({"data_lettura:4", "lettura:6", "cifre:1"});
    const CasoFisso sinistra[] = {
        {"SINISTRA_TRESK", "data_lettura=05/03/2024|lettura=5", "lettura=5", "data_lettura=0305"},
        {"SINISTRA_TRESK", "data_lettura=05/03/2024|lettura=|segn2=99", "", "data_lettura=0305|lettura=CARTOL|cifre=O"},
        {"SINISTRA_TRESK", "data_lettura=05/03/2024|lettura=|lettura_precedente_ente=123", "",
         "data_lettura=0305|lettura=000123"},
    };
    for (const auto &c : sinistra)
        VerificaFisso(s, c);
    const auto z = TracciatoFisso({"lettura:7", "NEW_anomalia_acqua:4", "NEW_anomalia_irregolarita_acqua:1",
                                   "NEW_ubicazione_e_note:36", "NEW_accessibilita:1"});
    const CasoFisso zolp[] = {
        {"ZOLP", "lettura=|segn1=0|segn2=29", "", "lettura=\\s\\s\\s\\s\\s29"},
        {"ZOLP", "lettura=15|segn1=|segn2=07|segn3=V|acc_nuova=N|ACC=A", "",
         "lettura=0000015|NEW_anomalia_acqua=07|NEW_anomalia_irregolarita_acqua=V|NEW_accessibilita=H"},
        {"ZOLP", "lettura=15|Nota=Matricola Nuova [x]|cifre_nuove=5|matricola_nuova=M2", "",
         "lettura=0000015|NEW_ubicazione_e_note=C5 MT new X new mt M2"},
        {"ZOLP", "lettura=15|UBICAZIONE= cantina |ubicazione_nuova=|acc_nuova=Q|ACC=A", "",
         "lettura=0000015|NEW_ubicazione_e_note=cantina|NEW_accessibilita=\\s"},
    };
    for (const auto &c : zolp)
        VerificaFisso(z, c);
}

} // namespace
