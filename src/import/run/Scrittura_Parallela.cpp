/*
 * Runs the import's SQL statements on a second thread with its own database connection, so the
 * caller can prepare the next ones meanwhile. Accoda fills a bounded queue and the thread empties
 * it in order, opening a transaction before the first statement. Conferma or Annulla ends that
 * transaction and waits for the outcome. The first failure is kept in `errore_`: it stops later
 * statements until one of those two calls clears it. Queue, counters and error are shared under
 * `m_`, while the transaction state belongs to the thread alone.
 */
#include "import/run/Scrittura_Parallela.h"

#include "platform/OdbcBlocchi.h"
#include "platform/OdbcText.h"
#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/MySql_Chiamata.h"
#include "startup/MySql_Contrassegno.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Corsa.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <atomic>

namespace importazione {

namespace {

const QString Nome = QStringLiteral("ScritturaParallela");

// Qt keeps connections by name for the whole process, so each writer needs a name of its own; the
// atomic counter keeps them distinct even when writers are built on different threads.
QString nuovoNome()
{
    static std::atomic<int> contatore{0};
    return "zux_scrittura_parallela_" + QString::number(++contatore);
}

} // namespace

ScritturaParallela::ScritturaParallela(std::size_t inCoda) : massimo_(inCoda), nome_(nuovoNome())
{
    // Started in the body, once the members it uses have been initialised. The wait below ends
    // when the connection attempt is over, whether it worked or not; a failure leaves its text in
    // `errore_`.
    t_ = std::thread(&ScritturaParallela::lavora, this);
    std::unique_lock l(m_);
    cv_.wait(l, [this] { return avviata_; });
}

ScritturaParallela::~ScritturaParallela()
{
    {
        std::lock_guard l(m_);
        // Goes in even when the queue is full. Entries already queued are handled first, and a
        // transaction nobody confirmed is then rolled back by the thread.
        coda_.push_back({Tipo::Fine, {}, nullptr, -1, nullptr, false});
    }
    cv_.notify_all();
    t_.join();
}

bool ScritturaParallela::Accoda(const QString &sql)
{
    return Accoda(sql, nullptr, -1);
}

// `righe` is the number of rows the statement must write, and -1 skips that check. The queue entry
// shares ownership of the file, so the file object outlives the caller's own pointer for as long
// as the statement needs it.
bool ScritturaParallela::Accoda(const QString &sql, std::shared_ptr<QFile> file, qint64 righe)
{
    return accoda({Tipo::Istruzione, sql, std::move(file), righe, nullptr});
}

bool ScritturaParallela::Accoda(const QString &sql, std::shared_ptr<const platform::odbc::BloccoRighe> blocco)
{
    return accoda({Tipo::Istruzione, sql, nullptr, -1, std::move(blocco)});
}

bool ScritturaParallela::accoda(Voce v)
{
    // Read on the calling thread and carried with the entry, because the statement runs later on
    // another thread.
    v.segna = !MySql::ErroreAtteso::SenzaSegno(1);
    std::unique_lock l(m_);
    // A full queue holds the caller back. An error also ends the wait, and the statement is then
    // refused. A true result means queued, not executed: the outcome is known only from Conferma.
    cv_.wait(l, [this] { return coda_.size() < massimo_ || !errore_.isEmpty(); });
    if (!errore_.isEmpty())
        return false;
    coda_.push_back(std::move(v));
    cv_.notify_all();
    return true;
}

bool ScritturaParallela::attendi(Tipo tipo)
{
    std::unique_lock l(m_);
    // Statements not yet started are dropped; one already running finishes before the rollback is
    // reached.
    if (tipo == Tipo::Annulla)
        std::erase_if(coda_, [](const Voce &v) { return v.tipo == Tipo::Istruzione; });
    coda_.push_back({tipo, {}, nullptr, -1, nullptr, !MySql::ErroreAtteso::SenzaSegno(1)});
    // Each request takes the next number and waits until that many have been answered: the third
    // waits for `fatte_` to reach 3.
    const std::size_t attesa = ++chieste_;
    cv_.notify_all();
    cv_.wait(l, [&] { return fatte_ >= attesa; });
    return esito_;
}

bool ScritturaParallela::Conferma(QString &errore)
{
    const bool ok = attendi(Tipo::Conferma);
    std::lock_guard l(m_);
    // The error is handed over and cleared together, so the next file starts with a clean state.
    errore = errore_;
    errore_.clear();
    return ok;
}

void ScritturaParallela::Annulla()
{
    attendi(Tipo::Annulla);
    std::lock_guard l(m_);
    // Cleared only after the wait, because the statement that was still running may have failed in
    // the meantime.
    errore_.clear();
}

// Qt allows a connection to be used only in the thread that created it, so it is opened, used,
// closed and removed here.
void ScritturaParallela::lavora()
{
    QString errore;
    const bool ok = MySql::ConnettiAParte(1, nome_, errore);
    {
        std::lock_guard l(m_);
        pronta_ = ok;
        avviata_ = true;
        errore_ = ok ? QString() : errore;
    }
    cv_.notify_all();
    for (bool avanti = ok; avanti;) {
        Voce v;
        {
            std::unique_lock l(m_);
            cv_.wait(l, [this] { return !coda_.empty(); });
            v = std::move(coda_.front());
            coda_.pop_front();
        }
        // Wakes a caller waiting for room in the queue. The statement then runs without the lock,
        // so others can be queued meanwhile.
        cv_.notify_all();
        avanti = esegui(std::move(v));
    }
    // The prepared inserts were made on this connection, so they go before it is closed.
    preparate_.clear();
    {
        // The inner block destroys this handle before removeDatabase, which expects no handle to
        // the connection to be left.
        QSqlDatabase db = QSqlDatabase::database(nome_, false);
        if (inTransazione_)
            db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(nome_);
}

// The file's transaction, begun before its first statement.
bool ScritturaParallela::apriTransazione()
{
    if (inTransazione_)
        return true;
    QSqlDatabase db = QSqlDatabase::database(nome_, false);
    if (QSqlError rifiuto; MySql::prova::Rifiuta(db, "START TRANSACTION", "ScritturaParallela", rifiuto)) {
        fallito("transazione non disponibile: " + rifiuto.text());
        return false;
    }
    if (!(inTransazione_ = db.transaction())) {
        fallito("transazione non disponibile: " + db.lastError().text());
        return false;
    }
    // Its confirmation asks for this mark of the file's transaction.
    QString e;
    // If the mark cannot be set, `inTransazione_` stays true, so the next Conferma or Annulla
    // still rolls the transaction back.
    if (MySql::PoniContrassegno(db, e) != MySql::Guasto::Nessuno) {
        fallito("transazione non disponibile: " + e);
        return false;
    }
    return true;
}

void ScritturaParallela::istruzione(const Voce &v)
{
    QSqlDatabase db = QSqlDatabase::database(nome_, false);
    if (v.blocco) {
        // Kept by SQL text, so blocks sent with the same text reuse one prepared insert.
        std::unique_ptr<platform::odbc::InsertABlocchi> &p = preparate_[v.sql];
        if (!p)
            p = std::make_unique<platform::odbc::InsertABlocchi>(db, v.sql);
        qint64 scritte = 0;
        if (QSqlError rifiuto; MySql::prova::Rifiuta(db, v.sql, "ScritturaParallela", rifiuto))
            fallito(rifiuto.text());
        else if (!p->Pronto() || !p->Esegui(*v.blocco, scritte))
            fallito(p->Errore());
        return;
    }
    const platform::odbc::Executed x = platform::odbc::execute(db, MySql::prova::Invia(v.sql, "ScritturaParallela"));
    // A link that died hands out no statement, and the driver says nothing: the failure still has a name.
    if (!x.ok)
        fallito(x.failure.text.isEmpty()
                    ? QStringLiteral("il driver non ha eseguito l'istruzione e non ha detto perché")
                    : x.failure.text);
    else if (v.righe >= 0 && x.rows != v.righe)
        fallito("righe scritte " + QString::number(x.rows) + " su " + QString::number(v.righe));
}

// Takes `m_` itself, so it must be called without the lock. `segna_` only decides whether the
// failure is reported; it is recorded either way, and the first text stays because later failures
// often follow from it.
void ScritturaParallela::fallito(const QString &testo)
{
    if (segna_) {
        const MySql::Chiamata chiamata(Nome, MySql::LuogoChiamata::Qui());
        main_prg::SegnalaIstruzioneFallita(testo);
    }
    std::lock_guard l(m_);
    if (errore_.isEmpty())
        errore_ = testo;
}

bool ScritturaParallela::esegui(Voce v)
{
    segna_ = v.segna;
    QSqlDatabase db = QSqlDatabase::database(nome_, false);
    // Result and count change under one lock, so a waiter that sees its number reached also reads
    // its own result.
    const auto fatto = [this](bool esito) {
        {
            std::lock_guard l(m_);
            esito_ = esito;
            ++fatte_;
        }
        cv_.notify_all();
    };
    switch (v.tipo) {
    case Tipo::Istruzione: {
        {
            std::lock_guard l(m_);
            if (!errore_.isEmpty())
                return true; // the file has failed: the rest of it is not sent
        }
        if (apriTransazione())
            istruzione(v);
        // True even after a failure: the thread must live on to answer the Conferma or Annulla
        // that follows.
        return true;
    }
    case Tipo::Conferma: {
        bool ok;
        {
            std::lock_guard l(m_);
            // An earlier failure skips the checks and the commit and leads straight to the
            // rollback. With no error and no transaction open, as when nothing was queued, the
            // confirmation succeeds without asking the server.
            ok = errore_.isEmpty();
        }
        QString e;
        // The server undid the file's transaction under a statement: what followed it is not the file.
        if (inTransazione_ && ok && MySql::VerificaContrassegno(db, e) != MySql::Guasto::Nessuno) {
            fallito("transazione annullata dal server prima della conferma: " + e);
            ok = false;
        } else if (QSqlError rifiuto;
                   inTransazione_ && ok && MySql::prova::Rifiuta(db, "COMMIT", "ScritturaParallela", rifiuto)) {
            fallito("conferma della transazione non riuscita: " + rifiuto.text());
            ok = false;
        } else if (inTransazione_ && ok && !db.commit()) {
            fallito("conferma della transazione non riuscita: " + db.lastError().text());
            ok = false;
        }
        if (inTransazione_ && !ok)
            db.rollback();
        inTransazione_ = false;
        fatto(ok);
        return true;
    }
    case Tipo::Annulla:
        if (inTransazione_)
            db.rollback();
        inTransazione_ = false;
        fatto(true);
        return true;
    case Tipo::Fine:
        break;
    }
    return false;
}

} // namespace importazione
