#pragma once
// The folders of a contract under IN and OUT: one rule for every folder made from a client's or a
// supply's name (the start-up's, the import's, the export's, the photo sets'), so that two names
// that differ never meet in one folder unnoticed and no name climbs out of its parent.

#include <QString>

namespace Fuzioni {

// The folder of a client's supply under `base` (IN or OUT), with its separator: each name made safe
// by Fuzioni::NomeCartellaSicuro, as the start-up makes them.
QString CartellaAppalto(const QString &base, const QString &ente, const QString &fornitura);
// Why the contract of these names has no folder of its own under `base`, as a run tells it; empty when
// it has one. A name without a letter or a digit gives no folder level ("   " would put the client's
// files at the top of another client's folder); another contract of the table whose names differ
// from these but whose folder a share of the offices takes for the same one ("ACQUE S/N" and
// "ACQUE S_N", "ACQUE" and "Acque.", an accent in either Unicode form) would mix its files with
// these. A run that reads or writes a contract's folder asks it first.
QString RifiutoCartellaAppalto(const QString &base, const QString &ente, const QString &fornitura);

} // namespace Fuzioni
