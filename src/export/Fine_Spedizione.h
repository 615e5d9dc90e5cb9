#pragma once
// What the export run does once, after its last file, with the output of the last file it wrote:
// the text outputs that some clients receive as a workbook of the same name become one, and one
// installation keeps a dated copy of the output.

#include <QDateTime>
#include <QString>

namespace esportazione {

struct UltimaUscita {
    QString chiave;   // upper-cased client name of the last file's contract
    QString azienda;  // installation code
    QString percorso; // the output file as published
    QString cartella; // its folder, ending in "/"
    QString nome;     // its name
};

// False, with the reason, when a conversion or the copy failed.
bool FineSpedizione(const UltimaUscita &u, const QDateTime &adesso, QString &errore);

// The text file read back as rows of fields split at `separatore` (Windows-1252, CR LF lines).
bool LeggiTestoDelimitato(const QString &percorso, QChar separatore, QList<QStringList> &righe, QString &errore);

} // namespace esportazione
