#pragma once
// The reservation's tests on the test databases: work orders 5 and 6 with 60 free readings each, the
// open one 5 with a load for terminal 21, and a choice of readings to reserve into it.

#include "import/FixtureLettore.h"
#include "mainwindow/loads/Carichi_Prenotazione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/main_prg_Globali.h"
#include "support/LettureDiProva.h"

namespace zt {

// The open work order of the reservation tests, in a test process and in its child workstation alike.
inline void ApriLavorazioneDiProva()
{
    main_prg::LavorazioneCorrente = "5";
    main_prg::IdLavorazioneCorrente = "5";
    main_prg::AppaltoCorrente = "1";
    main_prg::Azienda = "BASE";
    Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[1];
    a = Fuzioni::RecordAppalto{};
    a.ente_nome = "ACQUE BERGAMO";
    a.ente_id = 1;
}

template <class Base> class PrenotazioneDbTest : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        for (const char *t : {"letture", "caricoterminali", "caricofile"})
            this->exec(this->siteDb(), QString("delete from %1").arg(t));
        this->exec(this->mainDb(), "delete from lavorazione");
        this->exec(this->mainDb(), "drop trigger if exists lavorazione_lenta");
        this->exec(this->siteDb(), "drop trigger if exists letture_lente");
        for (int progressivo : {5, 6}) {
            LavorazioneDiProva l;
            l.progressivo = progressivo;
            l.letture = 60;
            QString errore;
            ASSERT_TRUE(CreaLavorazione(this->mainDb(), this->siteDb(), l, nullptr, &errore)) << errore.toStdString();
        }
        this->exec(this->siteDb(), "update letture set lavorazione_id=progressivo");
        // Counters as they stood before, that the next recount must put right.
        this->exec(this->mainDb(), "update lavorazione set NULLE=0, RIS=0");
        ApriLavorazioneDiProva();
        this->exec(this->siteDb(),
                   "insert into caricoterminali (caricoterminali_descrizione, caricoterminali_data_in, "
                   "caricoterminali_data_out, caricoterminali_lavorazione_id, caricoterminali_terminale) values "
                   "('NUOVO', '...', '...', 5, 21)");
        carico_ = this->scalar(this->siteDb(), "select max(caricoterminali_id) from caricoterminali");
    }

    carichi::Prenotazione prenotazione(const QString &sorgente)
    {
        carichi::Prenotazione p;
        p.carico = carico_;
        p.terminale = "21";
        p.sorgente = sorgente;
        p.lav = carichi::LavorazioneCorrente();
        if (sorgente == "UTENTI")
            p.righe << carichi::Celle{
                {"id", this->scalar(this->siteDb(), "select min(id) from letture where stato='NUL' and progressivo=5")},
                {"stato", "NUL"}};
        if (sorgente == "FILE")
            p.righe << carichi::Celle{{"id", "501"}, {"nul", "1"}};
        return p;
    }

    QString nelCarico() { return this->scalar(this->siteDb(), "select count(*) from letture where carico=" + carico_); }

    QString carico_;
};

} // namespace zt
