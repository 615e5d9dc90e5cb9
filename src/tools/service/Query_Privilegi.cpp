#include "tools/service/Query_Privilegi.h"

#include "startup/MySql.h"
#include "tools/console_tables.h"

#include <QRegularExpression>
#include <algorithm>

namespace servizio {

namespace {

// "GRANT <privileges> ON <database>.<table> TO <account>"; a role granted has no "ON", and its
// privileges, when it is active, come in lines of their own.
const QRegularExpression Concessione(QStringLiteral("^GRANT (.+?) ON (.+?) TO "));
// The columns of a privilege given on some columns only: "SELECT (`a`, `b`)".
const QRegularExpression Colonne(QStringLiteral("\\([^)]*\\)"));

void valuta(const QString &riga, PrivilegiConsole &p)
{
    const QRegularExpressionMatch m = Concessione.match(riga);
    if (!m.hasMatch())
        return;
    const QString oggetto = m.captured(2).trimmed();
    const bool ovunque = oggetto == "*.*";
    const bool delServer = oggetto.startsWith("`mysql`.", Qt::CaseInsensitive);
    QString elenco = m.captured(1).toUpper();
    elenco.remove(Colonne);
    for (const QString &voce : elenco.split(',')) {
        const QString privilegio = voce.simplified();
        if (privilegio == "USAGE")
            continue;
        if (privilegio == "SELECT") {
            p.oltreSelect = p.oltreSelect || ovunque || delServer;
            continue;
        }
        p.oltreSelect = true;
        p.file = p.file || privilegio == "FILE" || (ovunque && privilegio.startsWith("ALL"));
    }
    p.oltreSelect = p.oltreSelect || riga.contains("WITH GRANT OPTION", Qt::CaseInsensitive);
}

} // namespace

PrivilegiConsole ValutaPrivilegi(const QStringList &concessioni)
{
    PrivilegiConsole p;
    p.letti = !concessioni.isEmpty();
    for (const QString &riga : concessioni)
        valuta(riga.trimmed(), p);
    return p;
}

namespace {

// The lines of the list the setup scripts grant from, each cut at its blanks.
const QList<QStringList> &righeElenco()
{
    static const QList<QStringList> righe = [] {
        QList<QStringList> r;
        for (const QString &riga : QString::fromUtf8(TabelleConsole).split('\n'))
            r.append(riga.split(' ', Qt::SkipEmptyParts));
        return r;
    }();
    return righe;
}

} // namespace

const QList<Segreto> &SegretiProgramma()
{
    // "secret database table column what it holds".
    static const QList<Segreto> s = [] {
        QList<Segreto> r;
        for (const QStringList &parti : righeElenco()) {
            if (parti.size() >= 5 && parti[0] == u"secret")
                r.append({parti[2], parti[3], QStringList(parti.mid(4)).join(' '), parti[1] == u"site"});
        }
        return r;
    }();
    return s;
}

QString VistaDellaTabella(const QString &errore)
{
    // "SELECT command denied to user 'u'@'h' for table `db`.`t`" (older servers: for table 't'); a
    // view of the program read with the invoker's rights (letture_view over letture), granted by an
    // older setup: "View 'db.t' references invalid table(s) or column(s) or function(s) or
    // definer/invoker of view lack rights to use them".
    static const QRegularExpression negato(
        QStringLiteral("SELECT command denied to user .* for table (?:`[^`]*`\\.)?[`']([^`']+)[`']"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression vistaSenzaDiritti(
        QStringLiteral("View '(?:[^'.]*\\.)?([^'.]+)' references invalid table"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = negato.match(errore);
    if (!m.hasMatch())
        m = vistaSenzaDiritti.match(errore);
    if (!m.hasMatch())
        return {};
    const QString letta = m.captured(1);
    // The program's views of a table are named "<table>_view" and read all of it.
    const bool vistaDelProgramma = letta.endsWith(u"_view");
    const QString tabella = vistaDelProgramma ? letta.chopped(5) : letta;
    const QString vista = tabella + "_console";
    // "database table": the view is granted in the table's place.
    if (std::none_of(righeElenco().cbegin(), righeElenco().cend(),
                     [&vista](const QStringList &parti) { return parti.size() == 2 && parti[1] == vista; }))
        return {};
    for (const Segreto &s : SegretiProgramma())
        if (s.tabella == tabella)
            return (vistaDelProgramma ? "La vista " + letta + " legge la tabella " + tabella + ", che contiene "
                                      : "La tabella " + tabella + " contiene ") +
                   s.cosa + ", che la console non legge: le sue altre colonne si leggono da " + vista +
                   " (per esempio select * from " + vista + " where ...).";
    return {};
}

namespace {

QString traInversi(const QString &nome)
{
    return "`" + QString(nome).replace('`', "``") + "`";
}

// The statement that reaches a secret column as a statement of the console would: a join USING a
// column the account may not read, but whose table it may, still compares it.
QString provaSegreto(const Segreto &s)
{
    const QString colonna = traInversi(s.colonna);
    // A branch's table is the console connection's own database's.
    const QString tabella = s.sede ? traInversi(s.tabella) : traInversi(MySql::DBMain) + "." + traInversi(s.tabella);
    return "SELECT 1 FROM " + tabella + " JOIN (SELECT NULL AS " + colonna + ") zux_prova USING (" + colonna +
           ") LIMIT 0";
}

// "a, b e c"
QString elenco(const QStringList &voci)
{
    if (voci.size() < 2)
        return voci.join(QString());
    return QStringList(voci.mid(0, voci.size() - 1)).join(", ") + " e " + voci.last();
}

} // namespace

PrivilegiConsole LeggiPrivilegiConsole(const OpzioniQuery &opzioni)
{
    // On the connection a statement of the console runs on: through the ODBC driver the server refused
    // the same join, which the console's own connection gets through.
    QStringList sql{"SHOW GRANTS"};
    for (const Segreto &s : SegretiProgramma())
        sql << provaSegreto(s);
    const QVector<RisultatoQuery> r = EseguiQueryInSequenza(sql, opzioni);
    QStringList righe;
    for (const QStringList &riga : r[0].righe)
        righe << riga.value(0);
    PrivilegiConsole p = ValutaPrivilegi(righe);
    // Refused (or no such column): out of its reach.
    for (qsizetype i = 0; i < SegretiProgramma().size(); ++i)
        if (r[i + 1].ok)
            p.segreti << SegretiProgramma()[i].tabella + "." + SegretiProgramma()[i].colonna;
    return p;
}

QString AvvisoPrivilegi(const PrivilegiConsole &p, const OpzioniQuery &opzioni)
{
    if (p.letti && !p.file && !p.oltreSelect && p.segreti.isEmpty())
        return {};
    const QString account = opzioni.utente.isEmpty() || opzioni.utente == MySql::Login
                                ? "l'account principale del programma (" + MySql::Login + ")"
                                : "l'account " + opzioni.utente;
    QStringList puo, cosa, tabelle;
    if (!p.letti)
        puo << "di cui non è stato possibile leggere i privilegi (SHOW GRANTS)";
    if (p.file)
        puo << "ha il privilegio FILE (leggere e scrivere i file del server del database)";
    for (const Segreto &s : SegretiProgramma()) {
        if (p.segreti.contains(s.tabella + "." + s.colonna) && !cosa.contains(s.cosa))
            cosa << s.cosa;
        if (!tabelle.contains(s.tabella))
            tabelle << s.tabella;
    }
    if (!cosa.isEmpty())
        puo << "può leggere " + elenco(cosa) + " (" + elenco(p.segreti) + ")";
    if (p.oltreSelect && !p.file)
        puo << "ha altri privilegi oltre al SELECT sui database del programma";
    const QString chi = p.letti ? ", che " : ", ";
    return "Attenzione! La console esegue le query con " + account + chi + elenco(puo) +
           ". Dare alla console un account suo, con il solo SELECT sulle tabelle dei database del programma e "
           "nessun privilegio sulle tabelle " +
           elenco(tabelle) +
           " (un privilegio sulle sole altre colonne non basta: un join le confronta tutte), senza FILE, e "
           "indicarlo nel file dell'installazione (installazione.ini, sezione query, chiavi utente e password): "
           "vedere la guida docs/database-server.md, \"Using the firm's own database server\".";
}

} // namespace servizio
