#pragma once
// Formats of printed sheets and stored data: Code 128 barcode text, Base64 images, file sizes.

#include <QByteArray>
#include <QString>

namespace Fuzioni {

// The characters that a Code 128 barcode font draws as the barcode of `testo` (symbol value v is
// the character v + 32 below 95, v + 100 from 95 on): start, data (digit runs packed in pairs in
// code set C), check character, stop. Empty for the empty text or a character outside 32-126 other
// than 198.
QString CodificaCode128(const QString &testo);

// The bytes of a standard Base64 text (blanks and line ends are skipped). `ok` false, and an empty
// result, when the text is not Base64.
QByteArray DecodificaBase64(const QString &testo, bool *ok = nullptr);

} // namespace Fuzioni

namespace main_prg {

// A size given as its low and high 32-bit halves (the low half unsigned; a negative high half adds
// nothing). Returns the bytes; `testo` receives the size in words ("1,50 KB", "512 Byte").
qint64 DimensioneInTesto(quint32 basso, qint32 alto, QString &testo);

} // namespace main_prg
