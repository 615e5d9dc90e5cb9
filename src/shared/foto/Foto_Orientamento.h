#pragma once
// The orientation of the photo pages, shared by every window that switches it.

#include <QString>

namespace foto {

// "0" landscape, "1" portrait, saved and then kept; false when it could not be saved (the failure
// shown), the one in use left as it was.
bool ImpostaOrientamento(const QString &valore);

} // namespace foto
