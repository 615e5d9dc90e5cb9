#pragma once
// The reference tables held in memory: branches, workstations, clients, localities, meter places.

#include <QString>
#include <array>

namespace Fuzioni {

struct RecordSede {
    int sede_id = 0;
    QString sede_nome;
    QString sede_alias;
    bool sede_attiva = false;
    QString sede_db;
    QString sede_DSN;
};

struct RecordComputer {
    int computer_id = 0;
    int computer_sede_id = 0;
    QString computer_descrizione;
    int computer_versione_software = 0;
    bool computer_attivo = false;
};

struct RecordEnte {
    int ente_id = 0;
    QString ente_nome;
};

struct RecordLocalita {
    QString codice;
    QString localita;
    QString codice_ente;
};

struct RecordLocazione {
    int id = 0;
    QString codice;
    QString Descrizione;
    QString posizione;
    int ente_id = 0;
    QString sottende;
};

inline std::array<RecordSede, 21> TabellaSedi;          // index = branch id 0..20
inline std::array<RecordComputer, 101> TabellaComputer; // index = workstation id 0..100
inline std::array<RecordEnte, 151> TabellaEnti;         // index = client id; entry 0 holds the count
inline std::array<RecordLocalita, 1001> TabellaLocalita; // entries 1..1000
inline std::array<RecordLocazione, 2001> TabellaLocazioni; // entries 1..2000

// The branch entry of a branch id given as text; nullptr when it is not a number 0 to 20.
const RecordSede *SedeDaId(const QString &sedeId);

} // namespace Fuzioni
