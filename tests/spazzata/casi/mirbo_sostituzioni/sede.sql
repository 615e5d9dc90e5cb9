insert into letture_attivita (lavorazione_id, progressivo, id_lettura, act_type, act_name, act_value, act_description) values
 (58, 58, 701, 'T', 'codice_presa', '', 'P-17'), (58, 58, 702, 'T', 'codice_presa', '', 'P-18');
