#pragma once
// The six registers of one client's electricity readings, kept in a fixed 178-character raw record:
// ten characters each at positions 56, 78, 100, 122, 144 and 166.

#include <QString>
#include <array>

namespace campo {

inline constexpr int LunghezzaRecordRegistri = 178;
using Registri = std::array<QString, 6>;

// The registers' captions, in record order.
const std::array<const char *, 6> &DidascalieRegistri();
// The six values, trimmed; blanks for a record of another length.
Registri LeggiRegistri(const QString &record);
// The record with the six values written back, every other character unchanged: a number as its
// integer part zero-filled to six (a minus sign taking the first place), "." and its first three
// decimals (the others dropped); any other text padded to ten. A value that does not fit its ten
// characters (more integer digits, a longer text) changes nothing: the result is empty and `errore`
// says which.
// A record too short for the six fields comes back as it is (the caller refuses its length).
QString ScriviRegistri(const QString &record, const Registri &registri, QString *errore = nullptr);

// The previous value of each register (ten characters at 46, 68, ...) as it stands, and each note
// code (two characters at 66, 88, ...), trimmed; empty for a record of another length. A register
// whose previous value is blank is absent: it takes no value.
Registri PrecedentiRegistri(const QString &record);
Registri CodiciRegistri(const QString &record);
bool RegistroAssente(const QString &precedente);
// The record with the six note codes written back, each in two characters (left-aligned, a
// longer code cut); a record too short comes back as it is.
QString ScriviCodiciRegistri(const QString &record, const Registri &codici);

// What a register holds in the window when it is saved.
struct StatoRegistro {
    QString precedente, valore, codice;
    bool abilitato = true;
};
// The message of the last register that lacks its value, or, when none lacks it, of the last that
// lacks its note code; empty when the registers can be saved.
QString ControllaRegistri(const std::array<StatoRegistro, 6> &registri);

} // namespace campo
