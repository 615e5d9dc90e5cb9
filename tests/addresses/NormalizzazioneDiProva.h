#pragma once
// A work order (number 5, id 77) whose readings spell their localities and addresses in the ways the
// normalisation meets: a child spelling, a canonical one, a parked one, a duplicate, a null province,
// an unknown municipality, an empty municipality; and a second work order that must stay untouched.

#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"

#include <QSqlQuery>

namespace zt {

class NormalizzazioneDiProva : public ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        for (const char *t : {"letture", "localita_normalizzate", "indirizzi_normalizzati", "localita_indirizzi_ente"})
            exec(siteDb(), QString("truncate table %1").arg(t));
        main_prg::LavorazioneCorrente = "5";
        main_prg::IdLavorazioneCorrente = "77";
        // id, province, municipality, locality, postal code, normalised, parent, parent text
        for (const char *r :
             {"1, 'RM', 'ROMA', 'ROMA', '00100', 1, 0, ''", "2, 'RM', 'ROMA', 'ROMA C.', '00100', 1, 1, 'ROMA'",
              "3, 'RM', 'ROMA', 'RM', '00100', 0, 1, ''", "4, 'RM', 'ROMA', 'OSTIA', '00121', 1, 0, ''",
              "5, 'RM', 'ROMA', 'OSTIA', '00121', 1, 0, ''", "6, '', 'TIVOLI', 'TIVOLI', '', 1, 0, ''",
              "7, 'RM', '', 'ROMA CENTRO', '00100', 1, 1, 'ROMA'"})
            exec(siteDb(), QString("insert into localita_normalizzate (id, provincia, comune, localita, cap, "
                                   "normalizzato, padre, localita_padre) values (%1)")
                               .arg(r));
        // work order, row, province, municipality, locality, postal code, street, state
        for (const char *r : {"5, 1, 'RM', 'ROMA', 'ROMA C.', '00100', 'V. VERDI', 'NUL'",
                              "5, 2, 'RM', 'ROMA', 'ROMA', '00100', 'VIA VERDI', 'NUL'",
                              "5, 3, 'RM', 'ROMA', 'RM', '00100', 'VIA ROSSI', 'NUL'",
                              "5, 4, 'RM', 'ROMA', 'OSTIA', '00121', 'VIA DEL MARE', 'NUL'",
                              "5, 5, NULL, 'TIVOLI', 'TIVOLI', NULL, 'VIA TIBURTINA', 'NUL'",
                              "5, 6, 'RM', 'FIUMICINO', 'FIUMICINO', '00054', 'VIA PORTUENSE', 'NUL'",
                              "5, 7, 'RM', '', 'ROMA CENTRO', '00100', 'VIA D''ORO', 'NUL'",
                              "5, 8, 'RM', 'ROMA', 'ROMA CENTRO', '00100', 'VIA D''ORO', 'NUL'",
                              "5, 9, 'RM', 'ROMA', 'ROMA C.', '00100', 'V. VERDI', 'NUL'",
                              "6, 1, 'RM', 'ROMA', 'ROMA C.', '00100', 'V. VERDI', 'NUL'"})
            exec(siteDb(), QString("insert into letture (progressivo, sequenza, provincia, comune, localita, cap, "
                                   "indirizzo, stato) values (%1)")
                               .arg(r));
    }
    void TearDown() override
    {
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        ProgramDbTest::TearDown();
    }
    // The readings of a work order, "row:locality|street" in row order.
    QString letture(int progressivo = 5)
    {
        return scalar(siteDb(), QString("select group_concat(concat(sequenza, ':', ifnull(localita, '-'), '|', "
                                        "ifnull(indirizzo, '-')) order by sequenza separator ' / ') from letture "
                                        "where progressivo=%1")
                                    .arg(progressivo));
    }
    // The record, one substitution "client>canonical(parent,child)" per row in id order.
    QString registro(bool indirizzi = false)
    {
        return scalar(siteDb(), indirizzi ? "select group_concat(concat(indirizzo_ente, '>', indirizzo_normalizzato, "
                                            "'(', id_indirizzopadre, ',', id_indirizzofiglio, ')@', localita) order "
                                            "by id separator ' / ') from localita_indirizzi_ente where "
                                            "id_lavorazione=77 and id_indirizzopadre>0"
                                          : "select group_concat(concat(localita_ente, '>', localita_normalizzata, "
                                            "'(', id_localitapadre, ',', id_localitafiglia, ')') order by id "
                                            "separator ' / ') from localita_indirizzi_ente where id_lavorazione=77 "
                                            "and id_localitapadre>0");
    }
    // The master rows of a table, "id:text(normalised,parent,parent text)" in id order.
    QString righe(const QString &tabella)
    {
        const QString testo = tabella == "localita_normalizzate" ? "localita" : "indirizzo";
        return scalar(siteDb(), QString("select group_concat(concat(id, ':', %2, '(', normalizzato, ',', padre, ',', "
                                        "%2_padre, ')') order by id separator ' / ') from %1")
                                    .arg(tabella, testo));
    }
};

} // namespace zt
