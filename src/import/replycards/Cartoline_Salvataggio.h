#pragma once
// Saving the value read on a reply card: the checks and questions, the card file of the card's
// municipality, the card reading (written with its card file, or nothing is), the upload of its
// images and the backup of its scans. A card leaves the list only when all of it is done.

#include "import/replycards/Cartoline_Caricamento.h"
#include "import/replycards/Cartoline_Scansioni.h"
#include "import/replycards/Cartoline_Settimane.h"

#include <QDate>
#include <QString>

namespace cartoline {

// What the entry window holds while a week's cards are entered.
struct Sessione {
    QString cosa = QStringLiteral("CARTOLINE"); // or "AUTOLETTURE"
    QString etichetta;                          // the week
    QString progressivoCartoline, idLavorazioneCartoline, idFileCartoline;
    QString memCodComune; // the municipality the card file was last obtained for
    QString cartella;     // the card folder
    QString azienda;
    EnteAppalto enti;
};

// The card shown.
struct Cartolina {
    bool riconosciuta = false;     // a reading was found for it
    QString progressivo, sequenza; // the reading the card answers
    QString codComune, comune;
    QString lettura; // as typed
    QString data;    // the date on the card, dd/mm/yyyy
    ImmaginiCartolina immagini;
};

enum class EsitoCartolina {
    Fermata, // refused or answered No: nothing stored
    Rimasta, // stored in part or not at all after a failure: the card stays to be saved again
    Salvata, // value and images done, the scans in the backup or told not moved: the card leaves the list
};

// A value with no decimal mark that is numeric.
bool NumeroSemplice(const QString &valore);

// The whole save. `stato` shows the steps on the window's status line.
EsitoCartolina SalvaCartolina(Sessione &s, const Cartolina &c, const QDate &oggi, const AvvisiCaricamento &avvisi = {});

} // namespace cartoline
