#pragma once
// The export preference text: 30 characters "0" or "1", position 1 first, kept in memory as
// main_prg::PreferenzeOut and stored as PARAMETRI/OUT_preferenze. The export run reads it position by
// position; the preferences window edits it as one box per position.

#include <QString>
#include <array>

namespace preferenze {

inline constexpr int Posizioni = 30;
// The position the window has no box for: the export window sets it, this window carries it through.
inline constexpr int PosizioneSoloAutoletture = 24;

using Caselle = std::array<bool, Posizioni + 1>; // index = position 1 to 30; 0 unused

// A stored text filled on the right with "0" to 30 characters; the empty text stays empty.
QString Normalizza(const QString &testo);
// The boxes of a text: "1" ticked, anything else unticked; what is always shipped ticked whatever
// the text holds.
Caselle DaTesto(const QString &testo);
// The text of the boxes; position 24 keeps the character it had in `precedente` ("0" when none).
QString Componi(const Caselle &caselle, const QString &precedente);
// Sets positions 1 to 23 to the default profile; 24 to 30 keep their values.
void ApplicaPredefinite(Caselle &caselle);
// The box of `posizione` was just unticked: true when it must be ticked again because its group
// would be left with no box ticked.
bool DeveRestareSpuntata(const Caselle &caselle, int posizione);

// Stores the text in memory and in the settings store.
void Salva(const QString &testo);

} // namespace preferenze
