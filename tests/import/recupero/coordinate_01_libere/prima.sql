insert into letture (id, progressivo, lavorazione_id, codice_ente, codice_utente, stato, latitudine, longitudine) values
(1, 12, 12, 5, 123, 'NUL', null, '  '), (2, 12, 12, 5, 124, 'RIS', '44', '8'), (3, 12, 12, 5, 125, 'LET', '', ''),
(4, 12, 12, 5, 126, 'ASS', '', ''), (5, 12, 12, 5, 126, 'CAR', '', ''), (6, 12, 12, 5, 127, 'NUL', '', ''),
(7, 12, 12, 5, 129, 'NUL', '', ''), (8, 13, 13, 5, 123, 'NUL', '1', '');
