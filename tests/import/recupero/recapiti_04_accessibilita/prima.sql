insert into letture (id, progressivo, lavorazione_id, codice_utente, stato, acc) values
(1, 12, 12, 101, 'SPE', ''), (2, 12, 12, 102, 'NUL', ''), (3, 12, 12, 103, 'NUL', ''), (4, 12, 12, 104, 'NUL', 'A');
