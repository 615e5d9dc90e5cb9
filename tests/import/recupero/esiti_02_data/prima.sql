insert into letture (id, progressivo, lavorazione_id, matricola, stato) values (1, 12, 12, 'M1', 'NUL');
