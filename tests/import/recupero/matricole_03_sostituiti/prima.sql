insert into letture (id, progressivo, lavorazione_id, codice_ente, pdr, stato, matricola) values
(1, 12, 12, 3, 555, 'NUL', 'M1'), (2, 12, 12, 3, 556, 'NUL', 'M2'), (3, 12, 12, 3, 557, 'LET', 'M3'), (4, 12, 12, 3, 558, 'NUL', null),
(5, 12, 12, 3, 559, 'RIS', 'n5');
