/*
 * Turns a key and its default into a workstation setting, and a file name into a path;
 * QDir::filePath leaves an absolute name unchanged.
 */
#include "tools/service/Impostazioni_Servizio.h"

#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QDir>

namespace servizio {

QString Impostazione(const char *chiave, const QString &predefinito)
{
    return main_prg::LeggiImpostazione(main_prg::AppWorkstation, "SERVIZIO", chiave, predefinito);
}

QString FileDati(const QString &nome)
{
    return QDir(main_prg::DirPrg.isEmpty() ? QDir::homePath() : main_prg::DirPrg).filePath(nome);
}

} // namespace servizio
