#pragma once
// The meter registry of the branch: new meters loaded from the delivery's CSV files, counts by make,
// model and size, look-up by serial or radio serial.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace letturisti {

inline constexpr int RighePerInsert = 500;

// One data line of the delivery file as stored: make upper-cased, the date as yyyy-mm-dd. False
// with `errore` set for a line with fewer than ten fields or a date that is not a day.
bool RigaContatore(const QString &riga, QStringList &valori, QString *errore);

struct EsitoContatori {
    bool ok = false;
    qint64 inseriti = 0; // rows the database really inserted
    int righeDati = 0;   // data lines of the file
    QString errore;      // why nothing was loaded
};
// Loads the file (Windows-1252 text, ";" between fields, a header line) in multi-row inserts inside
// one transaction: a bad line or a refused insert loads nothing. `avanzamento` gets the line number.
EsitoContatori CaricaContatori(const QString &percorso, const std::function<void(int)> &avanzamento = {});

bool StatisticheContatori(QList<QStringList> &righe);
// Exact matches of the typed texts (a box with blanks counts); both conditions when both are given.
bool CercaContatori(const QString &matricola, const QString &matricolaRadio, QList<QStringList> &righe);

} // namespace letturisti
