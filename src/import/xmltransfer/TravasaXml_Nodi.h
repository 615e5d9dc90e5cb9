#pragma once
// The elements of one order or visit, read from the stream into a small tree, and the readers of
// their values.

#include <QString>
#include <QStringList>
#include <QXmlStreamAttributes>
#include <functional>
#include <memory>
#include <vector>

namespace importazione::xml {

// Deeper than any delivery: past it the file is refused rather than walked.
inline constexpr int ProfonditaMassima = 500;

struct Nodo {
    // A run of the element's own text, after its first `dopoFigli` child elements.
    struct Pezzo {
        size_t dopoFigli = 0;
        QString testo;
    };

    Nodo() = default;
    ~Nodo(); // one element at a time: a deep document must not recurse
    Nodo(const Nodo &) = delete;
    Nodo &operator=(const Nodo &) = delete;

    QString nome;
    QXmlStreamAttributes attributi;           // in document order
    std::vector<Pezzo> pezzi;                 // the element's own text, without its descendants'
    std::vector<std::unique_ptr<Nodo>> figli; // child elements
    // Text content of the element and its descendants, in document order.
    QString Testo() const;
    const Nodo *Figlio(QStringView nomeFiglio) const;
    // The first element that the relative path ("a/b/c") selects, in document order.
    const Nodo *Percorso(QStringView percorso) const;
    // Every element that the path selects, in document order.
    void Tutti(QStringView percorso, std::vector<const Nodo *> &trovati) const;
};

// The text of the first element of the path with every "'" as "^"; empty (and a log line) when the
// path selects nothing.
QString GetDatoFromXML(const Nodo *nodo, const QString &percorso);
// The text of a child element as it stands; empty (and a log line) when the child is missing.
QString Valore(const Nodo *nodo, const QString &figlio);

enum class Passo { Continua, Ferma, Errore };
using SuElemento = std::function<Passo(const Nodo &elemento, const std::vector<QXmlStreamAttributes> &antenati)>;
// Reads `file` as a stream and hands over each element whose path from the document element is
// `percorso`, with the attributes of the elements above it (outermost first). False when a call
// answers Errore, or (with `errore` set) when the file cannot be read or is not well-formed.
bool LeggiElementi(const QString &file, const QStringList &percorso, const SuElemento &su, QString &errore);

// The writing of a number into a row: shortest decimal text, no grouping, the given separator.
QString NumeroInRiga(double v, QChar separatore);

} // namespace importazione::xml
