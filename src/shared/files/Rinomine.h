#pragma once
// A batch of renames done whole or not at all: a photo folder is never left half renamed.

#include <QList>
#include <QString>
#include <utility>

namespace Fuzioni {

// Renames each pair (from, to) in order. A rename that fails puts back those done before it, the
// last first; false with `errore` naming the one that failed and any that could not be put back.
bool RinominaTutti(const QList<std::pair<QString, QString>> &coppie, QString &errore);

// A folder of the run's own inside `cartella`, "<cartella>/.<nome>.<pid>_<hex>.partial": files that
// must reach `cartella` all or none are written there first and renamed into place together. It goes,
// with whatever is left in it, when the run ends.
class CartellaDiPosa {
public:
    CartellaDiPosa(const QString &cartella, const QString &nome);
    ~CartellaDiPosa();
    CartellaDiPosa(const CartellaDiPosa &) = delete;
    CartellaDiPosa &operator=(const CartellaDiPosa &) = delete;
    // False when the folder could not be made.
    bool Ok() const { return ok_; }
    QString Percorso() const { return percorso_; }
    QString File(const QString &nome) const { return percorso_ + '/' + nome; }

private:
    QString percorso_;
    bool ok_ = false;
};

} // namespace Fuzioni
