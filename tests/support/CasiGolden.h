#pragma once
// Golden cases, one folder per case: a key=value file that describes the case, the input files and
// the expected result beside it. One reader for every suite of cases (import, pre-processors,
// export): a case whose description or reference is missing fails, never passes silently.

#include <QMap>
#include <QString>
#include <QStringList>

namespace zt {

struct CasoGolden {
    QString nome;     // the folder's name
    QString cartella; // its full path
    QMap<QString, QString> valori;

    QString valore(const QString &chiave, const QString &predefinito = {}) const
    {
        return valori.value(chiave, predefinito);
    }
    int numero(const QString &chiave, int predefinito = 0) const
    {
        return valori.contains(chiave) ? valori.value(chiave).toInt() : predefinito;
    }
    QString percorso(const QString &file) const { return cartella + "/" + file; }
};

// The case folders under `radice`, by name.
QStringList CartelleCasi(const QString &radice);
// The case of a folder, described by its `descrizione` file ("caso.txt"): key=value lines, the key
// trimmed, the value as it stands after the first "="; blank lines and "#" comments skipped. False
// when the description is missing.
bool LeggiCaso(const QString &cartella, const QString &descrizione, CasoGolden &caso);
// The lines of a UTF-8 text file (CR LF or LF), without blank lines and "#" comments; `trovato`
// tells a missing file from an empty one.
QStringList RigheDi(const QString &percorso, bool *trovato = nullptr);

} // namespace zt
