#pragma once
// The start of the sweeps of the load commands: work order 5 of client 1 with 60 readings in three
// loads and four readers. Load 502 holds only readings still to be read (RIS, ASS, CAR), so it may be
// deleted; load 501 is read and validated whole, its description naming terminal 21.

#include "mainwindow/FinestraPrincipale.h"
#include "mainwindow/frm_main.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "spazzata/Programma.h"
#include "startup/main_prg_Globali.h"
#include "support/LettureDiProva.h"
#include "support/Spazzata.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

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

// The program's state of those sweeps: the main window's, with client 1 known.
inline void ProgrammaDeiCarichi()
{
    ProgrammaDellaFinestraPrincipale();
    Fuzioni::RecordAppalto &c = Fuzioni::TabellaAppalti[1];
    c = Fuzioni::RecordAppalto{};
    c.ente_nome = "ACQUE BERGAMO";
    c.ente_id = 1;
}

// The main window with work order 5 opened from its list.
inline std::unique_ptr<frm_main> FinestraSullaLavorazione()
{
    auto w = zt::FinestraPrincipaleAperta();
    main_prg::LavorazioneCorrente = "5";
    main_prg::IdLavorazioneCorrente = "5";
    main_prg::AppaltoCorrente = "1";
    w->Griglia_Lav->setRow(w->Griglia_Lav->FindRow("5", w->Griglia_Lav->ColIndex("lav")));
    w->Griglia_Lav_DblClick();
    main_prg::Azienda = "BASE";
    return w;
}

// What the main window shows as stored: each load's readings by state, and the work orders listed.
inline QStringList VistaDeiCarichi(frm_main &w)
{
    QStringList s;
    const platform::FlexGrid *g = w.Griglia_Carichi;
    for (int r = 1; r < g->Rows(); ++r) {
        QStringList celle;
        for (const char *k : {"id", "RIS", "ASS", "CAR", "LET"})
            celle << g->TextMatrix(r, g->ColIndex(k));
        s << "carico " + celle.join(' ');
    }
    const platform::FlexGrid *l = w.Griglia_Lav;
    for (int r = 1; r < l->Rows(); ++r)
        s << "lavorazione " + l->TextMatrix(r, l->ColIndex("lav"));
    return s;
}

} // namespace zt::spazzata
