insert into letture (id, progressivo, lavorazione_id, pdr, stato) values (1, 12, 12, 555, 'NUL');
