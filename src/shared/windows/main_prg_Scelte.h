#pragma once
// The shared pickers: the one-choice combo (frmImputCombo), the code list (frmImputLista) and the
// client list (frmListbox). Each builds its list from a target key and asks the user through the
// seam; the answer is a text in the form its callers cut it.

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

namespace main_prg {

// A picker's list as it opens: header, prompt, entries and what is chosen at the start.
struct ListaScelta {
    QString titolo = QStringLiteral("...");
    QString testo = QStringLiteral("...");
    QStringList voci;
    int selezionata = -1;   // the entry shown chosen (one-choice picker)
    QList<int> selezionate; // the entries shown chosen (client list)
};

// The combo list of a target (compared upper-cased; the catalogue uses it as written), with the
// value to pre-select, the contract whose client the list belongs to (the terminal number for
// CARICHI) and the catalogue switch.
ListaScelta ComponiCombo(const QString &target, const QString &selezionato, int appaltoId, bool flagcataloghi);
// Shows the combo picker; the whole text of the chosen entry, or "" when cancelled.
QString ScegliDaCombo(const QString &target, const QString &selezionato, int appaltoId, bool flagcataloghi);
// The place id of an entry of the meter-place list ("003-Cantina" gives 3); nothing for the
// installation's extra entry that closes the list, which names a function, not a place.
std::optional<int> IdLocazioneScelta(const QString &voce);

// The note-code list of a target (SEGNALAZIONI_NON_LETTURE, SEGNALAZIONI) for the contract's client.
ListaScelta ComponiLista(const QString &target, int appaltoId);
// Shows the code list: the ticked codes quoted and joined by "," (last ticked entry first), "" when
// cancelled, `selezionato` unchanged when the window is closed by its close box.
QString ScegliDaLista(const QString &target, const QString &selezionato, int appaltoId);

// The client list (target ENTI) with the clients of `selezionato` (ids joined by ",") chosen.
ListaScelta ComponiListbox(const QString &target, const QString &selezionato);
// Shows the client list: the chosen client ids joined by "," (last entry first); "" after
// "Resetta" (every client); "%--annulla--%" after "Annulla".
QString ScegliDaListbox(const QString &target, const QString &selezionato);
inline const QString ListboxAnnullato = QStringLiteral("%--annulla--%");

} // namespace main_prg
