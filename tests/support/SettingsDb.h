#pragma once
// Fixture for the configuration screen: the program's test databases with a few branches,
// workstations, clients and contracts, the section codes of the screen's locks, the screen's hooks
// recorded instead of run, and a private data-source file.

#include "support/ProgramDb.h"

#include <QString>
#include <QTemporaryDir>

class frm_Settings;

namespace zt {

class SettingsDbTest : public ProgramDbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The codes of the section locks the screen asks.
    static inline const QString CodiceAdmin = QStringLiteral("adm-4711");
    static inline const QString CodiceClean = QStringLiteral("cln-0815");
    static inline const QString CodicePiattaforme = QStringLiteral("plt-2023");

    // Passes the "admin" lock and fills the screen, as its opening timer does.
    void apri(frm_Settings &w);

    int partenze = 0;  // restarts of the start-up asked after Salva
    int autostart = 0; // splash windows shown
    int terminazioni = 0;

private:
    QTemporaryDir home_;
    QByteArray homePrima_, odbciniPrima_;
};

} // namespace zt
