#include "fieldwork/Registri_Energia.h"

#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"

#include <optional>

namespace campo {

namespace {

constexpr int Posizioni[] = {56, 78, 100, 122, 144, 166};
constexpr int PosizioniPrecedenti[] = {46, 68, 90, 112, 134, 156};
constexpr int PosizioniCodici[] = {66, 88, 110, 132, 154, 176};

// The article each message names its register with.
const std::array<const char *, 6> &RegistriConArticolo()
{
    static const std::array<const char *, 6> a = {"la Potenza KW1",  "l'Attiva KWH2",  "la Reattiva KWARH3",
                                                  "l'Attiva Giorno", "l'Attiva Notte", "l'Attiva Prodotta"};
    return a;
}

Registri campi(const QString &record, const int (&posizioni)[6], int larghezza, bool taglia)
{
    Registri r;
    if (record.size() != LunghezzaRecordRegistri)
        return r;
    for (size_t i = 0; i < r.size(); ++i) {
        r[i] = record.mid(posizioni[i] - 1, larghezza);
        if (taglia)
            r[i] = r[i].trimmed();
    }
    return r;
}

constexpr int Larghezza = 10;

// A numeric text as sign, integer digits and decimal digits without the zeros that add nothing;
// an exponent is written out first.
struct Decimale {
    bool negativo = false;
    QString intero, decimali;
};
Decimale scomponi(const QString &v)
{
    QString n = QString(v).replace(',', '.');
    if (n.contains('e', Qt::CaseInsensitive))
        n = QString::number(Fuzioni::ValoreNumerico(v), 'f', 6);
    Decimale d;
    if (n.startsWith('-') || n.startsWith('+')) {
        d.negativo = n.startsWith('-');
        n.remove(0, 1);
    }
    const qsizetype punto = n.indexOf('.');
    d.intero = punto >= 0 ? n.left(punto) : n;
    d.decimali = punto >= 0 ? n.mid(punto + 1) : QString();
    while (d.intero.startsWith('0'))
        d.intero.remove(0, 1);
    while (d.decimali.endsWith('0'))
        d.decimali.chop(1);
    return d;
}

// The ten characters of one register; nothing when the value does not fit them.
std::optional<QString> campo10(const QString &valore)
{
    const QString v = valore.trimmed();
    if (!Fuzioni::IsNumeric(v)) {
        if (v.size() > Larghezza)
            return std::nullopt;
        return Fuzioni::RiempiCampo(v, "SD", Larghezza);
    }
    const Decimale d = scomponi(v);
    const int cifre = d.negativo ? 5 : 6;
    if (d.intero.size() > cifre)
        return std::nullopt;
    const QString intero = d.intero.rightJustified(cifre, '0');
    // The decimals beyond the third are dropped, not rounded: the record has room for three.
    return (d.negativo ? "-" : "") + intero + '.' + d.decimali.left(3).leftJustified(3, '0');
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

QString ScriviRegistri(const QString &record, const Registri &registri, QString *errore)
{
    QString nuovo = record;
    for (size_t i = 0; i < registri.size(); ++i) {
        const int da = Posizioni[i] - 1;
        if (nuovo.size() < da + Larghezza)
            return record; // a record too short keeps its length: the caller refuses it
        const std::optional<QString> campo = campo10(registri[i]);
        if (!campo) {
            if (errore)
                *errore = "Il valore " + registri[i].trimmed() + " di " + QString::fromLatin1(DidascalieRegistri()[i]) +
                          " non entra nel record: al massimo 6 cifre intere, o un testo di " +
                          QString::number(Larghezza) + " caratteri";
            return {};
        }
        nuovo.replace(da, Larghezza, *campo);
    }
    return nuovo;
}

Registri PrecedentiRegistri(const QString &record)
{
    return campi(record, PosizioniPrecedenti, Larghezza, false);
}

// A one-character code is stored with a blank after it: trimmed, it is recognised again.
Registri CodiciRegistri(const QString &record)
{
    return campi(record, PosizioniCodici, 2, true);
}

bool RegistroAssente(const QString &precedente)
{
    return precedente.trimmed().isEmpty();
}

QString ScriviCodiciRegistri(const QString &record, const Registri &codici)
{
    if (record.size() < LunghezzaRecordRegistri - 1)
        return record;
    QString nuovo = record;
    for (size_t i = 0; i < codici.size(); ++i)
        nuovo.replace(PosizioniCodici[i] - 1, 2, Fuzioni::RiempiCampo(codici[i], "SD", 2));
    return nuovo;
}

QString ControllaRegistri(const std::array<StatoRegistro, 6> &registri)
{
    QString messaggio;
    for (size_t i = 0; i < registri.size(); ++i) {
        const StatoRegistro &r = registri[i];
        if (!RegistroAssente(r.precedente) && r.abilitato && r.valore.isEmpty() && r.codice.isEmpty())
            messaggio = "Attenzione! Non hai inserito " + QString::fromUtf8(RegistriConArticolo()[i]);
    }
    if (!messaggio.isEmpty())
        return messaggio;
    for (size_t i = 0; i < registri.size(); ++i) {
        const StatoRegistro &r = registri[i];
        if (r.valore.trimmed().isEmpty() && r.abilitato && r.codice.isEmpty() &&
            Fuzioni::IsNumeric(r.precedente.trimmed()))
            messaggio =
                "Attenzione! Non hai inserito la segnalazione per " + QString::fromUtf8(RegistriConArticolo()[i]);
    }
    return messaggio;
}

} // namespace campo
