insert into letture (id, progressivo, lavorazione_id, pdr, periodicita) values
(1, 12, 12, 555, 'Z'), (2, 12, 12, 556, 'Z'), (3, 12, 12, 557, 'Z'), (4, 13, 13, 555, 'Z'), (5, 14, 14, 555, 'Z');
