-- Loaded only into the private database that scripts/run creates: one demonstration client, so that
-- a first start has a client to work with. A firm's own installation enters its clients itself.
SET NAMES latin1;
INSERT IGNORE INTO `ente` (`ente_id`, `ente_nome`) VALUES (1, 'ENTE DIMOSTRATIVO');

-- Its water contract: a fixed-width delivery of 161 characters per record, *.TXT in the folder
-- "ENTE DIMOSTRATIVO/ACQUA" of the import folder. The supply point (pdr) is the meter's key: the
-- recovery of the last shipment's reading and order matches on it. The client gives each meter's
-- position, so that the GPS map and the distances have something to show before anyone reads. A
-- reading carries up to three of the client's note codes: the editor opens that many note slots.
INSERT IGNORE INTO `appalto`
    (`appalto_id`, `appalto_ente_id`, `appalto_fornitura`, `appalto_tipo`, `appalto_pattern`,
     `appalto_pattern_out`, `appalto_lunghezza_record`, `appalto_righe_di_intestazione`, `file_tipo`,
     `file_tipo_out`, `appalto_esiste_tracciato`, `numero_segnalazioni`)
VALUES (1, 1, 'A', 'M', '*.TXT', '*.TXT', 161, 0, 1, 1, 1, 3);

INSERT IGNORE INTO `tracciato`
    (`tracciato_appalto_id`, `tracciato_campo`, `tracciato_alias`, `tracciato_colonna`, `tracciato_lunghezza`,
     `tracciato_tipo`, `tracciato_null`, `tracciato_ordine`, `tracciato_inout`, `tracciato_len_out`,
     `tracciato_riempimento`, `tracciato_default`)
VALUES (1, 'codice_utente', 'Codice utente', 1, 10, 'bigint(20)', 'NO', 1, 'IN/OUT', 10, 'N', ''),
       (1, 'utente', 'Utente', 11, 30, 'varchar(100)', 'NO', 2, 'IN', 0, '', ''),
       (1, 'indirizzo', 'Indirizzo', 41, 30, 'varchar(100)', 'NO', 3, 'IN', 0, '', ''),
       (1, 'civico', 'Civico', 71, 5, 'varchar(20)', 'NO', 4, 'IN', 0, '', ''),
       (1, 'comune', 'Comune', 76, 25, 'varchar(100)', 'NO', 5, 'IN', 0, '', ''),
       (1, 'cap', 'CAP', 101, 5, 'varchar(10)', 'NO', 6, 'IN', 0, '', ''),
       (1, 'provincia', 'Provincia', 106, 2, 'varchar(50)', 'NO', 7, 'IN', 0, '', ''),
       (1, 'matricola', 'Matricola', 108, 12, 'varchar(30)', 'NO', 8, 'IN/OUT', 12, 'SD', ''),
       (1, 'lettura_precedente_ente', 'Lettura precedente', 120, 8, 'varchar(14)', 'NO', 9, 'IN', 0, '', ''),
       (1, 'pdr', 'PDR', 128, 14, 'bigint(20)', 'NO', 10, 'IN', 0, '', ''),
       (1, 'latitudine', 'Latitudine', 142, 10, 'varchar(15)', 'NO', 11, 'IN', 0, '', ''),
       (1, 'longitudine', 'Longitudine', 152, 10, 'varchar(15)', 'NO', 12, 'IN', 0, '', ''),
       -- The result record: customer code, serial, reading, its date and time, first note code.
       (1, 'lettura', 'Lettura', 23, 0, 'varchar(14)', 'NO', 13, 'OUT', 8, 'N', ''),
       (1, 'data_lettura', 'Data lettura', 31, 0, 'varchar(10)', 'NO', 14, 'OUT', 8, 'YYYYMMDD', ''),
       (1, 'ora_lettura', 'Ora lettura', 39, 0, 'varchar(8)', 'NO', 15, 'OUT', 4, 'HHNN', ''),
       (1, 'segn1', 'Nota', 43, 0, 'varchar(5)', 'NO', 16, 'OUT', 3, 'SS', ''),
       -- The whole client record kept with the reading: the export ships no reading without it.
       (1, 'extra', 'RECORD', 1, 161, 'text', 'NO', 17, 'IN', 0, '', '');

-- A grid schema for the demonstration workstation (branch 1, computer 1): the columns an office looks
-- at first (the reading with its class, date and time, the first note code and the reader's free
-- note), so that a first start opens the main window instead of the grid customisation.
INSERT IGNORE INTO `custom_schema`
    (`id`, `sede_id`, `operatore_id`, `nome`, `lista_campi`, `lista_larghezze`, `ordine`)
VALUES (1, 1, 1, 'Letture',
        'sequenza,stato,carico,codice_utente,utente,indirizzo,civico,comune,matricola,lettura_precedente_ente,lettura,flag,data_lettura,ora_lettura,segn1,nota',
        '900,700,700,1300,2800,2800,800,2000,1500,1500,1200,600,1200,1000,800,4000', 1);
