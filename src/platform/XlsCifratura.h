#pragma once
// Whether an .xls (BIFF8 in a compound file) is encrypted: its workbook stream opens with a BOF
// record and, among the records before the first sheet's entry, a FILEPASS record. freexl gives up
// on an encrypted workbook and on some plain ones alike without saying which: this tells them apart.
// The bytes come from outside: every offset is checked, every chain of sectors bounded.

#include <QByteArray>

namespace platform::spreadsheet::xls {

bool hasFilePass(const QByteArray &file);

} // namespace platform::spreadsheet::xls
