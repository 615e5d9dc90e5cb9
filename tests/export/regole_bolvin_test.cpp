// BOLVIN: the tagged note, the reason for no reading, the photo names, the coordinates, the place
// and the access.

#include "export/RegoleProva.h"
#include "export/rules/Regola_BOLVIN.h"

namespace {

using namespace zt;

// Both tests share this layout, and each entry is a field name and its width. The width matters
// for the coordinates: 45.123456789 fills exactly the 12 columns of latitudine, so a different
// width would change what the second test can expect.
const esportazione::Tracciato tracciato =
    TracciatoFisso({"NEW_let_motivo:40", "nota:90", "NEW_nome_foto:90", "latitudine:12", "longitudine:12",
                    "locazione:4", "locazione_nuova:2", "acc_nuova:1"});

// The note is a chain of bracketed tags that opens with [N], or with [E] when the row carries
// Lettura_Eseguita=E. The first case also expects the finished chain in the row's own Nota column.
TEST(RegolaBolvin, NotaEtichettata)
{
    Segnalazioni("12=ACCESSO|61=CONTATORE");
    const char *prima = "NEW_let_motivo=-|acc_nuova=N";
    // A code of 0 and an empty code are not the same. Without a reading, two zeros leave the
    // reason at "-", while two empty codes write both tags with no text after the colon. In the
    // last case segn1=0 adds no tag and segn2=61 becomes CONTATORE.
    const CasoFisso casi[] = {
        {"BOLVIN", "Nota=guasto|lettura=150|segn1=12|segn2=0|acc_nuova=N", prima,
         "nota=[N][SEGNALAZIONE1: ACCESSO][NOTA: guasto]|locazione_nuova=\\s",
         "Nota=[N][SEGNALAZIONE1: ACCESSO][NOTA: guasto]"},
        {"BOLVIN", "Nota=guasto|lettura=150|Lettura_Eseguita=E|segn1=12|segn2=0|acc_nuova=N", prima,
         "nota=[E][SEGNALAZIONE1: ACCESSO][NOTA: guasto]|locazione_nuova=\\s"},
        // No reading: the codes go to the reason, not to the note.
        {"BOLVIN", "lettura=|segn1=0|segn2=0|acc_nuova=N", prima, "nota=[N]|locazione_nuova=\\s"},
        {"BOLVIN", "lettura=|segn1=|segn2=|acc_nuova=N", prima,
         "NEW_let_motivo=[SEGNALAZIONE1: ][SEGNALAZIONE2: ]|nota=[N]|locazione_nuova=\\s"},
        {"BOLVIN",
         "lettura=7|Lettura_Eseguita=E|segn1=0|segn2=61|cifre_nuove=5|matricola_nuova=M9|ubicazione_nuova=cantina|"
         "note_nuove=rotto|presenza_sigillo=2|acc_nuova=N",
         prima,
         "nota=[E][SIGILLO INSTALLATO][NOTE CONTATORE: rotto][UBICAZIONE: cantina][LETTURA: 7][NUOVA_MATRICOLA: M9]"
         "[NUOVE_CIFRE2: 5][SEGNALAZIONE2: CONTATORE]|locazione_nuova=\\s"},
    };
    for (const auto &c : casi)
        VerificaFisso(tracciato, c);
}

TEST(RegolaBolvin, FotoCoordinateLuogoEAccesso)
{
    Segnalazioni("");
    const char *prima = "acc_nuova=N";
    // A photo name joins the user code padded to ten digits, two characters of extra, the date,
    // the time and a running number. The number counts the flags that are set, not their position:
    // flags 2 and 3 give _1 and _2. ACC=A ends as S, but ACC=P stays P.
    const CasoFisso casi[] = {
        {"BOLVIN",
         "lettura=1|segn1=0|segn2=0|codice_utente=123|extra=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx7yy|data_lettura=05/03/"
         "2024|ora_lettura=10:30:15|flag_foto_1=0|flag_foto_2=1|flag_foto_3=1|"
         "latitudine=45,123456789012345|longitudine=9,5|locazione_nuova=4|ACC=A",
         prima,
         "nota=[N]|NEW_nome_foto=0000000123_7y_20240305_103015_1.jpg,0000000123_7y_20240305_103015_2.jpg|"
         "latitudine=45.123456789|longitudine=9.5|locazione=4|acc_nuova=S"},
        // A date that is not one leaves its part empty; acc_nuova given keeps the layout's value.
        {"BOLVIN",
         "lettura=1|segn1=0|segn2=0|codice_utente=5|extra=|data_lettura=xx|ora_lettura=|flag_foto_1=1|acc_nuova=N",
         prima, "nota=[N]|NEW_nome_foto=0000000005_00___1.jpg|locazione_nuova=\\s"},
        {"BOLVIN", "lettura=1|segn1=0|segn2=0|ACC=P|acc_nuova=", prima, "nota=[N]|locazione_nuova=\\s|acc_nuova=P"},
    };
    for (const auto &c : casi)
        VerificaFisso(tracciato, c);
}

} // namespace
