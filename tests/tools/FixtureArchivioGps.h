/*
 * Builds a scratch SLOM group of five databases named after the site database, one for the shared
 * tables and one per branch, and removes it after the test. SetUp creates and fills them and
 * points the SLOM_db_main setting at the group; a test then adds readings through lettura() and
 * runs the archive into the temporary folder. The branch suffix is what ties a seeded row to its
 * database, so SetUp, lettura() and TearDown must agree on the names.
 */
#pragma once
// The SLOM group on the test server: its main database and its four branch databases with their
// readings tables, the towns and clients the archive joins, and the group's setting pointing at them.

#include "support/ProgramDb.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "tools/archive/Archivio_Gps.h"

#include <QTemporaryDir>

namespace zt {

class ArchivioGpsDb : public ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        archivio_gps::Registra();
        // With a site database "abc" the main one is "abc_g" and a branch "abc_g_kinu".
        gruppo = scalar(siteDb(), "select database()") + "_g";
        for (const QString &db :
             {gruppo, gruppo + "_zadovuviv", gruppo + "_kinu", gruppo + "_frusmalte", gruppo + "_dorvasco"}) {
            // A run that ended before TearDown may have left the database behind, and the plain
            // create below would then fail.
            exec(siteDb(), "drop database if exists `" + db + "`");
            exec(siteDb(), "create database `" + db + "` character set latin1");
            if (db != gruppo)
                exec(siteDb(), "create table `" + db +
                                   "`.letture (codice_utente varchar(20), matricola varchar(20), comune varchar(50), "
                                   "lettura varchar(14), data_lettura varchar(10), data_reale_lettura varchar(10) "
                                   "default '', ora_lettura varchar(8), segn1 varchar(5), latitudine varchar(20), "
                                   "longitudine varchar(20), stato varchar(3), terminale int, codice_ente int)");
        }
        exec(siteDb(), "create table `" + gruppo + "`.ente (ente_id int, ente_nome_dettaglio varchar(50))");
        exec(siteDb(), "create table `" + gruppo +
                           "`.sede_comune (comune varchar(100), sede varchar(50), comune_unico varchar(100))");
        exec(siteDb(), "insert into `" + gruppo + "`.ente values (1, 'ACQUE KINU'), (2, 'GAS KINU')");
        // ALFA and ALFA DI SOTTO share one unified name, so a meter read in both towns can be
        // checked to give one line.
        exec(siteDb(), "insert into `" + gruppo +
                           "`.sede_comune values ('ALFA', 'SEDE A', 'ALFA UNITO'), ('ALFA DI SOTTO', 'SEDE A', "
                           "'ALFA UNITO'), ('BETA', 'SEDE B', 'BETA'), ('GAMMA', 'SEDE C', 'GAMMA')");
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "SLOM_db_main", gruppo);
        ASSERT_TRUE(cartella.isValid());
    }
    void TearDown() override
    {
        for (const QString &db :
             {gruppo, gruppo + "_zadovuviv", gruppo + "_kinu", gruppo + "_frusmalte", gruppo + "_dorvasco"})
            exec(siteDb(), "drop database if exists `" + db + "`");
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "SLOM_db_main", "slom");
        // A test may install a callback here that captures its own locals by reference; it must
        // not outlive the test.
        funzioni_speciali::ConsoleAperta = {};
        Fuzioni::TabellaEnti[0] = {};
        Fuzioni::TabellaEnti[5] = {};
        main_prg::DirPrg.clear();
        ProgramDbTest::TearDown();
    }
    // codice, matricola, comune, lettura, data, data reale, ora, segn1, lat, lon, stato, terminale, ente
    void lettura(const QString &sede, const QString &valori)
    {
        // The values go into the statement as they are: thirteen, in column order, with texts
        // already quoted by the caller. The branch is given without its underscore, as in "kinu".
        exec(siteDb(), "insert into `" + gruppo + "_" + sede +
                           "`.letture (codice_utente, matricola, comune, lettura, data_lettura, data_reale_lettura, "
                           "ora_lettura, segn1, latitudine, longitudine, stato, terminale, codice_ente) values (" +
                           valori + ")");
    }
    QString gruppo;
    QTemporaryDir cartella;
};

} // namespace zt
