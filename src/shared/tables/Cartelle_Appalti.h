#pragma once
// The folders of a contract under IN and OUT: one rule for every folder made from a client's or a
// supply's name (the start-up's, the import's, the export's, the photo sets'), so that two names
// that differ never meet in one folder unnoticed and no name climbs out of its parent.

#include <QString>

namespace Fuzioni {

// The folder of a client's supply under `base` (IN or OUT), with its separator: each name made safe
// by Fuzioni::NomeCartellaSicuro, as the start-up makes them.
QString CartellaAppalto(const QString &base, const QString &ente, const QString &fornitura);
// Another client and supply of the contract table ("ENTE / FORNITURA") whose names differ from these
// but whose folders are the same ("ACQUE S/N" and "ACQUE S_N"); empty when there is none. A run that
// writes into a client's folder refuses to go on when there is one.
QString AppaltoConStessaCartella(const QString &ente, const QString &fornitura);

} // namespace Fuzioni
