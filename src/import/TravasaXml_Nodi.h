#pragma once
// The elements of one order or visit, read from the stream into a small tree, and the readers of
// their values.

#include <QString>
#include <QStringList>
#include <QXmlStreamAttributes>
#include <functional>
#include <memory>
#include <vector>

namespace Importazione::Xml {

struct Nodo {
    QString nome;
    QXmlStreamAttributes attributi;           // in document order
    QString testo;                            // text content of the element and its descendants
    std::vector<std::unique_ptr<Nodo>> figli; // child elements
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

} // namespace Importazione::Xml
