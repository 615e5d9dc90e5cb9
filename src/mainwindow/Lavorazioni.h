#pragma once
// The work orders of the branch as the main window lists them, the opening of one of them and the
// commands on work orders: archive, invoice, delete and re-date.

#include "platform/Outcome.h"
#include "shared/windows/Esito.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace main_prg {
struct ConteggioStati;
}

namespace lavorazioni {

struct Lavorazione {
    QString id;  // lavorazione_id
    QString lav; // lavorazione_progressivo
    QString nome;
    QString ente; // client name ("" when the work order has no client yet)
    QString enteId;
    QString data;            // creation day dd/MM/yyyy
    QString dataIn, dataOut; // yyyyMMdd or "0"
    qint64 nul = 0, ris = 0, ass = 0, car = 0, let = 0, sel = 0, spe = 0;
    bool fatturata = false;
    bool archiviata = false;
    bool censimenti = false; // its survey mask asks something ("1" or "2")
    qint64 Totale() const { return nul + ris + ass + car + let + sel + spe; }
    // The counters from a count of its readings; true when they changed.
    bool ImpostaConteggi(const main_prg::ConteggioStati &c);
};

struct OpzioniLista {
    QString filtroEnte;            // a client id or a client name; empty: every client
    QString ordine;                // ORDER BY list of program-made column names; empty: newest first
    QString filtroStato;           // a program-made condition (" and ..."); empty: none
    bool archiviate = false;       // show archived work orders (Mostra_Lavorazioni_Archiviate)
    bool fatturate = false;        // show invoiced work orders (Mostra_Lavorazioni_Fatturate)
    bool soloSostituzioni = false; // only meter-replacement work orders (Mostra_solo_sostituzioni)
    QString entiUtente;            // the clients the user may see (ids joined by ","); empty: all
};

// The options of the installation settings and the logged-in user, with the caller's three texts.
OpzioniLista OpzioniDaImpostazioni(const QString &filtroEnte, const QString &ordine, const QString &filtroStato);

// The work orders of branch `sedeId` (target 0). False after a failed statement (logged).
bool Elenca(const QString &sedeId, const OpzioniLista &o, QList<Lavorazione> &out, QString *errore = nullptr);

// The counters of the listed work orders counted again from their readings (one grouped read for
// them all), and stored in the rows whose counters the terminals or another workstation left behind.
// The work orders of the archive table keep their counters. The open work order `aperta` is counted
// as its panels count it (main_prg::ConteggiLavorazione): inside a ConteggiCondivisi the list and the
// panels take its figures from one read. False (logged) when the count failed, or when the counters
// of a work order could not be stored: the list keeps the stored counters of those.
platform::Outcome Riconta(QList<Lavorazione> &elenco, int sogliaArchivio, const QString &aperta = {});

// The readings table of a work order: "letture_archivio" when the archive threshold is above 0
// and the number does not exceed it, else "letture".
QString TabellaLettureDi(const QString &numero, int sogliaArchivio);

// Makes the work order the current one: LavorazioneCorrente, IdLavorazioneCorrente,
// NomeLavorazioneCorrente and TabellaLetture. AppaltoCorrente is emptied (the file list sets it).
void ImpostaCorrente(const Lavorazione &l, int sogliaArchivio);
// No work order is current any more.
void ChiudiCorrente();
// True when a work order is open (numeric LavorazioneCorrente).
bool LavorazioneAperta();

// The commands of the work-order panel. Each works on the given work-order ids of branch
// `sedeId` and answers true when the statement ran.
enum class Flag { Archiviata, Fatturata };
bool ImpostaFlag(const QStringList &ids, Flag flag, bool valore);
// New start and end dates, as days "dd/MM/yyyy" (an empty day keeps the stored value).
bool CambiaDate(const QStringList &ids, const QString &dataIn, const QString &dataOut, QString *errore = nullptr);
// Deletes a work order with its readings, files and loads, in one transaction per database:
// the readings, files and loads first (branch), then the work order row (main). Refused (a warning)
// while any of its readings is in a state other than NUL or RIS, and (an error) when they could not
// be checked; an error that names the half that stands when the work order's row stays.
esiti::Esito Elimina(const Lavorazione &l);

} // namespace lavorazioni
