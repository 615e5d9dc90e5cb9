#include "tools/service/Query_Esecuzione.h"

#include "platform/OdbcReader.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/Installazione.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace servizio {

namespace {

[[nodiscard]] bool esegui(QSqlDatabase &db, const QString &sql, QString &errore)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    errore = q.lastError().text();
    return false;
}

qint64 idConnessione(QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec("select connection_id()") && q.next() ? q.value(0).toLongLong() : 0;
}

// The rows as they come, a block at a time from the driver.
void leggi(platform::odbc::BoundReader &lettore, const OpzioniQuery &o,
           const std::function<void(const QStringList &)> &ogniRiga, RisultatoQuery &r)
{
    const QList<platform::odbc::Column> &colonne = lettore.columns();
    for (const platform::odbc::Column &c : colonne)
        r.colonne << c.name;
    if (ogniRiga)
        ogniRiga(r.colonne);
    platform::odbc::Rows blocco(int(colonne.size()));
    for (; lettore.fetch(blocco); blocco.clear())
        for (qsizetype k = 0; k < blocco.count(); ++k) {
            QStringList riga;
            riga.reserve(colonne.size());
            for (int c = 0; c < int(colonne.size()); ++c)
                riga << (blocco.isNull(k, c)
                             ? QString()
                             : Fuzioni::TXT(platform::odbc::toVariant(colonne[c].kind, blocco.cell(k, c))));
            ++r.totale;
            if (ogniRiga)
                ogniRiga(riga);
            if (r.righe.size() < o.limiteRighe)
                r.righe.append(std::move(riga));
        }
    // A statement stopped by its time limit or by the operator ends its rows with an error.
    if (lettore.failed())
        r.errore = lettore.failure().text;
}

void esegui(QSqlDatabase &db, const QString &sql, const OpzioniQuery &o,
            const std::function<void(const QStringList &)> &ogniRiga, std::atomic<qint64> *connessione,
            RisultatoQuery &r)
{
    // Only this connection reads big joins, stops at the time limit and cannot write.
    for (const QString &s : {QString("SET SESSION TRANSACTION READ ONLY"), QString("SET SESSION SQL_BIG_SELECTS=1"),
                             "SET SESSION max_statement_time=" + QString::number(qMax(1, o.tempoMassimoS)),
                             QString("START TRANSACTION READ ONLY")})
        if (!esegui(db, s, r.errore))
            return;
    if (connessione)
        connessione->store(idConnessione(db));
    platform::odbc::BoundReader lettore(db);
    if (lettore.execute(sql))
        leggi(lettore, o, ogniRiga, r);
    else
        r.errore = lettore.failure().text;
    if (connessione)
        connessione->store(0);
    // The transaction was read-only: nothing to undo, whatever the answer.
    QString ignorato;
    (void)esegui(db, "ROLLBACK", ignorato);
}

} // namespace

OpzioniQuery OpzioniQueryImpostate()
{
    OpzioniQuery o;
    const auto leggi = [](const char *chiave, int predefinito) {
        return main_prg::LeggiImpostazione(main_prg::AppWorkstation, "QUERY", chiave, QString::number(predefinito))
            .toInt();
    };
    o.limiteRighe = qMax(1, leggi("RigheMassime", o.limiteRighe));
    o.tempoMassimoS = qMax(1, leggi("TempoMassimoSecondi", o.tempoMassimoS));
    o.utente = main_prg::ValoreInstallazione("query", "utente").trimmed();
    o.password = main_prg::ValoreInstallazione("query", "password");
    return o;
}

void AvvisaAccountPrincipale(const OpzioniQuery &opzioni)
{
    if (!opzioni.utente.isEmpty() && opzioni.utente != MySql::Login)
        return;
    static QString avvisata;
    const QString sessione =
        QString::number(main_prg::IdUtilizzatore) + "/" + main_prg::NomeUtilizzatore + "/" + MySql::Login;
    if (sessione == avvisata)
        return;
    avvisata = sessione;
    main_prg::ScriviLog("### Attenzione: la console delle query usa l'account principale del programma (" +
                        MySql::Login +
                        "). Dare alla console un account suo (installazione, sezione query) con il solo SELECT "
                        "sui database del programma e senza privilegio FILE");
}

RisultatoQuery EseguiQueryLettura(const QString &sql, const OpzioniQuery &opzioni,
                                  const std::function<void(const QStringList &)> &ogniRiga,
                                  std::atomic<qint64> *connessione)
{
    RisultatoQuery r;
    const QString nome = "zux_query_" + QString::number(quintptr(QThread::currentThreadId()));
    if (!MySql::ConnettiAParte(1, nome, opzioni.utente, opzioni.password, r.errore, MySql::Istruzioni::UnaSola))
        return r;
    {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        esegui(db, sql, opzioni, ogniRiga, connessione, r);
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    r.ok = r.errore.isEmpty();
    return r;
}

bool InterrompiQuery(qint64 id)
{
    return id > 0 && MySql::Esegui(1, "KILL QUERY " + QString::number(id), {}, "InterrompiQuery");
}

} // namespace servizio
