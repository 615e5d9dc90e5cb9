insert into letture (id, progressivo, codice_ente, codice_utente) values (1, 12, 4, 123);
