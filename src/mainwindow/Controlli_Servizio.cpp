/*
 * Lists a folder's files by pattern and asks the user for a path to save to; callers set the
 * public fields first, then call the method that reads them.
 */
#include "mainwindow/Controlli_Servizio.h"

#include "platform/UiPort.h"

#include <QDir>
#include <QFileInfo>

namespace mainwindow {

void ListaFile::Refresh()
{
    voci_.clear();
    if (Path.isEmpty())
        return;
    QStringList filtri = Pattern.split(';', Qt::SkipEmptyParts);
    // "*.*" becomes "*" because a Qt wildcard would insist on a dot and miss names without an
    // extension.
    for (QString &f : filtri)
        f = f.trimmed() == "*.*" ? QStringLiteral("*") : f.trimmed();
    voci_ = QDir(Path).entryList(filtri, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

bool DialogoFile::ShowSave()
{
    // "Description|*.ext|..." as a Qt filter: "Description (*.ext);;..."
    QString filtro = Filter;
    const QStringList parti = Filter.split('|');
    if (parti.size() >= 2) {
        QStringList voci;
        for (int i = 0; i + 1 < parti.size(); i += 2)
            voci << parti[i] + " (" + parti[i + 1] + ")";
        filtro = voci.join(";;");
    }
    QString proposto = FileName;
    if (!InitDir.isEmpty() && QFileInfo(proposto).isRelative())
        proposto = QDir(InitDir).filePath(proposto);
    const ui::Answer a = ui::saveFile(DialogTitle, proposto, filtro);
    if (!a.accepted || a.text.isEmpty()) {
        FileName.clear();
        return false;
    }
    FileName = a.text;
    // The dot is optional in DefaultExt: "report" with "xls" or ".xls" gives "report.xls", while a
    // name with a suffix stays as chosen.
    if (!DefaultExt.isEmpty() && QFileInfo(FileName).suffix().isEmpty())
        FileName += DefaultExt.startsWith('.') ? DefaultExt : "." + DefaultExt;
    return true;
}

} // namespace mainwindow
