insert into letture (id, progressivo, lavorazione_id, matricola, fabbricante, cifre_nuove) values
(1, 12, 12, 'M1', 0, ''), (2, 12, 12, 'M2', 0, '');
insert into punti_erogazione (punto_presa_id, punto_erogazione_id, campo_collegato, progressivo) values ('P1', 'E1', 'M1', 12), ('P2', 'E2', 'M2', 12);
insert into cataloghi (id, codice, Descrizione, ente_id, Nome_Campo) values
(11, 'a', 'SI', 37, 'presenza_rubinetto'), (12, 'b', 'Itron', 37, 'fabbricante'), (13, 'c', 'SI', 37, 'conforme_mid'),
(14, 'd', 'Volumetrico', 37, 'tipologia_contatore'), (15, 'e', 'Q3', 37, 'portata'), (16, 'f', '110', 37, 'lunghezza_contatore'),
(17, 'g', 'Nicchia', 37, 'alloggiamento'), (18, 'h', 'Acciaio', 37, 'tipologia_montante'), (19, 'i', '1"', 37, 'misura_montante'),
(20, 'j', 'Buono', 37, 'stato_montante'), (21, 'k', 'Diretto', 37, 'tipologia_allaccio'), (99, 'z', 'Itron', 36, 'fabbricante');
insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) values
(1, 'x', 'presenza_rubinetto', '', ''), (1, 'x', 'fabbricante', '', ''), (2, 'x', 'fabbricante', '', '');
insert into attivita (entita_id, act_name, act_value, act_description) values
('P1', 'alloggiamento', '', ''), ('P1', 'altezza_alloggiamento', '', ''), ('P1', 'sicurezza_igene', '', ''), ('P2', 'alloggiamento', 'vecchio', 'vecchio');
