#pragma once
// The start of the sweeps of the load commands: work order 5 of client 1 with 60 readings in three
// loads and four readers. Load 502 holds only readings still to be read (RIS, ASS, CAR), so it may be
// deleted; load 501 is read and validated whole, its description naming terminal 21.

#include "support/LettureDiProva.h"
#include "support/Spazzata.h"

#include <gtest/gtest.h>

namespace zt::spazzata {

inline void LavorazioneConCarichi(Ambiente &a)
{
    a.exec(a.main(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE BERGAMO')");
    a.exec(a.main(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id) values "
                     "(31, 'ROSSI MARIO', 1), (11, 'BIANCHI LUCA', 1), (12, 'VERDI ANNA', 1), (13, 'NERI PIA', 1)");
    zt::LavorazioneDiProva l;
    l.progressivo = 5;
    l.letture = 60;
    l.carichi = 3;
    QString errore;
    ASSERT_TRUE(zt::CreaLavorazione(a.main().db(), a.sede().db(), l, nullptr, &errore)) << errore.toStdString();
    a.exec(a.sede(), "update letture set lavorazione_id=progressivo, extra='X', fornitura='A'");
    a.exec(a.sede(), "update letture set stato='NUL', carico=0, terminale=0 where carico=502 and stato not in "
                     "('RIS','ASS','CAR')");
    a.exec(a.sede(), "update letture set stato='LET', flag_controllata='O' where carico=501");
    a.exec(a.sede(), "update caricoterminali set caricoterminali_descrizione='GIRO NORD 21' where "
                     "caricoterminali_id=501");
}

} // namespace zt::spazzata
