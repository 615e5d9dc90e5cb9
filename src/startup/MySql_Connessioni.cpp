#include "startup/MySql.h"

#include "platform/ClientReader.h"
#include "platform/Odbc.h"
#include "platform/ServerLink.h"
#include "platform/UiPort.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/Installazione.h"
#include "startup/MySql_Diretta.h"
#include "startup/MySql_Nodi.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <map>
#include <memory>
#include <utility>

namespace MySql {

namespace {

// Current Qt SQL connection name of each target. A reconnection opens a new connection and only
// replaces the old one when it succeeded.
QMap<int, QString> &nomi()
{
    static QMap<int, QString> m;
    return m;
}

QString nuovoNome(int target)
{
    static int contatore = 0;
    return "zux_target_" + QString::number(target) + "_" + QString::number(++contatore);
}

// Section of the installation file that holds the account of a side database.
QString sezioneTarget(int target)
{
    switch (target) {
    case 2:
        return "presenze";
    case 3:
        return "storico_extra";
    case 4:
        return "autoletture";
    default:
        return {};
    }
}

bool parametriDelTarget(int target, platform::odbc::Params &p, QString &errore)
{
    p.driver = Driver;
    p.option = Option;
    p.port = Port;
    p.server = Server;
    p.user = Login;
    p.password = Pwd;
    switch (target) {
    case 0:
        p.dsn = DSNMain;
        p.database = DBMain;
        return true;
    case 1:
    case 3: {
        const Fuzioni::RecordSede *sede = Fuzioni::SedeDaId(main_prg::Sede_id);
        if (!sede) {
            errore = "Sede_id fuori intervallo [" + main_prg::Sede_id + "]";
            return false;
        }
        p.dsn = sede->sede_DSN;
        p.database = target == 1 ? sede->sede_db : AccountTarget(3).database;
        return true;
    }
    case 2:
    case 4: {
        AccountExtra a = AccountTarget(target);
        p.dsn = a.dsn;
        p.server = a.server;
        p.user = a.user;
        p.password = target == 4 ? QString() : a.password;
        p.database = a.database;
        return true;
    }
    default:
        errore = "target non valido";
        return false;
    }
}

// What a connection of the target is opened with: its account and the TLS settings of its data source.
bool parametri(int target, platform::odbc::Params &p, QString &errore)
{
    if (!parametriDelTarget(target, p, errore))
        return false;
    p.tls = platform::link::tlsOfDataSource(p.dsn);
    return true;
}

// Statements on the branch and side databases give up after 300 seconds.
QString limiteIstruzioni(int target)
{
    return target >= 1 ? QStringLiteral("SET SESSION max_statement_time=300") : QString();
}

bool apri(int target, const QString &nome, const platform::odbc::Params &p, QString &errore)
{
    if (!ApriSuNodi(nome, p, errore))
        return false;
    if (const QString limite = limiteIstruzioni(target); !limite.isEmpty())
        QSqlQuery(QSqlDatabase::database(nome, false)).exec(limite);
    return true;
}

// What each target's connection was opened with and the server it reached
// (platform::link::IdentityQuery), by its Qt SQL connection name: its connection of its own is opened
// with the same parameters and must find the same server. Written on the program's thread; an
// export's reading threads read it while that thread waits for them.
struct Apertura {
    platform::odbc::Params parametri;
    QString identita;
};
QMap<QString, Apertura> &aperte()
{
    static QMap<QString, Apertura> m;
    return m;
}

QString identitaDi(const QString &nome)
{
    QSqlQuery q(QSqlDatabase::database(nome, false));
    if (!q.exec(QString::fromLatin1(platform::link::IdentityQuery)) || !q.next())
        return {};
    return q.value(0).toString();
}

// The connection of its own of each target's one-pass reads, and the target's connection it was
// opened beside; `rifiutata` when beside that one it reached another server (the reads stay there).
struct Diretta {
    std::unique_ptr<platform::client::Connection> connessione;
    QString accanto;
    bool rifiutata = false;
};
std::map<int, Diretta> &dirette()
{
    static std::map<int, Diretta> m;
    return m;
}

// What that connection is opened with: the target's parameters, on the node its connection works on,
// and the server that connection reached.
bool impostazioniDirette(int target, const QString &accanto, platform::client::Settings &s, QString &errore)
{
    const auto a = std::as_const(aperte()).find(accanto);
    if (a == aperte().cend()) {
        errore = "connessione non aperta";
        return false;
    }
    const platform::odbc::Params &p = a->parametri;
    Nodo nodo = NodoDiApertura(accanto);
    if (nodo.host.isEmpty())
        nodo = NodiDelServer(p.server, p.port).value(0, Nodo{p.server, p.port});
    s.account = p;
    s.account.server = nodo.host;
    s.account.port = nodo.porta;
    s.identity = a->identita;
    if (const QString limite = limiteIstruzioni(target); !limite.isEmpty())
        s.session << limite;
    // The server waits this long for a caller still working on a block before it gives the read up.
    s.session << QStringLiteral("SET SESSION net_write_timeout=600");
    return true;
}

} // namespace

bool ParametriConnessione(int target, platform::odbc::Params &p, QString &errore)
{
    return parametri(target, p, errore);
}

AccountExtra AccountTarget(int target)
{
    const QString s = sezioneTarget(target);
    AccountExtra a;
    if (s.isEmpty())
        return a;
    a.dsn = main_prg::ValoreInstallazione(s, "dsn");
    a.server = main_prg::ValoreInstallazione(s, "server", Server);
    a.user = main_prg::ValoreInstallazione(s, "user", Login);
    a.password = main_prg::ValoreInstallazione(s, "password", target == 4 ? QString() : Pwd);
    a.database = main_prg::ValoreInstallazione(s, "database");
    return a;
}

QSqlDatabase Connessione(int target)
{
    const QString name = nomi().value(target);
    if (name.isEmpty() || !QSqlDatabase::contains(name))
        return {};
    return QSqlDatabase::database(name, false);
}

platform::client::Connection *ConnessioneDiretta(int target, QString &errore)
{
    const QString accanto = nomi().value(target);
    Diretta &d = dirette()[target];
    if (d.accanto == accanto && d.connessione && d.connessione->isOpen())
        return d.connessione.get();
    // Another server beside this connection of the target: told once, tried again beside its next one.
    if (d.accanto == accanto && d.rifiutata) {
        errore.clear();
        return nullptr;
    }
    d.connessione.reset();
    d.accanto = accanto;
    // Not read when the target's connection opened (a node too far behind to answer a read).
    if (aperte().contains(accanto) && aperte()[accanto].identita.isEmpty())
        aperte()[accanto].identita = identitaDi(accanto);
    platform::client::Settings s;
    if (!ImpostazioniDirette(target, s, errore))
        return nullptr;
    auto c = std::make_unique<platform::client::Connection>();
    platform::odbc::Failure f;
    if (!c->open(s, f)) {
        d.rifiutata = c->otherServer();
        errore = f.nativeCode.isEmpty() ? f.text : "[" + f.nativeCode + "] " + f.text;
        return nullptr;
    }
    d.connessione = std::move(c);
    return d.connessione.get();
}

bool ImpostazioniDirette(int target, platform::client::Settings &s, QString &errore)
{
    const QString accanto = nomi().value(target);
    if (accanto.isEmpty()) {
        errore = "connessione non aperta";
        return false;
    }
    return impostazioniDirette(target, accanto, s, errore);
}

void ChiudiConnessioneDiretta(int target)
{
    dirette().erase(target);
}

void ChiudiConnessioni()
{
    dirette().clear();
    aperte().clear();
    for (const QString &name : nomi()) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    nomi().clear();
}

// Asked for each reading an export writes: the data source's TLS keys, read from the ODBC files,
// are not needed for the name.
QString NomeDatabase(int target)
{
    platform::odbc::Params p;
    QString errore;
    return parametriDelTarget(target, p, errore) ? p.database : QString();
}

bool InizializzaDsn()
{
    using main_prg::LeggiImpostazione;
    const QString app = main_prg::AppImpostazioni;
    if (Login.isEmpty() || Server.isEmpty()) {
        Driver = LeggiImpostazione(app, "MYSQL", "Driver", "{MySQL ODBC 3.51 Driver}");
        Login = LeggiImpostazione(app, "MYSQL", "Login", "");
        DBMain = LeggiImpostazione(app, "MYSQL", "DBMain", "");
        DSNMain = LeggiImpostazione(app, "MYSQL", "DSNMain", "");
        Option = LeggiImpostazione(app, "MYSQL", "Option", "");
        Pwd = LeggiImpostazione(app, "MYSQL", "Pwd", "");
        Server = LeggiImpostazione(app, "MYSQL", "Server", "");
        Port = LeggiImpostazione(app, "MYSQL", "Port", "3306");
    }
    for (const QString *v : {&Driver, &Login, &DBMain, &DSNMain, &Option, &Server}) {
        if (v->trimmed().isEmpty()) {
            main_prg::MostraMessaggio("#", "Errore InizializzaDsn", "Errore [  ]");
            return false;
        }
    }
    if (Port.trimmed().isEmpty())
        Port = "3306";
    main_prg::LogAvvio("ZUX 4 " + main_prg::Azienda);
    return true;
}

bool Connetti(int target)
{
    platform::odbc::Params p;
    QString errore;
    if (!parametri(target, p, errore)) {
        main_prg::ScriviLog("> Errore di connessione: 0 " + errore);
        if (!parametri(target, p, errore)) {
            main_prg::ScriviLog("> Errore di connessione MySql [" + QString::number(target) + "]: 0 " + errore);
            return false;
        }
    }
    const QString nome = nuovoNome(target);
    if (!apri(target, nome, p, errore)) {
        QSqlDatabase::removeDatabase(nome);
        main_prg::ScriviLog("> Errore di connessione MySql [" + QString::number(target) + "]: " + errore);
        return false;
    }
    aperte()[nome] = {p, identitaDi(nome)};
    const QString vecchio = nomi().value(target);
    nomi()[target] = nome;
    if (!vecchio.isEmpty()) {
        aperte().remove(vecchio);
        {
            QSqlDatabase db = QSqlDatabase::database(vecchio, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(vecchio);
    }
    main_prg::ScriviLog("Connesso !");
    return true;
}

bool ConnettiAParte(int target, const QString &nome, QString &errore)
{
    return ConnettiAParte(target, nome, {}, {}, errore);
}

bool ConnettiAParte(int target, const QString &nome, const QString &utente, const QString &password, QString &errore,
                    Istruzioni istruzioni)
{
    platform::odbc::Params p;
    if (!parametri(target, p, errore))
        return false;
    p.singleStatement = istruzioni == Istruzioni::UnaSola;
    if (!utente.isEmpty()) {
        p.user = utente;
        p.password = password;
    }
    return apri(target, nome, p, errore);
}

bool ApriConnessione(int target)
{
    ui::busy(true);
    bool ok = Connetti(target);
    if (ok)
        ui::busy(false);
    return ok;
}

} // namespace MySql
