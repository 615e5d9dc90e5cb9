insert into letture (id, progressivo, lavorazione_id, codice_ente, codice_utente, stato, latitudine) values (1, 12, 12, 5, 123, 'NUL', null);
