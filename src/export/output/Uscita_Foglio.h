#pragma once
// The delimited text that a few clients receive as a workbook of the same name. The records are
// written as text as for any client; once the last one is in, the text becomes the workbook under
// the file's provisional name, and that is what is published: the client's folder never holds the
// text in the workbook's place, and a workbook that cannot be written keeps the file's readings to
// be shipped.

#include "export/output/Uscita_File.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace esportazione {

// How a client's text is read into its workbook: the separator and the columns kept as text.
struct FoglioDalTesto {
    const char16_t *chiave;
    QChar separatore;
    std::initializer_list<int> colonneTesto;
};

// The workbook of the client `chiave` (its upper-cased name); nullptr when its text goes as it is.
const FoglioDalTesto *FoglioDelCliente(const QString &chiave);

class FileUscitaFoglio : public FileUscitaDisco {
public:
    explicit FileUscitaFoglio(const FoglioDalTesto &foglio) : foglio_(foglio) {}
    bool Completa() override;

private:
    const FoglioDalTesto &foglio_;
};

// The text file read back as rows of fields split at `separatore` (Windows-1252, CR LF lines).
bool LeggiTestoDelimitato(const QString &percorso, QChar separatore, QList<QStringList> &righe, QString &errore);

} // namespace esportazione
