#pragma once
// The tap-point pairings that the terminals surveyed in a work order (table censimento_prese), as
// the editor's mappings panel lists them: what the client sent beside what the reader found.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace edita {

// The panel's 21 column headers.
QStringList IntestazioneMappature();
// The pairings of work order `progressivo`, narrowed to a branch and a tap point when given (empty:
// not narrowed) and then ordered by tap point and branch; places and brands as the contract's
// codes. False when the statement could not be run.
bool CaricaMappature(const QString &progressivo, const QString &stacco, const QString &presa, int appaltoId,
                     QList<QStringList> &righe);
// The proposed name of the saved list.
QString NomeFileMappature(const QString &progressivo, const QDateTime &quando);

} // namespace edita
