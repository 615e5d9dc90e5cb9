insert into letture (id, progressivo, lavorazione_id, pdr, codice_utente, stato) values
(1, 12, 12, 555, 1, 'SPE'), (2, 12, 12, 556, 1, 'NUL'), (3, 12, 12, 556, 1, 'NUL'), (4, 12, 12, 557, 1, 'NUL');
