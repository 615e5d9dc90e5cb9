insert into letture_attivita (lavorazione_id, progressivo, id_lettura, act_type, act_name, act_value, act_description) values
 (58, 58, 901, 'T', 'cifre_nuove', '5', '');
insert into locazioni (id, codice, descrizione, ente_id) values (3, 'PO', 'POZZETTO', 90), (7, 'CA', 'CANTINA', 90);
