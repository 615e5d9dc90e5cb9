#include "shared/text/Fuzioni_Numeri.h"

#include <cmath>

namespace Fuzioni {

namespace {

bool eSpazio(QChar c)
{
    return c == ' ' || c == '\t';
}

// Splits a numeric text into the parts of the grammar; false when it does not match.
bool scomponi(const QString &text, QString *normalised)
{
    int b = 0, e = int(text.size());
    while (b < e && eSpazio(text[b]))
        ++b;
    while (e > b && eSpazio(text[e - 1]))
        --e;
    if (b == e)
        return false;
    // A mere check (IsNumeric, called for most fields of every imported record) builds no text.
    QString out;
    if (normalised)
        out.reserve(e - b);
    const auto metti = [&](QChar c) {
        if (normalised)
            out += c;
    };
    int i = b;
    if (text[i] == '+' || text[i] == '-') {
        if (text[i] == '-')
            metti('-');
        ++i;
    }
    int digits = 0;
    bool mark = false;
    for (; i < e; ++i) {
        QChar c = text[i];
        if (c >= '0' && c <= '9') {
            metti(c);
            ++digits;
        } else if ((c == ',' || c == '.') && !mark) {
            mark = true;
            metti('.');
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    if (i < e && (text[i] == 'E' || text[i] == 'e')) {
        metti('e');
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-'))
            metti(text[i++]);
        int expDigits = 0;
        for (; i < e && text[i] >= '0' && text[i] <= '9'; ++i, ++expDigits)
            metti(text[i]);
        if (expDigits == 0)
            return false;
    }
    if (i != e)
        return false;
    if (normalised)
        *normalised = std::move(out);
    return true;
}

} // namespace

bool IsNumeric(const QString &text)
{
    return scomponi(text, nullptr);
}

bool IsNumeric(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return false;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return true;
    default:
        return IsNumeric(value.toString());
    }
}

double ValoreNumerico(const QString &text, bool *ok)
{
    QString n;
    if (!scomponi(text, &n)) {
        if (ok)
            *ok = false;
        return 0;
    }
    if (n.endsWith('.'))
        n.chop(1);
    if (n.startsWith('.') || n.startsWith("-."))
        n.insert(n.indexOf('.'), '0');
    bool good = false;
    double v = n.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? v : 0;
}

QString NumeroInTesto(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return "0";
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qlonglong>(value));
    // Up to 15 significant digits, as the regional conversion of a double shows them.
    QString s = QString::number(value, 'g', 15);
    if (s.contains('e')) {
        s = QString::number(value, 'f', 15);
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    s.replace('.', ',');
    return s;
}

QString NumeroSql(const QString &text)
{
    QString n;
    if (!scomponi(text, &n))
        return "0";
    if (n.endsWith('.'))
        n.chop(1);
    if (n.startsWith('.'))
        n.prepend('0');
    if (n.startsWith("-."))
        n.insert(1, '0');
    return n;
}

bool IsIntero(const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith('+') || t.startsWith('-'))
        t.remove(0, 1);
    if (t.isEmpty() || t.size() > 18)
        return false;
    for (QChar c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::optional<double> ValoreInizialeFinito(const QString &text)
{
    QString n;
    bool point = false, digits = false;
    for (QChar c : text) {
        if (c == ' ' || c == '\t')
            continue;
        if ((c == '+' || c == '-') && n.isEmpty())
            n += c;
        else if (c >= '0' && c <= '9') {
            n += c;
            digits = true;
        } else if (c == '.' && !point) {
            n += c;
            point = true;
        } else
            break;
    }
    if (!digits)
        return 0;
    const double v = n.toDouble();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

double ValoreIniziale(const QString &text)
{
    // Digits beyond the range of a double are no number the program can use.
    return ValoreInizialeFinito(text).value_or(0);
}

double ValoreTesto(const QString &text)
{
    bool ok = false;
    double v = ValoreNumerico(text, &ok);
    return ok ? v : ValoreIniziale(text);
}

} // namespace Fuzioni
