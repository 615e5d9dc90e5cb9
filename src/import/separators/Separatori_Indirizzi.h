#pragma once
// The address splitters of the clients that send the address as one text (or as codes): each
// client's rule is a plain function of the row's texts; the routines run it over the import's rows.

#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace Fuzioni {

// The marker split (" NR " number, "IN " suffix, "SC " staircase, "PN " floor with conPiano).
struct PartiMarcatori {
    QString indirizzo, civico, barrato, scala, piano;
};
PartiMarcatori DividiConMarcatori(const QString &indirizzo, bool conPiano);

// Each rule: the written values (columns listed beside the routine), nothing to leave the row alone.
// civico, barrato, scala, piano, interno from positions 33-52 of the raw record.
std::optional<QStringList> CivicoDaExtra(const QString &extra);
// indirizzo, barrato, civico (barrato is given back as read when the street has no number).
std::optional<QStringList> CivicoSN(const QString &indirizzo, const QString &barrato);
// indirizzo, civico, barrato.
std::optional<QStringList> IndirizzoCivico(const QString &indirizzo);
// indirizzo, civico, barrato, scala, provincia, cap, piano, interno, localita.
std::optional<QStringList> IndirizzoCompleto(const QString &indirizzo);
// utente, indirizzo, civico.
std::optional<QStringList> UtenteIndirizzoCivico(const QString &utente);

// The routines over the staged rows; `filtro` is built by the program. A failure shows the routine's
// message and leaves the rows as they were; false after it.
[[nodiscard]] bool ValorizzaIndirizzoLocalitaDaCodici(const QString &tabella, const QString &lavorazione_id,
                                                      const QString &filtro, Avanzamento *bar = nullptr);
[[nodiscard]] bool EstraiCivicoDaExtra(const QString &tabella, const QString &filtro, Avanzamento *bar = nullptr);
[[nodiscard]] bool EstraiCivicoSN(const QString &tabella, const QString &filtro, Avanzamento *bar = nullptr);
[[nodiscard]] bool DividiIndirizzoCivico(const QString &tabella, const QString &progressivo, const QString &filtro);
[[nodiscard]] bool DividiIndirizzoCompleto(const QString &tabella, const QString &progressivo, const QString &filtro,
                                           Avanzamento *bar = nullptr);
[[nodiscard]] bool DividiUtenteIndirizzoCivico(const QString &tabella, const QString &progressivo,
                                               const QString &filtro, Avanzamento *bar = nullptr);
[[nodiscard]] bool SmembraIndirizzo(const QString &tabella, const QString &filtro, Avanzamento *bar = nullptr);

} // namespace Fuzioni
