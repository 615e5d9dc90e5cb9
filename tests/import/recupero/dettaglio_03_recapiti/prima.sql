insert into letture (id, progressivo, lavorazione_id, codice_ente, codice_utente) values
(1, 12, 12, 4, 101), (2, 12, 12, 4, 101), (3, 12, 12, 4, 102);
insert into letture_dettaglio (lavorazione_id, progressivo, id_lettura, codice_ente, col1, col5) values (12, 12, 3, 4, 'tel', 'vecchio');
