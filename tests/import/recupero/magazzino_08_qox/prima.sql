insert into magazzino (matricola, ente_id) values ('F2-5678', 3), ('W1', 5);
