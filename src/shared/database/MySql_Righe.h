#pragma once
// Many rows written with few statements: inserts a few hundred rows a statement, and per-row values
// written back by id as CASE blocks, so a tool that changes every reading of a work order sends
// tens of statements, not one per reading.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace MySql {

// Inserts rows into a table a few hundred rows a statement (one multi-row INSERT each). False, with
// the error logged under `contesto`, on a failure.
bool InserisciRighe(int target, const QString &tabella, const QStringList &colonne, const QList<QVariantList> &righe,
                    const QString &contesto);

// Writes each row's values into the row of `tabella` with that `id` (a row is the id followed by one
// value per column), narrowed by `filtro` (an extra condition with its own "?" values, for example
// the work order). The rows changed go into `cambiate`. False, with the error logged, on a failure;
// the caller's transaction then keeps nothing.
bool AggiornaPerId(int target, const QString &tabella, const QStringList &colonne, const QList<QVariantList> &righe,
                   const QString &filtro, const QVariantList &valoriFiltro, const QString &contesto, qint64 &cambiate);

} // namespace MySql
