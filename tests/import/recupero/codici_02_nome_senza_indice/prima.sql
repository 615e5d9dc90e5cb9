insert into letture (id, progressivo, lavorazione_id, localita, pdr, codice_utente, stato) values (1, 12, 12, '00123', 555, 0, 'NUL');
