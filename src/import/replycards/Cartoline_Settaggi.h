#pragma once
// Saved recognition settings of the reply cards (table settaggiscansioni of the main database) and
// the priority list that orders them for the batch recognition.

#include <QList>
#include <QString>

#include <optional>

namespace cartoline {

struct Settaggio {
    qint64 id = 0;
    QString nome;
    int ricX1 = 0, ricY1 = 0, ricX2 = 0, ricY2 = 0; // receipt rectangle, card image pixels
    int barX1 = 0, barY1 = 0, barX2 = 0, barY2 = 0; // barcode rectangle
    int luminosita = 0, contrasto = 0, sharpen = 0; // -100..100; 0 leaves the crop as it is
    int zoom = 0;                                   // percentage the sample was shown at
    QString simbologia;
};

// Every saved setting in name order; nullopt when the table could not be read.
std::optional<QList<Settaggio>> CaricaSettaggi();
// The one setting of that id; nullopt when there is not exactly one.
std::optional<Settaggio> LeggiSettaggio(qint64 id);
// Inserts (id 0) or rewrites the setting; its id, or nullopt when the statement failed. A new setting
// whose id the database did not give is stored all the same: 0, never taken for an id.
std::optional<qint64> SalvaSettaggio(const Settaggio &s);
bool EliminaSettaggio(qint64 id);

// A coordinate box's text cut down to a whole number (338.9 gives 338, -0.5 gives -1); nullopt for
// an empty or non-numeric text.
std::optional<int> Coordinata(const QString &testo);

// One row of the priority list: the use mark as typed, and the setting.
struct Priorita {
    QString uso = QStringLiteral("1");
    qint64 id = 0;
    QString nome;
};
QList<Priorita> PrioritaIniziale(const QList<Settaggio> &settaggi);
// Whether a row takes part in the batch: the leading number of its mark is not 0.
bool InUso(const Priorita &p);
// Moves row r (0-based) one place up or down; the new current row (unchanged at the ends).
int SpostaSu(QList<Priorita> &l, int r);
int SpostaGiu(QList<Priorita> &l, int r);

// A rectangle dragged on the sample shown at `f` (zoom / 100), in card image pixels: corners in
// order whatever the drag's direction, x moved by the display's offset of 5.
struct Rettangolo {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
Rettangolo DaTrascinamento(double premutoX, double premutoY, double x, double y, double f);
// The number at the start of a text ("25%" gives 25, "" gives 0).
double ValMio(const QString &testo);

} // namespace cartoline
