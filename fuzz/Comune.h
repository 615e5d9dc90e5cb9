#pragma once
// What the fuzz targets share: the Qt application they need, a silent port for the program's
// messages, a private folder, and the input written there as a file. No target converts with
// LibreOffice.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fz {

// Once per process: a Qt application, the silent port, the private folder, LibreOffice refused.
void Prepara();
// The private folder of this process (emptied by Svuota).
QString Cartella();
void Svuota();
// Writes the bytes as `nome` in the private folder; the full path.
QString Scrivi(const QString &nome, const QByteArray &dati);
inline QByteArray Dati(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}
// A broken promise of the code under test: the fuzzer reports it as a crash.
[[noreturn]] void Violato(const char *cosa);

} // namespace fz
