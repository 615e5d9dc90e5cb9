#pragma once
// Notice contacts from clients' ";" files: per customer (by PDR or customer code) how to warn them of
// the reader's visit and the number or address to use, written into the open work order's readings;
// one variant also sets the meter's accessibility. The four families differ in the key that finds the
// readings, the readings they change and how a mode word reads.

#include "import/recovery/Recupero.h"

#include <optional>

namespace Fuzioni {
class Avanzamento;
}

namespace recupero::recapiti {

enum class Variante {
    Pdr,           // by PDR, every state
    Libere,        // by customer code, free readings only
    Accessibilita, // by customer code, every state, with the accessibility
    Difficili,     // by customer code, free readings not accessible or partly accessible
};
// The variant of a key (compared exactly); false for another key.
bool VarianteDi(const QString &chiave, Variante &variante);

// The mode written for a mode field by the variant; nothing when the line changes nothing. Only a
// mode word or a single digit is written, never other text.
std::optional<int> Modalita(Variante variante, const QString &campo);
// The accessibility of a field 7: "" (empty), "A", "N" or "P".
QString Accessibilita(const QString &campo);

struct Lavoro {
    Variante variante = Variante::Pdr;
    QString lavorazione;   // number of the open work order
    QString lavorazioneId; // its id (the hard-to-reach variant finds readings by it)
    QString file;
};
// Reads the file and writes the contacts in one transaction; a line with fewer fields than the variant
// reads refuses the whole file.
EsitoChiave Applica(const Lavoro &lavoro, Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace recupero::recapiti
