// The report grids of the first client group, reading by reading: {client, reading, the site
// database's answers, notice outcomes and places} -> {grid rows}; and one export run that leaves
// the client's side file beside its result file.

#include "export/FixtureEsportazione.h"
#include "export/RegoleProva.h"
#include "export/reports/Report_Run.h"
#include "platform/Spreadsheet.h"

namespace {

using namespace esportazione;

// Joins the cells of a row with TABs over the grid's full width, so empty cells at the end show up
// as trailing TABs in the expected texts.
QString rigaDi(const GrigliaReport &g, int r)
{
    QStringList c;
    for (int col = 0; col < g.Cols(); ++col)
        c << g.TextMatrix(r, col);
    return c.join('\t');
}

// Starts after row 0, which holds the header in these grids. With the header alone, or no rows,
// the list is empty.
QStringList righeDi(const GrigliaReport &g, int da = 1)
{
    QStringList out;
    for (int r = da; r < g.Rows(); ++r)
        out << rigaDi(g, r);
    return out;
}

// Puts single readings through the filler without running an export. The grids and counters
// outlive a call of leggi, so the calls of one test behave like the readings of one file: the
// first brings the header, later ones add to it. Readings have id 1 and work order 58, and
// risposta and esito insert under those numbers so that the look-ups find their rows.
class Griglie1 : public zt::LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        for (const char *t : {"letture_attivita", "locazioni", "archivio_ripassi", "esito_preavvisi"})
            exec(siteDb(), QString("delete from ") + t);
        // The spelling of a code counts: 09 is in the catalogue and 9 is not. B is missing too,
        // and the XEV cases rely on that.
        zt::Segnalazioni("I=ILLEGGIBILE|4=CIVICO ERRATO|09=RACCOLTA|A=ASSENTE");
        a.ente_nome = "cliente";
    }
    // One reading ("column=value" pairs) through the filler of `chiave`.
    void leggi(const QString &chiave, const QString &colonne)
    {
        // The caller's pairs follow the fixed ones, so a test can give sequenza again and the
        // later value holds. In these texts \s stands for a blank, which keeps a blank value
        // distinct from an empty one.
        zt::RigaDa("id=1|Lavorazione_id=58|sequenza=1|" + colonne, rs);
        l.Leggi(rs);
        ContestoGriglie c{g, l, a, 5, chiave, "PROVA"};
        RIEMPI_EVENTUALE_GRIGLIA_SEGNALAZIONI(c);
    }
    // The row is found by work order 58 and the sequence number. ACQUA_GULMEO measures from
    // effettiva, while ZOLP shows data and ora.
    void esito(int sequenza, const QString &tipo, const QString &stato, const QString &effettiva,
               const QString &data = "01/05/2023", const QString &ora = "09:00")
    {
        exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                       "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) values "
                       "(58, " +
                           QString::number(sequenza) + ", 1, 'X', " + MySql::Letterale(tipo) + ", '', " +
                           MySql::Letterale(data) + ", " + MySql::Letterale(ora) + ", " + MySql::Letterale(effettiva) +
                           ", " + MySql::Letterale(stato) + ", '', '')");
    }
    // The answers hang on reading id 1, which leggi gives its readings whatever their sequence, so
    // they stay in force until the table is emptied.
    void risposta(const QString &nome, const QString &testo)
    {
        exec(siteDb(), "insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) "
                       "values (1, '', " +
                           MySql::Letterale(nome) + ", '', " + MySql::Letterale(testo) + ")");
    }
    // A reading refers to a place by id, while the grid prints codice: locazione_nuova=3 below
    // comes out as 5, with CANTINA in the note.
    void locazione(int id, const QString &codice, const QString &descrizione)
    {
        exec(siteDb(), "insert into locazioni (id, codice, descrizione) values (" + QString::number(id) + ", " +
                           MySql::Letterale(codice) + ", " + MySql::Letterale(descrizione) + ")");
    }

    StatoGriglie g;
    Fuzioni::RecordAppalto a;
    MySql::Recordset rs;
    RecordLettura l;
};

TEST_F(Griglie1, SormelvinataPosizioniGps)
{
    const QString titoli = "CODICE UTENTE;LATITUDINE;LONGITUDINE;MATRICOLA;COMUNE;INDIRIZZO;NUMERO_SATELLITI;"
                           "DATA_LETTURA;ORA_LETTURA;TIPO POSIZIONE";
    // The header comes at the first reading, with or without a position.
    leggi("SORMELVINATA", "latitudine=-1.0|longitudine=-1.0");
    // Both -1.0 and 0 count as no position: after the two readings the grid holds the header and
    // nothing else.
    leggi("SORMELVINATA", "latitudine=0|longitudine=0");
    ASSERT_EQ(g.g(1).Rows(), 1);
    EXPECT_EQ(g.g(1).Cols(), 10);
    EXPECT_EQ(g.g(1).TextMatrix(0, 0), titoli);

    struct Caso {
        QString lettura, riga;
    };
    // The position type follows the first code with its blanks cut: A and NT give POSIZIONE
    // CIVICO, A1 gives POSIZIONE CONTATORE, so A is not matched as a prefix. The code 000123 loses
    // its zeros, 45,1 becomes 45.1, a missing satellite count prints 0 and a missing address still
    // leaves its separator.
    const Caso casi[] = {
        {"codice_utente=000123|latitudine=45.1234|longitudine=9.5|matricola=M1|Comune=ROMA|indirizzo=VIA A|civico=3|"
         "numero_satelliti=7|data_lettura=02/05/2023|ora_lettura=10:30|segn1=\\sA\\s",
         "123;45.1234;9.5;M1;ROMA;VIA A, 3;7;02/05/2023;10:30;POSIZIONE CIVICO"},
        {"codice_utente=5|latitudine=45,1|longitudine=9|segn1=A1", "5;45.1;9;;;, ;0;;;POSIZIONE CONTATORE"},
        {"codice_utente=6|latitudine=44|longitudine=9|segn1=NT", "6;44;9;;;, ;0;;;POSIZIONE CIVICO"},
    };
    for (const Caso &c : casi)
        leggi("SORMELVINATA_2023", c.lettura);
    QStringList attese;
    // The whole row is one text in the first of ten cells; the nine TABs stand for the empty ones.
    for (const Caso &c : casi)
        attese << c.riga + QString(9, '\t');
    EXPECT_EQ(righeDi(g.g(1)), attese);
}

TEST_F(Griglie1, AcquaGulmeoDatiLetturisti)
{
    locazione(1, "1", "CORTILE");
    locazione(2, "36", "NICCHIA");
    locazione(3, "5", "CANTINA");
    // Of these readings only sequence 4 has a notice outcome and only sequence 2 a revisit, which
    // shows that the look-ups go by the reading's own sequence number.
    esito(4, "SMS", "DELIVERED", "2023-05-02 08:00:00");
    exec(siteDb(), "insert into archivio_ripassi (lavorazione_id, sequenza) values (58, 2)");

    struct Caso {
        int sequenza;
        QString lettura, attivita, riga; // attivita: name=text pairs
    };
    const QString base = "Comune=ROMA|codice_utente=0042|utente=ROSSI|indirizzo=VIA A|civico=1|data_lettura=02/05/2023|"
                         "ora_lettura=10:30|segn1=09|";
    // The delta is the hours from notice to reading, with five decimals. Sequence 4: from 08:00 to
    // 10:30 is 2,50000. Sequence 5: from 10:45 back to 10:30 is a quarter of an hour, printed
    // -,25000 with no zero before the comma. The length gets a leading apostrophe even when there
    // is none. A place name follows the note after a blank, or stands alone when the note is
    // blank.
    const Caso casi[] = {
        // No answers: no diameter, the length an apostrophe alone; access "A" is "S", no notice.
        {1, base + "ACC=A|modalita_preavviso=1|Nota=ok", "",
         "ROMA\t42\tROSSI\tVIA A\t1\t\t\t\t\t02/05/2023\t10:30\t\t\t\t09\tok\t\t0\tS\tSMS\t\t\t\t'\t\t\t"},
        // A later empty answer keeps the earlier value; the unit is cut in any case; photo, revisit.
        {2, base + "ACC=P|modalita_preavviso=\\s|flag_foto_3=1|latitudine=45.5|longitudine=9.1",
         "calibro_cnt=20 MM|calibro_cnt=\\s|lunghezza_cnt=\\s110\\s",
         "ROMA\t42\tROSSI\tVIA A\t1\t\t\t\t\t02/05/2023\t10:30\t\t\t\t09\t\tX\t1\tP\t\t\t\t20\t'110\t\t45,5\t9,1"},
        // A new place of code 36 is not reported; another one is, in the note too.
        {3, base + "locazione=1|locazione_nuova=2|Nota=ok", "",
         "ROMA\t42\tROSSI\tVIA A\t1\t\t\t\t\t02/05/2023\t10:30\t\t\t\t09\tok\t\t0\t\t\t\t\t\t'\t\t\t"},
        {3, base + "locazione=1|locazione_nuova=3|Nota=ok", "",
         "ROMA\t42\tROSSI\tVIA A\t1\t\t\t\t\t02/05/2023\t10:30\t\t\t\t09\tok [CANTINA]\t\t0\t\t\t\t\t\t'\t5\t\t"},
        {3, base + "locazione=1|locazione_nuova=3|Nota=\\s", "",
         "ROMA\t42\tROSSI\tVIA A\t1\t\t\t\t\t02/05/2023\t10:30\t\t\t\t09\t[CANTINA]\t\t0\t\t\t\t\t\t'\t5\t\t"},
        // Not found at home, notice by SMS: its effective time and the hours to the reading.
        {4, base + "ACC=N|modalita_preavviso=1", "",
         "ROMA\t42\tROSSI\tVIA A\t1\t\t\t\t\t02/05/2023\t10:30\t\t\t\t09\t\t\t0\tN\tSMS\t02/05/2023 "
         "08:00:00\t2,50000\t\t'"
         "\t\t\t"},
        // A paper notice: the contact outcome's date and time; a reading before it gives a negative delta.
        {5, base + "ACC=N|modalita_preavviso=4|esito_contatto=02/05/2023 10:45 consegnato", "",
         "ROMA\t42\tROSSI\tVIA A\t1\t\t\t\t\t02/05/2023\t10:30\t\t\t\t09\t\t\t0\tN\tAVVISO CARTACEO\t02/05/2023 "
         "10:45:00\t-,25000\t\t'\t\t\t"},
    };
    for (const Caso &c : casi) {
        // The cases share one reading id; without this the 20 and 110 of the second case would
        // appear in the rows after it.
        exec(siteDb(), "delete from letture_attivita");
        for (const auto &[n, t] : zt::Coppie(c.attivita))
            risposta(n, t);
        // Given last, sequenza replaces the 1 that leggi puts first.
        leggi("ACQUA_GULMEO", c.lettura + "|sequenza=" + QString::number(c.sequenza));
    }
    ASSERT_GE(g.g(2).Rows(), 1);
    EXPECT_EQ(g.g(2).Cols(), 27);
    EXPECT_TRUE(rigaDi(g.g(2), 0).startsWith("Comune\tCodice servizio\tIntestatario utenza\t"));
    EXPECT_TRUE(rigaDi(g.g(2), 0).endsWith("\tLatitudine Ril.\tLongitudine Ril."));
    QStringList attese;
    for (const Caso &c : casi)
        attese << c.riga;
    EXPECT_EQ(righeDi(g.g(2)), attese);
    EXPECT_EQ(g.g(1).Rows(), 0);
}

// A failure in the middle of a branch: what was added stays, the row being formed is not added, the
// next reading goes on.
TEST_F(Griglie1, ErroreNelRamoLasciaQuantoAggiunto)
{
    // The missing table makes the revisit look-up fail once the header is in place but before the
    // row is added. The name is restored at once, because the next reading needs the table.
    exec(siteDb(), "rename table archivio_ripassi to archivio_ripassi_via");
    leggi("ACQUA_GULMEO", "codice_utente=1|ACC=A");
    exec(siteDb(), "rename table archivio_ripassi_via to archivio_ripassi");
    EXPECT_EQ(g.g(2).Rows(), 1); // the header alone
    leggi("ACQUA_GULMEO", "codice_utente=2|ACC=A");
    // The grids were not reset in between, so two rows mean that the header was not written again
    // after the failure.
    ASSERT_EQ(g.g(2).Rows(), 2);
    EXPECT_TRUE(rigaDi(g.g(2), 1).startsWith("\t2\t"));
    // A date the conversion cannot read drops the reading's row too.
    esito(1, "SMS", "DELIVERED", "non una data");
    // ACC=N makes the branch convert the effective time of the notice, found under sequence 1. The
    // text is no date, so the count stays at 2.
    leggi("ACQUA_GULMEO", "codice_utente=3|ACC=N|modalita_preavviso=2|data_lettura=02/05/2023|ora_lettura=10:30");
    EXPECT_EQ(g.g(2).Rows(), 2);
}

TEST_F(Griglie1, DorsedoVolbisaFerdGas)
{
    struct Caso {
        const char *chiave;
        QString lettura, riga;
    };
    // For FERD_GAS, 09 with a reading gives cause 03, 09 with no reading and ACC=N gives NL, and
    // 9, unknown to the catalogue, gives 00 without a description. Access A is written AC and N is
    // written NA; a missing terminal prints 0. For ACQUE_DEL_DORSEDO the code AU3 comes out as 3,
    // and COMUNE_GUMBELLA gets the description in place of the code.
    const Caso casi[] = {
        {"ACQUE_DEL_DORSEDO",
         "codice_utente=7|utente=R|ACC=A|acc_nuova=N|indirizzo=V|indirizzo_nuovo=W|civico=1|Civico_Nuovo=2|"
         "Localita=L|matricola=M|matricola_nuova=N|lettura_precedente_ente=10|data_lettura=01/01/2024|lettura=20|"
         "consumo=10|segn1=AU3|Nota=n",
         "7\tR\tA\tN\tV\tW\t1\t2\tL\tM\tN\t10\t01/01/2024\t20\t10\t3\tn"},
        {"COMUNE_GUMBELLA", "pdr=00889|matricola=M|data_lettura=01/01/2024|lettura=5|segn1=4",
         "889\tM\t01/01/2024\t5\tCIVICO ERRATO"},
        {"FERD_GAS", "codice_utente=1|ACC=A|lettura=5|segn1=09|terminale=12|Nota=x",
         "1\t\t\t\t\tAC\t\t5\t\t\t\t\t03\traccolta alternativa\t09\tRACCOLTA\t12\tx"},
        {"FERD_GAS", "codice_utente=2|ACC=N|lettura=|segn1=09",
         "2\t\t\t\t\tNA\t\t\t\t\t\t\tNL\tMancata lettura\t09\tRACCOLTA\t0\t"},
        {"FERD_GAS", "codice_utente=3|ACC=A|lettura=5|segn1=9", "3\t\t\t\t\tAC\t\t5\t\t\t\t\t00\t\t9\t\t0\t"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.chiave);
        StatoGriglie nuove;
        // Each case starts from an empty state, as a new file would; otherwise row 1 would remain
        // that of the first case. The last state stays in place for the header check after the
        // loop.
        std::swap(g, nuove);
        leggi(c.chiave, c.lettura);
        ASSERT_EQ(g.g(1).Rows(), 2);
        EXPECT_EQ(rigaDi(g.g(1), 1), c.riga);
    }
    EXPECT_EQ(rigaDi(g.g(1), 0),
              "CODICE_UTENTE\tNOME_UTENTE\tINDIRIZZO\tCOMUNE\tCIVICO\tCOD_UBICAZIONE\tMATRICOLA\tLETTURA\t"
              "CONSUMO\tLETTURA_PREC\tDATA_LETTURA\tORA_LETTURA\tCOD_CAUSALE\tDESC_CAUSALE\t"
              "COD_CAUSALE_MULVO\tDESC_CAUSALE_MULVO\tLETTURISTA\tNOTE_OPERATORE");
}

TEST_F(Griglie1, AziendaACausaliEAccesso)
{
    struct Caso {
        QString lettura, codice, descrizione, accesso, nota;
    };
    // An empty or blank reading counts as missing: PNC and NPC then give a description without a
    // code. With a reading, 4 is padded to 04 yet described by the catalogue's 4, and AL leaves
    // both fields empty. acc_nuova wins over ACC unless it is blank. After a new house number the
    // note keeps its own leading blank, hence two blanks before ciao; alone, the note is trimmed.
    const Caso casi[] = {
        {"lettura=|segn1=PNC|ACC=A", "", "CARTOLINA AUTOLETTURA", "ACCESSIBILE", ""},
        {"lettura=\\s|segn1=NPC|acc_nuova=N|ACC=A", "", "LETTURA MANCANTE", "NON ACCESSIBILE", ""},
        {"lettura=12|segn1=4|Civico_Nuovo=5B|Nota=\\sciao|acc_nuova=\\s\\s|ACC=P", "04", "CIVICO ERRATO",
         "PARZIALMENTE ACCESSIBILE", "[NUOVO CIVICO:5B]  ciao"},
        {"lettura=12|segn1=AL|Nota=\\sx\\s", "", "", "", "x"},
        {"lettura=12|segn1=I", "I", "ILLEGGIBILE", "", ""},
    };
    for (const Caso &c : casi)
        leggi("AZIENDA_A", "codice_utente=10|terminale=3|" + c.lettura);
    GrigliaReport &g1 = g.g(1);
    EXPECT_EQ(g1.Cols(), 5);
    EXPECT_EQ(g1.TextMatrix(0, 0).split(';').size(), 33);
    ASSERT_EQ(g1.Rows(), 1 + int(std::size(casi)));
    for (int i = 0; i < int(std::size(casi)); ++i) {
        SCOPED_TRACE(casi[i].lettura.toStdString());
        const QStringList campi = g1.TextMatrix(i + 1, 0).split(';');
        // The header has 33 captions, but a data row ends with a semicolon, so the split yields a
        // 34th, empty field.
        ASSERT_EQ(campi.size(), 34);
        EXPECT_EQ(campi[0], "10");
        EXPECT_EQ(campi[12], casi[i].accesso);
        EXPECT_EQ(campi[21], casi[i].codice);
        EXPECT_EQ(campi[22], casi[i].descrizione);
        EXPECT_EQ(campi[24], "3");
        EXPECT_EQ(campi[27], casi[i].nota);
        EXPECT_EQ(campi[33], "");
    }
}

TEST_F(Griglie1, XevAnomalieEConteggi)
{
    g.nomeFileSegnalazioni2 = "LAV 58";
    g.contatore_assegnate = 99; // from an earlier file: the header of a new file starts them at 0
    struct Caso {
        QString lettura;
        QString causale, anomalie, annotazioni, operatore, x, accuratezza;
    };
    // The operator is cut to the last two digits of the terminal: 405 gives 05, 7 stays 7, and
    // none gives 0. Code 0 prints as empty. A latitude of -1.0 and an accuracy that is no number
    // leave their cells empty, while 45.2 and 3.5 get a decimal comma. A new serial or house
    // number is written out in the annotations.
    const Caso casi[] = {
        {"Autolettura=1|segn1=I|lettura=5|Lettura_Eseguita=E|terminale=7", "I", "AUTOLETTURA - ILLEGGIBILE", "", "7",
         "", ""},
        {"Autolettura=1|segn1=A|terminale=405|Lettura_Eseguita=N", "A", "ASSENTE - CARTOLINA", "", "05", "", ""},
        {"segn1=0|Nota=\\sporta chiusa|Lettura_Eseguita=N|latitudine=45.2|accuratezza_gps=3.5", "", "",
         " - porta chiusa", "0", "45,2", "3,5"},
        {"segn1=B|matricola=M1|matricola_nuova=M2|civico=1|Civico_Nuovo=2|latitudine=-1.0|accuratezza_gps=x", "B", "",
         "Matricola esatta n.: M2  Civico esatto: 2", "0", "", ""},
        {"segn1=|civico=1|Civico_Nuovo=\\s2\\s|lettura=1|Lettura_Eseguita=E", "", "", "Civico esatto:  2", "0", "", ""},
    };
    for (const Caso &c : casi)
        leggi("XEV", c.lettura);
    GrigliaReport &g1 = g.g(1);
    EXPECT_EQ(g1.Cols(), 21);
    ASSERT_EQ(g1.Rows(), 1 + int(std::size(casi)));
    for (int i = 0; i < int(std::size(casi)); ++i) {
        SCOPED_TRACE(casi[i].lettura.toStdString());
        EXPECT_EQ(g1.TextMatrix(i + 1, 12), casi[i].causale);
        EXPECT_EQ(g1.TextMatrix(i + 1, 13), casi[i].anomalie);
        EXPECT_EQ(g1.TextMatrix(i + 1, 9), casi[i].annotazioni);
        EXPECT_EQ(g1.TextMatrix(i + 1, 20), casi[i].operatore);
        EXPECT_EQ(g1.TextMatrix(i + 1, 16), casi[i].x);
        EXPECT_EQ(g1.TextMatrix(i + 1, 18), casi[i].accuratezza);
    }
    // B gets its own description as anomaly, empty here: the catalogue has no B.
    EXPECT_EQ(g.contatore_assegnate, 5);
    // These are the two readings with Lettura_Eseguita=E. The first also counts as illegible for
    // its code I, so the counters overlap: the five from here on add up to 6 for 5 readings.
    EXPECT_EQ(g.contatore_eseguite, 2);
    EXPECT_EQ(g.contatore_assenti, 1);
    EXPECT_EQ(g.contatore_illeggibili, 1);
    EXPECT_EQ(g.contatore_inaccessibili, 1);
    EXPECT_EQ(g.contatore_non_letti, 1);
    // The summary skeleton of grid 2: title, then caption rows 3, 5 ... 17.
    GrigliaReport &g2 = g.g(2);
    ASSERT_EQ(g2.Rows(), 19);
    EXPECT_EQ(g2.TextMatrix(0, 0), "Riepilogo conteggi per le letture della lavorazione: LAV 58");
    // The cell for the number is still empty although the counter stands at 5: the readings
    // prepare the captions only.
    EXPECT_EQ(rigaDi(g2, 3), "Letture assegnate\tn.\t");
    EXPECT_EQ(rigaDi(g2, 11), "Inacessibili\tn.\t");
    EXPECT_EQ(rigaDi(g2, 17), "Contatori non a ruolo\tn.\t");
    EXPECT_EQ(rigaDi(g2, 18), "\t\t");
}

TEST_F(Griglie1, ZolpEsitoDelPreavviso)
{
    // The unique key would refuse the second row for sequence 2.
    exec(siteDb(), "alter table esito_preavvisi drop index `lav+seq`");
    esito(1, "CALL", "3", "", "02/05/2023", "09:00");
    esito(2, "SMS", "DELIVERED", "");
    esito(2, "CALL", "5", "", "03/05/2023", "11:00"); // the last row decides
    esito(3, "XX", "5", "");
    // The mode comes from the reading, but the status is decoded by the type of the outcome row:
    // sequence 2 is shown as MAIL, yet its last row is a CALL, where 5 means Answered. The unknown
    // type XX keeps date and time but shows no outcome. Mode 4 has no name here, and without an
    // outcome row, as for sequence 4, date and outcome stay empty.
    leggi("ZOLP", "sequenza=1|codice_utente=1|contatto_preavviso=333|modalita_preavviso=3|data_fine=04/05/2023");
    leggi("ZOLP", "sequenza=2|codice_utente=2|modalita_preavviso=2");
    leggi("ZOLP", "sequenza=3|codice_utente=3|modalita_preavviso=4");
    leggi("ZOLP", "sequenza=4|codice_utente=4|modalita_preavviso=1");
    // The rows must go first: with two of them for sequence 2 the key could not be added again.
    // The checks come afterwards, so a failing one cannot leave the table without its key.
    exec(siteDb(), "delete from esito_preavvisi");
    exec(siteDb(), "alter table esito_preavvisi add unique key `lav+seq` (lavorazione_id, sequenza)");
    GrigliaReport &g2 = g.g(2);
    EXPECT_EQ(rigaDi(g2, 0), "Codice Utente\tContatto preavviso\tModalità di Preavviso\tData Comunicazione\t"
                             "Data Passaggio Letturista\tEsito Comunicazione");
    EXPECT_EQ(righeDi(g2), (QStringList{"1\t333\tTELEFONATA\t02/05/2023 09:00\t04/05/2023\tstatus unencoded",
                                        "2\t\tMAIL\t03/05/2023 11:00\t\tAnswered", "3\t\t\t01/05/2023 09:00\t\t",
                                        "4\t\tSMS\t\t\t"}));
    // Checks what the cell texts do not show: a yellow fill up to the last of the six columns, and
    // contact, date and outcome kept as text.
    const auto foglio = g2.Foglio({});
    ASSERT_EQ(foglio.fills.size(), 1);
    EXPECT_EQ(foglio.fills[0].lastColumn, 5);
    EXPECT_EQ(foglio.fills[0].rgb, 0xFFFF00u);
    EXPECT_EQ(foglio.textColumns, (QSet<int>{1, 3, 5}));
}

// The client key is the upper-cased client name: the run upper-cases it, so a branch key matches
// whatever the case of the contract's name.
TEST_F(Griglie1, ChiaveMaiuscola)
{
    EXPECT_NE(RamoPerChiave(QString("Comune_Volbisa").toUpper()), nullptr);
    EXPECT_EQ(RamoPerChiave("Comune_Volbisa"), nullptr);
}

// One export run: the contract's readings through the filler and, once the file is written, the
// client's workbook beside it; the grids are empty again for the next file.
class Griglie1Esportazione : public zt::EsportazioneDbTest {};

TEST_F(Griglie1Esportazione, WorkbookAccantoAlFileDiUscita)
{
    Fuzioni::RecordAppalto &ap = contratto(12, "Comune_Volbisa");
    ap.file_tipo_out = 1;
    // The layout lacks pdr, matricola and lettura, yet the workbook shows them: the grid is filled
    // from the reading, not from the exported line.
    salvaTracciatoOut(12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""},
                           {2, "data_lettura", "", 7, 0, 8, "OUT", "YYYYMMDD", ""}});
    fileConLetture(12, "F.TXT",
                   {"sequenza", "stato", "extra", "codice_utente", "pdr", "matricola", "data_lettura", "lettura"},
                   {{"1", "LET", "X", "100", "501", "M1", "01/03/2024", "12"},
                    {"2", "LET", "X", "101", "502", "M2", "02/03/2024", "13"}});
    port.answerYes();
    StatoGriglie stato;
    esportazione::Finestra f;
    // Lending the run the test's own state lets the grids be examined after it ends.
    f.griglie = &stato;
    const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, parametri(), f);
    ASSERT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    const QString uscite = main_prg::DirOUT + "Comune_Volbisa/ACQUA/";
    EXPECT_EQ(QDir(uscite).entryList(QDir::Files), (QStringList{"F.TXT", "F.xls"}));
    QString errore;
    const auto foglio = platform::spreadsheet::readSheet(uscite + "F.xls", 0, &errore);
    ASSERT_TRUE(foglio) << errore.toStdString();
    // The header has five cells and the rows four: the empty Causale at the end of a row is not
    // read back.
    EXPECT_EQ(*foglio,
              (QList<QStringList>{{"idtacqua_dichiarazione", "Matricola", "Data Lettura", "Lettura", "Causale"},
                                  {"501", "M1", "01/03/2024", "12"},
                                  {"502", "M2", "02/03/2024", "13"}}));
    // After the file the rows are gone, while the column count stays.
    EXPECT_EQ(stato.g(1).Rows(), 0);
    EXPECT_EQ(stato.g(1).Cols(), 5);
}

} // namespace
