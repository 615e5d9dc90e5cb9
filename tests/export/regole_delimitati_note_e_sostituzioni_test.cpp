// PALBRUZIO, IVU, MIRBO_SOSTITUZIONI, DERUB, GLUMO, U7U and 7OKUR.

#include "export/RegoleProva.h"
#include "import/FixtureLettore.h"

namespace {

using namespace zt;

// The note is built from the code's text and the row's Nota, or from the old note with prefixes
// for whatever changed on site. Order matters, because a code that writes its own prefix must stop
// the general one from repeating it.
TEST(RegolaPalbruzio, NotaDaCodiciERilievi)
{
    // Codes such as 1.5 contain a dot, so they have to be matched as text and not as whole
    // numbers.
    Segnalazioni("1.5=PERDITA|4=ROTTO");
    const auto t = TracciatoDelimitato({"nota", "NEW_CARTOLINA", "NEW_CAUSA", "cifre_nuove", "acc_nuova"});
    const char *prima = "n;c;k;f;a";
    // Without a reading, code 0 leaves a card: X in the card field and "Apposta Cartolina" before
    // the note. Code 4 without a reading uses its catalogue text and leaves the card alone. For
    // access, N becomes NONACCLEGG, X empties the field and an empty value keeps it.
    const CasoDelimitato casi[] = {
        {"PALBRUZIO", "segn1=1.5|Nota= x |lettura=5", prima, "PERDITA x;c;1.5;f;a;"},
        {"PALBRUZIO", "segn1=0|lettura=|Nota=vista", prima, "Apposta Cartolina vista;X;0;f;a;"},
        // 2.2 writes its civic form, so the later civic prefix is not added again
        {"PALBRUZIO", "segn1=2.2|Civico_Nuovo=7|civico=5|lettura=5", prima, "NEWCIVICO[7] ;c;2.2;f;a;"},
        {"PALBRUZIO", "segn1=2.3|indirizzo_nuovo=VIA B|Civico_Nuovo=7|civico=5|lettura=5", prima,
         "NEWCIVICO[7] NEWINDIRIZZO[VIA B];c;2.3;f;a;"},
        // a serial equal to the old one and a digit count of 0 add nothing
        {"PALBRUZIO", "segn1=|matricola_nuova=M1|matricola=M1|cifre_nuove=0|lettura=5", prima, "n;c;k;0;a;"},
        {"PALBRUZIO", "segn1=|matricola_nuova=M2|matricola=M1|cifre_nuove=5|lettura=5", prima,
         "NEWCIFRE[5] NEWMAT[M2] n;c;k;5;a;"},
        {"PALBRUZIO", "segn1=4|lettura=|ACC=A|acc_nuova=|Nota=y", prima, "ROTTO y;c;4;f;a;"},
        {"PALBRUZIO", "acc_nuova=X|lettura=5", prima, "n;c;k;f;;"},
        {"PALBRUZIO", "acc_nuova=N|lettura=5", prima, "n;c;k;f;NONACCLEGG;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
}

// The reading counts as done, E, when it is present and the row does not say Lettura_Eseguita=N.
// An access of N is shipped as 1.
TEST(RegolaIvu, NotaLetturaEseguitaEAccesso)
{
    Segnalazioni("4=ROTTO");
    const auto t = TracciatoDelimitato({"nota", "NEW_CARTOLINA", "NEW_CAUSA", "NEW_LETTURA_ESEGUITA", "acc_nuova"});
    // The note is exactly 20 characters long, counting its double blank. The prefix "NEW CIV [7] "
    // takes 12, so only "nota di " still fits in the expected result.
    const char *prima = "nota di venti  cifre;c;k;e;a";
    // IVU also goes through the TULB_2014 rule of the second table, which only touches its own fields
    // and keeps the record's final separator.
    const CasoDelimitato casi[] = {
        {"IVU", "lettura=5|segn1=4", prima, "nota di venti  cifre;c;4;E;a;"},
        {"IVU", "lettura=5|Lettura_Eseguita=N", prima, "nota di venti  cifre;c;k;N;a;"},
        {"IVU", "lettura=|segn1=4|ACC=A|Nota=z", prima, "ROTTO z;c;4;N;a;"},
        {"IVU", "lettura=|segn1=3.2|matricola_nuova=M9", prima, "NEWMAT[M9] ;c;3.2;N;a;"},
        {"IVU", "lettura=5|Civico_Nuovo=7|civico=5", prima, "NEW CIV [7] nota di ;c;k;E;a;"},
        {"IVU", "lettura=5|acc_nuova=N|ACC=A", prima, "nota di venti  cifre;c;k;E;1;"},
        {"IVU", "lettura=5|acc_nuova=A|ACC=A", prima, "nota di venti  cifre;c;k;E;a;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
    // The prefixed note never outgrows the old one: 20 characters in the case above, none here, so
    // an empty note stays empty although the civic number changed.
    VerificaDelimitato(t, {"IVU", "lettura=5|Civico_Nuovo=7|civico=5", ";c;k;e;a", ";c;k;E;a;"});
}

// These rules read the answers given on the terminal from letture_attivita, so they need the
// database, unlike the other tests of substitutions.
class RegoleAttivita : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        exec(siteDb(), "delete from letture_attivita");
        // The answer is in act_description, while act_value stays empty. The two rows for
        // codice_presa check that the later one, P2, is used.
        exec(siteDb(),
             "insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) values "
             "(501, 'T', 'codice_presa', '', 'P1'), (501, 'T', 'codice_presa', '', 'P2'), "
             "(501, 'T', 'sigillo', '', 'S7'), (501, 'T', 'classe', '', 'G4'), (501, 'T', 'mensola', '', 'si'), "
             "(501, 'T', 'installazione', '', 'esterna')");
        Segnalazioni("4=ROTTO");
        caricamenti::TabellaLetturisti[7].nome = "ROSSI";
    }
};

TEST_F(RegoleAttivita, RisposteDelTerminale)
{
    const auto m = TracciatoDelimitato({"New_codice_presa", "NEW_tipo_intervento"});
    // The 64 dots put the S at position 65, where the kind of intervention is read.
    const QString extra = "extra=" + QString(64, '.') + "S";
    const std::string conExtra = "id=501|" + extra.toStdString(), senza = "id=502|" + extra.toStdString();
    VerificaDelimitato(m, {"MIRBO_SOSTITUZIONI", conExtra.c_str(), "a;b", "P2;S"});
    // Reading 502 has no answers: the field is emptied rather than left at its old value a.
    VerificaDelimitato(m, {"MIRBO_SOSTITUZIONI", senza.c_str(), "a;b", ";S"});
    const auto g = TracciatoDelimitato({"segn1", "NEW_sigillo"});
    VerificaDelimitato(g, {"GLUMO", "id=501|segn1=4", "a;b", "ROTTO;S7"});
    const auto o = TracciatoDelimitato({"New_esito", "NEW_tipo_competenza", "NEW_installazione", "NEW_locazione_nuova",
                                        "classe_nuova", "NEW_mensola", "NEW_dissassatore"});
    // An empty new serial number makes the outcome "non evaso". Location 0 leaves d in place,
    // whereas the last field, which has no answer, is emptied.
    VerificaDelimitato(o, {"7OKUR", "id=501|periodicita=Y|matricola_nuova=|segn1=4|locazione_nuova=0", "a;b;c;d;e;f;g;",
                           "non evaso;ROTTO;esterna;d;G4;si;;"});
    // With periodicita=M the rule changes nothing, even though reading 501 has answers.
    VerificaDelimitato(o, {"7OKUR", "id=501|periodicita=M", "a;b;c;d;e;f;g;", "a;b;c;d;e;f;g;"});
}

// Covers two rules that act on rows with periodicita=Y. The technician is found through the
// terminal number as index in the table, so terminal 8, which has no name here, gives an empty
// field.
TEST(RegoleSostituzioni, TecnicoERispettoOrario)
{
    Segnalazioni("4=ROTTO");
    caricamenti::TabellaLetturisti[7].nome = "ROSSI";
    const auto d = TracciatoDelimitato({"NEW_SEGNALAZIONE", "NEW_TECNICO"});
    VerificaDelimitato(d, {"DERUB", "periodicita=Y|segn1=4|terminale=7", "a;b;", "ROTTO;ROSSI;"});
    VerificaDelimitato(d, {"DERUB", "periodicita=Y|segn1=|terminale=8", "a;b;", ";;"});
    VerificaDelimitato(d, {"DERUB", "periodicita=M|segn1=4|terminale=7", "a;b;", "a;b;"});
    const auto u = TracciatoDelimitato({"NEW_rispetto_orario"});
    // The text ends with data_lettura= so that each case continues it with its own day and time.
    const std::string base = "periodicita=Y|data_fine=2023-05-02|fascia_oraria=0800-1200|data_lettura=";
    // The row text is held as a std::string because it is put together at run time and must live
    // until its c_str() is used in the loop. Both ends of the time window are included: 08:00 and
    // 12:00 pass, 12:01 does not. The day has to equal data_fine, and an empty data_fine gives
    // "no" even at 10:00.
    const struct {
        std::string lettura;
        const char *atteso;
    } casi[] = {
        {base + "02/05/2023|ora_lettura=12:00", "si"},
        {base + "02/05/2023|ora_lettura=12:01", "no"},
        {base + "02/05/2023|ora_lettura=08:00", "si"},
        {base + "03/05/2023|ora_lettura=10:00", "no"},
        {"periodicita=Y|data_fine=|fascia_oraria=0800-1200|data_lettura=02/05/2023|ora_lettura=10:00", "no"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(u, {"U7U", c.lettura.c_str(), "x", c.atteso});
}

} // namespace
