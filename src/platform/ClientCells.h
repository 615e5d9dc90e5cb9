#pragma once
// The values of a result as the MariaDB client library hands them over (the server's text of each
// value, raw bytes for a bit column) turned into the cells of Rows, each kind as the ODBC reader
// keeps it, so that a caller reads the same values whichever library read the rows.

#include "platform/OdbcRows.h"

#include <cstddef>

namespace platform::client {

// How the server writes a column's values.
enum class Form : quint8 { Raw, Signed, Unsigned, Bits, Real, Date, Time, DateTime };

struct FieldForm {
    odbc::Kind kind = odbc::Kind::Text;
    Form form = Form::Raw;
};

// A column of the server's type (enum_field_types), flags, character set number and declared
// length, typed as the installed ODBC driver types it.
FieldForm formOf(int type, unsigned flags, unsigned charset, unsigned long length);

// Appends the cell of one value (`size` bytes from `text`). A value that is not one of its form, or
// that the driver gives as NULL (a date or time of zeros, a time outside a day), is a NULL.
void storeCell(odbc::Rows &rows, Form form, const char *text, size_t size);

} // namespace platform::client
