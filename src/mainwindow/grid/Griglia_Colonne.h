#pragma once
// The columns of the main window's grids: key, caption, width and the SQL expression behind each
// column of a query-filled grid, and the column list of the readings grid from the current schema.

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace griglia {

// The width of one character of the grids' font, in twips (15 to a pixel): 9 pixels, room for
// digits and capitals.
inline constexpr int TwipsPerCarattere = 135;
// A width of `caratteri` characters plus the cell's margins, in twips.
constexpr int Larghezza(int caratteri)
{
    return caratteri * TwipsPerCarattere + 150;
}

struct Colonna {
    QString chiave;      // the key callers look the column up by (lower case)
    QString titolo;      // header caption
    int larghezza = 0;   // twips (15 to a pixel); 0 lets the grid choose
    QString espressione; // SQL expression; empty: the column named by the key
    bool numerica = false;
    bool nascosta = false;

    QString Sql() const { return espressione.isEmpty() ? chiave : espressione; }
};

// The caption the readings grid shows for a column of the readings table.
QString TitoloColonnaLetture(const QString &nome);
// Default width (twips) of a column of the readings table.
int LarghezzaColonnaLetture(const QString &nome);
// True for the numeric columns of the readings table (right-aligned, written as numbers).
bool ColonnaLettureNumerica(const QString &nome);

// The column names of a readings table of the branch database (lower case, table order), read once
// per database and table. Empty when they cannot be read.
QStringList ColonneTabellaLetture(const QString &tabella);
// True when `nome` is a column of the readings table.
bool EsisteColonnaLetture(const QString &tabella, const QString &nome);
// True when a table of a connection target has the column (tables the ladder widens over time); false
// also when the columns could not be read: a guard asks ColonnaPresente.
bool EsisteColonna(int target, const QString &tabella, const QString &nome);
// The same, std::nullopt when the columns could not be read (a table that does not exist has none).
std::optional<bool> ColonnaPresente(int target, const QString &tabella, const QString &nome);
// Forgets the column lists read so far (after the schema upgrade or a change of branch).
void DimenticaColonne();

// The readings grid's columns for a schema (`campi` and `larghezze` as stored in custom_schema:
// comma-separated); an empty schema gives every column of the table. Names that are not columns
// of the table are left out. `id` and `stato` are always present, hidden when the schema does
// not show them, so that the commands working on the selected readings always find them.
QVector<Colonna> ColonneSchema(const QString &campi, const QString &larghezze, const QStringList &colonneTabella);

// The widths of the visible columns, comma-separated, in column order (what the schema stores).
QString LarghezzeDaColonne(const QVector<Colonna> &colonne);

} // namespace griglia
