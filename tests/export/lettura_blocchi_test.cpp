// A file of several blocks whose records the server builds, read ahead by connections of their own:
// the same file, byte for byte, and the same readings shipped as when the run's connection reads
// block after block, also where readings share a sequence across a block's end, where the program
// builds some records, and where a block cannot be read ahead.

#include "FixtureEsportazione.h"
#include "export/run/Lettura_Blocchi.h"
#include "export/run/Spedizione_InCorso.h"

#include <atomic>

namespace {

constexpr int Letture = 45000; // three blocks of the run, the last one partial

class LetturaBlocchiProva : public zt::EsportazioneProva {
protected:
    void SetUp() override
    {
        EsportazioneProva::SetUp();
        exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                       "caricofile_appalto_id) values (7, 58, 'F.TXT', 12)");
        // Two readings to a sequence, so that a block's end falls inside one; every 997th date in a
        // form only the program writes.
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, "
                       "extra, codice_utente, data_lettura) select 58, 58, 7, 12, floor(seq / 2), 'LET', 'X', seq, "
                       "if(seq % 997 = 0, '2024-03-01', '01/03/2024') from seq_1_to_" +
                           QString::number(Letture));
    }

    void TearDown() override
    {
        esportazione::ProvaLetturaBlocco = {};
        EsportazioneProva::TearDown();
    }

    // The file written with `connessioni` reading the records, from readings all LET.
    QByteArray esportaCon(int connessioni)
    {
        exec(siteDb(), "update letture set stato='LET', numero_invio=0");
        exec(siteDb(), "update caricofile set caricofile_numero_invio=0");
        exec(siteDb(), "delete from trasporto_dati");
        QDir(cartellaUscita()).removeRecursively();
        esportazione::ParametriRun p = parametri();
        p.connessioniRecord = connessioni;
        port.answerYes();
        const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, p, {});
        EXPECT_EQ(e.stato, esportazione::EsitoRun::Stato::Concluso) << port.dump().toStdString();
        EXPECT_EQ(e.recordDalServer, Letture - Letture / 997);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE' and numero_invio=1").toInt(),
                  Letture);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione").toInt(), 0);
        return leggi(uscita());
    }
};

TEST_F(LetturaBlocchiProva, IlFileEQuelloDellaLetturaBloccoDopoBlocco)
{
    const QByteArray unaConnessione = esportaCon(1);
    ASSERT_EQ(unaConnessione.count('\n'), Letture);
    struct Caso {
        const char *nome;
        int connessioni, bloccoCheNonSiLegge; // -1: all are read ahead, -2: none is
    } casi[] = {
        {"tre connessioni", 3, -1},
        {"due connessioni", 2, -1},
        {"il secondo blocco non si legge in anticipo", 3, 1},
        {"il primo blocco non si legge in anticipo", 3, 0},
        {"nessun blocco si legge in anticipo", 3, -2},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        std::atomic<int> letti{0};
        esportazione::ProvaLetturaBlocco = [&letti, n = c.bloccoCheNonSiLegge](int blocco) {
            ++letti;
            return n != -2 && blocco != n;
        };
        EXPECT_EQ(esportaCon(c.connessioni), unaConnessione);
        EXPECT_GT(letti.load(), 0); // the blocks were read ahead
    }
}

} // namespace
