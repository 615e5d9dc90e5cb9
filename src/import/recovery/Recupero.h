#pragma once
// The recovery-key importer: the operator types a key that names one client file and the rule that
// reads it. Every rule takes the plain values below and gives back what it did; a rule reads its
// whole file and checks it before it writes, then writes it in one transaction, so a file is applied
// whole or not at all.

#include "import/sidefiles/Aggiornamento.h"

#include <QString>

namespace Fuzioni {
class Avanzamento;
}

namespace recupero {

// What a rule knows of the workstation when it starts.
struct Contesto {
    QString chiave;        // the key as typed, without the blanks at its ends
    QString lavorazione;   // number of the work order chosen in the main window (letture.progressivo)
    QString lavorazioneId; // its id (letture.lavorazione_id)
    QString appalto;       // contract of the work order entered in the main window
    QString azienda;       // installation code
    QString cartella;      // the import folder, where the file dialogs start
    Fuzioni::Avanzamento *avanzamento = nullptr;
};

// The two counters of one start of the importer: the re-run question shows them, and a re-run
// starts from what the run before left.
struct Contatori {
    qint64 elaborati = 0;
    qint64 totale = 0;
};

// What a rule did: the shared outcome of the side-file updaters (refusal, counts, closing report),
// and, with `guasto`, a fault that the importer reports as its error ("Travaso Dati") and after which
// it ends.
struct EsitoChiave : file_ente::EsitoFile {
    bool guasto = false;
    QString descrizione; // what went wrong, of a fault

    static EsitoChiave Rifiuto(const QString &tipo, const QString &titolo, const QString &testo)
    {
        EsitoChiave e;
        static_cast<esiti::Esito &>(e) = esiti::Esito::Errore(tipo, titolo, testo);
        return e;
    }
    static EsitoChiave Da(const esiti::Esito &esito)
    {
        EsitoChiave e;
        static_cast<esiti::Esito &>(e) = esito;
        return e;
    }
    // The importer's error report: "Errore [ " + what went wrong + " ]".
    static EsitoChiave Guasto(const QString &perche)
    {
        EsitoChiave e = Rifiuto("#", QStringLiteral("Travaso Dati"), "Errore [ " + perche + " ]");
        e.guasto = true;
        e.descrizione = perche;
        return e;
    }
    // The closing report: one message.
    void Rapporto(const QString &tipoRapporto, const QString &titoloRapporto, const QString &testoRapporto)
    {
        rapporto = {{tipoRapporto, titoloRapporto, testoRapporto}};
    }
};

} // namespace recupero
