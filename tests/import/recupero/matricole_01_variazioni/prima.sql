insert into letture (id, progressivo, lavorazione_id, pdr, stato, matricola, matricola_correttore) values
(1, 12, 12, 555, 'SPE', 'M1', 'C1'), (2, 12, 12, 556, 'LET', 'M2', 'C2'), (3, 12, 12, 557, 'NUL', 'M3', 'C3'),
(4, 12, 12, 0, 'NUL', 'M4', ''), (5, 12, 12, 558, 'NUL', 'M5', ''), (6, 13, 13, 555, 'NUL', 'M1', 'C1');
