#include "import/reader/Campi_Riga.h"

#include "import/reader/Lettore_Destinazione.h"

#include <QRegularExpression>

namespace importazione {

QString CampiRiga::Tupla() const
{
    QString t;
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

void CampiRiga::AggiungiRigaFile(QByteArray &file) const
{
    for (qsizetype i = 0; i < valori_.size(); ++i) {
        if (i > 0)
            file += '\t';
        const QByteArray v = valori_[i].toUtf8();
        // Most values hold nothing to escape: they are copied whole.
        if (v.indexOf('\\') < 0 && v.indexOf('\t') < 0 && v.indexOf('\n') < 0 && v.indexOf('\r') < 0 &&
            v.indexOf('\0') < 0) {
            file += v;
            continue;
        }
        for (char c : v) {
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
    file += '\n';
}

bool ColonneDellaTesta(const QString &testa, QString &tabella, QString &colonne)
{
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
