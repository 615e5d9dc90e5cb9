// The DULM delivery-point export: free delivery points attached to the open work order only, the
// file under its final name with its counts, the export time, the back end's photo job judged on its
// status and its exact "Ok"; two workstations exporting two work orders at once.

#include "tools/FixtureCensimenti.h"

#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "tools/surveys/Censimenti_Erogazione.h"
#include "tools/surveys/Censimenti_Prese.h"

#include <QDir>
#include <cstdio>
#include <gtest/gtest.h>

using namespace censimenti_prese;

// Checks the delivery-point export from its name and address helpers up to the console command. An
// export changes rows of punti_erogazione and leaves a file, so the tests look at both the table
// and the folder. In that table progressivo 0 marks a free point, and a work order's number marks
// a point attached to it. The last test runs the export in two processes on one database: the
// second process runs only the Figlio test, and the two keep in step through its standard input
// and output.
TEST(CensimentiErogazionePezzi, NamesAddressesAndTheJobsAnswer)
{
    EXPECT_EQ(NomeFilePunti("58", QDate(2024, 6, 7)), "export_punti_presa_erogazione_lav58_20240607.csv");
    // The two counts go in before the extension: E is the number of delivery points written, P the
    // number of tap points they belong to.
    EXPECT_EQ(NomeFinalePunti("export_punti_presa_erogazione_lav58_20240607.csv", 0, 12),
              "export_punti_presa_erogazione_lav58_20240607_E0_P12.csv");
    for (const char *base : {"http://h/", "http://h"})
        EXPECT_EQ(IndirizzoJobFoto(base, "3", "58"),
                  "http://h/api/legacy/prese/photos/export?sede_id=3&progressivo=58");
    // The values are percent-encoded, so an ampersand or an equals sign inside sede_id stays part
    // of that value and does not start another parameter.
    EXPECT_EQ(IndirizzoJobFoto("http://h/", "3&x=1", "58"),
              "http://h/api/legacy/prese/photos/export?sede_id=3%26x%3D1&progressivo=58");
    // The job counts as started only with status 200 and a body containing Ok in exactly this
    // case; text around it does no harm. Neither half is enough alone: 200 with OK fails, and so
    // does 500 with Ok.
    struct Caso {
        int status;
        QByteArray corpo;
        bool avviato;
    } casi[] = {{200, "Ok", true},  {200, "Job Ok, partito", true},
                {200, "ok", false}, {200, "OK", false},
                {500, "Ok", false}, {0, "", false},
                {200, "", false}};
    for (const Caso &c : casi) {
        platform::HttpResult r;
        r.status = c.status;
        r.body = c.corpo;
        EXPECT_EQ(JobAvviato(r), c.avviato) << c.status << " " << c.corpo.toStdString();
    }
}

class CensimentiErogazione : public zt::CensimentiDbTest {
protected:
    // Gives the whole table as one string, such as E1=0, sorted by point so that it can be
    // compared with a fixed text. group_concat cuts its result at a server limit, so this suits
    // small tables; the test with two workstations counts rows instead.
    QString stati()
    {
        return scalar(siteDb(), "select group_concat(concat(punto_erogazione_id, '=', progressivo) order by "
                                "punto_erogazione_id separator ' ') from punti_erogazione");
    }
    QString esportati()
    {
        // group_concat over no rows gives NULL; ifnull turns it into an empty string, the value
        // expected when nothing has been exported.
        return scalar(siteDb(), "select ifnull(group_concat(punto_erogazione_id order by punto_erogazione_id "
                                "separator ' '), '') from punti_erogazione where data_ora_esportazione is not null");
    }
};

TEST_F(CensimentiErogazione, TheGoldenExport)
{
    zt::CasoGolden caso;
    ASSERT_TRUE(zt::LeggiCaso(zt::testDataPath("tools/censimenti/punti_dulm"), "caso.txt", caso));
    semina(caso.percorso("prima.sql"));
    const EsitoPunti e = EsportaPuntiErogazione(caso.valore("progressivo"), cartella.path(), QDate(2024, 6, 7));
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.attaccati, 3);
    EXPECT_EQ(e.righe, 3);
    EXPECT_EQ(e.prese, 3);
    EXPECT_EQ(e.percorso, cartella.filePath(caso.valore("file")));
    bool crlf = false;
    EXPECT_EQ(righe(e.percorso, &crlf), zt::RigheDi(caso.percorso("atteso.csv")));
    EXPECT_TRUE(crlf);
    EXPECT_EQ(stati(), caso.valore("dopo"));
    EXPECT_EQ(esportati(), caso.valore("esportati"));
    // The final file must be the only one in the folder: nothing may remain under the name without
    // counts.
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{caso.valore("file")});
    // The shared scratch table is not used.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from tmp_export_prese_dulm"), "0");

    // The same counts again replace the file; a new point gives a second file beside it.
    ASSERT_TRUE(EsportaPuntiErogazione("58", cartella.path(), QDate(2024, 6, 7)).ok);
    // One file still means that the second run wrote the same counts, so points already exported
    // are written again as long as they belong to the work order.
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files).size(), 1);
    // E9 has no customer code, so it can join work order 58 only through its tap point P2, which
    // the work order already holds. That is why E grows from 3 to 4 while P stays 3.
    exec(siteDb(), "insert into punti_erogazione (punto_presa_id, punto_erogazione_id, progressivo) values "
                   "('P2', 'E9', 0)");
    const EsitoPunti secondo = EsportaPuntiErogazione("58", cartella.path(), QDate(2024, 6, 7));
    ASSERT_TRUE(secondo.ok);
    EXPECT_EQ(secondo.righe, 4);
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{caso.valore("file"), "export_punti_presa_erogazione_lav58_20240607_E4_P3.csv"}));
}

// No delivery point: the header alone, E and P 0.
TEST_F(CensimentiErogazione, AWorkOrderWithoutPoints)
{
    const EsitoPunti e = EsportaPuntiErogazione("58", cartella.path(), QDate(2024, 6, 7));
    // Unlike the activity report, an export with nothing to write succeeds and gives no warning.
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(QFileInfo(e.percorso).fileName(), "export_punti_presa_erogazione_lav58_20240607_E0_P0.csv");
    EXPECT_EQ(righe(e.percorso), QStringList{IntestazionePunti});
}

// The console's branch: the question, the box, and the photo job on one installation only.
TEST_F(CensimentiErogazione, TheConsoleAndThePhotoJob)
{
    Registra();
    // Customer code 1001 is the link: the reading puts it in work order 58, and the free point E1
    // below carries the same code, so the export attaches it.
    exec(siteDb(), "insert into letture (id, progressivo, sequenza, stato, codice_utente) values (1, 58, 1, 'LET', "
                   "1001)");
    exec(siteDb(), "insert into punti_presa (punto_presa_id) values ('P1')");
    exec(siteDb(), "insert into punti_erogazione (punto_presa_id, punto_erogazione_id, codice_utente, progressivo) "
                   "values ('P1', 'E1', '1001', 0)");
    contratto("DULM_2022");
    main_prg::LavorazioneCorrente = "58";
    main_prg::Sede_id = "4";
    // The name holds for all the cases below: the first run attaches E1, and the later ones find
    // it attached and count it again.
    const QString file =
        "export_punti_presa_erogazione_lav58_" + QDate::currentDate().toString("yyyyMMdd") + "_E1_P1.csv";
    // An empty risposte leaves the server script to its default answer, which counts as a started
    // job. The other two answers each break one half of the rule: ok in lower case with status
    // 200, and Ok with status 500. A null ultimo means that no job is expected.
    struct Caso {
        const char *azienda;
        QStringList risposte;
        bool foto;
        const char *ultimo;
    } casi[] = {
        {"DULM", {}, false, nullptr},
        {"LINEA_BULMO",
         {},
         true,
         "Job avviato, la conclusione verrà notificata con una mail da zux-job all'indirizzo di posta predefinito"},
        {"LINEA_BULMO", {"export=200:ok, in coda"}, true, "Job non avviato, contattare l'assistenza"},
        {"LINEA_BULMO", {"export=500:Ok"}, true, "Job non avviato, contattare l'assistenza"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE((c.azienda + c.risposte.join("")).toStdString());
        zt::LocalServer web(zt::testDataPath("tools/censimenti_server.py"), c.risposte);
        ASSERT_TRUE(web.ok());
        main_prg::ftp_host = web.url("/");
        main_prg::Azienda = c.azienda;
        port.clear();
        port.answerYes();
        // The photo job has a question of its own, asked after the export's, so the answers are
        // queued in that order.
        if (c.foto)
            port.answerYes();
        {
            // The console's procedure is a run: a job not started marks it, whatever closes it.
            const main_prg::CorsaUnMessaggio corsa;
            funzioni_speciali::Chiama("report_censimenti_prese");
            // An installation without the photo job has nothing that can fail, so it counts as
            // started: DULM gives true by the first half, LINEA_BULMO with the default answer by
            // the second.
            const bool avviato = !c.foto || c.risposte.isEmpty();
            EXPECT_EQ(corsa.Fallita(), !avviato) << corsa.Guasto().toStdString();
            EXPECT_EQ(corsa.Guasto().contains("Job non avviato"), !avviato) << corsa.Guasto().toStdString();
        }
        // The saved-file box must appear even when the job then fails. It is searched for among
        // all the messages, because the job's own box may come after it.
        EXPECT_TRUE(port.saw("", "Il file " + file + " è stato salvato nella cartella " + main_prg::DirPrg))
            << port.dump().toStdString();
        if (c.ultimo) {
            EXPECT_EQ(port.lastMessageText(), c.ultimo);
            EXPECT_EQ(richieste(web), QStringList{"/api/legacy/prese/photos/export?sede_id=4&progressivo=58 tok-7"});
        } else {
            EXPECT_TRUE(richieste(web).isEmpty());
        }
    }
    // No: nothing changes.
    exec(siteDb(), "update punti_erogazione set progressivo = 0, data_ora_esportazione = null");
    port.clear();
    port.answerNo();
    funzioni_speciali::Chiama("report_censimenti_prese");
    EXPECT_EQ(stati(), "E1=0");
    EXPECT_EQ(esportati(), "");
}

namespace {
const char *const variabileFiglio = "ZUX_FIGLIO_EROGAZIONE";
constexpr int Prese = 200;
} // namespace

// The child's half of the test with two workstations. In a normal run the variable is not set and
// the test skips itself; as a child it reports that it is ready, waits for a line, exports work
// order 59 and prints its count.
TEST_F(CensimentiErogazione, Figlio)
{
    if (!qEnvironmentVariableIsSet(variabileFiglio))
        GTEST_SKIP() << "run by the other tests as a child process";
    std::printf("PRONTO\n");
    // Output to a pipe is held in a buffer, so without the flush the parent could wait for a word
    // that has not left this process.
    std::fflush(stdout);
    char riga[16];
    // Blocks until the parent sends a line, so that start-up time is spent before the two exports
    // begin.
    ASSERT_TRUE(std::fgets(riga, sizeof riga, stdin));
    const EsitoPunti e = EsportaPuntiErogazione("59", cartella.path(), QDate(2024, 6, 7));
    // Printed before the check, so the parent gets the number even when the export fails; the
    // failure itself reaches it through the exit code.
    std::printf("RIGHE %d\n", e.righe);
    std::fflush(stdout);
    EXPECT_TRUE(e.ok) << e.testo.toStdString();
}

// Two workstations export two work orders whose customers share every tap point: each free point
// joins exactly one of them (the first to attach takes the siblings too), and the two files list
// every point once.
TEST_F(CensimentiErogazione, TwoWorkstationsTwoWorkOrders)
{
    QStringList letture, punti, prese;
    for (int i = 1; i <= Prese; ++i) {
        // For i = 1 this gives reading 1 of work order 58 with customer 100001, and reading 10001
        // of work order 59 with customer 200001. The offset of 10000 keeps the ids apart as long
        // as Prese stays below it.
        letture << QString("(%1, 58, %1, 'LET', %2), (%3, 59, %1, 'LET', %4)")
                       .arg(i)
                       .arg(100000 + i)
                       .arg(i + 10000)
                       .arg(200000 + i);
        // Each tap point gets three free points: EA belongs to the customer of 58, EB to the
        // customer of 59, and EF to nobody. Either work order can therefore claim all three, one
        // by customer and the others as siblings.
        punti << QString("('P%1', 'EA%1', '%2', 0), ('P%1', 'EB%1', '%3', 0), ('P%1', 'EF%1', '', 0)")
                     .arg(i)
                     .arg(100000 + i)
                     .arg(200000 + i);
        prese << QString("('P%1')").arg(i);
    }
    exec(siteDb(), "insert into letture (id, progressivo, sequenza, stato, codice_utente) values " + letture.join(","));
    exec(siteDb(), "insert into punti_erogazione (punto_presa_id, punto_erogazione_id, codice_utente, progressivo) "
                   "values " +
                       punti.join(","));
    exec(siteDb(), "insert into punti_presa (punto_presa_id) values " + prese.join(","));

    QProcess figlio;
    QByteArray uscita = AvviaFiglio(figlio, variabileFiglio, "1", "CensimentiErogazione.Figlio");
    ASSERT_TRUE(uscita.contains("PRONTO")) << uscita.toStdString();
    // The child is released only after it has said PRONTO, and this process starts its own export
    // at once, so that the two runs can overlap.
    Via(figlio);
    const EsitoPunti e = EsportaPuntiErogazione("58", cartella.path(), QDate(2024, 6, 7));
    ASSERT_TRUE(figlio.waitForFinished(300000));
    // AvviaFiglio has already taken the output up to PRONTO; the count comes later and is added
    // here.
    uscita += figlio.readAll();
    EXPECT_EQ(figlio.exitCode(), 0) << uscita.toStdString();
    ASSERT_TRUE(e.ok) << e.testo.toStdString();

    // Every point joined one work order or the other, and the two files share none and miss none.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from punti_erogazione where progressivo = 0"), "0");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from punti_erogazione where progressivo in (58, 59)"),
              QString::number(3 * Prese));
    const int delFiglio = NumeroDelFiglio(uscita, "RIGHE");
    ASSERT_GE(delFiglio, 0) << uscita.toStdString();
    // With 200 tap points the two counts must add up to 600: a point written twice would give
    // more, a lost one less.
    EXPECT_EQ(e.righe + delFiglio, 3 * Prese) << e.righe << " + " << delFiglio;
    EXPECT_EQ(QString::number(e.righe),
              scalar(siteDb(), "select count(*) from punti_erogazione where progressivo = 58"));
    // The first line is the header, so it is left out of the count.
    EXPECT_EQ(righe(e.percorso).size() - 1, e.righe);
}
