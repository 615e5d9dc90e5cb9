// The main window's list of loads after an appointment is saved: read again once the new load is
// committed, so that it lists it; left alone when the reading went into a load that was there.

#include "fieldwork/AppuntamentiDiProva.h"
#include "fieldwork/appointments/Appuntamenti.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "support/TriggerDiProva.h"

namespace {

class AppuntamentiElencoCarichi : public zt::AppuntamentiDb {
protected:
    void SetUp() override
    {
        zt::AppuntamentiDb::SetUp();
        prepara();
        // What each reading of the list finds, seen from another connection: only what is committed.
        Fuzioni::AggiornaListaCarichi = [this] { viste << q("select count(*) from caricoterminali"); };
    }
    void TearDown() override
    {
        Fuzioni::AggiornaListaCarichi = nullptr;
        zt::AppuntamentiDb::TearDown();
    }
    QStringList viste;
};

TEST_F(AppuntamentiElencoCarichi, IlNuovoCaricoSiVedeNellElencoDopoIlSalvataggio)
{
    struct Caso {
        const char *nome;
        bool caricoDiPrima;      // reader 15 has a load already
        const char *ultimaVista; // what the last reading of the list found; "-" none
    };
    const Caso casi[] = {
        {"nuovo carico", false, "1"},
        {"carico esistente", true, "-"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        prepara();
        exec(siteDb(), "delete from caricoterminali");
        lettura(1, 1, "NUL");
        if (c.caricoDiPrima)
            carico(15);
        viste.clear();
        const campo::EsitoAppuntamento e = campo::SalvaAppuntamento(appuntamento(1), {});
        ASSERT_TRUE(e.ok) << e.testo.toStdString();
        EXPECT_EQ(viste.isEmpty() ? QString("-") : viste.last(), c.ultimaVista) << viste.join(',').toStdString();
        EXPECT_EQ(q("select count(*) from caricoterminali"), "1");
    }
}

// The appointment refused after its new load is made: the load goes with it, and the list of loads,
// never read, lists no load that is not stored.
TEST_F(AppuntamentiElencoCarichi, UnAppuntamentoRifiutatoNonElencaIlSuoCarico)
{
    exec(siteDb(), "delete from caricoterminali");
    lettura(1, 1, "NUL");
    viste.clear();
    campo::EsitoAppuntamento e;
    {
        const zt::TriggerDiProva t(siteDb(), "zt_rifiuta",
                                   "before update on letture for each row signal sqlstate '45000' set "
                                   "message_text='rifiutato dalla prova'");
        e = campo::SalvaAppuntamento(appuntamento(1), {});
    }
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.testo.contains("rifiutato dalla prova")) << e.testo.toStdString();
    EXPECT_TRUE(viste.isEmpty()) << viste.join(',').toStdString();
    EXPECT_EQ(q("select count(*) from caricoterminali"), "0");
}

} // namespace
