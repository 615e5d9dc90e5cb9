#pragma once
// The installation presets of the configuration screen: for each installation code the connection
// values that set up a workstation of that installation. The codes and their order are the
// program's; the values are installation data, supplied in the preset file
// `preset_installazioni.ini` of the settings folder (readable by its owner only, never logged):
//
//   [CODICE]                 one section per installation code, spelt exactly as the code
//   dsn = ...                keys: dsn, database, server, login, password, port,
//   ftp_password =           ftp_host, ftp_user, ftp_password, ftp_dir; a key left out keeps
//                            what the screen shows, an empty value empties the field
//   [CODICE:sviluppo]        the values used instead on a developer's workstation
//
// Lines starting with ";" or "#" are comments; a value between double quotes keeps its blanks.

#include <QString>
#include <QStringList>
#include <optional>

namespace configurazione {

struct Preset {
    std::optional<QString> dsnMain, dbMain, server, login, password, port;
    std::optional<QString> ftpHost, ftpUser, ftpPassword, ftpDir;
};

QString FilePreset();
// The installation codes of the preset list, in the program's order, then any code that only the
// preset file names, in the file's order.
QStringList CodiciPiattaforma();
// The preset of a code (exact comparison); the developer's values when `sviluppatore` and the file
// has them. None when the file has no section for the code.
std::optional<Preset> PresetPiattaforma(const QString &codice, bool sviluppatore);

} // namespace configurazione
