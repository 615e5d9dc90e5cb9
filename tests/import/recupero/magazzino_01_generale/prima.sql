insert into magazzino (matricola, articolo, descrizione, note, ente_id) values ('A200', 'contatore', 'già', 'c', 9);
