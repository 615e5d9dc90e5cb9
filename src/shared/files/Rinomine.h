#pragma once
// A batch of renames done whole or not at all: a photo folder is never left half renamed.

#include <QList>
#include <QString>
#include <utility>

namespace Fuzioni {

// Renames each pair (from, to) in order. A rename that fails puts back those done before it, the
// last first; false with `errore` naming the one that failed and any that could not be put back.
bool RinominaTutti(const QList<std::pair<QString, QString>> &coppie, QString &errore);

} // namespace Fuzioni
