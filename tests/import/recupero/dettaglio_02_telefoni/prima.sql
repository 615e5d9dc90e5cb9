insert into letture (id, progressivo, lavorazione_id, codice_ente, codice_utente, toponomastica, accuratezza_gps) values
(1, 12, 12, 4, 101, '', ''), (2, 12, 12, 4, 102, 'vecchio', 'v'), (3, 12, 12, 4, 103, '0114', '5'), (4, 12, 12, 4, 104, '0119', '9'),
(9, 13, 13, 4, 101, 'vecchio', 'vecchio');
insert into letture_dettaglio (lavorazione_id, progressivo, id_lettura, codice_ente, col1, col2, col3, col5) values
(12, 12, 2, 4, 'vecchio', 'v', '', null), (12, 12, 3, 4, 'a', 'b', 'x', 'altro strumento'), (13, 13, 9, 4, 'vecchio', 'vecchio', '', null);
