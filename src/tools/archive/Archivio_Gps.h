#pragma once
// The GPS position archive of the SLOM group: for every meter, the newest position its readers
// recorded on or after a date, across the group's four branch databases, chosen by one statement on
// the server and written as a CSV file in the data folder.

#include "shared/windows/Esito.h"

#include <QString>

namespace Fuzioni {
class Avanzamento;
}

namespace archivio_gps {

inline const QString NomeFile = QStringLiteral("estrazione_dati_gps_SLOM.csv");
inline const QString Intestazione = QStringLiteral(
    "codice_utente;sede;matricola;comune;comune_unico;lettura;data_lettura;ora_lettura;causale;latitudine;longitudine");

// The group's main database (setting PARAMETRI/SLOM_db_main); its branch databases are its name,
// "_" and the branch word.
QString DatabaseGruppo();
// A database name as it may stand in a statement: letters, digits and "_" only.
bool NomeDatabaseValido(const QString &nome);
// "dd/mm/yyyy" as "yyyymmdd"; empty when it is not a date.
QString LimiteData(const QString &data);
// The one selection: the newest position per meter and client from `limite` (yyyymmdd, bound as a
// value) on, over the four branch databases of `dbGruppo`.
QString IstruzioneArchivio(const QString &dbGruppo);

// True when a client of the group is in the client table.
bool EnteGruppoCaricato();

struct EsitoGps : esiti::Esito {
    int righe = 0;
    QString percorso;
};
// Runs the selection and, when it gives rows, writes the file in `cartella` (replaced whole).
EsitoGps CreaArchivioGps(const QString &dbGruppo, const QString &dataIn, const QString &cartella,
                         Fuzioni::Avanzamento *avanzamento = nullptr);

// The console's command: the checks, the run, the closing box.
void CreaReportCSV_GPS_SLOM();
void Registra();

} // namespace archivio_gps
