// The recovery keys' readers of single fields of a client file: every line given to each of them, and
// what they promise of their answer checked.
#include "Comune.h"
#include "import/recovery/Recupero_Appuntamenti.h"
#include "import/recovery/Recupero_Coordinate.h"
#include "import/recovery/Recupero_Magazzino.h"
#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Preavvisi.h"
#include "import/recovery/Recupero_Recapiti.h"
#include "import/recovery/Recupero_Varie.h"
#include "shared/files/TestoAnsi.h"

#include <QDate>

namespace {

// Puts one string, a whole line or a single field, through each reader. A broken promise ends the
// process in fz::Violato; calls cast to void have no checked answer, so they fail only by crashing
// or tripping a sanitizer.
void campo(const QString &t)
{
    using namespace recupero;
    // An archive's name only ever gives digits: it becomes a folder and a work order.
    if (const auto n = varie::LavorazioneDaArchivio(t);
        n && (n->isEmpty() || !std::all_of(n->begin(), n->end(), [](QChar c) { return c >= '0' && c <= '9'; })))
        fz::Violato("un numero di lavorazione che non è fatto di cifre");
    // Empty means no date and passes; anything else must parse, so "2023-02-29" would abort.
    if (const QString d = preavvisi::DataAnnoPrima(t);
        !d.isEmpty() && !QDate::fromString(d, QStringLiteral("yyyy-MM-dd")).isValid())
        fz::Violato("una data che non è del calendario");
    (void)preavvisi::FasciaBreve(t);
    for (const auto v : {recapiti::Variante::Pdr, recapiti::Variante::Libere, recapiti::Variante::Accessibilita,
                         recapiti::Variante::Difficili}) {
        const auto m = recapiti::Modalita(v, t);
        // No value is accepted as a refusal. The upper bound depends on the variant: 4 passes for
        // Pdr but aborts for Libere.
        if (m && (*m < 0 || *m > (v == recapiti::Variante::Pdr ? 9 : 3)))
            fz::Violato("una modalità di preavviso fuori dalle cifre ammesse");
    }
    if (!QStringList{"", "A", "N", "P"}.contains(recapiti::Accessibilita(t)))
        fz::Violato("un'accessibilità che non è A, N o P");
    // The flag must not affect the promise, so both settings are tried on the same text.
    for (const bool minuscolo : {false, true})
        if (PuliziaContatto(t, minuscolo).contains(' '))
            fz::Violato("un recapito con spazi");
    if (const QString m = appuntamenti::Mese(t); !m.isEmpty() && m.size() != 3)
        fz::Violato("un mese che non è di tre lettere");
    (void)appuntamenti::DataBreve(t);
    (void)appuntamenti::DataGiornoPrima(t);
    (void)appuntamenti::Fascia(t);
    (void)coordinate::CoordinataValida(t);
    // Holds for any text, including one that is no coordinate.
    if (coordinate::ConVirgola(t).contains('.'))
        fz::Violato("una coordinata con il punto");
    for (const auto r :
         {magazzino::Modello::Nessuno, magazzino::Modello::Settimo, magazzino::Modello::QuartoQuintoSettimo})
        (void)magazzino::ModelloDa(r, t);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    const QString testo = importazione::DaAnsi(fz::Dati(data, size));
    // Splitting on "\n" alone keeps empty lines, so empty input still reaches campo once, as an
    // empty string.
    for (const QString &riga : testo.split('\n')) {
        // The undivided line goes in too, so the readers also meet text with its separators still
        // inside.
        campo(riga);
        for (const QString &f : recupero::Campi(riga))
            campo(f);
    }
    return 0;
}
