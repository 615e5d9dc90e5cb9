#pragma once
// The planned visit date and time band of each customer written into the client's own notice file
// (a ";" file, one line per customer), which then goes back to the client. The layout follows the
// client's group; the file is replaced whole and at once, or left as it was.

#include "import/sidefiles/Aggiornamento.h"

#include <QStringList>
#include <optional>

namespace file_ente {

// A: the line found by its PDR (field 6), date and band into fields 59 to 61 of 62. B: by customer
// code (field 0), into fields 8 and 9 of 11.
enum class GruppoPreavvisi { Nessuno, A, B };
GruppoPreavvisi GruppoDelCliente(const QString &ente);

// The reading's planned date (`data_fine`, "2024-03-15") as the group writes it ("20240315",
// "15/03/2024"); nothing when it is no date.
std::optional<QString> DataPreavviso(GruppoPreavvisi gruppo, const QString &dataFine);
// The band (`fascia_oraria`, "08-12" or "0800-1200") as the group writes it: A start and end
// ("0800", "1200"), B one field ("08:00:00 - 12:00:00"). Nothing when its first or last two
// characters are no digits; a band without a dash leaves the fields empty.
std::optional<QStringList> FasciaPreavviso(GruppoPreavvisi gruppo, const QString &fascia);

struct EsitoDatePreavvisi : EsitoFile {
    bool scritto = false; // the file was replaced
};
// Updates the file in place. `ente` is the work order's client, upper-cased.
EsitoDatePreavvisi DateInFilePreavvisi(const Lavorazione &lav, const QString &ente, const QString &file,
                                       Fuzioni::Avanzamento *avanzamento = nullptr);

// The checks before the file is chosen: the client's group ("Ente non abilitato") and, once chosen,
// the NORB2017 revisit files that have no planning.
struct EntePreavvisi : esiti::Esito {
    QString nome;
};
EntePreavvisi EnteDateDelPreavviso(const Lavorazione &lav);
esiti::Esito FileDatePreavvisi(const QString &ente, const QString &file);

// The error box's title of these runs.
extern const QString TitoloDatePreavvisi;

} // namespace file_ente
