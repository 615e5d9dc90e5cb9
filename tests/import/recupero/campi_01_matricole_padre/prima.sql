insert into letture (id, progressivo, lavorazione_id, pdr, matricola, ubicazione) values
(1, 12, 12, 555, 'm1', 'cantina'), (2, 12, 12, 556, 'M2', 'scala'), (3, 12, 12, 557, 'M3', '');
