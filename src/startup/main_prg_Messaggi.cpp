#include "startup/main_prg_Messaggi.h"

#include "platform/EventLevel.h"
#include "platform/Failures.h"
#include "platform/UiPort.h"
#include "startup/MySql_Chiamata.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Log.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QVector>
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

namespace main_prg {

namespace {

// A statement of the run that failed, as the run's closing tells it.
struct Fallimento {
    QString passo;          // the run's step
    QString contesto;       // the procedure that sent it
    QString luogo;          // file:line of its call
    QString descrizione;    // the server's text
    QString aggiornamento;  // the refresh it belonged to (DopoIlLavoro), empty for the work itself
    bool istruzione = true; // false: a step that is no statement (a file, a request, an error box)
    bool altro = false;     // marked by a work delivered inside another's open transaction
};

// A run under way: where it begins in `fallimenti`, and whether it is of a work delivered inside
// another's open transaction (platform/EventLevel.h), whose failures are its own, not the other's.
struct Inizio {
    qsizetype da = 0;
    bool altro = false;
};

struct Corsa {
    std::atomic<int> profondita = 0;
    // The runs under way, the innermost last.
    QVector<Inizio> inizi;
    bool serverPerso = false;
    bool detto = false;
    QStringList trattenuti; // the texts of the run's messages not shown
    // The mark: written from any thread of the run.
    std::mutex m;
    QVector<Fallimento> fallimenti;
    QString passo;
    QString aggiornamento; // the refresh under way
    qsizetype detti = 0;   // the failures up to here were followed by an error or warning box
    // The database call whose own error box was shown last: its failure, marked just after, is told.
    quint64 chiamataDetta = 0;
    // Outside a run: the database's box of a failed write, still to be told (ErroreDaDire).
    struct Sospeso {
        QString titolo, testo;
        bool altro = false; // of a work delivered inside another's transaction
    };
    std::optional<Sospeso> inSospeso;
};

Corsa &corsa()
{
    static Corsa c;
    return c;
}

// The procedure of a failure in words: its name, or where it was called from when it had none.
QString procedura(const Fallimento &f)
{
    if (!f.contesto.isEmpty() && f.contesto != u"EseguiQuery" && f.contesto != u"ApriRecordset")
        return f.contesto;
    return f.luogo.isEmpty() ? QStringLiteral("istruzione del database") : f.luogo;
}

bool sulFiloDelleFinestre()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// What runs now is a work delivered inside another work's open transaction: its failures and its
// runs are its own, and the other work's closing does not tell them.
bool dentroUnAltroLavoro()
{
    return sulFiloDelleFinestre() && platform::events::insideAnotherWork();
}

// The innermost run of the work that runs now; nullopt when that work has none of its own.
std::optional<Inizio> corsaDelLavoro(const Corsa &c)
{
    const bool altro = dentroUnAltroLavoro();
    for (auto i = c.inizi.rbegin(); i != c.inizi.rend(); ++i)
        if (i->altro == altro)
            return *i;
    return std::nullopt;
}

// A message of the run after the outage: the run's one message says it.
bool trattenuto(const QString &tipo, const QString &titolo, const QString &testo)
{
    Corsa &c = corsa();
    if (c.profondita == 0 || !c.serverPerso || (tipo != "#" && tipo != "!"))
        return false;
    ScriviLog("Messaggio non mostrato, il server del database non risponde: " + titolo + " [ " + testo + " ]");
    c.trattenuti << testo;
    return true;
}

bool mostra(const QString &tipo, const QString &titolo, const QString &testo)
{
    try {
        ui::busy(false);
        if (tipo == "#")
            ScriviLog(testo);
        if (tipo == u"#" || tipo == u"!") {
            Corsa &c = corsa();
            std::lock_guard l(c.m);
            c.detti = c.fallimenti.size();
            c.chiamataDetta = sulFiloDelleFinestre() ? MySql::Chiamata::Numero() : 0;
        }
        const bool si = ui::message(tipo, titolo, testo);
        return tipo == "?" && si;
    } catch (const std::exception &e) {
        ScriviLog("### Errore in MostraMessaggio [ " + titolo + " ] [ " + QString::fromLocal8Bit(e.what()) + " ]");
    } catch (...) {
        ScriviLog("### Errore in MostraMessaggio [ " + titolo + " ] [ errore sconosciuto ]");
    }
    return false;
}

// The information message of the innermost run under way as the run's mark makes it; nullopt when
// there is no run, or nothing to add.
std::optional<MessaggioCorsa> comeLaCorsa(const QString &tipo, const QString &titolo, const QString &testo);

// A step of the run under way that failed, in words (`descrizione`): the run's mark.
void segnaPasso(const QString &descrizione);

// The text of a box as a failed step names it: its title and the start of its first lines.
QString comeGuasto(const QString &titolo, const QString &testo)
{
    QString t = testo.simplified();
    if (t.size() > 300)
        t = t.left(300) + "...";
    return titolo.isEmpty() ? t : titolo + " [ " + t + " ]";
}

// The platform's failures (a file, a transfer, a request, a helper program) mark the run under way.
const bool agganciato = (platform::failures::setHook(&SegnalaPassoFallito), true);

// A failed write still to be told, before a box of type `tipo`: an error or a warning tells it in its
// caller's words; a question or an information message comes after it.
// The box of another work (one delivered inside this one's transaction, or the work this one was
// delivered inside) is that work's, never told in this one's words.
void diErroreInSospesoPrima(const QString &tipo)
{
    if (std::optional<Corsa::Sospeso> d = std::exchange(corsa().inSospeso, std::nullopt)) {
        if ((tipo == u"#" || tipo == u"!") && d->altro == dentroUnAltroLavoro())
            ScriviLog("Errore del database detto dal chiamante: " + d->titolo + " [ " + d->testo + " ]");
        else
            mostra("#", d->titolo, d->testo);
    }
}

// The holders of boxes (MessaggiTrattenuti) of the windows' thread, the innermost last.
QVector<MessaggiTrattenuti *> &tenute()
{
    static QVector<MessaggiTrattenuti *> t;
    return t;
}

} // namespace

bool MostraMessaggio(const QString &tipo, const QString &titolo, const QString &testo)
{
    if (trattenuto(tipo, titolo, testo))
        return false;
    if (tipo == u"#") {
        segnaPasso(comeGuasto(titolo, testo));
        // A refresh after the work inside a run: the run's closing says what was not shown again,
        // and a second try that works leaves nothing to tell.
        if (corsa().profondita > 0 && InAggiornamento()) {
            ScriviLog("Messaggio non mostrato, aggiornamento dopo il lavoro: " + titolo + " [ " + testo + " ]");
            return false;
        }
    }
    if (MessaggiTrattenuti::Tieni(tipo, titolo, testo))
        return false;
    // A question or an information message comes after the boxes held before it.
    if (tipo != u"+")
        MessaggiTrattenuti::MostraTenuti();
    diErroreInSospesoPrima(tipo);
    // An information message of a run whose statement failed would tell the run as done.
    if (tipo != u"+" && tipo != u"!" && tipo != u"#" && tipo != u"?")
        if (const std::optional<MessaggioCorsa> m = comeLaCorsa(tipo, titolo, testo))
            return mostra(m->tipo, m->titolo, m->testo);
    return mostra(tipo, titolo, testo);
}

void MostraPassoFallito(const QString &titolo, const QString &testo)
{
    if (trattenuto("!", titolo, testo))
        return;
    segnaPasso(comeGuasto(titolo, testo));
    if (MessaggiTrattenuti::Tieni("!", titolo, testo))
        return;
    diErroreInSospesoPrima("!");
    mostra("!", titolo, testo);
}

void MostraErroreDeiDati(const QString &titolo, const QString &testo)
{
    MostraErroreDelDatabase(titolo, testo);
}

void MostraErroreDelDatabase(const QString &titolo, const QString &testo)
{
    if (!trattenuto("#", titolo, testo) && !MessaggiTrattenuti::Tieni("#", titolo, testo))
        mostra("#", titolo, testo);
}

void ChiudiMessaggio()
{
    ui::closeNotice({});
}

MessaggiTrattenuti::MessaggiTrattenuti() : altro_(dentroUnAltroLavoro())
{
    tenute() << this;
}

MessaggiTrattenuti::~MessaggiTrattenuti()
{
    tenute().removeOne(this);
    // What was not taken is shown, or held by the holder around this one.
    for (const MessaggioCorsa &m : std::exchange(tenuti_, {}))
        if (!Tieni(m.tipo, m.titolo, m.testo))
            mostra(m.tipo, m.titolo, m.testo);
}

QList<MessaggioCorsa> MessaggiTrattenuti::Prendi()
{
    return std::exchange(tenuti_, {});
}

bool MessaggiTrattenuti::Tieni(const QString &tipo, const QString &titolo, const QString &testo)
{
    if ((tipo != u"#" && tipo != u"!") || !sulFiloDelleFinestre())
        return false;
    const bool altro = dentroUnAltroLavoro();
    for (auto i = tenute().rbegin(); i != tenute().rend(); ++i)
        if ((*i)->altro_ == altro) {
            ScriviLog("Messaggio trattenuto: " + titolo + " [ " + testo + " ]");
            (*i)->tenuti_ << MessaggioCorsa{tipo, titolo, testo};
            return true;
        }
    return false;
}

void MessaggiTrattenuti::MostraTenuti()
{
    if (!sulFiloDelleFinestre())
        return;
    const bool altro = dentroUnAltroLavoro();
    // A box shown may turn the event loop, and a work it delivers may hold boxes of its own meanwhile.
    const QVector<MessaggiTrattenuti *> tenitori = tenute();
    for (MessaggiTrattenuti *t : tenitori)
        if (t->altro_ == altro)
            for (const MessaggioCorsa &m : std::exchange(t->tenuti_, {}))
                mostra(m.tipo, m.titolo, m.testo);
}

CorsaUnMessaggio::CorsaUnMessaggio() : esterna_(corsa().profondita == 0), altro_(dentroUnAltroLavoro())
{
    // A write that failed before the run is told before it.
    if (esterna_)
        DiErroreInSospeso();
    Corsa &c = corsa();
    std::lock_guard l(c.m);
    if (esterna_) {
        c.serverPerso = c.detto = false;
        c.trattenuti.clear();
        c.fallimenti.clear();
        c.detti = 0;
        c.chiamataDetta = 0;
        c.passo.clear();
        c.aggiornamento.clear();
    }
    primo_ = c.fallimenti.size();
    c.inizi << Inizio{primo_, altro_};
    ++c.profondita;
}

CorsaUnMessaggio::~CorsaUnMessaggio()
{
    Corsa &c = corsa();
    {
        std::lock_guard l(c.m);
        if (!c.inizi.isEmpty())
            c.inizi.removeLast();
    }
    --c.profondita;
    if (!esterna_ || !c.serverPerso || c.detto)
        return;
    QString testo = QStringLiteral("Il server del database non risponde: l'operazione si è fermata.");
    if (!c.trattenuti.isEmpty())
        testo += "\r\n\r\n" + c.trattenuti.join("\r\n\r\n");
    mostra("#", QStringLiteral("Server del database"), testo);
}

bool CorsaUnMessaggio::ServerPerso() const
{
    return corsa().serverPerso;
}

void CorsaUnMessaggio::DiciServerNonRisponde(const QString &titolo, const QString &testo)
{
    Corsa &c = corsa();
    if (c.detto)
        return;
    c.detto = true;
    mostra("#", titolo, "Il server del database non risponde: " + testo);
}

bool CorsaUnMessaggio::ServerPersoDettoDalChiamante(const QString &titolo, const QString &testo)
{
    Corsa &c = corsa();
    if (!esterna_ || !c.serverPerso || c.detto)
        return false;
    c.detto = true;
    ErroreDaDire(titolo, testo);
    return true;
}

namespace {

// The first failure of the work from `primo` on, in words: of a work delivered inside another's
// transaction when `altro`, else of the work that holds it.
QString guastoDa(qsizetype primo, bool altro)
{
    Corsa &c = corsa();
    std::lock_guard l(c.m);
    for (qsizetype i = primo; i < c.fallimenti.size(); ++i) {
        const Fallimento &f = c.fallimenti[i];
        if (!f.aggiornamento.isEmpty() || f.altro != altro)
            continue;
        const QString passo = f.passo.isEmpty() ? QString() : f.passo + ": ";
        if (!f.istruzione)
            return passo + f.descrizione;
        return passo + procedura(f) + " non eseguita dal database [ " + f.descrizione + " ]";
    }
    return {};
}

// What the refreshes from `primo` on could not show again, in words (`altro` as for guastoDa).
QString nonAggiornatoDa(qsizetype primo, bool altro)
{
    Corsa &c = corsa();
    std::lock_guard l(c.m);
    QStringList cose;
    QString descrizione;
    for (qsizetype i = primo; i < c.fallimenti.size(); ++i) {
        const Fallimento &f = c.fallimenti[i];
        if (f.aggiornamento.isEmpty() || f.altro != altro || cose.contains(f.aggiornamento))
            continue;
        cose << f.aggiornamento;
        if (descrizione.isEmpty())
            descrizione = f.descrizione;
    }
    if (cose.isEmpty())
        return {};
    return "Attenzione! Il lavoro è stato eseguito e non va ripetuto, ma non è stato possibile aggiornare " +
           cose.join(", ") + " [ " + descrizione + " ]: i dati mostrati potrebbero non essere aggiornati.";
}

std::optional<MessaggioCorsa> comeLaCorsa(const QString &tipo, const QString &titolo, const QString &testo)
{
    Corsa &c = corsa();
    // A run that lost the server tells the outage once, with what it had to say.
    if (c.profondita == 0 || c.serverPerso)
        return std::nullopt;
    Inizio inizio;
    {
        std::lock_guard l(c.m);
        const std::optional<Inizio> i = corsaDelLavoro(c);
        if (!i || i->da >= c.fallimenti.size())
            return std::nullopt;
        inizio = *i;
    }
    return ChiusuraDellaCorsa({tipo, titolo, testo}, guastoDa(inizio.da, inizio.altro),
                              nonAggiornatoDa(inizio.da, inizio.altro));
}

} // namespace

bool CorsaUnMessaggio::Fallita() const
{
    return !guastoDa(primo_, altro_).isEmpty();
}

QString CorsaUnMessaggio::Guasto() const
{
    return guastoDa(primo_, altro_);
}

void CorsaUnMessaggio::Passo(const QString &nome)
{
    PassoDellaCorsa(nome);
}

void PassoDellaCorsa(const QString &nome)
{
    Corsa &c = corsa();
    std::lock_guard l(c.m);
    c.passo = nome;
}

QString CorsaUnMessaggio::NonAggiornato() const
{
    return nonAggiornatoDa(primo_, altro_);
}

void CorsaUnMessaggio::Concludi(const QString &tipo, const QString &titolo, const QString &testo) const
{
    // A run that lost the server tells the outage once, with what it had to say.
    const MessaggioCorsa m = ServerPerso() ? MessaggioCorsa{tipo, titolo, testo}
                                           : ChiusuraDellaCorsa({tipo, titolo, testo}, Guasto(), NonAggiornato());
    if (!m.testo.isEmpty() && !trattenuto(m.tipo, m.titolo, m.testo))
        mostra(m.tipo, m.titolo, m.testo);
}

AzioneFinestra::AzioneFinestra(QString titolo, QString nonFatto)
    : titolo_(std::move(titolo)), nonFatto_(std::move(nonFatto))
{
    auto &c = corsa();
    std::lock_guard l(c.m);
    primo_ = c.fallimenti.size();
}

AzioneFinestra::~AzioneFinestra()
{
    auto &c = corsa();
    // Inside another run of its work that run's closing tells it; after an outage the run's one
    // message does.
    if (c.serverPerso)
        return;
    const bool altro = corsa_.altro_;
    qsizetype da;
    {
        std::lock_guard l(c.m);
        if (std::count_if(c.inizi.begin(), c.inizi.end(), [altro](const Inizio &i) { return i.altro == altro; }) > 1)
            return;
        da = std::max(primo_, c.detti);
    }
    const QString guasto = guastoDa(da, altro), nonAggiornato = nonAggiornatoDa(da, altro);
    if (guasto.isEmpty() && nonAggiornato.isEmpty())
        return;
    const MessaggioCorsa m =
        ChiusuraDellaCorsa({{}, titolo_, guasto.isEmpty() ? QString() : nonFatto_}, guasto, nonAggiornato);
    mostra(m.tipo, m.titolo, m.testo);
}

MessaggioCorsa ChiusuraDellaCorsa(MessaggioCorsa m, const QString &guasto, const QString &nonAggiornato)
{
    if (guasto.isEmpty() && nonAggiornato.isEmpty())
        return m;
    const QString aCapo = QStringLiteral("\r\n\r\n");
    m.testo.replace(QStringLiteral(" con successo"), QString());
    if (!guasto.isEmpty()) {
        m.tipo = QStringLiteral("#");
        const QString attenzione = "Attenzione! Un passo dell'operazione non è riuscito: " + guasto + ".";
        m.testo = m.testo.isEmpty()
                      ? attenzione
                      : m.testo + aCapo + attenzione + " Controllare il risultato prima di ripetere l'operazione.";
    }
    if (!nonAggiornato.isEmpty()) {
        if (m.tipo != u"#")
            m.tipo = QStringLiteral("!");
        m.testo += (m.testo.isEmpty() ? QString() : aCapo) + nonAggiornato;
    }
    if (m.titolo.isEmpty())
        m.titolo = QStringLiteral("Zux 4");
    return m;
}

DopoIlLavoro::DopoIlLavoro(const QString &cosa)
{
    Corsa &c = corsa();
    std::lock_guard l(c.m);
    prima_ = std::exchange(c.aggiornamento, cosa);
}

DopoIlLavoro::~DopoIlLavoro()
{
    Corsa &c = corsa();
    std::lock_guard l(c.m);
    c.aggiornamento = prima_;
}

void AggiornaDopoIlLavoro(const QString &cosa, const std::function<void()> &aggiorna)
{
    Corsa &c = corsa();
    const auto falliti = [&c, &cosa](qsizetype da) {
        std::lock_guard l(c.m);
        for (qsizetype i = da; i < c.fallimenti.size(); ++i)
            if (c.fallimenti[i].aggiornamento == cosa)
                return true;
        return false;
    };
    qsizetype prima;
    {
        std::lock_guard l(c.m);
        prima = c.fallimenti.size();
    }
    {
        const DopoIlLavoro dopo(cosa);
        aggiorna();
    }
    if (!falliti(prima) || ServerPersoNellaCorsa())
        return;
    {
        // Only the second try's failures are told.
        std::lock_guard l(c.m);
        c.fallimenti.erase(std::remove_if(c.fallimenti.begin() + prima, c.fallimenti.end(),
                                          [&cosa](const Fallimento &f) { return f.aggiornamento == cosa; }),
                           c.fallimenti.end());
        c.detti = std::min(c.detti, c.fallimenti.size());
    }
    ScriviLog("Aggiornamento dopo il lavoro ripetuto: " + cosa);
    const DopoIlLavoro dopo(cosa);
    aggiorna();
}

void SegnalaIstruzioneFallita(const QString &descrizione)
{
    Corsa &c = corsa();
    if (c.profondita == 0)
        return;
    const Fallimento f{{}, MySql::Chiamata::Contesto(), MySql::Chiamata::Luogo(), descrizione, {}};
    QString passo;
    {
        std::lock_guard l(c.m);
        c.fallimenti << f;
        c.fallimenti.last().altro = dentroUnAltroLavoro();
        c.fallimenti.last().passo = passo = c.passo;
        c.fallimenti.last().aggiornamento = c.aggiornamento;
        // The statement's own box came before its mark (boxes are the application thread's).
        if (const quint64 n = MySql::Chiamata::Numero(); n != 0 && n == c.chiamataDetta && sulFiloDelleFinestre())
            c.detti = c.fallimenti.size();
    }
    // The log is the application thread's; a writing thread's failure is logged by whoever reads it.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        ScriviLog("### Istruzione non riuscita durante l'operazione" +
                  (passo.isEmpty() ? QString() : " (" + passo + ")") + ": " + procedura(f) + " [ " + descrizione +
                  " ]");
}

void SegnalaPassoFallito(const QString &descrizione)
{
    segnaPasso(descrizione);
}

namespace {

void segnaPasso(const QString &descrizione)
{
    Corsa &c = corsa();
    // After the outage the run tells it once.
    if (c.profondita == 0 || c.serverPerso)
        return;
    QString passo;
    {
        std::lock_guard l(c.m);
        // During a refresh after the work it is what was not shown again, as a failed statement is.
        Fallimento f;
        f.passo = passo = c.passo;
        f.descrizione = descrizione;
        f.istruzione = false;
        f.aggiornamento = c.aggiornamento;
        f.altro = dentroUnAltroLavoro();
        c.fallimenti << f;
    }
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        ScriviLog("### Passo non riuscito durante l'operazione" + (passo.isEmpty() ? QString() : " (" + passo + ")") +
                  ": " + descrizione);
}

} // namespace

bool InCorsa()
{
    Corsa &c = corsa();
    if (c.profondita == 0)
        return false;
    std::lock_guard l(c.m);
    return corsaDelLavoro(c).has_value();
}

void ErroreDaDire(const QString &titolo, const QString &testo)
{
    Corsa &c = corsa();
    const bool primo = !c.inSospeso;
    c.inSospeso = Corsa::Sospeso{titolo, testo, dentroUnAltroLavoro()};
    if (primo && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), &DiErroreInSospeso);
}

void DiErroreInSospeso()
{
    if (std::optional<Corsa::Sospeso> d = std::exchange(corsa().inSospeso, std::nullopt))
        mostra("#", d->titolo, d->testo);
}

bool ErroreInSospeso(const QString &testo)
{
    const Corsa &c = corsa();
    return c.inSospeso && c.inSospeso->testo == testo && c.inSospeso->altro == dentroUnAltroLavoro();
}

bool InAggiornamento()
{
    return !AggiornamentoInCorso().isEmpty();
}

QString AggiornamentoInCorso()
{
    Corsa &c = corsa();
    std::lock_guard l(c.m);
    return c.aggiornamento;
}

void SegnalaServerPerso(const QString &descrizione)
{
    Corsa &c = corsa();
    if (c.profondita == 0 || c.serverPerso)
        return;
    c.serverPerso = true;
    ScriviLog("### Il server del database non risponde durante l'operazione [ " + descrizione + " ]");
}

bool ServerPersoNellaCorsa()
{
    return corsa().profondita > 0 && corsa().serverPerso;
}

} // namespace main_prg
