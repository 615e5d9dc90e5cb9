#pragma once
// Appointments agreed with customers: a reading of the open work order goes into a load of the
// chosen reader for a day and a time band (reopened as a revisit when it was already read, its
// earlier result archived first), and the work order's route is renumbered by day and band.

#include "shared/windows/Esito.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace campo {

// The time bands offered, by installation and the contract's client id.
QStringList FasceOrarie(const QString &azienda, int enteId);
// "dd/mm/yyyy" as stored, "yyyy-mm-dd"; and back ("" stays "").
QString GiornoMemorizzato(const QString &mostrato);
QString GiornoMostrato(const QString &memorizzato);
// The contacts cut from the client's raw record, for the three clients that carry them; a null
// string for any other client (the label is left alone).
QString RecapitiAppuntamento(const QString &enteNome, const QString &extra);
// The installations that keep the free text in `note` rather than in `ubicazione`.
bool TestoInNote(const QString &azienda);

// The active readers of the branch, "number-name", by number.
QStringList LetturistiAppuntamento();

// The reading shown, as the window's labels show it.
struct LetturaAppuntamento {
    QString id, progressivo, sequenza, stato, utente, indirizzo, comune, recapito, giornoOrig, fasciaOrig,
        letturistaOrig, accOrig, ubicazioneOrig, segn;
};
// False with `errore` when the reading cannot be read or does not exist.
bool LeggiLetturaAppuntamento(const QString &id, const QString &azienda, const QString &enteNome,
                              LetturaAppuntamento &l, QString &errore);

struct Appuntamento {
    LetturaAppuntamento lettura;
    QString giorno; // as shown, "dd/mm/yyyy"
    QString fascia;
    QString letturista; // the reader's combo item, "number-name"
    QString acc;        // "A", "N" or ""
    QString testo;
    QString azienda; // installation code
    QString ente;    // the contract's client name
};

// 1: a read reading whose appointment only moves; 2: a read reading reopened in a load; 3: any other.
int CasoAppuntamento(const Appuntamento &a);

struct EsitoAppuntamento : esiti::Esito {
    int caso = 0;
    QString carico;     // the load the reading went into ("" in case 1 and for a same-reader CAR)
    QString istruzione; // the reading's update as run, for the audit line
};
// Saves one appointment: the right "carichi", the load (`scegliCarico` picks one among several of
// the reader's loads: its id, "" to stop), then the archive copy, the update and the renumbering in
// one transaction; the audit line once it is committed.
EsitoAppuntamento SalvaAppuntamento(const Appuntamento &a, const std::function<QString()> &scegliCarico);

} // namespace campo
