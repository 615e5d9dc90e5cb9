// The whole-site migration on the real database: statement files (golden), the rows of a cloned
// site, the refusals before anything is made, and a database that fails being skipped and listed.

#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/ProxyDb.h"
#include "support/TriggerDiProva.h"
#include "tools/migration/Esiti_Zux3.h"
#include "tools/migration/LettureZux3Prova.h"
#include "tools/migration/Travaso_Righe.h"
#include "tools/migration/Travaso_Zux3.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace migrazione;

// Marks a cell that holds no value, as against one that holds an empty text. Both kinds appear in
// the rows below, and campo_txt writes this one as '' too.
const ValoreMdb N = std::nullopt;

// One column list serves both the rows and the table header, so cell number i of a row belongs to
// name number i. It is a reference to the support library's own list, not a second list to keep in
// step.
const QStringList &colonneLetture = zt::ColonneLettureZux3();

// Builds one reading with the given sequence number. The changes are keyed by column name, so a
// test states just the cells it is about and leaves the rest to the support function.
QVector<ValoreMdb> lettura(int sequenza, const QHash<QString, ValoreMdb> &modifica = {})
{
    return zt::LetturaZux3(sequenza, colonneLetture, modifica);
}

// Puts the shared header on rows made by lettura. A row built with another column list would have
// its cells read under the wrong names.
TabellaMdb tabellaLetture(QVector<QVector<ValoreMdb>> righe)
{
    return {colonneLetture, std::move(righe)};
}

// The outcome tables the run needs before it can read a work-order database. Just one signal code,
// 54, and one inaccessibility code, 12, are defined; the other three tables exist but are empty,
// so a code such as 5 or 60 in a reading has no row here.
LettoreMdbMemoria configurazione()
{
    LettoreMdbMemoria db;
    // The two signal tables have six columns and the three cause tables have three. Each row must
    // carry as many cells as its header, which is why the row for code 54 ends in four empty ones.
    const QStringList segn = {"COD",           "Descrizione", "descrizione_per_mopzo",
                              "flagfornitura", "ObbligoFoto", "Adottata"};
    const QStringList caus = {"COD", "Descrizione", "descrizione_per_mopzo"};
    db.Aggiungi("SEGNALAZIONI_CON_LETTURA", {segn, {{"54", "Contatore interrato", N, N, N, N}}});
    db.Aggiungi("SEGNALAZIONI_SENZA_LETTURA", {segn, {}});
    db.Aggiungi("ILLEGGIBILITA", {caus, {}});
    db.Aggiungi("INACCESSIBILITA", {caus, {{"12", "Cancello chiuso", N}}});
    db.Aggiungi("MOTIVICHIUSO", {caus, {}});
    return db;
}

// Splits each work-order database in two: an empty file in a temporary folder, which lets the run
// find it by name, and an in-memory table set, which the opener in parametri hands over in place
// of the file's content. The output goes to a second temporary folder and to the real main and
// site databases, where the tests read it back.
class Travaso : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // The assertion leaves SetUp at once if a temporary folder could not be made, so no test
        // writes to a path that was never created.
        ASSERT_TRUE(cartella.isValid() && dati.isValid());
        // The statement files are looked for under this folder. Pointing the global at a temporary
        // one keeps each test's files apart and lets a missing file mean that this test did not
        // write it.
        main_prg::DirPrg = dati.path() + "/";
        // Torino takes no table suffix (see SuffissoDellaSedeETabelle), so the readings go to
        // plain letture_storiche_esterne, the table the checks query.
        main_prg::Sede_Nome = "Torino";
        // The checks count whole tables and join whole columns into one string, so a row left by
        // another test would change their result.
        exec(mainDb(), "delete from lavorazione");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        // "like letture" gives the table the same columns as letture. When it already exists the
        // statement does nothing, hence the separate delete that follows.
        exec(siteDb(), "create table if not exists letture_storiche_esterne like letture");
        exec(siteDb(), "delete from letture_storiche_esterne");
        tabelle["Config.MDB"] = configurazione();
        // A global that outlives the fixture: it is emptied so that outcome codes loaded by an
        // earlier test cannot serve this one.
        TabelleEsiti = {};
    }

    // Registers a database under both of its halves, the file and the tables. A test that later
    // removes the name from tabelle gets a database that is found but cannot be opened. A failed
    // assertion in here returns from this helper alone, and the calling test goes on.
    void aggiungiDatabase(const QString &nome, TabellaMdb letture, std::optional<TabellaMdb> caricofile = {})
    {
        QFile f(cartella.filePath(nome));
        // Opening for writing is enough to create the file. It stays at zero bytes, since its name
        // is what the folder search uses.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        LettoreMdbMemoria db;
        db.Aggiungi("LETTURE", std::move(letture));
        // Without the argument the reader has no caricofile table at all, which differs from
        // passing a table with a header and no rows.
        if (caricofile)
            db.Aggiungi("caricofile", *caricofile);
        tabelle[nome] = db;
    }

    // Parameters shared by the tests. The first row of lavorazioni holds the column names and the
    // work orders follow, with 268 ahead of 235. Databases such as 240 or 250 have no row here and
    // are still taken up by the tests that add them.
    ParametriTravaso parametri(bool clona)
    {
        ParametriTravaso p;
        p.clona = clona;
        p.cartella = cartella.path();
        p.lavorazioni = {{"lav", "nome", "datain", "dataout"},
                         {"268", "Giro Nord", "02/03/2011", "30/04/2011"},
                         {"235", "Centro storico", "01/02/2010", "15/02/2010"}};
        // Opens by bare file name, ignoring the folder. On an unknown name it fills errore and
        // returns null, and that text is what ends up after the database's name in falliti. The
        // closure keeps a pointer to the fixture, so the parameters must not outlive it.
        p.apri = [this](const QString &percorso, QString &errore) -> std::unique_ptr<LettoreMdb> {
            const QString nome = QFileInfo(percorso).fileName();
            if (!tabelle.contains(nome)) {
                errore = "Impossibile aprire " + nome;
                return nullptr;
            }
            // Each opening gets its own copy of the tables, so a second run in the same test reads
            // the same data from the start.
            return std::make_unique<LettoreMdbMemoria>(tabelle.value(nome));
        };
        return p;
    }

    // Returns the raw bytes, so that line ends and encoding are compared as well. The text
    // "<assente>" separates a file that was never written from one written empty, which a database
    // without readings produces.
    QByteArray statement(int n) const
    {
        QFile f(QDir(main_prg::DirPrg).filePath(NomeFileStatement(n)));
        // Opening fails for a missing file and also when a folder has that name; both give
        // "<assente>".
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
    }

    // The first folder holds the databases to migrate, the second what the program writes. Both
    // are deleted with the fixture.
    QTemporaryDir cartella, dati;
    // Keyed by file name. Config.MDB lives here alone, with no file in the folder, because it is
    // opened through the same function.
    QHash<QString, LettoreMdbMemoria> tabelle;
};

TEST_F(Travaso, SoloQueryScriveIlFileAttesoESenzaToccareIlDatabase)
{
    // Sequence 2 is passed ahead of 1, and the cells hold what is awkward in a statement: a quote,
    // a final backslash that would swallow the closing quote, padded text, a zone that is not a
    // number, the same state in two cases, and an empty text next to missing values. What each
    // becomes is fixed by the expected file below.
    aggiungiDatabase("DB_000235.MDB", tabellaLetture({lettura(2, {{"letutente", "O'Brien"},
                                                                  {"letnotecontatore", "fine\\"},
                                                                  {"letcivico", N},
                                                                  {"letzona", "12a"},
                                                                  {"letflagmensili", "R"},
                                                                  {"letstatopdr", "chiuso"},
                                                                  {"lettureeditatadaprg", "S"},
                                                                  {"letesito", "S"},
                                                                  {"letsegn", "5"},
                                                                  {"letnotaletturista", " vista "}}),
                                                      lettura(1, {{"letstatopdr", "CHIUSO"},
                                                                  {"letflagmensili", "M"},
                                                                  {"lettureeditatadaprg", N},
                                                                  {"letzona", N},
                                                                  {"letesito", "R"},
                                                                  {"letsegn", "60"},
                                                                  {"letina", "12"},
                                                                  {"letnotaletturista", N},
                                                                  {"letACC", ""}})}));
    ParametriTravaso p = parametri(false);
    const EsitoTravaso e = MegaTravaso(p);
    EXPECT_TRUE(e.eseguito) << port.dump().toStdString();
    // The table name was not set by parametri, yet after the run the caller's own parameters must
    // show the table that was used.
    EXPECT_EQ(p.tabella, "letture_storiche_esterne");
    QFile atteso(zt::testDataPath("tools/migration/travaso/LAV_000235_QUERY.sql"));
    // Stops here if the expected file is missing; reading from a closed file would give empty
    // bytes and a misleading comparison.
    ASSERT_TRUE(atteso.open(QIODevice::ReadOnly));
    EXPECT_EQ(statement(235), atteso.readAll());
    // Without cloning, the run's result is the statement file: no work order and no file row may
    // appear in either database.
    EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione"), "0");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "0");
    EXPECT_TRUE(port.saw("", "Fatto"));
}

// Closes the loop that the byte comparison leaves open: the database must accept the generated
// text and give back the right values.
TEST_F(Travaso, IFileDiStatementCaricanoLeLettureNelDatabase)
{
    aggiungiDatabase("DB_000235.MDB", tabellaLetture({lettura(1, {{"letutente", "O'Brien \\ Rossi"}})}));
    ParametriTravaso p = parametri(false);
    ASSERT_TRUE(MegaTravaso(p).eseguito);
    // The file is decoded as Latin-1, and one reading gives one statement, so after trimming the
    // final line end it can be run in a single call.
    exec(siteDb(), QString::fromLatin1(statement(235)).trimmed());
    EXPECT_EQ(scalar(siteDb(), "select utente from letture_storiche_esterne"), "O^Brien \\ Rossi");
    // The number comes from the database's file name, DB_000235, and not from a cell of the
    // reading.
    EXPECT_EQ(scalar(siteDb(), "select progressivo from letture_storiche_esterne"), "235");
}

TEST_F(Travaso, ClonaCreaLeRigheDelSitoEChiedeUnaVoltaSola)
{
    // Number 235 exists in branch 2 only and number 268 in branch 1. The run works for branch 1,
    // so it must create its own 235 and reuse row 60 for 268, which makes three work orders in
    // all.
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) values "
                   "(50, 2, 235), (60, 1, 268)");
    // The row of 235 must be replaced, while 236, which has no database in the folder, must stay.
    exec(siteDb(), "insert into caricofile (caricofile_progressivo, caricofile_nome) values (235, 'vecchio'), "
                   "(236, 'altro')");
    // The old reading of 235 has to go and that of 999 has to stay, which shows that the cleaning
    // is limited to the numbers being migrated.
    exec(siteDb(), "insert into letture_storiche_esterne (progressivo, sequenza) values (235, 1), (999, 1)");
    const QStringList cf = {"nomeFile", "dataacquisizione", "NumeroLetture"};
    // The two databases cover both sources of the file row: 235 brings its own name, date and
    // count, with a thousands dot, while 268 has the table without rows and must fall back on
    // made-up values.
    aggiungiDatabase("DB_000235.MDB", tabellaLetture({lettura(1)}),
                     TabellaMdb{cf, {{"clienti.txt", "05/01/2010", "1.200"}}});
    aggiungiDatabase("DB_000268.MDB", tabellaLetture({lettura(1)}), TabellaMdb{cf, {}});
    port.answerYes().answerYes();
    ParametriTravaso p = parametri(true);
    const EsitoTravaso e = MegaTravaso(p);
    ASSERT_TRUE(e.eseguito) << port.dump().toStdString();
    // Two questions for the whole run, however many databases there are: the test with four
    // databases below also prepares two answers.
    EXPECT_EQ(port.count("?"), 2);
    // Found in this branch only: another branch's work order 235 is left alone.
    const QString id235 = scalar(mainDb(), "select lavorazione_id from lavorazione where lavorazione_sede_id = 1 and "
                                           "lavorazione_progressivo = 235");
    EXPECT_NE(id235, "");
    // The dates come from the work-order list, turned from day/month/year into year-month-day
    // digits: 01/02/2010 becomes 20100201. The name comes from the same row.
    EXPECT_EQ(scalar(mainDb(), "select concat(lavorazione_nome, '|', lavorazione_data_in, '|', lavorazione_data_out) "
                               "from lavorazione where lavorazione_id = " +
                                   id235),
              "Centro storico|20100201|20100215");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione"), "3");
    // Ordered by number, so the three names stand for 235, 236 and 268: replaced, untouched, and
    // made up from the work-order number.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(caricofile_nome order by caricofile_progressivo) from caricofile"),
              "clienti.txt,altro,tmp_file_lav_268");
    // The file's date is kept as written in the source, the other two are those of the work order,
    // and the count 1.200 is stored as 1200.
    EXPECT_EQ(scalar(siteDb(), "select concat(caricofile_data, '|', caricofile_data_in, '|', caricofile_data_out, '|', "
                               "caricofile_numero_letture_stimate) from caricofile where caricofile_progressivo = 235"),
              "05/01/2010|20100201|20100215|1200");
    // With no source row the date becomes 00/00/0000 and the count 0.
    EXPECT_EQ(scalar(siteDb(), "select concat(caricofile_data, '|', caricofile_numero_letture_stimate) from caricofile "
                               "where caricofile_progressivo = 268"),
              "00/00/0000|0");
    // The old reading of 235 is gone and no new one has taken its place: cloning clears the table
    // for those numbers, and the new readings are in the statement files, still to be executed.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(progressivo) from letture_storiche_esterne"), "999");
    // The id is given by the database on insert, so it is read back to check that the statements
    // point to the row just made.
    const QString cf268 = scalar(siteDb(), "select caricofile_id from caricofile where caricofile_progressivo = 268");
    // The values open with work-order id, branch and number. Here 60 is the id of the row that was
    // already there.
    EXPECT_TRUE(statement(268).contains("VALUES ( 60,1,268,"));
    EXPECT_TRUE(statement(268).endsWith("," + cf268.toLatin1() + ",0,0);\r\n"));
    EXPECT_TRUE(statement(235).contains("VALUES ( " + id235.toLatin1() + ",1,235,"));
}

// A cloned database whose work order, file row or statement file cannot be made leaves this system
// as it was, is skipped and listed at the end; the others go on.
TEST_F(Travaso, UnDatabaseCheNonSiCompletaNonToccaNullaEDetto)
{
    // A work order outside the migrated numbers, so that the final list "1,235" shows both what
    // was kept and what was added.
    exec(mainDb(), "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo) values (1, 1)");
    QString vecchie;
    // Every database starts with an old file row and an old reading. Those of a failed one must
    // survive, so a delete that was not undone shows up in the lists at the end.
    for (const int n : {235, 240, 250, 268}) {
        const QString s = QString::number(n);
        exec(siteDb(),
             "insert into caricofile (caricofile_progressivo, caricofile_nome) values (" + s + ", 'vecchio" + s + "')");
        exec(siteDb(), "insert into letture_storiche_esterne (progressivo, sequenza) values (" + s + ", 1)");
        aggiungiDatabase("DB_000" + s + ".MDB", tabellaLetture({lettura(1)}), TabellaMdb{{"nomeFile"}, {}});
    }
    // Makes the database itself refuse the new file row of 240 and no other. Because the old row
    // vecchio240 must still be there afterwards, the refusal has to undo whatever the run had
    // already changed for that number.
    zt::TriggerDiProva senzaFile(
        siteDb(), "rifiuto_caricofile",
        "before insert on caricofile for each row begin if new.caricofile_progressivo = 240 "
        "then signal sqlstate '45000' set message_text = 'rifiutato dalla prova'; end if; end");
    // The same refusal one step earlier, on the work order of 250, which belongs to the main
    // database.
    zt::TriggerDiProva senzaLavorazione(mainDb(), "rifiuto_lavorazione",
                                        "before insert on lavorazione for each row begin if "
                                        "new.lavorazione_progressivo = 250 then signal sqlstate '45000' set "
                                        "message_text = 'rifiutato dalla prova'; end if; end");
    // The statement file of 268 cannot be written: a folder has its name.
    ASSERT_TRUE(QDir(main_prg::DirPrg).mkdir(NomeFileStatement(268)));
    port.answerYes().answerYes();
    ParametriTravaso p = parametri(true);
    // Gives 240 its data in the list. 250 stays without a row there and must still be tried and
    // reported.
    p.lavorazioni.append({"240", "Giro Sud", "01/03/2011", "31/03/2011"});
    const EsitoTravaso e = MegaTravaso(p);
    ASSERT_TRUE(e.eseguito) << port.dump().toStdString();
    // One database out of four completes, and it comes first; the three failures after it do not
    // take its result away.
    EXPECT_EQ(e.migrati, QStringList{"LAV_000235_QUERY.sql"});
    // Fatal, because the next lines index the list and would read past its end if it were shorter.
    ASSERT_EQ(e.falliti.size(), 3) << e.falliti.join('\n').toStdString();
    // The failures are in database order, 240, 250, 268, although 240 was appended last to the
    // work-order list.
    EXPECT_TRUE(e.falliti[0].startsWith("DB_000240.MDB: Errore imprevisto durante la creazione del record caricofile"))
        << e.falliti[0].toStdString();
    EXPECT_TRUE(e.falliti[1].startsWith("DB_000250.MDB: Errore imprevisto durante la creazione del record lavorazione"))
        << e.falliti[1].toStdString();
    // Just the database name is checked, since the rest of the message depends on why the file
    // could not be opened.
    EXPECT_TRUE(e.falliti[2].startsWith("DB_000268.MDB: ")) << e.falliti[2].toStdString();
    EXPECT_TRUE(port.saw("", "DB_000250.MDB: Errore imprevisto"));
    // The new name appears for 235 alone. For 268 the file rows had to be put back even though
    // nothing was wrong in the database, as its statement file is part of the same all-or-nothing
    // step.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(caricofile_nome order by caricofile_progressivo) from caricofile"),
              "tmp_file_lav_235,vecchio240,vecchio250,vecchio268");
    EXPECT_EQ(scalar(siteDb(), "select group_concat(progressivo order by progressivo) from letture_storiche_esterne"),
              "240,250,268");
    // No work order remains for 240 or 268 either, so one created for a database that later fails
    // is taken away again.
    EXPECT_EQ(scalar(mainDb(), "select group_concat(lavorazione_progressivo order by lavorazione_progressivo) from "
                               "lavorazione"),
              "1,235");
    // 268 is left out because a folder holds its file name.
    for (const int n : {240, 250})
        EXPECT_EQ(statement(n), "<assente>") << n;
}

// The program's links to the databases through a forwarder that can cut one at its COMMIT.
class TravasoCollegamento : public zt::ConProxy<Travaso> {};

// A cloned database whose work order or branch rows lose their COMMIT (the link cut in its place):
// the branch's rows never stay without their work order, nor does the statement file; an empty work
// order left behind is found again by the next run, which migrates the database.
TEST_F(TravasoCollegamento, UnaConfermaPersaNonLasciaRigheSenzaLavorazione)
{
    // Each case names the transaction to break by one of its statements. The work order is
    // committed in the main database before the branch's rows are committed in the site database.
    // Losing the first commit leaves no work order 235, and losing the second leaves one that has
    // no rows yet.
    const struct {
        const char *caso;
        const char *frammento;   // a statement of the transaction whose COMMIT is cut
        const char *lavorazioni; // work orders 235 after the first run
    } casi[] = {{"lavorazione", "insert into lavorazione", "0"}, {"righe della sede", "insert into caricofile", "1"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        // SetUp runs once for the whole test, so each case has to restore the starting rows
        // itself.
        exec(mainDb(), "delete from lavorazione");
        exec(siteDb(), "delete from caricofile");
        exec(siteDb(), "delete from letture_storiche_esterne");
        exec(mainDb(), "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo) values (1, 1)");
        for (const int n : {235, 268}) {
            const QString s = QString::number(n);
            exec(siteDb(), "insert into caricofile (caricofile_progressivo, caricofile_nome) values (" + s +
                               ", 'vecchio" + s + "')");
            exec(siteDb(), "insert into letture_storiche_esterne (progressivo, sequenza) values (" + s + ", 1)");
            aggiungiDatabase("DB_000" + s + ".MDB", tabellaLetture({lettura(1)}), TabellaMdb{{"nomeFile"}, {}});
        }
        // A lambda, because the count is taken twice, after the broken run and after the next one.
        const auto lavorazioni235 = [this] {
            return scalar(mainDb(), "select count(*) from lavorazione where lavorazione_progressivo = 235");
        };
        // The counter goes on across cases, so the check is made on the difference: exactly one
        // cut per broken run.
        const int tagli = proxy.Tagli();
        // The link is cut in place of the COMMIT, so the server never receives it and rolls the
        // transaction back.
        proxy.TagliaAlCommit(c.frammento, zt::ProxyDb::Taglio::InveceDelCommit);
        // Clears the previous case's messages; the answers for this run are queued after it.
        port.clear();
        port.answerYes().answerYes();
        ParametriTravaso p = parametri(true);
        const EsitoTravaso e = MegaTravaso(p);
        ASSERT_EQ(proxy.Tagli(), tagli + 1);
        ASSERT_TRUE(e.eseguito) << port.dump().toStdString();
        // 268 is migrated after the cut, so the run must be able to use the databases again once a
        // link has been lost.
        EXPECT_EQ(e.migrati, QStringList{"LAV_000268_QUERY.sql"});
        ASSERT_EQ(e.falliti.size(), 1);
        EXPECT_TRUE(e.falliti[0].startsWith("DB_000235.MDB: ")) << e.falliti[0].toStdString();
        EXPECT_EQ(lavorazioni235(), c.lavorazioni);
        // 235 keeps its old file row while 268 has its new one; the old reading checked next
        // follows the same pattern.
        EXPECT_EQ(scalar(siteDb(), "select group_concat(caricofile_nome order by caricofile_progressivo) from "
                                   "caricofile"),
                  "vecchio235,tmp_file_lav_268");
        EXPECT_EQ(scalar(siteDb(), "select group_concat(progressivo) from letture_storiche_esterne"), "235");
        EXPECT_EQ(statement(235), "<assente>");
        // The next run: one work order 235, named by its statement file.
        port.answerYes().answerYes();
        // Fresh parameters, so nothing the first run stored in them reaches the second.
        p = parametri(true);
        // The second run does both databases, including 268, which had already been done:
        // repeating a migration is allowed and leaves one file row per number.
        ASSERT_EQ(MegaTravaso(p).migrati, (QStringList{"LAV_000235_QUERY.sql", "LAV_000268_QUERY.sql"}))
            << port.dump().toStdString();
        // One in both cases: created now when the first commit was lost, reused when the second
        // was. A run that inserted without looking would give 2 in the second case.
        EXPECT_EQ(lavorazioni235(), "1");
        const QString id235 = scalar(mainDb(), "select lavorazione_id from lavorazione where "
                                               "lavorazione_progressivo = 235");
        EXPECT_TRUE(statement(235).contains("VALUES ( " + id235.toLatin1() + ",1,235,"))
            << statement(235).toStdString();
        EXPECT_EQ(scalar(siteDb(), "select group_concat(caricofile_nome order by caricofile_progressivo) from "
                                   "caricofile"),
                  "tmp_file_lav_235,tmp_file_lav_268");
        // The output folder is shared by the cases, so a file left here would make the next case's
        // "<assente>" check fail.
        QFile::remove(QDir(main_prg::DirPrg).filePath(NomeFileStatement(235)));
        QFile::remove(QDir(main_prg::DirPrg).filePath(NomeFileStatement(268)));
    }
}

// Yes to the first question and no to the second: the refusal must come before anything is
// created, so just the work order inserted here is counted and no file exists.
TEST_F(Travaso, RispondereNoNonLasciaNulla)
{
    exec(mainDb(), "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo) values (1, 1)");
    aggiungiDatabase("DB_000235.MDB", tabellaLetture({lettura(1)}), TabellaMdb{{"nomeFile"}, {}});
    port.answerYes().answerNo();
    ParametriTravaso p = parametri(true);
    EXPECT_FALSE(MegaTravaso(p).eseguito);
    EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione"), "1");
    EXPECT_EQ(statement(235), "<assente>");
}

TEST_F(Travaso, UnDatabaseCheNonSiApreESaltatoEDetto)
{
    aggiungiDatabase("DB_000235.MDB", tabellaLetture({lettura(1)}));
    aggiungiDatabase("DB_000240.MDB", tabellaLetture({lettura(1)}));
    // A database that opens but has no readings. It counts as migrated and yields an empty file,
    // so it must not be mixed up with a failure.
    aggiungiDatabase("DB_000268.MDB", TabellaMdb{{"letsequenza"}, {}});
    // The file stays in the folder, so 240 is found and then fails to open.
    tabelle.remove("DB_000240.MDB");
    ParametriTravaso p = parametri(false);
    const EsitoTravaso e = MegaTravaso(p);
    ASSERT_TRUE(e.eseguito);
    EXPECT_EQ(e.migrati, (QStringList{"LAV_000235_QUERY.sql", "LAV_000268_QUERY.sql"}));
    // The name appears twice: once as the prefix added by the run and once inside the opener's own
    // message.
    EXPECT_EQ(e.falliti, QStringList{"DB_000240.MDB: Impossibile aprire DB_000240.MDB"});
    EXPECT_EQ(statement(240), "<assente>");
    // Empty but present; statement would return "<assente>" if the file had not been written.
    EXPECT_EQ(statement(268), "");
    EXPECT_TRUE(port.saw("", "DB_000240.MDB: Impossibile aprire"));
}

// A run that carried nothing over ends in an error, not in "Fatto", and leaves the list unrefreshed:
// a folder without work-order databases, and one whose only database cannot be opened.
TEST_F(Travaso, NessunDatabaseMigratoEUnErrore)
{
    struct Caso {
        const char *nome;
        bool database; // the folder holds DB_000240.MDB, which cannot be opened
        const char *testo;
    } casi[] = {{"empty folder", false, "Nessun database da migrare"},
                {"nothing opened", true, "DB_000240.MDB: Impossibile aprire"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Needed because the folder serves both cases: the first must find no database in it,
        // whatever the order of the table.
        QFile::remove(cartella.filePath("DB_000240.MDB"));
        if (c.database) {
            aggiungiDatabase("DB_000240.MDB", tabellaLetture({lettura(1)}));
            tabelle.remove("DB_000240.MDB");
        }
        port.clear();
        int aggiornamenti = 0;
        // The global callback holds a reference to a counter that lives for one turn of the loop.
        // It is reset right after the run, before the counter goes away, or a later migration
        // would call into a dead variable.
        Fuzioni::AggiornaListaLavorazioni = [&] { ++aggiornamenti; };
        ParametriTravaso p = parametri(false);
        EXPECT_FALSE(MegaTravaso(p).eseguito);
        Fuzioni::AggiornaListaLavorazioni = nullptr;
        // "#" is the mark of an error box, as against the "!" of a warning in the test that
        // follows.
        EXPECT_TRUE(port.saw("#", c.testo)) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "Fatto")) << port.dump().toStdString();
        EXPECT_EQ(aggiornamenti, 0);
    }
}

TEST_F(Travaso, RifiutiPrimaDiLeggereOScrivere)
{
    // One row per refusal. primaLavorazione and primaLettura work as switches: when they are not
    // null a row is inserted beforehand.
    struct Caso {
        const char *nome;
        bool append;
        QString tabella;
        const char *primaLavorazione, *primaLettura;
        bool rispostaNo, senzaConfig;
        const char *titolo;
    } casi[] = {
        {"append senza tabella", true, "   ", nullptr, nullptr, false, false, "Dato Mancante"},
        {"tabella non valida", false, "letture; drop table x", nullptr, nullptr, false, false, "Dato Errato"},
        {"lavorazioni presenti", false, "letture_storiche_esterne", "1", nullptr, true, false, "Processo Interrotto"},
        {"letture presenti", false, "letture_storiche_esterne", nullptr, "1", false, false, "Processo Interrotto"},
        {"senza Config.MDB", true, "letture_storiche_esterne", nullptr, "1", false, true, "Errore"},
    };
    // A good database is in the folder in each case, so a refusal cannot be due to having nothing
    // to migrate.
    aggiungiDatabase("DB_000235.MDB", tabellaLetture({lettura(1)}));
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(mainDb(), "delete from lavorazione");
        exec(siteDb(), "delete from letture");
        if (c.primaLavorazione)
            exec(mainDb(), "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo) values (1, 1)");
        if (c.primaLettura)
            exec(siteDb(), "insert into letture (progressivo) values (1)");
        if (c.rispostaNo)
            port.answerNo();
        if (c.senzaConfig)
            tabelle.remove("Config.MDB");
        port.clear();
        ParametriTravaso p = parametri(false);
        p.append = c.append;
        p.tabella = c.tabella;
        EXPECT_FALSE(MegaTravaso(p).eseguito);
        // Wrong input in the parameters is a warning, "!", and the other refusals are errors, "#".
        // One side of each comparison is a QString so that the texts are compared; two plain char
        // pointers would compare addresses.
        EXPECT_TRUE(
            port.saw(c.titolo == QString("Dato Mancante") || c.titolo == QString("Dato Errato") ? "!" : "#", c.titolo))
            << port.dump().toStdString();
        EXPECT_EQ(statement(235), "<assente>");
        // Puts back the configuration that the last kind of case removes, so the cases can be
        // reordered.
        tabelle["Config.MDB"] = configurazione();
    }
}

TEST(TravasoNomi, DatabaseScelti)
{
    QTemporaryDir d;
    // Names around each edge: 234 and 269 just outside the range, 235 and 268 on its two ends, a
    // number without its leading zeros, a name without a number, and one in lower case.
    for (const char *f : {"DB_000234.MDB", "DB_000235.MDB", "DB_000268.MDB", "DB_000269.MDB", "DB_235.MDB",
                          "DB_COPIA.MDB", "db_000240.mdb", "Config.MDB"}) {
        QFile file(d.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Both ends are included and the letter case of the name does not matter. The order is by
    // character, so the lower-case db_000240 comes after DB_000268 although its number is smaller.
    EXPECT_EQ(DatabaseDaMigrare(d.path(), 235, 268), (QStringList{"DB_000235.MDB", "DB_000268.MDB", "db_000240.mdb"}));
}

TEST(TravasoNomi, SuffissoDellaSedeETabelle)
{
    // The suffix depends on the branch. A name that already has it is not given a second one, so
    // the function can be applied twice, and a branch without a suffix leaves the name as it is.
    struct Caso {
        const char *tabella, *sede, *attesa;
    } casi[] = {
        {"letture_storiche_esterne", "Vicenza", "letture_storiche_esterne_vi"},
        {"letture_storiche_esterne", "DUVODO", "letture_storiche_esterne_mi"},
        {"letture_storiche_esterne", "Torino", "letture_storiche_esterne"},
        {"letture_storiche_esterne_vi", "Vicenza", "letture_storiche_esterne_vi"},
        {"altra", "Roma", "altra"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(NomeTabellaConSuffisso(c.tabella, c.sede), c.attesa) << c.tabella << " " << c.sede;
    // A database prefix is allowed and each part gets its own backquotes. Blanks, semicolons,
    // hyphens, backquotes, a second dot or an empty part give no value, which is how "letture;
    // drop table x" is stopped above.
    EXPECT_EQ(TabellaQuotata("db_x.letture").value_or("-"), "`db_x`.`letture`");
    for (const char *no : {"", "a b", "a;b", "a.b.c", "`a`", "a.", "x--"})
        EXPECT_FALSE(TabellaQuotata(no).has_value()) << no;
    // The quote turns into ^ and the backslash is doubled, so neither can end the quoted text
    // early.
    EXPECT_EQ(campo_txt(QString("O'Brien\\")), "'O^Brien\\\\'");
    EXPECT_EQ(campo_txt(N), "''");
    EXPECT_EQ(NumeroMdb(QString(" 12 ")), "12");
    // The text must be a number as a whole: 12a gives 0, not its leading 12.
    EXPECT_EQ(NumeroMdb(QString("12a")), "0");
}

} // namespace
