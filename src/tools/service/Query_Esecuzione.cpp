#include "tools/service/Query_Esecuzione.h"

#include "platform/ClientReader.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/Installazione.h"
#include "startup/MySql.h"
#include "startup/MySql_Diretta.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"

#include <thread>
#include <utility>

namespace servizio {

namespace {

// The bytes a row takes once kept, about: each cell's text, two bytes a character (a character for
// each byte at most), and what holds it; a result of many empty cells fills the memory too.
qint64 pesoRiga(const platform::odbc::Rows &blocco, qsizetype k)
{
    qint64 peso = 0;
    for (int c = 0; c < blocco.columns(); ++c)
        peso += 32 + 2 * qint64(blocco.cell(k, c).size());
    return peso;
}

// The rows as they come, a block at a time from the link. A row is made into texts only when the grid
// keeps it or `ogniRiga` wants it.
void leggi(platform::client::Reader &lettore, const OpzioniQuery &o,
           const std::function<void(const QStringList &)> &ogniRiga, RisultatoQuery &r)
{
    const QList<platform::odbc::Column> &colonne = lettore.columns();
    for (const platform::odbc::Column &c : colonne)
        r.colonne << c.name;
    if (ogniRiga)
        ogniRiga(r.colonne);
    qint64 tenuti = 0;
    bool pieno = false;
    platform::odbc::Rows blocco(int(colonne.size()));
    for (; lettore.fetch(blocco); blocco.clear())
        for (qsizetype k = 0; k < blocco.count(); ++k) {
            ++r.totale;
            // Once a row is left out, so are the ones after it: the grid shows the first rows.
            if (!pieno && r.righe.size() < o.limiteRighe) {
                const qint64 peso = pesoRiga(blocco, k);
                pieno = tenuti + peso > o.limiteByte;
                r.oltreByte = pieno;
                tenuti += pieno ? 0 : peso;
            } else {
                pieno = true;
            }
            if (pieno && !ogniRiga)
                continue;
            QStringList riga;
            riga.reserve(colonne.size());
            for (int c = 0; c < int(colonne.size()); ++c)
                riga << (blocco.isNull(k, c)
                             ? QString()
                             : Fuzioni::TXT(platform::odbc::toVariant(colonne[c].kind, blocco.cell(k, c))));
            if (ogniRiga)
                ogniRiga(riga);
            if (!pieno)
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
    s.session << QStringLiteral("SET SESSION TRANSACTION READ ONLY")
              << QStringLiteral("SET SESSION SQL_BIG_SELECTS=1")
              // The program's KILL ends a statement at its limit; the server's, a little later, ends
              // one whose program went away.
              << "SET SESSION max_statement_time=" + QString::number(qMax(1, o.tempoMassimoS) + 2)
              << QStringLiteral("START TRANSACTION READ ONLY");
    return true;
}

} // namespace

QString RigheMostrate(const RisultatoQuery &r, const OpzioniQuery &o)
{
    if (r.totale <= r.righe.size())
        return QString::number(r.totale) + " righe";
    const QString limite = r.oltreByte
                               ? "la griglia tiene al massimo " + QString::number(o.limiteByte >> 20) + " MB di righe"
                               : "la griglia tiene al massimo " + QString::number(o.limiteRighe) + " righe";
    return QString::number(r.righe.size()) + " righe mostrate di " + QString::number(r.totale) + " (" + limite +
           "; il salvataggio le comprende tutte)";
}

bool LeggeComeNumero(const QString &valore)
{
    // The program's numbers, without the exponent a cell of the grid does not show as a number.
    return Fuzioni::IsNumeric(valore) && !valore.contains('e', Qt::CaseInsensitive);
}

QSet<int> ColonneNumeriche(const QList<QStringList> &righe, qsizetype daRiga)
{
    QSet<int> numeriche;
    for (qsizetype r = daRiga; r < righe.size(); ++r)
        for (int c = 0; c < int(righe[r].size()); ++c)
            if (!numeriche.contains(c) && LeggeComeNumero(righe[r][c]))
                numeriche.insert(c);
    return numeriche;
}

OpzioniQuery OpzioniQueryImpostate()
{
    OpzioniQuery o;
    const auto leggi = [](const char *chiave, int predefinito) {
        return main_prg::LeggiImpostazione(main_prg::AppWorkstation, "QUERY", chiave, QString::number(predefinito))
            .toInt();
    };
    o.limiteRighe = qMax(1, leggi("RigheMassime", o.limiteRighe));
    o.limiteByte = qint64(qMax(1, leggi("MBMassimi", int(o.limiteByte >> 20)))) << 20;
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
                        "sulle tabelle del programma che non contengono password, token o chiavi e senza privilegio "
                        "FILE");
}

namespace {

// One statement on the console's open connection.
RisultatoQuery esegui(platform::client::Connection &c, const QString &sql, const OpzioniQuery &opzioni,
                      const std::function<void(const QStringList &)> &ogniRiga)
{
    RisultatoQuery r;
    {
        platform::client::Reader lettore(c);
        if (lettore.execute(MySql::prova::Invia(sql, "Query")))
            leggi(lettore, opzioni, ogniRiga, r);
        else
            r.errore = lettore.failure().text;
    }
    r.ok = r.errore.isEmpty();
    return r;
}

} // namespace

void FermoQuery::ferma()
{
    {
        const std::lock_guard<std::mutex> l(m_);
        fermata_ = true;
    }
    cv_.notify_all();
}

bool FermoQuery::fermata() const
{
    const std::lock_guard<std::mutex> l(m_);
    return fermata_;
}

namespace {

void uccidi(const platform::client::Settings &s, qint64 id)
{
    platform::client::Connection altra;
    platform::odbc::Failure errore;
    if (altra.open(s, errore)) {
        platform::client::Reader kill(altra);
        if (!kill.execute("KILL QUERY " + QString::number(id)))
            errore = kill.failure();
    }
    if (!errore.text.isEmpty())
        main_prg::ScriviLog("### Console delle query: la query non si è potuta interrompere [ " + errore.text + " ]");
}

} // namespace

// While a statement runs: at its time limit or at a stop, a KILL QUERY of its connection from a
// connection of its own, opened with the same settings (an account may end its own statements).
class GuardiaQuery {
public:
    GuardiaQuery(FermoQuery &f, const platform::client::Settings &s, qint64 id, int secondi, bool &scaduta)
        : f_(f), scaduta_(scaduta)
    {
        {
            const std::lock_guard<std::mutex> l(f_.m_);
            f_.finita_ = false;
        }
        filo_ = std::thread([this, s, id, secondi] {
            std::unique_lock<std::mutex> l(f_.m_);
            f_.cv_.wait_for(l, std::chrono::seconds(secondi), [this] { return f_.fermata_ || f_.finita_; });
            // A KILL that reaches the connection before its statement ends nothing: sent again each
            // second until the statement has ended.
            while (!f_.finita_) {
                scaduta_ = scaduta_ || !f_.fermata_;
                l.unlock();
                uccidi(s, id);
                l.lock();
                f_.cv_.wait_for(l, std::chrono::seconds(1), [this] { return f_.finita_; });
            }
        });
    }
    ~GuardiaQuery()
    {
        {
            const std::lock_guard<std::mutex> l(f_.m_);
            f_.finita_ = true;
        }
        f_.cv_.notify_all();
        filo_.join();
    }

private:
    FermoQuery &f_;
    bool &scaduta_; // ended by the time limit; read once the guard is gone
    std::thread filo_;
};

RisultatoQuery EseguiQueryLettura(const QString &sql, const OpzioniQuery &opzioni,
                                  const std::function<void(const QStringList &)> &ogniRiga, FermoQuery *fermo)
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
    FermoQuery proprio;
    FermoQuery &arresto = fermo ? *fermo : proprio;
    if (arresto.fermata()) {
        r.errore = "query interrotta prima di partire";
        return r;
    }
    bool scaduta = false;
    const int secondi = qMax(1, opzioni.tempoMassimoS);
    {
        const GuardiaQuery guardia(arresto, s, c.id(), secondi, scaduta);
        r = esegui(c, sql, opzioni, ogniRiga);
    }
    if (!r.ok && (scaduta || r.errore.contains("max_statement_time", Qt::CaseInsensitive)))
        r.errore =
            "la query ha superato il tempo massimo di " + QString::number(secondi) + " secondi [ " + r.errore + " ]";
    return r;
}

QVector<RisultatoQuery> EseguiQueryInSequenza(const QStringList &sql, const OpzioniQuery &opzioni)
{
    QVector<RisultatoQuery> r(sql.size());
    platform::client::Settings s;
    QString errore;
    platform::client::Connection c;
    platform::odbc::Failure f;
    if (!impostazioni(opzioni, s, errore) || !c.open(s, f)) {
        for (RisultatoQuery &q : r)
            q.errore = errore.isEmpty() ? f.text : errore;
        return r;
    }
    for (qsizetype i = 0; i < sql.size(); ++i)
        r[i] = esegui(c, sql[i], opzioni, {});
    return r;
}

LunghezzeColonne LeggiLunghezzeColonne(const OpzioniQuery &opzioni)
{
    LunghezzeColonne l;
    const RisultatoQuery r = EseguiQueryLettura(
        "SELECT column_name, data_type, character_maximum_length, numeric_precision FROM "
        "information_schema.columns",
        opzioni, [&, intestazione = true](const QStringList &riga) mutable {
            if (std::exchange(intestazione, false) || riga.size() != 4)
                return;
            bool ok = false;
            const qint64 caratteri = riga[2].toLongLong(&ok);
            l.aggiungi(riga[0], LunghezzaDelTipo(riga[1], ok ? caratteri : -1, riga[3].toLongLong()));
        });
    l.letti = r.ok && r.totale > 0;
    if (!l.letti)
        l.massimo.clear();
    return l;
}

} // namespace servizio
