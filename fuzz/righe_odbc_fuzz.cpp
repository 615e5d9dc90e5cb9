// Cells as a server's answer fills them: whatever their lengths and kinds, every cell comes back as
// it was put in and its value is made without reading past it.
#include "Comune.h"
#include "platform/OdbcRows.h"

#include <QList>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    if (size < 1)
        return 0;
    // The first byte: the columns; then each cell a byte of kind, NULL and repetition, a byte of
    // length, its bytes. A repeated cell is its bytes 160 times over, so that rows pass 32 KB.
    const int colonne = 1 + data[0] % 8;
    platform::odbc::Rows righe(colonne);
    QList<std::optional<QByteArray>> messe;
    QList<platform::odbc::Kind> tipi;
    size_t i = 1;
    int c = 0;
    while (i + 1 < size) {
        const uint8_t testa = data[i], lunghezza = data[i + 1];
        i += 2;
        const size_t n = std::min<size_t>(lunghezza, size - i);
        if (c == 0)
            righe.startRow();
        tipi << platform::odbc::Kind(testa % 10);
        if (testa & 0x80) {
            righe.addNull();
            messe << std::nullopt;
        } else {
            QByteArray cella(reinterpret_cast<const char *>(data + i), qsizetype(n));
            if (testa & 0x40)
                cella = cella.repeated(160);
            righe.addCell(cella.constData(), cella.size());
            messe << cella;
            i += n;
        }
        c = (c + 1) % colonne;
    }
    for (qsizetype k = 0; k < messe.size(); ++k) {
        const qsizetype r = k / colonne;
        const int col = int(k % colonne);
        if (righe.isNull(r, col) != !messe[k])
            fz::Violato("una cella NULL non letta come tale");
        const QByteArrayView letta = righe.cell(r, col);
        if (letta.toByteArray() != messe[k].value_or(QByteArray()))
            fz::Violato("una cella letta diversa da come era stata messa");
        const QVariant v = platform::odbc::toVariant(tipi[k], letta);
        const qsizetype fissa = platform::odbc::fixedSize(tipi[k]);
        if (fissa > 0 && v.isValid() != (letta.size() == fissa))
            fz::Violato("un valore fatto da byte non della sua misura");
    }
    return 0;
}
