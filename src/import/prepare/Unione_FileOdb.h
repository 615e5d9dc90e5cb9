#pragma once
// One client's batch of three ".odb" export files (main file, i-file, n-file) joined into one
// ";"-separated file that the ordinary import reads with the client's layout; the deliveries then
// go to the folder's backup.

#include <QList>
#include <QString>
#include <QStringList>

namespace Funzioni_Enti {

// The twelve cells of each main line: its key (characters 1-8, untrimmed), six trimmed fields, the
// base name `base`, the i-file text of its i-key (characters 28-35) and the n-file text of its key.
QList<QStringList> RigheAssemblate(const QStringList &principale, const QStringList &fileI, const QStringList &fileN,
                                   const QString &base);

// The backup name of `file` in `cartella`: backup/yyyyMMdd_HHmmss_<workstation>_<file>.
QString NomeBackupOdb(const QString &cartella, const QString &file);

// Joins <b>.odb, <b>i.odb and <b>n.odb of `cartella` (b: the first six characters of `nome_file`)
// into <b>.csv, moves an earlier <b>.csv and then the three deliveries to backup, and says so. The
// joined file appears whole or not at all. False after the error message.
bool AssemblaFileImportazione(const QString &cartella, const QString &nome_file);

} // namespace Funzioni_Enti
