#include "startup/MySql_Prese.h"

#include "startup/MySql.h"
#include "startup/MySql_Contrassegno.h"
#include "startup/MySql_Nodi.h"
#include "startup/MySql_Parole.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Log.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace MySql {

Decisione DecidiPresa(const RigaPresa &riga, const QString &proprietario, const QString &nodo)
{
    if (!riga.esiste || riga.proprietario == proprietario || riga.lasciataQui || !riga.viva)
        return Decisione::Prendi;
    // Its holder on this node would hold the named lock that this claimant now holds.
    return riga.nodo == nodo ? Decisione::Prendi : Decisione::Altrui;
}

namespace {

// The owners of this program's claims whose row stayed when they were let go (no node answered):
// no other workstation can hold such an owner, so a later claim of the same name here takes the row
// over rather than waiting for its lease.
std::mutex lasciateM;
QSet<QPair<QString, QString>> &lasciate()
{
    static auto *s = new QSet<QPair<QString, QString>>;
    return *s;
}

void ricordaLasciata(const QString &nome, const QString &proprietario)
{
    std::lock_guard<std::mutex> g(lasciateM);
    lasciate().insert({nome, proprietario});
}

bool eraLasciata(const QString &nome, const QString &proprietario)
{
    std::lock_guard<std::mutex> g(lasciateM);
    return lasciate().contains({nome, proprietario});
}

void dimenticaLasciata(const QString &nome, const QString &proprietario)
{
    std::lock_guard<std::mutex> g(lasciateM);
    lasciate().remove({nome, proprietario});
}

} // namespace

// The claim's own connection lives on this thread from its taking to its letting go: a Qt SQL
// connection serves only the thread that opened it. Nothing here writes the log or reads the
// program's globals; the owner's thread reads what it must say from the fields.
struct PresaCondivisa::Filo {
    platform::odbc::Params parametri;
    int primoNodo = 0;
    QString nome, connessione, proprietario;
    int durata = 60;

    std::mutex m;
    std::condition_variable cv;
    bool risposto = false, fine = false;
    Esito esito = Esito::Guasto;
    QString errore;
    std::atomic<bool> persa{false};
    std::thread filo;

    void esegui()
    {
        {
            QString e;
            const Esito esitoPresa = prendi(e);
            {
                std::lock_guard<std::mutex> g(m);
                esito = esitoPresa;
                errore = e;
                risposto = true;
            }
            cv.notify_all();
            if (esitoPresa == Esito::Presa) {
                rinnova();
                lascia();
            }
            QSqlDatabase db = QSqlDatabase::database(connessione, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connessione);
    }

    QSqlDatabase db() const { return QSqlDatabase::database(connessione, false); }
    QString lettNome() const { return Letterale(nome); }

    static QString testoErrore(const QSqlQuery &q)
    {
        return ErroreDelDriver(q.lastError().nativeErrorCode(), q.lastError().text());
    }

    bool apri(QString &e, int primo)
    {
        int aperto = 0;
        if (!ApriDalNodo(connessione, parametri, primo, aperto, e))
            return false;
        primoNodo = aperto; // a reconnection begins where the claim was
        return true;
    }

    bool tabellaPronta(QString &e)
    {
        QSqlQuery q(db());
        if (!q.exec(prova::Invia("select count(*) from information_schema.tables where table_schema=database() and "
                                 "table_name=" +
                                     Letterale(TabellaPrese),
                                 "Presa")) ||
            !q.next()) {
            e = testoErrore(q);
            return false;
        }
        if (q.value(0).toInt() > 0)
            return true;
        if (!q.exec(prova::Invia("create table if not exists " + TabellaPrese +
                                     " (nome varchar(190) not null primary key, proprietario varchar(64) not null, "
                                     "postazione varchar(255) not null default '', nodo varchar(255) not null "
                                     "default '', scade datetime(6) not null) engine=InnoDB",
                                 "Presa"))) {
            e = testoErrore(q);
            return false;
        }
        return true;
    }

    // The workstation that holds the named lock on this node, as the server knows it.
    QString detentore()
    {
        QSqlQuery q(db());
        if (!q.exec("select p.host from information_schema.processlist p where p.id = is_used_lock(" + lettNome() +
                    ")") ||
            !q.next())
            return {};
        return ospite(q.value(0).toString());
    }

    static QString ospite(const QString &host)
    {
        const int duep = host.lastIndexOf(':');
        return duep > 0 ? host.left(duep) : host;
    }

    // The statement's text, not a bound value: the driver's binding would add a NUL to the name.
    Esito prendiLock(QString &e)
    {
        QSqlQuery q(db());
        if (!q.exec(prova::Invia("select get_lock(" + lettNome() + ", 0)", "Presa")) || !q.next() ||
            q.value(0).isNull()) {
            e = testoErrore(q);
            return Esito::Guasto;
        }
        if (q.value(0).toInt() == 1)
            return Esito::Presa;
        e = detentore();
        return Esito::Altrui;
    }

    void lasciaLock() { QSqlQuery(db()).exec("do release_lock(" + lettNome() + ")"); }

    bool identita(QString &nodo, QString &postazione, QString &e)
    {
        QSqlQuery q(db());
        if (!q.exec(prova::Invia("select concat(@@hostname, ':', @@port), (select host from "
                                 "information_schema.processlist where id = connection_id())",
                                 "Presa")) ||
            !q.next()) {
            e = testoErrore(q);
            return false;
        }
        nodo = q.value(0).toString();
        postazione = ospite(q.value(1).toString());
        return true;
    }

    QString scadenza() const { return "utc_timestamp(6) + interval " + QString::number(durata) + " second"; }

    enum class Riga { Presa, Altrui, Conflitto, Guasto };

    // One try of the transaction that reads the row and writes it as this claim's. It runs with
    // autocommit off and a savepoint: a node that undoes it under a command whose answer nobody
    // reads leaves what follows in a transaction of its own, never committed alone, and the
    // savepoint gone tells the commit so.
    Riga scriviRiga(const QString &nodo, const QString &postazione, QString &e)
    {
        QSqlDatabase d = db();
        QSqlQuery q(d);
        auto chiudi = [&] {
            QSqlQuery(d).exec("rollback");
            QSqlQuery(d).exec("set autocommit=1");
        };
        auto fallita = [&] {
            e = testoErrore(q);
            const Guasto g = ClassificaErrore(d, q.lastError().nativeErrorCode(), q.lastError().text());
            chiudi();
            return g == Guasto::Conflitto ? Riga::Conflitto : Riga::Guasto;
        };
        auto contrassegno = [&](Guasto g) {
            chiudi();
            return g == Guasto::Conflitto ? Riga::Conflitto : Riga::Guasto;
        };
        if (!q.exec("set autocommit=0"))
            return fallita();
        if (const Guasto g = PoniContrassegno(d, e); g != Guasto::Nessuno)
            return contrassegno(g);
        if (!q.exec(prova::Invia("select proprietario, postazione, nodo, scade > utc_timestamp(6) from " +
                                     TabellaPrese + " where nome=" + lettNome() + " for update",
                                 "Presa")))
            return fallita();
        RigaPresa r;
        QString suaPostazione;
        if (q.next()) {
            r.esiste = true;
            r.proprietario = q.value(0).toString();
            suaPostazione = q.value(1).toString();
            r.nodo = q.value(2).toString();
            r.viva = q.value(3).toInt() == 1;
            r.lasciataQui = eraLasciata(nome, r.proprietario);
        }
        if (DecidiPresa(r, proprietario, nodo) == Decisione::Altrui) {
            chiudi();
            e = suaPostazione;
            return Riga::Altrui;
        }
        if (!q.exec(prova::Invia("insert into " + TabellaPrese + " (nome, proprietario, postazione, nodo, scade) " +
                                     "values (" + lettNome() + ", " + Letterale(proprietario) + ", " +
                                     Letterale(postazione) + ", " + Letterale(nodo) + ", " + scadenza() +
                                     ") on duplicate key update proprietario=values(proprietario), "
                                     "postazione=values(postazione), nodo=values(nodo), scade=values(scade)",
                                 "Presa")))
            return fallita();
        if (PrimaDelCommitPresa)
            PrimaDelCommitPresa(nome);
        if (const Guasto g = VerificaContrassegno(d, e); g != Guasto::Nessuno)
            return contrassegno(g);
        if (!q.exec(prova::Invia("commit", "Presa")))
            return fallita();
        QSqlQuery(d).exec("set autocommit=1");
        if (r.lasciataQui)
            dimenticaLasciata(nome, r.proprietario);
        return Riga::Presa;
    }

    Esito prendiRiga(QString &e)
    {
        QString nodo, postazione;
        if (!identita(nodo, postazione, e))
            return Esito::Guasto;
        for (int n = 1;; ++n) {
            switch (scriviRiga(nodo, postazione, e)) {
            case Riga::Presa:
                return Esito::Presa;
            case Riga::Altrui:
                return Esito::Altrui;
            case Riga::Guasto:
                return Esito::Guasto;
            case Riga::Conflitto:
                if (n > TentativiConflitto)
                    return Esito::Guasto;
                PausaConflitto(n); // another claimant on another node met this one: read its row again
                break;
            }
        }
    }

    // A statement that failed with its connection (its node gone, or the server) may be asked
    // again on another node.
    bool connessioneCaduta(const QSqlQuery &q) const
    {
        const Guasto g = ClassificaErrore(db(), q.lastError().nativeErrorCode(), q.lastError().text());
        return g == Guasto::ConnessioneAssente || g == Guasto::ConnessionePersaPrima || g == Guasto::EsitoIgnoto;
    }

    Esito prendi(QString &e)
    {
        if (!apri(e, primoNodo) || !tabellaPronta(e))
            return Esito::Guasto;
        const Esito lock = prendiLock(e);
        if (lock != Esito::Presa)
            return lock;
        const Esito riga = prendiRiga(e);
        if (riga != Esito::Presa)
            lasciaLock();
        return riga;
    }

    // A renewal that finds the row no longer this claim's marks it lost; a lost connection is
    // opened again (on whichever node answers), its named lock taken again there.
    void rinnovaUnaVolta(bool &daRiaprire)
    {
        QString e;
        if (daRiaprire) {
            if (!apri(e, primoNodo))
                return;
            daRiaprire = false;
            if (prendiLock(e) == Esito::Altrui) {
                persa = true;
                return;
            }
        }
        QSqlQuery q(db());
        if (!q.exec("update " + TabellaPrese + " set scade=" + scadenza() + " where nome=" + lettNome() +
                    " and proprietario=" + Letterale(proprietario))) {
            daRiaprire = connessioneCaduta(q);
            return;
        }
        if (q.numRowsAffected() == 0)
            persa = true;
    }

    void rinnova()
    {
        const auto passo = std::chrono::milliseconds(qMax(1, durata) * 1000 / 3);
        bool daRiaprire = false;
        std::unique_lock<std::mutex> l(m);
        while (!fine) {
            if (cv.wait_for(l, passo, [this] { return fine; }))
                break;
            if (persa)
                continue;
            l.unlock();
            rinnovaUnaVolta(daRiaprire);
            l.lock();
        }
    }

    QString cancellazione() const
    {
        return "delete from " + TabellaPrese + " where nome=" + lettNome() +
               " and proprietario=" + Letterale(proprietario);
    }

    bool cancellaUnaVolta(QString &e, bool &caduta)
    {
        QSqlQuery q(db());
        if (q.exec(prova::Invia(cancellazione(), "Presa")))
            return true;
        e = testoErrore(q);
        caduta = connessioneCaduta(q);
        return false;
    }

    bool cancella(QString &e)
    {
        bool caduta = false;
        if (cancellaUnaVolta(e, caduta))
            return true;
        if (!caduta)
            return false;
        // Left behind, the row would keep this workstation's next run on another node out until its
        // lease ran out: it is deleted through the next node that answers.
        QString riapertura;
        if (!apri(riapertura, primoNodo + 1)) {
            e += " " + riapertura;
            return false;
        }
        e.clear();
        return cancellaUnaVolta(e, caduta);
    }

    void lascia()
    {
        errore.clear();
        QString e;
        if (!cancella(e)) {
            errore = e;
            ricordaLasciata(nome, proprietario);
        }
        lasciaLock();
    }
};

PresaCondivisa::PresaCondivisa() = default;

PresaCondivisa::~PresaCondivisa()
{
    Lascia();
}

PresaCondivisa::Esito PresaCondivisa::Prendi(int target, const QString &nome, QString &errore)
{
    Lascia();
    static std::atomic<int> connessioni{0};
    auto f = std::make_unique<Filo>();
    if (!ParametriConnessione(target, f->parametri, errore))
        return Esito::Guasto;
    f->primoNodo = NodoPreferito(f->parametri.server);
    f->nome = nome;
    f->connessione = "zux_presa_" + QString::number(++connessioni);
    f->proprietario = QUuid::createUuid().toString(QUuid::WithoutBraces);
    f->durata = qMax(1, DurataPresa.load());
    Filo *p = f.get();
    f->filo = std::thread([p] { p->esegui(); });
    Esito esito;
    {
        std::unique_lock<std::mutex> l(f->m);
        f->cv.wait(l, [p] { return p->risposto; });
        esito = f->esito;
        errore = f->errore;
    }
    if (esito != Esito::Presa) {
        f->filo.join();
        return esito;
    }
    filo_ = std::move(f);
    nome_ = nome;
    return esito;
}

bool PresaCondivisa::Persa() const
{
    return filo_ && filo_->persa;
}

PresaCondivisa::Conferma PresaCondivisa::ConfermaNellaTransazione(int target) const
{
    if (!filo_)
        return Conferma::Persa;
    if (!Esegui(target,
                "update " + TabellaPrese + " set scade=" + filo_->scadenza() + " where nome=? and proprietario=?",
                {nome_, filo_->proprietario}, "nel confermare la presa " + nome_))
        return Conferma::Errore;
    return RigheModificate == 1 ? Conferma::Tenuta : Conferma::Persa;
}

void PresaCondivisa::Lascia()
{
    if (!filo_)
        return;
    {
        std::lock_guard<std::mutex> g(filo_->m);
        filo_->fine = true;
    }
    filo_->cv.notify_all();
    filo_->filo.join();
    if (!filo_->errore.isEmpty())
        main_prg::ScriviLog("### Errore nel lasciare la presa " + nome_ + " [ " + filo_->errore + " ]");
    filo_.reset();
    nome_.clear();
}

namespace {

// Never destroyed: a claim still held at the program's end goes with its connection.
QHash<QString, PresaCondivisa *> &tenute()
{
    static auto *m = new QHash<QString, PresaCondivisa *>;
    return *m;
}

} // namespace

bool TieniPresa(int target, const QString &nome)
{
    if (tenute().contains(nome))
        return true;
    auto p = std::make_unique<PresaCondivisa>();
    QString errore;
    switch (p->Prendi(target, nome, errore)) {
    case PresaCondivisa::Esito::Presa:
        tenute().insert(nome, p.release());
        return true;
    case PresaCondivisa::Esito::Altrui:
        return false;
    case PresaCondivisa::Esito::Guasto:
        break;
    }
    main_prg::ScriviLog("### Errore nel prendere la presa " + nome + " [ " + errore + " ]");
    return false;
}

void LasciaPresa(const QString &nome)
{
    delete tenute().take(nome);
}

PresaCondivisa::Conferma ConfermaPresaTenuta(int target, const QString &nome)
{
    const PresaCondivisa *p = tenute().value(nome);
    return p ? p->ConfermaNellaTransazione(target) : PresaCondivisa::Conferma::Tenuta;
}

} // namespace MySql
