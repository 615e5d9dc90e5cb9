// The tables that the upgrade ladder creates, as CREATE TABLE IF NOT EXISTS statements.
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"

namespace Versione_e_Aggiornamenti::Tabelle {

// IF NOT EXISTS looks at the table's name alone: a database that already has the table keeps its
// old columns, so editing a definition here reaches new tables only. With no ENGINE or CHARSET
// given, this one takes the defaults of the server and database.
const char *const LogScarichiFotoAPc = R"(CREATE TABLE IF NOT EXISTS `log_scarichi_foto_a_pc` (
  `id` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `data` varchar(10) NULL,
  `ora` varchar(8) NULL,
  PRIMARY KEY (`id`)
))";

// Only `id` is unique, so the same `codice` can be stored twice for one `ente_id`; a writer that
// wants it once must check first.
const char *const CategorieCataloghi = R"(CREATE TABLE IF NOT EXISTS `categorie_cataloghi` (
  `id` smallint(5) unsigned NOT NULL AUTO_INCREMENT,
  `ente_id` smallint(6) NOT NULL default 0,
  `codice` varchar(20) NULL,
  `descrizione` varchar(100) NULL,
  PRIMARY KEY (`id`)
))";

// The unique key on `pod` refuses a second row with the same value. Since the default is the empty
// text, only one row can be stored without a `pod`. MyISAM has no transactions, so a rollback does
// not take back rows written here.
const char *const NuoviPdr = R"(CREATE TABLE IF NOT EXISTS `nuovi_pdr` (
  `id_nuovo_pdr` double unsigned NOT NULL AUTO_INCREMENT,
  `pod` varchar(60) NOT NULL default '',
  PRIMARY KEY (`id_nuovo_pdr`),
  UNIQUE KEY `pod` (`pod`)
) ENGINE=MyISAM AUTO_INCREMENT=0 DEFAULT CHARSET=latin1)";

// One row holds all three passes side by side. Their date, time and position columns are NOT NULL
// with no default, so in strict mode an insert must give a value for each, even for a pass not yet
// made. The two progressivo and sequenza pairs are indexed separately and neither is unique.
const char *const Ripassi = R"(CREATE TABLE IF NOT EXISTS `ripassi` (
  `ripasso_id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `ripasso_stato` varchar(3) NULL,
  `ripasso_pdr` bigint(20) unsigned NOT NULL DEFAULT '0',
  `ripasso_progressivo` smallint(6) NOT NULL DEFAULT '0',
  `ripasso_sequenza` mediumint(9) unsigned NOT NULL DEFAULT '0',
  `ripasso_progressivo_ripasso` smallint(6) NOT NULL DEFAULT '0' COMMENT 'Certe ditte fanno il terzo ripasso in una nuova lavorazione',
  `ripasso_sequenza_ripasso` mediumint(8) unsigned NOT NULL DEFAULT '0' COMMENT 'Sequenza relativa al progressivo del terzo passaggio',
  `ripasso_1_data` varchar(10) NOT NULL,
  `ripasso_1_ora` varchar(8) NOT NULL,
  `ripasso_1_lat` varchar(15) NOT NULL,
  `ripasso_1_lng` varchar(15) NOT NULL,
  `ripasso_1_sat` tinyint(2) NOT NULL DEFAULT '0',
  `ripasso_2_data` varchar(10) NOT NULL,
  `ripasso_2_ora` varchar(8) NOT NULL,
  `ripasso_2_lat` varchar(15) NOT NULL,
  `ripasso_2_lng` varchar(15) NOT NULL,
  `ripasso_2_sat` tinyint(2) NOT NULL DEFAULT '0',
  `ripasso_3_data` varchar(10) NOT NULL,
  `ripasso_3_ora` varchar(8) NOT NULL,
  `ripasso_3_lat` varchar(15) NOT NULL,
  `ripasso_3_lng` varchar(15) NOT NULL,
  `ripasso_3_sat` tinyint(2) NOT NULL DEFAULT '0',
  PRIMARY KEY (`ripasso_id`),
  KEY `Prog_Seq` (`ripasso_progressivo`, `ripasso_sequenza`),
  KEY `Prog_Seq_Ripasso` (`ripasso_progressivo_ripasso`, `ripasso_sequenza_ripasso`),
  KEY `pdr` (`ripasso_pdr`)
))";

// `id_scarico_foto_sul_server` says where the picture is, but `foto` is NOT NULL, so a row whose
// picture is on the server still needs a blob value, if only an empty one. `pdr` is a double:
// whole numbers are exact up to 9007199254740992, so 14 digits fit, while 17 may be rounded, and
// leading zeros are lost.
const char *const FotoRipassi = R"(CREATE TABLE IF NOT EXISTS `foto_ripassi` (
  `id` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `lavorazione_id` int(10) unsigned NOT NULL DEFAULT '0',
  `sequenza` int(10) unsigned NOT NULL DEFAULT '0',
  `foto` mediumblob NOT NULL,
  `terminale` smallint(3) NOT NULL DEFAULT '0',
  `id_foto` tinyint(1) NOT NULL DEFAULT '1',
  `data_pubblicazione` int(8) NOT NULL DEFAULT '0',
  `ora_pubblicazione` mediumint(6) NOT NULL DEFAULT '0',
  `progressivo` smallint(5) DEFAULT '0',
  `scaricata` smallint(1) DEFAULT '0',
  `id_scarico_foto_a_pc` int(11) DEFAULT '0',
  `data_lettura` varchar(10) DEFAULT NULL,
  `ora_lettura` varchar(8) DEFAULT NULL,
  `pdr` double NOT NULL DEFAULT '0',
  `matricola` varchar(20) DEFAULT NULL,
  `id_scarico_foto_sul_server` int(11) NOT NULL DEFAULT '0' COMMENT '0 la foto è nel blob, 1 la foto è jpeg sul server',
  PRIMARY KEY (`id`),
  KEY `lavorazione_id` (`lavorazione_id`, `sequenza`, `id_foto`, `terminale`),
  KEY `cancellazione` (`data_pubblicazione`, `scaricata`)
) ENGINE=InnoDB AUTO_INCREMENT=1 DEFAULT CHARSET=latin1)";

// Both texts are required and have no default; MyISAM commits each insert at once, outside any
// transaction.
const char *const Tracker = R"(CREATE TABLE IF NOT EXISTS `tracker` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `descrizione` TEXT NOT NULL,
  `link` TEXT NOT NULL,
  PRIMARY KEY (`id`)
) ENGINE=MyISAM AUTO_INCREMENT=0 DEFAULT CHARSET=latin1)";

// Nothing but `id` is indexed or unique: the table accepts repeated codes, and a search by
// `ente_id` and `sede_id` reads all the rows.
const char *const Operazioni = R"(CREATE TABLE IF NOT EXISTS `operazioni` (
  `id` INT(11) NOT NULL AUTO_INCREMENT,
  `ente_id` SMALLINT(6) NOT NULL,
  `sede_id` TINYINT(4) NOT NULL,
  `codice` VARCHAR(5) NOT NULL,
  `descrizione` TEXT NOT NULL,
  `ordine` SMALLINT(6) NOT NULL,
  PRIMARY KEY (`id`)
) ENGINE=MyISAM AUTO_INCREMENT=0 DEFAULT CHARSET=latin1)";

// A reading can have many rows here, as `lav-id` is not unique. The index starts with
// `lavorazione_id`, so a search by `id_lettura` alone cannot seek in it. The hyphen in its name
// makes the backquotes necessary.
const char *const LettureAttivita = R"(CREATE TABLE IF NOT EXISTS `letture_attivita` (
  `id` INT(11) UNSIGNED NOT NULL AUTO_INCREMENT,
  `lavorazione_id` INT(11) UNSIGNED NOT NULL DEFAULT '0',
  `progressivo` INT(11) UNSIGNED NOT NULL DEFAULT '0',
  `sequenza` INT(11) UNSIGNED NOT NULL DEFAULT '0',
  `id_lettura` INT(11) UNSIGNED NOT NULL DEFAULT '0',
  `codice_ente` SMALLINT(3) UNSIGNED NOT NULL DEFAULT '0',
  `act_type` VARCHAR(5) NOT NULL,
  `act_name` VARCHAR(100) NOT NULL,
  `act_value` TEXT NOT NULL,
  `act_description` TEXT NOT NULL,
  `activity_number` TINYINT(4) NULL DEFAULT NULL,
  PRIMARY KEY (`id`),
  INDEX `lav-id` (`lavorazione_id`, `id_lettura`)
) ENGINE=MyISAM AUTO_INCREMENT=0 DEFAULT CHARSET=latin1)";

// The paired primary key allows one row per letturista and message, so inserting (7, 40) twice
// fails on the second. It serves searches by letturista, not by message alone. No foreign key is
// declared, so the server does not check that either id exists elsewhere.
const char *const LetturistaMessaggi = R"(CREATE TABLE IF NOT EXISTS `letturista_messaggi` (
  `letturista_id` smallint(6) NOT NULL,
  `messaggio_id` bigint(20) NOT NULL,
  `flag_letto` tinyint(1) NOT NULL DEFAULT '0',
  PRIMARY KEY (`letturista_id`, `messaggio_id`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// `utilizzatore_id` may be NULL, so a join on it must allow for messages without one. `data_ora`
// is a datetime, which keeps no time zone.
const char *const Messaggi = R"(CREATE TABLE IF NOT EXISTS `messaggi` (
  `id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `utilizzatore_id` smallint(6) unsigned DEFAULT NULL,
  `data_ora` datetime NOT NULL,
  `contenuto` text NOT NULL,
  `titolo` varchar(80) NOT NULL,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// One row per `lavorazione_id` and `sequenza`: a second outcome for the same pair must update the
// row, since a plain insert fails on the unique key. `prezzo` is text, so it sorts as text, with
// 10 before 9, unless converted.
const char *const EsitoPreavvisi = R"(CREATE TABLE IF NOT EXISTS `esito_preavvisi` (
  `id` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `lavorazione_id` int(10) unsigned NOT NULL,
  `sequenza` int(10) unsigned NOT NULL,
  `ente_id` smallint(5) unsigned NOT NULL,
  `ente` varchar(30) NOT NULL,
  `tipo` varchar(5) NOT NULL,
  `response_id` varchar(50) NOT NULL,
  `data_richiesta` varchar(10) NOT NULL,
  `ora_richiesta` varchar(10) NOT NULL,
  `data_ora_effettiva` varchar(50) NOT NULL,
  `stato` varchar(50) NOT NULL,
  `prezzo` varchar(10) NOT NULL,
  `dettaglio_preavviso` varchar(300) NOT NULL,
  PRIMARY KEY (`id`),
  UNIQUE KEY `lav+seq` (`lavorazione_id`, `sequenza`),
  KEY `stato` (`ente_id`, `stato`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// The primary key is `id`, not the first column, so one `lettura_id` can gather several errors. It
// has no index of its own, and a search by it scans the table.
const char *const ErroriPreavvisi = R"(CREATE TABLE IF NOT EXISTS `errori_preavvisi` (
  `lettura_id` int(10) unsigned NOT NULL,
  `id` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `data_ora` datetime NOT NULL,
  `errore` text NOT NULL,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// Unlike `foto_ripassi` it has no blob, just the photo's name. Apart from `progressivo`, which may
// be NULL, an omitted column becomes 0 or empty text (`id_foto` becomes 1), so searches for absent
// values must look for those, not for NULL.
const char *const FotoRipassiNuova = R"(CREATE TABLE IF NOT EXISTS `foto_ripassi_nuova` (
  `id` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `lavorazione_id` int(10) unsigned NOT NULL DEFAULT '0',
  `sequenza` int(10) unsigned NOT NULL DEFAULT '0',
  `terminale` smallint(3) NOT NULL DEFAULT '0',
  `id_foto` tinyint(1) NOT NULL DEFAULT '1',
  `progressivo` smallint(5) DEFAULT '0',
  `data_lettura` varchar(10) NOT NULL DEFAULT '',
  `ora_lettura` varchar(8) NOT NULL DEFAULT '',
  `lettura` varchar(14) NOT NULL DEFAULT '',
  `segn1` varchar(3) NOT NULL DEFAULT '',
  `segn2` varchar(3) NOT NULL DEFAULT '',
  `segn3` varchar(3) NOT NULL DEFAULT '',
  `pdr` double unsigned NOT NULL DEFAULT '0',
  `codice_utente` double NOT NULL DEFAULT '0',
  `matricola` varchar(20) NOT NULL DEFAULT '',
  `nome_foto` varchar(60) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `lavorazione_id` (`lavorazione_id`, `sequenza`, `id_foto`, `terminale`),
  KEY `matricola` (`matricola`),
  KEY `codice_utente` (`codice_utente`),
  KEY `pdr` (`pdr`)
) ENGINE=InnoDB AUTO_INCREMENT=1 DEFAULT CHARSET=latin1)";

// Several statements in one text: whoever runs it must split them or allow multiple statements. IF
// EXISTS and IF NOT EXISTS on indexes are MariaDB syntax. Each statement commits by itself, and
// the conditions let the whole text be run again after a stop halfway. The new indexes come first,
// so the old ones go only once their successors exist.
const char *const IndiciStatoLetture = R"(CREATE INDEX IF NOT EXISTS `ente_pdr` ON `letture` (`codice_ente`, `pdr`);
CREATE INDEX IF NOT EXISTS `ente_chiave` ON `letture` (`codice_ente`, `chiave_univoca`);
CREATE INDEX IF NOT EXISTS `ente_pdp` ON `letture` (`codice_ente`, `pdp`);
DROP INDEX IF EXISTS `ente_pdr_stato` ON `letture`;
DROP INDEX IF EXISTS `ente_chiave_stato` ON `letture`;
DROP INDEX IF EXISTS `ente_pdp_stato` ON `letture`;)";

// `id_lettura` is the primary key and is supplied by the writer, so a reading can sit in one
// `presa` at a time: a second insert fails whichever `presa` it names. `presa_sequenza` gives the
// rows of a `presa` in order of `sequenza`, with `id_lettura` settling ties.
const char *const LettureInSpedizione = R"(CREATE TABLE IF NOT EXISTS `letture_in_spedizione` (
  `id_lettura` int(10) unsigned NOT NULL,
  `presa` varchar(80) NOT NULL,
  `corsa` char(36) NOT NULL,
  `progressivo` int(10) unsigned NOT NULL,
  `sequenza` int(10) unsigned NOT NULL DEFAULT 0,
  `stato_prima` char(3) DEFAULT NULL,
  PRIMARY KEY (`id_lettura`),
  KEY `presa_sequenza` (`presa`, `sequenza`, `id_lettura`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1)";

// Column order matters: rows come out of the index sorted by `sequenza` only when `progressivo`,
// `comune` and `indirizzo` are each fixed to one value.
const char *const IndiciFiltriLetture =
    R"(CREATE INDEX IF NOT EXISTS `progressivo_comune_indirizzo` ON `letture` (`progressivo`, `comune`, `indirizzo`, `sequenza`);)";

// The two statements touch different tables. The conditions cover the index and not the table, so
// both tables must exist beforehand.
const char *const IndiciSpedizioni = R"(DROP INDEX IF EXISTS `stato` ON `letture`;
CREATE INDEX IF NOT EXISTS `matricola` ON `spedizione_letture` (`matricola`);)";

// With `progressivo` and `indice_file` fixed, the index yields rows already in `sequenza` order.
const char *const IndiciSenzaStato =
    R"(CREATE INDEX IF NOT EXISTS `progressivo_file_sequenza` ON `letture` (`progressivo`, `indice_file`, `sequenza`);
DROP INDEX IF EXISTS `progressivo_file_stato` ON `letture`;)";

// The table as created above has neither index, so on a new one both drops do nothing. It must
// exist first, and afterwards a search by `progressivo` alone has no index.
const char *const IndiciPreseRidotti = R"(DROP INDEX IF EXISTS `presa_stato` ON `letture_in_spedizione`;
DROP INDEX IF EXISTS `progressivo` ON `letture_in_spedizione`;)";

} // namespace Versione_e_Aggiornamenti::Tabelle
