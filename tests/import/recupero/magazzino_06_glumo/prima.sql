insert into magazzino (matricola, ente_id, descrizione) values ('0004E0M999', 3, null);
