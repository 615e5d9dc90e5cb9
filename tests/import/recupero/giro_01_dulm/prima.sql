insert into letture (id, progressivo, codice_ente, codice_utente, stato) values
(1, 12, 4, 123, 'NUL'), (2, 3, 6, 123, 'SPE'), (3, 12, 4, 124, 'LET'), (4, 12, 7, 123, 'NUL'), (5, 12, 4, 125, 'NUL');
