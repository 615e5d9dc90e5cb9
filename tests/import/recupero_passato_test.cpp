// The recovery of past data from the last shipment: the firm's reading and route order always, the
// contract's groups only when flagged, the client's own earlier contract only when nothing matched.

#include "import/FixtureImportazione.h"
#include "import/run/Recupero_Passato.h"
#include "support/StatisticheStantie.h"

using namespace Fuzioni;

class Recupero : public zt::ImportazioneDbTest {
protected:
    void SetUp() override
    {
        ImportazioneDbTest::SetUp();
        exec(siteDb(), "delete from importazione_letture");
        exec(siteDb(), "delete from trasporto_dati");
        main_prg::Azienda = "BASE";
        // Staged: pdr 500 (file 15), pdr 600 (file 15, nothing earlier), pdr 500 in another import.
        exec(siteDb(), "insert into importazione_letture (lavorazione_id, progressivo, sequenza, indice_file, "
                       "codice_ente, pdr, acc, lettura_precedente_ente, ordine_vie, matricola) values "
                       "(7, 3, 1, 15, 90, 500, 'x', '10', 0, 'M1'), (7, 3, 2, 15, 90, 600, 'x', '10', 0, 'M2'),"
                       "(8, 4, 1, 99, 90, 500, 'x', '10', 0, 'M1')");
        exec(siteDb(), "insert into trasporto_dati (codice_ente, pdr, lettura, data_lettura, ordine_vie, acc, "
                       "acc_nuova, matricola_nuova) values (90, 500, '123', '01/02/2026', 7, 'S', 'N', 'NUOVA'),"
                       "(35, 600, '456', '02/02/2026', 8, 'S', '', '')");
    }
    QStringList staged()
    {
        return righe("select concat_ws('|', ifnull(lettura_precedente_ditta,''), ordine_vie, acc, "
                     "lettura_precedente_ente, matricola) from importazione_letture order by lavorazione_id, sequenza");
    }
};

TEST_F(Recupero, TheContractsFlagsChooseWhatIsRecovered)
{
    struct Caso {
        QString cliente;
        bool acc, letpre, matricola;
        QStringList attese;
    };
    const QList<Caso> casi{
        {"Cliente", false, false, false, {"123|7|x|10|M1", "|0|x|10|M2", "|0|x|10|M1"}},
        {"Cliente", true, true, true, {"123|7|N|123|NUOVA", "|0|x|10|M2", "|0|x|10|M1"}},
        // The earlier contract of the same client fills only when the main statement matched nothing.
        {"AcqueTorsie", false, false, false, {"123|7|x|10|M1", "|0|x|10|M2", "|0|x|10|M1"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.cliente.toStdString());
        SetUp();
        RecordAppalto &a = contratto(40, c.cliente);
        a.appalto_recupera_acc = c.acc;
        a.appalto_recupera_letpre = c.letpre;
        a.appalto_recupera_matricola = c.matricola;
        ASSERT_TRUE(RecuperaDatiDalPassato(40, "importazione_letture", "indice_file in (15)", "A"));
        EXPECT_EQ(staged(), c.attese);
    }
    // With no match of its own, ACQUETORSIE takes the rows of client 35.
    SetUp();
    contratto(40, "AcqueTorsie");
    exec(siteDb(), "update trasporto_dati set codice_ente=1 where pdr=500");
    ASSERT_TRUE(RecuperaDatiDalPassato(40, "importazione_letture", "indice_file in (15)", "A"));
    EXPECT_EQ(staged(), (QStringList{"|0|x|10|M1", "456|8|x|10|M2", "|0|x|10|M1"}));
    EXPECT_FALSE(RecuperaDatiDalPassato(201, "importazione_letture", "indice_file in (15)", "A"));
}

// Rows without a meter key (0, empty) meet nothing of the last shipment, where the keyless rows are
// other customers'; each statement of the recovery, by the client that runs it.
TEST_F(Recupero, AKeylessRowRecoversNothing)
{
    struct Caso {
        QString cliente;
        QString colonne; // staged, file 15
        QString attese;
    };
    const QList<Caso> casi{
        {"Cliente", "ifnull(lettura_precedente_ditta,''), ordine_vie", "|0"},
        {"BOLVIN", "latitudine, acc", "|x"},
        {"TELBU", "latitudine", ""},
        {"MIRBO_2019", "latitudine", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.cliente.toStdString());
        SetUp();
        exec(siteDb(), "delete from importazione_letture");
        exec(siteDb(), "delete from letture_bolvin_2018");
        exec(siteDb(), "delete from temp_coordinate");
        exec(siteDb(), "delete from caricofile");
        exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_localita) values (15, 'LOC')");
        exec(siteDb(), "insert into importazione_letture (lavorazione_id, progressivo, sequenza, indice_file, "
                       "codice_ente, pdr, codice_utente, matricola, acc, ordine_vie, latitudine) values "
                       "(7, 3, 1, 15, 90, 0, 0, '', 'x', 0, '')");
        exec(siteDb(), "insert into trasporto_dati (codice_ente, pdr, codice_utente, matricola, lettura, ordine_vie, "
                       "latitudine, fornitura) values (90, 0, 0, '', '999', 9, '45,1', 'A')");
        exec(siteDb(), "insert into letture_bolvin_2018 (codice_ente, pdr, latitudine, acc_nuova) values "
                       "(90, 0, '45,1', 'N')");
        exec(siteDb(), "insert into temp_coordinate (codice_utente, latitudine, des_azienda) values ('0', '45,1', "
                       "'LOC')");
        RecordAppalto &a = contratto(40, c.cliente);
        a.fornitura_id = "A";
        // The two statements that only follow when the main one matched nothing.
        if (c.cliente == "BOLVIN" || c.cliente == "TELBU")
            exec(siteDb(), "delete from trasporto_dati");
        if (c.cliente == "MIRBO_2019")
            exec(siteDb(), "update trasporto_dati set codice_ente=1");
        ASSERT_TRUE(RecuperaDatiDalPassato(40, "importazione_letture", "indice_file in (15)", "A"));
        EXPECT_EQ(righe("select concat_ws('|', " + c.colonne + ") from importazione_letture"), QStringList{c.attese});
    }
}

// With the past's statistics saved while it was small (read again after a restart), the recovery
// still reads the staged rows once each and looks each one's past up by the client and the key: it
// neither reads the whole past (other clients' rows too) nor every staged row once for each row of
// the past.
TEST_F(Recupero, StatisticheStantieDelPassatoNonCambianoIlPiano)
{
    constexpr int Staged = 500, Altri = 5000;
    exec(siteDb(), "delete from importazione_letture");
    exec(siteDb(), "delete from trasporto_dati");
    exec(siteDb(), "set session max_recursive_iterations=100000");
    exec(siteDb(), QString("insert into importazione_letture (lavorazione_id, progressivo, sequenza, indice_file, "
                           "codice_ente, pdr, matricola, acc, ordine_vie, latitudine) with recursive n(i) as (select 1 "
                           "union all select i + 1 from n where i < %1) select 7, 3, i, 15, 1, 500000 + i, concat('M', "
                           "i), 'x', 0, '' from n")
                       .arg(Staged));
    // The client's past, and more of other clients'.
    exec(siteDb(), QString("insert into trasporto_dati (codice_ente, pdr, matricola, lettura, ordine_vie, latitudine, "
                           "fornitura) with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                           "select if(i <= %2, 1, 2), if(i <= %2, 500000, 900000) + i, concat(if(i <= %2, 'M', 'Z'), "
                           "i), '5', 7, '45,1', 'A' from n")
                       .arg(Staged + Altri)
                       .arg(Staged));
    exec(siteDb(), "analyze table importazione_letture");
    zt::StatisticheStantie stantie(siteDb(), "trasporto_dati", 10);
    ASSERT_TRUE(stantie.ok) << stantie.errore.toStdString();

    const struct {
        const char *cliente;
        const char *colonna; // what its statements recover
        const char *attesa;
    } casi[] = {
        {"Cliente", "ordine_vie", "7"},       // by pdr and the client
        {"MIRBO_2019", "latitudine", "45,1"}, // then by meter, for client 1
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.cliente);
        exec(siteDb(), "update importazione_letture set ordine_vie=0, latitudine=''");
        contratto(40, c.cliente).fornitura_id = "A";
        const zt::Contatori n = zt::ContatoriDi(MySql::Connessione(1), [&] {
            EXPECT_TRUE(RecuperaDatiDalPassato(40, "importazione_letture", "indice_file in (15)", "A"));
        });
        EXPECT_EQ(scalar(siteDb(),
                         QString("select count(*) from importazione_letture where %1='%2'").arg(c.colonna, c.attesa)),
                  QString::number(Staged));
        // Each statement: the staged rows read once in a row, and one look-up of the past each.
        EXPECT_LE(n.value("Handler_read_rnd_next"), 2 * Staged + 100);
        EXPECT_LE(n.value("Handler_read_key"), 2 * Staged + 100);
        EXPECT_LE(n.value("Handler_read_next"), 2 * Staged + 100);
    }
}
