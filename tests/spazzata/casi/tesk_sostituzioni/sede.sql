insert into locazioni (id, codice, descrizione, ente_id) values (3, '18', 'NICCHIA', 90), (4, 'CA', 'CANTINA', 90);
insert into letture_attivita (lavorazione_id, progressivo, id_lettura, act_type, act_name, act_value, act_description) values
 (58, 58, 601, 'T', 'tipo_lettura', '', 'effettiva'), (58, 58, 601, 'L', 'sigla_contatore', '0', 'G4X');
