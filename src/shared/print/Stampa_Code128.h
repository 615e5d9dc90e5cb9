#pragma once
// Code 128 drawn as bars (no barcode font): the module widths of each symbol value and the modules of
// a whole barcode from the program's Code 128 encoding (Fuzioni::CodificaCode128).

#include <QList>
#include <QString>

namespace stampa {

// The bar and space widths (in modules) of Code 128 symbol value v (0-106).
QString ModuliCode128(int valore);
// The modules of a whole barcode (start, data, check, stop) of `testo`: true for a bar module.
// Empty when the text cannot be encoded.
QList<bool> BarreCode128(const QString &testo);

} // namespace stampa
