#include "shared/text/Fuzioni_Campi.h"

#include "shared/text/Fuzioni_Testo.h"

namespace Fuzioni {

namespace {

struct Codice {
    const char *nome;
    char riempi;
    bool riempiDopo;  // the fill goes after the value
    bool tieniInizio; // a longer value keeps its first characters
};

// The alignment codes: fill character, side of the fill, part kept of a longer value.
constexpr Codice codici[] = {
    {"SD", ' ', true, true},   {"SS", ' ', false, false}, {"PUNTINI", '.', true, true},
    {">D", '>', true, true},   {"<D", '<', true, true},   {">S", '>', false, false},
    {"<S", '<', false, false}, {"N", '0', false, false},  {">N", '0', true, false},
};

const Codice *trova(const QString &code)
{
    for (const Codice &c : codici)
        if (code == QLatin1String(c.nome))
            return &c;
    return nullptr;
}

} // namespace

QString RiempiCampo(const QString &valore, const QString &allineamento, int lunghezza)
{
    if (lunghezza <= 0)
        return {};
    const QString v = Trim(valore);
    const QString code = allineamento.toUpper();
    const Codice *c = trova(code);
    const int len = int(v.size());
    if (len == 0)
        return QString(lunghezza, QChar(c ? c->riempi : ' '));
    if (len > lunghezza) {
        bool first = c && c->tieniInizio;
        return first ? v.left(lunghezza) : v.right(lunghezza);
    }
    if (len == lunghezza)
        return v;
    if (!c)
        return {};
    const QString fill(lunghezza - len, QChar(c->riempi));
    if (code == "N" && v.startsWith('-'))
        return '-' + fill + v.mid(1);
    return c->riempiDopo ? v + fill : fill + v;
}

QString ValoreInRiga(QString valore, QChar separatore)
{
    for (QChar &c : valore)
        if (c == u'\r' || c == u'\n' || (!separatore.isNull() && c == separatore))
            c = u' ';
    return valore;
}

QString RigaSeparata(const QStringList &valori, QChar separatore)
{
    QStringList puliti;
    puliti.reserve(valori.size());
    for (const QString &v : valori)
        puliti << ValoreInRiga(v, separatore);
    return puliti.join(separatore);
}

QString ApplicaSegnapostoPattern(const QString &modello, const QString &segnaposto, const QString &valore,
                                 const QString &allineamento)
{
    if (segnaposto.isEmpty() || !modello.contains(segnaposto))
        return modello;
    int dot = int(modello.lastIndexOf('.'));
    QString nome = dot < 0 ? modello : modello.left(dot);
    const QString estensione = dot < 0 ? QString() : modello.mid(dot);
    if (!nome.contains(segnaposto))
        return modello;
    const QString doppio = segnaposto + segnaposto;
    while (nome.contains(doppio))
        nome.replace(doppio, segnaposto);
    const QString testo = RiempiCampo(valore, allineamento, int(valore.size()));
    nome.replace(segnaposto, testo);
    return nome + estensione;
}

} // namespace Fuzioni
