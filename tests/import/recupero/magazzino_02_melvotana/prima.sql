insert into magazzino (matricola, ente_id) values ('T9', 4);
