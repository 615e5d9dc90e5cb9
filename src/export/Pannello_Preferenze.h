#pragma once
// The shipping preferences as the export window's panel shows them: six value/caption column
// pairs of six rows; each of the 30 positions of the preference text has one value cell, six cells
// have no caption and do nothing.

#include <QString>
#include <QStringList>
#include <functional>

namespace esportazione::pannello {

constexpr int Posizioni = 30;
constexpr int Colonne = 12;
constexpr int Righe = 6; // data rows below the header

struct Cella {
    int riga = 0, colonna = 0;
};

// The value cell of a position (1 to 30).
Cella CellaDi(int posizione);
// The position of a value cell; 0 for a cell without one.
int PosizioneDi(int riga, int colonna);
// The header captions, column 0 to 11.
QStringList Intestazioni();
// The six data rows, each twelve tab-separated cells: values "0" (the positions always shipped "1")
// and the captions.
QStringList RigheIniziali();
// The text of a value cell, from the preference text, or empty when the panel keeps its drawn
// state (a text that is not 30 characters long). The positions always shipped show "1".
QString ValoreDi(const QString &preferenze, int posizione);
// The preference text the panel holds, from its value cells.
QString PreferenzeDalPannello(const std::function<QString(int riga, int colonna)> &cella);
// The background of a value cell and its caption.
struct Rgb {
    int r, g, b;
};
Rgb Colore(const QString &valore, const QString &didascalia);

// InsChar: the character at `pos` (1-based) replaced by `car`, appended when pos is past the end.
void InsChar(QString &s, int pos, const QString &car);

} // namespace esportazione::pannello
