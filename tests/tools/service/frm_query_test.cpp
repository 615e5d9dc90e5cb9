// The SQL console offscreen: a statement run off the window's thread fills the grid, a refusal says
// why and runs nothing, the row cap is told, a statement with "@" and "#" saved and opened again
// through the picker, a save that takes every row while a cancelled one writes nothing, and the log's
// word when the console opens on the program's main account.

#include "platform/LibreOffice.h"
#include "platform/gui/FlexGrid.h"
#include "shared/frm_Attesa.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"
#include "tools/service/AccountLimitato.h"
#include "tools/service/Query_Esecuzione.h"
#include "tools/service/frmAperturaQuery.h"
#include "tools/service/frm_Query.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class ConsoleQuery : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        ASSERT_TRUE(dati.isValid());
        main_prg::DirQuery = dati.path() + "/";
        main_prg::DirOUT = dati.path();
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "insert into letture (progressivo, sequenza, utente, lettura) values (7, 1, 'ROSSI', '120'), "
                       "(7, 2, 'VERDI', ''), (7, 3, 'BIANCHI', '95')");
    }
    void esegui(frm_Query &w, const QString &testo)
    {
        w.tQuery->setPlainText(testo);
        w.btQuery->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.InCorso(); }, 20000));
    }
    QTemporaryDir dati;
};

TEST_F(ConsoleQuery, UnaSelectRiempieLaGrigliaEUnRifiutoNonEsegueNulla)
{
    frm_Query w;
    w.show();
    esegui(w, "  select sequenza, utente, lettura from letture where progressivo = 7 order by sequenza  ");
    EXPECT_EQ(w.tQuery->toPlainText(), "select sequenza, utente, lettura from letture where progressivo = 7 order by "
                                       "sequenza");
    ASSERT_EQ(w.griglia_excel->Rows(), 4) << port.dump().toStdString();
    EXPECT_EQ(w.griglia_excel->TextMatrix(0, 1), "utente");
    EXPECT_EQ(w.griglia_excel->TextMatrix(3, 1), "BIANCHI");
    EXPECT_EQ(w.lRighe->text(), "3 righe");
    // A column whose values read as numbers (one is enough: a reading left empty, a code "007") is
    // shown as numbers; a column of names is not.
    const auto aDestra = [&](int riga, int colonna) {
        return bool(w.griglia_excel->item(riga, colonna)->textAlignment() & Qt::AlignRight);
    };
    EXPECT_TRUE(aDestra(0, 0));
    EXPECT_FALSE(aDestra(0, 1));
    EXPECT_TRUE(aDestra(1, 2));
    zt::salvaSchermata(&w, "frm_Query");

    for (const char *rifiutata : {"select 1; delete from letture", "update letture set utente = 'X'"}) {
        port.clear();
        esegui(w, rifiutata);
        EXPECT_EQ(port.messages().size(), 1) << rifiutata;
        EXPECT_TRUE(port.lastMessageText().startsWith("Attenzione!")) << rifiutata;
        EXPECT_EQ(w.griglia_excel->Rows(), 4);
    }
    zt::salvaSchermata(&w, "frm_Query_rifiuto");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where utente = 'X'"), "0");

    port.clear();
    esegui(w, "select nessuna_colonna from letture");
    EXPECT_TRUE(port.saw("#", "ERRORE"));
}

TEST_F(ConsoleQuery, UnaQueryCheScriverebbeUnFileSulServerNonParte)
{
    // Each is a statement that the server runs, on the console's own connection, writing the file. (The
    // box gives a no-break space back as a space, so the blank beyond ASCII is another.)
    const char *const scriventi[] = {
        "select 1 /*! INTO OUTFILE '%1' */",
        "select 1 /*!50000 INTO DUMPFILE '%1' */",
        "select 1 /*M! INTO OUTFILE '%1' */",
        "select 1 /*!99999 ' */ INTO OUTFILE '%1' -- '",
        "select 1 --\x01 '\n INTO OUTFILE '%1' -- '",
        "select 1 --\u2003 INTO OUTFILE '%1' FROM (select 2 as `\u2003`) d",
        "select 1e5into outfile '%1'",
        "select 1.5into outfile '%1'",
        "select \\Ninto outfile '%1'",
        // Words a comment for another version hides from a reading that takes its code.
        "select 1 into /*!99999 X */ outfile '%1'",
        "select 1 into /*!50700 X */ outfile '%1'",
        "select 1 into /*!999999 X */ dumpfile '%1'",
        "select 1 into /*M!999999 X */ outfile '%1'",
        "select 1 into /*!99999 /* y */ X */ outfile '%1'",
        "select 1 INTO/*!99999X*/OUTFILE '%1'",
        "select sequenza from letture where progressivo = 7 limit 3 into /*!99999 X */ outfile '%1'",
        "select 1 union select 2 into /*!99999 X */ outfile '%1'",
        "select 1, 2 into /*!99999 X */ outfile '%1' fields terminated by ';'",
        // A backslash in a name between backquotes is a plain character.
        "select 1 as `a\\` into outfile '%1' -- `",
    };
    const QString cartella = qEnvironmentVariable("ZUX_TEST_DB_FILES");
    ASSERT_FALSE(cartella.isEmpty());
    frm_Query w;
    int n = 0;
    for (const char *s : scriventi) {
        const QString sql = QString::fromUtf8(s);
        SCOPED_TRACE(s);
        const QString base = cartella + "/zt_console_" + QString::number(QCoreApplication::applicationPid()) + "_" +
                             QString::number(++n);
        const servizio::RisultatoQuery r =
            servizio::EseguiQueryLettura(sql.arg(base + "_diretta.txt"), servizio::OpzioniQueryImpostate());
        EXPECT_TRUE(QFile::exists(base + "_diretta.txt")) << r.errore.toStdString();
        QFile::remove(base + "_diretta.txt");

        port.clear();
        esegui(w, sql.arg(base + "_console.txt"));
        EXPECT_TRUE(port.lastMessageText().startsWith("Attenzione!")) << port.dump().toStdString();
        EXPECT_FALSE(QFile::exists(base + "_console.txt"));
    }

    // A file of the server's, read by a statement on the program's account; not through the console.
    const QString letto = cartella + "/zt_console_" + QString::number(QCoreApplication::applicationPid()) + "_letto";
    ASSERT_TRUE(servizio::EseguiQueryLettura("select 'riservato' into dumpfile '" + letto + "'", {}).ok);
    const QString leggi = "select load_file('" + letto + "') as f";
    EXPECT_EQ(servizio::EseguiQueryLettura(leggi, {}).righe.value(0).value(0), "riservato");
    port.clear();
    esegui(w, leggi);
    EXPECT_TRUE(port.lastMessageText().contains("leggere file")) << port.dump().toStdString();
    EXPECT_NE(w.griglia_excel->TextMatrix(1, 0), "riservato");
    QFile::remove(letto);
}

TEST_F(ConsoleQuery, IlTettoDelleRigheEDettoEIlCsvLePrendeTutte)
{
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "QUERY", "RigheMassime", "2");
    frm_Query w;
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "QUERY", "RigheMassime", "100000");
    esegui(w, "select sequenza, utente from letture order by sequenza");
    EXPECT_EQ(w.griglia_excel->Rows(), 3);
    EXPECT_TRUE(w.lRighe->text().startsWith("2 righe mostrate di 3")) << w.lRighe->text().toStdString();
    // The bytes bound the grid as well, and the window says that they did.
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "QUERY", "MBMassimi", "1");
    frm_Query m;
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "QUERY", "MBMassimi", "128");
    esegui(m, "select seq, repeat('x', 10000) as t from seq_1_to_100");
    EXPECT_EQ(m.griglia_excel->Rows(), 53);
    EXPECT_EQ(m.lRighe->text(), "52 righe mostrate di 100 (la griglia tiene al massimo 1 MB di righe; il "
                                "salvataggio le comprende tutte)");

    port.cancel();
    w.btCsv->click();
    EXPECT_FALSE(w.InCorso());
    EXPECT_TRUE(QDir(dati.path()).entryList({"*.csv"}).isEmpty());

    port.answerFile(dati.filePath("risultato..csv"));
    w.btCsv->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.InCorso(); }, 20000));
    QFile f(dati.filePath("risultato.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << port.dump().toStdString();
    EXPECT_EQ(f.readAll(), "\xEF\xBB\xBFsequenza;utente\r\n1;ROSSI\r\n2;VERDI\r\n3;BIANCHI\r\n");
}

TEST_F(ConsoleQuery, UnaQueryConChiocciolaECancellettoTornaComEra)
{
    frm_Query w;
    const QString testo = "select @n := count(*) as n\nfrom letture where utente <> '#1'";
    w.tQuery->setPlainText(testo);
    port.answerInput("../fuori").answerYes().answerInput("conteggio");
    w.cSalvaQuery->click();
    EXPECT_TRUE(port.saw("?", "Nome non valido"));
    EXPECT_TRUE(port.saw("", "Query salvata con successo")) << port.dump().toStdString();
    EXPECT_EQ(QDir(dati.path()).entryList(QDir::Files), QStringList{"conteggio"});

    port.answerInput("conteggio").answerNo();
    w.cSalvaQuery->click();
    EXPECT_TRUE(port.saw("", "La query NON è stata salvata"));

    w.tQuery->clear();
    port.onModal("frmAperturaQuery", [](QObject *o) {
        auto *p = qobject_cast<frmAperturaQuery *>(o);
        p->File1->setCurrentRow(0);
        zt::salvaSchermata(p, "frmAperturaQuery");
        p->Command1->click();
        return p->result();
    });
    w.btApriQuery->click();
    EXPECT_EQ(w.tQuery->toPlainText(), testo);
    esegui(w, w.tQuery->toPlainText());
    EXPECT_EQ(w.griglia_excel->TextMatrix(1, 0), "3");
}

TEST_F(ConsoleQuery, LaParolaRiservataAvviaIlConteggioESvuotaLaGriglia)
{
    exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
    exec(siteDb(), "create table if not exists ripassi (ripasso_id bigint unsigned not null auto_increment primary "
                   "key, ripasso_stato varchar(3) null, ripasso_sequenza mediumint unsigned not null default 0, "
                   "ripasso_1_data varchar(10) not null default '', ripasso_1_ora varchar(8) not null default '', "
                   "ripasso_2_data varchar(10) not null default '', ripasso_2_ora varchar(8) not null default '', "
                   "ripasso_lavorazione_id double unsigned default 0)");
    exec(siteDb(), "update letture set stato = 'LET'");
    frm_Query w;
    esegui(w, "select 1");
    port.answerInput("7").answerFile(dati.filePath("conteggi.csv"));
    esegui(w, "QUERY_VOBY_CONTEGGI_GLOBALI_COMPLETO");
    EXPECT_TRUE(port.saw("", "Query Conclusa")) << port.dump().toStdString();
    EXPECT_EQ(w.griglia_excel->Rows(), 1);
    QFile f(dati.filePath("conteggi.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("\r\n"), 4);
}

// REPLACE and REGEXP_REPLACE over what the statement does not bound are refused before anything is
// sent: a photo of 4 MB in its column, a text of 300,000 characters, an alias of an aggregate.
TEST_F(ConsoleQuery, UnaSostituzioneSuUnTestoNonLimitatoNonParte)
{
    exec(siteDb(), "create table if not exists zt_foto (id int primary key, foto mediumblob, nota varchar(200))");
    exec(siteDb(), "replace into zt_foto values (1, repeat('a', 4194304), 'breve')");
    const QString sottoLimite = "select replace(nota, 'e', 'EE') as n from zt_foto";
    const QString rifiutate[] = {
        "select length(replace(foto, 'a', 'bb')) from zt_foto",
        "select length(regexp_replace(f.foto, 'a', 'bb')) from zt_foto f",
        "select length(replace('" + QString(300000, 'a') + "', 'a', 'bb')) from zt_foto",
        "select group_concat(foto) as c from zt_foto having length(replace(c, 'a', 'bb')) > 0",
        "select json_arrayagg(nota) as c from zt_foto having length(replace(c, 'a', 'bb')) > 0",
    };
    frm_Query w;
    esegui(w, sottoLimite);
    ASSERT_EQ(w.griglia_excel->TextMatrix(1, 0), "brEEvEE") << port.dump().toStdString();
    for (const QString &sql : rifiutate) {
        SCOPED_TRACE(sql.left(80).toStdString());
        port.clear();
        esegui(w, sql);
        EXPECT_EQ(port.messages().size(), 1);
        EXPECT_TRUE(port.lastMessageText().contains("su un testo che la query non limita"))
            << port.dump().toStdString();
        EXPECT_EQ(w.griglia_excel->TextMatrix(1, 0), "brEEvEE");
    }
    exec(siteDb(), "drop table zt_foto");
}

// A statement the console lets through that runs for long: "Interrompi" ends it on the server, and so
// does closing the window, which does not wait for it to end by itself.
TEST_F(ConsoleQuery, InterrompiEChiudereLaFinestraFermanoLaQuery)
{
    const QString lunga =
        "select sum(length(replace(concat(seq, repeat('a', 9980)), 'a', 'bb'))) as zt_lunga from seq_1_to_100000000";
    const auto sulServer = [this] {
        return scalar(siteDb(), "select count(*) from information_schema.processlist where info like "
                                "'%zt_lunga from seq%' and info not like '%processlist%'");
    };
    // A limit the test outlasts: the statement ends by the stop, not by its time.
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "QUERY", "TempoMassimoSecondi", "25");
    frm_Query w;
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "QUERY", "TempoMassimoSecondi", "300");
    w.show();
    w.tQuery->setPlainText(lunga);
    w.btQuery->click();
    ASSERT_TRUE(w.InCorso()) << port.dump().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sulServer() == "1"; }, 10000));
    w.btAnnulla->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.InCorso(); }, 20000));
    EXPECT_TRUE(port.saw("#", "ERRORE")) << port.dump().toStdString();
    EXPECT_TRUE(port.lastMessageText().contains("interrupted")) << port.dump().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sulServer() == "0"; }, 5000));

    port.clear();
    w.btQuery->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sulServer() == "1"; }, 10000));
    QElapsedTimer chiusura;
    chiusura.start();
    w.close();
    EXPECT_FALSE(w.InCorso());
    // Left running, the statement would end at its limit of 25 seconds.
    EXPECT_LT(chiusura.elapsed(), 15000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sulServer() == "0"; }, 5000));
    QTest::qWait(50);
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    EXPECT_TRUE(w.btQuery->isEnabled());
}

// A statement that does not answer its stop (its account has no connection left for the KILL, its
// table locked by another workstation): closing the window lets it go at once, "Interrompi" after a
// few seconds, a CSV save let go writes nothing however its statement ends, and each thread ends by
// itself once its statement ends, with nothing shown.
TEST_F(ConsoleQuery, UnaQueryCheNonSiFermaNonTrattieneLaFinestra)
{
    const zt::AccountLimitato account("zt_qlim", "ql1", scalar(siteDb(), "select database()"), 1);
    ASSERT_TRUE(account.creato());
    const QString &utente = account.nome();
    // Put back however the test ends: a later test on the account gone would be refused.
    const auto ripristina = qScopeGuard([] {
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "QUERY", "TempoMassimoSecondi", "300");
        EXPECT_TRUE(main_prg::SalvaValoreInstallazione("query", "utente", ""));
        EXPECT_TRUE(main_prg::SalvaValoreInstallazione("query", "password", ""));
    });
    ASSERT_TRUE(main_prg::SalvaValoreInstallazione("query", "utente", utente));
    ASSERT_TRUE(main_prg::SalvaValoreInstallazione("query", "password", account.password()));
    exec(siteDb(), "create table if not exists zt_attesa (a int)");
    exec(siteDb(), "insert into zt_attesa values (1)");
    const QString sql = "select a as zt_attesa_lunga from zt_attesa";
    const auto sulServer = [this] {
        return scalar(siteDb(), "select count(*) from information_schema.processlist where info like "
                                "'%zt_attesa_lunga from%' and info not like '%processlist%'");
    };
    const auto connessioni = [&] {
        return scalar(siteDb(), "select count(*) from information_schema.processlist where user = '" + utente + "'");
    };
    QSqlDatabase blocco = dbs()->connection(dbs()->site, "zt_blocco");
    // Left waiting, the statement would end at its limit of 8 seconds.
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "QUERY", "TempoMassimoSecondi", "8");
    enum class Azione { Chiudi, Interrompi, ChiudiSalvando };
    for (const Azione azione : {Azione::Chiudi, Azione::Interrompi, Azione::ChiudiSalvando}) {
        SCOPED_TRACE(int(azione));
        frm_Query w;
        w.show();
        const QString csv = dati.filePath("lasciata.csv");
        // The account's one connection: the statement let go before may still be closing it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return connessioni() == "0"; }, 10000));
        if (azione == Azione::ChiudiSalvando)
            esegui(w, sql);
        port.clear();
        ASSERT_TRUE(QTest::qWaitFor([&] { return connessioni() == "0"; }, 10000));
        exec(blocco, "lock tables zt_attesa write");
        if (azione == Azione::ChiudiSalvando) {
            port.answerFile(csv);
            w.btCsv->click();
        } else {
            w.tQuery->setPlainText(sql);
            w.btQuery->click();
        }
        ASSERT_TRUE(w.InCorso()) << port.dump().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sulServer() == "1"; }, 10000));
        if (azione == Azione::Interrompi) {
            w.btAnnulla->click();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w.InCorso(); }, 6000));
            EXPECT_TRUE(w.lRighe->text().contains("la query non ha ancora risposto")) << w.lRighe->text().toStdString();
        } else {
            w.close();
        }
        EXPECT_FALSE(w.InCorso());
        EXPECT_TRUE(w.btQuery->isEnabled());
        // The window did not wait for the statement's end.
        EXPECT_EQ(sulServer(), "1");
        EXPECT_EQ(frm_Query::LavoriLasciati(), 1);
        exec(blocco, "unlock tables");
        EXPECT_TRUE(QTest::qWaitFor([&] { return frm_Query::LavoriLasciati() == 0; }, 10000));
        QTest::qWait(50);
        EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
        EXPECT_FALSE(QFile::exists(csv));
    }
    exec(siteDb(), "drop table zt_attesa");
}

// "EXCEL" to .xls: the rows are read off the window's thread, the conversion runs under the busy
// window, and its "Interrompi" ends it; nothing is written.
TEST_F(ConsoleQuery, InterrompiFermaLaConversioneDelSalvataggioXls)
{
    const platform::spreadsheet::LibreOfficeLimits prima = platform::spreadsheet::libreOfficeLimits();
    const QString lanciatore = dati.filePath("soffice finto");
    {
        QFile f(lanciatore);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexec sleep 60\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    platform::spreadsheet::libreOfficeLimits().program = lanciatore;
    frm_Query w;
    w.show();
    esegui(w, "select sequenza, utente from letture order by sequenza");
    bool fermata = false;
    QString detto;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *busy = qobject_cast<frm_Attesa *>(t); busy && busy->isVisible() && !fermata) {
                fermata = true;
                detto = busy->lTesto->text();
                zt::salvaSchermata(busy, "frm_Query_conversione");
                QTest::mouseClick(busy->btInterrompi, Qt::LeftButton);
            }
    });
    tick.start(50);
    port.answerFile(dati.filePath("griglia.xls"));
    w.btEsporta->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.InCorso() && port.saw("#", "Errore esportazione"); }, 30000))
        << port.dump().toStdString();
    tick.stop();
    platform::spreadsheet::libreOfficeLimits() = prima;
    EXPECT_TRUE(fermata);
    EXPECT_TRUE(detto.contains("LibreOffice")) << detto.toStdString();
    EXPECT_TRUE(port.lastMessageText().contains("conversione fermata su richiesta")) << port.dump().toStdString();
    EXPECT_FALSE(QFile::exists(dati.filePath("griglia.xls")));
    EXPECT_TRUE(w.lRighe->text().isEmpty());
}

// A long word under the grid wraps: the window keeps its size.
TEST_F(ConsoleQuery, UnTestoLungoSottoLaGrigliaNonAllargaLaFinestra)
{
    frm_Query w;
    w.resize(1100, 700);
    w.show();
    const int larghezza = w.width();
    const QString profonda = dati.path() + "/" + QStringList(12, "cartella dei salvataggi dell'ufficio").join('/');
    ASSERT_TRUE(QDir().mkpath(profonda));
    esegui(w, "select sequenza, utente from letture order by sequenza");
    port.answerFile(profonda + "/griglia.csv");
    w.btCsv->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.InCorso(); }, 20000));
    ASSERT_TRUE(w.lRighe->text().startsWith("Salvato in ")) << port.dump().toStdString();
    QTest::qWait(20);
    EXPECT_EQ(w.width(), larghezza);
    EXPECT_LE(w.lRighe->geometry().right(), w.width());
    zt::salvaSchermata(&w, "frm_Query_salvato");
}

// Opening the console on the program's main account (the test installation names no account of its
// own) says so in the log, for an office user's session too.
TEST_F(ConsoleQuery, AprireLaConsoleSullAccountPrincipaleLoDiceNelLog)
{
    const zt::LogCatturato log(43, "ZT_FINESTRA");
    ASSERT_TRUE(servizio::OpzioniQueryImpostate().utente.isEmpty());
    {
        frm_Query w;
    }
    EXPECT_EQ(log.conta("account principale"), 1) << log.testo().toStdString();
}

// Above the statement box, each time the window opens: what the console's account may do beyond
// reading the program's databases, with what to do about it.
TEST_F(ConsoleQuery, LAvvisoDellAccountSopraLaQuery)
{
    const QString db = scalar(siteDb(), "select database()");
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString file = "zt_qwf_" + pid, sola = "zt_qws_" + pid, scrive = "zt_qwi_" + pid;
    ASSERT_TRUE(zt::runSqlScript(
        {}, QString("drop user if exists '%1'@'%'; drop user if exists '%2'@'%'; drop user if exists '%3'@'%';"
                    "create user '%1'@'%' identified by 'wf1'; create user '%2'@'%' identified by 'ws1';"
                    "create user '%3'@'%' identified by 'wi1'; grant select on `%4`.* to '%1'@'%';"
                    "grant file on *.* to '%1'@'%'; grant select on `%4`.* to '%2'@'%';"
                    "grant select, insert on `%4`.* to '%3'@'%';")
                .arg(file, sola, scrive, db)));
    const auto avviso = [](const char *nome) {
        frm_Query w;
        w.show();
        zt::salvaSchermata(&w, nome);
        return w.lAvvisoAccount->isVisible() ? w.lAvvisoAccount->text() : QString();
    };
    const auto account = [](const QString &utente, const QString &password) {
        ASSERT_TRUE(main_prg::SalvaValoreInstallazione("query", "utente", utente));
        ASSERT_TRUE(main_prg::SalvaValoreInstallazione("query", "password", password));
    };
    struct Caso {
        QString utente, password;
        const char *atteso; // part of the notice; empty: none
    } casi[] = {
        {"", "", "l'account principale del programma"},
        {"", "", "può leggere le password degli utenti del programma"},
        {file, "wf1", "che ha il privilegio FILE"},
        {scrive, "wi1", "altri privilegi oltre al SELECT"},
        {sola, "ws1", "può leggere le chiavi di decriptazione dei contatori radio"},
        {file, "wf1", "che ha il privilegio FILE"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.utente.toStdString());
        account(c.utente, c.password);
        const QString testo = avviso(c.utente == file ? "frm_Query_avviso" : "frm_Query_account");
        if (*c.atteso == 0) {
            EXPECT_TRUE(testo.isEmpty()) << testo.toStdString();
            continue;
        }
        EXPECT_TRUE(testo.contains(c.atteso)) << testo.toStdString();
        EXPECT_TRUE(testo.contains("docs/database-server.md, \"Using the firm's own database server\""));
    }
    account("", "");
    zt::runSqlScript({}, QString("drop user if exists '%1'@'%'; drop user if exists '%2'@'%'; drop user if "
                                 "exists '%3'@'%';")
                             .arg(file, sola, scrive));
}

} // namespace
