#include "tools/service/Query_Esecuzione.h"

#include "platform/ClientReader.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/Installazione.h"
#include "startup/MySql.h"
#include "startup/MySql_Diretta.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"

namespace servizio {

namespace {

// The rows as they come, a block at a time from the link.
void leggi(platform::client::Reader &lettore, const OpzioniQuery &o,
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

// What the console's connection is opened with: the branch database's, with the console's account
// where it has one. Only this connection reads big joins, stops at the time limit and cannot
// write; it takes one statement a call.
bool impostazioni(const OpzioniQuery &o, platform::client::Settings &s, QString &errore)
{
    if (!MySql::ImpostazioniDirette(1, s, errore))
        return false;
    if (!o.utente.isEmpty()) {
        s.account.user = o.utente;
        s.account.password = o.password;
    }
    s.session << QStringLiteral("SET SESSION TRANSACTION READ ONLY") << QStringLiteral("SET SESSION SQL_BIG_SELECTS=1")
              << "SET SESSION max_statement_time=" + QString::number(qMax(1, o.tempoMassimoS))
              << QStringLiteral("START TRANSACTION READ ONLY");
    return true;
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
    platform::client::Settings s;
    if (!impostazioni(opzioni, s, r.errore))
        return r;
    // The rows through the client library as the server sends them: the grid keeps its limit, the
    // rest is only counted, so memory holds a block of them whatever the result's size. Closing the
    // connection ends its transaction.
    platform::client::Connection c;
    platform::odbc::Failure f;
    if (!c.open(s, f)) {
        r.errore = f.text;
        return r;
    }
    if (connessione)
        connessione->store(c.id());
    {
        platform::client::Reader lettore(c);
        if (lettore.execute(MySql::prova::Invia(sql, "Query")))
            leggi(lettore, opzioni, ogniRiga, r);
        else
            r.errore = lettore.failure().text;
    }
    if (connessione)
        connessione->store(0);
    r.ok = r.errore.isEmpty();
    return r;
}

bool InterrompiQuery(qint64 id)
{
    return id > 0 && MySql::Esegui(1, "KILL QUERY " + QString::number(id), {}, "InterrompiQuery");
}

} // namespace servizio
