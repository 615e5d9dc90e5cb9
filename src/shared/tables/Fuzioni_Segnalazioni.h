#pragma once
// The reading-note catalogue: the note codes of one client and branch (table `segnalazioni`), held
// in memory, with their look-ups and the SQL condition that picks the readings of an outcome class.

#include "platform/Outcome.h"

#include <QString>
#include <array>

namespace MySql {
class Recordset;
}

namespace Fuzioni {

struct RecordSegnalazione {
    QString codice;      // entry 0: the number of codes loaded
    QString Descrizione; // entry 0: the key of the loaded catalogue, client id "-" branch
    bool g = false;
    bool e = false;
    bool a = false;
    bool T = false;
    bool flag_lettura = false;
    bool Flag_NON_Lettura = false;
    bool flag_foto = false;
    bool flag_matricola = false;
    bool flag_cifre = false;
    bool flag_nota = false;
    bool flag_indirizzo = false;
    bool flag_civico = false;
    bool flag_causa = false;
    bool flag_ubicazione = false;
    bool flag_cartolina = false;
    bool flag_no_autolettura = false;
    bool flag_autolettura = false;
    bool flag_A = false;
    bool flag_N = false;
    bool flag_P = false;
    bool flag_AccNoLet = false;
    QString lettura_in_note;
    QString cifre_in_note;
    QString indirizzo_in_note;
    QString civico_in_note;
    QString matricola_in_note;
    quint8 priorita_out = 0;
    QString Flag_consumo;
    bool lettura_a_zero = false;
};

inline std::array<RecordSegnalazione, 1501> TabellaSegnalazioni; // entries 1 to the count

// The entry of the current row of a `select *` on `segnalazioni`; false with `errore` for a value
// that does not fit its field (a priority that is not a number 0 to 255, say).
bool LeggiSegnalazione(const MySql::Recordset &rs, RecordSegnalazione &voce, QString &errore);

// The number of codes loaded (entry 0), 0 when nothing is loaded.
int NumeroSegnalazioni();

// Look-ups over the loaded codes (entries 1 to the count).
QString GetDescrizioneSegnalazione(const QString &codice); // empty for "", "0" or an unknown code
QString GetPrioritaSegnalazione(const QString &codice);    // "999" for an empty or unknown code
QString GetSegnalazioneDaFlagConsumo(const QString &flag); // the first code whose Flag_consumo holds it
// The codes of the open work order's client with `flag_cartolina` (with `flag_matricola`), as a
// quoted list ('01','07'); empty when none, when no work order is open or when the catalogue could
// not be loaded (logged). They load that catalogue.
QString GetSegnalazioniCartolina();
QString GetSegnalazioniMatricola();
// The same for the client of contract `appaltoId` (the export's file, whichever work order is open):
// false when the catalogue could not be loaded.
platform::Outcome SegnalazioniCartolinaAppalto(int appaltoId, QString &codici);

} // namespace Fuzioni

namespace PARAMETRIZZAZIONI_ENTI {

// Loads the codes of a client for the branch `Sede_id` (the key records `sede` as given), unless
// they are the ones loaded. A client without codes, or a load that fails, leaves the table empty;
// false when the load failed (logged), so that a caller that translates codes can stop.
platform::Outcome CaricaSegnalazioni(qint16 ente, const QString &sede);
// Forgets the loaded catalogue, so that the next load reads the database again.
void SvuotaSegnalazioni();
// The SQL condition over segn1-segn3 and codice_ente that picks the readings of the outcome class
// ("LETTE", "CARTOLINE", "IMPOSSIBILI") of the first `n` clients of `enti` (ids separated by ",");
// "1=2" when no client has a code of the class.
QString getQueryEsiti(qint16 appalto, const QString &classe, const QString &enti, qint16 n);

} // namespace PARAMETRIZZAZIONI_ENTI

namespace main_prg {

// The index (1 to the count) of a code, its apostrophes removed; 0 when absent. The second
// argument that some callers pass plays no part.
qint16 GetIndiceSegn(const QString &codice, const QString &ignorato = {});
// The index of the code as given (no apostrophe removal); 0 when absent.
qint16 TrovaIndiceSegn(const QString &codice);

} // namespace main_prg
