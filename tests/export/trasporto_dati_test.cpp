// The shipped readings' data carried over to later work orders: the rows of the readings shipped
// replace their supply points' rows of the same client, and no other row, each pointing at its reading.

#include "export/FixtureEsportazione.h"
#include "export/run/Selezione_Letture.h"
#include "export/run/Trasporto_Dati.h"
#include "startup/MySql_Prova.h"

#include <QFile>

namespace {

class TrasportoDati : public zt::EsportazioneDbTest {};

// A reading without a supply point (0, blank, zeros between blanks, as many zeros as `pdp` holds) shares it with no
// other reading: shipped, it replaces its own earlier row (a shipment sent again) and no row of another reading without
// one.
TEST_F(TrasportoDati, UnaLetturaSenzaPuntoSostituisceSoloLaSuaRiga)
{
    const struct {
        const char *azienda;
        bool perPdp;
        const char *senza; // the point of a reading without one
    } casi[] = {{"PROVA", false, "0"},
                {"MULVO", false, "0"},
                {"PROVA", true, ""},
                {"PROVA", true, "000"},
                {"PROVA", false, " 00 "},
                {"PROVA", true, " 00 "},
                {"PROVA", true, "000000000000000000000000000000"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.azienda) + (c.perPdp ? " pdp '" : " pdr '") + c.senza + "'");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from trasporto_dati");
        contratto(12, "ENTE DI PROVA").flag_gestione_pdp = c.perPdp;
        const QString punto = c.perPdp ? "pdp" : "pdr", senza = QString("'") + c.senza + "'";
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, "
                       "codice_ente, " +
                           punto + ", lettura) values (58, 58, 7, 12, 1, 'SEL', 90, " + senza +
                           ", '11'), (58, 58, 7, 12, 2, 'SEL', 90, '1001', '12')");
        // The first reading's row of an earlier shipment, another reading's without a point, and the
        // row of a point the first reading had then.
        exec(siteDb(), "insert into trasporto_dati (progressivo, sequenza, codice_ente, " + punto +
                           ", lettura) values (58, 1, 90, " + senza + ", 'prima'), (57, 1, 90, " + senza +
                           ", 'resta'), (58, 1, 90, '1009', 'punto di prima')");
        ASSERT_TRUE(esportazione::SalvaTrasportoDati(esportazione::CondizioneSpe(58, 7), 58, 12, c.azienda));
        EXPECT_EQ(righeQuery("select concat(progressivo, ' ', sequenza, ' ', lettura) from trasporto_dati order by "
                             "progressivo, sequenza, lettura"),
                  (QStringList{"57 1 resta", "58 1 11", "58 1 punto di prima", "58 2 12"}));
    }
}

class TrasportoDatiDellaCorsa : public zt::EsportazioneProva {
protected:
    // No file, reading, claim or carried-over row of an earlier case.
    void daCapo()
    {
        for (const char *t : {"letture", "caricofile", "trasporto_dati", "spedizione_letture", "letture_in_spedizione"})
            exec(siteDb(), QString("delete from ") + t);
        ASSERT_TRUE(QDir(main_prg::DirOUT).removeRecursively());
    }
};

TEST_F(TrasportoDati, LeLettureSpediteSostituisconoIRigheDeiLoroPunti)
{
    const struct {
        const char *azienda;
        bool perPdp; // the contract matches supply points by `pdp`
    } casi[] = {{"PROVA", false}, {"MULVO", false}, {"PROVA", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.azienda) + (c.perPdp ? " pdp" : " pdr"));
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from trasporto_dati");
        Fuzioni::RecordAppalto &a = contratto(12, "ENTE DI PROVA");
        a.flag_gestione_pdp = c.perPdp;
        const QString punto = c.perPdp ? "pdp" : "pdr";
        // Two readings shipped (one point twice, as readings sharing a meter), one of another file.
        exec(siteDb(),
             "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, "
             "codice_ente, " +
                 punto +
                 ", lettura) values (58, 58, 7, 12, 1, 'SEL', 90, '1001', '11'), (58, 58, 7, 12, 2, 'SEL', "
                 "90, '1001', '12'), (58, 58, 7, 12, 3, 'SEL', 90, '1002', '13'), (58, 58, 8, 12, 4, 'SEL', 90, "
                 "'1003', '14')");
        // Earlier rows: a point shipped now, one not shipped now, the same point of another client.
        exec(siteDb(),
             "insert into trasporto_dati (codice_ente, " + punto +
                 ", lettura) values (90, '1001', 'vecchia'), (90, '1003', 'resta'), (91, '1001', 'altro ente')");
        ASSERT_TRUE(esportazione::SalvaTrasportoDati(esportazione::CondizioneSpe(58, 7), 58, 12, c.azienda));
        EXPECT_EQ(righeQuery("select concat(codice_ente, ' ', " + punto +
                             ", ' ', lettura) from trasporto_dati order "
                             "by codice_ente, " +
                             punto + ", lettura"),
                  (QStringList{"90 1001 11", "90 1001 12", "90 1002 13", "90 1003 resta", "91 1001 altro ente"}));
        // Each new row points at its shipped reading, where a reader of the whole row finds the rest.
        EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati t join letture l on l.id = t.id_lettura and "
                                   "l.lettura = t.lettura and l.codice_ente = t.codice_ente"),
                  "3");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from spedizione_letture"), "0");
    }
}

// A run of two files of one contract: the second file's rows join the first's, whose points it does
// not ship. A reading without a supply point is no point that another reading shares: its row is
// replaced only when the same reading ships again.
TEST_F(TrasportoDatiDellaCorsa, IlSecondoFileNonTogliLeRigheDelPrimo)
{
    const struct {
        const char *caso;
        QStringList punti; // of the four readings: two of file 7, two of file 8
    } casi[] = {{"punti diversi", {"1001", "1002", "2001", "2002"}},
                {"senza punto", {"0", "0", "0", "0"}},
                {"punto in comune", {"1001", "0", "1001", "0"}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_NO_FATAL_FAILURE(daCapo());
        fileConLetture(12, "F.TXT",
                       {"sequenza", "stato", "extra", "codice_utente", "data_lettura", "pdr", "codice_ente"},
                       {{"1", "LET", "X", "101", "01/03/2024", c.punti[0], "90"},
                        {"2", "LET", "X", "102", "01/03/2024", c.punti[1], "90"}});
        exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                       "caricofile_appalto_id, caricofile_numero_invio) values (8, 58, 'G.TXT', 12, 0)");
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, "
                       "extra, codice_utente, data_lettura, pdr, codice_ente) values (58, 58, 8, 12, 3, 'LET', 'X', "
                       "'201', '02/03/2024', " +
                           c.punti[2] + ", 90), (58, 58, 8, 12, 4, 'LET', 'X', '202', '02/03/2024', " + c.punti[3] +
                           ", 90)");
        esportazione::FileDaSpedire primo = riga(12, "F.TXT"), secondo = riga(12, "G.TXT");
        primo.let = 2;
        secondo.riga = 2;
        secondo.id = 8;
        secondo.let = 2;
        port.answerYes();
        const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({primo, secondo}, parametri(), {});
        ASSERT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        ASSERT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE'"), "4");
        // Of a point shipped twice in the run, the later reading's row.
        const QStringList attese = c.punti[0] == c.punti[2] && c.punti[0] != "0"
                                       ? QStringList{"102", "201", "202"}
                                       : QStringList{"101", "102", "201", "202"};
        EXPECT_EQ(righeQuery("select l.codice_utente from trasporto_dati t join letture l on l.id = t.id_lettura "
                             "and l.pdr = t.pdr order by l.codice_utente"),
                  attese);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"), QString::number(attese.size()));
    }
}

// A reading of the file shipped before under the number this run gives, and not taken by it, is not
// the run's: the carried-over data are those of the readings the run shipped alone, whether the file's
// last number says the number is in use (another workstation shipped meanwhile, a re-send that keeps
// it) or not (readings carried over from the earlier program, the number not counted again since).
TEST_F(TrasportoDatiDellaCorsa, UnaLetturaGiaSpeditaConLoStessoNumeroNonEDellaCopia)
{
    const struct {
        const char *caso;
        int ultimoDelFile; // the file's last shipment number as stored
        const char *altro; // the client of the second reading shipped now
    } casi[] = {{"numero non contato nel file", 0, "90"}, {"numero in uso, due clienti", 1, "91"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_NO_FATAL_FAILURE(daCapo());
        fileConLetture(12, "F.TXT",
                       {"sequenza", "stato", "extra", "codice_utente", "data_lettura", "pdr", "codice_ente",
                        "numero_invio", "lettura"},
                       {{"1", "LET", "X", "101", "01/03/2024", "1001", "90", "0", "11"},
                        {"2", "SPE", "X", "102", "01/03/2024", "1002", "90", "1", "vecchia"},
                        {"3", "LET", "X", "103", "01/03/2024", "2001", c.altro, "0", "13"}},
                       {}, c.ultimoDelFile);
        exec(siteDb(), "insert into trasporto_dati (codice_ente, pdr, lettura) values (90, '1002', 'dopo')");
        port.answerYes();
        const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, parametri(), {});
        ASSERT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        ASSERT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE' and numero_invio=1"), "3");
        const QStringList attese = QString(c.altro) == u"90" ? QStringList{"90 1001 11", "90 1002 dopo", "90 2001 13"}
                                                             : QStringList{"90 1001 11", "90 1002 dopo"};
        EXPECT_EQ(righeQuery("select concat(codice_ente, ' ', pdr, ' ', lettura) from trasporto_dati order by "
                             "codice_ente, pdr"),
                  attese);
    }
}

// Where the copy by the shipment's number would take more than the run marked, the run goes back to
// the marking's savepoint and copies by the claims: that return refused by the server fails the run
// with everything as it was before it, no file delivered.
TEST_F(TrasportoDatiDellaCorsa, UnRitornoAlSalvataggioRifiutatoLasciaTuttoComEra)
{
    const auto prepara = [this] {
        fileConLetture(12, "F.TXT",
                       {"sequenza", "stato", "extra", "codice_utente", "data_lettura", "pdr", "codice_ente",
                        "numero_invio", "lettura"},
                       {{"1", "SPE", "X", "101", "01/03/2024", "1001", "90", "1", "vecchia"},
                        {"2", "LET", "X", "102", "01/03/2024", "1002", "90", "0", "12"}},
                       {}, 0);
        exec(siteDb(), "insert into trasporto_dati (codice_ente, pdr, lettura) values (90, '1001', 'dopo')");
        port.answerYes();
    };
    const QString letture = "select concat(sequenza, ' ', stato, ' ', numero_invio) from letture order by sequenza";
    qint64 k = 0;
    {
        ASSERT_NO_FATAL_FAILURE(daCapo());
        prepara();
        MySql::prova::Osservatore o;
        ASSERT_EQ(int(esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, parametri(), {}).stato),
                  int(esportazione::EsitoRun::Stato::Concluso))
            << port.dump().toStdString();
        for (const MySql::prova::Istruzione &i : o.Elenco())
            if (i.testo.startsWith(u"rollback to savepoint"))
                k = i.numero;
    }
    ASSERT_GT(k, 0) << "the copy by number never went back to its savepoint";
    ASSERT_NO_FATAL_FAILURE(daCapo());
    prepara();
    port.clear();
    MySql::prova::Osservatore o;
    o.FallisciLa(k);
    (void)esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, parametri(), {});
    ASSERT_TRUE(o.Rifiutata().testo.startsWith(u"rollback to savepoint")) << o.Rifiutata().testo.toStdString();
    EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "")) << port.dump().toStdString();
    EXPECT_EQ(righeQuery(letture), (QStringList{"1 SPE 1", "2 LET 0"}));
    EXPECT_EQ(righeQuery("select concat(codice_ente, ' ', pdr, ' ', lettura) from trasporto_dati"),
              QStringList{"90 1001 dopo"});
    EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile"), "0");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "0");
    EXPECT_FALSE(QFile::exists(uscita()));
}

} // namespace
