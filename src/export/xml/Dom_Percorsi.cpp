/*
 * Loads XML documents, finds and changes elements by slash-separated paths, and saves them in the
 * encoding they declare. Carica detaches the declaration from the document and Salva puts it in
 * front again, so a caller must carry that text from one to the other. Between the two, Primo
 * walks down from an element and the other searches and the writers build on the same path form. A
 * missing element is a null result in the searches but an exception in Richiesto, and therefore in
 * ScriviTesto.
 */
#include "export/xml/Dom_Percorsi.h"

#include "platform/Paths.h"
#include "platform/WriteProbe.h"
#include "shared/files/TestoAnsi.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace esportazione::dom {

namespace {

QString codificaDichiarata(const QByteArray &inizio)
{
    // The match is anchored at the start and accepts either quote, so an encoding named later in
    // the content is not taken for the declaration. No match gives an empty name, which leads to
    // the path for non-single-byte files.
    static const QRegularExpression re(R"(^\s*<\?xml[^>]*encoding\s*=\s*["']([^"']+)["'])");
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(inizio.left(200)));
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

bool aByteSingolo(const QString &codifica)
{
    return codifica == u"windows-1252" || codifica == u"cp1252" || codifica == u"iso-8859-1" ||
           codifica == u"iso-8859-15" || codifica == u"latin1";
}

} // namespace

QDomElement Primo(const QDomElement &base, const QString &percorso)
{
    QDomElement e = base;
    for (const QString &passo : percorso.split('/', Qt::SkipEmptyParts)) {
        if (e.isNull())
            break;
        // Each step takes the first child of that name and never goes back to try a sibling. An
        // empty path returns the base element itself.
        e = e.firstChildElement(passo);
    }
    return e;
}

QList<QDomElement> Tutti(const QDomDocument &doc, const QString &percorso)
{
    QStringList passi = QString(percorso).remove(QRegularExpression("^/+")).split('/', Qt::SkipEmptyParts);
    QList<QDomElement> trovati;
    if (passi.isEmpty())
        return trovati;
    // The first name is matched at any depth of the document; the remaining steps then go through
    // direct children, keeping all matches of a level.
    const QDomNodeList radici = doc.elementsByTagName(passi.takeFirst());
    QList<QDomElement> livello;
    for (int i = 0; i < radici.size(); ++i)
        livello << radici.at(i).toElement();
    for (const QString &passo : std::as_const(passi)) {
        QList<QDomElement> prossimo;
        for (const QDomElement &e : std::as_const(livello))
            for (QDomElement f = e.firstChildElement(passo); !f.isNull(); f = f.nextSiblingElement(passo))
                prossimo << f;
        livello = prossimo;
    }
    return livello;
}

QDomElement PrimoNelDocumento(const QDomDocument &doc, const QString &percorso)
{
    QStringList passi = QString(percorso).remove(QRegularExpression("^/+")).split('/', Qt::SkipEmptyParts);
    if (passi.isEmpty())
        return {};
    const QString radice = passi.takeFirst();
    const QDomNodeList radici = doc.elementsByTagName(radice);
    for (int i = 0; i < radici.size(); ++i) {
        // Each candidate root is tried until one holds the rest of the path, so a first root
        // lacking it does not end the search.
        const QDomElement e = Primo(radici.at(i).toElement(), passi.join('/'));
        if (!e.isNull())
            return e;
    }
    return {};
}

QDomElement Richiesto(const QDomElement &base, const QString &percorso)
{
    const QDomElement e = Primo(base, percorso);
    if (e.isNull())
        throw ElementoMancante(("elemento mancante nel file: " + percorso).toStdString());
    return e;
}

void ScriviTesto(const QDomElement &base, const QString &percorso, const QString &testo)
{
    QDomElement e = Richiesto(base, percorso);
    // Child elements are removed along with text, so a path ending on a container wipes its whole
    // subtree.
    while (e.hasChildNodes())
        e.removeChild(e.firstChild());
    if (!testo.isEmpty())
        e.appendChild(e.ownerDocument().createTextNode(testo));
}

QDomElement Aggiungi(QDomElement padre, const QString &nome, const QString &testo)
{
    QDomElement e = padre.ownerDocument().createElement(nome);
    if (!testo.isEmpty())
        e.appendChild(padre.ownerDocument().createTextNode(testo));
    padre.appendChild(e);
    return e;
}

bool Carica(QDomDocument &doc, const QString &percorso, QString *errore, QString *dichiarazione)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        *errore = f.errorString();
        return false;
    }
    const QByteArray byte = f.readAll();
    QString messaggio;
    int riga = 0, colonna = 0;
    // Single-byte content is decoded first and parsed as text, so the parser does not have to know
    // the declared encoding; other files are handed over as bytes.
    const bool ok = aByteSingolo(codificaDichiarata(byte))
                        ? doc.setContent(importazione::DaAnsi(byte), &messaggio, &riga, &colonna)
                        : doc.setContent(byte, &messaggio, &riga, &colonna);
    if (!ok) {
        *errore = messaggio + " (riga " + QString::number(riga) + ")";
        return false;
    }
    static const QRegularExpression re(R"(^\s*<\?xml[^>]*\?>\s*)");
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(byte.left(300)));
    if (dichiarazione)
        *dichiarazione = m.hasMatch() ? m.captured(0) : QString();
    // The declaration is written back as the file had it, not as the DOM would form it.
    const QDomNode primo = doc.firstChild();
    // Left in the document, this node would be written by toString as well, giving the saved file
    // two declarations.
    if (primo.isProcessingInstruction() && primo.nodeName() == u"xml")
        doc.removeChild(primo);
    return true;
}

bool Salva(const QDomDocument &doc, const QString &dichiarazione, const QString &percorso, QString *errore)
{
    const QString testo = dichiarazione + doc.toString(-1);
    // The encoding comes from the declaration passed in; an empty one means UTF-8.
    const QString codifica = codificaDichiarata(dichiarazione.toLatin1());
    const QByteArray byte = aByteSingolo(codifica) ? importazione::AdAnsi(testo) : testo.toUtf8();
    QSaveFile f(percorso);
    // The target is replaced by commit alone. An open or a short write that fails stops the chain
    // before it, leaving an existing file as it was.
    if (!f.open(QIODevice::WriteOnly) || platform::writeprobe::write(f, byte) != byte.size() || !f.commit()) {
        *errore = platform::paths::writeError(f);
        return false;
    }
    return true;
}

} // namespace esportazione::dom
