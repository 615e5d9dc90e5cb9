#include "startup/MySql.h"

#include "platform/ClientReader.h"
#include "platform/EventLevel.h"
#include "platform/OdbcReader.h"
#include "platform/OdbcText.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql_Atteso.h"
#include "startup/MySql_Chiamata.h"
#include "startup/MySql_Contrassegno.h"
#include "startup/MySql_Diretta.h"
#include "startup/MySql_Incerto.h"
#include "startup/MySql_Nodi.h"
#include "startup/MySql_Parole.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <map>
#include <memory>
#include <utility>

namespace MySql {

namespace {
// The names of a call without a contesto of its caller's (MySql_Chiamata.h keeps a pointer to it).
const QString ChiamataApriRecordset = QStringLiteral("ApriRecordset");
const QString ChiamataEseguiQuery = QStringLiteral("EseguiQuery");
// Open transaction depth per target. A reconnection would leave the transaction behind, so no
// statement is sent again while one is open.
QMap<int, int> &profondita()
{
    static QMap<int, int> m;
    return m;
}
bool inTransazione(int target)
{
    return profondita().value(target) > 0;
}
// An inner guard left without Commit() dooms the whole transaction of its target.
QMap<int, bool> &annullata()
{
    static QMap<int, bool> m;
    return m;
}
// A statement of the open transaction failed and its caller had not said it might: the rest of
// the work may count on what it should have done, so the transaction is not committed. The first
// such failure, for the commit's refusal.
QMap<int, QString> &fallite()
{
    static QMap<int, QString> m;
    return m;
}
// Failures that the callers of the target have said they expect (ErroreAtteso), nested: all of
// them, and those that are not to mark the run either.
QMap<int, int> &attesi()
{
    static QMap<int, int> m;
    return m;
}
QMap<int, int> &senzaSegno()
{
    static QMap<int, int> m;
    return m;
}
// The server rolled the open transaction of the target back for a conflict: what its statements
// still write would land outside it, so it may not be committed, only begun again.
QMap<int, bool> &conflitti()
{
    static QMap<int, bool> m;
    return m;
}
// The open transaction of the target has set its mark on the server (before its first statement):
// its commit asks for it first. A transaction that ran nothing costs nothing more.
QMap<int, bool> &contrassegnata()
{
    static QMap<int, bool> m;
    return m;
}
// The last commit of the target lost its answer and nothing told whether it was performed.
QMap<int, bool> &incerti()
{
    static QMap<int, bool> m;
    return m;
}
// The last commit of the target lost its answer and was found not performed.
QMap<int, bool> &nonEseguiti()
{
    static QMap<int, bool> m;
    return m;
}
// What settles a commit of the target whose answer was lost (AccertamentoDelCommit).
QMap<int, Accertamento> &accertamenti()
{
    static QMap<int, Accertamento> m;
    return m;
}
// The event level each target's open transaction was begun at. While the event loop turns inside it
// (a progress bar, a message box), what the loop delivers, unless it is for a question the
// transaction's work asked, is another work: on the same connection its statements would become part
// of this transaction, rolled back with it and dooming it with their own failures. Its writes and its
// transactions are refused instead.
std::map<int, std::unique_ptr<platform::events::Hold>> &tenute()
{
    static std::map<int, std::unique_ptr<platform::events::Hold>> m;
    return m;
}
// The application's thread, the one that shows boxes, delivers the windows' events and holds the
// program's transactions.
bool sulFiloDelProgramma()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}
bool daUnAltroLavoro(int target)
{
    if (!sulFiloDelProgramma())
        return false;
    const auto t = tenute().find(target);
    return t != tenute().end() && platform::events::insideAnotherWork(t->second->level());
}
bool perduto(Guasto g)
{
    return g == Guasto::ConnessioneAssente || g == Guasto::ConnessionePersaPrima || g == Guasto::EsitoIgnoto;
}
} // namespace

// ---- failures ---------------------------------------------------------------------------------

Guasto ClassificaErrore(const QSqlDatabase &db, const QString &codiceNativo, const QString &testo)
{
    if (!db.isValid() || !db.isOpen())
        return Guasto::ConnessioneAssente;
    // A connection whose server died and came back gives no statement a handle any more: the driver
    // fails it before sending it, with neither code nor text.
    if (codiceNativo.trimmed().isEmpty() && testo.trimmed().isEmpty())
        return Guasto::ConnessionePersaPrima;
    const QString t = testo.toLower();
    // 2006: the server went away before the statement was sent; 2002/2003/2055: no link at all;
    // 5014: the driver could not write the statement to the link.
    if (codiceNativo.contains("2006") || codiceNativo.contains("2002") || codiceNativo.contains("2003") ||
        codiceNativo.contains("2055") || codiceNativo.contains("5014") || t.contains("gone away") ||
        t.contains("can't connect") || t.contains("not connected") || t.contains("connection not open") ||
        t.contains("write error"))
        return Guasto::ConnessionePersaPrima;
    // 2013: the link broke while the statement ran; whether it took effect is unknown.
    if (codiceNativo.contains("2013") || t.contains("lost connection") || codiceNativo.contains("08S01"))
        return Guasto::EsitoIgnoto;
    if (codiceNativo.contains("1213") || codiceNativo.contains("40001") || t.contains("deadlock found"))
        return Guasto::Conflitto;
    return Guasto::ErroreSql;
}

namespace {

struct Esito {
    bool ok = false;
    Guasto guasto = Guasto::Nessuno;
    QString descrizione;
    bool propria = false; // a read on the target's connection of its own
};

// Links found lost on any target. When the server of one target died, the others' links, idle since,
// are dead too: each is checked before its next write, so that the write is not the statement that
// finds out (it could not tell whether it ran).
int &perdite()
{
    static int n = 0;
    return n;
}

Esito fallito(const QSqlDatabase &db, const QSqlError &e)
{
    Esito r;
    r.descrizione = e.text();
    r.guasto = ClassificaErrore(db, e.nativeErrorCode(), e.text());
    if (r.guasto == Guasto::ConnessionePersaPrima || r.guasto == Guasto::EsitoIgnoto)
        ++perdite();
    UltimoErrore = ErroreDelDriver(e.nativeErrorCode(), e.text());
    return r;
}

// The statement with its values put in; a statement whose values do not fit its "?" is never sent.
Esito completa(const QString &istruzione, const QVariantList &parametri, QString &sql)
{
    Esito r;
    sql = istruzione;
    if (!parametri.isEmpty() && !SostituisciParametri(istruzione, parametri, sql)) {
        r.guasto = Guasto::ErroreSql;
        r.descrizione = "numero di parametri errato";
        UltimoErrore = r.descrizione;
        return r;
    }
    r.ok = true;
    return r;
}

// A read the driver failed, told as a failed statement is; a cluster node that gave up waiting for
// the others is told so, not as the lock its refusal names.
Esito letturaFallita(int target, const platform::odbc::RowReader &lettore)
{
    platform::odbc::Failure f = lettore.failure();
    QString ritardo;
    if (f.nativeCode.split(';').contains(QLatin1String("1205")))
        if (const QString nodo = NodoInRitardo(target); !nodo.isEmpty()) {
            main_prg::ScriviLog("Lettura non riuscita sul nodo " + nodo + " in ritardo [ " + f.text + " ]");
            ritardo = "il nodo del cluster " + nodo +
                      " è in ritardo sugli altri nodi e non ha ricevuto in tempo i dati già registrati";
            f.text = ritardo;
        }
    Esito r = fallito(Connessione(target), QSqlError({}, f.text, QSqlError::StatementError, f.nativeCode));
    // The server's words for 1205 name a lock: here there is none.
    if (!ritardo.isEmpty())
        UltimoErrore = "[1205] " + ritardo;
    return r;
}

// Runs the statement with its values put in; `righe` the rows it changed.
Esito prepara(QSqlDatabase &db, const QString &istruzione, const QVariantList &parametri, qint64 *righe)
{
    QString sql;
    if (Esito e = completa(istruzione, parametri, sql); !e.ok)
        return e;
    const platform::odbc::Executed x = platform::odbc::execute(db, prova::Invia(sql, istruzione, "EseguiQuery"));
    if (!x.ok)
        return fallito(db, QSqlError({}, x.failure.text, QSqlError::StatementError, x.failure.nativeCode));
    *righe = x.rows;
    Esito r;
    r.ok = true;
    return r;
}

// The mark of the open transaction of the target, set before its first statement.
Esito contrassegna(int target, const QSqlDatabase &db)
{
    Esito r;
    if (!inTransazione(target) || contrassegnata().value(target)) {
        r.ok = true;
        return r;
    }
    r.guasto = PoniContrassegno(db, r.descrizione);
    r.ok = r.guasto == Guasto::Nessuno;
    if (!r.ok)
        UltimoErrore = r.descrizione;
    else
        contrassegnata()[target] = true;
    return r;
}

// Where a one-pass read goes: outside a transaction to the target's connection of its own through
// the client library, which streams the rows; nullptr when it is not to be had (inside a
// transaction, which only the target's connection sees; a read of the caller's blocks already on
// it), and the read then runs on the target's connection.
std::unique_ptr<platform::odbc::RowReader> lettoreDiretto(int target)
{
    if (!LetturaDiretta || inTransazione(target))
        return nullptr;
    QString errore;
    platform::client::Connection *c = ConnessioneDiretta(target, errore);
    if (!c) {
        if (!errore.isEmpty())
            main_prg::ScriviLog("Lettura sulla connessione del target=" + QString::number(target) +
                                ": la connessione propria non si apre [ " + errore + " ]");
        return nullptr;
    }
    if (c->busy())
        return nullptr;
    return std::make_unique<platform::client::Reader>(*c);
}

// A reading statement run on the target's own connection (or, `diretta`, where lettoreDiretto
// sends it), its rows to be fetched from `lettore`.
Esito apriLettura(int target, const QString &istruzione, const QVariantList &parametri,
                  std::unique_ptr<platform::odbc::RowReader> &lettore, bool diretta = false)
{
    QSqlDatabase db = Connessione(target);
    if (!db.isValid() || !db.isOpen()) {
        Esito r;
        r.guasto = Guasto::ConnessioneAssente;
        r.descrizione = "connessione non aperta";
        UltimoErrore = r.descrizione;
        return r;
    }
    if (Esito e = contrassegna(target, db); !e.ok)
        return e;
    QString sql;
    if (Esito e = completa(istruzione, parametri, sql); !e.ok)
        return e;
    if (diretta)
        lettore = lettoreDiretto(target);
    const bool propria = lettore != nullptr;
    if (!lettore)
        lettore = std::make_unique<platform::odbc::BoundReader>(db);
    if (!lettore->execute(prova::InviaLettura(sql, istruzione, "ApriRecordset", propria)))
        return letturaFallita(target, *lettore);
    Esito r;
    r.ok = true;
    return r;
}

// A connection of its own that failed a read is opened again for the next one, once no read of a
// caller's block is left on it.
void dopoLettura(int target, std::unique_ptr<platform::odbc::RowReader> &lettore, Esito &e)
{
    const bool propria = dynamic_cast<platform::client::Reader *>(lettore.get()) != nullptr;
    e.propria = propria;
    lettore.reset();
    QString errore;
    if (!e.ok && propria)
        if (platform::client::Connection *c = ConnessioneDiretta(target, errore); !c || !c->busy())
            ChiudiConnessioneDiretta(target);
}

// Every row of a read into `righe`.
Esito leggiTutte(int target, platform::odbc::RowReader &lettore, std::shared_ptr<platform::odbc::Rows> &righe)
{
    righe = std::make_shared<platform::odbc::Rows>(int(lettore.columns().size()));
    while (lettore.fetch(*righe)) {
    }
    if (lettore.failed())
        return letturaFallita(target, lettore);
    Esito r;
    r.ok = true;
    return r;
}

Esito leggi(int target, const QString &istruzione, Recordset &out, const QVariantList &parametri = {},
            Origine origine = Origine::Sessione)
{
    std::unique_ptr<platform::odbc::RowReader> lettore;
    std::shared_ptr<platform::odbc::Rows> righe;
    Esito e = apriLettura(target, istruzione, parametri, lettore, origine == Origine::Tabelle);
    if (e.ok)
        e = leggiTutte(target, *lettore, righe);
    if (e.ok)
        out.RiempiDaLettura(lettore->columns(), std::move(righe));
    dopoLettura(target, lettore, e);
    return e;
}

// The blocks of a read handed to `blocco` in turn, in one recordset whose rows are replaced;
// `consegnati` tells whether any was.
Esito scorriLettore(platform::odbc::RowReader &lettore, int target, const std::function<bool(Recordset &)> &blocco,
                    bool &consegnati)
{
    const int colonne = int(lettore.columns().size());
    auto righe = std::make_shared<platform::odbc::Rows>(colonne);
    Recordset rs;
    for (;;) {
        // The block's memory serves the next one, unless the caller kept the recordset.
        rs.Close();
        if (righe.use_count() > 1)
            righe = std::make_shared<platform::odbc::Rows>(colonne);
        righe->clear();
        if (!lettore.fetch(*righe))
            break;
        rs.RiempiDaLettura(lettore.columns(), righe);
        consegnati = true;
        if (!blocco(rs)) {
            Esito r;
            r.ok = true;
            return r;
        }
    }
    if (lettore.failed())
        return letturaFallita(target, lettore);
    Esito r;
    r.ok = true;
    return r;
}

Esito scorri(int target, const QString &istruzione, const QVariantList &parametri,
             const std::function<bool(Recordset &)> &blocco, bool &consegnati)
{
    std::unique_ptr<platform::odbc::RowReader> lettore;
    Esito e = apriLettura(target, istruzione, parametri, lettore, true);
    if (e.ok)
        e = scorriLettore(*lettore, target, blocco, consegnati);
    dopoLettura(target, lettore, e);
    return e;
}

QMap<int, QElapsedTimer> &ultimoUso()
{
    static QMap<int, QElapsedTimer> m;
    return m;
}

// True when the link of a connection idle for a while still answers. A question the server answered
// with an error came through a live link: a cluster node that undid the open transaction for another
// node's, or that kept it waiting for another node's transaction until it gave up, refuses it, and the
// statement itself then meets that.
bool collegamentoVivo(int target, QSqlDatabase &db)
{
    static QMap<int, int> perditeNote; // the lost links already seen when the target last worked
    QElapsedTimer &t = ultimoUso()[target];
    bool vivo = true;
    if (!t.isValid() || t.elapsed() >= SogliaVerificaConnessioneMs || perditeNote.value(target, -1) != perdite()) {
        QSqlQuery ping(db);
        if (!ping.exec("select 1")) {
            const QSqlError e = ping.lastError();
            vivo = !perduto(ClassificaErrore(db, e.nativeErrorCode(), e.text()));
            main_prg::ScriviLog("Verifica della connessione target=" + QString::number(target) + " non riuscita [" +
                                e.nativeErrorCode() + "] " + e.text());
        }
    }
    t.start();
    if (vivo)
        perditeNote[target] = perdite();
    return vivo;
}

Esito esegui(int target, const QString &istruzione, qint64 *righe, const QVariantList &parametri)
{
    QSqlDatabase db = Connessione(target);
    if (!db.isValid() || !db.isOpen() || !collegamentoVivo(target, db)) {
        Esito r;
        r.guasto = Guasto::ConnessioneAssente;
        r.descrizione = "connessione non aperta";
        UltimoErrore = r.descrizione;
        return r;
    }
    if (Esito e = contrassegna(target, db); !e.ok)
        return e;
    return prepara(db, istruzione, parametri, righe);
}

QString titoloConnessione(int target)
{
    return "Connessione al database [" + QString::number(target) + "]";
}

QString testoConnessione(Guasto g)
{
    return g == Guasto::ErroreSql ? "Il database non ha eseguito l'istruzione [ " + UltimoErrore + " ]"
                                  : "E' impossibile collegarsi al server del database " + Fuzioni::Trim(Server) +
                                        ": il server non risponde";
}

void messaggioConnessione(int target, Guasto g, const QString &descrizione)
{
    // A long run tells the outage once, in its own words.
    if (perduto(g)) {
        main_prg::SegnalaServerPerso(descrizione);
        if (main_prg::ServerPersoNellaCorsa())
            return;
    }
    const QString testo = testoConnessione(g);
    const QString titolo = titoloConnessione(target);
    // A refresh after the work: "repeat the last operation" would have the operator do it twice. A
    // run's closing says what was not refreshed; outside a run it is said at once.
    if (const QString cosa = main_prg::AggiornamentoInCorso(); !cosa.isEmpty()) {
        main_prg::ScriviLog("Aggiornamento dopo il lavoro non riuscito [ " + descrizione + " ]");
        if (!main_prg::InCorsa())
            main_prg::MostraErroreDelDatabase(titolo, testo +
                                                          ". Il lavoro è stato eseguito e non va ripetuto, ma "
                                                          "non è stato possibile aggiornare " +
                                                          cosa + ": i dati mostrati potrebbero non essere aggiornati");
        return;
    }
    // Inside a run its closing tells what was done and what to check: asked here to repeat the last
    // operation, the operator could do again the work the run goes on to finish.
    main_prg::MostraErroreDelDatabase(titolo,
                                      main_prg::InCorsa() ? testo : testo + ". Prego ripetere l'ultima operazione");
}

bool ritentabile(int target, Guasto g)
{
    return !inTransazione(target) && (g == Guasto::ConnessioneAssente || g == Guasto::ConnessionePersaPrima);
}

// A conflict with another workstation: a statement of its own is sent again after a short pause, at
// most TentativiConflitto times (true); one inside a transaction dooms it, and its guard begins it again.
bool ripetiDopoConflitto(int target, const Esito &e, int tentativo)
{
    if (e.guasto != Guasto::Conflitto)
        return false;
    if (inTransazione(target)) {
        conflitti()[target] = true;
        annullata()[target] = true;
        main_prg::ScriviLog("Transazione target=" + QString::number(target) +
                            " annullata dal server per un conflitto con un'altra postazione [ " + e.descrizione + " ]");
        return false;
    }
    if (tentativo > TentativiConflitto)
        return false;
    main_prg::ScriviLog("Conflitto con un'altra postazione, tentativo n° " + QString::number(tentativo) + " [ " +
                        e.descrizione + " ]");
    PausaConflitto(tentativo);
    return true;
}

// A failure of the target marks the run under way, unless its caller expects it.
void segna(int target, const QString &descrizione)
{
    if (senzaSegno().value(target) == 0)
        main_prg::SegnalaIstruzioneFallita(descrizione);
}

// A write or a transaction of another work while the target's transaction is open: refused, which
// marks the run of that work (never the open transaction, which goes on as it was); a work with no
// run of its own is told as of any failed write outside a run.
bool rifiutataDaUnAltroLavoro(int target, const QString &cosa)
{
    UltimoErrore = QStringLiteral("un'altra operazione è in corso");
    main_prg::ScriviLog("### " + cosa + " target=" + QString::number(target) + " rifiutata: " + UltimoErrore);
    segna(target, UltimoErrore);
    if (!main_prg::InCorsa() && attesi().value(target) == 0)
        main_prg::ErroreDaDire(titoloConnessione(target),
                               testoConnessione(Guasto::ErroreSql) + ". Prego ripetere l'ultima operazione");
    return false;
}

// After a failed read: true when it is to be sent again (after a pause, or on a new connection);
// false when it is given up, the operator told.
bool ripetiLettura(int target, const Esito &e, int n, const QString &istruzione)
{
    main_prg::ScriviLog("Query che ha dato errore: " + istruzione);
    if (ripetiDopoConflitto(target, e, n))
        return true;
    // The transaction's guard tells, once it gave up beginning it again.
    if (e.guasto == Guasto::Conflitto && inTransazione(target))
        return false;
    // A reading statement can be sent again safely, also after a link lost while it ran; a
    // statement the server refused cannot succeed on a second try.
    if (e.guasto == Guasto::ErroreSql || e.guasto == Guasto::Conflitto || inTransazione(target)) {
        main_prg::ScriviLog("### Errore in ApriRecordset [ " + e.descrizione + " ]");
        messaggioConnessione(target, e.guasto, e.descrizione);
        return false;
    }
    main_prg::ScriviLog("Connessione WEB persa. [" + e.descrizione + "] Ripristino n° " + QString::number(n));
    // The connection of its own that lost its link opens again at the next read; the target's
    // connection, and what its session holds (a procedure's temporary tables), stays.
    const bool riconnesso = e.propria || ApriConnessione(target);
    if (n > 4 || !riconnesso) {
        messaggioConnessione(target, e.guasto, e.descrizione);
        return false;
    }
    return true;
}

// A statement of the target failed for good: unless expected, that marks the run under way, and
// inside its transaction dooms it. A conflict is the transaction's, which its guard begins again.
bool fallita(int target)
{
    if (!conflitti().value(target))
        segna(target, UltimoErrore);
    if (!inTransazione(target) || attesi().value(target) > 0 || annullata().value(target) || daUnAltroLavoro(target))
        return false;
    annullata()[target] = true;
    fallite()[target] = UltimoErrore;
    main_prg::ScriviLog("### Transazione target=" + QString::number(target) +
                        " da annullare: un'istruzione non è riuscita [ " + UltimoErrore + " ]");
    return false;
}

} // namespace

QString Letterale(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return "NULL";
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? "1" : "0";
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        return v.toByteArray().isEmpty() ? QString("''") : "X'" + QString::fromLatin1(v.toByteArray().toHex()) + "'";
    case QMetaType::QDate:
        return "'" + v.toDate().toString("yyyy-MM-dd") + "'";
    case QMetaType::QDateTime:
        return "'" + v.toDateTime().toString("yyyy-MM-dd HH:mm:ss") + "'";
    default:
        return Fuzioni::TraApici(v.toString());
    }
}

bool SostituisciParametri(const QString &istruzione, const QVariantList &parametri, QString &out)
{
    // The driver's own binding of texts is unreliable (it sends a trailing NUL), so values are put
    // into the statement as literals here, each quoted by the one quoting routine.
    out.clear();
    out.reserve(istruzione.size() + 16 * parametri.size());
    int next = 0;
    QChar quote;
    for (int i = 0; i < istruzione.size(); ++i) {
        const QChar c = istruzione[i];
        if (!quote.isNull()) {
            out += c;
            if (c == '\\' && quote != '`' && i + 1 < istruzione.size()) {
                out += istruzione[++i];
            } else if (c == quote) {
                if (i + 1 < istruzione.size() && istruzione[i + 1] == quote)
                    out += istruzione[++i];
                else
                    quote = QChar();
            }
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') {
            quote = c;
            out += c;
        } else if (c == '?') {
            if (next >= parametri.size())
                return false;
            out += Letterale(parametri[next++]);
        } else {
            out += c;
        }
    }
    return next == parametri.size();
}

// ---- statements -------------------------------------------------------------------------------

bool ApriRecordset(int target, Recordset &rs, const QString &istruzione, const QVariantList &parametri, Origine origine,
                   LuogoChiamata luogo)
{
    const Chiamata chiamata(ChiamataApriRecordset, luogo);
    for (int n = 1;; ++n) {
        Recordset nuovo;
        Esito e = leggi(target, istruzione, nuovo, parametri, origine);
        if (e.ok) {
            rs = std::move(nuovo);
            return true;
        }
        if (!ripetiLettura(target, e, n, istruzione))
            return fallita(target);
    }
}

bool LeggiAvanti(int target, const QString &istruzione, const QVariantList &parametri, const QString &contesto,
                 const std::function<bool(Recordset &blocco)> &blocco, LuogoChiamata luogo)
{
    const Chiamata chiamata(contesto, luogo);
    UltimaQuery = istruzione;
    for (int n = 1;; ++n) {
        bool consegnati = false;
        const Esito e = scorri(target, istruzione, parametri, blocco, consegnati);
        if (e.ok)
            return true;
        if (!consegnati && ripetiLettura(target, e, n, istruzione))
            continue;
        // Blocks already handed over cannot be taken back: the read is not sent again.
        if (consegnati) {
            if (e.guasto == Guasto::Conflitto)
                ripetiDopoConflitto(target, e, TentativiConflitto + 1);
            main_prg::ScriviLog("Query che ha dato errore: " + istruzione);
            main_prg::ScriviLog("### Errore in LeggiAvanti [ " + e.descrizione + " ]");
            messaggioConnessione(target, e.guasto, e.descrizione);
        }
        ScriviErrore(contesto, UltimoErrore);
        return fallita(target);
    }
}

namespace {

bool eseguiQuery(int target, const QString &istruzione, const QVariantList &parametri)
{
    static const char *intestazioni[] = {
        "### ERRORE IN EXE QUERY primo tentativo ### query= ", "### ERRORE IN EXE QUERY secondo tentativo ### query= ",
        "### ERRORE IN EXE QUERY terzo tentativo ### query= "};
    UltimoIdInserito = "0";
    for (int k = 1;; ++k) {
        qint64 righe = 0;
        Esito e = esegui(target, istruzione, &righe, parametri);
        if (e.ok) {
            RigheModificate = qint32(righe);
            if (target == 0)
                main_prg::ScriviLog("Righe modificate - " + QString::number(righe));
            if (istruzione.toUpper().contains("INSERT INTO")) {
                Recordset id;
                const Esito l = leggi(target, "select last_insert_id() as gino", id);
                if (l.ok && !id.Eof())
                    UltimoIdInserito = Fuzioni::TXTNUM(id.Field("gino"));
                // The row is written, but a caller that goes on from its id would take "0" for it: a run
                // is marked; outside one the operator is told, as of a failed write, that it stands.
                if (!l.ok && !inTransazione(target)) {
                    segna(target, l.descrizione);
                    if (!main_prg::InCorsa() && attesi().value(target) == 0 && sulFiloDelProgramma())
                        main_prg::ErroreDaDire(titoloConnessione(target),
                                               "La riga è stata scritta, ma il database non ne ha dato il numero [ " +
                                                   l.descrizione +
                                                   " ]: il lavoro non va ripetuto. Controllare il risultato prima di "
                                                   "proseguire");
                }
                // A cluster node may undo the transaction under this read, the row just written with
                // it; what follows would then run in a transaction of its own and commit as if whole.
                if (!l.ok && inTransazione(target)) {
                    ripetiDopoConflitto(target, l, k);
                    annullata()[target] = true;
                    main_prg::ScriviLog("### Errore nel leggere l'id inserito con target=" + QString::number(target) +
                                        " [ " + l.descrizione + " ]");
                    return false;
                }
            }
            return true;
        }
        if (ripetiDopoConflitto(target, e, k))
            continue;
        // Only a statement that never reached the server is run again after a reconnection.
        if (k <= 3 && ritentabile(target, e.guasto)) {
            main_prg::ScriviLog(intestazioni[k - 1] + istruzione + " [ " + e.descrizione + " ]");
            if (!ApriConnessione(target)) {
                messaggioConnessione(target, e.guasto, e.descrizione);
                return false;
            }
            continue;
        }
        // Not sent again, but the next statement finds a working connection, or the operator learns
        // that the server is away.
        bool detto = false;
        if (e.guasto == Guasto::EsitoIgnoto && !inTransazione(target) && !ApriConnessione(target)) {
            messaggioConnessione(target, e.guasto, e.descrizione);
            detto = true;
        } else if (perduto(e.guasto)) {
            main_prg::SegnalaServerPerso(e.descrizione);
        }
        main_prg::ScriviLog("### Errore in esecuzione query con target=" + QString::number(target) + "  [" +
                            e.descrizione + " ] ");
        main_prg::ScriviLog("### Query che ha dato errore: " + istruzione);
        // Outside a run no closing tells a lost change: the operator is told now, as for a failed read,
        // unless the caller expects the failure. Inside a transaction its refused commit tells it,
        // which its caller must read.
        if (!detto && !main_prg::InCorsa() && attesi().value(target) == 0 && sulFiloDelProgramma() &&
            !inTransazione(target)) {
            main_prg::ErroreDaDire(titoloConnessione(target),
                                   testoConnessione(e.guasto) + ". Prego ripetere l'ultima operazione");
        }
        return false;
    }
}

} // namespace

bool EseguiQuery(int target, const QString &istruzione, const QVariantList &parametri, LuogoChiamata luogo)
{
    const Chiamata chiamata(ChiamataEseguiQuery, luogo);
    if (daUnAltroLavoro(target))
        return rifiutataDaUnAltroLavoro(target, "Istruzione");
    return eseguiQuery(target, istruzione, parametri) || fallita(target);
}

bool Esegui(int target, const QString &istruzione, const QVariantList &parametri, const QString &contesto,
            LuogoChiamata luogo)
{
    const Chiamata chiamata(contesto, luogo);
    UltimaQuery = istruzione;
    if (EseguiQuery(target, istruzione, parametri, luogo))
        return true;
    ScriviErrore(contesto, UltimoErrore);
    return false;
}

bool Esegui(int target, Recordset &rs, const QString &istruzione, const QVariantList &parametri,
            const QString &contesto, Origine origine, LuogoChiamata luogo)
{
    const Chiamata chiamata(contesto, luogo);
    UltimaQuery = istruzione;
    if (ApriRecordset(target, rs, istruzione, parametri, origine, luogo))
        return true;
    ScriviErrore(contesto, UltimoErrore);
    return false;
}

void ScriviErrore(const QString &contesto, const QString &descrizione)
{
    main_prg::ScriviLog("### Errore " + contesto + " [ " + descrizione + " ]");
}

// ---- transactions -----------------------------------------------------------------------------

namespace {

// Before the COMMIT: a transaction the server no longer holds is not committed as done, but begun
// again as after a conflict with another workstation. False when the question itself failed: the
// transaction is not committed either, and UltimoErrore says why as for a failed commit.
bool verificaSulServer(int target, const QSqlDatabase &db)
{
    QString errore;
    const Guasto g = VerificaContrassegno(db, errore);
    if (g == Guasto::Conflitto) {
        annullata()[target] = true;
        conflitti()[target] = true;
        main_prg::ScriviLog("### Transazione target=" + QString::number(target) +
                            " non più aperta sul server prima del commit [ " + errore + " ]");
    } else if (g != Guasto::Nessuno) {
        if (g != Guasto::ErroreSql) {
            ++perdite();
            main_prg::SegnalaServerPerso(errore);
        }
        UltimoErrore = g == Guasto::ErroreSql ? errore : QStringLiteral("connessione non aperta");
        main_prg::ScriviLog("### Errore in chiusura transazione target=" + QString::number(target) + " [ " + errore +
                            " ]");
        segna(target, UltimoErrore);
        return false;
    }
    return true;
}

} // namespace

Transazione::Transazione(int target) : target_(target)
{
    if (daUnAltroLavoro(target)) {
        rifiutataDaUnAltroLavoro(target, "Transazione");
        return;
    }
    int &depth = profondita()[target];
    if (depth == 0) {
        QSqlDatabase db = Connessione(target);
        // The start is a statement of the run as any other: the server may refuse it.
        QSqlError rifiuto;
        bool rifiutata = false;
        const auto inizia = [&](QSqlDatabase &d) {
            rifiutata = prova::Rifiuta(d, QStringLiteral("START TRANSACTION"), "Transazione", rifiuto);
            return !rifiutata && d.transaction();
        };
        ok_ = db.isValid() && db.isOpen() && inizia(db);
        // Nothing of this target is open yet: a link lost since its last statement is simply reopened.
        const bool riaperta = ok_ || rifiutata || ApriConnessione(target);
        if (!ok_ && !rifiutata && riaperta) {
            db = Connessione(target);
            ok_ = inizia(db);
        }
        if (!ok_) {
            // The caller's message tells why, as for a failed statement.
            const QSqlError e = rifiutata ? rifiuto : db.lastError();
            UltimoErrore = db.isValid() && db.isOpen() ? ErroreDelDriver(e.nativeErrorCode(), e.text())
                                                       : QStringLiteral("connessione non aperta");
            if (!riaperta)
                main_prg::SegnalaServerPerso(UltimoErrore);
            main_prg::ScriviLog("### Errore in apertura transazione target=" + QString::number(target) + " [ " +
                                UltimoErrore + " ]");
            segna(target, UltimoErrore);
            return;
        }
        outer_ = true;
        annullata()[target] = false;
        fallite()[target].clear();
        conflitti()[target] = false;
        contrassegnata()[target] = false;
        incerti()[target] = false;
        nonEseguiti()[target] = false;
        RicordaSessione(target);
    } else {
        ok_ = true;
    }
    ++depth;
    if (outer_ && sulFiloDelProgramma())
        tenute()[target] = std::make_unique<platform::events::Hold>();
}

Transazione::~Transazione()
{
    if (!ok_)
        return;
    int &depth = profondita()[target_];
    --depth;
    if (!outer_ && !done_)
        annullata()[target_] = true;
    if (outer_ && sulFiloDelProgramma())
        tenute().erase(target_);
    if (outer_ && !done_) {
        QSqlDatabase db = Connessione(target_);
        if (db.isValid())
            db.rollback();
    }
}

namespace {

// The COMMIT's answer was lost: the marker of the caller's transaction, read on a new link, tells
// whether the server performed it.
bool commitAccertato(int target)
{
    ++perdite();
    const QString errore = UltimoErrore;
    // The transaction is over on the server either way: the marker is read outside it.
    const int depth = std::exchange(profondita()[target], 0);
    const std::optional<bool> fatto = AccertaCommit(target, accertamenti().value(target));
    profondita()[target] = depth;
    incerti()[target] = !fatto.has_value();
    nonEseguiti()[target] = fatto == false;
    UltimoErrore = errore;
    const QString t = "### Commit target=" + QString::number(target) + " senza risposta dal server: ";
    if (fatto == true) {
        main_prg::ScriviLog(t + "il lavoro della transazione risulta registrato");
        return true;
    }
    main_prg::ScriviLog(t + (fatto == false ? "il lavoro della transazione non risulta registrato"
                                            : "non si sa se il lavoro della transazione sia stato registrato"));
    segna(target, errore);
    return false;
}

// The COMMIT of the outermost guard; `incerto` when its answer was lost.
bool chiudi(int target, bool &incerto)
{
    QSqlDatabase db = Connessione(target);
    if (!annullata().value(target) && contrassegnata().value(target) && !verificaSulServer(target, db)) {
        if (db.isValid())
            db.rollback();
        return false;
    }
    if (annullata().value(target)) {
        if (db.isValid())
            db.rollback();
        UltimoErrore = conflitti().value(target) ? QStringLiteral("conflitto con un'altra postazione")
                       : fallite().value(target).isEmpty()
                           ? QStringLiteral("una parte del lavoro non è stata completata")
                           : "una parte del lavoro non è stata completata: " + fallite().value(target);
        main_prg::ScriviLog("### Transazione annullata target=" + QString::number(target) + " [ " + UltimoErrore +
                            " ]");
        return false;
    }
    QSqlError rifiuto;
    bool ok = db.isValid() && !prova::Rifiuta(db, "COMMIT", "Commit", rifiuto) && db.commit();
    if (!ok) {
        const QSqlError e = rifiuto.type() != QSqlError::NoError ? rifiuto : db.lastError();
        UltimoErrore = ErroreDelDriver(e.nativeErrorCode(), e.text());
        const Guasto g = ClassificaErrore(db, e.nativeErrorCode(), e.text());
        // A cluster certifies the transaction at its commit: there it meets the other node's.
        if (g == Guasto::Conflitto)
            conflitti()[target] = true;
        // The link broke once the COMMIT was sent: the server may have performed it.
        incerto = g == Guasto::EsitoIgnoto;
        // The driver leaves the link outside autocommit after a failed commit: the rollback brings it
        // back, or the statements that follow would wait in a transaction nobody commits.
        if (db.isValid())
            db.rollback();
        main_prg::ScriviLog("### Errore in chiusura transazione target=" + QString::number(target) + " [ " +
                            UltimoErrore + " ]");
        // A conflict is met again by the transaction begun anew; a lost answer is looked into.
        if (g != Guasto::Conflitto && !incerto)
            segna(target, UltimoErrore);
    }
    return ok;
}

} // namespace

bool Transazione::Commit()
{
    if (!ok_ || done_)
        return false;
    done_ = true;
    if (!outer_)
        return true;
    if (bool incerto = false; !chiudi(target_, incerto))
        return incerto && commitAccertato(target_);
    return true;
}

void PausaConflitto(int tentativo)
{
    // Some randomness, so that two workstations that met do not meet again at the next try.
    QThread::msleep(25 * tentativo + QRandomGenerator::global()->bounded(50));
}

bool InTransazione(int target, const std::function<bool()> &corpo, const Accertamento &accertamento)
{
    const AccertamentoDelCommit accerta(target, accertamento);
    return InTransazione(target, corpo);
}

bool InTransazione(int target, const std::function<bool()> &corpo)
{
    if (inTransazione(target)) {
        Transazione t(target);
        return t.Ok() && corpo() && t.Commit();
    }
    for (int n = 1;; ++n) {
        {
            Transazione t(target);
            if (!t.Ok())
                return false;
            if (corpo() && t.Commit())
                return true;
        }
        if (!conflitti().value(target))
            return false;
        if (n > TentativiConflitto) {
            UltimoErrore = QStringLiteral("conflitto con un'altra postazione");
            main_prg::ScriviLog("### Transazione target=" + QString::number(target) + " non eseguita dopo " +
                                QString::number(n) + " conflitti con altre postazioni");
            segna(target, UltimoErrore);
            return false;
        }
        PausaConflitto(n);
    }
}

bool TransazioneAperta(int target)
{
    return inTransazione(target);
}

bool UltimoConflitto(int target)
{
    return conflitti().value(target);
}

bool CommitIncerto(int target)
{
    return incerti().value(target);
}

bool CommitPersoNonEseguito(int target)
{
    return nonEseguiti().value(target);
}

ErroreAtteso::ErroreAtteso(int target, Segno segno) : target_(target), segno_(segno)
{
    ++attesi()[target];
    if (segno == Segno::Nessuno)
        ++senzaSegno()[target];
}

ErroreAtteso::~ErroreAtteso()
{
    --attesi()[target_];
    if (segno_ == Segno::Nessuno)
        --senzaSegno()[target_];
}

bool ErroreAtteso::SenzaSegno(int target)
{
    return senzaSegno().value(target) > 0;
}

AccertamentoDelCommit::AccertamentoDelCommit(int target, Accertamento accertamento)
    : target_(target), prima_(accertamenti().value(target))
{
    accertamenti()[target] = std::move(accertamento);
}

AccertamentoDelCommit::~AccertamentoDelCommit()
{
    accertamenti()[target_] = std::move(prima_);
}

} // namespace MySql
