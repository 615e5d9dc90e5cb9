insert into letture (id, progressivo, lavorazione_id, pdr, stato) values
(1, 12, 12, 555, 'SPE'), (2, 12, 12, 556, 'NUL'), (3, 12, 12, 557, 'NUL');
