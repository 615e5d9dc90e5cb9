// The loads built from a client's workbook, as the console's tool ends: a workbook that moved readings
// has the work order recounted and the main list read again; one that moved none leaves both alone and
// only reports its 0. The work order acquired from a meters workbook is recounted too.

#include "FixtureFileEnte.h"

#include "support/TestFiles.h"
#include "support/TriggerDiProva.h"

#include "import/sidefiles/Procedure_File_Ente.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/main_prg_Impostazioni.h"

#include <optional>

namespace {

class CarichiExcelChiusura : public zt::FileEnteDb {
protected:
    void SetUp() override
    {
        zt::FileEnteDb::SetUp();
        exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                       "lavorazione_nome) values (7, 1, 12, 'L12') on duplicate key update lavorazione_progressivo=12");
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
        Fuzioni::AggiornaListaLavorazioni = [this] { ++elenchi; };
    }
    void TearDown() override
    {
        Fuzioni::AggiornaListaLavorazioni = nullptr;
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
        funzioni_speciali::ConsoleAperta = {};
        zt::FileEnteDb::TearDown();
    }
    int elenchi = 0;
};

TEST_F(CarichiExcelChiusura, OnlyAWorkbookThatMovedReadingsRecountsTheWorkOrder)
{
    struct Caso {
        const char *nome, *azienda, *cliente, *bloccate;
        int spostate;
    };
    const Caso casi[] = {
        // A pair of installation and client with no layout: nothing read, 0 reported.
        {"senza tracciato", "KINU", "KINU", "", 0},
        // The readers' layout, every serial but the first already read.
        {"una lettura", "VUX", "UFE", "2, 4", 1},
        {"tre letture", "VUX", "UFE", "", 3},
    };
    const QString foglio = zt::testDataPath("import/file_ente/casi/27_carichi_letturisti/foglio.xls");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        seminaDiNuovo();
        if (*c.bloccate)
            exec(siteDb(), QString("update letture set stato='LET' where id in (%1)").arg(c.bloccate));
        main_prg::Azienda = c.azienda;
        Fuzioni::TabellaEnti[5].ente_nome = c.cliente;
        elenchi = 0;
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
        zt::ScriptedPort p;
        p.answerFile(foglio);
        {
            // The recount cannot be written: only a work order whose readings moved asks for it.
            const zt::TriggerDiProva t(mainDb(), "zt_rifiuta", zt::TriggerDiProva::Rifiuta("update", "lavorazione"));
            file_ente::CreaCarichidaExcel();
        }
        const QString fine =
            "Processo concluso con successo. Sono stati processati " + QString::number(c.spostate) + " utenti";
        const bool riconta = c.spostate > 0;
        // Nothing to recount: the report is the only box.
        if (!riconta) {
            EXPECT_EQ(p.messages().size(), 1) << p.dump().toStdString();
        }
        EXPECT_EQ(p.count(riconta ? "!" : ""), 1) << p.dump().toStdString();
        EXPECT_TRUE(p.lastMessageText().startsWith(fine)) << p.dump().toStdString();
        EXPECT_EQ(p.lastMessageText().contains("I contatori della lavorazione 12 non sono stati ricalcolati"), riconta)
            << p.dump().toStdString();
        EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", ""),
                  riconta ? "7|12" : "");
        EXPECT_EQ(elenchi, riconta ? 1 : 0);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='RIS' and carico>0"),
                  QString::number(c.spostate));
    }
}

// The loads the workbook makes are listed once they are committed: the list is read once after the
// run, and not at all when the readings cannot be written and the run, loads and all, is rolled back.
TEST_F(CarichiExcelChiusura, TheLoadsMadeAreListedOnlyOnceCommitted)
{
    const QString foglio = zt::testDataPath("import/file_ente/casi/27_carichi_letturisti/foglio.xls");
    main_prg::Azienda = "VUX";
    Fuzioni::TabellaEnti[5].ente_nome = "UFE";
    // Each reading of the list as another connection finds it: only what is committed.
    QStringList viste;
    Fuzioni::AggiornaListaCarichi = [&] { viste << scalar(siteDb(), "select count(*) from caricoterminali"); };
    for (const bool rifiutate : {true, false}) {
        SCOPED_TRACE(rifiutate ? "readings refused" : "readings written");
        seminaDiNuovo();
        exec(siteDb(), "delete from caricoterminali");
        viste.clear();
        zt::ScriptedPort p;
        p.answerFile(foglio);
        {
            std::optional<zt::TriggerDiProva> t;
            if (rifiutate)
                t.emplace(siteDb(), "zt_rifiuta", zt::TriggerDiProva::Rifiuta("update", "letture"));
            file_ente::CreaCarichidaExcel();
        }
        const QString carichi = scalar(siteDb(), "select count(*) from caricoterminali");
        EXPECT_EQ(carichi == "0", rifiutate) << carichi.toStdString();
        EXPECT_EQ(viste, rifiutate ? QStringList() : QStringList{carichi}) << viste.join(',').toStdString();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='RIS' and carico>0"),
                  rifiutate ? "0" : "3");
    }
    Fuzioni::AggiornaListaCarichi = nullptr;
}

// The work order acquired from a meters workbook is recounted and the main list read again: with the
// recount refused, its report says the counters are left to the next start.
TEST_F(CarichiExcelChiusura, AnAcquiredWorkOrderIsRecountedAndListed)
{
    main_prg::Azienda = "BRUV";
    // The meters go to the client's last work order, 13.
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                   "lavorazione_nome) values (8, 1, 13, 'L13') on duplicate key update lavorazione_progressivo=13");
    zt::ScriptedPort p;
    p.answerFile(zt::testDataPath("import/file_ente/casi/32_acquisizione/foglio.xls"));
    {
        const zt::TriggerDiProva t(mainDb(), "zt_rifiuta", zt::TriggerDiProva::Rifiuta("update", "lavorazione"));
        file_ente::ACQUISIZIONE_LAVORAZIONE();
    }
    EXPECT_GT(scalar(siteDb(), "select count(*) from letture where id > 11").toInt(), 0) << p.dump().toStdString();
    EXPECT_TRUE(p.lastMessageText().startsWith("Processo concluso\r\nImportate ")) << p.dump().toStdString();
    EXPECT_TRUE(p.lastMessageText().contains("non sono stati ricalcolati")) << p.dump().toStdString();
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", ""), "8|13");
    EXPECT_EQ(elenchi, 1);
}

} // namespace
