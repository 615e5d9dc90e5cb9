insert into letture (id, progressivo, lavorazione_id, codice_utente, stato, toponomastica, alert) values
(1, 12, 12, 101, 'SPE', 'vecchio', 'prima\n'), (2, 12, 12, 101, 'NUL', '', null), (3, 12, 12, 102, 'NUL', '', null);
