#pragma once
// One photo of the current reading copied from the work order's photo tree into the set under its
// final name: the newest of its candidate files, the per-client folder below the set's folder, a
// name that clashes with a photo already delivered, and the lines of the two result lists.

#include "photos/photoset/FotoEnte_Stato.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace foto {

// What one copy adds to the result lists: "source<TAB>final name" lines and error lines.
struct RigheCopia {
    QStringList elaborate, errori;
    QStringList scritte;  // the files the copy made
    bool copiata = false; // counts towards the tranche
};

// The newest candidate by the date and then the time part of its name (fourth and fifth parts
// split at "_", compared as text; the first stays on a tie); nothing when a name has fewer parts.
std::optional<QString> FotoPiuRecente(const QStringList &candidati);
// Every "_?" of a final name replaced by "_" and the reading's next photo number.
QString NumeraSegnaposto(const QString &nome, quint8 &contatore);
// A final name that can name a file inside the set: no "/", "\" or NUL, not empty, "." or "..".
bool NomeFinaleValido(const QString &nome);
// The name under which a photo goes into `cartella`: the final name when it is free; for the
// clients that make clashing names unique, the first free of "ft1", "ft2", "ft3" in place of its
// first three characters; nothing when no such name is free.
std::optional<QString> NomeLibero(const QString &cartella, const QString &nome, bool rendiUnico);

struct DatiCopia {
    QString chiave;          // the pair key
    QString azienda;         // the installation code as stored
    QString cartellaInsieme; // the set's folder as the header shows it, with its separator
};
// The folder of photo n of the reading in `s` (sets `cartella_destinazione`, and for one client
// `cartella_destinazione_1`), its levels made; nothing when the reading's photo has no folder.
// Throws interruzioni::Guasto when a level cannot be made.
std::optional<QString> CartellaPerFoto(StatoInsieme &s, int n, const DatiCopia &d);

// Copies photo n (1 to 6) of the reading in `s`. A photo that is missing, a name that cannot be a
// file or is taken, gives an error line; nothing is ever replaced. Throws interruzioni::Guasto for
// a fault of the photo tree or of the set's folder.
RigheCopia CopiaSingolaFoto(StatoInsieme &s, int n, const DatiCopia &d);

// Photo n of a new customer, found by meter number, date and time in `cartella_sorgente`.
RigheCopia CopiaFotoNuovaUtenza(StatoInsieme &s, int n);
// Photo n of a KQ reading, found by work order and sequence number, copied into `cartella`.
RigheCopia CopiaFotoKq(StatoInsieme &s, int n, const QString &sequenza, const QString &pdr, const QString &data_lettura,
                       const QString &ora_lettura, const QString &cartella);

// The name a KQ set gives photo n of a reading.
QString NomeFotoKq(int n, const QString &pdr, const QString &data_lettura, const QString &ora_lettura);

} // namespace foto
