/*
 * Ties the preferences string, one character per position counted from 1, to the cells of the
 * preferences panel. A single table gives each position its cell and caption; the initial rows,
 * the lookups in both directions and the string read back from the panel all come from it.
 * Positions that are always on are shown and read as "1" whatever is stored.
 */
#include "export/Pannello_Preferenze.h"

#include "shared/Preferenze_Spedizione.h"
#include "shared/text/Fuzioni_Testo.h"

namespace esportazione::pannello {

namespace {

// The cell is the one holding the value; its caption stands one column to the right.
struct Voce {
    int posizione;
    Cella cella;
    const char *didascalia;
};

// Position, value cell (row, column), caption.
const Voce Voci[Posizioni] = {
    {1, {1, 0}, "NUL"},
    {2, {2, 0}, "RIS"},
    {3, {3, 0}, "ASS"},
    {4, {4, 0}, "CAR"},
    {5, {5, 0}, "LET"},
    {6, {6, 0}, "SPE"},
    {7, {1, 2}, "L (senza contrassegno)"},
    {8, {2, 2}, "X (da controllare)"},
    {9, {3, 2}, "S (sospese)"},
    {10, {4, 2}, "O (ok)"},
    {11, {5, 2}, "C (generico)"},
    {12, {6, 2}, "R (ripassi)"},
    {13, {1, 6}, "Cartoline"},
    {14, {2, 6}, "Non lette"},
    {15, {3, 6}, "Non trovati"},
    {16, {4, 6}, "NO Accessibili"},
    {17, {1, 8}, "Blocca let che escono dal range di date"},
    {18, {1, 4}, "I - NO Negativi"},
    {19, {2, 4}, "G- NO Giricontatore"},
    {20, {3, 4}, "N- NO Nulli"},
    {21, {4, 4}, "B- NO Bassi"},
    {22, {5, 4}, "A- NO Alti"},
    {23, {2, 8}, "NO Autoletture"},
    {24, {3, 8}, "SOLO Autoletture"},
    {25, {1, 10}, "1"},
    {26, {2, 10}, "2"},
    {27, {3, 10}, "3"},
    {28, {4, 10}, "4"},
    {29, {5, 10}, "5"},
    {30, {6, 10}, "6"},
};

} // namespace

Cella CellaDi(int posizione)
{
    // Indexes the table directly, so the entries must stay in position order without gaps:
    // position 18 is entry 17, cell (1, 4). Outside the range a default Cella comes back.
    return posizione >= 1 && posizione <= Posizioni ? Voci[posizione - 1].cella : Cella{};
}

int PosizioneDi(int riga, int colonna)
{
    for (const Voce &v : Voci)
        if (v.cella.riga == riga && v.cella.colonna == colonna)
            return v.posizione;
    // Zero, never a valid position, stands for a cell with no preference, such as a caption or the
    // unused cell (5, 6).
    return 0;
}

QStringList Intestazioni()
{
    return {"[  ]", "Stato",       "[  ]", "Contrassegno", "[  ]", "Consumi",
            "[  ]", "Non letture", "[  ]", "Altri",        "[  ]", "Altri Contrassegni"};
}

QStringList RigheIniziali()
{
    QStringList righe;
    for (int r = 1; r <= Righe; ++r) {
        QStringList celle;
        // Values sit in the even columns, so each step adds a value and its caption. A pair
        // without an entry still gets both cells, which keeps the later columns aligned.
        for (int c = 0; c < Colonne; c += 2) {
            QString didascalia;
            for (const Voce &v : Voci)
                if (v.cella.riga == r && v.cella.colonna == c)
                    didascalia = QString::fromUtf8(v.didascalia);
            // What is always shipped shows on before any text is stored (a first export).
            const bool accesa = preferenze_spedizione::SempreAccesa(PosizioneDi(r, c));
            celle << (accesa ? QStringLiteral("1") : QStringLiteral("0")) << didascalia;
        }
        righe << celle.join('\t');
    }
    return righe;
}

QString ValoreDi(const QString &preferenze, int posizione)
{
    // A string of another length is not read at all, so even an always-on position gives an empty
    // value here.
    if (preferenze.size() != Posizioni)
        return {};
    if (preferenze_spedizione::SempreAccesa(posizione))
        return QStringLiteral("1");
    return preferenze.mid(posizione - 1, 1);
}

QString PreferenzeDalPannello(const std::function<QString(int riga, int colonna)> &cella)
{
    // Starts from all zeros and overwrites one position per entry. Each cell must give exactly one
    // character: a longer or empty text would shift the positions after it and change the length
    // ValoreDi checks.
    QString s(Posizioni, '0');
    for (const Voce &v : Voci)
        InsChar(s, v.posizione, cella(v.cella.riga, v.cella.colonna));
    return s;
}

Rgb Colore(const QString &valore, const QString &didascalia)
{
    // The value is tested first, so a cell that is on gets its colour with or without a caption.
    if (valore == u"1")
        return {255, 192, 192};
    if (!Fuzioni::Trim(didascalia).isEmpty())
        return {224, 224, 224};
    return {169, 169, 169};
}

// Replaces the character at `pos`, counted from 1, rather than inserting: "00000" with position 2
// and "1" gives "01000". Past the end the text is appended.
void InsChar(QString &s, int pos, const QString &car)
{
    if (pos < 1)
        return;
    s = s.left(pos - 1) + car + s.mid(pos);
}

} // namespace esportazione::pannello
