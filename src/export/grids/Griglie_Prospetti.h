#pragma once
// The shapes that the client branches of the report grids share: a table of captions and column
// sources (header while the grid is empty, then one row per reading), and the small column
// sources many of them repeat.

#include "export/grids/Griglie_Segnalazioni.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace esportazione::griglie {

using Sorgente = QString (*)(const ContestoGriglie &);

// One column: its caption and either a reading field as held or a source of its own.
struct Colonna {
    const char *titolo;
    const char *campo = nullptr;
    Sorgente sorgente = nullptr;
};

// A report of one grid: `colonne` columns (which need not equal the captions), the columns
// joined by `separatore`, and `coda` after the last caption and the last value.
struct Prospetto {
    int griglia;
    int colonne;
    std::vector<Colonna> campi;
    QString coda;
    QString separatore = QStringLiteral("\t");
};

QStringList Titoli(const Prospetto &p);
QStringList Valori(const ContestoGriglie &c, const Prospetto &p);
// When the grid has no rows: its column count and the header row.
void Intestazione(GrigliaReport &g, int colonne, const QStringList &titoli, const QString &separatore,
                  const QString &coda);
void Intestazione(ContestoGriglie &c, const Prospetto &p);
// The reading's row (no header).
void Riga(ContestoGriglie &c, const Prospetto &p);
// Header while the grid is empty, then the reading's row.
void Aggiungi(ContestoGriglie &c, const Prospetto &p);

// ---- column sources ---------------------------------------------------------------------------

// A reading field as the record holds it (positions with a decimal comma).
QString Campo(const ContestoGriglie &c, const char *nome);
// A note code is set when it is neither empty nor "0" (untrimmed).
bool Impostato(const QString &codice);
// The code, or empty when it is "0".
QString SenzaZero(const QString &codice);
// An empty column.
QString Vuota(const ContestoGriglie &c);

} // namespace esportazione::griglie
