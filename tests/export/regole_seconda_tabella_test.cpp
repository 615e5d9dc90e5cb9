// CUVREL, VILLA_SAN_BORLEPPO, COMUNE_VORNALDO/CONSORZIO_FALBENO, SLOM_CSV, PLOSEVANDA_GAS and
// ASM_TOMBRASI.

#include "export/RegoleProva.h"
#include "import/FixtureLettore.h"

namespace {

using namespace zt;

// Prepares the answers, the catalogue and the places that the CUVREL rule looks up by number.
class RegolaCuvrel : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        exec(siteDb(), "delete from letture_attivita");
        // The four situations of NEW_attivita: 501 has one answer found in the catalogue, 502 has
        // a second answer beside it, 503 points to an entry carrying 8 instead of 9, and 504 has
        // no answers. They give ATT44, 0, 0 and the untouched t.
        exec(siteDb(),
             "insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) values "
             "(501, 'T', 'attivita', '44', ''), (502, 'T', 'attivita', '44', ''), (502, 'T', 'altro', 'x', ''), "
             "(503, 'T', 'attivita', '45', '')");
        caricamenti::TabellaCataloghi.assign(15001, {});
        caricamenti::TabellaCataloghi[1] = {44, "ATT44", "", 9, "attivita"};
        caricamenti::TabellaCataloghi[2] = {45, "ALTRO", "", 8, "attivita"};
        // The tables outlive a single test, so they are emptied before being filled.
        Fuzioni::TabellaLocazioni = {};
        Fuzioni::TabellaLocazioni[1].id = 12;
        Fuzioni::TabellaLocazioni[1].codice = "CA";
        Fuzioni::TabellaLocazioni[1].ente_id = 9;
        // Slot 0 holds the number of filled slots as text, here one; a place added in slot 2 needs
        // this raised too.
        Fuzioni::TabellaLocazioni[0].codice = "1";
    }
    const esportazione::Tracciato t = TracciatoDelimitato(
        {"locazione_nuova", "data_primo_passaggio", "altitudine", "accuratezza_gps", "numero_satelliti", "latitudine",
         "longitudine", "NEW_attivita", "NEW_data_preavviso", "NEW_ora_preavviso", "NEW_modalita_preavviso"});
    const char *prima = "l;d;q;a;5;45.1;12.3;t;p;o;m";
};

TEST_F(RegolaCuvrel, LuogoPosizioneAttivitaEPreavviso)
{
    // In the first case the altitude -12,5 ships as 12.5, without sign and with a point. No
    // satellites, or a latitude of -1,0, blank the accuracy, satellites and coordinates but leave
    // the altitude q. In the last case the record's own 5 satellites ship, not the reading's 4,
    // and the first visit's date and time become those of the notice.
    const CasoDelimitato casi[] = {
        {"CUVREL", "id=501|locazione=12|numero_satelliti=5|altitudine=-12,5", prima,
         "CA;;12.5;99.99;5;45.1;12.3;ATT44;p;o;m;"},
        {"CUVREL", "id=502|locazione_nuova=12|numero_satelliti=0", prima, "CA;;q;;;;;0;p;o;m;"},
        {"CUVREL", "id=503|locazione_nuova=12|numero_satelliti=4|segn1=3|altitudine=-1,0", prima, "CA;;;;;;;0;p;o;m;"},
        {"CUVREL", "id=504|locazione_nuova=12|numero_satelliti=4|latitudine=-1,0", prima, "CA;;q;;;;;t;p;o;m;"},
        {"CUVREL",
         "id=504|locazione_nuova=12|numero_satelliti=4|ACC=N|data_primo_passaggio=03/05/2024|ora_primo_passaggio=10:30",
         prima, "CA;;q;99.99;5;45.1;12.3;t;03/05/2024;10:30;4;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
}

TEST_F(RegolaCuvrel, SenzaLuogoValidoLaSpedizioneSiFerma)
{
    // A new place of -1 stops the export even though the old place 12 exists. The message shows
    // the PDR without leading zeros, 00123 as 123.
    for (const char *lettura : {"locazione_nuova=-1|locazione=12|pdr=00123", "locazione_nuova=0|locazione=0|pdr=123"}) {
        ProvaRegola p("CUVREL", t, prima, lettura);
        try {
            p.esegui();
            // Reached only when nothing was thrown. It does not end the test, so the second
            // reading is still tried.
            ADD_FAILURE() << lettura;
        } catch (const esportazione::ArrestoEsportazione &a) {
            EXPECT_EQ(a.titolo, "ERRORE");
            EXPECT_TRUE(a.testo.startsWith("Si sta inviando ad CUVREL l'utenza con PDR=123 con campo locazione_nuova"))
                << a.testo.toStdString();
            EXPECT_TRUE(a.testo.endsWith("SPEDIZIONE INTERROTTA"));
        }
    }
}

TEST(RegoleComuni2, BorleppoVornaldoSlomPlosevanda)
{
    // Gives code 4 the text that the first case expects inside its note.
    Segnalazioni("4=ROTTO");
    const auto b = TracciatoFisso(
        {"matricola:8", "matricola_nuova:8", "NEW_gps:50", "NEW_ora_lettura:6", "NEW_nome_file_foto:40", "nota:60"});
    // A latitude of -1,0 leaves its side of the comma empty, and a longitude that is not a number
    // drops the comma as well. The photo name pads the customer code to ten digits and turns the
    // date round: 45 on 05/03/2024 gives 0000000045_20240305.
    const CasoFisso borleppo[] = {
        {"VILLA_SAN_BORLEPPO",
         "matricola_nuova= M2 |latitudine=-1,0|longitudine=12,5|ora_lettura=09:07:03|codice_utente=45|"
         "data_lettura=05/03/2024|segn1=4|Nota= x ",
         "matricola=M1",
         "matricola=M2|matricola_nuova=M2|NEW_gps=,12.5|NEW_ora_lettura=090703|"
         "NEW_nome_file_foto=0000000045_20240305_090703_1.jpg|nota=[SEGNALAZIONE: ROTTO] x"},
        {"VILLA_SAN_BORLEPPO", "latitudine=45,1|longitudine=abc|Nota=y", "matricola=M1",
         "NEW_gps=45.1|NEW_nome_file_foto=0000000000___1.jpg|nota=y"},
    };
    // (a reading without date or time gives the empty pieces of the photo name)
    for (const auto &c : borleppo)
        VerificaFisso(b, c);
    const auto v = TracciatoDelimitato({"NEW_ESITO"});
    // The last value is what the reading itself must hold afterwards: LC is turned into 30 there
    // as well as in the record.
    VerificaDelimitato(v, {"COMUNE_VORNALDO", "segn1=LC", "x", "30;", "segn1=30"});
    VerificaDelimitato(v, {"CONSORZIO_FALBENO", "segn1=", "x", "30;"});
    VerificaDelimitato(v, {"CONSORZIO_FALBENO", "segn1=12", "x", "12;"});
    const auto s = TracciatoDelimitato(
        {"NEW_STATO_CONTATORE", "NEW_LETTA_DA_CARTOLINA", "NEW_cifre_rilevate", "NEW_matricola_rilevata"});
    // The digits ship only when they differ from CIFRE: 5 against 4 is written, while 4 against 4
    // leaves c. The meter number is the new one if there is one, otherwise the old.
    VerificaDelimitato(
        s, {"SLOM_CSV", "stato_contatore=|segn1= 59 |cifre_nuove=5|CIFRE=4|matricola=M1", "a;b;c;d", "chiuso;X;5;M1;"});
    VerificaDelimitato(s, {"SLOM_CSV", "stato_contatore=A|cifre_nuove=4|CIFRE=4|matricola_nuova=M2|matricola=M1",
                           "a;b;c;d", "attivo;;c;M2;"});
    const auto p =
        TracciatoDelimitato({"NEW_esito_tentativo_positivo", "NEW_esito_tentativo_negativo", "NEW_causa_cliente"});
    // Only the outcome that applies is written, so the opposite field keeps its letter from the
    // record.
    VerificaDelimitato(p, {"PLOSEVANDA_GAS", "lettura=5|segn1=8", "a;b;c", "SI;b;SI;"});
    VerificaDelimitato(p, {"PLOSEVANDA_GAS", "lettura=|segn1=1", "a;b;c", "a;SI;;"});
}

TEST(RegolaAsmTombrasi, NotaTipoLetturaEAccesso)
{
    const auto t = TracciatoFisso({"nota:60", "NEW_Tipo_lettura:1", "segn1:2", "acc_nuova:2", "NEW_Emessboll:1",
                                   "NEW_flag_errore:1", "lettura:8", "NEW_filler4:4", "NEW_codice_terminalino:2",
                                   "fornitura:1", "ora_lettura:4"});
    // These four fields have the same value whatever the reading says.
    const std::string fissi = "NEW_Emessboll=N|NEW_flag_errore=C|NEW_filler4=.000|NEW_codice_terminalino=00|";
    // An empty reading gives type P or N with blanks in its field; a value gives L and is padded
    // to eight digits. The note loses its apostrophe and accent, l'acqua è becoming lacqua e,
    // before the new meter number is added.
    const struct {
        std::string lettura, cambiati;
    } casi[] = {
        {"lettura=|segn1=02|ACC=A", "NEW_Tipo_lettura=P|acc_nuova=10|lettura=\\s"},
        {"lettura=|segn1=03|acc_nuova=P|ACC=A", "NEW_Tipo_lettura=N|acc_nuova=30|lettura=\\s"},
        {"lettura=123|segn1=|flag=G|matricola_nuova= M9 |Nota=l'acqua è qui|fornitura=A|ora_lettura=09:07",
         "nota=lacqua e qui GIROCONTATORE MATR. NUOVA: M9|NEW_Tipo_lettura=L|segn1=04|lettura=00000123|fornitura=A|"
         "ora_lettura=0907"},
        {"lettura=5|segn1=01|acc_nuova=X", "NEW_Tipo_lettura=L|acc_nuova=X|lettura=00000005"},
    };
    for (const auto &c : casi) {
        // The joined text needs a name of its own, so that the pointer from c_str() stays valid
        // throughout the call.
        const std::string cambiati = fissi + c.cambiati;
        VerificaFisso(t, {"ASM_TOMBRASI", c.lettura.c_str(), "", cambiati.c_str()});
    }
}

} // namespace
