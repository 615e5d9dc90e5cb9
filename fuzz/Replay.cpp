// Runs a fuzz target once over each saved input of its corpus (files, or folders of files), without
// fuzzing: the test suite's guard that a crash once found stays fixed. Built with any compiler.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

int ripeti(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "replay: %s non leggibile\n", qPrintable(percorso));
        return 1;
    }
    const QByteArray dati = f.readAll();
    std::fprintf(stderr, "replay: %s (%lld byte)\n", qPrintable(percorso), static_cast<long long>(dati.size()));
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(dati.constData()), size_t(dati.size()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    int errori = 0, letti = 0;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QFile::decodeName(argv[i]);
        if (QFileInfo(arg).isDir()) {
            const QFileInfoList files = QDir(arg).entryInfoList(QDir::Files, QDir::Name);
            for (const QFileInfo &fi : files) {
                errori += ripeti(fi.filePath());
                ++letti;
            }
        } else {
            errori += ripeti(arg);
            ++letti;
        }
    }
    if (letti == 0) {
        std::fprintf(stderr, "replay: nessun input\n");
        return 1;
    }
    std::fprintf(stderr, "replay: %d input\n", letti);
    return errori ? 1 : 0;
}
