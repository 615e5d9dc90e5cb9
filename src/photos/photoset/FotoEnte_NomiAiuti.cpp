#include "photos/photoset/FotoEnte_NomiAiuti.h"

#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"

#include <QRegularExpression>
#include <QTime>
#include <cmath>

namespace foto::nomi {

namespace {

// The client's pattern letters in Qt's date and time notation.
QString modelloQt(QString modello)
{
    modello.replace("YYYY", "yyyy").replace("YY", "yy").replace("DD", "dd");
    modello.replace("NN", "mm").replace("hh", "HH").replace("SS", "ss");
    return modello;
}

} // namespace

QString n(int numero)
{
    return QString::number(numero);
}

QString N(const QString &valore, int larghezza)
{
    return Fuzioni::RiempiCampo(valore, "N", larghezza);
}

QString SD(const QString &valore, int larghezza)
{
    return Fuzioni::RiempiCampo(valore, "SD", larghezza);
}

QString Data(const QString &testo, const QString &modello)
{
    const QDate d = Fuzioni::ValoreData(testo);
    return d.isValid() ? d.toString(modelloQt(modello)) : testo;
}

QString Giorno(const StatoInsieme &s)
{
    return Data(s.data_lettura, "YYYYMMDD");
}

QString Ora(const QString &testo, const QString &modello)
{
    static const QRegularExpression forma(R"(^(\d{1,2})[:.](\d{2})(?:[:.](\d{2}))?$)");
    const QRegularExpressionMatch m = forma.match(testo.trimmed());
    if (!m.hasMatch())
        return testo;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return t.isValid() ? t.toString(modelloQt(modello)) : testo;
}

QString Mid(const QString &testo, int da, int quanti)
{
    return testo.mid(da - 1, quanti);
}

QString Sostituisci(QString testo, const QString &caratteri, const QString &con)
{
    for (const QChar c : caratteri)
        testo.replace(c, con);
    return testo;
}

QString ValoreCifre(const QString &testo)
{
    const double v = Fuzioni::ValoreIniziale(testo);
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

bool Presente(const StatoInsieme &s, int k)
{
    return s.flag_foto[size_t(k - 1)] == QLatin1String("1");
}

int PerPresenza(StatoInsieme &s, int da, int a, const std::function<QString(int)> &nome)
{
    int n = 0;
    for (int k = da; k <= a; ++k)
        if (Presente(s, k))
            s.Nome_Finale_Foto[size_t(k - 1)] = nome(++n);
    return n;
}

void PerPosizione(StatoInsieme &s, int da, int a, bool soloPresenti, const std::function<QString(int)> &nome)
{
    for (int k = da; k <= a; ++k)
        if (!soloPresenti || Presente(s, k))
            s.Nome_Finale_Foto[size_t(k - 1)] = nome(k);
}

void Tutti(StatoInsieme &s, int da, int a, const QString &nome)
{
    for (int k = da; k <= a; ++k)
        s.Nome_Finale_Foto[size_t(k - 1)] = nome;
}

void SenzaSovrastampa(StatoInsieme &s)
{
    s.text_down.clear();
    s.text_up.clear();
}

} // namespace foto::nomi
