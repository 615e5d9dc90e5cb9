/*
 * Checks paths and builds them from names that may hold characters unfit for a folder name.
 */
#include "shared/Fuzioni_File.h"

#include <QFileInfo>

namespace Fuzioni {

bool EsisteCartella(const QString &percorso)
{
    if (percorso.isEmpty())
        return false;
    return QFileInfo::exists(percorso);
}

QString NomeCartellaSicuro(const QString &nome)
{
    static const QString vietati = QStringLiteral("/\\<>:\"|?*");
    QString out = nome;
    // Control characters and separators become underscores, so "a/b" stays one folder, "a_b".
    for (QChar &c : out) {
        if (c.unicode() < 32 || c.unicode() == 127 || vietati.contains(c))
            c = '_';
    }
    bool soloPunti = true;
    for (QChar c : out)
        soloPunti = soloPunti && c == '.';
    // Names made of dots alone would point to the current or parent folder: ".." becomes "__", and
    // an empty name "_".
    if (out.isEmpty() || soloPunti)
        out.fill('_', std::max<qsizetype>(1, out.size()));
    return out;
}

QString PercorsoSicuro(const QString &base, const QStringList &nomi)
{
    QString out = base;
    for (const QString &n : nomi) {
        if (!out.isEmpty() && !out.endsWith('/') && !out.endsWith('\\'))
            out += '/';
        out += NomeCartellaSicuro(n);
    }
    return out;
}

} // namespace Fuzioni
