insert into letturista (letturista_numero, letturista_nome, letturista_sede_id) values (7, 'ROSSI MARIO', 1), (12, 'VERDI ANNA', 1);
