/*
 * Turns the text of a value into plain decimal digits and tells whether a text can stand as a
 * number in a statement. The rewriting reads sign, digits, decimals and exponent in one pass from
 * left to right, then takes one of three ways: the digits copied alone, the digits copied around a
 * point, or a trip through a double. That last way is written out by pianoDaDouble, without an
 * exponent. The rewriting also runs the literal test on its own decimal result. Nothing here keeps
 * state between calls.
 */
#include "import/reader/Lettore_Numeri.h"

#include <cmath>

namespace importazione {

namespace {

bool cifra(QChar c)
{
    return c >= '0' && c <= '9';
}
bool saltato(QChar c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// A double with 15 significant digits as plain decimal text (no exponent).
QString pianoDaDouble(double d)
{
    // Infinity and NaN have no decimal text: they come out as "0", as does a value that
    // underflowed to zero.
    if (!std::isfinite(d) || d == 0)
        return "0";
    QString g = QString::number(d, 'e', 14); // d.dddddddddddddde±x
    const bool negativo = g.startsWith('-');
    if (negativo)
        g.remove(0, 1);
    const qsizetype e = g.indexOf('e');
    QString cifre = g.left(e);
    cifre.remove('.');
    int esponente = g.mid(e + 1).toInt();
    while (cifre.size() > 1 && cifre.endsWith('0'))
        cifre.chop(1);
    // The decimal point stands after cifre[esponente].
    QString out;
    if (esponente < 0) {
        // 0.00012 gives cifre "12" and esponente -4: three zeros go between the point and the
        // digits.
        out = "0." + QString(-esponente - 1, '0') + cifre;
    } else if (esponente + 1 >= cifre.size()) {
        // 1500 gives cifre "15" and esponente 3: the digits end before the point, so two zeros
        // fill the gap.
        out = cifre + QString(esponente + 1 - cifre.size(), '0');
    } else {
        // 1234.5 gives cifre "12345" and esponente 3: four digits stand before the point.
        out = cifre.left(esponente + 1) + "." + cifre.mid(esponente + 1);
    }
    return negativo ? "-" + out : out;
}

} // namespace

QString RiscrittoComeNumero(const QString &valore)
{
    QString compatto;
    compatto.reserve(valore.size());
    for (QChar c : valore)
        if (!saltato(c))
            compatto += c;
    qsizetype i = 0;
    const qsizetype n = compatto.size();
    bool negativo = false;
    if (i < n && (compatto[i] == '+' || compatto[i] == '-'))
        negativo = compatto[i++] == '-';
    QString intera, decimali;
    while (i < n && cifra(compatto[i]))
        intera += compatto[i++];
    if (i < n && compatto[i] == '.') {
        ++i;
        while (i < n && cifra(compatto[i]))
            decimali += compatto[i++];
    }
    bool conEsponente = false;
    int esponente = 0;
    // An exponent needs a digit before it: "E5" stops here and ends as "0".
    if (i < n && (compatto[i] == 'E' || compatto[i] == 'e') && !(intera.isEmpty() && decimali.isEmpty())) {
        qsizetype j = i + 1;
        bool negEsp = false;
        if (j < n && (compatto[j] == '+' || compatto[j] == '-'))
            negEsp = compatto[j++] == '-';
        QString cifreEsp;
        while (j < n && cifra(compatto[j]))
            cifreEsp += compatto[j++];
        // An "e" with no digits after it is ignored: "12e" reads as 12.
        if (!cifreEsp.isEmpty()) {
            conEsponente = true;
            esponente = cifreEsp.size() > 4 ? 9999 : cifreEsp.toInt();
            if (negEsp)
                esponente = -esponente;
        }
    }
    while (intera.size() > 1 && intera.startsWith('0'))
        intera.remove(0, 1);
    // Without these zeros "12.00" has no decimals left and takes the plain-digits branch below,
    // where no digit is rounded away.
    while (decimali.endsWith('0'))
        decimali.chop(1);
    if (intera.isEmpty())
        intera = "0";
    QString risultato;
    if (!conEsponente && decimali.isEmpty()) {
        risultato = intera; // a run of digits keeps every digit (supply-point codes are long)
    } else {
        // Leading zeros are not significant: "0.00123" gives "00123" here and daContare ends at 3,
        // well within the 15 digits a double keeps.
        const QString significative = (intera == "0" ? QString() : intera) + decimali;
        qsizetype daContare = significative.size();
        for (QChar c : significative) {
            if (c != '0')
                break;
            --daContare;
        }
        if (!conEsponente && daContare <= 15) {
            risultato = decimali.isEmpty() ? intera : intera + "." + decimali;
            // Too small for a double, as a column stores it: zero, so that the literal stands.
            if (!LetteraleNumerico(risultato))
                risultato = "0";
        } else {
            const double d =
                QString(intera + "." + (decimali.isEmpty() ? "0" : decimali) + "e" + QString::number(esponente))
                    .toDouble();
            risultato = pianoDaDouble(d);
        }
    }
    // "-0.00" becomes "0", without the sign.
    if (negativo && risultato != "0")
        risultato.prepend('-');
    return risultato;
}

bool LetteraleNumerico(const QString &valore)
{
    const qsizetype n = valore.size();
    qsizetype i = 0;
    if (i < n && valore[i] == '-')
        ++i;
    const qsizetype inizio = i;
    while (i < n && cifra(valore[i]))
        ++i;
    // At least one digit must come before the point: "-" and ".5" are refused here, "5." a little
    // further down.
    if (i == inizio)
        return false;
    const bool punto = i < n && valore[i] == '.';
    if (punto) {
        const qsizetype dopo = ++i;
        while (i < n && cifra(valore[i]))
            ++i;
        if (i == dopo)
            return false;
    }
    // Digits on both sides of the point, sign excluded: for "-12.5" i is 5 and inizio 1, so 4 less
    // the point gives 3.
    const qsizetype cifre = i - inizio - (punto ? 1 : 0);
    const bool esponente = i < n && (valore[i] == 'e' || valore[i] == 'E');
    if (esponente) {
        ++i;
        if (i < n && (valore[i] == '+' || valore[i] == '-'))
            ++i;
        const qsizetype esp = i;
        while (i < n && cifra(valore[i]))
            ++i;
        if (i == esp)
            return false;
    }
    if (i != n)
        return false;
    // Up to 300 digits without an exponent a number is within the range of a double, whatever it is.
    if (!esponente && cifre <= 300)
        return true;
    // The server refuses a number beyond the range of a double ("1e999") and the whole statement with it.
    bool ok = false;
    const double d = valore.toDouble(&ok);
    return ok && std::isfinite(d);
}

} // namespace importazione
