#pragma once
// The workstation settings of the private installation that scripts/run creates (its own database
// server on this machine, the demonstration data): written through the program's settings store,
// so that the program reads them exactly as it keeps them.

#include <QString>

namespace main_prg {

struct InstallazionePrivata {
    QString porta, utente, password; // the server on 127.0.0.1 and its account
    QString dbPrincipale, dbSede;    // the main and the branch database
    QString cartellaDati;            // data folder: IN/, OUT/, FOTO/ are made under it
    QString codiceAdmin;             // the code of the sections admin and clean (empty: none stored)
};

// The installation code of the demonstration: a code of its own, so that the demonstration behaves
// as a plain installation, reaches the commands closed to installations without a code (the
// special-functions console) and the main window's windows that need no client's own server.
inline const QString CodiceDimostrazione = QStringLiteral("DIMOSTRAZIONE");

// Stores the workstation's settings and the installation file's values; false when one was not
// stored.
bool ImpostaInstallazionePrivata(const InstallazionePrivata &i);
// The SQL console's own account on the private server (SELECT on the program's databases only), in
// the installation file's section "query", where the console reads it.
bool ImpostaAccountConsole(const QString &utente, const QString &password);
// A private installation made before it had a code gets the demonstration's; a code already set is
// kept.
void ImpostaCodiceDimostrazione();

} // namespace main_prg
