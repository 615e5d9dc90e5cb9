#pragma once
// The start of a BRUV installation's periodic readings file, for the sweeps that make it: work order
// 7 of client 1 with three readings at LET, two of them of serial A1, and the program on that work
// order with its readings file due.

#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/Spazzata.h"

#include <gtest/gtest.h>

namespace zt::spazzata {

inline const QString TempoBruv = QStringLiteral("01/01/2020 00:00:00|12");

inline void PreparaBruv(Ambiente &a)
{
    a.exec(a.main(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE BERGAMO')");
    a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                     "lavorazione_nome) values (7, 1, 7, 'Miste')");
    const char *righe[][4] = {
        {"1", "A1", "01/03/2024", "12"}, {"2", "A1", "03/03/2024", "15"}, {"3", "B2", "02/03/2024", "30"}};
    for (const auto &r : righe)
        a.exec(a.sede(), QString("insert into letture (id, lavorazione_id, progressivo, sequenza, codice_ente, "
                                 "pdr, matricola, stato, data_lettura, ora_lettura, lettura, nota) values (%1, "
                                 "7, 7, %1, 1, 'P%1', '%2', 'LET', '%3', '08:00:00', '%4', '')")
                             .arg(r[0], r[1], r[2], r[3]));
    // Last made long ago, every twelve hours: due.
    EXPECT_TRUE(main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "TIMER_PRODUZIONE_FILE_LETTURE",
                                            TempoBruv));
}

inline void ProgrammaBruv(Ambiente &a)
{
    main_prg::Azienda = "BRUV";
    main_prg::DirOUT = a.cartella() + "/OUT";
    main_prg::LavorazioneCorrente = "7";
    main_prg::IdLavorazioneCorrente = "7";
    main_prg::AppaltoCorrente = "1";
    Fuzioni::TabellaAppalti[1] = {};
    Fuzioni::TabellaAppalti[1].ente_id = 1;
    Fuzioni::TabellaAppalti[1].ente_nome = "ACQUE BERGAMO";
    main_prg::TIMER_PRODUZIONE_FILE_LETTURE = TempoBruv;
}

} // namespace zt::spazzata
