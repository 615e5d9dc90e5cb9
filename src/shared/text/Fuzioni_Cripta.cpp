#include "shared/text/Fuzioni_Cripta.h"

#include "shared/text/Fuzioni_Campi.h"

#include <QRandomGenerator>

namespace Fuzioni {

namespace {

// Both tables hold the same 77 characters; position p of one stands for position p of the other.
const QString tabellaA =
    QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&()*+-./:=?");
const QString tabellaB =
    QStringLiteral("QVymDK=GCSqo5OMLJTX.PaI(Zzxu4t/fbkw&neU97F-0%pl81?E:$RB#WrvY)AiNdg*s2c6hj3+!H");

constexpr int lunghezzaForma = 120;
constexpr int testoMassimo = 60;
// Length field of the longer form: "99" (no text up to 60 characters has it), then four digits.
const QString marcaLunga = QStringLiteral("99");

QString casuali(int n)
{
    QString s;
    s.reserve(n);
    auto *rng = QRandomGenerator::global();
    for (int i = 0; i < n; ++i)
        s += tabellaA[int(rng->bounded(quint32(tabellaA.size())))];
    return s;
}

QString numero8()
{
    return QString::number(QRandomGenerator::global()->bounded(10000000u, 100000000u));
}

QString sostituisci(const QString &testo, const QString &da, const QString &a)
{
    QString out = testo;
    for (QChar &c : out) {
        int p = int(da.indexOf(c));
        if (p >= 0)
            c = a[p];
    }
    return out;
}

QString cripta(const QString &testo)
{
    QString frame = numero8();
    if (testo.size() <= testoMassimo) {
        frame += RiempiCampo(QString::number(testo.size()), "N", 2);
        frame += (testo + casuali(testoMassimo)).left(testoMassimo);
        frame += numero8();
        frame += casuali(lunghezzaForma - int(frame.size()));
    } else {
        frame += marcaLunga + RiempiCampo(QString::number(testo.size()), "N", 4) + testo;
        frame += numero8();
        frame += casuali(8);
    }
    return sostituisci(frame, tabellaA, tabellaB);
}

QString decripta(const QString &forma)
{
    if (forma.size() < 16)
        return {};
    QString corpo = forma.mid(8, forma.size() - 16);
    if (corpo.size() < lunghezzaForma)
        corpo += casuali(lunghezzaForma - int(corpo.size()));
    corpo = sostituisci(corpo, tabellaB, tabellaA);
    bool ok = false;
    int n = corpo.left(2).toInt(&ok);
    if (!ok || n < 0)
        return {};
    if (corpo.left(2) == marcaLunga) {
        int lunga = corpo.mid(2, 4).toInt(&ok);
        if (ok && lunga > testoMassimo)
            return corpo.mid(6, lunga);
    }
    return corpo.mid(2, n);
}

} // namespace

QString CriptaDecripta(const QString &testo, const QString &modo)
{
    if (modo == "CRIPTA")
        return cripta(testo);
    if (modo == "DECRIPTA")
        return decripta(testo);
    return {};
}

} // namespace Fuzioni
