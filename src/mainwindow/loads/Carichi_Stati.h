#pragma once
// The state changes of whole loads: releasing to the terminal and taking back (RIS, ASS, CAR within
// a load), excluding readings (back to NUL), deleting loads, passing them to another reader or
// terminal and re-assigning whole work orders. Each load is one statement; the contract's notice
// rule is judged for every selected load before any of them moves.

#include "mainwindow/loads/Carichi_Prenotazione.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"

namespace carichi {

// "Carico= " + the load in three characters + " ->  " + what + "= " + n + CR LF.
QString RigaRapporto(const QString &carico, const QString &cosa, qint64 n);

// Law 609: the text of the block of one load (empty when it may move).
QString BloccoPreavvisi(const LavorazioneAperta &lav, const QString &carico);

// What the statement of one load did.
struct EsitoCarico {
    QString carico;
    bool ok = false;  // the statement ran
    qint64 righe = 0; // the readings it changed
};

// What a command on the selected loads did: nothing (refused, stopped, blocked: `eseguito` false), or one
// statement per load, each with its outcome. The window makes its message from this.
struct EsitoComando {
    bool eseguito = false;
    QList<EsitoCarico> carichi;
    QString errore;      // the driver's text of the first failed statement
    bool contati = true; // the counters of the work orders changed were recounted (RiassegnaLavorazioni)
    bool Riuscito() const;
    qint64 Totale() const;
    // One report line per load (RigaRapporto), "errore" in place of the count of a failed one.
    QString Rapporto(const QString &cosa) const;
};

// Moves the readings in `statoOld` of each load to `statoNew`; not eseguito when there was no load,
// the operator stopped or a load was blocked. Without `registra` the users' log is its caller's, to be
// written (RegistraCambioStato) once its work is committed.
EsitoComando CambiaStato(const LavorazioneAperta &lav, const QStringList &carichi, const QString &statoOld,
                         const QString &statoNew, bool registra = true);
// The users' log line of each load of `e` whose statement went through.
void RegistraCambioStato(const LavorazioneAperta &lav, const EsitoComando &e, const QString &statoOld,
                         const QString &statoNew);

// The SET list that makes a reading free again (and clears its visit plan under delibera 218).
QString AssegnazioniReset(bool legge218);

// Frees the readings in `stati` ("'RIS','ASS','CAR'") of each load.
EsitoComando EscludiDaiCarichi(const LavorazioneAperta &lav, const QStringList &carichi, const QString &stati);

struct EsitoEsclusione {
    bool eseguita = false; // the operator agreed and the view allows it
    bool ok = true;        // every statement ran
    QString errore;
    qint64 scelte = 0; // readings behind the chosen rows in the states to exclude
    qint64 escluse = 0;
    bool soloRis = false;
    bool contati = true; // the work order's counters were recounted after the exclusion
};
// The readings behind the selected rows of the readings grid (view 0) or of the street and
// building views (2, 9); `scopo` 1 RIS only, else RIS, ASS and CAR; `quante` is the count the
// question shows.
EsitoEsclusione EscludiDaGriglia(const LavorazioneAperta &lav, int vista, const QList<Celle> &righe, int scopo,
                                 const QString &quante);

struct EsitoEliminazione {
    bool eseguita = false; // past the checks and the question
    EsitoComando esclusione;
    bool cancellazioneOk = false;
    QString errore;                // of the deletion
    qint64 chiesti = 0, tolti = 0; // loads chosen, loads deleted
    bool Riuscita() const { return eseguita && esclusione.Riuscito() && cancellazioneOk && tolti == chiesti; }
};
// Deletes the loads after freeing their readings; not eseguita when refused or stopped. The loads that
// hold returned readings (counted now in the database) stop the command before any change.
EsitoEliminazione EliminaCarichi(const LavorazioneAperta &lav, const QStringList &carichi);

struct EsitoPassaggio {
    bool eseguito = false; // the new load was made and the move sent
    bool ok = false;       // the move ran
    QString errore;
    QString nuovo;            // the new load
    qint64 spostate = 0;      // readings moved into it
    bool caricoTolto = false; // the new load, left empty, was deleted again
    QString terminale, carichi;
};
// The open readings of the loads into a new load of another reader (back to RIS). A new load that
// got no reading does not stay.
EsitoPassaggio PassaCarichi(const LavorazioneAperta &lav, const QStringList &carichi);

struct EsitoCambioTerminale {
    QStringList cambiati, falliti; // loads whose terminal changed; loads whose check or change failed
    bool fermato = false;          // the operator said No to one
};
// Finished loads to the terminal written at the end of their description; rows with "id",
// "descrizione" and "terminale". Each load and its readings change together or not at all.
EsitoCambioTerminale TerminaleDaDescrizione(const LavorazioneAperta &lav, const QList<Celle> &righe);

// Every open reading of the work orders into one new load of a chosen reader, released; one entry per
// work order tried (its number in `carico`). A new load that got no reading does not stay.
EsitoComando RiassegnaLavorazioni(const QList<Fuzioni::RigaLavorazione> &lavorazioni);

} // namespace carichi
