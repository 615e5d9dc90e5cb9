#pragma once
// The pieces the final-name rules are made of: the field formats (zero fill, space fill, date and
// time patterns, parts of the raw record) and the two ways of numbering a reading's photos.

#include "photos/photoset/FotoEnte_Stato.h"

#include <QString>
#include <functional>

namespace foto::nomi {

// The fault of a rule (a value it must compute and cannot); the frame reports it.
struct ErroreRegola {
    QString descrizione;
};

inline const QString Jpg = QStringLiteral(".jpg");
inline const QString Barre = QStringLiteral("/\\");

QString n(int numero);                            // a photo's number or position as it goes into a name
QString N(const QString &valore, int larghezza);  // zero-filled on the left
QString SD(const QString &valore, int larghezza); // space-filled on the right
// A date text by a pattern of "YYYY", "YY", "MM" and "DD"; a text that is no date stays as it is.
QString Data(const QString &testo, const QString &modello);
// A time text ("h:mm", "h:mm:ss", with ":" or ".") by a pattern of "HH", "NN" and "SS"; a text
// that is no time stays as it is.
QString Ora(const QString &testo, const QString &modello);
// The reading's date as "YYYYMMDD".
QString Giorno(const StatoInsieme &s);
// Characters of the raw record counted from 1, fewer when it is shorter.
QString Mid(const QString &testo, int da, int quanti);
// Every character of `caratteri` replaced by `con`.
QString Sostituisci(QString testo, const QString &caratteri, const QString &con);
// The number a text begins with, written in its shortest decimal form with a point.
QString ValoreCifre(const QString &testo);

// Photo k (1 to 6) is present when its flag is exactly "1".
bool Presente(const StatoInsieme &s, int k);
// Each present photo of `da`..`a` gets the name of its presence number; the count of them.
int PerPresenza(StatoInsieme &s, int da, int a, const std::function<QString(int)> &nome);
// Each photo of `da`..`a` (only the present ones when `soloPresenti`) gets the name of its position.
void PerPosizione(StatoInsieme &s, int da, int a, bool soloPresenti, const std::function<QString(int)> &nome);
// Names `da`..`a` set to one text (empty: cleared).
void Tutti(StatoInsieme &s, int da, int a, const QString &nome);
void SenzaSovrastampa(StatoInsieme &s);

} // namespace foto::nomi
