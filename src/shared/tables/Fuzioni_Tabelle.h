#pragma once
// The reference tables held in memory: branches, workstations, clients, localities, meter places;
// the look-ups over the meter places and over the catalogue of meter attribute codes (Caricamenti.h).

#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QString>
#include <array>

namespace Fuzioni {

struct RecordSede {
    qint16 sede_id = 0;
    QString sede_nome;
    QString sede_alias;
    bool sede_attiva = false;
    QString sede_db;
    QString sede_DSN;
};

struct RecordComputer {
    qint16 computer_id = 0;
    qint16 computer_sede_id = 0;
    QString computer_descrizione;
    qint16 computer_versione_software = 0;
    bool computer_attivo = false;
};

struct RecordEnte {
    qint16 ente_id = 0;
    QString ente_nome;
};

struct RecordLocalita {
    QString codice;
    QString localita;
    QString codice_ente; // the client id as numeric text
};

struct RecordLocazione {
    qint16 id = 0;
    QString codice;
    QString Descrizione;
    QString posizione; // a meter position, or "*" for any
    qint16 ente_id = 0;
    QString sottende;
};

inline std::array<RecordSede, 21> TabellaSedi;             // index = branch id 0..20
inline std::array<RecordComputer, 101> TabellaComputer;    // index = workstation id 0..100
inline std::array<RecordEnte, 151> TabellaEnti;            // index = client id; entry 0's ente_id holds the count
inline std::array<RecordLocalita, 1001> TabellaLocalita;   // entries 1..1000, in the order of the rows
inline std::array<RecordLocazione, 2001> TabellaLocazioni; // entries 1..2000, in the order of the rows

// The branch entry of a branch id given as text; nullptr when it is not a number 0 to 20.
const RecordSede *SedeDaId(const QString &sedeId);

// Loaders: each resets its table, reads every row and returns true when at least one row was read
// and the end was reached; false after an error (logged; the meter places' one is also shown).
bool CaricaSedi();
bool CaricaComputer(); // the workstations of the branch `Sede_id`
// Also creates the import folder of each client (DirIN + the client's name made safe) when missing.
bool CaricaEnti(Avanzamento *avanzamento = nullptr);
bool CaricaLocalita(Avanzamento *avanzamento = nullptr);
bool CaricaLocazioni(Avanzamento *avanzamento = nullptr);
// The locality and meter-place tables the imports and exports translate codes through: each whose
// last load could not read it is loaded again. False when one still cannot be read: without them a
// client's codes would be written as the program's ids.
bool LuoghiCaricati();
// The last load of the table read it whole (an empty table too).
bool LocalitaLette();
bool LocazioniLette();

// Meter places by id; empty when none.
QString GetDescrizioneLocazione(qint16 id);
QString GetCodiceLocazione(qint16 id);
// The place of the contract's client whose description (both trimmed) and position (exactly, or
// "*") match; with a blank position the first place of that description whatever its position.
// 0 when none; also 0 for a contract id outside 0 to 200.
qint16 GetIdLocazione(const QString &descrizione, qint16 appalto, const QString &posizione);

// Catalogue look-ups by id (a numeric text); empty for an empty or non-numeric id or no match.
// The contract argument that some callers pass does not change the result.
QString GetDescrizioneMarca(const QString &id, const QString &appalto = {});
QString GetCodiceMarca(const QString &id, const QString &appalto = {});
QString GetDescrizioneClasse(const QString &id);
QString GetCodiceDiametro(const QString &id);

} // namespace Fuzioni
