#include "shared/database/MySql_Righe.h"

#include "startup/MySql.h"

#include <algorithm>

namespace MySql {

namespace {

constexpr qsizetype Blocco = 500;

} // namespace

bool InserisciRighe(int target, const QString &tabella, const QStringList &colonne, const QList<QVariantList> &righe,
                    const QString &contesto)
{
    const QString segnaposti = "(" + QStringList(colonne.size(), "?").join(", ") + ")";
    for (qsizetype da = 0; da < righe.size(); da += Blocco) {
        QString sql = "insert into " + tabella + " (" + colonne.join(", ") + ") values ";
        QVariantList valori;
        const qsizetype a = std::min(righe.size(), da + Blocco);
        for (qsizetype r = da; r < a; ++r) {
            sql += (r > da ? ", " : "") + segnaposti;
            valori << righe[r];
        }
        if (!Esegui(target, sql, valori, contesto))
            return false;
    }
    return true;
}

bool AggiornaPerId(int target, const QString &tabella, const QStringList &colonne, const QList<QVariantList> &righe,
                   const QString &filtro, const QVariantList &valoriFiltro, const QString &contesto, qint64 &cambiate)
{
    cambiate = 0;
    for (qsizetype da = 0; da < righe.size(); da += Blocco) {
        const qsizetype a = std::min(righe.size(), da + Blocco);
        QString sql = "update " + tabella + " set ";
        QVariantList valori;
        for (qsizetype c = 0; c < colonne.size(); ++c) {
            sql += (c ? ", `" : "`") + colonne[c] + "` = case id";
            for (qsizetype r = da; r < a; ++r) {
                sql += " when ? then ?";
                valori << righe[r].value(0) << righe[r].value(c + 1);
            }
            sql += " else `" + colonne[c] + "` end";
        }
        sql += " where id in (" + QStringList(a - da, "?").join(',') + ")";
        for (qsizetype r = da; r < a; ++r)
            valori << righe[r].value(0);
        if (!filtro.isEmpty()) {
            sql += " and (" + filtro + ")";
            valori << valoriFiltro;
        }
        if (!Esegui(target, sql, valori, contesto))
            return false;
        cambiate += RigheModificate;
    }
    return true;
}

} // namespace MySql
