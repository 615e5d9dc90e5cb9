insert into letture (id, progressivo, lavorazione_id, codice_utente, stato, terminale) values
(1, 12, 12, 101, 'NUL', 0), (2, 12, 12, 102, 'NUL', 0), (3, 12, 12, 103, 'NUL', 0), (4, 12, 12, 104, 'NUL', 0),
(5, 12, 12, 105, 'NUL', 0), (6, 12, 12, 106, 'RIS', 3);
