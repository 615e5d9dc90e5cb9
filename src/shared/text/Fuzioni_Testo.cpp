/*
 * Turns database values into text and holds small string routines that keep no state between
 * calls. TXT does the conversion by stored type; TXTNUM, TXTDefault and TXTPDR settle Null first,
 * each with its own answer, and then work on the text TXT gives. TraApici and LikeLetterale
 * prepare text for statements at two different levels, the string literal and the LIKE pattern.
 * The other routines cut, search or filter a text and return a new one, leaving the argument as it
 * was.
 */
#include "shared/text/Fuzioni_Testo.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace Fuzioni {

QString LTrim(const QString &testo)
{
    qsizetype b = 0;
    while (b < testo.size() && testo[b] == ' ')
        ++b;
    return testo.mid(b);
}

QString RTrim(const QString &testo)
{
    qsizetype e = testo.size();
    while (e > 0 && testo[e - 1] == ' ')
        --e;
    return testo.left(e);
}

QString Trim(const QString &testo)
{
    return LTrim(RTrim(testo));
}

QString TXT(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return NumeroInTesto(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? "Vero" : "Falso";
    case QMetaType::QDate:
        return value.toDate().toString("dd/MM/yyyy");
    case QMetaType::QTime:
        return value.toTime().toString("hh:mm:ss");
    case QMetaType::QDateTime: {
        QDateTime dt = value.toDateTime();
        // A time of exactly midnight counts as a plain date: 05/03/2024 00:00:00 gives
        // "05/03/2024", while one second later gives the full date and time.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString("dd/MM/yyyy");
        return dt.toString("dd/MM/yyyy hh:mm:ss");
    }
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray());
    default:
        if (value.canConvert<QString>())
            return value.toString();
        main_prg::ScriviLog("Errore in TXT [tipo non convertibile]");
        return {};
    }
}

QString TXTNUM(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return "0";
    QString t = TXT(value);
    if (!IsNumeric(t))
        return "0";
    return Trim(t);
}

QString TXTDefault(const QVariant &value, const QString &predefinito)
{
    if (!value.isValid() || value.isNull())
        return predefinito;
    return TXT(value);
}

QString TXTPDR(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    QString t = TXT(value);
    // A code with letters keeps its leading zeros and loses just its commas.
    if (!IsNumeric(t))
        return QString(t).remove(',');
    double v = ValoreNumerico(t);
    // Whole values without decimals (the old pattern gave "35" a trailing zero).
    if (v == std::floor(v) && std::fabs(v) < 1e18)
        return QString::number(static_cast<qlonglong>(v));
    return NumeroInTesto(v).remove(',');
}

QString LikeLetterale(const QString &testo)
{
    QString t = testo;
    // The backslash goes first; done last, it would double the ones just put before % and _.
    // "50%_a" becomes "50\%\_a". Apostrophes are not touched, so the result still has to be bound
    // or passed through TraApici.
    return t.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
}

QString TraApici(const QString &testo)
{
    QString out;
    // The 8 extra places cover the two outer apostrophes and a few escapes without a new
    // allocation.
    out.reserve(testo.size() + 8);
    out += '\'';
    for (QChar c : testo) {
        if (c == '\'')
            out += "''";
        else if (c == '\\')
            out += "\\\\";
        else if (c == QChar(0))
            out += "\\0"; // a raw NUL would cut the statement short
        else
            out += c;
    }
    out += '\'';
    return out;
}

QString NUM_DB(const QString &testo)
{
    QString out;
    for (QChar c : testo) {
        // Signs, blanks and separators are dropped like letters: "-12,5" gives "125" and two log
        // lines, each with the whole text. Leading zeros stay.
        if (c >= '0' && c <= '9')
            out += c;
        else
            main_prg::ScriviLog("### NUM_DB non è numerico [ " + testo + " ]");
    }
    return out.isEmpty() ? "0" : out;
}

QString PrimaDi(const QString &testo, const QString &separatore)
{
    if (Trim(testo).isEmpty())
        return testo;
    // The first occurrence decides: "a-b-c" cut at "-" gives "a" here and "b-c" in DopoDi. Without
    // the separator both return the whole text.
    int i = testo.indexOf(separatore);
    return i < 0 ? testo : testo.left(i);
}

QString DopoDi(const QString &testo, const QString &separatore)
{
    if (Trim(testo).isEmpty())
        return testo;
    int i = testo.indexOf(separatore);
    return i < 0 ? testo : testo.mid(i + separatore.size());
}

QString TogliUltimi(const QString &testo, int n)
{
    if (testo.isEmpty())
        return {};
    // The lower limit of 0 matters because left() returns the whole text for a negative length: 5
    // off "abc" must give the empty text.
    return testo.left(std::max<qsizetype>(0, testo.size() - n));
}

QString TogliPrimi(const QString &testo, int n)
{
    if (testo.isEmpty())
        return {};
    return testo.mid(std::min<qsizetype>(testo.size(), n));
}

QString SoloLettereECifre(const QString &testo)
{
    QString out = testo;
    for (QChar &c : out) {
        ushort u = c.unicode();
        bool keep = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == ' ';
        // Replacing instead of removing keeps the length and the position of every character;
        // accented letters become blanks too.
        if (!keep)
            c = ' ';
    }
    return out;
}

QString RovesciaStringa(const QString &testo)
{
    QString out = testo;
    std::reverse(out.begin(), out.end());
    return out;
}

int ContaCarattere(const QString &testo, const QString &carattere)
{
    if (carattere.size() != 1)
        return 0;
    return int(testo.count(carattere[0]));
}

QString EliminaInStr(const QString &testo, const QString &tag, const QString &)
{
    int i = testo.indexOf(tag);
    if (i < 0 || tag.isEmpty())
        return testo;
    // With tag "[N:", "abc [N:5] def" loses "[N:5]" and keeps both blanks around it. If no "]"
    // follows, everything from the tag on goes and the rest is not trimmed.
    int close = testo.indexOf(']', i);
    if (close < 0)
        return testo.left(i);
    return Trim(testo.left(i) + testo.mid(close + 1));
}

QString EstraiInStr(const QString &testo, const QString &tag, const QString &)
{
    int i = testo.indexOf(tag);
    if (i < 0 || tag.isEmpty())
        return {};
    // The search for "]" starts after the tag, so "abc [N:5] def" with tag "[N:" gives "5";
    // without a "]" the text runs to the end.
    int start = i + int(tag.size());
    int close = testo.indexOf(']', start);
    return close < 0 ? testo.mid(start) : testo.mid(start, close - start);
}

int CercaInArray(const QStringList &elementi, const QString &testo)
{
    return int(elementi.indexOf(testo));
}

} // namespace Fuzioni

namespace main_prg {

QString SeparaEstensione(const QString &nomeFile, QString &estensione)
{
    // The last dot counts: "foto.tar.gz" gives "foto.tar" and "gz".
    int dot = nomeFile.lastIndexOf('.');
    if (dot < 0)
        return nomeFile;
    estensione = nomeFile.mid(dot + 1);
    return nomeFile.left(dot);
}

} // namespace main_prg
