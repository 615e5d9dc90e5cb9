#include "tools/service/Query_Controllo.h"

#include "tools/service/Query_Lessico.h"

#include <QStringList>
#include <algorithm>

namespace servizio {

namespace {

bool contiene(const QStringList &parole, const QStringList &sequenza)
{
    for (int i = 0; i + sequenza.size() <= parole.size(); ++i)
        if (parole.mid(i, sequenza.size()) == sequenza)
            return true;
    return false;
}

// Tab and line ends belong to a statement; any other control character is refused, so that the
// check never depends on what the server makes of one.
bool conControlli(const QString &t)
{
    return std::any_of(t.cbegin(), t.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control && c != '\t' && c != '\r' && c != '\n';
    });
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
    if (conControlli(testo))
        return rifiuto("Attenzione! La query contiene caratteri di controllo: toglierli e riprovare");
    const LessicoQuery p = LessicoServer(testo);
    if (!p.dubbio.isEmpty())
        return rifiuto(p.dubbio);
    if (p.dopoPuntoEVirgola)
        return rifiuto("Attenzione! Si può eseguire una sola query per volta");
    if (contiene(p.parole, {"INTO", "OUTFILE"}) || contiene(p.parole, {"INTO", "DUMPFILE"}))
        return rifiuto("Attenzione! La query non può scrivere file (INTO OUTFILE, INTO DUMPFILE)");
    if (contiene(p.parole, {"FOR", "UPDATE"}) || contiene(p.parole, {"LOCK", "IN", "SHARE", "MODE"}))
        return rifiuto("Attenzione! La query non può bloccare righe (FOR UPDATE, LOCK IN SHARE MODE)");
    return c;
}

} // namespace servizio
