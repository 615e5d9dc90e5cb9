#pragma once
// The ladder beside a table that another workstation holds: its own short wait for a table, the
// pause between its tries, and which workstation holds the table.

#include <QList>
#include <QPair>
#include <QString>

namespace Versione_e_Aggiornamenti {

// While it lives the ladder's own sessions wait at most AttesaTabellaSecondi for a table; each gets
// back its wait when it ends.
class AttesaBreve {
public:
    AttesaBreve();
    ~AttesaBreve();
    AttesaBreve(const AttesaBreve &) = delete;
    AttesaBreve &operator=(const AttesaBreve &) = delete;

private:
    QList<QPair<int, QString>> prima_;
};

// The last statement failed because a table was held past the ladder's wait.
bool TabellaTenutaDaAltri();

// The target's own clock as a try begins: to the microsecond, and to the second below it. Both
// empty when it could not be read.
struct InizioTentativo {
    QString istante;
    QString secondo;
};
InizioTentativo LeggiInizioTentativo(int target);

// The workstations ("host (utente user)") holding `tabella` of the target after a try begun at
// `inizio` failed on it: the other sessions whose statement or transaction began before the try
// (those that came after it only queued behind it) and, where the server shows its metadata locks,
// that hold a lock on the table. Empty when none is found or the try's start is unknown.
QString ChiTiene(int target, const QString &tabella, const InizioTentativo &inizio);

// The pause between two tries, in which the other workstations' reads go on: the start-up's window
// keeps repainting.
void PausaTraTentativi();

} // namespace Versione_e_Aggiornamenti
