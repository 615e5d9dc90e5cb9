#pragma once
// The band readings of multi-rate electricity meters inside a reading's raw client record
// (`extra`): each client places them in its own layout, chosen by the band key "CLIENT|Azienda".
// One codec reads them for the editor's panel and the band history and writes the edited current
// values back for the save. Pure functions of texts.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace fasce {

// The band registers, in the order the arrays below keep them.
enum Registro : int { A1, A2, A3, R1, R2, R3, P1, P2, P3, AT, RT, PT, Prod1, Prod2, Prod3, ProdT };
inline constexpr int NumeroRegistri = 16;
using Valori = std::array<QString, NumeroRegistri>;
using Presenze = std::array<bool, NumeroRegistri>;

enum class Tracciato {
    Nessuno, // the key has no band layout
    Drassel, // fixed positions, six current values (history only)
    Kroli,   // "|" list, four bands
    Jeb,     // ";" list, every register
    Bruk,    // fixed positions, two blocks of nine values
};

// The band key of a contract: its client name upper-cased, "|", the installation code trimmed as set.
QString Chiave(const QString &enteNome, const QString &azienda);
// The layout of a key, compared exactly (case included).
Tracciato TracciatoDi(const QString &chiave);

// The band test of the "|" layout: a record with at least six fields whose field 4 is neither
// blank nor "0".
bool IsLetturaFasceKroli(const QString &record);

struct Lette {
    Valori precedenti, correnti;
    Presenze presenti{};     // registers the layout carries
    bool produzione = false; // a feed-in reading (";" layout)
    bool completo = true;    // false: the record ended before a field the layout reads
    int campoMancante = -1;  // the first field missing
};
// The values of a record for the editor's panel. The "|" layout takes A1 from the reading's own
// previous and current values; a record too short for a list layout stops at its first missing
// field, keeping what was read before it.
Lette Leggi(Tracciato t, const QString &record, const QString &letturaPrecedente = {}, const QString &lettura = {});
// The six current values of the fixed DRASSEL layout (a record of another length gives none).
std::array<QString, 6> LeggiDrassel(const QString &record);
// The band columns of one row of the band history (A1 .. P3, T1 .. T3, Pro 1 .. Pro 3); no row for
// a layout the history does not list.
std::optional<QStringList> RigaStorico(Tracciato t, const QString &record);

struct Scritto {
    bool ok = false;
    QString record;
    QString errore; // which field the record lacks
};
// Writes the edited current values back into the places they were read from; every other field
// stays as it was.
Scritto Scrivi(Tracciato t, const QString &record, const Valori &correnti);
// The fixed 178-character record of the VALTREBULO installation: the kept record with the reading
// (integer part zero-filled to 6, "." and three decimals) at 56-65 and slot 1's code at 66-67.
QString ScriviValtrebulo(const QString &conservato, const QString &lettura, const QString &slot1);

// A band value counts when it is numeric (either decimal mark); its amount is the number it starts
// with, "." being the only decimal mark.
bool Numerica(const QString &valore);
double Quantita(const QString &valore);
// The total of three band values: empty when none counts, else the sum of those that count, in the
// Italian form (decimal comma) or with a point.
QString Totale(const QString &a, const QString &b, const QString &c, bool conPunto);

} // namespace fasce
