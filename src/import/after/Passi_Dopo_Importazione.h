#pragma once
// The steps that some clients and installations need once a work order's readings are in `letture`:
// the meters read through another meter, the client's action list, the detail columns, the
// multi-register pages, the one-load import, the outside firm's load and the arrears split.

#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QString>
#include <functional>

namespace importazione {

struct ContestoPassi {
    qint32 numero = 0;
    QString lavorazioneId;
    qint16 appaltoId = 0; // the run's (last) contract
    QString dataIn = "...", dataOut = "...";
    QString nuovaLavorazione;
    bool unicoCarico = false;
    QString terminale; // the chosen item "number - name"
    Fuzioni::Avanzamento *barra = nullptr;
    std::function<void(const QString &)> informazione; // the window's information label
    std::function<void(const QString &)> nonRiuscito;  // a step that failed without ending the run
};

// The recognition of meters read through another meter (special-functions console): true when done
// or declined; false with the error's text. `etichetta` shows the main and sub-meters counted.
inline std::function<bool(const QString &chiamante, qint32 numero, qint16 appalto,
                          const std::function<void(const QString &)> &etichetta, QString &errore)>
    AggiornaLavorazioneConIDefalchi;

// False when a step ended the run (after its message).
bool PassiDopoImportazione(const ContestoPassi &c);

} // namespace importazione
