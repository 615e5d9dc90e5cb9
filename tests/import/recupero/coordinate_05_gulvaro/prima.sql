insert into letture (id, progressivo, lavorazione_id, codice_ente, codice_utente, stato, latitudine, longitudine) values
(1, 12, 12, 9, 42, 'SPE', '1', '1'), (2, 12, 12, 9, 42, 'NUL', '', ''), (3, 12, 12, 9, 43, 'NUL', '', '');
