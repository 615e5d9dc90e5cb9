#pragma once
// Two invisible helpers of the main window that other routines drive: a file list (the files of a
// folder matching a pattern) and a save-file dialog whose title, filter, default extension, folder
// and proposed name the caller sets before opening it.

#include <QString>
#include <QStringList>

namespace mainwindow {

class ListaFile {
public:
    QString Path;
    QString Pattern = QStringLiteral("*.*"); // one or more patterns separated by ";"
    // Reads the folder again (Path and Pattern as they are now); names sorted, files only.
    void Refresh();
    int ListCount() const { return int(voci_.size()); }
    QString List(int indice) const { return voci_.value(indice); }

private:
    QStringList voci_;
};

class DialogoFile {
public:
    QString DialogTitle;
    QString Filter; // "*.xls" or "Excel|*.xls|Testo|*.txt"
    QString DefaultExt;
    QString InitDir;
    QString FileName; // proposed name before; chosen name after (empty when cancelled)
    // Asks for the file to write through the seam; true when a name was chosen.
    bool ShowSave();
};

} // namespace mainwindow
