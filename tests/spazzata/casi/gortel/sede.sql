insert into magazzino (matricola, ente_id, diametro, lunghezza, anno, modello, cifre) values
 ('M1', 90, '15', '110', 2020, 'MX', '5'), ('M2', 90, '20', '130', 2021, 'MY', '5');
insert into letture_attivita (lavorazione_id, progressivo, id_lettura, act_type, act_name, act_value, act_description) values
 (58, 58, 501, 'T', 'tipo_per_fattura', '', 'T1');
