#pragma once
// Assigning revisits: the readings marked 'X' of the selected grid rows are archived whole, cleared
// of their first visit, put into a new load of the chosen reader, marked 'R' and left reserved
// (RIS); their revisit-law attempts move from 'SEC' to 'RIP'. All of it in one transaction.

#include "fieldwork/revisits/Ripassi_Selezione.h"
#include "shared/windows/Esito.h"

#include <functional>

namespace campo {

// A first-visit photo's name as the back end gave it: empty when there is none; `errore` says why
// it could not be asked.
struct NomeFotoRipasso {
    QString nome, errore;
};

struct AssegnazioneRipassi {
    QString lavorazioni;      // the window's work orders, "70,71"
    QList<RigaRipassi> righe; // the selected grid rows
    int raggruppa = -1;
    QString terminale; // the chosen reader's terminal number
    QString descrizione, dataIn, dataOut;
    bool norb2017 = false; // this client keeps every archived copy and the first visit's day
    // The name of a first-visit photo (progressivo, sequenza, photo number, reading id).
    std::function<NomeFotoRipasso(const QString &, const QString &, int, const QString &)> nomeFoto;
};

// The condition on letture of the rows' groups ("progressivo in (...) and flag_controllata='X' and
// (...)"); `conLetturista` false leaves the readers out.
CondizioneRipassi SelezioneAssegnazione(const AssegnazioneRipassi &a, bool conLetturista);
// The load name as it is stored: trimmed, "'" as "^", no "\".
QString DescrizioneCarico(const QString &testo);

struct EsitoAssegnazione : esiti::Esito {
    int letture = 0;      // the readings chosen
    qint64 riservate = 0; // those reserved into the new load
    QString carico;
};
EsitoAssegnazione AssegnaRipassi(const AssegnazioneRipassi &a, const std::function<void(int, int)> &avanza = {});

// The photo-name lookup of the running installation: the REST call with its token, or the page.
// An answer without a ".jpg" name is no photo.
NomeFotoRipasso CercaNomeFoto(const QString &progressivo, const QString &sequenza, int foto, const QString &idLettura);

} // namespace campo
