insert into letture (id, progressivo, lavorazione_id, pdr, matricola) values (1, 12, 12, 555, 'M1');
