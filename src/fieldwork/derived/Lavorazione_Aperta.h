#pragma once
// The work order open in the main window as the derived work orders read it: its number and id, its
// contract with the contract's client, the installation and the workstation's branch.

#include <QString>

namespace derivate {

struct Aperta {
    QString azienda; // upper-cased
    QString ente;    // the open contract's client name, upper-cased
    qint64 enteId = 0;
    qint64 appaltoId = 0;
    qint64 sede = 0;
    qint64 numero = 0;
    qint64 id = 0;
};

// From the program's globals and its contract table.
Aperta LavorazioneAperta();

} // namespace derivate
