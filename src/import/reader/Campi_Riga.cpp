/*
 * Writes one collected row in three forms from two parallel lists, the values and a flag marking
 * the plain numbers. The statement form follows the flags to decide what is quoted, while the file
 * line and the parameter block take the values alone. For the file line a value is offered first
 * to a plain ASCII copy and, if refused, to an escaping copy. A parser for insert heads gives back
 * the table and the column list.
 */
#include "import/reader/Campi_Riga.h"

#include "import/reader/Lettore_Destinazione.h"
#include "platform/OdbcBlocchi.h"

#include <QRegularExpression>

namespace importazione {

QString CampiRiga::Tupla() const
{
    QString t;
    // Room for the two brackets and, per value, two quotes and a comma: 12 and ab reserve 2 + 6 +
    // 4 = 12 characters for (12,'ab'), which takes 9. Escapes can exceed the estimate; the string
    // then grows.
    qsizetype lunghezza = 2 + valori_.size() * 3;
    for (const QString &v : valori_)
        lunghezza += v.size();
    t.reserve(lunghezza);
    t += '(';
    for (qsizetype i = 0; i < valori_.size(); ++i) {
        if (i > 0)
            t += ',';
        if (numeri_[i])
            t += valori_[i];
        else
            AggiungiLetterale(t, valori_[i]);
    }
    t += ')';
    return t;
}

namespace {

// A value of plain ASCII characters, none of which needs escaping, copied byte by byte without
// passing through a UTF-8 copy of its own; false (and nothing written) for any other value.
bool aggiungiSemplice(QByteArray &file, const QString &valore)
{
    for (QChar c : valore) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || u == '\\' || u == '\t' || u == '\n' || u == '\r' || u == 0)
            return false;
    }
    const qsizetype inizio = file.size();
    file.resize(inizio + valore.size());
    char *d = file.data() + inizio;
    for (QChar c : valore)
        *d++ = char(c.unicode());
    return true;
}

void aggiungiEscape(QByteArray &file, const QString &valore)
{
    // Escaping can go byte by byte after the conversion, since the bytes of a multi-byte UTF-8
    // letter are all 0x80 or more and never equal a tab or a backslash.
    for (char c : valore.toUtf8()) {
        switch (c) {
        case '\\':
            file += "\\\\";
            break;
        case '\t':
            file += "\\t";
            break;
        case '\n':
            file += "\\n";
            break;
        case '\r':
            file += "\\r";
            break;
        case '\0':
            file += "\\0";
            break;
        default:
            file += c;
        }
    }
}

} // namespace

void CampiRiga::AggiungiRigaFile(QByteArray &file) const
{
    for (qsizetype i = 0; i < valori_.size(); ++i) {
        if (i > 0)
            file += '\t';
        if (!aggiungiSemplice(file, valori_[i]))
            aggiungiEscape(file, valori_[i]);
    }
    file += '\n';
}

void CampiRiga::AggiungiRigaBlocco(platform::odbc::BloccoRighe &blocco) const
{
    for (const QString &v : valori_)
        blocco.Valore(v);
}

bool ColonneDellaTesta(const QString &testa, QString &tabella, QString &colonne)
{
    // The blank after "values" is required, and on a mismatch both outputs keep what they held.
    static const QRegularExpression forma(R"(^insert into ([A-Za-z0-9_]+) \(([^()]*)\) values $)",
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(testa);
    if (!m.hasMatch())
        return false;
    tabella = m.captured(1);
    colonne = m.captured(2);
    return true;
}

} // namespace importazione
