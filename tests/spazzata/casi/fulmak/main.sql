insert into codifica_accessibilita (appalto_id, ente, zux, descrizione) values (12, 'AC', 'A', 'accessibile'), (12, 'NA', 'N', 'non accessibile');
