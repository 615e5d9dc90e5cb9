/*
 * Readies the test databases for each picker test: once ProgramDbTest has opened the connections,
 * SetUp adds missing columns and tables, empties the tables, puts in one supply row and resets the
 * program's globals. A test then adds its own clients and contracts with ente() and appalto().
 * Rows live in the databases and settings in main_prg and caricamenti, so both are reset together.
 */
#include "support/PickerDb.h"

#include "startup/Caricamenti.h"
#include "startup/main_prg_Globali.h"

namespace zt {

namespace {

// What the ladder adds that the pickers read.
const char *const colonneMain[] = {
    "ALTER TABLE ente ADD COLUMN IF NOT EXISTS fascie_orarie varchar(30) DEFAULT ''",
    "ALTER TABLE appalto ADD COLUMN IF NOT EXISTS legge_218 tinyint(2) DEFAULT 0",
    "ALTER TABLE appalto ADD COLUMN IF NOT EXISTS legge_609 tinyint(3) DEFAULT 0",
    "ALTER TABLE letturista ADD COLUMN IF NOT EXISTS letturista_attivo tinyint(1) DEFAULT 1",
    "ALTER TABLE letturista ADD COLUMN IF NOT EXISTS enti varchar(50) DEFAULT ''",
    "CREATE TABLE IF NOT EXISTS operazioni (id INT(11) NOT NULL AUTO_INCREMENT, ente_id SMALLINT(6) NOT NULL, "
    "sede_id TINYINT(4) NOT NULL, codice VARCHAR(5) NOT NULL, descrizione TEXT NOT NULL, ordine SMALLINT(6) NOT NULL, "
    "PRIMARY KEY (id)) ENGINE=MyISAM DEFAULT CHARSET=latin1",
    "CREATE TABLE IF NOT EXISTS messaggi (id bigint(20) unsigned NOT NULL AUTO_INCREMENT, utilizzatore_id smallint(6) "
    "unsigned DEFAULT NULL, data_ora datetime NOT NULL, contenuto text NOT NULL, titolo varchar(80) NOT NULL, "
    "PRIMARY KEY (id)) ENGINE=InnoDB DEFAULT CHARSET=latin1",
    "CREATE TABLE IF NOT EXISTS letturista_messaggi (letturista_id smallint(6) NOT NULL, messaggio_id bigint(20) NOT "
    "NULL, flag_letto tinyint(1) NOT NULL DEFAULT '0', PRIMARY KEY (letturista_id, messaggio_id)) ENGINE=InnoDB "
    "DEFAULT CHARSET=latin1",
};
const char *const colonneSede[] = {
    "ALTER TABLE locazioni ADD COLUMN IF NOT EXISTS ente_id smallint(5) unsigned DEFAULT 0",
};
// The tables operazioni, messaggi and letturista_messaggi may exist only thanks to colonneMain, so
// SetUp runs that list before it deletes.
const char *const tabelleMain[] = {"ente",         "appalto",      "fornitura",  "sede",     "dispositivo",
                                   "letturista",   "segnalazioni", "operazioni", "messaggi", "letturista_messaggi",
                                   "custom_schema"};
const char *const tabelleSede[] = {"caricoterminali", "cataloghi", "locazioni", "norb_impianti", "norb_impianti2017"};

} // namespace

void PickerDbTest::SetUp()
{
    ProgramDbTest::SetUp();
    for (const char *sql : colonneMain)
        exec(mainDb(), sql);
    for (const char *sql : colonneSede)
        exec(siteDb(), sql);
    // DELETE does not restart an AUTO_INCREMENT counter, so a test must not expect the first row
    // of operazioni or messaggi to get id 1.
    for (const char *t : tabelleMain)
        exec(mainDb(), QString("DELETE FROM %1").arg(t));
    for (const char *t : tabelleSede)
        exec(siteDb(), QString("DELETE FROM %1").arg(t));
    // appalto() writes each contract with supply G and type L, the pair this row describes.
    exec(mainDb(),
         "INSERT INTO fornitura (fornitura_id, fornitura_tipo, fornitura_descrizione) VALUES ('G', 'L', 'Gas')");
    main_prg::Azienda.clear();
    main_prg::EntiUtilizzatore.clear();
    main_prg::LavorazioneCorrente.clear();
    main_prg::AppaltoCorrente.clear();
    // Blanks the entries but keeps the table's length; entry 0 has to exist for the next line.
    caricamenti::TabellaCataloghi.assign(caricamenti::TabellaCataloghi.size(), {});
    caricamenti::TabellaCataloghi[0].codice = "0";
}

void PickerDbTest::TearDown()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda.clear();
    main_prg::EntiUtilizzatore.clear();
    ProgramDbTest::TearDown();
}

void PickerDbTest::ente(int id, const QString &nome, const QString &fasce)
{
    // One arg call fills in both strings, so a marker such as %3 inside nome stays plain text.
    exec(mainDb(), QString("INSERT INTO ente (ente_id, ente_nome, fascie_orarie) VALUES (%1, '%2', '%3')")
                       .arg(id)
                       .arg(nome, fasce));
}

void PickerDbTest::appalto(int id, int enteId, int legge218, int legge609)
{
    // Each arg fills the lowest marker left, so their order matters: appalto(7, 3, 1) writes (7,
    // 3, 'G', 'L', 1, 0).
    exec(mainDb(),
         QString("INSERT INTO appalto (appalto_id, appalto_ente_id, appalto_fornitura, appalto_tipo, legge_218, "
                 "legge_609) VALUES (%1, %2, 'G', 'L', %3, %4)")
             .arg(id)
             .arg(enteId)
             .arg(legge218)
             .arg(legge609));
}

} // namespace zt
