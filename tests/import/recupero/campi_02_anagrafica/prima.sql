insert into letture (id, progressivo, lavorazione_id, codice_utente, acc) values (1, 12, 12, 101, 'N'), (2, 12, 12, 102, 'N');
