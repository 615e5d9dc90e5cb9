#pragma once
// The results list of the card-processing window as data: one row per card image, filled by the
// listing (step 1) and the recognition (step 2), read and shortened by the entry window.

#include <QList>
#include <QString>

#include <optional>

namespace cartoline {

// A row's back colour.
struct Colore {
    int rosso = 0, verde = 0, blu = 0;
    bool operator==(const Colore &) const = default;
};
inline constexpr Colore ColoreNonRiconosciuta{200, 100, 100};
inline constexpr Colore ColoreInProva{200, 200, 200};
inline constexpr Colore ColoreRiconosciuta{100, 200, 100};
// A colour as the hidden COLORE column writes it: red + 256 green + 65536 blue.
QString ValoreColore(const Colore &c);

struct RigaScansione {
    QString nomefile, barcode, lav, sequenza, codice_utente, impianto, comune, idSettaggio, colore;
    Colore sfondo = ColoreNonRiconosciuta;
};

// Step 1's rows: the first file shows its name without extension as its code, the others nothing.
QList<RigaScansione> RigheDaFile(const QStringList &nomi);
// Sorts by plant code (character order, empty first) the way the window always has; each row keeps
// its colour.
void OrdinaPerImpianto(QList<RigaScansione> &righe);

// A reading as the entry window shows it.
struct DatiLettura {
    QString progressivo, sequenza, utente, extra, matricola, codiceUtente, lettura, localita;
    QString codComune, comune; // the municipality the search gives (CERCA)
};
// The card's reading by work order, sequence and, when it has ten characters, customer code (all
// as numbers). nullopt when none, or when a value is not a whole number.
std::optional<DatiLettura> LetturaDellaCartolina(const QString &progressivo, const QString &sequenza,
                                                 const QString &codiceUtente);
// The customer's most recent reading of an earlier work order by the typed customer code (kind
// "CARTOLINE"), or of the self-readings' municipalities (kind "AUTOLETTURE"). nullopt when none.
std::optional<DatiLettura> CercaUtente(const QString &cosa, const QString &codice, const QString &idLavorazione,
                                       const QString &azienda);

} // namespace cartoline
