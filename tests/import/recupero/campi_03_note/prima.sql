insert into letture (id, progressivo, lavorazione_id, pdr, note) values
(1, 12, 120, 555, 'vecchia'), (2, 12, 120, 555, ''), (3, 12, 120, 556, 'vecchia'), (4, 13, 130, 555, 'vecchia');
