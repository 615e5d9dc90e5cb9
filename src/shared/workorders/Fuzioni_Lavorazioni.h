#pragma once
// Helpers around work orders and loads. The main window's lists come in as plain rows (the window
// side reads its grids and calls these), so the rules can run and be tested without a window.

#include "startup/main_prg_Corsa.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace Fuzioni {

// A row of the main window's work-order list: number ("lav"), id, name and client.
struct RigaLavorazione {
    QString lav;
    QString id;
    QString nome;
    QString ente;
};

// The values joined by "," when every one is a whole number (blanks around them dropped); false,
// with `lista` untouched, as soon as one is not. Id lists go into statements only through this.
bool ListaIdIntere(const QStringList &valori, QString &lista);

// The main window lists its work orders again after a step that changed them (an import, a new card
// work order, a tool of the special-functions console); set by the main window, empty while none exists.
inline std::function<void()> AggiornaListaLavorazioni;
// The ids of the readings selected in the main window's readings grid, in the order they were
// selected; set by the main window, empty while none exists.
inline std::function<QStringList()> IdLettureSelezionate;
// The main window's readings grid as the appointment window walks it (grid rows, the header row 0):
// its current row, its rows, its selected rows and the "id" cell of a row; set by the main window.
struct GrigliaLetture {
    int rigaCorrente = -1;
    int righe = 0;
    int selezionate = 0;
    std::function<QString(int riga)> id;
};
inline std::function<GrigliaLetture()> GrigliaLetturePrincipale;

// Work-order list.
QString GetNomeLavorazione(const QString &numero, const QList<RigaLavorazione> &righe);
// The combo item of a work order: the number left-aligned in 6 characters, the separator, the name.
QString VoceComboLavorazione(const RigaLavorazione &riga, const QString &separatore);
// "(" + the ids joined by "," + ")"; "()" when none. Rows whose id is not a whole number are left out.
QString GetIdLavorazioniSelezionate(const QList<RigaLavorazione> &selezionate);
// Exactly one selected row, and with "APERTA" an open work order: it becomes the current one.
bool ControllaSelezioneLavorazione(const QString &modo, const QList<RigaLavorazione> &selezionate);

// The name of the reader with that terminal number (0 to 999), else empty.
QString GetNomeLetturista(const QString &numero);

// Loads. The main window reads its load list again through this hook.
inline std::function<void()> AggiornaListaCarichi;
// The loads' list read again after a load was stored: a list that cannot be read is told as not
// refreshed, never as work to repeat.
void RileggiCarichiDopoIlLavoro();
// The new load's id as stored, read back in the transaction that wrote it; "0" when it could not be
// created or read back (told). Inside the caller's open transaction the load stands only with its
// commit: the list is left to the caller, which reads it again (RileggiCarichiDopoIlLavoro) once its
// work is committed, and not after a rollback. Outside one the caller reads it again as well.
QString CreaNuovoCarico(const QString &descrizione, const QString &dataIn, const QString &dataOut,
                        const QString &terminale, const QString &fasciaOraria);
// The same without a box, for a caller that lets the insert fail (MySql::ErroreAtteso) but never the
// read-back: `scritto` when the insert went through, `id` "0" unless the load also read back. A load
// written and not read back must not be committed, whatever the caller lets pass. A load not made is
// the caller's to tell, in its one box: the boxes of its statements are only logged.
struct NuovoCarico {
    QString id = QStringLiteral("0");
    bool scritto = false;
};
NuovoCarico ScriviNuovoCarico(const QString &descrizione, const QString &dataIn, const QString &dataOut,
                              const QString &terminale, const QString &fasciaOraria);
// The box of a new load that could not be created.
void DiciNuovoCaricoNonCreato();

// What the assignment of several work orders to one terminal needs from the new-load window and the
// main window.
struct AssegnazioneTerminale {
    QString terminale;
    QString descrizione;
    QString dataIn;
    QString dataOut;
    QList<RigaLavorazione> lavorazioni; // the selected rows, in selection order
    // What one work order's reservation and release gave: the release report ("Carico= ... ->  Letture
    // interessate= n" lines), or why the work order was refused before anything was written, or that
    // its reservation was refused or failed (the run stops), with the boxes that said why, held for
    // the run's one box.
    struct Riserva {
        Riserva(QString r = {}) : rapporto(std::move(r)) {}
        QString rapporto;
        QString rifiuto;
        bool fallita = false;
        QList<main_prg::MessaggioCorsa> motivi;
        // Writes the users' log of the release, once the run is committed: a load the run takes away
        // again, or that a rollback undoes, is named in no log.
        std::function<void()> registra;
    };
    // Puts the current work order's free readings into `carico`, the load just created for it, and
    // releases them.
    std::function<Riserva(const QString &carico)> riservaERilascia;
    // Deletes `carico` when no reading names it: a work order that gave no reading leaves no load. True
    // when it was deleted.
    std::function<bool(const QString &carico)> togliCaricoVuoto;
    // Tells the terminal's services of the loads made, once all are made and before the closing, so
    // that a failure there is the assignment's.
    std::function<void()> avvisaTerminale;
};
// The number of readings assigned, -1 when the operator said No or a step failed. A work order that
// gave no reading keeps no load and is named in the closing; when none gave any, nothing is stored.
int AssegnaLavorazioniATerminale(const AssegnazioneTerminale &a);
// The readings counted by a release report: the number after the 37-character prefix of each line.
// False when a line holds something else.
bool LettureInRapporto(const QString &rapporto, qint64 &totale);

void RicalcolaMaxNumeroInvio(const QString &numero);

// Work orders.
// Whether a work order is a master one; none when its row could not be read (a work order that is
// no number is none).
std::optional<bool> LavorazioneMaster(const QString &lavorazioneId);
// The same, a failed read told in a box whose `nonFatto` says what was not done (as "la lettura non
// è stata modificata").
std::optional<bool> LavorazioneMasterDetta(const QString &lavorazioneId, const QString &nonFatto);
// A change to a master work order is refused, and so is any change when the work order cannot be
// read: true when the action must stop, the operator told why (`nonFatto` as LavorazioneMasterDetta).
bool RifiutaSuMaster(const QString &lavorazioneId, const QString &nonFatto);
QString GetCensimentiLavorazione(const QString &lavorazioneId);
// `listaId` as GetIdLavorazioniSelezionate gives it: "(7,9)". False (after its message) when not saved.
bool SalvaCensimentiLavorazione(const QString &listaId, const QString &maschera);
// "(7,9)", "(7)" or "7" as the ids inside ("7,9"); false when one is not a whole number.
bool IdLavorazioniDaLista(const QString &testo, QString &lista);
// The table of a work order's readings: "letture_archivio" up to and including the archive threshold.
QString GetTabellaLetture(const QString &numero, bool storico);

// The text that the notes of the reading being exported give for a field ("lettura", "cifre",
// "indirizzo", "civico", "matricola"): the first one set among its three note codes.
QString GetCampoDaNoteSegnalazioni(const QString &campo);

} // namespace Fuzioni
