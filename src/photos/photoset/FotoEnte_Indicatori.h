#pragma once
// The two gauges of a photo-set run: one fills from the bottom as the photos are made, the other
// shows what is left; both stand in a frame 735 twips high.

#include <optional>

namespace foto {

inline constexpr int AltezzaIndicatore = 735; // twips

// Tops and heights, in twips inside their frames, of what is left (1) and what is done (2).
struct Indicatori {
    int alto1 = 0, altezza1 = 0, alto2 = 0, altezza2 = 0;
    bool operator==(const Indicatori &) const = default;
};

// The gauges after `fatte` of `totale` photos; nothing when they stay as they are (no total, or
// not one step of the gauge yet).
std::optional<Indicatori> IndicatoriAvanzamento(int fatte, int totale);

} // namespace foto
