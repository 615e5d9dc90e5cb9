#pragma once
// The visiting order of a work order's customers taken from a spreadsheet: which columns of the sheet
// hold what, and by which key a row finds its readings, depend on the installation. Every row is
// checked and turned into its statement first; the statements then run in one transaction, so a sheet
// is applied whole or not at all.

#include "shared/windows/Esito.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace riordini_utenti {

// The installation key: installation code, "_" and branch name, upper-cased.
QString ChiaveInstallazione(const QString &azienda, const QString &sedeNome);
// Whether the key is one of the installations that the window knows.
bool ChiaveConosciuta(const QString &chiave);
// The installation whose sheet must carry its key columns in fixed places (asked before applying).
inline const QString ChiaveConDomanda = QStringLiteral("LINEA_BULMO_SEDE");

struct Contesto {
    QString chiave;             // installation key
    QString lavorazione;        // the work order's running number
    int enteId = 0;             // the client chosen in the window's list
    QString enteNome;           // its name
    QString clienteLavorazione; // upper-cased client of the open work order's contract
};

struct Istruzione {
    QString sql;
    QVariantList parametri;
    QString etichetta; // what the progress label shows for the row
};

// Not ok: the refusal of the whole sheet.
struct Piano : esiti::Esito {
    QList<Istruzione> istruzioni; // one per row that has one
    int righe = 0;                // sheet rows to apply (the heading excluded)
};

// The statements of the sheet's rows (row 0 is the heading and is never applied). Refuses the whole
// sheet, with the message of the first row that cannot be applied, before anything is written.
Piano Prepara(const Contesto &contesto, const QList<QStringList> &righe);

struct EsitoApplica : esiti::Esito {
    int modificate = 0; // readings changed
};

// Progress of the apply: row being applied, rows in all, the row's label.
using Avanzamento = std::function<void(int, int, const QString &)>;

// Runs the plan's statements on the branch database in one transaction.
EsitoApplica Applica(const Piano &piano, const Avanzamento &avanzamento = {});

} // namespace riordini_utenti
