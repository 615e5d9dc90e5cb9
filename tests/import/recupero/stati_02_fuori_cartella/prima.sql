insert into letture (id, progressivo, lavorazione_id, pdr, periodicita) values (1, 12, 12, 555, 'Z');
