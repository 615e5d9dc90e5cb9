insert into letture (id, progressivo, lavorazione_id, codice_utente, stato) values
(1, 12, 12, 101, 'NUL'), (2, 12, 12, 102, 'NUL'), (3, 12, 12, 103, 'ASS');
