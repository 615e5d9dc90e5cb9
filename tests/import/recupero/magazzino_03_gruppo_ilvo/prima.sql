insert into magazzino (articolo, matricola, ente_id, note) values ('sigillo', 'P1', 1, 'gia'), ('valvola', 'C2', 2, 'di cuvrel2');
