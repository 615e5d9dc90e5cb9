insert into letturista (letturista_numero, letturista_nome, letturista_sede_id) values (7, 'ROSSI MARIO', 1), (8, 'VERDI ANNA', 1);
insert into segnalazioni (ente_id, sede_id, ordine, codice, Descrizione) values (90, 1, 1, 'OK', 'ESEGUITO'), (90, 1, 2, '4', 'CONTATORE ROTTO');
