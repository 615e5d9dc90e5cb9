insert into letture (id, progressivo, lavorazione_id, codice_utente, stato) values (1, 12, 12, 101, 'LET');
