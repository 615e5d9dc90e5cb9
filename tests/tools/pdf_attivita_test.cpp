// The activity reports of LOPU's arrears interventions: the readings a check mark picks, the photos
// from a loopback back end (only those the reading flags, only HTTP 200), the names that client data
// give the files, and the pages rendered back to pictures with pdftoppm.

#include "import/FixtureLettore.h"
#include "support/LocalServer.h"
#include "support/PaginePdf.h"
#include "support/ProgramDb.h"
#include "support/StampaQt.h"
#include "support/TestFiles.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/gui/Stampa_Pdf.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "tools/pdf/Pdf_Attivita.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pdf_batch;

namespace {

void creaImmagine(const QString &percorso, QColor colore, bool cornice)
{
    // The border keeps 20 pixels from each edge: 20 + 553 = 573 = 593 - 20 across, 20 + 775 = 795
    // = 815 - 20 down.
    QImage img(593, 815, QImage::Format_RGB32);
    img.fill(cornice ? QColor(Qt::white) : colore);
    if (cornice) {
        // The painter lives only in this block, so it has finished with the image before the save
        // below.
        QPainter p(&img);
        p.setPen(QPen(colore, 3));
        p.drawRect(20, 20, 553, 775);
    }
    ASSERT_TRUE(img.save(percorso, "JPG"));
}

// A client record with the service code at 119-148, a description at 59-88 and the visit's note at 189.
QString extra(const QString &codice)
{
    // QString counts from 0, so each index below is one less than the record position: 58 is
    // position 59, 118 is 119 and 188 is 189.
    QString e(300, ' ');
    e.replace(58, 9, "PIOMBO SI");
    // As many blanks are overwritten as the code has characters, so the note's position does not
    // move. "SRV-501" fills 119-125 and the rest of the field stays blank.
    e.replace(118, codice.size(), codice);
    e.replace(188, 12, "DA RIVEDERE");
    return e;
}

// Asks the test server for its log and gives one "path auth" line a request, in the log's order. A
// body that is not a JSON array gives an empty list, which then fails the caller's comparison.
QStringList richieste(const zt::LocalServer &web)
{
    platform::HttpClient c;
    QStringList out;
    for (const QJsonValue &v : QJsonDocument::fromJson(c.get(web.url("/requests")).body).array())
        out << v["path"].toString() + " " + v["auth"].toString();
    return out;
}

} // namespace

TEST(PdfAttivita, TheValuesAReportPrints)
{
    // Each row is new value, old value, expected text. The new value wins when there is one (P
    // over A gives PC), the old one fills in for an empty one, and an unknown letter such as Z is
    // printed as it is.
    const std::tuple<QString, QString, QString> accessi[] = {
        {"P", "A", "PC"}, {"", "A", "AC"}, {"N", "", "NA"}, {"Z", "A", "Z"}, {"", "", ""}};
    for (const auto &[nuova, vecchia, attesa] : accessi)
        EXPECT_EQ(Accessibilita(nuova, vecchia), attesa) << nuova.toStdString() << vecchia.toStdString();
    // Only the capital letters count: "e" gives an empty result, not OK.
    const std::pair<QString, QString> esiti[] = {{"E", "OK"}, {"N", "KO"}, {"", ""}, {"e", ""}};
    for (const auto &[eseguita, esito] : esiti)
        EXPECT_EQ(EsitoIntervento(eseguita), esito) << eseguita.toStdString();
    // The ten characters land at 119-128 and the blanks on both sides of the code are trimmed
    // away.
    EXPECT_EQ(CodiceServizio(extra("  SRV-77  ")), "SRV-77");
    // A record that ends before position 119 gives an empty code.
    EXPECT_EQ(CodiceServizio("corto"), "");
    // One slash between the back end's address and the path, however the setting ends.
    for (const char *base : {"http://h:8/", "http://h:8", " http://h:8// "})
        EXPECT_EQ(IndirizzoFotoBase64(base, "5", "2"), "http://h:8/api/legacy/letture/5/photos/2/base64") << base;

    // The table is global to the test program, so a copy is kept and put back at the end. The
    // checks in between are EXPECT, which do not leave the test, so a mismatch still reaches the
    // restore.
    const auto salvato = Fuzioni::TabellaSegnalazioni;
    // "2" is also the end of "12", so the lookup of "12" below has to match the whole code.
    Fuzioni::TabellaSegnalazioni[0].codice = "2";
    Fuzioni::TabellaSegnalazioni[1].codice = "12";
    Fuzioni::TabellaSegnalazioni[1].Descrizione = "PORTA CHIUSA";
    Fuzioni::TabellaSegnalazioni[2].codice = "1234567";
    Fuzioni::TabellaSegnalazioni[2].Descrizione = "LUNGO";
    // The code is right-aligned in five characters: "12" gets three blanks before it, while
    // "1234567" keeps only its last five, "34567".
    EXPECT_EQ(TestoSegnalazione("12"), "   12 - PORTA CHIUSA");
    EXPECT_EQ(TestoSegnalazione("1234567"), "34567 - LUNGO");
    EXPECT_EQ(TestoSegnalazione("99"), "");
    EXPECT_EQ(TestoSegnalazione(""), "");
    Fuzioni::TabellaSegnalazioni = salvato;
}

TEST(PdfAttivita, AFileNameFromClientDataIsSafeAndNeverTaken)
{
    QTemporaryDir d;
    // An empty file is enough to make the name taken, since what counts is that it exists.
    QFile f(d.filePath("SRV1.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Each row is wanted name, paths already given out, expected name. A name counts as taken on
    // disk or in the list: SRV1.pdf is on disk, so SRV1 becomes SRV1_2, and with SRV1_2.pdf in the
    // list it becomes SRV1_3. Separators and reserved characters turn into underscores, one for
    // one, so the result stays a single name inside the folder.
    const std::tuple<QString, QStringList, QString> casi[] = {
        {"SRV2", {}, "SRV2.pdf"},
        {"SRV1", {}, "SRV1_2.pdf"},
        {"SRV1", {d.filePath("SRV1_2.pdf")}, "SRV1_3.pdf"},
        {"../../etc/x", {}, ".._.._etc_x.pdf"},
        {"a\\b:c*?", {}, "a_b_c__.pdf"},
        {"", {}, "unnamed.pdf"},
        {"..", {}, "__.pdf"},
    };
    for (const auto &[nome, presi, atteso] : casi)
        EXPECT_EQ(NomeFileLibero(d.path(), nome, ".pdf", presi), atteso) << nome.toStdString();
}

// On the schema the upgrade ladder leaves (the survey answers' table, the readings' later columns).
class PdfAttivitaDb : public zt::LettoreDbTest {
protected:
    void SetUp() override
    {
        zt::LettoreDbTest::SetUp();
        // The seeded rows have fixed ids and the tests count the reports, so the tables must start
        // empty.
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from letture_attivita");
        main_prg::DirPrg = cartella.path() + "/";
        main_prg::TokenApi = "tok-9";
        // Slots 8 and 9 are the codice_ente values that semina writes: 9 makes reading 502 a
        // reinstallation, 8 makes the others checks.
        Fuzioni::TabellaEnti[9].ente_nome = "lopu_reinstallazione";
        Fuzioni::TabellaEnti[8].ente_nome = "LOPU_VERIFICA";
        // The forms are blank inside their border, so dark points counted there come from what the
        // batch prints. The photo is the opposite, dark all over, so a drawn one cannot be taken
        // for text.
        creaImmagine(cartella.filePath(ModuloAttivita1), QColor(40, 40, 40), true);
        creaImmagine(cartella.filePath(ModuloAttivita2), QColor(40, 40, 40), true);
        creaImmagine(cartella.filePath("foto_scura.jpg"), QColor(10, 10, 10), false);
    }
    void TearDown() override
    {
        // All of these are globals that outlive the fixture; a value left here would reach the
        // next test. Slot 7 of the contracts is set by one test only but cleared after each.
        funzioni_speciali::ConsoleAperta = {};
        main_prg::DirPrg.clear();
        main_prg::TokenApi.clear();
        main_prg::ftp_host.clear();
        main_prg::AppaltoCorrente.clear();
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        Fuzioni::TabellaEnti[8] = {};
        Fuzioni::TabellaEnti[9] = {};
        Fuzioni::TabellaAppalti[7] = {};
        zt::LettoreDbTest::TearDown();
    }
    // 501 a check, photos 1 and 3 flagged; 502 a reinstallation done; 503 read only, 504 another
    // mark, 505 another work order: neither of these three gets a report.
    void semina()
    {
        // 501 has new accessibility P over old A, which prints as PC; 502 has only the old N,
        // which prints as NA. The extra text is joined straight into the SQL, so a service code
        // given here must not contain a quote.
        exec(siteDb(),
             "insert into letture (id, lavorazione_id, progressivo, sequenza, stato, flag_controllata, codice_ente, "
             "codice_utente, utente, comune, localita, indirizzo, civico, lettura_eseguita, acc_nuova, acc, "
             "matricola, lettura_nuova, flag_foto_1, flag_foto_2, flag_foto_3, extra) values "
             "(501, 3, 58, 1, 'SPE', 'X', 8, '7001', 'ROSSI MARIO', 'PAVIA', 'BORGO', 'VIA UNO', '1', 'E', 'P', 'A', "
             "'M-501', '', 1, 0, 1, '" +
                 extra("SRV-501") +
                 "'),"
                 "(502, 3, 58, 2, 'SPE', 'X', 9, '7002', 'BIANCHI ANNA', 'PAVIA', '', 'VIA DUE', '2', 'E', '', 'N', "
                 "'M-502', '4321', 1, 1, 1, '" +
                 extra("SRV-502") +
                 "'),"
                 "(503, 3, 58, 3, 'LET', 'X', 8, '7003', '', '', '', '', '', '', '', '', '', '', 0, 0, 0, ''),"
                 "(504, 3, 58, 4, 'SPE', 'S', 8, '7004', '', '', '', '', '', '', '', '', '', '', 0, 0, 0, ''),"
                 "(505, 4, 59, 1, 'SPE', 'X', 8, '7005', '', '', '', '', '', '', '', '', '', '', 0, 0, 0, '')");
        // The same answer name comes twice, the empty one first. A report that took the empty row
        // would leave the new serial's place blank and fail the check for dark points there.
        exec(siteDb(), "insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) "
                       "values (502, 'T', 'matricola_nuova', '', 'vuota'), "
                       "(502, 'T', 'matricola_nuova', 'NEW-77', 'nuova')");
    }
    QString pdf(const QString &nome) const { return cartella.filePath("PDF/58/" + nome); }
    QTemporaryDir cartella;
};

// Two reports, each with its own photos: a photo whose flag is off stays out though the back end has
// it, "not found" in any case is no photo, the photos saved are removed again and nothing else is.
TEST_F(PdfAttivitaDb, TheReportsOfTheMarkedShippedReadings)
{
    // The back end has a dark picture for all three photos of 501, including photo 2, whose flag
    // is off. The three answers for 502 come with status 200 and its flags are all on, so only
    // their content can keep them off the page.
    zt::LocalServer web(zt::testDataPath("export/schede_server.py"),
                        {"501/1=200:file/" + cartella.filePath("foto_scura.jpg"),
                         "501/2=200:file/" + cartella.filePath("foto_scura.jpg"),
                         "501/3=200:file/" + cartella.filePath("foto_scura.jpg"), "502/1=200:Photo NOT FOUND",
                         "502/2=200:not Found", "502/3=200:vuota"});
    ASSERT_TRUE(web.ok()) << web.error().toStdString();
    main_prg::ftp_host = web.url("/");
    semina();
    QDir().mkpath(cartella.filePath("PDF/58"));
    // This JPG was in the output folder before the run, so a clean-up that deleted by extension
    // would take it too.
    creaImmagine(pdf("altro.jpg"), Qt::red, false);

    const EsitoAttivita e = CreaPdfAttivita("58", "X", cartella.path(), &stampa::ScriviPdf, ReteHttp());
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.pdf, 2);
    EXPECT_EQ(QDir(cartella.filePath("PDF/58")).entryList(QDir::Files, QDir::Name),
              (QStringList{"SRV-501.pdf", "SRV-502.pdf", "altro.jpg"}));
    // Six requests are expected, photo 2 of 501 among them: the flag decides what is printed, not
    // what is fetched. The order counts as well, by reading and then by photo, and each request
    // carries the token from TokenApi.
    QStringList attese;
    for (const char *id : {"501", "502"})
        for (const char *n : {"1", "2", "3"})
            attese << QString("/api/legacy/letture/%1/photos/%2/base64 tok-9").arg(id, n);
    EXPECT_EQ(richieste(web), attese);

    const QList<QImage> p1 = zt::PaginePdf(pdf("SRV-501.pdf"), cartella.filePath("png1"));
    // The checks below index both pages, so a wrong page count has to stop the test here.
    ASSERT_EQ(p1.size(), 2);
    EXPECT_GT(zt::PuntiScuri(p1[0], 2400, 1725, 800, 250), 10);      // customer code
    EXPECT_GT(zt::PuntiScuri(p1[0], 4000, 6400, 500, 250), 10);      // "OK"
    EXPECT_GT(zt::PuntiScuri(p1[0], 4000, 9980, 500, 250), 10);      // "PC"
    EXPECT_EQ(zt::PuntiScuri(p1[0], 4000, 10900, 3000, 250), 0);     // no new serial: not a reinstallation
    // A filled photo gives far more dark points than writing does, hence 20000 here against 10 for
    // a line of text.
    EXPECT_GT(zt::PuntiScuri(p1[1], 1200, 2000, 3600, 3600), 20000); // photo 1
    EXPECT_EQ(zt::PuntiScuri(p1[1], 1200, 6700, 3600, 3600), 0);     // photo 2: flag off
    EXPECT_GT(zt::PuntiScuri(p1[1], 6200, 2000, 3600, 3600), 20000); // photo 3
    EXPECT_GT(zt::PuntiScuri(p1[1], 6500, 15585, 900, 200), 5);      // footer's service code

    const QList<QImage> p2 = zt::PaginePdf(pdf("SRV-502.pdf"), cartella.filePath("png2"));
    ASSERT_EQ(p2.size(), 2);
    EXPECT_GT(zt::PuntiScuri(p2[0], 4000, 10900, 1500, 250), 10); // new serial
    EXPECT_GT(zt::PuntiScuri(p2[0], 4000, 12120, 1000, 250), 10); // new reading
    EXPECT_GT(zt::PuntiScuri(p2[0], 4000, 9980, 500, 250), 10);   // "NA" from the old accessibility
    EXPECT_EQ(zt::PuntiScuri(p2[1], 1200, 2000, 3600, 3600), 0);  // no photo at all
    EXPECT_EQ(zt::PuntiScuri(p2[1], 6200, 2000, 3600, 3600), 0);
    // With the variable set, the pages are also saved for a look by eye; nothing is checked on
    // them.
    const QString dir = qEnvironmentVariable("ZUX_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        p1[0].save(dir + "/pdf_attivita_pagina1.png");
        p1[1].save(dir + "/pdf_attivita_pagina2.png");
        p2[0].save(dir + "/pdf_attivita_reinstallazione.png");
    }

    // A second run keeps the first run's reports and names its own apart.
    ASSERT_TRUE(CreaPdfAttivita("58", "X", cartella.path(), &stampa::ScriviPdf, ReteHttp()).ok);
    // The suffix follows the numbering of NomeFileLibero, where the first free name after a taken
    // one ends in _2.
    EXPECT_TRUE(QFile::exists(pdf("SRV-501_2.pdf")));
    EXPECT_TRUE(QFile::exists(pdf("SRV-502_2.pdf")));
}

// The reinstallation's rows come only for the reinstallation client's done readings.
TEST_F(PdfAttivitaDb, OnlyADoneReinstallationPrintsTheNewMeter)
{
    zt::LocalServer web(zt::testDataPath("export/schede_server.py"));
    ASSERT_TRUE(web.ok());
    main_prg::ftp_host = web.url("");
    semina();
    // Reading 502 keeps its client, its new reading 4321 and the answer NEW-77; only the done mark
    // changes, so that alone must empty the two rows checked below.
    exec(siteDb(), "update letture set lettura_eseguita = 'N' where id = 502");
    ASSERT_TRUE(CreaPdfAttivita("58", "X", cartella.path(), &stampa::ScriviPdf, ReteHttp()).ok);
    const QList<QImage> p = zt::PaginePdf(pdf("SRV-502.pdf"), cartella.filePath("png"));
    ASSERT_EQ(p.size(), 2);
    EXPECT_GT(zt::PuntiScuri(p[0], 4000, 6400, 500, 250), 10); // "KO"
    EXPECT_EQ(zt::PuntiScuri(p[0], 4000, 10900, 3000, 250), 0);
    EXPECT_EQ(zt::PuntiScuri(p[0], 4000, 12120, 3000, 250), 0);
    // No mark chosen: the shipped readings without a mark.
    exec(siteDb(), "update letture set flag_controllata = NULL where id = 504");
    const EsitoAttivita e = CreaPdfAttivita("58", "", cartella.path(), &stampa::ScriviPdf, ReteHttp());
    ASSERT_TRUE(e.ok);
    // Only 504 fits: 503 is not shipped and the other readings carry the mark X.
    ASSERT_EQ(e.file.size(), 1);
    // The extra field of 504 is empty, so its service code is empty and the file gets the fallback
    // name.
    EXPECT_EQ(QFileInfo(e.file[0]).fileName(), "unnamed.pdf");
}

// What stops the run, with the phase it was in; the reports before stay, and the failing reading's
// photos too.
TEST_F(PdfAttivitaDb, WhatStopsTheRun)
{
    // Each case adds its answers to the server's, or hides the second form, and gives the whole
    // message expected. The number in the message is the reading's codice_utente, 7002 for reading
    // 502, not the SRV code that names the file.
    struct Caso {
        const char *nome;
        QStringList risposte;
        bool senzaServer, senzaModulo;
        QString testo;
    } casi[] = {
        {"status",
         {"502/3=500:html"},
         false,
         false,
         "Errore nel creare il PDF del codice servizio 7002 alla fase [ 7 ] [ foto 3 non scaricata: HTTP 500 ]"},
        {"base64",
         {"502/1=200:html"},
         false,
         false,
         "Errore nel creare il PDF del codice servizio 7002 alla fase [ 7 ] [ foto 1: la risposta del server non è "
         "in base64 ]"},
        {"non immagine",
         {"502/1=200:QUJD"},
         false,
         false,
         "Errore nel creare il PDF del codice servizio 7002 alla fase [ 7 ] [ foto 1: la risposta del server non è "
         "un'immagine ]"},
        {"modulo",
         {},
         false,
         true,
         "Errore nel creare il PDF del codice servizio 7001 alla fase [ 6 ] [ modulo mancante: lopu_morosita_2.jpg ]"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // semina inserts fixed ids, so the readings of the round before have to go first.
        exec(siteDb(), "delete from letture");
        semina();
        // Without this the reports of the last round would satisfy the existence checks, and new
        // ones would be named _2.
        QDir(cartella.filePath("PDF")).removeRecursively();
        // The photos flagged on 501 get an answer in every round, so that reading passes and the
        // photo cases fail at 502.
        zt::LocalServer web(zt::testDataPath("export/schede_server.py"),
                            QStringList{"501/1=200:foto", "501/3=200:foto"} + c.risposte);
        ASSERT_TRUE(web.ok());
        main_prg::ftp_host = web.url("");
        if (c.senzaModulo)
            QFile::rename(cartella.filePath(ModuloAttivita2), cartella.filePath("via.jpg"));
        const EsitoAttivita e = CreaPdfAttivita("58", "X", cartella.path(), &stampa::ScriviPdf, ReteHttp());
        // The form goes back at once, because the run after the loop has to get past phase 6 to
        // fail on a photo in phase 7.
        if (c.senzaModulo)
            QFile::rename(cartella.filePath("via.jpg"), cartella.filePath(ModuloAttivita2));
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.tipo, "#");
        EXPECT_EQ(e.titolo, "Crea PDF");
        EXPECT_EQ(e.testo, c.testo);
        // A photo case fails at the second reading and leaves the first report in place; a missing
        // form already fails at the first, so there is none.
        EXPECT_EQ(QFile::exists(pdf("SRV-501.pdf")), !c.senzaModulo);
        EXPECT_FALSE(QFile::exists(pdf("SRV-502.pdf")));
    }
    // A back end that does not answer.
    main_prg::ftp_host = "http://127.0.0.1:" + QString::number(zt::unusedPort()) + "/";
    const EsitoAttivita e = CreaPdfAttivita("58", "X", cartella.path(), &stampa::ScriviPdf, ReteHttp());
    EXPECT_FALSE(e.ok);
    // Only the start is compared, since the rest of the message is the network error's own text.
    EXPECT_TRUE(e.testo.startsWith("Errore nel creare il PDF del codice servizio 7001 alla fase [ 7 ] [ foto 1 non "
                                   "scaricata: "))
        << e.testo.toStdString();
    // Nothing to print.
    const EsitoAttivita vuoto = CreaPdfAttivita("58", "6", cartella.path(), &stampa::ScriviPdf, ReteHttp());
    // No seeded reading has mark 6. The address set above still does not answer, so this message
    // has to come without any photo being fetched.
    EXPECT_EQ(vuoto.testo, "Non sono stati trovati record");
}

// "Crea PDF" on a work order whose readings are the check client's: the mark asked, the reports, "FINITO!".
TEST_F(PdfAttivitaDb, TheConsoleReachesTheBatch)
{
    zt::LocalServer web(zt::testDataPath("export/schede_server.py"));
    ASSERT_TRUE(web.ok());
    main_prg::ftp_host = web.url("/");
    semina();
    // This contract name alone would choose the self-reading forms; the client of the readings
    // comes first in SceltaBatch, so the activity reports are made instead.
    Fuzioni::TabellaAppalti[7].ente_nome = "NORB AUTOLETTURE";
    main_prg::AppaltoCorrente = "7";
    main_prg::LavorazioneCorrente = "58";
    // This is the lavorazione_id of the seeded readings of work order 58, while
    // LavorazioneCorrente holds their progressivo.
    main_prg::IdLavorazioneCorrente = "3";
    // The answer is queued before the call, because the question for the mark comes up while
    // Chiama is running.
    port.answerChoiceText("X");
    EXPECT_TRUE(funzioni_speciali::Chiama("CREA_PDF"));
    // The closing text also tells the batches apart: the self-reading forms end with "Processo
    // concluso".
    EXPECT_EQ(port.lastMessageText(), "FINITO!") << port.dump().toStdString();
    EXPECT_TRUE(QFile::exists(pdf("SRV-501.pdf")));
    EXPECT_TRUE(QFile::exists(pdf("SRV-502.pdf")));
}
