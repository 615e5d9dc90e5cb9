/*
 * Builds the archive in one pass: each part's local header and data go to `out` while its
 * directory entry collects in `centrale`, which is appended at the end with the closing record.
 */
#include "support/ZipAMano.h"

namespace zt {

namespace {

// Lowest byte first: 0x04034b50 in 4 bytes gives 50 4B 03 04. `byte` must not exceed 4, the width
// of `v`.
void le(QByteArray &b, quint32 v, int byte)
{
    for (int i = 0; i < byte; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

} // namespace

quint32 crc32Di(const QByteArray &dati)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : dati) {
        crc ^= quint8(ch);
        // The mask is all ones when the low bit is set, otherwise zero. "123456789" yields
        // 0xCBF43926, empty data 0.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray zipAMano(const QList<ParteZip> &parti)
{
    QByteArray out, centrale;
    for (const ParteZip &p : parti) {
        const quint32 crc = crc32Di(p.dati) ^ p.crcAlterato, size = quint32(p.dati.size());
        // Taken before the header is written, since the directory must point at its first byte.
        const quint32 inizio = quint32(out.size());
        const quint32 nome = quint32(p.nome.size());
        le(out, 0x04034b50, 4), le(out, 20, 2), le(out, 0, 2), le(out, 0, 2), le(out, 0, 4), le(out, crc, 4);
        le(out, size, 4), le(out, size, 4), le(out, nome, 2), le(out, 0, 2);
        out += p.nome + p.dati;
        le(centrale, 0x02014b50, 4), le(centrale, 20, 2), le(centrale, 20, 2), le(centrale, 0, 2);
        le(centrale, 0, 2), le(centrale, 0, 4), le(centrale, crc, 4), le(centrale, size, 4);
        // The local header keeps the real size.
        le(centrale, p.dimensioneDichiarata ? p.dimensioneDichiarata : size, 4);
        le(centrale, nome, 2), le(centrale, 0, 2), le(centrale, 0, 2), le(centrale, 0, 2), le(centrale, 0, 2);
        le(centrale, 0, 4), le(centrale, inizio, 4);
        centrale += p.nome;
    }
    const quint32 at = quint32(out.size()), n = quint32(parti.size());
    out += centrale;
    le(out, 0x06054b50, 4), le(out, 0, 2), le(out, 0, 2), le(out, n, 2), le(out, n, 2);
    le(out, quint32(centrale.size()), 4), le(out, at, 4), le(out, 0, 2);
    return out;
}

} // namespace zt
