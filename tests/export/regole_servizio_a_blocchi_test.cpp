// TESK_2019/TESK_EXT, VEMBO and TUZMA_RETI (the service record by blocks of the client's record)
// and ACQUEDOTTO TREVUL (SAP).

#include "export/AvvisiProva.h"
#include "export/RegoleProva.h"
#include "import/FixtureLettore.h"

namespace {

using namespace zt;

// Shared by the TESK_2019 and VEMBO cases. The widths add up to 184 characters, and a changed
// width moves the fields after it.
const esportazione::Tracciato servizio = TracciatoFisso(
    {"civico_nuovo:5", "NEW_blocco1:18", "locazione_nuova:3", "acc_nuova:3", "NEW_flag_variazione_ubicazione:1",
     "NEW_blocco2:108", "NEW_data_lettura:8", "NEW_ora_lettura:4", "NEW_terminale:2", "matricola_nuova:10",
     "NEW_flag_variazione_contatore:1", "cifre_nuove:1", "NEW_flag_variazione_cifre:1", "NEW_lettura:7",
     "NEW_segno_consumo:1", "NEW_consumo:7", "NEW_blocco7:3", "NEW_blocco8:1"});

// Holds the two answers, the two places and the long extra text that the block-based rules cut
// their pieces from.
class RegoleServizio : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        exec(siteDb(), "delete from letture_attivita");
        // Reading 501 answers 5 digits and 502 answers 0. The first replaces the 4 of CIFRE and
        // sets the change flag; the second counts as no change.
        exec(siteDb(), "insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) "
                       "values (501, 'T', 'cifre_nuove', '5', ''), (502, 'T', 'cifre_nuove', '0', '')");
        Fuzioni::TabellaLocazioni = {};
        Fuzioni::TabellaLocazioni[1].id = 3;
        Fuzioni::TabellaLocazioni[1].codice = "PO";
        Fuzioni::TabellaLocazioni[2].id = 7;
        Fuzioni::TabellaLocazioni[2].codice = "CA";
        // Slot 0 repeats the number of places as text and has to follow when one is added.
        Fuzioni::TabellaLocazioni[0].codice = "2";
    }
    // The filler lengths fix the positions: counted from 0, BLOCCO1 starts at 106, MIGR at 251 and
    // Z at 426. The first piece has the 18 characters of NEW_blocco1, and Z ends up in
    // NEW_blocco8.
    const QString extra =
        "extra=" + QString(106, '.') + "BLOCCO1-----------" + QString(127, ' ') + "MIGR" + QString(171, ' ') + "Z";
};

TEST_F(RegoleServizio, Tesk2019)
{
    // Fields common to the cases; each case appends its own, so the text has to end with the bar.
    const std::string base = (extra + "|data_lettura=05/03/2023|ora_lettura=14:27:10|matricola=123|CIFRE=4|civico=12|"
                                      "locazione=3|lettura_precedente_ente=1350|Appalto_id=3|")
                                 .toStdString();
    // Expected in each case. The first one also gives a matricola_nuova of 99, yet the old number
    // 123 ships and the change flag stays F.
    const std::string comuni = "NEW_blocco1=BLOCCO1-----------|NEW_data_lettura=20230305|NEW_ora_lettura=1427|"
                               "NEW_terminale=99|matricola_nuova=0000000123|NEW_flag_variazione_contatore=F|"
                               "NEW_blocco8=Z|";
    // The consumption is the difference from 1350 with the sign in its own field: 1200 gives - and
    // 0000150, an equal reading gives + and zeros. Without a reading, the sign, the consumption
    // and NEW_blocco7 are blank as well. The new location CANTINA opens NEW_blocco2, with a T at
    // position 60 counted from 0.
    const struct {
        std::string lettura, cambiati;
    } casi[] = {
        {"acc_nuova=N|lettura=1200|matricola_nuova=99",
         "civico_nuovo=00012|locazione_nuova=PO|acc_nuova=2N|NEW_flag_variazione_ubicazione=T|cifre_nuove=4|"
         "NEW_flag_variazione_cifre=F|NEW_lettura=0001200|NEW_segno_consumo=-|NEW_consumo=0000150|NEW_blocco7=.00"},
        {"acc_nuova=|ACC=A|segn1=6|lettura=|locazione_nuova=7|cifre_nuove=5",
         "civico_nuovo=00012|locazione_nuova=CA|acc_nuova=3P|NEW_flag_variazione_ubicazione=T|"
         "NEW_flag_variazione_cifre=T|NEW_lettura=\\s|NEW_segno_consumo=\\s|NEW_consumo=\\s|NEW_blocco7=\\s"},
        {"acc_nuova=|ACC=|locazione_nuova=7|periodicita=C|id=501|lettura=1350",
         "civico_nuovo=00012|locazione_nuova=CA|acc_nuova=7|NEW_flag_variazione_ubicazione=T|cifre_nuove=5|"
         "NEW_flag_variazione_cifre=T|NEW_lettura=0001350|NEW_segno_consumo=+|NEW_consumo=0000000|NEW_blocco7=.00"},
        {"acc_nuova=|ACC=|periodicita=C|id=502|lettura=1350|ubicazione_nuova=CANTINA",
         "civico_nuovo=00012|locazione_nuova=PO|acc_nuova=3|NEW_flag_variazione_ubicazione=F|cifre_nuove=4|"
         "NEW_flag_variazione_cifre=F|NEW_lettura=0001350|NEW_segno_consumo=+|NEW_consumo=0000000|NEW_blocco7=.00|"
         "NEW_blocco2=CANTINA" +
             std::string(53, ' ') + "T"},
    };
    for (const auto &c : casi) {
        // Both joined texts are named variables because the case below takes pointers into them.
        const std::string lettura = base + c.lettura, cambiati = comuni + c.cambiati;
        VerificaFisso(servizio, {"TESK_2019", lettura.c_str(), "", cambiati.c_str()});
    }
}

TEST_F(RegoleServizio, TuzmaReti)
{
    exec(siteDb(), "delete from esito_preavvisi");
    // The only stored notice belongs to job 77, sequence 1, so a case with sequence 2 finds
    // nothing.
    exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                   "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) values "
                   "(77, 1, 9, '', '', '', '', '', '2023-03-05 09:15:00', '', '', '')");
    // Slot 3 is the one meant by Appalto_id=3 in the base reading.
    Fuzioni::TabellaAppalti[3].fornitura_tipo = "A";
    const auto t =
        TracciatoFisso({"locazione_nuova:2", "acc_nuova:3", "NEW_flag_variazione_ubicazione:1", "NEW_terminale:2",
                        "NEW_blocco3:33", "NEW_blocco3_1:15", "matricola_nuova:10", "NEW_flag_variazione_contatore:1",
                        "NEW_PREAV_DATA:8", "NEW_PREAV_ORA:4", "NEW_PREAV_MOD:3"});
    // After 291 blanks come 33 letters a and 15 letters b, the exact widths of NEW_blocco3 and
    // NEW_blocco3_1; a cut that is off by one would mix the letters or take in a blank.
    const QString blocchi = "extra=" + QString(291, ' ') + QString(33, 'a') + QString(15, 'b');
    const std::string base =
        (blocchi + "|locazione=3|matricola=123|Lavorazione_id=77|Appalto_id=3|Progressivo=4000|").toStdString();
    const std::string comuni = "NEW_terminale=16|NEW_blocco3=" + std::string(33, 'a') +
                               "|NEW_blocco3_1=" + std::string(15, 'b') +
                               "|locazione_nuova=PO|NEW_flag_variazione_ubicazione=F|";
    // With ACC=A a notice is neither shipped nor missed. Mode 2 takes date and time from the
    // stored notice, mode 4 from esito_contatto, and both split 09:15 on 05/03/2023 into 20230305
    // and 0915. When the source is empty or absent, the three fields stay blank and the warning
    // names the gap; mode 5 asks for nothing.
    const struct {
        std::string lettura, cambiati;
        const char *avviso;
    } casi[] = {
        {"acc_nuova=A|ACC=A|matricola_nuova=A77|modalita_preavviso=1",
         "matricola_nuova=0000000A77|NEW_flag_variazione_contatore=T", ""},
        {"ACC=N|sequenza=1|modalita_preavviso=2",
         "matricola_nuova=0000000123|NEW_flag_variazione_contatore=F|NEW_PREAV_DATA=20230305|NEW_PREAV_ORA=0915|"
         "NEW_PREAV_MOD=EMA",
         ""},
        {"ACC=P|modalita_preavviso=4|esito_contatto=05/03/2023 09:15",
         "matricola_nuova=0000000123|NEW_flag_variazione_contatore=F|NEW_PREAV_DATA=20230305|NEW_PREAV_ORA=0915|"
         "NEW_PREAV_MOD=AVV",
         ""},
        {"ACC=P|modalita_preavviso=4|esito_contatto=", "matricola_nuova=0000000123|NEW_flag_variazione_contatore=F",
         "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\n"},
        {"ACC=N|sequenza=2|modalita_preavviso=1", "matricola_nuova=0000000123|NEW_flag_variazione_contatore=F",
         "DATA e ORA PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: 4000 con sequenza: 2"},
        {"ACC=N|modalita_preavviso=5", "matricola_nuova=0000000123|NEW_flag_variazione_contatore=F", ""},
    };
    for (const auto &c : casi) {
        const std::string lettura = base + c.lettura, cambiati = comuni + c.cambiati;
        VerificaFisso(t, {"TUZMA_RETI", lettura.c_str(), "", cambiati.c_str()});
        // The rule runs a second time on the same input, because the warning is read from a
        // context that the check above does not hand back.
        ProvaRegola p("TUZMA_RETI", t, RecordFissoDa(t, ""), QString::fromStdString(lettura));
        p.esegui();
        VerificaAvviso(*p.ctx, c.avviso);
    }
}

TEST_F(RegoleServizio, Kyv)
{
    const auto t =
        TracciatoFisso({"civico_nuovo:5", "locazione_nuova:2", "NEW_flag_variazione_ubicazione:1", "NEW_segn1:2",
                        "NEW_terminale:2", "matricola_nuova:10", "NEW_flag_variazione_contatore:1", "NEW_lettura:7",
                        "NEW_segno_consumo:1", "NEW_consumo:7"});
    // Place 9 is not in the table, and the house number keeps the x it had. The reading 1250
    // against 1300 gives - and 0000050. A segn1 of 0 ships as blanks with terminal 40, while 41
    // appears both as the code and as the terminal.
    const CasoFisso acqua[] = {
        {"KYV_ACQUA",
         "Civico_Nuovo=12|civico=5|locazione=9|segn1=41|lettura=1250|lettura_precedente_ente=1300|matricola=7",
         "civico_nuovo=x",
         "NEW_flag_variazione_ubicazione=T|NEW_segn1=41|NEW_terminale=41|matricola_nuova=0000000007|"
         "NEW_flag_variazione_contatore=F|NEW_lettura=0001250|NEW_segno_consumo=-|NEW_consumo=0000050"},
        {"KYV_ACQUA", "civico=7|locazione=3|segn1=0|lettura=|matricola_nuova=A9", "civico_nuovo=x",
         "civico_nuovo=00007|locazione_nuova=PO|NEW_flag_variazione_ubicazione=F|NEW_segn1=\\s|NEW_terminale=40|"
         "matricola_nuova=00000000A9|NEW_flag_variazione_contatore=T|NEW_lettura=\\s|NEW_segno_consumo=\\s|"
         "NEW_consumo=\\s"},
    };
    for (const auto &c : acqua)
        VerificaFisso(t, c);
    // The third terminal value, 42, again follows segn1.
    VerificaFisso(t, {"KYV_ACQUA", "segn1=42|civico=7|matricola=7", "",
                      "civico_nuovo=00007|NEW_flag_variazione_ubicazione=F|NEW_segn1=42|NEW_terminale=42|"
                      "matricola_nuova=0000000007|NEW_flag_variazione_contatore=F"});
    // The catalogue is replaced whole, so the codes M21, V22 and V23 can only come from these
    // rows.
    exec(siteDb(), "delete from cataloghi");
    exec(siteDb(),
         "insert into cataloghi (id, ente_id, nome_campo, codice, descrizione) values (21, 9, 'x', 'M21', ''), "
         "(22, 9, 'x', 'V22', ''), (23, 9, 'x', 'V23', '')");
    // The L answers carry a catalogue id in act_value, and of the two upstream valves the later
    // one, 23, is shipped. The T answers carry a text: scavo is taken for id 21, whereas 99, which
    // has no catalogue row, leaves a2 in place.
    exec(siteDb(), "insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) values "
                   "(600, 'L', 'modello_contatore', '21', ''), (600, 'L', 'valvola_monte', '22', ''), "
                   "(600, 'L', 'valvola_monte', '23', ''), (600, 'T', 'attivita2', '99', 'saldatura'), "
                   "(600, 'T', 'attivita1', '21', 'scavo')");
    const auto d = TracciatoDelimitato({"NEW_foto_rimosso", "NEW_foto_nuovo", "segn1", "nota", "NEW_cod_installato",
                                        "NEW_cod_valvola_monte", "NEW_attivita1", "NEW_attivita2"});
    // Photo 1 is not flagged, so the first field starts with a comma before the name of photo 2;
    // photo 3 goes to the new meter. The separator and the line break are taken out of the note,
    // since either would split the record, and the reading keeps the cleaned abc.
    VerificaDelimitato(d, {"KYV_SOSTITUZIONI",
                           "id=600|codice_utente=45|data_lettura=05/03/2024|ora_lettura=09:07|"
                           "flag_foto_2=1|flag_foto_3=1|segn1=99|Nota=a;b\r\nc",
                           "r;n;s;o;i;v;a1;a2", ",45_05032024_0907_2.jpg;45_05032024_0907_3.jpg;;abc;M21;V23;scavo;a2;",
                           "Nota=abc"});
}

TEST_F(RegoleServizio, VemboESap)
{
    const std::string base =
        (extra + "|data_lettura=05/03/2023|ora_lettura=14:27|matricola=123|CIFRE=4|civico=12|locazione=3|")
            .toStdString();
    // The terminal is a blank followed by 1. No reading is given, so its value, sign and
    // consumption are expected blank in both cases.
    const std::string comuni = "NEW_blocco1=BLOCCO1-----------|NEW_data_lettura=20230305|NEW_ora_lettura=1427|"
                               "NEW_terminale=\\s1|matricola_nuova=0000000123|NEW_flag_variazione_contatore=F|"
                               "NEW_flag_variazione_ubicazione=F|NEW_blocco8=Z|NEW_lettura=\\s|NEW_consumo=\\s|"
                               "NEW_blocco7=\\s|NEW_segno_consumo=\\s|";
    // A cifre_nuove of 0 still counts as a change, while an empty one falls back to the 4 of CIFRE
    // and sets F.
    const struct {
        std::string lettura, cambiati;
    } casi[] = {
        {"acc_nuova=|ACC=P|Civico_Nuovo=7|cifre_nuove=0", "locazione_nuova=3P|NEW_flag_variazione_cifre=T"},
        {"acc_nuova=N|cifre_nuove=", "civico_nuovo=00012|locazione_nuova=2N|cifre_nuove=4|NEW_flag_variazione_cifre=F"},
    };
    for (const auto &c : casi) {
        const std::string lettura = base + c.lettura, cambiati = comuni + c.cambiati;
        VerificaFisso(servizio, {"VEMBO", lettura.c_str(), "", cambiati.c_str()});
    }
    const auto s = TracciatoFisso({"segn1:2", "NEW_sottosegnalazione:1", "nota:40", "NEW_GIROCONTATORE:1", "lettura:7",
                                   "consumo:7", "locazione_nuova:2", "indirizzo_sap:40"});
    // The 160 characters of extra are used only by the last case, the one that checks
    // indirizzo_sap.
    const std::string lunga = "extra=" + std::string(160, 'x') + "|indirizzo=VIA ROMA|civico=12|barrato=B";
    const std::string fissi = "NEW_GIROCONTATORE=0|consumo=0000000|";
    // A segn1 of 102 splits into 01 and the sub-code 2; 7 is padded to 07 with sub-code 0, and an
    // empty one becomes 99. The reading 56B is not a number, so its field is blanked. The new
    // meter number and digits go before the note, which is also written back to the reading, as
    // dopo checks. The address is padded so that 12B starts at position 29 counted from 0.
    const struct {
        std::string lettura, prima, cambiati, dopo;
    } sap[] = {
        {"segn1=102|lettura=5678|locazione_nuova=7", "lettura=5678",
         "segn1=01|NEW_sottosegnalazione=2|locazione_nuova=7", ""},
        {"segn1=7|lettura=56B|cifre_nuove=5|matricola_nuova=X9|Nota=CANCELLO", "lettura=56B",
         "segn1=07|NEW_sottosegnalazione=0|nota=X9  5  CANCELLO|lettura=\\s", "Nota=X9  5  CANCELLO"},
        {"segn1=|lettura=|Nota=n|" + lunga, "",
         "segn1=99|NEW_sottosegnalazione=0|indirizzo_sap=VIA ROMA" + std::string(19, ' ') + "  12B", "Nota=n"},
    };
    for (const auto &c : sap) {
        // Joined into a named string first, so that it outlives the pointer passed on below.
        const std::string cambiati = fissi + c.cambiati;
        VerificaFisso(s, {"ACQUEDOTTO TREVUL", c.lettura.c_str(), c.prima.c_str(), cambiati.c_str(), c.dopo.c_str()});
    }
}

} // namespace
