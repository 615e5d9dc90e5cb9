// The two card windows driven as the office uses them: a week's scans listed, recognised, entered
// card by card (one found by its customer code) and saved, with the images on a loopback FTP server.

#include "import/FixtureCartoline.h"
#include "import/gui/Immagine_Adattata.h"
#include "import/replycards/frm_InsertLetturaDaCartScansionate.h"
#include "import/replycards/frm_SettaggiScansioni.h"
#include "platform/WriteProbe.h"
#include "platform/gui/FlexGrid.h"
#include "startup/Gestione_FTP.h"
#include "startup/MySql.h"
#include "startup/MySql_Blocchi.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"
#include "support/StampaQt.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FinestreCartoline : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        for (const char *c : {"alter table letture add column if not exists lavorazione_id int(10) unsigned DEFAULT 0",
                              "alter table caricofile add column if not exists caricofile_localita varchar(100)"})
            exec(siteDb(), c);
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        exec(mainDb(), "delete from lavorazione");
        exec(mainDb(), "delete from settaggiscansioni");
        // An earlier work order; the week's one gets the next number and a higher id.
        exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                       "lavorazione_nome) values (100, 1, 500, 'Giro di aprile')");
        const QString e029 = QString(61, ' ') + "029", e001 = QString(61, ' ') + "001";
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, codice_utente, utente, matricola, "
                       "extra, localita, codice_ente) values "
                       "(100, 500, 57, 12345, 'ROSSI MARIO', 'M-57', '" +
                           e029 +
                           "', 'Rivoli', 1), "
                           "(100, 500, 58, 777, 'BIANCHI ANNA', 'M-58', '" +
                           e001 +
                           "', 'Torino', 1), "
                           "(100, 500, 59, 4242, 'VERDI GINO', 'M-59', '" +
                           e001 + "', 'Torino', 1)");
        exec(mainDb(), zt::SettaggioCartolinaA5());
        main_prg::Azienda = "ZAQ_METERS";
        // The branch's table of lock rows, as a workstation of the branch leaves it: this one names none.
        ASSERT_TRUE(MySql::InTransazione(1, [] { return MySql::PrendiBlocco(1, "prova"); }));
        main_prg::Sede_id = "";
        main_prg::Sede_Nome = "Nord";
        main_prg::DirPrg = prg.path() + '/';
        main_prg::DirScansioniCartoline = scansioni.path() + '/';
        ASSERT_TRUE(zt::ScriviCartolina(scansioni.filePath("CARTOLINA_0001.tif"), "Z4 ZAQ 0500 000057 0000012345"));
        ASSERT_TRUE(zt::ScriviCartolina(scansioni.filePath("CARTOLINA_0002B.tif"), ""));
        ASSERT_TRUE(zt::ScriviCartolina(scansioni.filePath("CARTOLINA_0003.tif"), "ZUX4ZAQ000500000058"));
        ASSERT_TRUE(zt::ScriviCartolina(scansioni.filePath("CARTOLINA_0005.tif"), ""));
        ftp = std::make_unique<zt::LocalServer>(zt::testDataPath("platform/ftp_server.py"),
                                                QStringList{"utente", "segreta-9", radice.path()});
        ASSERT_TRUE(ftp->ok()) << ftp->error().toStdString();
        main_prg::ftp_host = "127.0.0.1:" + QString::number(ftp->port());
        main_prg::ftp_user = "utente";
        main_prg::ftp_password = "segreta-9";
        main_prg::ftp_dir = "http://127.0.0.1:1/";
        Gestione_FTP::FtpConnesso = false;
        QDir().mkpath(radice.path() + "/foto/zaq_meters_nord/lav_000501/000000/00000/0000/000");
    }
    void TearDown() override
    {
        if (Gestione_FTP::FtpConnesso)
            Gestione_FTP::ChiudiFtp();
        zt::ProgramDbTest::TearDown();
    }
    QTemporaryDir prg, scansioni, radice;
    std::unique_ptr<zt::LocalServer> ftp;
};

TEST_F(FinestreCartoline, SettimanaRiconosciutaEInserita)
{
    frmSettaggiScansioni w;
    EXPECT_EQ(w.cComune->count(), 47);
    EXPECT_FALSE(w.cmdElaboraConSettaggio->isEnabled());
    ASSERT_EQ(w.priorita.size(), 1);
    w.cSettimana->setCurrentIndex(0);
    w.btStartAutomatico->click();
    EXPECT_EQ(w.CARTOLINE_Progressivo, "501");
    EXPECT_FALSE(w.fStart->isVisibleTo(&w));
    w.cmdLeggiCartella->click();
    ASSERT_EQ(w.righe.size(), 3) << "the back is not listed";
    EXPECT_EQ(w.righe[0].barcode, "CARTOLINA_0001");
    w.cmdElaboraConSettaggio->click();
    // Sorted by plant code: the unrecognised card first, then 001, then 029.
    ASSERT_EQ(w.righe.size(), 3);
    EXPECT_EQ(w.righe[0].nomefile, "CARTOLINA_0005.tif");
    EXPECT_EQ(w.righe[0].colore, "6579400");
    EXPECT_EQ(w.righe[1].nomefile, "CARTOLINA_0003.tif");
    EXPECT_EQ(w.righe[1].impianto, "001");
    EXPECT_EQ(w.righe[1].comune, "Torino");
    EXPECT_EQ(w.righe[2].barcode, "Z4ZAQ05000000570000012345");
    EXPECT_EQ(w.righe[2].codice_utente, "12345");
    EXPECT_EQ(w.righe[2].comune, "Rivoli");
    EXPECT_EQ(w.righe[2].colore, "6604900");
    EXPECT_EQ(w.grigliaFile->TextMatrix(3, 7), "Rivoli");
    zt::salvaSchermata(&w, "cartoline_elaborazione");

    const QString ieri = QDate::currentDate().addDays(-1).toString("dd/MM/yyyy");
    int salvate = 0;
    port.onModal("frmInsertLetturaDaCartScansionate", [&](QObject *o) {
        auto *e = static_cast<frm_InsertLetturaDaCartScansionate *>(o);
        e->TimerApertura_Timer();
        // The first card was not recognised: found by the customer's code.
        EXPECT_EQ(e->Griglia->TextMatrix(2, 1), "UTENTE NON RICONOSCIUTO");
        EXPECT_TRUE(e->tCodiceUtente->isVisibleTo(e));
        zt::salvaSchermata(e, "cartoline_non_riconosciuta");
        // A code of zeros is no one's, whatever earlier reading lacks its code.
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, codice_utente, utente, "
                       "codice_ente) values (100, 500, 90, 0, 'SENZA CODICE', 1)");
        e->tCodiceUtente->setText("0000");
        e->btCerca->click();
        EXPECT_TRUE(port.saw("!", "Utente non trovato")) << port.dump().toStdString();
        EXPECT_EQ(e->Griglia->TextMatrix(2, 1), "UTENTE NON RICONOSCIUTO");
        exec(siteDb(), "delete from letture where sequenza=90");
        e->tCodiceUtente->setText("4242");
        e->btCerca->click();
        EXPECT_EQ(e->Griglia->TextMatrix(2, 1), "VERDI GINO");
        EXPECT_EQ(e->CARTOLINE_CODcomune, "001");
        for (const char *valore : {"100", "200", "300"}) {
            e->tLettura->setText(QString::fromLatin1(valore));
            e->lData->setText(ieri);
            port.answerYes();
            e->btSalva->click();
            ++salvate;
            if (salvate == 1)
                zt::salvaSchermata(e, "cartoline_inserimento");
        }
        EXPECT_TRUE(port.saw("!", "Reggiunta la fine dell'archivio")) << port.dump().toStdString();
        return 1;
    });
    w.BtInserisciLetture->click();
    EXPECT_TRUE(w.righe.isEmpty());
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(toponomastica,'=',lettura,'/',stato) order by "
                               "toponomastica) from letture where progressivo=501"),
              "500-57=300/LET,500-58=200/LET,500-59=100/LET");
    // One card file for the week: its name carries the week's number.
    const QString file = scalar(siteDb(), "select group_concat(caricofile_nome) from caricofile");
    EXPECT_EQ(file.size(), 14) << file.toStdString();
    EXPECT_TRUE(file.endsWith(w.cSettimana->itemText(0).left(2) + "CARC00.INP")) << file.toStdString();
    const QString foto = radice.path() + "/foto/zaq_meters_nord/lav_000501/000000/00000/0000/000";
    EXPECT_EQ(QDir(foto).entryList({"*_1.jpg"}, QDir::Files).size(), 4) << "three fronts and one back";
    EXPECT_EQ(QDir(scansioni.path()).entryList({"*.tif"}, QDir::Files).size(), 0) << "all moved to the backup";
}

// Arrows typed in a text box move its caret, in the card grid its cell, on a button (the date's,
// just pressed) nothing, and leave the card and the typed value alone; only with the window itself
// in focus (a click on the card) do they page the cards. A value frame closed with its "x" comes
// back with the next card.
TEST_F(FinestreCartoline, FrecceNelleCaselleEFinestreDelValore)
{
    const auto scansione = [](const char *file, const char *lav, const char *sequenza, const char *codice) {
        cartoline::RigaScansione r;
        r.nomefile = QString::fromLatin1(file);
        r.lav = QString::fromLatin1(lav);
        r.sequenza = QString::fromLatin1(sequenza);
        r.codice_utente = QString::fromLatin1(codice);
        return r;
    };
    // The first card not recognised, the other two read from their codes.
    QList<cartoline::RigaScansione> righe{scansione("CARTOLINA_0005.tif", "", "", ""),
                                          scansione("CARTOLINA_0001.tif", "500", "57", "12345"),
                                          scansione("CARTOLINA_0003.tif", "500", "58", "777")};
    cartoline::Sessione s;
    s.cosa = "AUTOLETTURE";
    s.etichetta = "05 - 29/01/2024 - 04/02/2024";
    s.cartella = scansioni.path() + '/';
    frm_InsertLetturaDaCartScansionate e;
    e.Imposta(s, &righe, {}, nullptr);
    e.TimerApertura_Timer();
    e.show();
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    ASSERT_EQ(e.Griglia->TextMatrix(2, 1), "UTENTE NON RICONOSCIUTO");
    // The card itself: a click gives the window the focus, and the arrows page from there.
    const auto suCartolina = [&](Qt::Key tasto) {
        QTest::mouseClick(e.img, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), &e);
        QTest::keyClick(&e, tasto);
    };
    const auto fermi = [&](QWidget *dove, const QString &letto, const QString &utente) {
        const int riga = e.row;
        for (const Qt::Key tasto : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
            SCOPED_TRACE(dove->objectName().toStdString() + " " + std::to_string(tasto));
            // A button's arrow moves the focus on: each key starts from the button again.
            dove->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), dove);
            QTest::keyClick(dove, tasto);
            EXPECT_EQ(e.row, riga);
            EXPECT_EQ(e.tLettura->text(), letto);
            EXPECT_EQ(e.Griglia->TextMatrix(2, 1), utente);
        }
    };
    const auto frecce = [&](QLineEdit *casella, const char *scritto, const QString &utente) {
        casella->setFocus();
        QTest::keyClicks(casella, QString::fromLatin1(scritto));
        const struct {
            Qt::Key tasto;
            int cursore;
        } tasti[] = {{Qt::Key_Left, 3}, {Qt::Key_Left, 2}, {Qt::Key_Right, 3}, {Qt::Key_Up, 3}, {Qt::Key_Down, 3}};
        for (const auto &t : tasti) {
            SCOPED_TRACE(casella->objectName().toStdString() + " " + std::to_string(t.tasto));
            QTest::keyClick(casella, t.tasto);
            EXPECT_EQ(casella->cursorPosition(), t.cursore);
            EXPECT_EQ(casella->text(), QString::fromLatin1(scritto));
            EXPECT_EQ(e.Griglia->TextMatrix(2, 1), utente);
        }
    };
    frecce(e.tCodiceUtente, "4242", "UTENTE NON RICONOSCIUTO");
    suCartolina(Qt::Key_Right);
    ASSERT_EQ(e.row, 2);
    ASSERT_EQ(e.Griglia->TextMatrix(2, 1), "ROSSI MARIO");
    frecce(e.tLettura, "5726", "ROSSI MARIO");
    // The date picked with its button, which keeps the focus: its arrows page nothing.
    port.answerDate(QDate(2024, 2, 3));
    QTest::mouseClick(e.btCalendarioOut, Qt::LeftButton);
    EXPECT_EQ(e.lData->text(), "03/02/2024");
    fermi(e.btCalendarioOut, "5726", "ROSSI MARIO");
    fermi(e.btSalva, "5726", "ROSSI MARIO");
    // The card grid moves its own cell.
    e.Griglia->setFocus();
    e.Griglia->setCurrentCell(1, 1);
    QTest::keyClick(e.Griglia, Qt::Key_Down);
    EXPECT_EQ(e.Griglia->currentRow(), 2);
    EXPECT_EQ(e.row, 2);
    EXPECT_EQ(e.tLettura->text(), "5726");
    EXPECT_EQ(e.lLet->text(), "5 7 2 6 ");
    ASSERT_TRUE(e.fLet->isVisibleTo(&e));
    e.btHideFLet->click();
    e.btHideMat->click();
    QTest::keyClicks(e.tLettura, "1");
    EXPECT_FALSE(e.fLet->isVisibleTo(&e));
    EXPECT_FALSE(e.fMat->isVisibleTo(&e));
    suCartolina(Qt::Key_Down);
    EXPECT_EQ(e.Griglia->TextMatrix(2, 1), "BIANCHI ANNA");
    EXPECT_TRUE(e.fLet->isVisibleTo(&e));
    EXPECT_TRUE(e.fMat->isVisibleTo(&e));
    suCartolina(Qt::Key_Up);
    EXPECT_EQ(e.row, 2);
}

TEST_F(FinestreCartoline, PartenzeRifiutateESettaggi)
{
    frmSettaggiScansioni w;
    w.cSettimana->setCurrentIndex(-1);
    w.btStartAutomatico->click();
    EXPECT_TRUE(port.saw("!", "Devi specificare LA SETTIMANA"));
    w.cSettimana->setCurrentIndex(0);
    w.btStart->click();
    EXPECT_TRUE(port.saw("!", "Devi specificare IL COMUNE"));
    w.cComune->setCurrentIndex(3);
    w.btStart->click();
    EXPECT_EQ(w.CARTOLINE_comune, "029 - Rivoli");
    EXPECT_TRUE(w.fManuale->isEnabled());
    w.btSalvaManuale->click();
    EXPECT_TRUE(port.saw("!", "Funzione disabilitata"));
    // A setting saved from the editor, then chosen again.
    w.tNome->setText("Seconda");
    for (QLineEdit *e : {w.tRic_X1, w.tRic_Y1, w.tRic_X2, w.tRic_Y2, w.tBar_X1, w.tBar_Y1})
        e->setText("10");
    w.tBar_X2->setText("338,9");
    w.tBar_Y2->setText("400");
    w.tZoomAnteprima->setText("25");
    w.cmdSalva->click();
    ASSERT_EQ(w.settaggi.size(), 2);
    EXPECT_EQ(scalar(mainDb(), "select setBarX2 from settaggiscansioni where setNome='Seconda'"), "338");
    EXPECT_EQ(w.cmbSettaggiSalvati->currentText(), "Seconda");
    // An empty box: refused, nothing stored.
    w.cmbSettaggiSalvati->setCurrentIndex(0);
    w.cmbSettaggiSalvati_Click();
    w.cmdSalva->click();
    EXPECT_TRUE(port.saw("#", "Errore salvataggio settaggio"));
    EXPECT_EQ(scalar(mainDb(), "select count(*) from settaggiscansioni"), "2");
    // A zoom that is no number is refused as well, not stored as 0.
    w.tNome->setText("Terza");
    for (QLineEdit *e : {w.tRic_X1, w.tRic_Y1, w.tRic_X2, w.tRic_Y2, w.tBar_X1, w.tBar_Y1, w.tBar_X2, w.tBar_Y2})
        e->setText("10");
    w.tZoomAnteprima->setText("abc");
    port.clear();
    w.cmdSalva->click();
    EXPECT_TRUE(port.saw("#", "Errore salvataggio settaggio")) << port.dump().toStdString();
    EXPECT_EQ(scalar(mainDb(), "select count(*) from settaggiscansioni"), "2");
    // No setting marked: the recognition refuses to start.
    w.cmdLeggiCartella_Click();
    for (cartoline::Priorita &p : w.priorita)
        p.uso = "0";
    w.cmdElaboraConSettaggio_Click();
    EXPECT_TRUE(port.saw("!", "Devi selezionare almeno un settaggio"));
    EXPECT_FALSE(w.BtInserisciLetture->isEnabled());
}

// The lost load files are put back only for a company whose client and contract are known: for
// another one the box says so and nothing is written.
TEST_F(FinestreCartoline, IFileDelCaricoNonSiRipristinanoSenzaEnte)
{
    exec(siteDb(), "update letture set indice_file=40 where sequenza=57");
    frmSettaggiScansioni w;
    main_prg::Azienda = "ALTRA";
    w.btCaricoFile_Click();
    EXPECT_TRUE(port.saw("#", "Non è stato configurato un Ente ID")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "File ripristinati"));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "0");
    main_prg::Azienda = "ZAQ_METERS";
    port.clear();
    w.btCaricoFile_Click();
    EXPECT_TRUE(port.saw("", "File ripristinati: 1.")) << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select caricofile_ente_id from caricofile where caricofile_id=40"), "1");
}

// The scans' folder chosen is stored in the workstation's settings and used; one that cannot be
// stored is told and not used.
TEST_F(FinestreCartoline, LaCartellaDelleScansioniNonSalvataNonEUsata)
{
    frmSettaggiScansioni w;
    const QString prima = main_prg::DirScansioniCartoline;
    const QString etichetta = w.lScansioniCartoline->text();
    QTemporaryDir nuova;
    {
        platform::writeprobe::Watch disco;
        disco.failAt(1);
        port.answerFile(nuova.path());
        w.btSfoglia_Click();
    }
    EXPECT_TRUE(port.saw("#", "Errore scrittura ini")) << port.dump().toStdString();
    EXPECT_EQ(main_prg::DirScansioniCartoline, prima);
    EXPECT_EQ(w.lScansioniCartoline->text(), etichetta);
    port.clear();
    port.answerFile(nuova.path());
    w.btSfoglia_Click();
    EXPECT_EQ(main_prg::DirScansioniCartoline, nuova.path() + '/');
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PERCORSI", "DirScansioniCartoline", ""),
              nuova.path() + '/');
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
}

// A PDF sample becomes the helper's PNG only when the helper ended well: a page it left after an
// error of its own or a signal is no sample.
TEST_F(FinestreCartoline, LaPaginaDiUnPdfVieneDaUnAiutanteFinitoBene)
{
    QTemporaryDir programmi;
    const QString png = programmi.filePath("pagina.png");
    QImage pagina(40, 30, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    ASSERT_TRUE(pagina.save(png));
    const QString pdf = scansioni.filePath("cartolina.pdf");
    ASSERT_TRUE(zt::writeFile(pdf, "%PDF-1.4\n"));
    ASSERT_TRUE(QDir().mkpath(prg.filePath("temp")));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", programmi.path().toUtf8() + ':' + path);
    const struct {
        const char *nome;
        const char *fine; // after the page is written
        bool presa;
    } casi[] = {
        {"finito bene", "exit 0", true},
        {"uscito con un errore", "exit 1", false},
        {"interrotto da un segnale", "kill -9 $$", false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QFile s(programmi.filePath("pdftoppm"));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly | QIODevice::Truncate));
        s.write("#!/bin/sh\nfor u; do :; done\ncp '" + png.toUtf8() + "' \"$u.png\"\n" + c.fine + "\n");
        s.close();
        s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        frmSettaggiScansioni w;
        port.clear();
        port.answerFile(pdf);
        w.cmdSelImg_Click();
        const QString base = QDir(main_prg::DirPrg).filePath("temp/temp2.png");
        EXPECT_EQ(w.tPercordoTiff->text() == base, c.presa) << port.dump().toStdString();
        EXPECT_EQ(port.saw("#", "Conversione PDF in PNG truecolor non riuscita"), !c.presa)
            << port.dump().toStdString();
        EXPECT_EQ(QFile::exists(base), c.presa);
    }
    qputenv("PATH", path);
}

} // namespace
