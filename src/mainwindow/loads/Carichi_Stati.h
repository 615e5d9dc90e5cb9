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

// Moves the readings in `statoOld` of each load to `statoNew`; the report, one line per load, or
// the empty text when nothing was done (no load, the operator stopped, a load blocked).
QString CambiaStato(const LavorazioneAperta &lav, const QStringList &carichi, const QString &statoOld,
                    const QString &statoNew);

// The SET list that makes a reading free again (and clears its visit plan under delibera 218).
QString AssegnazioniReset(bool legge218);

// Frees the readings in `stati` ("'RIS','ASS','CAR'") of each load; one report line per load.
QString EscludiDaiCarichi(const LavorazioneAperta &lav, const QStringList &carichi, const QString &stati);

struct EsitoEsclusione {
    bool eseguita = false; // the operator agreed and the view allows it
    qint64 escluse = 0;
    QString rapporto;
};
// The readings behind the selected rows of the readings grid (view 0) or of the street and
// building views (2, 9); `scopo` 1 RIS only, else RIS, ASS and CAR; `quante` is the count the
// question shows.
EsitoEsclusione EscludiDaGriglia(const LavorazioneAperta &lav, int vista, const QList<Celle> &righe, int scopo,
                                 const QString &quante);

// Deletes the loads after freeing their readings; false when refused or stopped. The loads that
// hold returned readings (counted now in the database) stop the command before any change.
bool EliminaCarichi(const LavorazioneAperta &lav, const QStringList &carichi, QString &rapporto);

// The open readings of the loads into a new load of another reader (back to RIS).
bool PassaCarichi(const LavorazioneAperta &lav, const QStringList &carichi);

// Finished loads to the terminal written at the end of their description; rows with "id",
// "descrizione" and "terminale".
void TerminaleDaDescrizione(const LavorazioneAperta &lav, const QList<Celle> &righe);

// Every open reading of the work orders into one new load of a chosen reader, released.
void RiassegnaLavorazioni(const QList<Fuzioni::RigaLavorazione> &lavorazioni);

} // namespace carichi
