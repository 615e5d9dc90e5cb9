// The console's tools whose recount loses the database server after their work is stored: the operator
// sees one box, the tool's own, that says what its work left stored, that the server did not answer
// and that the counters are left to the next start; the work stays, the work order stays marked.

#include "fieldwork/FixtureDerivate.h"
#include "fieldwork/derived/Duplica_Lavorazione.h"
#include "fieldwork/derived/Nuovo_Ciclo.h"
#include "import/FixtureDumpa.h"
#include "import/outside/Procedure_Esterne.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/files/TestoAnsi.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/ProxyDb.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <functional>

namespace {

class ConteggiSenzaServer : public zt::ConProxy<zt::DerivateDbTest> {
protected:
    void SetUp() override
    {
        zt::ConProxy<zt::DerivateDbTest>::SetUp();
        exec(siteDb(), "delete from caricoterminali");
        lettura(1, "stato='SPE', flag_controllata='S'");
        lettura(2, "stato='LET', flag_controllata='S'");
        lettura(3, "stato='ASS', codice_utente=123");
        main_prg::LavorazioneCorrente = QString::number(Sorgente);
        main_prg::IdLavorazioneCorrente = QString::number(IdSorgente);
        main_prg::AppaltoCorrente = "7";
        main_prg::DirIN = cartella.path() + "/";
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
    }
    void TearDown() override
    {
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        main_prg::AppaltoCorrente.clear();
        main_prg::DirIN.clear();
        zt::ConProxy<zt::DerivateDbTest>::TearDown();
    }
    // What a case left, taken away: the derived work order, its readings and loads, the imported reading.
    void ripristina()
    {
        exec(mainDb(), QString("delete from lavorazione where lavorazione_progressivo <> %1").arg(Sorgente));
        exec(siteDb(), QString("delete from letture where progressivo <> %1").arg(Sorgente));
        exec(siteDb(), "delete from caricofile where caricofile_id <> 90");
        exec(siteDb(), "delete from caricoterminali");
        exec(siteDb(), "update letture set stato='ASS', lettura='123' where pdr=3");
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
    }
    QTemporaryDir cartella;
};

TEST_F(ConteggiSenzaServer, TheToolsBoxIsTheOneBoxOfTheOutage)
{
    const QString dumpa = cartella.path() + "/dumpa_to_tavrek_GIRO7.csv";
    ASSERT_TRUE(zt::writeFile(dumpa, importazione::AdAnsi("LOTTO_LETTURA\r\n" + zt::RigaDumpa({{42, "25"}}) + "\r\n")));
    const QString derivata = QString::number(Sorgente + 1), sorgente = QString::number(Sorgente);
    const struct {
        const char *nome;
        std::function<void()> strumento;
        QString numero;     // the work order recounted
        int primaDelLavoro; // the tool's boxes before its work (the hint to pick the file)
        QString fatto;      // what its box says of its work
        QString lettura;    // what it stored, read
        const char *atteso;
    } casi[] = {
        {"duplicate",
         [] {
             duplica::Richiesta r;
             r.azienda = main_prg::Azienda = "GULVARO";
             r.ente = "CLIENTE";
             r.enteId = r.appaltoId = 7;
             r.sede = 1;
             r.numero = Sorgente;
             r.id = IdSorgente;
             duplica::duplica_lavorazione(r);
         },
         derivata, 0, "Processo concluso.\r\n",
         "select group_concat(pdr order by pdr) from letture where progressivo=" + derivata, "1,2"},
        {"next cycle",
         [this] {
             port.answerYes();
             derivate::Aperta a;
             a.azienda = main_prg::Azienda = "BRUV";
             a.sede = 1;
             ciclo::RIGENERA_LAVORAZIONE(a);
         },
         derivata, 0, "Processo concluso.\r\n",
         "select group_concat(pdr order by pdr) from letture where progressivo=" + derivata, "1,2,3"},
        {"outside firm's readings",
         [this, dumpa] {
             port.answerFile(dumpa);
             esterni::AcquisizioneLettureDaDUMPA();
         },
         sorgente, 1, "Acquisizione letture da Dumpa terminata con 1 aggiornamenti.\r\nLetture modificate: 1\r\n",
         "select concat_ws('|', stato, lettura) from letture where pdr=3 and progressivo=" + sorgente, "LET|25"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ripristina();
        ASSERT_TRUE(instrada());
        port.clear();
        proxy.ChiudiAllIstruzione("sum(if(lettura REGEXP");
        c.strumento();
        proxy.Riapri();
        // Back at the loop: nothing waits to be told.
        main_prg::DiErroreInSospeso();
        EXPECT_EQ(port.count("#") + port.count("!"), c.primaDelLavoro + 1) << port.dump().toStdString();
        EXPECT_EQ(port.lastMessageText(),
                  c.fatto + "Attenzione! Il server del database non risponde: i contatori della lavorazione " +
                      c.numero +
                      " non sono stati ricalcolati e mostrano i valori di prima: verranno ricalcolati al prossimo "
                      "avvio")
            << port.dump().toStdString();
        EXPECT_EQ(port.pendingAnswers(), 0);
        EXPECT_EQ(valore(false, c.lettura), c.atteso);
        EXPECT_TRUE(main_prg::LeggiImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "")
                        .endsWith("|" + c.numero));
    }
}

// From the console the tool is a run of its own, whose one box tells the outage with the tool's report
// and the counters left to the next start.
TEST_F(ConteggiSenzaServer, FromTheConsoleTheRunsBoxIsTheOneBox)
{
    const QString dumpa = cartella.path() + "/dumpa_to_tavrek_GIRO7.csv";
    ASSERT_TRUE(zt::writeFile(dumpa, importazione::AdAnsi("LOTTO_LETTURA\r\n" + zt::RigaDumpa({{42, "25"}}) + "\r\n")));
    esterni::RegistraProcedure();
    port.answerFile(dumpa);
    proxy.ChiudiAllIstruzione("sum(if(lettura REGEXP");
    funzioni_speciali::Chiama("AcquisizioneLettureDaDUMPA");
    proxy.Riapri();
    main_prg::DiErroreInSospeso();
    // The hint to pick the file, then the one box.
    EXPECT_EQ(port.count("#") + port.count("!"), 2) << port.dump().toStdString();
    const QString testo = port.lastMessageText();
    EXPECT_TRUE(testo.startsWith("Il server del database non risponde: ")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Acquisizione letture da Dumpa terminata con 1 aggiornamenti.")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("I contatori della lavorazione 40 non sono stati ricalcolati")) << testo.toStdString();
    EXPECT_EQ(valore(false, "select concat_ws('|', stato, lettura) from letture where pdr=3"), "LET|25");
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", ""), "400|40");
}

} // namespace
