#pragma once
// The numbers of new loads. Every creator of loads takes them here, under one shared lock row held to
// its commit: two workstations, or two nodes of a cluster, never hand out the same number, and a
// second creator waits for the first and numbers after its loads.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace carichi {

// The shared lock row of the loads' numbers (MySql::PrendiBlocco).
inline const QString BloccoNumeri = QStringLiteral("numeri_carichi");

// Runs `corpo` in a transaction of target 1 (or in the caller's open one, whose commit then frees the
// numbers and which undoes what a failure left) with the first free load number: after the highest load
// and after the table's counter. `corpo` writes its loads from that number on, with their ids, and
// returns true when it did; after a conflict with another workstation it runs again with a number read
// anew. False when it failed.
bool ConNumeriCarichi(const std::function<bool(qint64 primo)> &corpo, const QString &contesto);

// One new load with `colonne` set to `valori`, numbered as above; UltimoIdInserito names it, as after an
// insert. Its number, 0 when it was not written.
qint64 InserisciCarico(const QStringList &colonne, const QVariantList &valori, const QString &contesto);

// Tests hold a creator here, once it has its number and before it writes.
inline std::function<void(qint64 primo)> NumeroPreso;

} // namespace carichi
