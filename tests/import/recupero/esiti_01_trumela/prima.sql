insert into letture (id, progressivo, lavorazione_id, matricola, stato, nota, segn1) values
(1, 12, 12, 'M1', 'NUL', '', ''), (2, 12, 12, 'm1', 'SPE', '', ''), (3, 12, 12, 'M2', 'RIS', 'prima', 'Q'), (4, 12, 12, '', 'NUL', '', 'x');
