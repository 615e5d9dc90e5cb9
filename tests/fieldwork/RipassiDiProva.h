/*
 * Brings a branch database to the shape the revisit tests need by building one ordered list of
 * statements and running it in a single loop: columns, tables, columns of those tables, then the
 * deletes. It can be called several times in one test, as the appointment tests do between cases.
 */
#pragma once
// The branch database of the revisit tests: the columns and tables the upgrade ladder adds to the
// base schema (in the same order to the readings and to their archive), emptied.

#include "startup/Versione_e_Aggiornamenti_Tabelle.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <gtest/gtest.h>

namespace zt {

inline void PreparaTabelleRipassi(QSqlDatabase sede)
{
    QStringList istruzioni;
    // Both tables have to keep matching columns: a column found in the archive alone makes the
    // copy of a reading fail, as a test of the appointments shows.
    for (const char *t : {"letture", "archivio_ripassi"})
        istruzioni << QString("alter table %1 add column if not exists lavorazione_id int(10) unsigned default 0, "
                              "add column if not exists flag_foto_4 tinyint(1) unsigned default 0, "
                              "add column if not exists flag_foto_5 tinyint(1) unsigned default 0, "
                              "add column if not exists flag_foto_6 tinyint(1) unsigned default 0, "
                              "add column if not exists modalita_preavviso tinyint(1) unsigned default 0, "
                              "add column if not exists data_fine varchar(10) default '', "
                              "add column if not exists fascia_oraria varchar(10) default ''")
                          .arg(t);
    // Ahead of the alters and deletes, which name ripassi and foto_ripassi_nuova.
    istruzioni << Versione_e_Aggiornamenti::Tabelle::Ripassi << Versione_e_Aggiornamenti::Tabelle::FotoRipassiNuova
               << "alter table ripassi add column if not exists ripasso_lavorazione_id_ripasso double unsigned "
                  "default 0"
               << "alter table ripassi add column if not exists ripasso_lavorazione_id double unsigned default 0"
               << "alter table caricoterminali add column if not exists caricoterminali_fascia_oraria varchar(10) "
                  "default ''";
    for (const char *t : {"letture", "archivio_ripassi", "ripassi", "foto_ripassi_nuova", "caricoterminali"})
        istruzioni << QString("delete from %1").arg(t);
    for (const QString &sql : istruzioni) {
        QSqlQuery q(sede);
        // A statement that fails is reported with its SQL, and the later ones still run.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
    }
}

} // namespace zt
