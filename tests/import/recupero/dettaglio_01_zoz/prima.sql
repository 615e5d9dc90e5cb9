insert into letture (id, progressivo, lavorazione_id, pdr) values
(1, 24, 240, 555), (2, 24, 240, 555), (3, 24, 240, 556), (4, 24, 240, 557), (5, 24, 240, 558), (6, 12, 12, 999);
insert into letture_dettaglio (lavorazione_id, progressivo, id_lettura, codice_ente, col1) values (240, 24, 5, 9, 'vecchio');
