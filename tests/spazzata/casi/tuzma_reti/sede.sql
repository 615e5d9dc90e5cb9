insert into letture_attivita (lavorazione_id, progressivo, id_lettura, act_type, act_name, act_value, act_description) values
 (58, 58, 601, 'T', 'matricola_nuova', '', 'N2'), (58, 58, 601, 'T', 'tipo_intervento', '', 'SOST'),
 (58, 58, 601, 'T', 'tipo_sostituzione', '', 'PROGRAMMATA'), (58, 58, 602, 'T', 'matricola_nuova', '', 'N7');
