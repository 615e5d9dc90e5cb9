-- STAND-IN for the upgrade ladder in the reader's tests: the columns and the table that the ladder
-- adds at 1.0.25, 1.0.50, 1.0.80 and 1.0.102 and that the record reader uses, with the ladder's
-- definitions. Replace by running the ladder once the tests can.
ALTER TABLE `importazione_letture` ADD COLUMN IF NOT EXISTS `modalita_preavviso` tinyint(1) unsigned default 0;
ALTER TABLE `importazione_letture` ADD COLUMN IF NOT EXISTS `contatto_preavviso` varchar(50);
ALTER TABLE `letture` ADD COLUMN IF NOT EXISTS `modalita_preavviso` tinyint(1) unsigned default 0;
ALTER TABLE `letture` ADD COLUMN IF NOT EXISTS `contatto_preavviso` varchar(50);
ALTER TABLE `caricofile` ADD COLUMN IF NOT EXISTS `caricofile_localita` varchar(100);
ALTER TABLE `locazioni` ADD COLUMN IF NOT EXISTS `ente_id` smallint(5) unsigned default 0;
ALTER TABLE `locazioni` ADD UNIQUE KEY IF NOT EXISTS `ente_codice` (`ente_id`, `codice`, `posizione`);
CREATE TABLE IF NOT EXISTS `nuovi_pdr` (
  `id_nuovo_pdr` double unsigned NOT NULL AUTO_INCREMENT,
  `pod` varchar(60) NOT NULL DEFAULT '',
  PRIMARY KEY (`id_nuovo_pdr`),
  UNIQUE KEY `pod` (`pod`)
) ENGINE=MyISAM AUTO_INCREMENT=0 DEFAULT CHARSET=latin1;
