insert into letture (id, progressivo, lavorazione_id, codice_ente, pdr, stato, note, latitudine, longitudine) values
(1, 12, 12, 8, 555, 'NUL', 'vecchia', '1', '2'), (2, 12, 12, 8, 556, 'RIS', null, '', ''), (3, 12, 12, 8, 557, 'ASS', '', '1', '2'),
(4, 12, 12, 8, 558, 'NUL', '', '1', '2'), (5, 12, 12, 8, 559, 'SPE', 'x', '', '');
