#include "startup/MySql.h"

#include "startup/MySql_Nodi.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QCoreApplication>

namespace MySql {

namespace {

// The address carries the database account: it is built here and never logged.
QString indirizzoQueryWeb(int target, const QString &istruzione)
{
    using platform::encodeQueryValue;
    const QString base = main_prg::ftp_host.left(4) == "http" ? main_prg::ftp_host : main_prg::ftp_dir;
    QString a = base + "esegui_query.php?server=" + encodeQueryValue(ServerInUso());
    if (target == 0 || target == 1)
        a += "&db=" + encodeQueryValue(NomeDatabase(target));
    a += "&login=" + encodeQueryValue(Login) + "&password=" + encodeQueryValue(Pwd);
    a += "&query=" + encodeQueryValue(istruzione);
    return a;
}

QString senzaPassword(QString testo)
{
    if (!Pwd.isEmpty())
        testo.replace(Pwd, "***");
    return testo;
}

// A word of an answer: letters, digits and "_" ("NOT_OK" is one word, "NOT OK" two).
bool carattereDiParola(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

QStringList paroleDellaRisposta(const QString &risposta)
{
    QStringList parole;
    QString parola;
    for (const QChar c : risposta) {
        if (carattereDiParola(c)) {
            parola += c;
        } else if (!parola.isEmpty()) {
            parole << parola;
            parola.clear();
        }
    }
    if (!parola.isEmpty())
        parole << parola;
    return parole;
}

} // namespace

bool RispostaOk(const QString &risposta)
{
    const QStringList parole = paroleDellaRisposta(risposta);
    bool ok = false;
    for (qsizetype i = 0; i < parole.size(); ++i) {
        const QString maiuscola = parole[i].toUpper();
        if (maiuscola == u"ERROR" || maiuscola == u"ERRORE")
            return false;
        if (parole[i] != u"OK")
            continue;
        const QString prima = i > 0 ? parole[i - 1].toUpper() : QString();
        if (prima == u"NOT" || prima == u"NON")
            return false;
        ok = true;
    }
    return ok;
}

platform::HttpResult LeggiPaginaWeb(const QString &indirizzo, int tempoMassimoMs, const QStringList &intestazioni)
{
    platform::Timeouts limiti;
    limiti.totalMs = tempoMassimoMs;
    platform::HttpClient http(limiti);
    // The splash window keeps repainting while the page works.
    http.setProgress([](qint64, qint64) {
        QCoreApplication::processEvents();
        return true;
    });
    return http.get(indirizzo, intestazioni);
}

bool EXE_QUERY_WEB(int target, const QString &istruzione)
{
    const QString errore =
        "### Errore EXE_QUERY_WEB [ %1 ] con target= " + QString::number(target) + " e query= " + istruzione;
    if (main_prg::ftp_host.trimmed().isEmpty() && main_prg::ftp_dir.trimmed().isEmpty()) {
        main_prg::ScriviLog(errore.arg("indirizzo del sito non configurato"));
        return false;
    }
    const platform::HttpResult r = LeggiPaginaWeb(indirizzoQueryWeb(target, istruzione), TempoMassimoQueryWebMs);
    if (!r.ok) {
        main_prg::ScriviLog(errore.arg(senzaPassword(r.error)));
        return false;
    }
    const QString corpo = r.innerBodyText();
    // An empty answer is no proof that the statement ran.
    if (corpo.trimmed().isEmpty() || corpo.toUpper().contains("ERROR")) {
        main_prg::ScriviLog("### ERRORE ESECUZIONE QUERY SUL WEB. E' incorso un errore imprevisto in importazione "
                            "della lavorazione sul WEB [ " +
                            senzaPassword(corpo) + " ]");
        return false;
    }
    main_prg::ScriviLog("Query Web eseguita con successo");
    return true;
}

} // namespace MySql
