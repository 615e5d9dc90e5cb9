#pragma once
// Null-safe readers of database values, quoting for statements and small text routines.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace Fuzioni {

// The text without the blanks at both ends (only the blank character, as the old Trim did).
QString Trim(const QString &testo);
QString LTrim(const QString &testo);
QString RTrim(const QString &testo);

// The empty text for Null, else the value's text (numbers and dates in the Italian form), untrimmed.
QString TXT(const QVariant &value);
// "0" for Null or a value that is not numeric, else the value's text trimmed, in its own form.
QString TXTNUM(const QVariant &value);
// The default for Null, else the value's text.
QString TXTDefault(const QVariant &value, const QString &predefinito);
// A supply-point code read from another database: numbers lose leading zeros and decimal commas.
QString TXTPDR(const QVariant &value);
// The text as a MySQL string literal: apostrophes and backslashes doubled, between apostrophes.
QString TraApici(const QString &testo);
// The text for a LIKE pattern: its wildcards and the escape character stand for themselves.
QString LikeLetterale(const QString &testo);
// The digits of the text ("0" when none); each dropped character is logged.
QString NUM_DB(const QString &testo);

QString PrimaDi(const QString &testo, const QString &separatore);
QString DopoDi(const QString &testo, const QString &separatore);
QString TogliUltimi(const QString &testo, int n);
QString TogliPrimi(const QString &testo, int n);
QString SoloLettereECifre(const QString &testo);
QString RovesciaStringa(const QString &testo);
int ContaCarattere(const QString &testo, const QString &carattere);
QString EliminaInStr(const QString &testo, const QString &tag, const QString &chiusura = "]");
QString EstraiInStr(const QString &testo, const QString &tag, const QString &chiusura = "]");
// The index of the first element equal to the text (exact comparison), -1 when none is.
int CercaInArray(const QStringList &elementi, const QString &testo);

} // namespace Fuzioni

namespace main_prg {
// The name without its last extension; `estensione` receives the extension (untouched when none).
QString SeparaEstensione(const QString &nomeFile, QString &estensione);
} // namespace main_prg
