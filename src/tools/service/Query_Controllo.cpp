#include "tools/service/Query_Controllo.h"

#include "tools/service/Query_Funzioni.h"
#include "tools/service/Query_Lessico.h"

#include <QStringList>
#include <algorithm>

namespace servizio {

namespace {

// The words of `sequenza` in `parole` in their order, whatever stands between them.
bool inOrdine(const QStringList &parole, const QStringList &sequenza)
{
    qsizetype k = 0;
    for (const QString &p : parole)
        if (k < sequenza.size() && p == sequenza[k])
            ++k;
    return k == sequenza.size();
}

// The words of `sequenza` one after the other in `parole`.
bool diSeguito(const QStringList &parole, const QStringList &sequenza)
{
    for (qsizetype k = 0; k + sequenza.size() <= parole.size(); ++k)
        if (parole.mid(k, sequenza.size()) == sequenza)
            return true;
    return false;
}

// The words that read or write a file of the database server: refused wherever they stand, also in a
// text, a name or a comment, so that no reading of the statement can bring them into its code.
bool nominaFile(const QString &alto)
{
    for (const char *parola : {"OUTFILE", "DUMPFILE", "LOAD_FILE"})
        if (alto.contains(QLatin1String(parola)))
            return true;
    return false;
}

// Why one reading of the statement is refused; empty when it passes.
QString rifiutoLettura(const LessicoQuery &p, const LunghezzeColonne &colonne)
{
    if (!p.dubbio.isEmpty())
        return p.dubbio;
    if (p.dopoPuntoEVirgola)
        return "Attenzione! Si può eseguire una sola query per volta";
    if (inOrdine(p.parole, {"FOR", "UPDATE"}) || inOrdine(p.parole, {"LOCK", "SHARE", "MODE"}))
        return "Attenzione! La query non può bloccare righe (FOR UPDATE, LOCK IN SHARE MODE)";
    for (const Chiamata &k : p.chiamate)
        if (const QString perche = RifiutoChiamata(p, k); !perche.isEmpty())
            return perche;
    if (const QString perche = RifiutoTesti(p, colonne); !perche.isEmpty())
        return perche;
    // A recursive query builds its texts a row at a time, past any bound the statement shows.
    if (p.parole.contains(QLatin1String("RECURSIVE")))
        return "Attenzione! La query non può usare WITH RECURSIVE";
    if (diSeguito(p.parole, {"NEXT", "VALUE", "FOR"}) || diSeguito(p.parole, {"PREVIOUS", "VALUE", "FOR"}))
        return "Attenzione! La query non può usare una sequenza (NEXT VALUE FOR, PREVIOUS VALUE FOR)";
    return {};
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

ControlloQuery ControllaQuery(const QString &testo, const std::function<LunghezzeColonne()> &leggiColonne)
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
    if (nominaFile(alto))
        return rifiuto("Attenzione! La query non può scrivere file né leggere file del server (OUTFILE, DUMPFILE, "
                       "LOAD_FILE): queste parole non sono ammesse neppure in un testo o in un commento");
    // Every reading the server's sql_mode may give must pass; the default one says why it does not.
    // The columns' types are read only for a statement that needs them; unread, none is known.
    const LessicoQuery lessico = LessicoServer(testo);
    LunghezzeColonne colonne;
    if (leggiColonne && std::any_of(std::cbegin(ModiServer), std::cend(ModiServer),
                                    [&](const ModoServer &m) { return SostituisceTesti(LessicoServer(testo, m)); }))
        colonne = leggiColonne();
    const QString predefinito = rifiutoLettura(lessico, colonne);
    if (!predefinito.isEmpty())
        return rifiuto(predefinito);
    for (const ModoServer &m : ModiServer)
        if (!rifiutoLettura(LessicoServer(testo, m), colonne).isEmpty())
            return rifiuto("Attenzione! La query contiene una barra rovesciata (\\) in un testo, che il server "
                           "può leggere in altro modo secondo il suo sql_mode: per un apice dentro un testo "
                           "scrivere due apici ('')");
    return c;
}

} // namespace servizio
