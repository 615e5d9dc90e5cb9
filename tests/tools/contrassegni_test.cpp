// Marks of installation tools: meters replaced since the last cycle (ZAQ_METERS) and the tap-point
// withdrawal profile (MULVO).

#include "shared/Funzioni_Speciali_Procedure.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/RichiesteViste.h"
#include "support/StampaQt.h"
#include "support/TriggerDiProva.h"
#include "tools/Contrassegni_Letture.h"

#include <gtest/gtest.h>

namespace {

namespace fs = funzioni_speciali;

class Contrassegni : public zt::ProgramDbTest {
protected:
    static void SetUpTestSuite()
    {
        ProgramDbTest::SetUpTestSuite();
        fs::RegistraContrassegni();
    }
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        for (const char *t : {"letture", "letture_archivio"}) {
            exec(siteDb(),
                 QString("alter table %1 add column if not exists lavorazione_id int(10) unsigned DEFAULT 0").arg(t));
            exec(siteDb(),
                 QString("alter table %1 add column if not exists profilo_di_prelievo varchar(10) DEFAULT ''").arg(t));
            exec(siteDb(), QString("delete from %1").arg(t));
        }
        exec(siteDb(), "delete from trasporto_dati");
        main_prg::LavorazioneCorrente = "5";
        main_prg::IdLavorazioneCorrente = "77";
        main_prg::AppaltoCorrente = "2";
    }
    void TearDown() override
    {
        fs::ConsoleAperta = {};
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        main_prg::AppaltoCorrente.clear();
        main_prg::Azienda.clear();
        ProgramDbTest::TearDown();
    }
    QString valori(const QString &c)
    {
        return scalar(siteDb(), "select group_concat(" + c + " order by id separator ' ') from letture");
    }
    QStringList visto() const { return zt::RichiesteViste(port.requests); }
};

TEST_F(Contrassegni, ContatoriCambiati)
{
    main_prg::Azienda = "ZAQ_METERS";
    // 1 changed meter; 2 same meter; 3 already C; 4 found-on-site serial; 5 normal flag; 6 no transport
    // row; 7 another client; 8 another work order.
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, stato, codice_ente, pdr, matricola, "
                   "cifre, segn1, matricola_nuova, flag, flag_controllata) values "
                   "(1, 5, 77, 'LET', 1, 11, 'NEW1', '5', '', '', 'A', ''),"
                   "(2, 5, 77, 'LET', 1, 12, 'OLD2', '5', '', '', 'B', ''),"
                   "(3, 5, 77, 'LET', 1, 13, 'NEW3', '5', 'C', '', 'A', ''),"
                   "(4, 5, 77, 'LET', 1, 14, 'NEW4', '5', '', 'X', 'A', ''),"
                   "(5, 5, 77, 'LET', 1, 15, 'NEW5', '5', '', '', 'L', ''),"
                   "(6, 5, 77, 'LET', 1, 16, 'NEW6', '5', '', '', 'I', ''),"
                   "(7, 5, 77, 'LET', 2, 17, 'NEW7', '5', '', '', 'A', ''),"
                   "(8, 6, 78, 'LET', 1, 11, 'NEW1', '5', '', '', 'A', '')");
    exec(siteDb(), "insert into trasporto_dati (pdr, codice_ente, matricola) values (11, 1, 'OLD1'), (12, 1, 'OLD2'), "
                   "(13, 1, 'OLD3'), (14, 1, 'OLD4'), (15, 1, 'OLD5'), (17, 2, 'OLD7')");
    port.answerYes();
    EXPECT_TRUE(fs::Chiama("ContrassegnaContatoriCambiatiConLetPreVetusta"));
    EXPECT_EQ(visto(), (QStringList{"?|Avviso|La procedura analizzerà 7 letture NORB allo stato LET su un totale di 7. "
                                    "Intendi procedere?",
                                    "|Processo concluso|Individuati 3 consumi anomali allo stato LET \r\nDi questi ci "
                                    "sono 1 letture con matricola diversa rispetto la volta precedente.\r\nProcessate "
                                    "correttamente 1 letture."}));
    EXPECT_EQ(valori("concat(id,':',segn1,flag_controllata,matricola_nuova,cifre_nuove)"),
              "1:C1NEW15 2: 3:C 4:X 5: 6: 7: 8:");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from information_schema.tables where table_name like 'CambiNorb%'"),
              "0");

    // Readings still anomalous but none with another meter, then none anomalous: each its warning,
    // then the summary.
    const auto riepilogo = [](int anomale) {
        return "|Processo concluso|Individuati " + QString::number(anomale) +
               " consumi anomali allo stato LET \r\nDi questi ci sono 0 letture con matricola diversa rispetto la "
               "volta precedente.\r\nProcessate correttamente 0 letture.";
    };
    port.clear();
    port.answerYes();
    EXPECT_FALSE(fs::ContrassegnaContatoriCambiatiConLetPreVetusta());
    EXPECT_EQ(visto().mid(1), (QStringList{"!|Nessuna lettura processata|Spiacente! Non si è trovato alcun utente NORB "
                                           "allo stato LET soggetto ad un cambio contatore rispetto la volta scorsa",
                                           riepilogo(2)}));
    exec(siteDb(), "update letture set flag='L'");
    port.clear();
    port.answerYes();
    EXPECT_FALSE(fs::ContrassegnaContatoriCambiatiConLetPreVetusta());
    EXPECT_EQ(visto().mid(1), (QStringList{"!|Nessuna lettura processata|Non ci sono letture NORB allo stato let da "
                                           "processare",
                                           riepilogo(0)}));

    main_prg::Azienda = "BASE";
    port.clear();
    EXPECT_FALSE(fs::ContrassegnaContatoriCambiatiConLetPreVetusta());
    EXPECT_EQ(visto(), QStringList{"!|Accesso negato|Spiacenti! Non hai i permessi di utilizzare questa funzione"});
}

TEST_F(Contrassegni, ContatoriCambiatiUnErroreNonLasciaNulla)
{
    main_prg::Azienda = "ZAQ_METERS";
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, stato, codice_ente, pdr, matricola, flag) "
                   "values (1, 5, 77, 'LET', 1, 11, 'NEW1', 'A'), (2, 5, 77, 'LET', 1, 12, 'NEW2', 'A')");
    exec(siteDb(), "insert into trasporto_dati (pdr, codice_ente, matricola) values (11, 1, 'OLD1'), (12, 1, 'OLD2')");
    zt::TriggerDiProva t(siteDb(), "rifiuta_due",
                         "before update on letture for each row begin if old.id = 2 then signal sqlstate '45000' set "
                         "message_text='rifiutato'; end if; end");
    port.answerYes();
    EXPECT_FALSE(fs::ContrassegnaContatoriCambiatiConLetPreVetusta());
    EXPECT_TRUE(port.saw("#", "nessuna lettura modificata"));
    EXPECT_EQ(valori("concat(id,':',segn1)"), "1: 2:");
}

TEST_F(Contrassegni, PozzettiSuMulvo)
{
    main_prg::Azienda = "MULVO";
    exec(siteDb(), "insert into letture_archivio (id, progressivo, matricola) values (1, 526, 'MA'), (2, 978, 'MB'), "
                   "(3, 400, 'MC')");
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, matricola, note, profilo_di_prelievo) values "
                   "(1, 5, 77, 'MA', '', ''), (2, 5, 77, 'MB', '', ''), (3, 5, 77, 'MC', '', ''), "
                   "(4, 5, 77, 'MD', '', ''), (5, 5, 77, 'ME', 'un pozzetto', ''), (6, 5, 77, 'MF', 'x', ''),"
                   "(7, 1022, 1022, 'MD', '', ''), (8, 6, 78, 'MA', '', '')");
    const auto scelta = [] { return QList<Fuzioni::RigaLavorazione>{{"5", "77", "", ""}}; };
    fs::ConsoleAperta.lavorazioniSelezionate = scelta;
    EXPECT_TRUE(fs::Chiama("TIBO_pozzetti"));
    EXPECT_EQ(visto(), QStringList{"||Finito!"});
    EXPECT_EQ(valori("concat(id,profilo_di_prelievo)"), "1POZZETTO 2POZZETTO 3 4POZZETTO 5POZZETTO 6 7 8");

    // Without a work order entered the gate refuses, and says where to go.
    main_prg::AppaltoCorrente.clear();
    port.clear();
    EXPECT_FALSE(fs::TIBO_pozzetti());
    EXPECT_EQ(visto(), (QStringList{"!|Selezione Errata|Per questa funzionalità devi entrare nella lavorazione "
                                    "interessata",
                                    "||Devi prima entrare nella lavorazione"}));
    main_prg::Azienda = "BASE";
    port.clear();
    EXPECT_FALSE(fs::TIBO_pozzetti());
    EXPECT_EQ(visto(), QStringList{"#|Funzioni speciali|ATTENZIONE! Questa funzione non è utilizzabile"});
}

} // namespace
