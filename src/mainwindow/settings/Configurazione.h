#pragma once
// The work behind the configuration screen: the installation settings it shows and stores, the test
// of the main database account, the debug switch and the reset of the work tables.

#include <QString>
#include <QStringList>

namespace configurazione {

// The screen's fields as typed.
struct Valori {
    QString azienda;
    QString dirPrg, dirIN, dirOUT, dirFOTO, dirFtpFOTO;
    QString sede, idMacchina;
    QString ftpHost, ftpUser, ftpPassword, ftpDir;
    QString dsnMain, server, dbMain, login, password, port;
    int driver = -1; // item of VociDriver; -1 none: the driver in memory stays
};

// The items of the driver list, in the order of their index.
inline const QStringList VociDriver = {"3.5", "5.1", "8.0"};

// The values in memory, as the screen shows them when it opens.
Valori ValoriInMemoria();
// The driver item a driver name selects (the last of "3.5", "5.1", "8.0" it contains); -1 none.
int IndiceDriver(const QString &driver);
// A folder with its closing separator: trimmed, "/" appended unless it ends with "/" or "\".
// An empty folder stays empty, so that the start-up still finds it missing.
QString CartellaConBarra(const QString &cartella);
// Why the branch or workstation id cannot be saved; empty when both can. A branch that is not a
// number is saved as branch 0.
QString ErroreIdentificativi(const QString &sede, const QString &idMacchina);

// Takes the MySQL fields into memory (trimmed), with the driver and option of the chosen item.
void ImpostaMySql(const Valori &v);
// Stores the MySQL account in memory (section MYSQL), in one write; false when it was not stored.
bool SalvaMySql();
// Stores every value (in one write) and keeps it in memory; false (after the refusal message) when
// the branch or workstation id is not valid or the write failed, in which case nothing is stored.
bool Salva(const Valori &v);
// Stores the MySQL values and tries the main connection; shows the outcome (a failure followed by
// `aiuto`). True when it opened.
bool Testa(const Valori &v, const QString &aiuto = {});
// Inverts the debug switch, stores it and shows the new state; the new state. A write that failed
// leaves the switch as it was.
bool CambiaDebug();

// Confirmation, section lock "clean", then the reset of the work tables. True when the reset ran
// (whatever its outcome): the start-up must then run again.
bool ClearSistema();
// Empties the work tables, one transaction per database: all of them or none. Shows the outcome.
[[nodiscard]] bool PuliziaSistema();

} // namespace configurazione
