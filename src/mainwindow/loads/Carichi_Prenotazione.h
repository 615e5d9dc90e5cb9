#pragma once
// Reserving readings of the open work order into one meter reader's load (NUL to RIS): the
// operator's choice in one of the main window's grids becomes one condition on `letture`, and one
// statement reserves every reading it picks. The contract's rules (law 609, sub-meters, visit
// planning) run around that statement (Carichi_Regole.h).

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace carichi {

// One selected row of a grid: its cells by lower-case column key.
using Celle = QHash<QString, QString>;

// The work order open in the main window.
struct LavorazioneAperta {
    QString id;      // lavorazione_id
    QString numero;  // running number (letture.progressivo, caricoterminali_lavorazione_id)
    QString appalto; // contract id
};
// The one open in the main window now (the globals of the work-order panel).
LavorazioneAperta LavorazioneCorrente();

// The reservation source of a view of the readings panel ("UTENTI" for any view without one).
QString SorgenteDaVista(int tipoGriglia);

struct Prenotazione {
    QString carico;
    QString terminale;
    QString sorgente; // "UTENTI", "VIE+CIVICI", ..., "FILE", "LAVORAZIONE"
    LavorazioneAperta lav;
    QString qFile;                                 // the readings grid's file filter when the call starts
    bool accA = false, accN = false, accP = false; // accessibility toggles
    bool spostamento = false;                      // the installation that may move readings between loads
    QList<Celle> righe;                            // the selected rows, in selection order
};

// What the choice picks.
struct Selezione {
    QString condizione;       // on `letture`, without "where"; empty when nothing is to be reserved
    int prese = 0;            // rows, groups or readings taken into the selection
    int saltate = 0;          // selected rows that were not free
    bool daSpostare = false;  // readings of other loads among the chosen ones: ask before moving them
    QStringList idDaSpostare; // moving variant, readings grid: the ids of those readings
    QString rigaLog;          // the log line when nothing was free
    QString qFile;            // "FILE": the file filter of the chosen files
};

// The condition of one group row of a grouped view (the view's cells, blank cells matching an
// empty or missing value); empty when the source is not a grouped view.
QString CondizioneGruppo(const QString &sorgente, const Celle &riga);
// The accessibility condition of the toggles ("" when none is on).
QString CondizioneAccessibilita(bool a, bool n, bool p);
// The choice as a condition; with `confermaSpostamento` the moving variant takes the readings of
// other loads too (the operator said Si).
Selezione ComponiSelezione(const Prenotazione &p, bool confermaSpostamento = false);

struct EsitoPrenotazione {
    bool ok = false;       // ended normally (also with nothing to reserve or a No)
    bool eseguita = false; // the reservation statement ran
    int prese = 0, saltate = 0;
    qint64 riservate = 0;            // readings the statement changed
    qint64 defalchi = 0;             // sub-meter readings added after the operator's Si
    bool pianoFallito = false;       // delibera 218: the readings are in, their visit plan was not written
    bool defalchiIncompleti = false; // the readings are in, their sub-meter groups were not checked or completed
    QString qFile;                   // "FILE": the new file filter of the readings grid
};

// Checks, reserves and recounts the work order; refusals, questions and errors go through the
// message box. The final message and the panels' refresh are the caller's.
EsitoPrenotazione Riserva(const Prenotazione &p);

// Told "controllato" inside the reservation's transaction, once the load was found and before its
// readings are written: the tests that delete the load from another workstation there.
inline std::function<void(const char *)> PassoPrenotazione;

// The closing text ("Sono stati assegnate con successo ...").
QString MessaggioPrenotazione(const EsitoPrenotazione &e, const QString &sorgente, bool spostamento);

// A whole number in [minimo, massimo] written with digits only (blanks around it allowed).
bool InteroValido(const QString &testo, qint64 minimo, qint64 massimo, qint64 *valore = nullptr);

} // namespace carichi
