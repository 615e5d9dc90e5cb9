#pragma once
// The branch database as the street-order tests start from it: the readings' columns the upgrade
// ladder adds, and the readings and both scratch tables empty.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace zt {

inline void SvuotaOrdinamento(QSqlDatabase sede)
{
    for (const char *sql :
         {"alter table letture add column if not exists lavorazione_id int(10) unsigned DEFAULT 0",
          "alter table letture add column if not exists progressivo_istruzione int(10) unsigned "
          "DEFAULT 0",
          "delete from letture", "delete from riordini_vie", "delete from riordini_vie_da_zonalibro"}) {
        QSqlQuery q(sede);
        EXPECT_TRUE(q.exec(sql)) << sql << " " << q.lastError().text().toStdString();
    }
}

} // namespace zt
