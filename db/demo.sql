-- Reference data of a new installation, loaded into the main database after main.sql.
-- @SITE_DB@ and @SITE_DSN@ stand for the branch database's name and its data source; the run
-- script replaces them. Loading the file again changes nothing.
SET NAMES latin1;

-- Base schema version: the upgrade ladder runs every step from 1.0.2 on at the first start.
INSERT INTO `system` (`versione_db_web`)
SELECT '1.0.1' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM `system`);

INSERT IGNORE INTO `sede` (`sede_id`, `sede_nome`, `sede_alias`, `sede_attiva`, `sede_db`, `sede_DSN`)
VALUES (1, 'Sede Centrale', 'Sede Centrale', 1, '@SITE_DB@', '@SITE_DSN@');

INSERT IGNORE INTO `computer`
    (`computer_id`, `computer_sede_id`, `computer_descrizione`, `computer_versione_software`, `COMPUTER_ATTIVO`)
VALUES (1, 1, 'Postazione 1', 0, 1);

-- The four supply kinds with the reading type a new contract gets ('M'); the description is also
-- the name of a contract's folder under the client's import and export folders.
INSERT IGNORE INTO `fornitura` (`fornitura_id`, `fornitura_tipo`, `fornitura_descrizione`)
VALUES ('A', 'M', 'ACQUA'), ('E', 'M', 'ENERGIA'), ('G', 'M', 'GAS'), ('T', 'M', 'TELERISCALDAMENTO');

-- The administrator: every right, no client restriction, no password (the log-in mode is "none"
-- until the installation chooses another).
INSERT IGNORE INTO `utilizzatori`
    (`id`, `nome`, `password`, `amministratore`, `importa`, `carichi`, `edita`, `esporta`, `Letturisti`,
     `fatturazioni`, `controlli`, `Enti`)
VALUES (1, 'admin', '', 1, 1, 1, 1, 1, 1, 1, 1, '');
