insert into magazzino (matricola, ente_id, descrizione, cifre, diametro) values ('BU9', 7, null, '', '');
