/*
 * Handles whole files in one call; a write replaces earlier content and succeeds only when all
 * bytes are accepted.
 */
#include "support/TestFiles.h"

#include <QFile>

namespace zt {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace zt
