/*
 * Reads an XML file as a stream and builds a tree only for the elements at one wanted path,
 * handing each to a callback and freeing it before reading on. Memory therefore follows the
 * largest such element, not the file. The callback looks values up in the tree by child name or
 * relative path, where a missing element reads as empty text instead of an error. Pointers into
 * the tree are valid only until the callback returns.
 */
#include "import/xmltransfer/TravasaXml_Nodi.h"

#include "startup/main_prg_Log.h"

#include <QFile>
#include <QXmlStreamReader>

namespace importazione::xml {

namespace {

// Depth first, with `i` as the step to match among the children of `n`. A branch that fails does
// not end the search: for "a/b", if the first a has no b, the next a is tried. `primo` needs
// `trovati` empty at the start, since any entry in it ends the search.
void cerca(const Nodo &n, const QList<QStringView> &passi, qsizetype i, std::vector<const Nodo *> &trovati, bool primo)
{
    for (const auto &f : n.figli) {
        if (f->nome != passi[i])
            continue;
        if (i + 1 == passi.size())
            trovati.push_back(f.get());
        else
            cerca(*f, passi, i + 1, trovati, primo);
        if (primo && !trovati.empty())
            return;
    }
}

} // namespace

Nodo::~Nodo()
{
    std::vector<std::unique_ptr<Nodo>> resto = std::move(figli);
    while (!resto.empty()) {
        std::unique_ptr<Nodo> n = std::move(resto.back());
        resto.pop_back();
        for (auto &f : n->figli)
            resto.push_back(std::move(f));
        // Needed before `n` is destroyed: the moved-out entries are null pointers, and the
        // destructor of `n` would take them over and follow them. With the list empty that
        // destructor ends at once.
        n->figli.clear();
    }
}

QString Nodo::Testo() const
{
    if (figli.empty() && pezzi.size() == 1)
        return pezzi.front().testo;
    struct Livello {
        const Nodo *nodo;
        size_t figlio, pezzo;
    };
    QString out;
    std::vector<Livello> pila{{this, 0, 0}};
    while (!pila.empty()) {
        Livello &l = pila.back();
        // Writes the pieces that stand before the next child. In <a>x<b>y</b>z</a> x has dopoFigli
        // 0 and z has 1, so z waits until b is written and the result is "xyz".
        while (l.pezzo < l.nodo->pezzi.size() && l.nodo->pezzi[l.pezzo].dopoFigli <= l.figlio)
            out += l.nodo->pezzi[l.pezzo++].testo;
        if (l.figlio == l.nodo->figli.size()) {
            pila.pop_back();
            continue;
        }
        const Nodo *f = l.nodo->figli[l.figlio++].get();
        // May move the stack's storage, so `l` must not be used after this.
        pila.push_back({f, 0, 0});
    }
    return out;
}

const Nodo *Nodo::Figlio(QStringView nomeFiglio) const
{
    for (const auto &f : figli)
        if (f->nome == nomeFiglio)
            return f.get();
    return nullptr;
}

const Nodo *Nodo::Percorso(QStringView percorso) const
{
    std::vector<const Nodo *> trovati;
    const QList<QStringView> passi = percorso.split(u'/');
    cerca(*this, passi, 0, trovati, true);
    return trovati.empty() ? nullptr : trovati.front();
}

void Nodo::Tutti(QStringView percorso, std::vector<const Nodo *> &trovati) const
{
    const QList<QStringView> passi = percorso.split(u'/');
    cerca(*this, passi, 0, trovati, false);
}

QString GetDatoFromXML(const Nodo *nodo, const QString &percorso)
{
    const Nodo *n = nodo ? nodo->Percorso(percorso) : nullptr;
    if (!n) {
        if (main_prg::LogAttivo())
            main_prg::ScriviLog("### Errore GetDatoFromXML sul campo " + percorso + " [ elemento mancante ]");
        return {};
    }
    return n->Testo().replace(QLatin1Char('\''), QLatin1Char('^'));
}

QString Valore(const Nodo *nodo, const QString &figlio)
{
    const Nodo *n = nodo ? nodo->Figlio(figlio) : nullptr;
    if (!n) {
        if (main_prg::LogAttivo())
            main_prg::ScriviLog("### Errore lettura XML: elemento " + figlio + " mancante, letto come vuoto");
        return {};
    }
    return n->Testo();
}

QString NumeroInRiga(double v, QChar separatore)
{
    // Also turns a negative zero into a plain "0".
    if (v == 0)
        return QStringLiteral("0");
    QString t = QString::number(v, 'g', 15);
    // Very small or large values come out with an exponent and are written again in full: 0.00001
    // gives "1e-05", then "0.000010000000000", then "0.00001". The trimming stops once the point
    // is gone, so the zeros of a whole number stay.
    if (t.contains(QLatin1Char('e'))) {
        t = QString::number(v, 'f', 15);
        while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
            t.chop(1);
    }
    return t.replace(QLatin1Char('.'), separatore);
}

bool LeggiElementi(const QString &file, const QStringList &percorso, const SuElemento &su, QString &errore)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        errore = f.errorString();
        return false;
    }
    QXmlStreamReader x(&f);
    QStringList nomi;
    std::vector<QXmlStreamAttributes> attributi;
    std::unique_ptr<Nodo> radice;
    std::vector<Nodo *> aperti;
    QString testo; // a run of text pieces; whitespace alone counts as nothing
    // Text is gathered only while an element is open in the tree, so a non-empty `testo`
    // guarantees that aperti.back() exists.
    auto versaTesto = [&] {
        if (!testo.isEmpty() && !QStringView(testo).trimmed().isEmpty())
            aperti.back()->pezzi.push_back({aperti.back()->figli.size(), testo});
        testo.clear();
    };
    while (!x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (nomi.size() + qsizetype(aperti.size()) >= ProfonditaMassima) {
                errore = "struttura XML troppo profonda: oltre " + QString::number(ProfonditaMassima) +
                         " livelli di elementi (riga " + QString::number(x.lineNumber()) + ")";
                return false;
            }
            // Must come before the new child is added, because the piece records how many children
            // precede it.
            versaTesto();
            if (radice) {
                auto n = std::make_unique<Nodo>();
                n->nome = x.name().toString();
                n->attributi = x.attributes();
                Nodo *p = n.get();
                aperti.back()->figli.push_back(std::move(n));
                aperti.push_back(p);
                break;
            }
            nomi.append(x.name().toString());
            attributi.push_back(x.attributes());
            if (nomi == percorso) {
                radice = std::make_unique<Nodo>();
                radice->nome = nomi.last();
                radice->attributi = attributi.back();
                aperti.push_back(radice.get());
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (!aperti.empty())
                testo += x.text();
            break;
        case QXmlStreamReader::EndElement:
            versaTesto();
            if (radice) {
                aperti.pop_back();
                if (!aperti.empty())
                    break;
                // The element's own entry goes before the call, so the callback receives only the
                // attributes of the elements above.
                attributi.pop_back();
                nomi.removeLast();
                const Passo p = su(*radice, attributi);
                radice.reset();
                // `errore` stays untouched, which lets callers tell a refusal by their own
                // callback from a file that cannot be read.
                if (p == Passo::Errore)
                    return false;
                if (p == Passo::Ferma)
                    return true;
                break;
            }
            nomi.removeLast();
            attributi.pop_back();
            break;
        default:
            break;
        }
    }
    // The loop also ends on a parse error. Elements completed before it have already been handed
    // over.
    if (x.hasError()) {
        errore = x.errorString() + " (riga " + QString::number(x.lineNumber()) + ")";
        return false;
    }
    return true;
}

} // namespace importazione::xml
