insert into letture (id, progressivo, sequenza, stato, matricola, pdr) values
(901, 550, 1, 'LET', 'M1', 111), (902, 625, 1, 'SPE', 'M1', 112), (903, 550, 2, 'NUL', 'M2', 222), (904, 58, 1, 'LET', 'M3', 333);
insert into punti_presa (punto_presa_id, data_ora, gps_latitudine, gps_longitudine, gps_altitudine, gps_accuratezza, latitudine, longitudine, dispositivo, dielettrico, catalogo_id) values
('P1', '2024-05-06 10:20:30', '45.1', '9.1', '80', '5', ' 45.11', '9.11', 'VALV;\r\nA', 'SI', 31),
('P2', '2024-05-07 00:00:00', '45.2', '9.2', '', '', '', '', '', 'NO', 0);
insert into punti_erogazione (punto_presa_id, punto_erogazione_id, campo_collegato, matricola, tipo, riga, colonna, data_ora_esportazione) values
('P1', 'E1', 'CC1', 'M1', 'D', '1', 'A', NULL), ('P1', 'E2', 'CC2', 'M2', 'D', '2', 'A', NULL),
('P1', 'E3', 'CC3', 'M3', 'U', '3', 'B', NULL), ('P2', 'E4', 'CC4', 'M4', 'D', '1', 'A', '2024-01-01 08:00:00'),
('P2', 'E5', 'CC5 ', 'M5', 'D', '2', 'A', NULL), ('P9', 'E6', 'CC6', 'M6', 'D', '1', 'A', NULL);
