insert into magazzino (matricola) values ('D1');
