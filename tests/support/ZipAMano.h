#pragma once
// A zip archive written byte by byte, its parts stored, each declaring the checksum and size a test
// chooses: what no zip program would write, and what a damaged or hostile client file holds.

#include <QByteArray>
#include <QList>

namespace zt {

struct ParteZip {
    QByteArray nome, dati;
    quint32 crcAlterato = 0;          // xor-ed into the declared checksum
    quint32 dimensioneDichiarata = 0; // the size declared in the central directory; 0: the real one
};

quint32 crc32Di(const QByteArray &dati);
QByteArray zipAMano(const QList<ParteZip> &parti);

} // namespace zt
