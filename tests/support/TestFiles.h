#pragma once
// Whole-file reads and writes for tests that check what a transfer left on disk.

#include <QByteArray>
#include <QString>

namespace zt {

// The file's bytes, or "<missing>" when it cannot be read.
QByteArray readFile(const QString &path);
bool writeFile(const QString &path, const QByteArray &data);

} // namespace zt
