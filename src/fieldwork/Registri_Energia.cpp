#include "fieldwork/Registri_Energia.h"

#include "shared/Fuzioni_Campi.h"
#include "shared/Fuzioni_Numeri.h"

namespace campo {

namespace {

constexpr int Posizioni[] = {56, 78, 100, 122, 144, 166};

QString campo10(const QString &valore)
{
    const QString v = valore.trimmed();
    if (!Fuzioni::IsNumeric(v))
        return Fuzioni::RiempiCampo(v, "SD", 10);
    const QString numero = QString(v).replace(',', '.');
    const int punto = int(numero.indexOf('.'));
    const QString intero = punto >= 0 ? numero.left(punto) : numero;
    const QString decimali = punto >= 0 ? (numero.mid(punto + 1) + "000").left(3) : QStringLiteral("000");
    return Fuzioni::RiempiCampo(intero, "N", 6) + '.' + decimali;
}

} // namespace

const std::array<const char *, 6> &DidascalieRegistri()
{
    static const std::array<const char *, 6> d = {"Potenza KW1",   "Attiva KWH2",  "Reattiva KWARH3",
                                                  "Attiva Giorno", "Attiva Notte", "Attiva Prodotta"};
    return d;
}

Registri LeggiRegistri(const QString &record)
{
    Registri r;
    if (record.size() != LunghezzaRecordRegistri)
        return r;
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = record.mid(Posizioni[i] - 1, 10).trimmed();
    return r;
}

QString ScriviRegistri(const QString &record, const Registri &registri)
{
    QString nuovo = record;
    for (size_t i = 0; i < registri.size(); ++i) {
        const int da = Posizioni[i] - 1;
        if (nuovo.size() < da + 10)
            return nuovo; // a record too short keeps its length: the caller refuses it
        nuovo.replace(da, 10, campo10(registri[i]));
    }
    return nuovo;
}

} // namespace campo
