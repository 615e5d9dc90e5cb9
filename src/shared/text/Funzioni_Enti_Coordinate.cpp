#include "shared/text/Funzioni_Enti_Coordinate.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"

#include <cmath>

namespace Fuzioni {

QString FormattaCoordinataGradiMinuti(double valore, bool longitudine)
{
    if (!std::isfinite(valore))
        return {};
    const double assoluto = std::fabs(valore);
    double gradi = std::floor(assoluto);
    double minuti = std::round((assoluto - gradi) * 60 * 10000) / 10000;
    // Minutes that round up to 60 carry into the degrees.
    if (minuti >= 60) {
        gradi += 1;
        minuti -= 60;
    }
    QString m = QString::number(minuti, 'f', 4);
    if (minuti < 10)
        m.prepend('0');
    const QString g = QString::number(qint64(gradi)).rightJustified(longitudine ? 3 : 2, '0');
    const QChar emisfero = longitudine ? (valore >= 0 ? 'E' : 'O') : (valore >= 0 ? 'N' : 'S');
    return g + " " + m + "\"" + emisfero;
}

} // namespace Fuzioni

namespace Funzioni_Enti {

double ConvertiCoordinataInDecimale(const QString &testo, bool longitudine)
{
    const int cifreGradi = longitudine ? 3 : 2;
    const int inizioMinuti = cifreGradi + 1;
    if (testo.size() < inizioMinuti + 2)
        return 0;
    bool okG = false, okM = false;
    const double gradi = Fuzioni::ValoreNumerico(testo.left(cifreGradi), &okG);
    const double minuti = Fuzioni::ValoreNumerico(testo.mid(inizioMinuti, testo.size() - inizioMinuti - 2), &okM);
    if (!okG || !okM)
        return 0;
    const QChar ultimo = testo.back();
    const bool negativo = longitudine ? ultimo == 'O' : ultimo == 'S';
    const double v = std::round((gradi + minuti / 60) * 1e6) / 1e6;
    return negativo ? -v : v;
}

QString NumeroConPunto(double valore)
{
    return Fuzioni::Trim(Fuzioni::NumeroInTesto(valore)).replace(',', '.');
}

} // namespace Funzioni_Enti
