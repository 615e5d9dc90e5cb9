#pragma once
// The whole-site migration: the previous generation's work-order databases of one folder become
// statement files of readings and, when the site is cloned, work-order and imported-file rows.

#include "shared/windows/Fuzioni_Avanzamento.h"
#include "tools/migration/Lavorazioni_Zux3.h"
#include "tools/migration/Mdb_Lettore.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

namespace migrazione {

using ApriMdb = std::function<std::unique_ptr<LettoreMdb>(const QString &percorso, QString &errore)>;

struct ParametriTravaso {
    bool clona = false;                           // "CLONA SISTEMA"; otherwise statements only
    bool append = false;                          // "APPEND ->"
    QString tabella = "letture_storiche_esterne"; // the box's text; gets the branch's suffix
    QString cartella;                             // the site folder
    std::function<QString()> chiediCartella;      // asks it after the checks; "" when cancelled
    QVector<LavorazioneZux3> lavorazioni;         // row 0 is the captions row
    int primo = 235, ultimo = 268;                // the work orders migrated
    ApriMdb apri;
    Fuzioni::Avanzamento *avanzamento = nullptr; // the databases done of those retained
};

struct EsitoTravaso {
    bool eseguito = false; // reached its end ("Fatto")
    QStringList migrati;   // statement files written
    QStringList falliti;   // "DB_000240.MDB: reason", skipped
};

// The first file of the folder matching a name or pattern, whatever the case of its letters on disk.
QString FileDellaCartella(const QString &cartella, const QString &nome);
// The outcome-code tables from the folder's Config.MDB.
bool CaricaConfigurazioneZux3(const ApriMdb &apri, const QString &cartella, QString &errore);

// The table name with the branch's suffix when it is the default name.
QString NomeTabellaConSuffisso(const QString &tabella, const QString &sedeNome);
// The work-order number of a "DB_nnnnnn.MDB" name (characters 4 to 9); -1 when they are not digits.
int NumeroDatabase(const QString &nomeFile);
// The databases of the folder to migrate, numbers primo to ultimo, in ascending order of name.
QStringList DatabaseDaMigrare(const QString &cartella, int primo, int ultimo);
// "LAV_000235_QUERY.sql".
QString NomeFileStatement(int numero);

// The command: asks and tells through the seam; a database that fails is skipped and listed.
EsitoTravaso MegaTravaso(ParametriTravaso &p);

} // namespace migrazione
