insert into letture (id, progressivo, sequenza, stato, matricola, terminale, comune, indirizzo, civico, utente, data_lettura, flag_foto_1, flag_foto_2, flag_foto_3, flag_foto_4, flag_foto_5, flag_foto_6) values
(701, 58, 1, 'LET', 'M1', 12, 'PAVIA', 'VIA CAVOUR È', '4', 'ROSSI MARIO', '01/06/2024', 0, 2, 1, 1, 0, 0),
(702, 58, 2, 'SPE', 'M2', 13, 'PAVIA', 'VIA ROMA', '5;B', 'BIANCHI', '02/06/2024', 0, 0, 0, 0, 0, 0),
(703, 58, 3, 'LET', 'M3', 12, 'VIGEVANO', 'VIA PO', '', 'VERDI', '03/06/2024', 0, 0, 0, 0, 0, 0),
(704, 58, 4, 'LET', 'M4', 12, 'VIGEVANO', 'VIA PO', '2', 'NERI', '03/06/2024', 1, 0, 0, 0, 0, 0),
(705, 58, 5, 'NUL', 'M1', 12, 'PAVIA', 'VIA CAVOUR', '4', 'ROSSI', '', 0, 0, 0, 0, 0, 0),
(706, 58, 6, 'SPE', 'M6', 14, 'PAVIA', 'VIA LUNGA', '1', 'GIALLI', '04/06/2024', 0, 0, 0, 0, 0, 0),
(707, 59, 1, 'LET', 'M1', 12, 'PAVIA', 'VIA CAVOUR', '4', 'ROSSI', '05/06/2024', 1, 0, 0, 0, 0, 0);
insert into punti_erogazione (punto_presa_id, punto_erogazione_id, codice_utente, campo_collegato, progressivo) values
('P1', 'E1', '', 'M1', 58), ('P9', 'E3', '', 'M3', 58), ('P4', 'E4', '', 'M4', 58), ('P6', 'E6a', '', 'M6', 58), ('P6', 'E6b', '', 'M6', 58);
insert into punti_presa (punto_presa_id, data_ora, data_ora_cancellazione, gps_latitudine, gps_longitudine) values
('P1', '2024-05-06 10:20:30', NULL, '45.18', '9.15'), ('P4', '2024-05-06 11:00:00', '2024-05-07 09:00:00', '45.3', '8.8'),
('P6', '2024-05-08 00:00:00', NULL, '45.2', '');
insert into letture_attivita (id_lettura, progressivo, act_type, act_name, act_value, act_description) values
(701, 58, 'T', 'presenza_rubinetto', 'S', 'SI'), (701, 58, 'L', 'FABBRICANTE', '3', 'ACME'),
(701, 58, 'T', 'portata', 'a', 'Q 1,6'), (701, 58, 'T', 'portata', 'b', 'Q 2,5'),
(701, 58, 'T', 'altro', '', 'ignorata'), (701, 58, 'T', '', '', 'senza nome'),
(706, 58, 'T', 'stato_montante', '', 'BUONO\r\nVECCHIO'), (707, 59, 'T', 'conforme_mid', '', 'ALTRA LAVORAZIONE');
insert into attivita (entita_tipo, entita_id, act_type, act_name, act_value, act_description) values
('punti_presa', 'P1', 'T', 'tipologia_allaccio', '', 'INTERRATO'),
('punti_erogazione', 'P1', 'T', 'misura_montante', '', '3/4'),
('punti_presa', 'P6', 'T', 'diametro_alloggiamento', '', '40');
