#pragma once
// The lists of the locality and address normalisation: the work order's spellings with what the
// master tables make of them, the canonical entries, their children, and the two step checks.
// Localities and addresses are twins: a side names the table and the text column.

#include <QString>
#include <QVector>

namespace normalizzazione {

enum class Lato { Localita, Indirizzi };

// One spelling: a row of a master table, or a group of the work order's readings (id 0).
struct Voce {
    qint64 id = 0;
    QString provincia, comune, localita, cap, indirizzo;
    qint64 padre = 0;
    QString testoPadre; // localita_padre or indirizzo_padre
    bool normalizzato = false;
};

// What a side's statements name.
struct Tabella {
    QString nome;         // the master table
    QString testo;        // the spelling's own text column
    QString colonnaPadre; // the parent's text copied into a child
    QStringList chiave;   // the key columns, in the lists' order
};
const Tabella &TabellaDi(Lato lato);
// The text of the side: the locality or the street.
QString Testo(Lato lato, const Voce &v);

// A group of the open work order's readings and what the look-up answers for it: the spelling row's
// id, 0 for none, -1 for several; `riga` is that row (id 0 when the look-up gave none).
struct Gruppo {
    Voce voce;
    qint64 esito = 0;
    Voce riga;
};

// Every group of the work order's readings (progressivo), in key order, each looked up as the
// side's look-up does, in one statement. `filtro` narrows the address groups (a LIKE pattern part).
bool Gruppi(Lato lato, const QString &progressivo, const QString &idLavorazione, const QString &filtro,
            QVector<Gruppo> &gruppi, QString &errore);
// The groups no normalised row knows.
bool NonRiconosciute(Lato lato, const QString &progressivo, const QString &idLavorazione, const QString &filtro,
                     QVector<Voce> &voci, QString &errore);
// The canonical entries, in key order (without the street), narrowed to texts containing `filtro`.
bool Canoniche(Lato lato, const QString &filtro, QVector<Voce> &voci, QString &errore);
// The children of one canonical entry, or of all when `padre` is empty.
bool Figlie(Lato lato, const QString &padre, QVector<Voce> &voci, QString &errore);
// The children of an entry that carry its text.
bool TotaleFiglie(Lato lato, qint64 padre, qint64 &totale, QString &errore);

// Every locality of the shipped readings has a record of its client text: the work order was
// normalised and exported, and is not worked on again. No shipped reading: no.
bool GiaNormalizzata(const QString &progressivo, const QString &idLavorazione, bool &si, QString &errore);
// Every locality of the readings has a record of a canonical text: the addresses' step may start.
bool LocalitaFatte(const QString &progressivo, const QString &idLavorazione, bool &si, QString &errore);

} // namespace normalizzazione
