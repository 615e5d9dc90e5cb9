// The SQL console's counting exports on the real database: the outcome classes, the answer's work
// orders, the header, the lines of both exports (pages by key, revisit rows, values that would
// shift a column), and the questions that end the command before any file is written.

#include "platform/WriteProbe.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "tools/service/Conteggi_Globali.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace servizio;

// Checks the counting exports from their pure helpers up to the whole command. The first test
// covers the outcome class, the reading of the typed work orders and the two headers. The fixture
// then loads readings, revisits and one client, and the other tests either call
// EsportaConteggiGlobali with their own parameters or run QUERY_VOBY_CONTEGGI_GLOBALI with its
// questions answered by the scripted port. Files land in a temporary folder and come back as lines
// through righe().
TEST(ConteggiGlobali, ClassiDiEsito)
{
    struct Caso {
        // The state is matched exactly, so "let" is not handled as "LET". The note counts when it
        // is a number: with LET, 00 is a note and A1 is none. With SEL the number must also differ
        // from zero: 17 gives R, while 0, 00 and A1 give C.
        const char *stato, *lettura, *segn1, *atteso;
    } casi[] = {
        {"LET", "562", "", "L - LETTURA SENZA SEGNALAZIONE"},
        {"LET", "562", "17", "S - LETTURA CON SEGNALAZIONE"},
        {"LET", "562", "00", "S - LETTURA CON SEGNALAZIONE"},
        {"LET", "562", "A1", "L - LETTURA SENZA SEGNALAZIONE"},
        {"SEL", "", "17", "R - RILEVAMENTO IMPOSSIBILE"},
        {"SEL", "", "00", "C - CARTOLINA"},
        {"SEL", "", "0", "C - CARTOLINA"},
        {"SPE", "", "", "C - CARTOLINA"},
        {"SEL", "", "A1", "C - CARTOLINA"},
        {"let", "562", "", "N - NON TRATTATA"},
        {"RIS", "562", "17", "N - NON TRATTATA"},
        {"", "562", "", "N - NON TRATTATA"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(CREA_ESITO_ZUX3(c.stato, c.lettura, c.segn1), c.atteso)
            << c.stato << "|" << c.lettura << "|" << c.segn1;
    // Blanks around the numbers are dropped and their order is kept. value_or turns a refused
    // answer into an empty list, so the comparison fails without reading an empty optional.
    EXPECT_EQ(LavorazioniDaRisposta(" 741, 742 ").value_or(QList<qint64>{}), (QList<qint64>{741, 742}));
    // One bad piece refuses the whole answer: "741," is not taken as 741, and a negative number is
    // refused too.
    for (const char *no : {"741;742", "741, x", "741,", "1 or 1=1", "-3"})
        EXPECT_FALSE(LavorazioniDaRisposta(no).has_value()) << no;
    EXPECT_TRUE(IntestazioneConteggi(true).startsWith("stato;Term;Letturista;CODICE_UTENTE;"));
    EXPECT_TRUE(IntestazioneConteggi(false).startsWith("flag_controllata;Term;Letturista;"));
    // The blanks before ORA_PRIMO_PASSAGGIO and ESITO belong to the header's text.
    EXPECT_TRUE(
        IntestazioneConteggi(false).contains(";ORA_LETT_ATT;DATA_PRIMO_PASSAGGIO; ORA_PRIMO_PASSAGGIO; ESITO;"));
    EXPECT_TRUE(IntestazioneConteggi(true).contains("DATA_SECONDO_PASSAGGIO; ORA_SECONDO_PASSAGGIO; ESITO;"));
    EXPECT_TRUE(IntestazioneConteggi(true).endsWith(";LIBRO;PAGINA"));
    // The export tests below expect these same counts, 36 and 38, on each line they read, which is
    // how a value that shifts the columns is found.
    EXPECT_EQ(IntestazioneConteggi(false).split(';').size(), 36);
    EXPECT_EQ(IntestazioneConteggi(true).split(';').size(), 38);
}

class Conteggi : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // A fatal failure here leaves SetUp, and the test body is then not run.
        ASSERT_TRUE(dati.isValid());
        main_prg::DirOUT = dati.path();
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
        exec(siteDb(), "create table if not exists ripassi (ripasso_id bigint unsigned not null auto_increment "
                       "primary key, ripasso_stato varchar(3) null, ripasso_sequenza mediumint unsigned not null "
                       "default 0, ripasso_1_data varchar(10) not null default '', ripasso_1_ora varchar(8) not "
                       "null default '', ripasso_2_data varchar(10) not null default '', ripasso_2_ora varchar(8) "
                       "not null default '', ripasso_lavorazione_id double unsigned default 0)");
        exec(siteDb(), "delete from ripassi");
        exec(siteDb(), "delete from letture");
        // Reading 1 carries a semicolon and reading 3 a line break inside the name, which would
        // shift or split a line. State NUL keeps reading 2 out of the exports, and reading 5
        // belongs to work order 743, which no test asks for.
        exec(siteDb(), "insert into letture (id, lavorazione_id, progressivo, sequenza, stato, utente, lettura, segn1, "
                       "flag_controllata, data_primo_passaggio) values "
                       "(1, 70, 741, 1, 'LET', 'ROSSI; MARIO', '120', '', 'S', '01/05/2023'), "
                       "(2, 70, 741, 2, 'NUL', 'VERDI', '', '', '', ''), "
                       "(3, 70, 741, 3, 'SEL', 'BIANCHI\r\nANNA', '', '17', '', ''), "
                       "(4, 71, 742, 1, 'SPE', 'NERI', '80', '00', '', ''), "
                       "(5, 72, 743, 1, 'LET', 'ALTRO', '1', '', '', '')");
        // A revisit belongs to a reading by work order id and sequence together. Reading 3 gets
        // two of them, one with a null state; the row with sequence 1 has id 99 and must not
        // attach to reading 1, whose id is 70.
        exec(siteDb(), "insert into ripassi (ripasso_stato, ripasso_sequenza, ripasso_1_data, ripasso_2_data, "
                       "ripasso_lavorazione_id) values ('SEC', 3, '02/05/2023', '03/05/2023', 70), "
                       "(NULL, 3, '04/05/2023', '', 70), ('PRI', 1, '09/05/2023', '', 99)");
        // The note catalogue is held outside the fixture, so it is emptied to keep one test's
        // notes from reaching the next.
        PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
        exec(mainDb(), "delete from ente");
        exec(mainDb(), "insert into ente (ente_id, ente_nome) values (5, 'ACQUE VOBY')");
    }
    QStringList righe(const QString &file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {"<assente>"};
        // The text after the last line end is an empty piece, dropped so that the size is the
        // number of lines. A line break left inside a value would show as an extra line.
        QStringList r = QString::fromLatin1(f.readAll()).split("\r\n");
        if (r.last().isEmpty())
            r.removeLast();
        return r;
    }
    QTemporaryDir dati;
};

TEST_F(Conteggi, IlSempliceAPagineUnaRigaPerLettura)
{
    ParametriConteggi p;
    p.lavorazioni = {741, 742};
    // Three rows are expected whatever the page: all in one page, a full page of two followed by a
    // short one, or a page for each row. A fault at a page's edge would lose or repeat a row.
    for (int pagina : {20000, 2, 1}) {
        SCOPED_TRACE(pagina);
        p.pagina = pagina;
        p.percorso = dati.filePath("semplice_" + QString::number(pagina) + ".csv");
        QString errore;
        qint64 n = 0;
        ASSERT_TRUE(EsportaConteggiGlobali(p, errore, &n)) << errore.toStdString();
        // The count leaves out the header, which is the fourth line of the file.
        EXPECT_EQ(n, 3);
        const QStringList r = righe(p.percorso);
        ASSERT_EQ(r.size(), 4);
        EXPECT_EQ(r[0], IntestazioneConteggi(false));
        for (const QString &l : r)
            EXPECT_EQ(l.split(';').size(), 36) << l.toStdString();
        // The semicolon became a blank next to the one already there, hence two. In reading 3 the
        // carriage return and the line feed became one blank each.
        EXPECT_TRUE(r[1].startsWith("S;0;;0;0;ROSSI  MARIO;")) << r[1].toStdString();
        EXPECT_TRUE(r[1].contains(";01/05/2023;;L - LETTURA SENZA SEGNALAZIONE;;")) << r[1].toStdString();
        EXPECT_TRUE(r[2].contains(";BIANCHI  ANNA;")) << r[2].toStdString();
        EXPECT_TRUE(r[2].contains(";R - RILEVAMENTO IMPOSSIBILE;17 - ;")) << r[2].toStdString();
        // State SPE with a reading of 80 and note 00 is a reading with a note; without a reading
        // the same state gives C in the cases above.
        EXPECT_TRUE(r[3].contains(";S - LETTURA CON SEGNALAZIONE;00 - ;")) << r[3].toStdString();
    }
    p.percorso = dati.filePath("semplice_1.csv");
    QString errore;
    EXPECT_FALSE(EsportaConteggiGlobali(p, errore)); // the file exists: it is never overwritten
}

// The file is one write the file seam sees: when it fails (a full disk) no cut file is left and the
// reason is given.
TEST_F(Conteggi, UnaScritturaFallitaNonLasciaUnFileTroncato)
{
    ParametriConteggi p;
    p.lavorazioni = {741, 742};
    p.percorso = dati.filePath("disco_pieno.csv");
    platform::writeprobe::Watch w;
    // The first write is made to fail. The count of 1 checked below shows that the header and the
    // rows go out together and that nothing is tried again.
    w.failAt(1);
    QString errore;
    EXPECT_FALSE(EsportaConteggiGlobali(p, errore));
    EXPECT_EQ(w.count(), 1);
    EXPECT_EQ(w.failed().path, p.percorso);
    EXPECT_TRUE(errore.contains(platform::writeprobe::FailureText)) << errore.toStdString();
    EXPECT_FALSE(QFileInfo::exists(p.percorso));
}

TEST_F(Conteggi, IlCompletoConIRipassi)
{
    ParametriConteggi p;
    p.completo = true;
    p.lavorazioni = {741};
    // With one reading to a page, reading 3 must still bring both its revisits: the header,
    // reading 1 and two lines for reading 3 make four.
    p.pagina = 1;
    p.percorso = dati.filePath("completo.csv");
    QString errore;
    ASSERT_TRUE(EsportaConteggiGlobali(p, errore)) << errore.toStdString();
    const QStringList r = righe(p.percorso);
    ASSERT_EQ(r.size(), 4) << r.join('\n').toStdString();
    EXPECT_TRUE(r[1].startsWith("LET;")) << r[1].toStdString();
    // Reading 1 has no revisit of its own, so the revisit columns are there but empty.
    EXPECT_TRUE(r[1].contains(";;;;;L - LETTURA SENZA SEGNALAZIONE;")) << r[1].toStdString();
    EXPECT_TRUE(r[2].startsWith("SEC;")) << r[2].toStdString();
    EXPECT_TRUE(r[2].contains(";02/05/2023;;03/05/2023;;R - RILEVAMENTO IMPOSSIBILE;")) << r[2].toStdString();
    // The revisit's state is null, so the line falls back on the reading's own state.
    EXPECT_TRUE(r[3].startsWith("SEL;")) << r[3].toStdString();
    EXPECT_TRUE(r[3].contains(";04/05/2023;;;;R - ")) << r[3].toStdString();
    for (const QString &l : r)
        EXPECT_EQ(l.split(';').size(), 38) << l.toStdString();
}

TEST_F(Conteggi, LeDomandeFermanoPrimaDelFile)
{
    struct Caso {
        // Each case stops one question further on. The simple export asks for the client after the
        // work order, while the full one goes straight to the file; a null message means that none
        // is checked.
        const char *nome;
        bool completo;
        std::function<void(zt::ScriptedPort &)> risposte;
        const char *messaggio;
    } casi[] = {
        {"nessuna lavorazione", true, [](zt::ScriptedPort &p) { p.cancel(); }, "Non hai specificato la lavorazione"},
        {"lavorazione non numerica", true, [](zt::ScriptedPort &p) { p.answerInput("741; drop"); },
         "Lavorazione non valida"},
        {"nessun ente", false, [](zt::ScriptedPort &p) { p.answerInput("741").cancel(); },
         "Non hai specificato l'ente"},
        {"salvataggio annullato", true, [](zt::ScriptedPort &p) { p.answerInput("741").cancel(); }, nullptr},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Messages left by the case before would otherwise satisfy the check on this one.
        port.clear();
        c.risposte(port);
        EXPECT_FALSE(QUERY_VOBY_CONTEGGI_GLOBALI(c.completo));
        if (c.messaggio) {
            EXPECT_TRUE(port.saw("!", c.messaggio)) << port.dump().toStdString();
        }
        EXPECT_TRUE(QDir(dati.path()).entryList(QDir::Files).isEmpty());
    }
    QFile esistente(dati.filePath("c.csv"));
    ASSERT_TRUE(esistente.open(QIODevice::WriteOnly));
    esistente.write("mio");
    esistente.close();
    port.clear();
    port.answerInput("741").answerFile(dati.filePath("c.csv"));
    EXPECT_FALSE(QUERY_VOBY_CONTEGGI_GLOBALI(true));
    EXPECT_TRUE(port.saw("!", "File Esistente"));
    port.answerInput("741").answerFile(dati.filePath("nuovo.csv"));
    EXPECT_TRUE(QUERY_VOBY_CONTEGGI_GLOBALI(true));
    EXPECT_TRUE(port.saw("", "Query Conclusa"));
    EXPECT_EQ(righe(dati.filePath("nuovo.csv")).size(), 4);

    // A note catalogue that cannot be read writes no file without the notes' descriptions.
    PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
    // The catalogue was emptied just above, so that notes loaded by the successful run cannot
    // stand in for the table now out of reach.
    exec(mainDb(), "rename table segnalazioni to segnalazioni_altrove");
    port.clear();
    port.answerInput("741").answerFile(dati.filePath("senza_note.csv"));
    // The outcome is kept aside so that the table has its name back before anything is checked.
    const bool fatto = QUERY_VOBY_CONTEGGI_GLOBALI(true);
    exec(mainDb(), "rename table segnalazioni_altrove to segnalazioni");
    EXPECT_FALSE(fatto);
    EXPECT_TRUE(port.saw("#", "segnalazioni dell'ente non lette")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Query Conclusa"));
    EXPECT_FALSE(QFileInfo::exists(dati.filePath("senza_note.csv")));
}

} // namespace
