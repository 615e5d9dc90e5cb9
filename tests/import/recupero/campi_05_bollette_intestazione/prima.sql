insert into letture (id, progressivo, lavorazione_id, pdr, note) values (1, 12, 12, 555, 'nota');
