insert into punti_presa (punto_presa_id, ente_id, progressivo, fornitura, data_ora) values ('P9', 37, 7, 'G', now());
