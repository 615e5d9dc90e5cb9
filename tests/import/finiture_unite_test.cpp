// The finishing step with its plain statements joined (one read of the rows for several statements)
// leaves every staged row exactly as the statements one by one do: for each client block and for
// each reading band of the contract, on rows with the values the rules look at.

#include "import/FixtureImportazione.h"
#include "import/finishing/Fuzioni_OperazioniFinali.h"
#include "import/finishing/Regole_Clienti.h"
#include "import/finishing/Riscrittura_Righe.h"
#include "import/run/Copia_Letture.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

#include <QSqlQuery>

using namespace Fuzioni;

namespace {

const QString tabella = "importazione_letture_1_7";

// A raw record of 400 characters with something at every position the rules cut: digits, blanks,
// signs and the words some clients write.
QString grezzo(int riga)
{
    QString s;
    for (int i = 0; i < 400; ++i)
        s += QChar(u'0' + (i * 7 + riga * 3) % 10);
    const auto metti = [&s](int da, const QString &t) { s.replace(da - 1, t.size(), t); };
    metti(2, riga % 2 ? "11" : "12");
    metti(61, riga % 2 ? "DOM            " : "AU             ");
    metti(89, riga % 2 ? "1" : "0");
    metti(120, "   ");
    metti(213, riga == 2 ? "     " : "00012");
    metti(374, riga % 2 ? "+" : "-");
    return s;
}

// The rows of the import (work order 7, number 3, files 15 and 16) and of another one (file 99).
const char *const righeProva[] = {
    "lettura_precedente_ente='120', letmin='5', letmax='50', consumo_annuo='10', consumo_gg='12.5', "
    "indirizzo='VIA ROMA, 12', civico='12 B', utente='ROSSI MARIA', matricola='I1234', pdr=11, "
    "codice_utente='0000012', codice_sblocco='X', data_limite_avviso='2024-01-01', periodicita='Z', "
    "localita='SAN VITO', comune='PADOVA', note='SCALA A'",
    "lettura_precedente_ente='', letmin='', letmax='', consumo_annuo='', consumo_gg='', indirizzo='VIA 2 GIUGNO 2', "
    "civico='', utente='', matricola='M5678', pdr=0, codice_utente='', periodicita=''",
    "lettura_precedente_ente='1.234,5', letmin='x', letmax='7', consumo_annuo='3.5', consumo_gg='0', "
    "indirizzo='PIAZZA DUOMO 5 BIS', civico='7', barrato='A', utente='BIANCHI', matricola='123', pdr=13, "
    "codice_utente='ABC', periodicita='A'",
    "lettura_precedente_ente='nd', letmin='0', letmax='0', consumo_annuo='0', indirizzo='CORSO ITALIA,3/A', "
    "civico='3/A', localita='', comune='', pdr=14, codice_sblocco=''",
    "lettura_precedente_ente='0', consumo_annuo='250', consumo_gg='99', indirizzo='', civico='99999', "
    "utente='VERDI', matricola='', pdr=15, note=''",
};

} // namespace

class FinitureUnite : public zt::ImportazioneDbTest {
protected:
    void SetUp() override
    {
        ImportazioneDbTest::SetUp();
        regole::RegistraRegoleClienti();
        for (const char *t :
             {"dati_pultena", "consumi_medi_gg", "trasporto_dati", "codifica_indirizzi_zona", "stradario_normalizzato",
              "punti_presa", "punti_erogazione", "raccolta_modalita_preavvisi", "consumi_slom"})
            exec(siteDb(), QString("delete from ") + t);
        main_prg::Azienda = "BASE";
    }
    void TearDown() override
    {
        UnisciIstruzioni = true;
        exec(siteDb(), "drop table if exists " + tabella);
        ImportazioneDbTest::TearDown();
    }

    // The staged rows after the step, every column but the id, and the update statements it sent.
    struct Esito {
        QStringList righe;
        qint64 aggiornamenti = 0;
        bool riuscita = false;
    };

    Esito finisci(const QString &cliente, int fascia, bool unite)
    {
        RecordAppalto &a = contratto(40, cliente);
        a.crea_letmin_letmax = quint8(fascia);
        a.dividi_indcivbar = fascia % 2 == 1;
        EXPECT_TRUE(importazione::CreaTabellaDellaCorsa(tabella));
        int n = 0;
        for (const char *r : righeProva) {
            const QString file = n < 3 ? "15" : "16";
            ++n;
            exec(siteDb(),
                 "insert into " + tabella + " set lavorazione_id=7, progressivo=3, sequenza=" + QString::number(n) +
                     ", indice_file=" + file + ", codice_ente=90, extra=" + MySql::Letterale(grezzo(n)) + ", " + r);
        }
        exec(siteDb(), "insert into " + tabella + " set lavorazione_id=8, progressivo=4, sequenza=1, indice_file=99, " +
                           "codice_ente=90, extra=" + MySql::Letterale(grezzo(9)) + ", " + righeProva[0]);
        UnisciIstruzioni = unite;
        // One client asks for the meter's code of a survey: none.
        if (cliente == "7OKUR_CSV")
            port.answerInput("");
        Esito e;
        const qint64 prima = aggiornamenti();
        e.riuscita =
            OPERAZIONI_FINALI_SU_FILE_IMPORTATI("indice_file in (15,16)", 40, 7, "3", "A", tabella, "15|A,16|A");
        e.aggiornamenti = aggiornamenti() - prima;
        e.righe = righe("select concat_ws('|'," + colonne() + ") from " + tabella + " order by id");
        return e;
    }

    // Update statements the program's branch connection has sent.
    static qint64 aggiornamenti()
    {
        MySql::Recordset rs;
        EXPECT_TRUE(MySql::ApriRecordset(1, rs, "show session status like 'Com_update'"));
        return rs.Eof() ? -1 : rs.Field("Value").toLongLong();
    }

    QString colonne()
    {
        QStringList c;
        QSqlQuery q(siteDb());
        EXPECT_TRUE(q.exec("show columns from " + tabella));
        while (q.next())
            if (q.value(0).toString() != "id")
                c << "ifnull(`" + q.value(0).toString() + "`,'<NULL>')";
        return c.join(',');
    }
};

TEST_F(FinitureUnite, EveryClientBlockAndBandLeavesTheRowsAsStatementByStatement)
{
    QStringList clienti{"CLIENTE_SENZA_REGOLE"};
    for (const QList<regole::Blocco> &gruppo :
         {regole::PrimoGruppo(), regole::SecondoGruppo(), regole::TerzoGruppo(), regole::QuartoGruppo()})
        for (const regole::Blocco &b : gruppo)
            clienti << b.chiavi;
    qint64 uniti = 0, soli = 0;
    int k = 0;
    for (const QString &cliente : clienti) {
        // Each client with another band, and the client without rules with every band.
        const QList<int> fasce = cliente == "CLIENTE_SENZA_REGOLE"
                                     ? QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}
                                     : QList<int>{k++ % 20};
        for (int fascia : fasce) {
            SCOPED_TRACE((cliente + " fascia " + QString::number(fascia)).toStdString());
            const Esito solo = finisci(cliente, fascia, false);
            const Esito unito = finisci(cliente, fascia, true);
            // The supply data of that client's records are fields its test rows do not have: the
            // step fails, both ways.
            EXPECT_EQ(solo.riuscita, cliente != "JUX_MOROSITA");
            EXPECT_EQ(unito.riuscita, solo.riuscita);
            EXPECT_EQ(unito.righe, solo.righe);
            EXPECT_LE(unito.aggiornamenti, solo.aggiornamenti);
            uniti += unito.aggiornamenti;
            soli += solo.aggiornamenti;
        }
    }
    EXPECT_LT(uniti, soli);
}

TEST_F(FinitureUnite, TheBenchContractsRulesReadTheRowsOnce)
{
    // Notices, the open band, the house number after the comma and the kind of work of the two files:
    // one statement.
    const Esito solo = finisci("ZOX", 4, false);
    const Esito unito = finisci("ZOX", 4, true);
    EXPECT_EQ(unito.righe, solo.righe);
    EXPECT_EQ(solo.aggiornamenti, 6);
    EXPECT_EQ(unito.aggiornamenti, 1);
    EXPECT_EQ(scalar(siteDb(), "select concat_ws('|',indirizzo,civico,letmin,letmax,periodicita,codice_sblocco,"
                               "ifnull(data_limite_avviso,'<NULL>')) from " +
                                   tabella + " where sequenza=1 and indice_file=15"),
              "VIA ROMA, 12|12|120|99999999|A||<NULL>");
    // The other import's row is not touched.
    EXPECT_EQ(scalar(siteDb(), "select concat_ws('|',indirizzo,civico,periodicita,codice_sblocco) from " + tabella +
                                   " where indice_file=99"),
              "VIA ROMA, 12|12 B|Z|X");
}

TEST_F(FinitureUnite, FilesOfDifferentKindsAndARefusedJointStatementGoOneByOne)
{
    const auto staged = [&] {
        return righe("select concat_ws('|',indice_file,periodicita,civico) from " + tabella + " order by id");
    };
    RecordAppalto &a = contratto(40, "ZOX");
    ASSERT_TRUE(importazione::CreaTabellaDellaCorsa(tabella));
    for (const char *f : {"15", "16", "99"})
        exec(siteDb(), QString("insert into ") + tabella + " set lavorazione_id=" + (f[0] == '9' ? "8" : "7") +
                           ", progressivo=3, indice_file=" + f + ", indirizzo='VIA ROMA, 1', periodicita='Z'");
    ASSERT_TRUE(OPERAZIONI_FINALI_SU_FILE_IMPORTATI("indice_file in (15,16)", 40, 7, "3", "A", tabella, "15|S,16|M"));
    EXPECT_EQ(staged(), (QStringList{"15|S|1", "16|M|1", "99|Z|"}));
    // A kind for one of the two files only: the other keeps its own.
    exec(siteDb(), "update " + tabella + " set periodicita='Z'");
    ASSERT_TRUE(OPERAZIONI_FINALI_SU_FILE_IMPORTATI("indice_file in (15,16)", 40, 7, "3", "A", tabella, "15|A"));
    EXPECT_EQ(staged(), (QStringList{"15|A|1", "16|Z|1", "99|Z|"}));
    // A column the database lacks fails the joint statement before it touches a row: the others
    // still run alone.
    exec(siteDb(), "update " + tabella + " set civico='', indirizzo='VIA ROMA, 2', periodicita='Z'");
    a.crea_letmin_letmax = 9;
    exec(siteDb(), "update " + tabella + " set letmin='7'");
    exec(siteDb(), "alter table " + tabella + " drop column letmax");
    // The band's statement itself fails, so the step does not end as done.
    EXPECT_FALSE(OPERAZIONI_FINALI_SU_FILE_IMPORTATI("indice_file in (15,16)", 40, 7, "3", "A", tabella, "15|A,16|A"));
    EXPECT_EQ(staged(), (QStringList{"15|A|2", "16|A|2", "99|Z|"}));
    // The band's statement names the missing column: it alone changes nothing.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(letmin) from " + tabella), "7,7,7");
}

TEST_F(FinitureUnite, AStatementThatMovesRowsOutOfTheFilterGoesBeforeTheNext)
{
    ASSERT_TRUE(importazione::CreaTabellaDellaCorsa(tabella));
    exec(siteDb(), "insert into " + tabella + " set lavorazione_id=7, progressivo=3, indice_file=15, note=''");
    PassoFinale p;
    p.tabella = tabella;
    p.lavorazione_id = 7;
    p.progressivo = "3";
    p.filtro_file = "indice_file in (15)";
    const QString dove = " where t.lavorazione_id=7 and t.indice_file in (15)";
    p.Imposta({"update " + tabella + " t set indice_file=16" + dove}, "indice_file=16");
    p.Imposta({"update " + tabella + " t set note='dopo'" + dove}, "note='dopo'");
    p.Invia();
    // The second statement finds no row of file 15 any more.
    EXPECT_EQ(scalar(siteDb(), "select concat_ws('|',indice_file,note) from " + tabella), "16|");
}

TEST_F(FinitureUnite, TheRunsKeysAreBuiltOnlyForAStepThatFindsRowsByThem)
{
    const auto spente = [&] {
        return scalar(siteDb(), "select count(*) from information_schema.statistics where table_schema=database() "
                                "and table_name='" +
                                    tabella + "' and comment='disabled'");
    };
    contratto(40, "ZOX").crea_letmin_letmax = 4;
    ASSERT_TRUE(importazione::CreaTabellaDellaCorsa(tabella));
    exec(siteDb(), "insert into " + tabella + " set lavorazione_id=7, progressivo=3, indice_file=15, pdr=5");
    EXPECT_NE(spente(), "0");
    // Rules that read every row leave them off.
    ASSERT_TRUE(OPERAZIONI_FINALI_SU_FILE_IMPORTATI("indice_file in (15)", 40, 7, "3", "A", tabella, "15|A"));
    EXPECT_NE(spente(), "0");
    // Rows written back by pdr: on, and the rows written.
    riscrittura::Richiesta r;
    r.tabella = tabella;
    r.filtro = "indice_file=15";
    r.lette = {"pdr"};
    r.scritte = {"note"};
    r.chiave = "pdr";
    riscrittura::Riscrivi(r, [](const QStringList &v) { return std::optional<QStringList>{{"pdr " + v[0]}}; });
    EXPECT_EQ(spente(), "0");
    EXPECT_EQ(scalar(siteDb(), "select note from " + tabella), "pdr 5");
}
