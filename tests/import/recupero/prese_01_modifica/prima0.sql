insert into operazioni (id, ente_id, sede_id, codice, descrizione, ordine) values (5, 37, 1, 'c', 'Chiusino ', 1), (6, 37, 1, 'd', ' Tombino', 2);
