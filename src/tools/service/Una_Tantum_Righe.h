#pragma once
// The lines of the clients' files that the console's one-off commands read, and the records they
// write: each reader takes one line as it stands in the file and says what the command may do with it.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace servizio {

// Field n of a line split at the separator (counted from 0); empty when the line has fewer.
QString Campo(const QString &riga, QChar separatore, int n);

// A line of the radio-module file: the customer code, the radio serial and the decryption key.
struct RigaRadio {
    enum class Esito { Valida, Saltata, Rifiutata };
    Esito esito = Esito::Saltata;
    QString codiceUtente; // the number written back as text ("00123" gives "123")
    QString matricola, chiave;
    QString motivo; // why it was refused
};
// Lines without a customer code and meters without radio module ("meccanico") are skipped; a line
// with fewer than 25 fields or a customer code that is not a whole number is refused.
RigaRadio LeggiRigaRadio(const QString &riga);

// A line of a client's .inp file: customer code and supply point as numbers, the seven characters
// that become the raw record's tail.
struct RigaInp {
    bool valida = false;
    qint64 codiceUtente = 0, pdr = 0;
    QString coda;
};
// A line shorter than 56 characters is not valid.
RigaInp LeggiRigaInp(const QString &riga);

// The house number that follows the first "N." of an address, and the address before it.
struct CivicoSeparato {
    bool trovato = false;
    QString indirizzo, civico;
};
CivicoSeparato SeparaCivico(const QString &indirizzo);

// One record of the fixed-width readings file, without its line end.
QString RecordCuvelsto(const QString &codiceUtente, const QVariant &dataLettura, const QString &lettura);

// The name of a form's PDF made of a row's field: separators and characters a file name cannot hold
// become "_", leading dots and blanks go; empty when nothing is left.
QString NomeFileModulo(const QString &campo);

// Every line of a client's text file (Windows-1252, or UTF-8 when the file is so written); false when
// it cannot be read.
bool LeggiRigheFile(const QString &percorso, QStringList &righe);

} // namespace servizio
