insert into letture (id, progressivo, lavorazione_id, localita, pdr, codice_utente, stato) values
(1, 12, 12, '00123', 555, 0, 'NUL'), (2, 12, 12, '00123', 556, 0, 'RIS'), (3, 12, 12, '00123', 556, 0, 'NUL'),
(4, 12, 12, '00123', 557, 0, 'NUL'), (5, 12, 12, '00123', 558, 0, 'ASS'), (6, 12, 12, '00123', 559, 77, 'NUL'),
(7, 12, 12, '00999', 555, 0, 'NUL');
