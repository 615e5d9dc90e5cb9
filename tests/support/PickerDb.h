#pragma once
// Fixture for the pickers that read tables: the program's test databases with the columns and
// tables the upgrade ladder adds for them, emptied before each test, and the settings the pickers
// read reset.

#include "support/ProgramDb.h"

namespace zt {

class PickerDbTest : public ProgramDbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A client, and a contract of it (supply G/L).
    void ente(int id, const QString &nome, const QString &fasce = {});
    void appalto(int id, int enteId, int legge218 = 0, int legge609 = 0);
};

} // namespace zt
