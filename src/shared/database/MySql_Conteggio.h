#pragma once
// A count read from the database for a check. A failed read has no number, and the type has no
// comparison of its own: the caller says what a failed read means before comparing, so that a check
// cannot take a failed read for "none" or for "some" by accident.
//
//     const MySql::Conteggio c = MySql::Conta("select count(*) ...");
//     if (!c.Letto()) ... refuse ...
//     if (c.Oppure(1) > 0) ...            // a failed read counts as "some"

#include "startup/MySql_Luogo.h"
#include <QString>
#include <QVariantList>

namespace MySql {

class [[nodiscard]] Conteggio {
public:
    static Conteggio Di(qint64 n) { return Conteggio(true, n); }
    static Conteggio NonLetto() { return Conteggio(false, 0); }
    bool Letto() const { return letto_; }
    // The number, or `seNonLetto` when the read failed.
    qint64 Oppure(qint64 seNonLetto) const { return letto_ ? n_ : seNonLetto; }

private:
    Conteggio(bool letto, qint64 n) : letto_(letto), n_(n) {}
    bool letto_;
    qint64 n_;
};

// The first field of the first row of `sql` on `target` (a count); not read when the statement fails
// or gives no row.
Conteggio Conta(const QString &sql, const QVariantList &parametri = {}, int target = 1,
                LuogoChiamata luogo = LuogoChiamata::Qui());

} // namespace MySql
