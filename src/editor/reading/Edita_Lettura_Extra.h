#pragma once
// The editor's extra functions of a few installations: route position, appointment, customer data,
// new house number and street and house order of the reading shown, each written to that reading
// by its own id.

#include "editor/reading/Edita_Lettura_Griglia.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace edita {

struct LetturaExtra {
    qint64 id = 0;
    QString cliente; // upper-cased client name of the reading's contract
    Griglia griglia; // the information grid as shown
};

struct Cella {
    int riga = 0, colonna = 0; // from 1, as GRIL counts
    QString testo;
};

struct EsitoExtra {
    bool mostraDiNuovo = false; // show the reading again
    bool scritta = false;       // the reading was written: it is shown again after the work
    QList<Cella> celle;         // grid cells the function changed on screen
    bool unitaScelta = false;   // the unit of measure became the caption of the raw-record label
    QString unita;
};

// Runs the function chosen in the extra-functions list (compared upper-cased; anything else does
// nothing). Every question goes through the program's message box and input box.
EsitoExtra FunzioneExtra(const QString &scelta, const LetturaExtra &l);

// An appointment typed as "dd/mm/yyyy hh:mm" in the form it is stored ("yyyy-mm-dd hh:mm:00"); empty
// when the text is not a real day and time in that form.
QString AppuntamentoDaTesto(const QString &testo);

} // namespace edita
