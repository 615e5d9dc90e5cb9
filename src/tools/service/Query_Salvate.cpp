#include "tools/service/Query_Salvate.h"

#include "shared/TestoAnsi.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace servizio {

namespace {

// Opens the tagged form; an old file never starts so, as its first word is SELECT.
const QString Etichetta = "%%ZUX4%% ";

QString escapa(const QString &t)
{
    QString s;
    for (QChar c : t) {
        if (c == '%')
            s += "%25";
        else if (c == '\r')
            s += "%0D";
        else if (c == '\n')
            s += "%0A";
        else
            s += c;
    }
    return s;
}

QString deescapa(const QString &t)
{
    QString s;
    for (int i = 0; i < t.size(); ++i) {
        bool ok = false;
        const ushort codice = t[i] == '%' && i + 2 < t.size() ? t.mid(i + 1, 2).toUShort(&ok, 16) : 0;
        if (ok) {
            s += QChar(codice);
            i += 2;
        } else {
            s += t[i];
        }
    }
    return s;
}

} // namespace

QString CodificaQuery(const QString &testo)
{
    if (testo.contains('@') || testo.contains('#'))
        return Etichetta + escapa(testo);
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
    QSaveFile f(QDir(cartella).filePath(nome));
    if (f.open(QIODevice::WriteOnly) && f.write(riga) == riga.size() && f.commit())
        return true;
    errore = f.errorString();
    return false;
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
    testo = DecodificaQuery(importazione::DaAnsi(cr < 0 ? tutto : tutto.left(cr)));
    return true;
}

} // namespace servizio
