#pragma once
// The branch database of the photo tests: `letture` with the photo columns the upgrade ladder
// gives it (the work order id, the flags of photos 4 to 6).

#include "support/ProgramDb.h"

namespace zt {

class FotoDbTest : public ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        for (const char *colonna :
             {"lavorazione_id int(10) unsigned DEFAULT 0", "flag_foto_4 tinyint(1) unsigned DEFAULT 0",
              "flag_foto_5 tinyint(1) unsigned DEFAULT 0", "flag_foto_6 tinyint(1) unsigned DEFAULT 0"})
            exec(siteDb(), QString("alter table letture add column if not exists %1").arg(colonna));
    }
};

} // namespace zt
