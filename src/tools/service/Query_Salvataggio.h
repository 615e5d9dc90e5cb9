#pragma once
// The SQL console's saves: the whole result of the statement, not only the rows the grid shows, as
// text with ";" between the cells or as a workbook.

#include "tools/service/Query_Esecuzione.h"

#include <QString>

namespace servizio {

// The chosen name with a doubled dot before its extension made single ("griglia..csv"); folders
// stay as chosen.
QString NomeSalvataggio(const QString &scelto);
// The name of the file a format writes: a workbook named ".xls" (Excel 97) or ".xlsx" is written in
// that format; any other name gets the format's extension (".xls" for a workbook) after it.
QString NomeNelFormato(const QString &nome, bool excel);

// Runs the statement again on the console's connection and writes every row, the column names
// first: a workbook when `excel` (Excel 97 or .xlsx, as its name ends), else text (";" between cells, CR LF, UTF-8 with
// its byte order mark, as the grid viewer saves). Nothing is left at `percorso` when it fails.
bool SalvaRisultatoQuery(const QString &sql, const QString &percorso, bool excel, const OpzioniQuery &opzioni,
                         QString &errore, FermoQuery *fermo = nullptr);

// The two steps of a workbook's save: every row of the statement, the column names first (off the
// window's thread), then the workbook written from them (on the window's thread, where the .xls
// conversion runs under the busy window, from which the operator may stop it).
bool LeggiRisultatoQuery(const QString &sql, const OpzioniQuery &opzioni, QList<QStringList> &righe, QString &errore,
                         FermoQuery *fermo = nullptr);
bool ScriviFoglioQuery(const QString &percorso, const QList<QStringList> &righe, QString &errore);

} // namespace servizio
