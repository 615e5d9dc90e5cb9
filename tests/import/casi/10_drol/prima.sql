insert into importazione_letture (progressivo, sequenza, indice_file, extra, chiave_univoca, zona, codice_utente) values (58, 0, 999999, 'AB', 'altro file', 1, 123);
