insert into letture (id, progressivo, lavorazione_id, pdr, note, flag_controllata) values
(1, 12, 12, 555, 'nota', ''), (2, 12, 12, 556, '', ''), (3, 12, 12, 557, '', '');
