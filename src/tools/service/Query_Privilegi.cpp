#include "tools/service/Query_Privilegi.h"

#include "startup/MySql.h"
#include "startup/MySql_Prova.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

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

PrivilegiConsole LeggiPrivilegiConsole(const OpzioniQuery &opzioni)
{
    const QString nome = "zux_query_privilegi_" + QString::number(quintptr(QThread::currentThreadId()));
    QString errore;
    QStringList righe;
    if (MySql::ConnettiAParte(1, nome, opzioni.utente, opzioni.password, errore, MySql::Istruzioni::UnaSola)) {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        bool password = false;
        {
            QSqlQuery q(db);
            if (q.exec(MySql::prova::Invia("SHOW GRANTS", "PrivilegiConsole")))
                while (q.next())
                    righe << q.value(0).toString();
            // Refused (or no such table): the account cannot read them.
            password = q.exec(MySql::prova::Invia(
                "SELECT `password` FROM `" + QString(MySql::DBMain).replace('`', "``") + "`.utilizzatori LIMIT 0",
                "PrivilegiConsole"));
        }
        db.close();
        QSqlDatabase::removeDatabase(nome);
        PrivilegiConsole p = ValutaPrivilegi(righe);
        p.password = password;
        return p;
    }
    QSqlDatabase::removeDatabase(nome);
    return ValutaPrivilegi(righe);
}

QString AvvisoPrivilegi(const PrivilegiConsole &p, const OpzioniQuery &opzioni)
{
    if (p.letti && !p.file && !p.oltreSelect && !p.password)
        return {};
    const QString account = opzioni.utente.isEmpty() || opzioni.utente == MySql::Login
                                ? "l'account principale del programma (" + MySql::Login + ")"
                                : "l'account " + opzioni.utente;
    QString testo = "Attenzione! La console esegue le query con " + account;
    if (!p.letti)
        testo += ", di cui non è stato possibile leggere i privilegi (SHOW GRANTS).";
    else if (p.file)
        testo += ", che ha il privilegio FILE (leggere e scrivere i file del server del database).";
    else if (p.password)
        testo += ", che può leggere le password degli utenti del programma (colonna password della tabella "
                 "utilizzatori).";
    else
        testo += ", che ha altri privilegi oltre al SELECT sui database del programma.";
    return testo + " Dare alla console un account suo, con il solo SELECT sui database del programma (per la "
                   "tabella utilizzatori su ogni colonna tranne password) e senza FILE, e indicarlo nel file "
                   "dell'installazione (installazione.ini, sezione query, chiavi utente "
                   "e password): vedere la guida docs/database-server.md, \"Using the firm's own database server\".";
}

} // namespace servizio
