// FELSORBI: reading contracts by installation group, meter-replacement contracts.

#include "export/RegoleProva.h"
#include "import/FixtureLettore.h"

namespace {

using namespace zt;

// Checks the FELSORBI rule on reading contracts, with this fixed layout shared by two tests, and
// on a meter-replacement contract with a delimited layout of its own. The company in
// main_prg::Azienda decides how outcomes, places and notes are treated, and the supply type of
// contract 3 decides between reading and replacement. Both are global and are set before the cases
// run. The replacement test also needs database rows and a catalogue in memory, which its fixture
// prepares.
const esportazione::Tracciato t =
    TracciatoFisso({"pdr:7", "data_lettura:6", "ora_lettura:4", "segn1:2", "segn2:2", "segn3:2", "flag:1",
                    "locazione_nuova:2", "nota:40", "latitudine:20", "NEW_nomefotografie:60"});

TEST(RegolaFelsorbi, FuoriDalGruppoDegliEsiti)
{
    main_prg::Azienda = "ALTRA";
    Fuzioni::TabellaAppalti[3].fornitura_tipo = "A";
    // For this company a numeric code gives flag R even with a reading, and 7 is padded to 07. A
    // code ending in P gives flag P and is blanked; without a reading, abc gives X. Photos 1 and 3
    // are numbered 1 and 2, without a gap, and the two names of 25 characters with their separator
    // take 51 of the 60 available.
    const CasoFisso casi[] = {
        {"FELSORBI", "lettura=5|segn1=05", "segn1=05", "flag=R"},
        {"FELSORBI", "lettura=5|segn1=7", "segn1=7", "flag=R|segn1=07"},
        {"FELSORBI", "lettura=5|segn1=0P", "segn1=0P", "flag=P|segn1=\\s"},
        {"FELSORBI", "lettura=|segn1=abc|flag=A", "segn1=ab", "flag=X|segn1=\\s"},
        {"FELSORBI", "lettura=5", "", "flag=L"},
        // the place and the accessibility in two characters
        {"FELSORBI", "lettura=5|acc_nuova=A", "locazione_nuova=PO", "flag=L|locazione_nuova=PE"},
        {"FELSORBI", "lettura=5|acc_nuova=|ACC=", "locazione_nuova=PO", "flag=L|locazione_nuova=P\\s"},
        {"FELSORBI", "lettura=5|acc_nuova=N|UBICAZIONE=IN POZZETTO", "locazione_nuova=0\\s",
         "flag=L|locazione_nuova=PI"},
        {"FELSORBI", "lettura=5|ACC=A", "locazione_nuova=ZZ", "flag=L|locazione_nuova=\\s"},
        // photos named after the record's fields, numbered by the photos present
        {"FELSORBI", "lettura=5|flag_foto_1=1|flag_foto_3=1", "pdr=123|data_lettura=050324|ora_lettura=0907",
         "flag=L|NEW_nomefotografie=0000123_050324_0907_1.jpg;0000123_050324_0907_2.jpg"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
}

TEST(RegolaFelsorbi, GruppoDegliEsitiEDeiLuoghi)
{
    main_prg::Azienda = "XZ_PROD";
    Fuzioni::TabellaAppalti[3].fornitura_tipo = "A";
    // The same reading with code 05 that gave R above gives L for this company. A self-reading
    // without a code gets 12 and flag U, in the reading as well. The note is turned to upper case
    // in the reading, and its punctuation becomes blanks only in the record, hence the two spaces
    // in "PORTA  ROSSA". Without a note, the new serial and house numbers are put before the old
    // text.
    const CasoFisso casi[] = {
        {"FELSORBI", "lettura=5|segn1=|Autolettura=1", "", "segn1=12|flag=U", "segn1=12"},
        {"FELSORBI", "lettura=5|segn2=28", "", "segn2=28|flag=L"},
        {"FELSORBI", "lettura=5|segn1=05", "segn1=05", "flag=L"},
        {"FELSORBI", "lettura=|segn1=0P|segn2=3", "segn1=0P|segn2=3", "flag=P|segn1=\\s|segn2=\\s"},
        {"FELSORBI", "lettura=|segn3=4", "segn3=4", "flag=R|segn3=04"},
        // the position with a point, the note cleaned, or the survey's texts when there is none
        {"FELSORBI", "lettura=5|latitudine=45,123|Nota=porta, rossa!", "nota=vecchia",
         "flag=L|latitudine=45.123|nota=PORTA  ROSSA", "Nota=PORTA, ROSSA!"},
        {"FELSORBI", "lettura=5|Civico_Nuovo=7|civico=5|matricola_nuova=M2|matricola=M1", "nota=vecchia",
         "flag=L|nota=NEW MATR: M2 NEW CIV: 7 vecchia"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
}

class RegolaFelsorbiSostituzioni : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        exec(siteDb(), "delete from letture_attivita");
        // The activities belong to reading 501; reading 502 has none, which gives the test its
        // case without data. The texts sit in act_description while act_value is empty.
        exec(siteDb(),
             "insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) values "
             "(501, 'T', 'tipo_lunghezza', '', 'L110'), (501, 'T', 'classe', '', 'G4'), "
             "(501, 'T', 'matricola_radio', '', 'R1')");
        Segnalazioni("4=ROTTO");
        // The vector is sized afresh, so rows from earlier tests are gone before entry 1 is
        // filled.
        caricamenti::TabellaCataloghi.assign(15001, {});
        caricamenti::TabellaCataloghi[1].id = 6;
        caricamenti::TabellaCataloghi[1].nome_campo = "classe";
        caricamenti::TabellaCataloghi[1].descrizione = "G DN 010";
        caricamenti::TabellaCataloghi[1].ente_id = 9;
        caricamenti::TabellaCataloghi[0].codice = "1";
        // The generation is raised after the entries are written, to mark the catalogue as
        // changed.
        ++caricamenti::GenerazioneCataloghi;
    }
};

TEST_F(RegolaFelsorbiSostituzioni, AttivitaClassiEdEsito)
{
    const auto d = TracciatoDelimitato({"NEW_tipo_lunghezza", "NEW_matricola_radio", "classe", "classe_nuova",
                                        "NEW_esito_sostituzione", "NEW_causa_mancato_intervento", "nota"});
    Fuzioni::TabellaAppalti[3].fornitura_tipo = "Y"; // a meter-replacement contract
    // Class 6 is found in the catalogue and "G DN 010" becomes 10; class 7 is not there and
    // becomes 0. The new class G4 from the activities is exported as 4. An empty code means the
    // replacement was done and empties the cause; code 4 means it was not, and its description
    // goes before the trimmed note.
    const CasoDelimitato casi[] = {
        {"FELSORBI", "id=501|Appalto_id=3|classe=6|segn1=", "a;b;c;d;e;f;g",
         "L110;R1;10;4;EFFETTUATA SOSTITUZIONE INTEGRATA;;g"},
        {"FELSORBI", "id=502|Appalto_id=3|classe=7|segn1=4|Nota= x ", "a;b;c;d;e;f;g",
         ";;0;;MANCATA INSTALLAZIONE;f;ROTTO x"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(d, c);
}

} // namespace
