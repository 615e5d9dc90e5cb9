#pragma once
// Statements kept under a name in the query folder, one line of ANSI text each. The old form writes
// a carriage return as "@" and a line feed as "#"; a statement that itself holds "@" or "#", a
// character the code page cannot hold, or that starts with the tag, is written in a tagged form with
// percent escapes ("%uXXXX" for a character beyond the code page), so that it comes back as it was
// saved.

#include <QString>

namespace servizio {

// The file's line (without its line end) for a statement.
QString CodificaQuery(const QString &testo);
// The statement of a file's first line, in either form.
QString DecodificaQuery(const QString &riga);

// A name the operator typed that stays a file of the query folder: not empty, no separator, no
// "..", no control character.
bool NomeQueryValido(const QString &nome);

// Writes the statement as the file `nome` of `cartella` (replacing it); false with `errore`.
bool ScriviQuery(const QString &cartella, const QString &nome, const QString &testo, QString &errore);
// The statement kept in the file: its first line up to the first carriage return; false with `errore`.
bool LeggiQuery(const QString &percorso, QString &testo, QString &errore);

} // namespace servizio
