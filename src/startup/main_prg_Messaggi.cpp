#include "startup/main_prg_Messaggi.h"

#include "platform/UiPort.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Log.h"

#include <QStringList>
#include <exception>

namespace main_prg {

namespace {

struct Corsa {
    int profondita = 0;
    bool serverPerso = false;
    bool detto = false;
    QStringList trattenuti; // the texts of the run's messages not shown
};

Corsa &corsa()
{
    static Corsa c;
    return c;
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
        const bool si = ui::message(tipo, titolo, testo);
        return tipo == "?" && si;
    } catch (const std::exception &e) {
        ScriviLog("### Errore in MostraMessaggio [ " + titolo + " ] [ " + QString::fromLocal8Bit(e.what()) + " ]");
    } catch (...) {
        ScriviLog("### Errore in MostraMessaggio [ " + titolo + " ] [ errore sconosciuto ]");
    }
    return false;
}

} // namespace

bool MostraMessaggio(const QString &tipo, const QString &titolo, const QString &testo)
{
    if (trattenuto(tipo, titolo, testo))
        return false;
    return mostra(tipo, titolo, testo);
}

void ChiudiMessaggio()
{
    ui::closeNotice({});
}

CorsaUnMessaggio::CorsaUnMessaggio() : esterna_(corsa().profondita == 0)
{
    if (esterna_)
        corsa() = Corsa{};
    ++corsa().profondita;
}

CorsaUnMessaggio::~CorsaUnMessaggio()
{
    Corsa &c = corsa();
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
