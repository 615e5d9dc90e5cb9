insert into letture (id, progressivo, lavorazione_id, codice_utente) values
(1, 12, 12, 101), (2, 12, 12, 3600000102), (3, 12, 12, 3500000103), (4, 13, 13, 3600000103);
