insert into letture (id, progressivo, lavorazione_id, codice_utente, stato, acc) values
(1, 12, 12, 101, 'NUL', 'N'), (2, 12, 12, 102, 'NUL', 'A'), (3, 12, 12, 103, 'NUL', 'P'), (4, 99, 99, 104, 'NUL', 'N');
