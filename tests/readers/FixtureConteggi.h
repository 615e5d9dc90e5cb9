#pragma once
// The tests of the readers' category counts, pay and billing: the report fixture with the pay rate
// tables emptied, and the data sets of tests/readers/conteggi/dati/.

#include "readers/FixtureReport.h"

namespace zt {

class ConteggiDbTest : public ReportDbTest {
protected:
    void SetUp() override
    {
        ReportDbTest::SetUp();
        for (const char *t : {"compensi", "tipologia_compensi"})
            exec(mainDb(), QString("DELETE FROM %1").arg(t));
        for (const char *t : {"caricofile", "locazioni"})
            exec(siteDb(), QString("DELETE FROM %1").arg(t));
    }
    void carica(const QString &dati = "categorie") { caricaDati(testDataPath("readers/conteggi/dati/" + dati)); }
};

} // namespace zt
