#pragma once
// The final-name rules of the clients, one function each, and the table that gives each rule its
// pair keys in the order they are tried.

#include "photos/photoset/FotoEnte_Stato.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace foto::nomi {

struct Contesto {
    QString azienda; // the installation code as stored
    QString chiave;  // the pair key
};
using Regola = void (*)(StatoInsieme &, const Contesto &);

struct VoceRegola {
    int numero;
    QStringList chiavi;
    Regola regola;
};

// Rules 1 to 33 and 34 to 60, each group in its order of trial.
const std::vector<VoceRegola> &RegolePrimoGruppo();
const std::vector<VoceRegola> &RegoleSecondoGruppo();

} // namespace foto::nomi
