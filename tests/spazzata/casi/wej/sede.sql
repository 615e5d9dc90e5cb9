insert into letture_attivita (lavorazione_id, progressivo, id_lettura, act_type, act_name, act_value, act_description) values
 (58, 58, 501, 'T', 'matricola_nuova', '', 'N1'), (58, 58, 501, 'T', 'tipo_intervento', '', 'SOST'),
 (58, 58, 501, 'T', 'ripasso', '', 'no'), (58, 58, 502, 'T', 'matricola_nuova', '', 'N2');
