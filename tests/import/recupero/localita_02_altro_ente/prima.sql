insert into letture (id, progressivo, lavorazione_id, codice_ente, indirizzo, localita) values (1, 12, 12, 5, 'VIA ROMA 5 - PADOVA', '');
