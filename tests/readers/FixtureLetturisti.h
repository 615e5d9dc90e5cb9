/*
 * Brings the test databases to the shape the readers' tests expect, then empties the tables and
 * resets the program's globals, so each test starts from the same state. A test then adds its own
 * rows through the two insert helpers, whose defaults agree with the branch set in the globals.
 * The order in SetUp matters: the base fixture first, then the schema, then the deletions, since
 * some of the emptied tables are created here.
 */
#pragma once
// The readers' tests: the program's test databases with the columns and tables the upgrade ladder
// adds for readers, devices, messages and users, emptied before each test; branch 1.

#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"

namespace zt {

class LetturistiDbTest : public ProgramDbTest {
protected:
    void SetUp() override
    {
        // Must come first: the statements below need the databases that the base fixture provides.
        ProgramDbTest::SetUp();
        // Runs before each test, so the statements have to be repeatable: IF NOT EXISTS turns them
        // into no-ops once the column or table is there. ADD COLUMN IF NOT EXISTS is MariaDB
        // syntax.
        static const char *const main[] = {
            "ALTER TABLE letturista ADD COLUMN IF NOT EXISTS letturista_attivo tinyint(1) DEFAULT 1",
            "ALTER TABLE letturista ADD COLUMN IF NOT EXISTS matricola varchar(5) DEFAULT ''",
            "ALTER TABLE letturista ADD COLUMN IF NOT EXISTS dispositivo_id smallint(5) DEFAULT 0",
            "ALTER TABLE letturista ADD COLUMN IF NOT EXISTS enti varchar(50) DEFAULT ''",
            "ALTER TABLE letturista ADD COLUMN IF NOT EXISTS latitudine_casa varchar(15) DEFAULT ''",
            "ALTER TABLE letturista ADD COLUMN IF NOT EXISTS longitudine_casa varchar(15) DEFAULT ''",
            "ALTER TABLE letturista ADD COLUMN IF NOT EXISTS indirizzo_casa varchar(150) DEFAULT ''",
            "ALTER TABLE letturista ADD COLUMN IF NOT EXISTS user_id int(10) unsigned DEFAULT 0",
            "ALTER TABLE letturista ADD COLUMN IF NOT EXISTS targa_mezzo varchar(30) DEFAULT NULL",
            "ALTER TABLE dispositivo ADD COLUMN IF NOT EXISTS fcm_token varchar(255) DEFAULT NULL",
            "ALTER TABLE utilizzatori ADD COLUMN IF NOT EXISTS storico tinyint(1) unsigned DEFAULT 1",
            "ALTER TABLE utilizzatori ADD COLUMN IF NOT EXISTS funzioni_speciali tinyint(1) unsigned DEFAULT 1",
            "CREATE TABLE IF NOT EXISTS messaggi (id bigint(20) unsigned NOT NULL AUTO_INCREMENT, utilizzatore_id "
            "smallint(6) unsigned DEFAULT NULL, data_ora datetime NOT NULL, contenuto text NOT NULL, titolo "
            "varchar(80) "
            "NOT NULL, PRIMARY KEY (id)) ENGINE=InnoDB DEFAULT CHARSET=latin1",
            "CREATE TABLE IF NOT EXISTS letturista_messaggi (letturista_id smallint(6) NOT NULL, messaggio_id "
            "bigint(20) NOT NULL, flag_letto tinyint(1) NOT NULL DEFAULT '0', PRIMARY KEY (letturista_id, "
            "messaggio_id)) ENGINE=InnoDB DEFAULT CHARSET=latin1",
        };
        for (const char *sql : main)
            exec(mainDb(), sql);
        exec(siteDb(), "ALTER TABLE letture ADD COLUMN IF NOT EXISTS controllata_da varchar(50) DEFAULT ''");
        // DELETE removes the rows but does not restart an auto-increment counter, so a test should
        // not expect ids to begin at 1 again.
        for (const char *t : {"letturista", "dispositivo", "messaggi", "letturista_messaggi", "utilizzatori",
                              "utilizzatori_logs", "regedit", "ente"})
            exec(mainDb(), QString("DELETE FROM %1").arg(t));
        for (const char *t : {"letture", "fascette", "magazzino", "anagrafica_contatori", "log_sostituzioni_zux_sap"})
            exec(siteDb(), QString("DELETE FROM %1").arg(t));
        // These globals outlive a test within the process; without the reset, a value set by one
        // test would reach the next. The branch is text here, while the helpers below take it as a
        // number.
        main_prg::Sede_id = "1";
        main_prg::Azienda = "BASE";
        main_prg::EntiUtilizzatore.clear();
        main_prg::ModalitaAccesso = 0;
        main_prg::IdUtilizzatore = 0;
    }

    // A reader of a branch; returns its letturista_id.
    int letturista(int numero, const QString &nome, int sede = 1, const QString &enti = {}, int attivo = 1,
                   int dispositivo = 0)
    {
        // The arg calls follow the order of the markers. letturista(7, "Uno") inserts (7, 'Uno',
        // 1, '', 1, 0): an active reader of branch 1 with no clients listed and device 0, the
        // column's default.
        exec(mainDb(), QString("insert into letturista (letturista_numero, letturista_nome, letturista_sede_id, enti, "
                               "letturista_attivo, dispositivo_id) values (%1, '%2', %3, '%4', %5, %6)")
                           .arg(numero)
                           .arg(nome)
                           .arg(sede)
                           .arg(enti)
                           .arg(attivo)
                           .arg(dispositivo));
        // The id is left to the database, and the newest row has the highest one. The result is
        // this id, not the reader's number passed in.
        return scalar(mainDb(), "select max(letturista_id) from letturista").toInt();
    }
    // Here the test chooses the id. Device and reader point at each other through different keys:
    // the device row holds the reader's number, the reader row the device's id. Neither helper
    // fills in the other side, so a linked pair needs both calls, such as dispositivo(5, 7) and
    // letturista(7, "Uno", 1, {}, 1, 5). An omitted token is stored as empty text, not as the
    // column's default NULL.
    void dispositivo(int id, int numero, int sede = 1, int attivo = 1, const QString &token = {})
    {
        exec(mainDb(),
             QString("insert into dispositivo (dispositivo_id, letturista_numero, sede_id, attivo, fcm_token) "
                     "values (%1, %2, %3, %4, '%5')")
                 .arg(id)
                 .arg(numero)
                 .arg(sede)
                 .arg(attivo)
                 .arg(token));
    }
};

} // namespace zt
