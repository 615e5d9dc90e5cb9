// WEJ, TUZMA_RETI meter replacements, XEV, DELSUR, VENDRUSA, MIRBO_2019 and FERD_GAS.

#include "export/RegoleProva.h"
#include "import/FixtureLettore.h"

namespace {

using namespace zt;

class RegoleSostituzioniWej : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        exec(siteDb(), "delete from letture_attivita");
        exec(siteDb(), "delete from letture");
        exec(siteDb(),
             "insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) values "
             "(501, 'T', 'matricola_nuova', '', 'N1'), (501, 'T', 'ripasso', '', 'no'), "
             "(501, 'T', 'tipo_sostituzione', '', 'PROGRAMMATA'), (501, 'T', 'matricola_nuova', '', 'N2')");
        exec(siteDb(), "insert into letture (id, progressivo, sequenza, data_ora_appuntamento) values "
                       "(501, 1, 1, '2024-03-07 10:00')");
        Segnalazioni("4=ROTTO");
        caricamenti::TabellaLetturisti[7].nome = "ROSSI";
    }
};

TEST_F(RegoleSostituzioniWej, RisposteEPianificazione)
{
    const auto w = TracciatoDelimitato({"NEW_data_pianificazione", "NEW_esito", "NEW_dettaglio_esito", "NEW_operatore",
                                        "NEW_matricola_contatore", "NEW_ripasso", "NEW_intervento"});
    const CasoDelimitato wej[] = {
        {"WEJ", "id=501|periodicita=Y|data_fine=|segn1=OK|terminale=7", "p;e;d;o;m;r;i", "07/03/2024;OK;;ROSSI;N2;no;"},
        {"WEJ", "id=502|periodicita=Y|data_fine=2024-03-09|segn1= 4 |terminale=8", "p;e;d;o;m;r;i",
         "p;NON OK;ROTTO;;;;"},
        {"WEJ", "id=501|periodicita=M", "p;e;d;o;m;r;i", "p;e;d;o;m;r;i"},
    };
    for (const auto &c : wej)
        VerificaDelimitato(w, c);
    const auto t = TracciatoDelimitato(
        {"NEW_matricola_nuovo_contatore", "NEW_tipologia_intervento", "NEW_menu_intervento", "NEW_segn1"});
    Fuzioni::TabellaAppalti[3].fornitura_tipo = "Y";
    VerificaDelimitato(t, {"TUZMA_RETI", "id=501|periodicita=Y|segn1=4", "a;b;c;d;", "N2;;PROGRAMMATA;4;"});
    VerificaDelimitato(t, {"TUZMA_RETI_2023", "id=501|periodicita=S|segn1=4", "a;b;c;d;", "a;b;c;d;"});
    Fuzioni::TabellaAppalti[3].fornitura_tipo = "A";
}

TEST(RegolaXev, NotaConsumoLettura)
{
    const auto t = TracciatoFisso({"NEW_FLAG_CIFRE:1", "nota:40", "segn1:1", "NEW_SEGNO_CONSUMO:1", "consumo:7",
                                   "lettura:10", "NEW_FLAG_NOTE:1", "note:60"});
    const CasoFisso casi[] = {
        {"XEV", "Nota=n|cifre_nuove=5|matricola_nuova=M2|matricola=M1|flag=A|lettura=123|consumo=-15|note_nuove=x",
         "note=vecchie",
         "NEW_FLAG_CIFRE=T|nota=n - Cifre esatte: 5 - Matricola esatta n|segn1=L|NEW_SEGNO_CONSUMO=-|consumo=0000015|"
         "lettura=0000123.00|NEW_FLAG_NOTE=T",
         "lettura=0000123.00"},
        {"XEV", "Nota=|flag=L|lettura=12,5|consumo=3|Civico_Nuovo=4", "note=vecchie|consumo=9",
         "NEW_FLAG_CIFRE=F|nota=- Civico esatto: 4|NEW_SEGNO_CONSUMO=+|lettura=00012,5.00|NEW_FLAG_NOTE=F|note=\\s"},
        {"XEV", "lettura=|consumo=x", "", "NEW_FLAG_CIFRE=F|NEW_FLAG_NOTE=F", "lettura=\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
}

TEST(RegoleFisse, DelsurVendrusaFerd)
{
    const auto d = TracciatoFisso({"NEW_terminale:5"});
    VerificaFisso(d, {"DELSUR", "terminale=5", "", "NEW_terminale=05"});
    VerificaFisso(d, {"GRAVELSIO", "terminale=145", "", "NEW_terminale=45"});
    const auto v = TracciatoFisso({"NEW_DataOraLettura:12", "lettura:10", "NEW_TipoAnomaliaAttuale:2", "NEW_segn1:2",
                                   "NEW_tipo_lec:1", "NEW_consumo_r:10", "NEW_consumo_a:10", "NEW_marca:1"});
    const std::string base = "data_lettura=05/03/2024|ora_lettura=09:07:00|data_lettura_precedente_ente=04/03/2024|";
    const struct {
        std::string lettura, cambiati;
    } casi[] = {
        {"lettura=150|lettura_precedente_ente=100|segn1=",
         "lettura=\\s\\s\\s150.000|NEW_TipoAnomaliaAttuale=02|NEW_segn1=01|NEW_tipo_lec=0|NEW_consumo_r=000050.000|"
         "NEW_consumo_a=000050.000"},
        {"lettura=5|lettura_precedente_ente=99990|segn1=501|CIFRE=5",
         "lettura=\\s\\s\\s\\s\\s5.000|NEW_TipoAnomaliaAttuale=05|NEW_segn1=01|NEW_tipo_lec=0|"
         "NEW_consumo_r=000015.000|NEW_consumo_a=000015.000"},
        {"lettura=5|lettura_precedente_ente=9|segn1=", "lettura=\\s\\s\\s\\s\\s5.000|NEW_TipoAnomaliaAttuale=02|"
                                                       "NEW_segn1=01|NEW_tipo_lec=0|NEW_consumo_r=000000.000|"
                                                       "NEW_consumo_a=000000.000"},
        {"lettura=150|lettura_precedente_ente=100|segn1=602|consumo_gg=2.5",
         "lettura=\\s\\s\\s150.000|NEW_TipoAnomaliaAttuale=06|NEW_segn1=02|NEW_tipo_lec=3|NEW_consumo_r=000050.000|"
         "NEW_consumo_a=000002.000"},
        {"lettura=|segn1=0", "lettura=\\s|NEW_TipoAnomaliaAttuale=00|NEW_segn1=00|NEW_tipo_lec=0|"
                             "NEW_consumo_r=000000.000|NEW_consumo_a=000000.000"},
    };
    for (const auto &c : casi) {
        const std::string lettura = base + c.lettura,
                          cambiati = "NEW_DataOraLettura=050320240907|NEW_marca=0|" + c.cambiati;
        VerificaFisso(v, {"VENDRUSA", lettura.c_str(), "", cambiati.c_str()});
    }
    const auto f = TracciatoFisso({"acc_nuova:1", "segn1:2"});
    const CasoFisso ferd[] = {
        {"FERD_GAS", "acc_nuova=|ACC=A|segn1=", "", "acc_nuova=0|segn1=00"},
        {"FERD_GAS", "acc_nuova=|ACC=N|segn1=09", "", "acc_nuova=1|segn1=03"},
        {"FERD_GAS", "acc_nuova=P|ACC=A|segn1=7", "acc_nuova=x", "acc_nuova=1|segn1=NL"},
        {"FERD_GAS", "acc_nuova=|ACC=P|segn1=0", "acc_nuova=x", "segn1=00"},
    };
    for (const auto &c : ferd)
        VerificaFisso(f, c);
}

TEST(RegolaMirbo2019, MatricolaAccessoCartolina)
{
    const auto t = TracciatoDelimitato({"matricola_nuova", "acc_nuova", "NEW_lettodacartolina"});
    VerificaDelimitato(t, {"MIRBO_2019", "matricola= M1 |acc_nuova=|ACC=P|segn1=08", "m;a;c", "M1;3;X;"});
    VerificaDelimitato(t, {"MIRBO_2019", "matricola_nuova=M2|acc_nuova=N|ACC=X|segn1=01", "m;a;c", "m;a;;"});
    VerificaDelimitato(t, {"MIRBO_2019", "acc_nuova=|ACC=X", "m;a;c", ";;;"});
}

} // namespace
