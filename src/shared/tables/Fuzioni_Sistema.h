#pragma once
// The installation-wide switches of the one-row table `system`, read at start-up. The access mode
// `ModalitaAccesso` lives with the logged-in user's globals (main_prg_Globali.h).

#include "startup/main_prg_Globali.h"

#include <QString>

namespace main_prg {

inline QString TokenApi;                        // authorisation of the calls to the web back end
inline bool FotoSuBlob = false;                 // photos kept as images in a database table
inline bool FotoInLocale = false;               // photos kept in a local folder
inline bool ObbligoCensimentiInImporta = false; // open the survey window after each import
inline qint16 LavorazioniArchiviateDalla = 0;   // readings of older work orders are in letture_archivio
inline QString ChiaveGoogleMaps;                // maps key (per branch on one installation)
inline QString Ambiente;                        // environment label of the main window's title

// The names some windows use for the same values.
inline bool &Foto_su_Blob = FotoSuBlob;
inline bool &Foto_in_Locale = FotoInLocale;
inline QString &ChiaveMappa = ChiaveGoogleMaps;
inline qint16 &lavorazioni_archiviate_dalla = LavorazioniArchiviateDalla;

} // namespace main_prg

namespace Fuzioni {

// Reads the row of `system` into the globals above. True when the row was read or the table has
// no row; false after an error (shown as "Errore Carico Tabella System").
bool CaricaTabellaSystem();

} // namespace Fuzioni
