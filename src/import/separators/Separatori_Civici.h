#pragma once
// The house-number splitters of the clients: the street text of the staged rows taken apart into
// the street, the house number and its parts. Each variant's parsing is a plain function (tested on
// tables of addresses); the routines run it over the rows of a work order or of an import.

#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace Funzioni_Enti {

// The columns a variant ("A" to "M", no "J" or "K") reads and writes, in order.
struct ColonneVariante {
    QStringList lette;
    QStringList scritte;
};
std::optional<ColonneVariante> Colonne(const QString &variante);

// The parts of one row for a variant (values of `scritte` in order), nothing to leave it alone.
std::optional<QStringList> SeparaCivico(const QString &variante, const QStringList &lette);

// The splitter of a variant over every staged row of the work order. A failure shows the variant's
// error box; the rows are then as they were (the finishing step goes on, but does not end as done).
// False after such a failure.
[[nodiscard]] bool EstraiCiviciVariante(const QString &variante, Fuzioni::Avanzamento *bar,
                                        const QString &lavorazione_id, const QString &tabella);

// The shared splitter: street, house number and the part after it, from "street, number" or the
// first digit on. The routine over the staged rows: false after its message.
std::optional<QStringList> DividiCivicoDaIndirizzo(const QString &indirizzo); // indirizzo, civico, barrato
[[nodiscard]] bool EstraiCivicoDaIndirizzo(const QString &tabella, const QString &filtro);

} // namespace Funzioni_Enti
