UPDATE letture SET pagina=1 WHERE progressivo=940 AND sequenza=3;
UPDATE letture SET pagina=1 WHERE progressivo=940 AND sequenza=7;
UPDATE letture SET pagina=1 WHERE progressivo=940 AND sequenza=2;
