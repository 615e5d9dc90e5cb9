// The tests' seam: the k-th statement or file write from now fails as a real one does, and the
// statements and writes sent meanwhile are counted and named.

#include "support/LogCatturato.h"
#include "support/ProgramDb.h"

#include "export/run/Lettura_Blocchi.h"
#include "import/run/Scrittura_Parallela.h"
#include "platform/Paths.h"
#include "platform/Spreadsheet.h"
#include "platform/WriteProbe.h"
#include "shared/files/Fuzioni_File.h"
#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Corsa.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <optional>
#include <thread>

namespace {

std::string elenco(const MySql::prova::Osservatore &o)
{
    QString t;
    for (const MySql::prova::Istruzione &i : o.Elenco())
        t += QString::number(i.numero) + (i.rifiutata ? " rifiutata " : " ") + i.contesto + " " + i.luogo + ": " +
             i.testo + "\n";
    return t.toStdString();
}

class ProvaGuasti : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        ASSERT_TRUE(MySql::EseguiQuery(1, "create table if not exists t_prova (n int primary key)"));
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_prova"));
    }
    static QString righe()
    {
        MySql::Recordset rs;
        if (!MySql::ApriRecordset(1, rs, "select group_concat(n order by n) as v from t_prova"))
            return "?";
        return rs.Txt("v");
    }
};

// Three statements of a procedure, the k-th refused: the others run, the refused one fails as a
// statement the server refuses does (its "### Errore" line), and each is named. ("replace" reads no
// inserted id after it, so that each call is one statement.)
TEST_F(ProvaGuasti, TheKthStatementFromNowIsRefusedByItsServer)
{
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_prova"));
        zt::LogCatturato log;
        MySql::prova::Osservatore o;
        o.FallisciLa(k);
        bool esiti[3];
        esiti[0] = MySql::Esegui(1, "replace into t_prova values (1)", {}, "PassoUno");
        MySql::Recordset rs;
        esiti[1] = MySql::Esegui(1, rs, "select count(*) as n from t_prova where n > ?", {0}, "PassoDue");
        esiti[2] = MySql::EseguiQuery(1, "replace into t_prova values (3)");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(esiti[i], i + 1 != k) << i << "\n" << elenco(o);
        EXPECT_EQ(o.Inviate(), 3) << elenco(o);
        const MySql::prova::Istruzione r = o.Rifiutata();
        const QStringList contesti{"PassoUno", "PassoDue", "EseguiQuery"};
        const QStringList testi{"replace into t_prova values (1)", "select count(*) as n from t_prova where n > ?",
                                "replace into t_prova values (3)"};
        EXPECT_EQ(r.testo, testi[k - 1]);
        EXPECT_EQ(r.contesto, contesti[k - 1]);
        EXPECT_TRUE(r.luogo.startsWith("prova_guasti_test.cpp:")) << r.luogo.toStdString();
        EXPECT_TRUE(log.contiene("istruzione rifiutata dalla prova")) << log.testo().toStdString();
        if (k <= 2) {
            EXPECT_TRUE(log.contiene("### Errore " + contesti[k - 1])) << log.testo().toStdString();
        }
        EXPECT_EQ(righe(), k == 1 ? "3" : k == 2 ? "1,3" : "1");
    }
}

// The record: each statement with its number, text and caller (the id read after an insert is its
// caller's too); with none asked for, nothing is refused.
TEST_F(ProvaGuasti, EachStatementIsRecordedWithItsCallerAndNoneIsRefusedUnasked)
{
    MySql::prova::Osservatore o;
    ASSERT_TRUE(MySql::Esegui(1, "update t_prova set n = n where n = ?", {7}, "Aggiorna"));
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select n from t_prova", {}, MySql::Origine::Tabelle));
    ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_prova values (5)"));
    const QVector<MySql::prova::Istruzione> e = o.Elenco();
    ASSERT_EQ(e.size(), 4) << elenco(o);
    EXPECT_EQ(e[0].numero, 1);
    EXPECT_EQ(e[0].testo, "update t_prova set n = n where n = ?") << "the values are never recorded";
    const QStringList contesti{"Aggiorna", "ApriRecordset", "EseguiQuery", "EseguiQuery"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e[i].contesto, contesti[i]) << i;
        EXPECT_FALSE(e[i].rifiutata) << i;
    }
    EXPECT_EQ(e[3].testo, "select last_insert_id() as gino");
    EXPECT_EQ(o.Rifiutata().numero, 0);
}

// Inside a transaction the refused statement dooms it as a statement the server refused does, also
// the refused COMMIT; under ErroreAtteso it leaves the transaction to its caller.
TEST_F(ProvaGuasti, ARefusedStatementOrCommitDoomsItsTransactionAsARealRefusalDoes)
{
    struct Caso {
        const char *nome;
        int k;
        bool atteso;
        bool commit;
        const char *righe;
        int inviate; // a doomed transaction sends neither the check of its mark nor its COMMIT
    } casi[] = {
        {"the mark of the transaction", 2, false, false, "", 4},
        {"its first statement", 3, false, false, "", 4},
        {"its first statement, expected", 3, true, true, "2", 6},
        {"the check of the mark before the commit", 5, false, false, "", 5},
        {"its commit", 6, false, false, "", 6},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_prova"));
        MySql::prova::Osservatore o;
        o.FallisciLa(c.k);
        bool commit;
        {
            MySql::Transazione t(1);
            ASSERT_TRUE(t.Ok());
            {
                std::optional<MySql::ErroreAtteso> atteso;
                if (c.atteso)
                    atteso.emplace(1);
                (void)MySql::EseguiQuery(1, "replace into t_prova values (1)");
            }
            (void)MySql::EseguiQuery(1, "replace into t_prova values (2)");
            commit = t.Commit();
        }
        const qint64 inviate = o.Inviate();
        EXPECT_EQ(commit, c.commit);
        EXPECT_EQ(righe(), c.righe);
        const QStringList testi{"START TRANSACTION",
                                "savepoint zux_transazione",
                                "replace into t_prova values (1)",
                                "replace into t_prova values (2)",
                                "release savepoint zux_transazione",
                                "COMMIT"};
        EXPECT_EQ(o.Rifiutata().testo, testi[c.k - 1]) << elenco(o);
        EXPECT_EQ(inviate, c.inviate) << elenco(o);
    }
}

// A refused start is the server refusing BEGIN: the transaction is not open, says why, and the run's
// mark sees it; nothing of its body is sent, and the next transaction begins as usual.
TEST_F(ProvaGuasti, ARefusedStartLeavesTheTransactionNotOpenAndMarksTheRun)
{
    {
        zt::LogCatturato log;
        main_prg::CorsaUnMessaggio corsa;
        MySql::prova::Osservatore o;
        o.FallisciLa(1);
        MySql::UltimoErrore.clear();
        bool corpo = false;
        EXPECT_FALSE(MySql::InTransazione(1, [&] {
            corpo = true;
            return MySql::EseguiQuery(1, "replace into t_prova values (1)");
        }));
        EXPECT_FALSE(corpo);
        EXPECT_EQ(o.Rifiutata().testo, "START TRANSACTION") << elenco(o);
        EXPECT_EQ(o.Rifiutata().contesto, "Transazione");
        EXPECT_EQ(o.Inviate(), 1) << elenco(o);
        EXPECT_TRUE(MySql::UltimoErrore.contains("istruzione rifiutata dalla prova"))
            << MySql::UltimoErrore.toStdString();
        EXPECT_TRUE(log.contiene("### Errore in apertura transazione")) << log.testo().toStdString();
        EXPECT_TRUE(corsa.Fallita());
        EXPECT_FALSE(MySql::TransazioneAperta(1));
        port.clear();
    }
    EXPECT_EQ(righe(), "");
    {
        MySql::Transazione t(1);
        ASSERT_TRUE(t.Ok());
        ASSERT_TRUE(MySql::EseguiQuery(1, "replace into t_prova values (2)"));
        EXPECT_TRUE(t.Commit());
    }
    EXPECT_EQ(righe(), "2");
}

// The other roads to the server: a one-pass read on the target's connection of its own, the
// import's writer thread, the export's reading threads. Each counts and refuses as the first.
TEST_F(ProvaGuasti, TheRoadsBesideTheQueryRoutinesCountAndRefuseToo)
{
    ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_prova values (1), (2)"));
    {
        MySql::prova::Osservatore o;
        o.FallisciLa(1);
        int blocchi = 0;
        EXPECT_FALSE(MySql::LeggiAvanti(1, "select n from t_prova", {}, "LeggiTutto", [&](MySql::Recordset &) {
            ++blocchi;
            return true;
        }));
        EXPECT_EQ(blocchi, 0);
        EXPECT_EQ(o.Rifiutata().contesto, "LeggiTutto");
        port.clear();
    }
    {
        MySql::prova::Osservatore o;
        o.FallisciLa(1); // the file's start: nothing of the file is sent
        importazione::ScritturaParallela s;
        ASSERT_TRUE(s.Pronta());
        (void)s.Accoda("insert into t_prova values (10)");
        QString errore;
        EXPECT_FALSE(s.Conferma(errore));
        EXPECT_TRUE(errore.contains("istruzione rifiutata dalla prova")) << errore.toStdString();
        EXPECT_EQ(o.Rifiutata().testo, "START TRANSACTION");
        EXPECT_EQ(o.Rifiutata().contesto, "ScritturaParallela");
        EXPECT_EQ(o.Inviate(), 1) << elenco(o);
        EXPECT_EQ(righe(), "1,2");
    }
    {
        MySql::prova::Osservatore o;
        o.FallisciLa(4); // the file's start, its mark, its first insert, then the second
        importazione::ScritturaParallela s;
        ASSERT_TRUE(s.Pronta());
        EXPECT_TRUE(s.Accoda("insert into t_prova values (10)"));
        (void)s.Accoda("insert into t_prova values (11)");
        QString errore;
        EXPECT_FALSE(s.Conferma(errore));
        EXPECT_TRUE(errore.contains("istruzione rifiutata dalla prova")) << errore.toStdString();
        EXPECT_EQ(o.Rifiutata().testo, "insert into t_prova values (11)");
        EXPECT_EQ(o.Rifiutata().contesto, "ScritturaParallela");
        EXPECT_EQ(righe(), "1,2") << "the file's transaction is undone";
    }
    {
        MySql::prova::Osservatore o;
        o.FallisciLa(2);
        // One connection: its blocks are sent in their order, so the second counted is block 'b'.
        esportazione::LetturaBlocchi l({"select 'a'", "select 'b'", "select 'c'"}, 1, 3);
        QStringList r;
        QString errore;
        EXPECT_TRUE(l.Prossimo(r, errore));
        EXPECT_FALSE(l.Prossimo(r, errore));
        EXPECT_TRUE(errore.contains("1644")) << errore.toStdString();
        EXPECT_EQ(o.Rifiutata().contesto, "LetturaBlocchi");
        EXPECT_GE(o.Inviate(), 2);
    }
}

// Threads count into one record without losing a statement.
TEST_F(ProvaGuasti, StatementsOfManyThreadsAreAllCounted)
{
    MySql::prova::Osservatore o;
    std::vector<std::thread> fili;
    for (int t = 0; t < 4; ++t)
        fili.emplace_back([] {
            for (int i = 0; i < 500; ++i)
                (void)MySql::prova::Invia("select 1", "filo");
        });
    for (std::thread &f : fili)
        f.join();
    EXPECT_EQ(o.Inviate(), 2000);
    EXPECT_EQ(o.Elenco().size(), 2000);
}

// Three file writes, the k-th failed as a full disk fails it: its writer says so, its target keeps
// what it held; the others are written. A workbook is one write however it is put in place.
TEST(ProvaScritture, TheKthFileWriteFromNowFailsAndLeavesItsTargetAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString testo = dir.filePath("a.txt"), foglio = dir.filePath("b.xlsx"), zip = dir.filePath("c.zip");
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        for (const QString &f : {testo, foglio, zip}) {
            QFile v(f);
            ASSERT_TRUE(v.open(QIODevice::WriteOnly));
            v.write("vecchio");
        }
        platform::writeprobe::Watch w;
        w.failAt(k);
        bool esiti[3];
        QSaveFile f(testo);
        esiti[0] = f.open(QIODevice::WriteOnly) && f.write("nuovo") == 5 && Fuzioni::ConfermaSalvataggio(f);
        QString errore;
        platform::spreadsheet::SheetData foglio1;
        foglio1.rows = {{"x"}};
        esiti[1] = platform::spreadsheet::writeXlsx(foglio, {foglio1}, &errore);
        esiti[2] = Fuzioni::CreaZip(testo, zip);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(esiti[i], i + 1 != k) << i;
        EXPECT_EQ(w.count(), 3);
        const QStringList scrittori{"ConfermaSalvataggio", "writeXlsx", "CreaZip"};
        const QStringList percorsi{testo, foglio, zip};
        EXPECT_EQ(w.failed().writer, scrittori[k - 1]);
        EXPECT_EQ(w.failed().path, percorsi[k - 1]);
        QFile fallito(percorsi[k - 1]);
        ASSERT_TRUE(fallito.open(QIODevice::ReadOnly));
        EXPECT_EQ(fallito.readAll(), "vecchio");
        if (k == 2) {
            EXPECT_TRUE(errore.contains("No space left on device")) << errore.toStdString();
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3) << "no temporary file is left";
    }
}

// A copy and a move of the domain's files are file writes too: the failed one leaves no target and
// its source where it was, with the full disk's reason; neither ever replaces a file already there.
TEST(ProvaScritture, ACopyAndAMoveAreFileWrites)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cartella = dir.filePath("Cliente 50% ; nord") + "/";
    ASSERT_TRUE(QDir().mkpath(cartella));
    const QString sorgente = cartella + "a;1%.txt", copia = cartella + "b.txt", spostato = cartella + "c.txt";
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        QFile::remove(copia);
        QFile::remove(spostato);
        ASSERT_TRUE(zt::writeFile(sorgente, "dati\r\n"));
        platform::writeprobe::Watch w;
        w.failAt(k);
        QString errori[2];
        const bool esiti[2] = {platform::paths::copyFile(sorgente, copia, &errori[0]),
                               platform::paths::renameFile(sorgente, spostato, &errori[1])};
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(esiti[i], i + 1 != k) << i;
        EXPECT_EQ(w.count(), 2);
        EXPECT_EQ(w.failed().writer, k == 1 ? "copyFile" : "renameFile");
        EXPECT_EQ(w.failed().path, k == 1 ? copia : spostato);
        EXPECT_EQ(errori[k - 1], "No space left on device");
        EXPECT_EQ(QFileInfo::exists(copia), k != 1);
        EXPECT_EQ(QFileInfo::exists(spostato), k != 2);
        EXPECT_EQ(zt::readFile(k == 2 ? sorgente : spostato), "dati\r\n");
    }
    // The copy is there, the move's target too: neither is replaced, and the reason is given.
    ASSERT_TRUE(zt::writeFile(copia, "vecchio"));
    ASSERT_TRUE(zt::writeFile(spostato, "altro"));
    QString errore;
    EXPECT_FALSE(platform::paths::copyFile(spostato, copia, &errore));
    EXPECT_FALSE(errore.isEmpty());
    errore.clear();
    EXPECT_FALSE(platform::paths::renameFile(spostato, copia, &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(zt::readFile(copia), "vecchio");
    EXPECT_EQ(zt::readFile(spostato), "altro");
}

} // namespace
