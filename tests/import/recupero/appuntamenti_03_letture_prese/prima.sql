insert into letture (id, progressivo, lavorazione_id, codice_utente, stato, lettura, segn1, flag_foto_1, note, data_fine, fascia_oraria) values
(1, 12, 12, 101, 'LET', '150', 'N', 1, '', '', ''), (2, 12, 12, 102, 'NUL', '', '', 0, '', '', ''), (3, 12, 12, 102, 'RIS', '', '', 0, '', '', ''),
(4, 12, 12, 103, 'SPE', '123', 'A', 1, '', '', ''), (5, 12, 12, 103, 'NUL', '', '', 0, '', '', '');
insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo, sequenza) values (1, 'zux_spedizione_prova_7', 'c', 12, 0);
