#pragma once
// The two street-order windows' areas: which areas the open work order has and how ordered each is,
// the filter made from the ticked ones, the copy of their readings into the window's scratch table,
// its reset, and the claim that keeps one user per scratch table.

#include "shared/windows/Esito.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace ordinamento {

// By municipality and locality, or by the client's zone and book.
enum class Finestra { Comuni, ZoneLibri };

// What tells the two windows apart in their data.
struct Tipo {
    QString tabella;            // scratch table
    QString colonnaA, colonnaB; // area columns
    QStringList colonne;        // scratch-table columns, copied from letture by name
};
const Tipo &TipoDi(Finestra f);

struct Area {
    QString a, b; // municipality and locality (zone and book), trimmed
    qint64 letture = 0;
    qint64 ordinate = 0;
    bool spuntata = false;
};

// "ORDINATE", "NON ORDINATE" or "PARZ. ORDINATE".
QString StatoArea(qint64 letture, qint64 ordinate);

// The areas of a work order's readings, in area order; false with `errore` when the read fails.
bool CaricaAree(Finestra f, const QString &idLavorazione, QVector<Area> &aree, QString &errore);

// SQL conditions on the scratch table with "?" for the area texts, in the form " and (...) ".
struct Filtro {
    QString sql;
    QVariantList valori;
    bool Vuoto() const { return sql.isEmpty(); }
    QString Testo() const; // the conditions with the values written in, as the user is shown them
};
Filtro FiltroAree(Finestra f, const QVector<Area> &aree);

// Replaces the scratch table's rows by the readings of the filter's areas, in one transaction.
esiti::Esito ApriAree(Finestra f, const QString &idLavorazione, const Filtro &filtro);
// Puts the opened areas' streets and house numbers back to "not ordered" in the scratch table.
esiti::Esito AzzeraAree(Finestra f, const Filtro &filtro);

// The scratch table's claim, shared by every server of the branch database (MySql::TieniPresa):
// false when another workstation holds it.
bool PrendiTabella(Finestra f);
void LasciaTabella(Finestra f);
esiti::Esito TabellaOccupata();

} // namespace ordinamento
