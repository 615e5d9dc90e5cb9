#pragma once
// A small walker over a loaded XML document: "A/B/C" below an element (first match at each step),
// "//A/B" from the first A of the document that holds the rest of the path. Texts are compared by
// the caller, so that no value read from a file ever becomes part of a query.

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <stdexcept>

namespace esportazione::dom {

struct ElementoMancante : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The first element that the relative path reaches, or a null element.
QDomElement Primo(const QDomElement &base, const QString &percorso);
// The same from the document ("//A/B/C").
QDomElement PrimoNelDocumento(const QDomDocument &doc, const QString &percorso);
// Every element that the path reaches from the document, in document order.
QList<QDomElement> Tutti(const QDomDocument &doc, const QString &percorso);

// The element the path reaches; a missing one is a failure that names the path.
QDomElement Richiesto(const QDomElement &base, const QString &percorso);
// Replaces the whole content of the element at the path with the text.
void ScriviTesto(const QDomElement &base, const QString &percorso, const QString &testo);
// A new child element with a text, appended last.
QDomElement Aggiungi(QDomElement padre, const QString &nome, const QString &testo = {});

// Loads an XML file whatever single-byte encoding it declares; false with the reason. The file's
// own declaration (with the blanks after it) is kept apart, as it stood, for the save.
bool Carica(QDomDocument &doc, const QString &percorso, QString *errore, QString *dichiarazione = nullptr);
// Writes the declaration and the document without added white space, in the encoding the
// declaration names, replacing the file only once it is complete.
bool Salva(const QDomDocument &doc, const QString &dichiarazione, const QString &percorso, QString *errore);

} // namespace esportazione::dom
