insert into letture (id, progressivo, lavorazione_id, codice_utente) values (1, 12, 12, 101);
