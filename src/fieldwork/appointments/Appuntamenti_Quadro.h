#pragma once
// The day board of the appointment window: per reader, the work order's released or taken readings
// (ASS, CAR) of one day counted by time band, and the list of them by reader and band.

#include <QList>
#include <QString>
#include <QStringList>

namespace campo {

// Rows of terminal, reader's name and one count per band (in the bands' order), by terminal.
bool RiepilogoGiorno(const QString &progressivo, const QString &giorno, const QStringList &fasce,
                     QList<QStringList> &righe, QString &errore);
// Rows of terminal, name, band, municipality and "address house-number", by terminal then band;
// only terminal `terminale` when it is not empty.
bool AppuntamentiGiorno(const QString &progressivo, const QString &giorno, const QString &terminale,
                        QList<QStringList> &righe, QString &errore);
// A count that marks its band as overloaded: a number of 4 or more.
bool FasciaPiena(const QString &cella);
// For each list row, whether its group (same terminal and band, consecutive) is shaded: the first
// group is, the next is not, and so on.
QList<bool> GruppiOmbreggiati(const QList<QStringList> &righe);

} // namespace campo
