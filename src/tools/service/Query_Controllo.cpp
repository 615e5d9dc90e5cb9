#include "tools/service/Query_Controllo.h"

#include <QStringList>

namespace servizio {

namespace {

// The statement's words and semicolons outside strings, quoted names and comments, upper-cased.
struct Parole {
    QStringList parole;
    bool dopoPuntoEVirgola = false; // something other than blanks and comments follows a ";"
};

int fineStringa(const QString &t, int i)
{
    const QChar q = t[i];
    for (++i; i < t.size(); ++i) {
        if (t[i] == '\\' && q != '`') {
            ++i;
            continue;
        }
        if (t[i] == q) {
            if (i + 1 < t.size() && t[i + 1] == q) { // a doubled quote stands for itself
                ++i;
                continue;
            }
            return i;
        }
    }
    return int(t.size());
}

int fineCommento(const QString &t, int i)
{
    if (t[i] == '/') {
        const int f = int(t.indexOf("*/", i + 2));
        return f < 0 ? int(t.size()) : f + 1;
    }
    const int f = int(t.indexOf('\n', i));
    return f < 0 ? int(t.size()) : f;
}

bool inizioCommento(const QString &t, int i)
{
    if (t[i] == '#')
        return true;
    const QChar dopo = i + 1 < t.size() ? t[i + 1] : QChar();
    if (t[i] == '/' && dopo == '*')
        return true;
    // "--" opens a comment only before a blank or the end, as the server reads it.
    return t[i] == '-' && dopo == '-' && (i + 2 >= t.size() || t[i + 2].isSpace());
}

Parole leggi(const QString &t)
{
    Parole p;
    bool puntoEVirgola = false;
    QString parola;
    const auto chiudi = [&] {
        if (!parola.isEmpty())
            p.parole << parola.toUpper();
        parola.clear();
    };
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        const bool commento = inizioCommento(t, i);
        if (!commento && !c.isSpace() && puntoEVirgola)
            p.dopoPuntoEVirgola = true;
        if (c == '\'' || c == '"' || c == '`') {
            chiudi();
            i = fineStringa(t, i);
        } else if (commento) {
            chiudi();
            i = fineCommento(t, i);
        } else if (c.isLetterOrNumber() || c == '_' || c == '@' || c == '$') {
            parola += c;
        } else {
            chiudi();
            puntoEVirgola = puntoEVirgola || c == ';';
        }
    }
    chiudi();
    return p;
}

bool contiene(const QStringList &parole, const QStringList &sequenza)
{
    for (int i = 0; i + sequenza.size() <= parole.size(); ++i)
        if (parole.mid(i, sequenza.size()) == sequenza)
            return true;
    return false;
}

ControlloQuery rifiuto(const QString &messaggio)
{
    ControlloQuery c;
    c.messaggio = messaggio;
    return c;
}

} // namespace

QString TestoQuery(const QString &box)
{
    int da = 0, a = int(box.size());
    while (da < a && box[da] == ' ')
        ++da;
    while (a > da && box[a - 1] == ' ')
        --a;
    return box.mid(da, a - da);
}

ControlloQuery ControllaQuery(const QString &testo)
{
    if (testo.isEmpty())
        return rifiuto("Attenzione! Inserire prima la query");
    ControlloQuery c;
    c.ok = true;
    // The reserved words in any case: the counting exports, not a statement for the server.
    const QString alto = testo.toUpper();
    if (alto == "QUERY_VOBY_CONTEGGI_GLOBALI") {
        c.tipo = TipoQuery::ConteggiGlobali;
        return c;
    }
    if (alto == "QUERY_VOBY_CONTEGGI_GLOBALI_COMPLETO") {
        c.tipo = TipoQuery::ConteggiGlobaliCompleto;
        return c;
    }
    if (!alto.startsWith("SELECT") && !alto.startsWith("(SELECT"))
        return rifiuto("Attenzione! la query deve iniziare per SELECT");
    const Parole p = leggi(testo);
    if (p.dopoPuntoEVirgola)
        return rifiuto("Attenzione! Si può eseguire una sola query per volta");
    if (contiene(p.parole, {"INTO", "OUTFILE"}) || contiene(p.parole, {"INTO", "DUMPFILE"}))
        return rifiuto("Attenzione! La query non può scrivere file (INTO OUTFILE, INTO DUMPFILE)");
    if (contiene(p.parole, {"FOR", "UPDATE"}) || contiene(p.parole, {"LOCK", "IN", "SHARE", "MODE"}))
        return rifiuto("Attenzione! La query non può bloccare righe (FOR UPDATE, LOCK IN SHARE MODE)");
    return c;
}

} // namespace servizio
