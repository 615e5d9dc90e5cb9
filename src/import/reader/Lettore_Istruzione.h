#pragma once
// Text routines of the staging statements: one column's value rewritten inside an insert, and a
// spreadsheet row as one line of ";"-separated cells.

#include <QString>
#include <QStringList>
#include <QVector>

namespace importazione {

// The insert reassembled ("insert into importazione_letture (...) values (...)", items joined by
// ", ") with the value of column `Nome_Campo` replaced: as it stands when `numerico`, else between
// double quotes (a double quote inside doubled). Other items are kept as they were; an unknown
// column changes no value. Empty when the statement cannot be read.
QString reimposta_valore_campo_in_query(const QString &query_insert, const QString &Nome_Campo,
                                        const QString &valore_campo, bool numerico);

// Row `riga` (from 0) of a grid of `colonne` columns: the cells joined by ";", a ";" inside a cell
// written as "|", line breaks removed. Empty for a row past the end.
QString GetRigaCsvDaGrigliaXls_soloXLS(const QVector<QStringList> &griglia, int riga, int colonne);
// The same, ";" inside a cell left as it is.
QString GetRigaCsvDaGrigliaXls(const QVector<QStringList> &griglia, int riga, int colonne);

// The widest row of a grid.
int ColonneGriglia(const QVector<QStringList> &griglia);

} // namespace importazione
