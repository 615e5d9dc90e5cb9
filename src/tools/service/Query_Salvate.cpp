/*
 * Keeps a console statement as one line of ANSI text and restores it. Saving passes through
 * CodificaQuery, which picks the plain or the tagged form, and then through the code page; loading
 * cuts the bytes at the first carriage return and lets DecodificaQuery recognise the form by its
 * tag. Neither form leaves a raw line end inside the line, and the cut depends on that.
 */
#include "tools/service/Query_Salvate.h"

#include "platform/Paths.h"
#include "shared/files/TestoAnsi.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace servizio {

namespace {

// Opens the tagged form; an old file never starts so, as its first word is SELECT.
const QString Etichetta = "%%ZUX4%% ";

// A character the file's code page cannot hold: written as "%u" and its four hex digits.
bool oltreAnsi(QChar c)
{
    // Tests one UTF-16 unit at a time by a round trip through the code page, so the halves of a
    // surrogate pair are tried separately.
    return importazione::DaAnsi(importazione::AdAnsi(QString(c))) != QString(c);
}

QString escapa(const QString &t)
{
    QString s;
    for (QChar c : t) {
        // The percent sign must be escaped too: "%41" is stored as "%2541", otherwise it would be
        // read back as "A".
        if (c == '%')
            s += "%25";
        else if (c == '\r')
            s += "%0D";
        else if (c == '\n')
            s += "%0A";
        else if (oltreAnsi(c))
            s += "%u" + QString::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
        else
            s += c;
    }
    return s;
}

// The code at `i` ("%XX" or "%uXXXX"): its character and length; length 0 when there is none.
std::pair<QChar, int> codice(const QString &t, qsizetype i)
{
    const int prefisso = t.mid(i, 2) == u"%u" ? 2 : 1;
    const int cifre = prefisso == 2 ? 4 : 2;
    bool ok = false;
    const ushort valore = t.mid(i + prefisso, cifre).toUShort(&ok, 16);
    // mid() shortens at the end of the text, so a final "%4" still converts; the length test is
    // what rejects it.
    if (!ok || i + prefisso + cifre > t.size())
        return {QChar(), 0};
    return {QChar(valore), prefisso + cifre};
}

QString deescapa(const QString &t)
{
    QString s;
    for (qsizetype i = 0; i < t.size();) {
        const auto [c, lunghezza] = t[i] == '%' ? codice(t, i) : std::pair<QChar, int>{QChar(), 0};
        // A percent sign that opens no valid code is kept as it is, and reading goes on with the
        // next character.
        s += lunghezza > 0 ? c : t[i];
        i += lunghezza > 0 ? lunghezza : 1;
    }
    return s;
}

} // namespace

QString CodificaQuery(const QString &testo)
{
    if (testo.contains('@') || testo.contains('#') || testo.startsWith(Etichetta) ||
        std::any_of(testo.cbegin(), testo.cend(), oltreAnsi))
        return Etichetta + escapa(testo);
    // "a\r\nb" becomes "a@#b". The text holds neither sign of its own here, so the reverse
    // replacement is exact.
    QString s = testo;
    return s.replace('\r', '@').replace('\n', '#');
}

QString DecodificaQuery(const QString &riga)
{
    if (riga.startsWith(Etichetta))
        return deescapa(riga.mid(Etichetta.size()));
    QString s = riga;
    return s.replace('@', '\r').replace('#', '\n');
}

bool NomeQueryValido(const QString &nome)
{
    if (nome.isEmpty() || nome.contains('/') || nome.contains('\\') || nome.contains("..") || nome == ".")
        return false;
    for (QChar c : nome)
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
    return true;
}

bool ScriviQuery(const QString &cartella, const QString &nome, const QString &testo, QString &errore)
{
    if (!NomeQueryValido(nome)) {
        errore = "Nome non valido";
        return false;
    }
    const QByteArray riga = importazione::AdAnsi(CodificaQuery(testo)) + "\r\n";
    return platform::paths::writeWholeFile(QDir(cartella).filePath(nome), riga, "ScriviQuery", &errore);
}

bool LeggiQuery(const QString &percorso, QString &testo, QString &errore)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        errore = f.errorString();
        return false;
    }
    const QByteArray tutto = f.readAll();
    const qsizetype cr = tutto.indexOf('\r');
    // A file without any carriage return is taken whole.
    testo = DecodificaQuery(importazione::DaAnsi(cr < 0 ? tutto : tutto.left(cr)));
    return true;
}

} // namespace servizio
