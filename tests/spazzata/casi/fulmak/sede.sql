insert into cataloghi (id, codice, Descrizione, ente_id, Nome_Campo) values (31, 'FAB9', 'Fabbrica', 90, 'fabbricante'), (32, 'FX2', 'Altra fabbrica', 90, 'fabbricante');
