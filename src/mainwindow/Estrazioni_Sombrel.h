#pragma once
// The two extracts of one client family's shipped readings over a span of reading dates: the
// attempt outcomes and the customers not read for twelve months, written as ";" text files.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace sombrel {

enum class Modo { EsitoTentativi, NonLetti12Mesi };

struct Testi {
    QString didascalia, titoloFatto, titoloVuoto, titoloTroppi, prefisso;
};
const Testi &TestiModo(Modo m);
QStringList Intestazione(Modo m);

// The note code reported: segn1, or segn2 when segn1 is the paper-notice code "FV".
QString CodiceSegnalazione(const QString &segn1, const QString &segn2);
// Characters 1 to 14 of the client's record as a number without leading zeros (kept as they are
// when they are not a number).
QString IdOdLettura(const QString &extra);

// The rows of the mode for client `enteId` read between the two days (yyyymmdd, both included);
// `trovate` counts them. At most `massimo` rows are taken: with more, `righe` stays empty.
bool Estrai(Modo m, int enteId, int dal, int al, QVector<QStringList> &righe, int &trovate, int massimo = 65000);

// "PREFISSO_YYYYMMDD-hhmmss.CSV"
QString NomeFile(Modo m, const QDateTime &t);
// The header and the rows, Windows-1252, CRLF, cells joined by ";"; the file appears whole or not
// at all.
bool ScriviFile(const QString &percorso, const QStringList &intestazione, const QVector<QStringList> &righe,
                QString *errore = nullptr);

} // namespace sombrel
