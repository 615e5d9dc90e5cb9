insert into letture (id, progressivo, sequenza, stato, codice_utente) values
(801, 58, 1, 'LET', '1001'), (802, 58, 2, 'NUL', '1002'), (803, 58, 3, 'LET', 0), (804, 59, 1, 'LET', '1003');
insert into punti_erogazione (punto_presa_id, punto_erogazione_id, codice_utente, campo_collegato, progressivo, data_ora) values
('P1', 'E1', '', '1001', 0, '2024-05-06 10:20:30'), ('P1', 'E2', 'X;9\n', '', 0, '2024-05-06 10:21:00'),
('P2', 'E3', '1002 ', '', 0, '2024-05-07 00:00:00'), ('P3', 'E4', '1003', '', 0, '2024-05-07 08:00:00'),
('P1', 'E5', '1008', '', 59, '2024-05-07 09:00:00'), ('P5', 'E6', '1009', '', 58, '2024-05-07 09:30:00'),
('P4', 'E8', '', '', 0, '2024-05-07 10:00:00');
insert into punti_presa (punto_presa_id, data_ora, latitudine, longitudine) values
('P1', '2024-05-06 10:00:00', ' 45.1 ', '9.1'), ('P2', '2024-05-07 00:00:00', '45.2', ''), ('P3', '2024-05-07 00:00:00', '45.3', '9.3'),
('P4', '2024-05-07 00:00:00', '45.4', '9.4');
