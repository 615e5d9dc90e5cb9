#include "shared/text/Fuzioni_Formati.h"

#include <QList>

namespace Fuzioni {

namespace {

constexpr int StartB = 104, StartC = 105, CodeB = 100, CodeC = 99, Stop = 106;

QChar simbolo(int valore)
{
    return QChar(valore < 95 ? valore + 32 : valore + 100);
}
int valoreDi(QChar c)
{
    return c.unicode() < 127 ? c.unicode() - 32 : c.unicode() - 100;
}
bool cifra(QChar c)
{
    return c >= '0' && c <= '9';
}

bool cifreDa(const QString &t, qsizetype da, qsizetype quante)
{
    if (t.size() - da < quante)
        return false;
    for (qsizetype i = da; i < da + quante; ++i)
        if (!cifra(t[i]))
            return false;
    return true;
}

} // namespace

QString CodificaCode128(const QString &testo)
{
    if (testo.isEmpty())
        return {};
    for (QChar c : testo)
        if ((c.unicode() < 32 || c.unicode() > 126) && c.unicode() != 198)
            return {};
    QList<int> valori;
    bool insiemeC = false;
    const qsizetype n = testo.size();
    for (qsizetype i = 0; i < n;) {
        if (!insiemeC) {
            const qsizetype servono = (i == 0 || n - i == 4) ? 4 : 6;
            if (cifreDa(testo, i, servono)) {
                valori << (i == 0 ? StartC : CodeC);
                insiemeC = true;
                continue;
            }
            if (i == 0)
                valori << StartB;
            valori << valoreDi(testo[i]);
            ++i;
        } else if (i + 1 < n && cifra(testo[i]) && cifra(testo[i + 1])) {
            valori << testo.mid(i, 2).toInt();
            i += 2;
        } else {
            valori << CodeB;
            insiemeC = false;
        }
    }
    int somma = valori[0];
    for (qsizetype p = 1; p < valori.size(); ++p)
        somma += int(p) * valori[p];
    valori << somma % 103 << Stop;
    QString out;
    for (int v : valori)
        out += simbolo(v);
    return out;
}

QByteArray DecodificaBase64(const QString &testo, bool *ok)
{
    QByteArray dati;
    dati.reserve(testo.size());
    for (QChar c : testo) {
        if (c.isSpace())
            continue;
        if (c.unicode() > 127) {
            if (ok)
                *ok = false;
            return {};
        }
        dati += char(c.unicode());
    }
    auto esito = QByteArray::fromBase64Encoding(dati, QByteArray::AbortOnBase64DecodingErrors);
    if (ok)
        *ok = bool(esito);
    return esito ? esito.decoded : QByteArray();
}

} // namespace Fuzioni

namespace main_prg {

qint64 DimensioneInTesto(quint32 basso, qint32 alto, QString &testo)
{
    const qint64 byte = qint64(basso) + (alto > 0 ? qint64(alto) << 32 : 0);
    struct Unita {
        qint64 soglia;
        const char *nome;
    };
    static const Unita unita[] = {{1099511627776LL, " TB"}, {1073741824LL, " GB"}, {1048576LL, " MB"}, {1024LL, " KB"}};
    testo = "???";
    for (const Unita &u : unita) {
        if (byte > u.soglia) {
            testo = QString::number(double(byte) / double(u.soglia), 'f', 2).replace('.', ',') + u.nome;
            return byte;
        }
    }
    testo = QString::number(byte) + " Byte";
    return byte;
}

} // namespace main_prg
