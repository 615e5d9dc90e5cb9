#pragma once
// Page 1 for the readings of the single-site work order whose position stands in a list file. The
// old command wrote it into the Access file before the migration; an Access file cannot be written
// here, so the same change goes into a statement file that the server runs after the migration's
// own, with a report of the positions matched and not matched.

#include "tools/migration/Travaso_Zux3.h"

#include <QString>
#include <QStringList>

namespace migrazione {

struct ParametriPagine {
    QString fileMdb;    // the work order's Access file
    QString fileElenco; // lines of "|"-separated fields, the position in the fifth
    int numero = 940;
    QString cartellaStatement; // where the files go; must exist
    ApriMdb apri;
};

// The fixed values as this workstation's settings give them, the old ones as defaults.
ParametriPagine ParametriPagineImpostati();

// What a list makes of a LETTURE table: one statement per reading matched, one report line per list line.
struct PaginePosizioni {
    QStringList statement;
    QStringList resoconto;
    int letture = 0;      // readings given page 1
    int senzaLettura = 0; // list lines whose position matches no reading
    int scartate = 0;     // list lines without a fifth field
};

// The position of a list line: its fifth "|"-separated field, or nothing when it has fewer.
std::optional<QString> PosizioneElenco(const QString &riga);
// Whether a reading's position is the listed one: as numbers when both are, else as text ignoring case.
bool StessaPosizione(const ValoreMdb &posizione, const QString &elencata);
PaginePosizioni PaginePerPosizioni(const TabellaMdb &letture, const QStringList &elenco, int numero);

// "LAV_000940_PAGINE_BRINZOVR.sql" and its report "LAV_000940_PAGINE_BRINZOVR.txt".
QString NomeFilePagine(int numero);
QString NomeResocontoPagine(int numero);

struct EsitoPagine {
    bool eseguito = false; // reached "Finito!"
    QString statement, resoconto;
    PaginePosizioni pagine;
};

// The command: everything is read before a file is written; tells through the seam.
EsitoPagine PagineBrinzo(const ParametriPagine &p);

} // namespace migrazione
