insert into letture (id, progressivo, lavorazione_id, codice_ente, pdr, stato, modalita_preavviso, contatto_preavviso) values
(1, 12, 12, 6, 555, 'SPE', 1, '0039333'), (2, 12, 12, 6, 555, 'NUL', 0, null), (3, 12, 12, 6, 556, 'NUL', 0, null);
