// A work order from a list of meters, on the test databases: which rows of the list name readings,
// what the new readings keep and lose and their order, the console's procedure with its file and
// name, and that a list that finds nothing, a number already used or a failed copy leaves nothing.
// Two real processes make their work orders at once; a process killed before its commit leaves nothing.

#include "fieldwork/FixtureDerivate.h"
#include "fieldwork/derived/Lavorazione_Da_Lista.h"
#include "platform/Spreadsheet.h"
#include "startup/MySql.h"
#include "support/IdNonLetto.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

using lista_contatori::Righe;

// Covers the making of a work order from a spreadsheet in three layers: Righe() alone turning
// sheet rows into numbered, validated ones, CreaDaLista() copying the readings they name, and the
// console procedure that obtains the file and the name. The Lista fixture holds work orders 40 and
// 41 with five readings, and elenco() is a list written against them, so a change in one shifts
// the expected numbers of the other. ListaFigli starts this same program again with an environment
// variable that wakes the test Figlio, which runs on the parent's databases. The hook
// PrimaDelCommit holds that child just before its commit.
TEST(ListaContatori, TheHeaderRuleAndTheRowsThatNameAReading)
{
    // A first row whose first cell is not a number is taken as the header and gives no result at
    // all, unlike a bad row, which gives "-" and uses up its number. So four rows under a header,
    // three of them with an empty cell, leave the last one with sequence 4. Among the codes that
    // are not whole numbers the header is there so that 12a is judged as data.
    struct Caso {
        const char *nome;
        QList<QStringList> foglio;
        QString atteso; // sequence:pdr:serial:number of each valid row, "-" for a skipped one
    } casi[] = {
        {"header PDR", {{"PDR", "MATRICOLA", "LAV"}, {"0012", "M1", "40"}}, "1:12:M1:40"},
        {"header of any text", {{"Codice", "", ""}, {"12", "M1", "40"}}, "1:12:M1:40"},
        {"pdr in lower case is a text", {{"pdr"}, {"12", "M1", "40"}}, "1:12:M1:40"},
        {"first cell a number: no header", {{"12", "M1", "40"}, {"13", "M2", "41"}}, "1:12:M1:40 2:13:M2:41"},
        {"an empty cell skips the row, not its number",
         {{"PDR"}, {"12", "", "40"}, {"", "M2", "40"}, {"14", "M3", ""}, {"15", "M4", "40"}},
         "- - - 4:15:M4:40"},
        {"codes that are not whole numbers",
         {{"PDR"}, {"12a", "M1", "40"}, {"12", "M1", "4,5"}, {"-3", "M1", "40"}},
         "- - -"},
        {"a number as the sheet shows it", {{"12345678901234", " M1 ", "40.0"}}, "1:12345678901234:M1:40"},
        {"an empty sheet", {}, ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QStringList visto;
        for (const lista_contatori::Riga &r : Righe(c.foglio))
            visto << (r.valida ? QString("%1:%2:%3:%4").arg(r.sequenza).arg(r.pdr).arg(r.matricola).arg(r.numero)
                               : QString("-"));
        EXPECT_EQ(visto.join(' '), c.atteso);
    }
}

class Lista : public zt::DerivateDbTest {
protected:
    void SetUp() override
    {
        zt::DerivateDbTest::SetUp();
        // A child process works on the databases its parent has already filled; laying the rows
        // again would collide with them or change the counts.
        if (qEnvironmentVariableIsSet("ZUX_TEST_DATABASES"))
            return;
        exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) "
                       "values (410, 2, 41)");
        lettura(12, "matricola='M1', appalto_id=7, stato='SPE', segn1='R', nota='NOTA', utente_nuovo='BIANCHI', "
                    "flag_foto_4=1, sequenza=900");
        lettura(13, "matricola='M2', appalto_id=7, stato='LET'");
        // The same pdr as the reading above under another serial: pdr 13 with M2 must not bring
        // this one along.
        lettura(13, "matricola='MX', appalto_id=7");
        lettura(14, "matricola='M3', appalto_id=7", 41, 410);
        lettura(15, "matricola='M4', appalto_id=7", 41, 410);
    }
    void TearDown() override
    {
        lista_contatori::PrimaDelCommit = nullptr;
        zt::DerivateDbTest::TearDown();
    }
    static QList<lista_contatori::Riga> righe(const QList<QStringList> &foglio) { return Righe(foglio); }
    // The list of the usual run: a header, then rows in an order unlike the work orders'.
    static QList<QStringList> elenco()
    {
        // By position after the header: 1 and 6 name the same reading, 2 has no pdr, 3 and 4 are
        // good, and 5 names M3 in work order 40 although it lies in 41. Five valid rows thus name
        // four readings, of which three exist.
        return {{"PDR", "MATRICOLA", "LAVORAZIONE"},
                {"15", "M4", "41"},
                {"", "M9", "40"},
                {"0012", "M1", "40"},
                {"13", "M2", "40"},
                {"14", "M3", "40"},
                {"15", "M4", "41"}};
    }
    QString nuove() { return valore(false, "select count(*) from letture where progressivo=42"); }
    void nienteLasciato()
    {
        EXPECT_EQ(lavorazioni(), "2");
        EXPECT_EQ(valore(false, "select count(*) from caricofile"), "1");
        EXPECT_EQ(valore(false, "select count(*) from letture"), "5");
    }
};

TEST_F(Lista, TheNamedReadingsMakeANewWorkOrderInTheListsOrder)
{
    // The quotes in the name are there to be dropped: the row must read Ripassi giugno.
    const lista_contatori::Esito e = lista_contatori::CreaDaLista(righe(elenco()), "Ripassi \"giugno\"", 1);
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.numero, 42) << "the highest number of every branch, plus 1";
    EXPECT_EQ(e.letture, 3) << "a reading named twice is copied once";
    EXPECT_TRUE(e.scratch.startsWith("Letture_Rigenerate_" + QDate::currentDate().toString("yyMMdd") + "_"));
    EXPECT_EQ(valore(true,
                     "select concat_ws('|', lavorazione_sede_id, lavorazione_nome, ente, ifnull(enti, 'null'), "
                     "lavorazione_data_in, lavorazione_data_out, lavorazione_fatturata, lavorazione_ripasso) from "
                     "lavorazione where lavorazione_progressivo=42"),
              "1|Ripassi giugno|7|null|0|0|0|0");
    const QString lavId = valore(true, "select lavorazione_id from lavorazione where lavorazione_progressivo=42");
    const QString fileId = valore(false, "select caricofile_id from caricofile where caricofile_progressivo=42");
    EXPECT_EQ(valore(false, "select concat_ws('|', caricofile_nome, caricofile_data, caricofile_ente_id, "
                            "caricofile_appalto_id, caricofile_numero_letture_stimate) from caricofile where "
                            "caricofile_progressivo=42"),
              e.scratch + "|" + QDate::currentDate().toString("dd/MM/yyyy") + "|7|7|3");
    // In the list's order, the sequence the row's position, the later row winning.
    EXPECT_EQ(valore(false, "select group_concat(concat(pdr, ':', sequenza) order by id) from letture where "
                            "progressivo=42"),
              "12:3,13:4,15:6");
    EXPECT_EQ(valore(false, QString("select count(*) from letture where progressivo=42 and lavorazione_id=%1 and "
                                    "indice_file=%2 and id not in (select id from (select id from letture where "
                                    "progressivo in (40, 41)) s)")
                                .arg(lavId, fileId)),
              "3");
    // Reading 12 was shipped with a note and a new user. The copy loses both, and censimenti too,
    // while flag_foto_4 keeps its 1 and the customer's data stay.
    EXPECT_EQ(valore(false, "select concat_ws('|', stato, carico, terminale, numero_invio, segn1, nota, lettura, "
                            "data_lettura, utente_nuovo, latitudine, censimenti, flag_foto_1, flag_foto_4, utente, "
                            "matricola, appalto_id) from letture where progressivo=42 and pdr=12"),
              "NUL|0|0|0||||||||0|1|UTENTE 12|M1|7");
    EXPECT_EQ(valore(false, "select concat_ws('|', stato, segn1, sequenza, carico) from letture where progressivo=40 "
                            "and pdr=12"),
              "SPE|R|900|5")
        << "the source reading is untouched";
    EXPECT_EQ(listeAggiornate, 0) << "the list is refreshed by the procedure, not by the logic";
    // The scratch table is gone with the run.
    MySql::Recordset rs;
    // Opening fails because the table no longer exists; had it survived, even empty, the count
    // would return a row.
    EXPECT_FALSE(MySql::ApriRecordset(1, rs, "select count(*) from `" + e.scratch + "`"));
}

TEST_F(Lista, AListThatFindsNothingANumberInUseOrAFailedCopyLeavesNothing)
{
    // In the first list each row is wrong in one part: an unknown pdr, a work order that does not
    // hold the meter, a serial that does not match. A reading is found when all three agree.
    struct Caso {
        const char *nome;
        QList<QStringList> foglio;
        std::function<void()> prepara;
        bool occupato;
    } casi[] = {
        {"nothing found", {{"PDR"}, {"99", "M1", "40"}, {"12", "M1", "41"}, {"12", "MZ", "40"}}, {}, false},
        // A reading under the next number that no work order holds (another branch's import).
        {"number in use", elenco(), [this] { lettura(77, "", 42, 0); }, true},
        {"copy refused by the table", elenco(),
         [this] {
             // Distinct values let the unique key be added; a copied reading then repeats its
             // source's value and the database refuses it.
             exec(siteDb(), "update letture set chiave_univoca=concat('K', id)");
             exec(siteDb(), "alter table letture add unique key zt_chiave (chiave_univoca)");
         },
         false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.prepara)
            c.prepara();
        // Counted after the preparation, since the case of the number in use adds a sixth reading
        // that must still be there afterwards.
        const qint64 righeLetture = valore(false, "select count(*) from letture").toLongLong();
        const lista_contatori::Esito e = lista_contatori::CreaDaLista(righe(c.foglio), "Ripassi", 1);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.tipo, "#");
        EXPECT_EQ(e.titolo, "Errore");
        EXPECT_EQ(e.testo,
                  "Errore durante il tentativo di rigenerazione lavorazione da file excel. Contattare l'assistenza");
        EXPECT_EQ(e.occupato, c.occupato);
        EXPECT_EQ(lavorazioni(), "2");
        EXPECT_EQ(valore(false, "select count(*) from caricofile"), "1");
        EXPECT_EQ(valore(false, "select count(*) from letture").toLongLong(), righeLetture);
        MySql::Recordset rs;
        EXPECT_FALSE(MySql::ApriRecordset(1, rs, "select count(*) from `" + e.scratch + "`"));
        // The "if exists" serves the cases that never added the key.
        exec(siteDb(), "alter table letture drop key if exists zt_chiave");
        // Frees number 42 again; left in place, the planted reading would make the next case fail
        // for the number and not for the copy.
        exec(siteDb(), "delete from letture where progressivo=42");
    }
}

// The new work order's id and its file's id, when the database does not give them: nothing is left.
TEST_F(Lista, AnIdThatCannotBeReadLeavesNothing)
{
    lista_contatori::Esito e;
    const int letti =
        zt::OgniIdNonLetto([&] { e = lista_contatori::CreaDaLista(righe(elenco()), "Ripassi", 1); },
                           [&](int n) {
                               SCOPED_TRACE(n);
                               EXPECT_FALSE(e.ok);
                               EXPECT_EQ(e.tipo, "#");
                               nienteLasciato();
                               MySql::Recordset rs;
                               EXPECT_FALSE(MySql::ApriRecordset(1, rs, "select count(*) from `" + e.scratch + "`"));
                           },
                           2);
    // The two ids are the work order's and the file's; a further id read in the procedure would
    // change this count.
    EXPECT_EQ(letti, 2);
}

TEST_F(Lista, TheConsoleProcedureChecksTheFileAndAsksForTheName)
{
    QTemporaryDir cartella;
    const QString xls = cartella.filePath("lista.xls");
    platform::spreadsheet::SheetData foglio;
    foglio.rows = elenco();
    ASSERT_TRUE(platform::spreadsheet::writeXlsx(xls, {foglio}));
    // Same content under an upper-case extension, so the refusal can come from the name alone.
    QFile::copy(xls, cartella.filePath("LISTA.XLS"));
    struct Rifiuto {
        const char *nome;
        std::function<void(zt::ScriptedPort &)> risposte;
    } rifiuti[] = {
        {"no file", [](zt::ScriptedPort &p) { p.cancel(); }},
        {"XLS in upper case", [&](zt::ScriptedPort &p) { p.answerFile(cartella.filePath("LISTA.XLS")); }},
        {"a file that is not there", [&](zt::ScriptedPort &p) { p.answerFile(cartella.filePath("altra.xls")); }},
    };
    for (const Rifiuto &r : rifiuti) {
        SCOPED_TRACE(r.nome);
        r.risposte(port);
        lista_contatori::CreaNuovaLavDaPdrinExcel();
        EXPECT_TRUE(port.saw("!", "Non hai selezionato il file corretto")) << port.dump().toStdString();
        port.clear();
    }
    // The file is accepted and the operator cancels at the name: the procedure ends silently and
    // makes nothing.
    port.answerFile(xls).cancel();
    lista_contatori::CreaNuovaLavDaPdrinExcel();
    EXPECT_FALSE(port.saw("#", "") || port.saw("!", "") || port.saw("", "Processo"))
        << "no message after an empty name: " << port.dump().toStdString();
    port.clear();
    nienteLasciato();

    port.answerFile(xls).answerInput("Controlli \"luglio\"");
    lista_contatori::CreaNuovaLavDaPdrinExcel();
    // The list names four meters; one of them (14, M3 in work order 40) is no reading there.
    EXPECT_TRUE(port.saw("!", "Rigenerate 3 letture su 4 righe valide della lista nella nuova lavorazine 42 - "
                              "Controlli luglio: le altre righe non corrispondono a nessuna lettura"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "con successo"));
    EXPECT_EQ(nuove(), "3");
    EXPECT_EQ(listeAggiornate, 1);
}

// Child processes: each makes a work order from the list and holds it a moment before its commit,
// or stops for good there to be killed.
const char *const variabileFiglio = "ZUX_TEST_LISTA";

TEST_F(Lista, Figlio)
{
    const QByteArray modo = qgetenv(variabileFiglio);
    if (modo.isEmpty()) {
        // In a normal run of the suite the variable is unset and the test must not make a work
        // order of its own.
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    lista_contatori::PrimaDelCommit = [modo] {
        // 1.5 seconds before the commit leave time for the second child, started 300 ms later, to
        // meet the first one's unfinished run.
        if (modo == "attendi")
            QThread::msleep(1500);
        if (modo == "fermati") {
            std::printf("FERMO\n");
            // Output to a pipe is buffered, so without the flush the parent would wait for a word
            // that never leaves this process.
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        }
    };
    const lista_contatori::Esito e = lista_contatori::CreaDaLista(righe(elenco()), "Figlio", 1);
    std::printf("ESITO %d %lld\n", int(e.ok), e.numero);
    std::fflush(stdout);
}

// A fixture name of its own keeps these tests out of the child's filter, Lista.Figlio, while they
// still get the rows of Lista.
class ListaFigli : public Lista {
protected:
    std::unique_ptr<QProcess> figlio(const QString &modo)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(variabileFiglio, modo);
        // The two database names go in one variable, main first, separated by a space; the same
        // variable makes SetUp skip its rows in the child.
        env.insert("ZUX_TEST_DATABASES", dbs()->main + " " + dbs()->site);
        p->setProcessEnvironment(env);
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({"--gtest_filter=Lista.Figlio"});
        p->start();
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }
};

TEST_F(ListaFigli, TwoWorkstationsAtOnceGetTwoNumbers)
{
    auto a = figlio("attendi");
    QThread::msleep(300);
    auto b = figlio("attendi");
    a->waitForFinished(120000);
    b->waitForFinished(120000);
    // Which child gets 42 is left open, so the two outputs are searched together.
    const QString uscite = QString::fromUtf8(a->readAllStandardOutput() + b->readAllStandardOutput());
    EXPECT_TRUE(uscite.contains("ESITO 1 42")) << uscite.toStdString();
    EXPECT_TRUE(uscite.contains("ESITO 1 43")) << uscite.toStdString();
    EXPECT_EQ(valore(false, "select group_concat(concat(progressivo, ':', n) order by progressivo) from (select "
                            "progressivo, count(*) as n from letture where progressivo > 41 group by progressivo) s"),
              "42:3,43:3");
}

TEST_F(ListaFigli, AProgramKilledBeforeItsCommitLeavesNothing)
{
    auto p = figlio("fermati");
    QByteArray uscita;
    // Output may arrive in pieces and is gathered until the word is complete; the loop also ends
    // if the child dies or stays silent for 120 seconds.
    while (!uscita.contains("FERMO") && p->waitForReadyRead(120000))
        uscita += p->readAllStandardOutput();
    ASSERT_TRUE(uscita.contains("FERMO")) << uscita.toStdString() << p->readAllStandardError().toStdString();
    p->kill();
    p->waitForFinished();
    // The server notices the lost connection in its own time, so the count is polled up to 50
    // times at 200 ms, about 10 seconds.
    for (int i = 0; i < 50 && lavorazioni() != u"2"; ++i)
        QThread::msleep(200);
    nienteLasciato();
    // Nothing it held stays locked: the next run makes its work order at once.
    const lista_contatori::Esito e = lista_contatori::CreaDaLista(righe(elenco()), "Dopo", 1);
    EXPECT_TRUE(e.ok) << e.testo.toStdString();
    // The killed run has not used up its number.
    EXPECT_EQ(e.numero, 42);
}

} // namespace
