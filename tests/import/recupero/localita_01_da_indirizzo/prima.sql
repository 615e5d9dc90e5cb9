insert into letture (id, progressivo, lavorazione_id, codice_ente, indirizzo, localita) values
(1, 12, 12, 5, 'VIA ROMA 5 - PADOVA', ''), (2, 12, 12, 5, 'VIA ROMA - ROMA', 'X'), (3, 12, 12, 5, 'VIA A - B - C', ''),
(4, 12, 12, 5, 'PIAZZA DUOMO 1', 'MILANO'), (5, 12, 12, 5, 'VIA X -', 'VECCHIA'), (6, 13, 13, 5, 'VIA Y - Z', '');
