// The swap of photos kept in the photo table, on the test database: the refusals that change
// nothing, the records and flags that change sides together, two workstations swapping the same
// pair at once (real processes), and the clean-up of the published copies on a loopback FTP server.

#include "photos/maintenance/InvertiFoto_Tabella.h"
#include "startup/Gestione_FTP.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "support/TriggerDiProva.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

const char *const variabileFiglio = "ZUX_FIGLIO_INVERTI_TABELLA";
constexpr int ScambiPerPostazione = 15;
const QDateTime Adesso(QDate(2024, 3, 5), QTime(9, 7, 3));

class InvertiTabella : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
        for (const char *c : {"flag_foto_4", "flag_foto_5", "flag_foto_6"})
            exec(siteDb(),
                 QString("alter table letture add column if not exists %1 tinyint(1) unsigned default 0").arg(c));
        if (qEnvironmentVariableIsSet(variabileFiglio))
            return; // the parent's rows
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from foto");
        exec(siteDb(), "insert into letture (id, lavorazione_id, progressivo, sequenza, pdr, stato, flag_foto_1, "
                       "flag_foto_2, flag_foto_3, flag_foto_4) values (501, 9, 9, 11, 1400, 'LET', 1, 1, 0, 1),"
                       "(502, 9, 9, 12, 1500, 'SPE', 0, 0, 1, 0),(503, 8, 8, 13, 1600, 'LET', 1, 0, 0, 0)");
        exec(siteDb(), "insert into foto (id, lavorazione_id, progressivo, sequenza, id_foto, Foto, "
                       "data_pubblicazione, scaricata, data_lettura) values "
                       "(1, 9, 9, 11, 1, 'a1', 20240101, 0, '01/01/2024'),(2, 9, 9, 11, 2, 'a2', 20240101, 0, NULL),"
                       "(3, 9, 9, 12, 3, 'b3', 20240102, 0, NULL),(4, 8, 8, 13, 1, 'c1', 20240103, 0, NULL),"
                       "(5, 8, 8, 11, 1, 'altra', 20240103, 0, NULL)");
    }
    void TearDown() override
    {
        if (Gestione_FTP::ConnessioneFtp->isConnected())
            Gestione_FTP::ConnessioneFtp->disconnect();
        main_prg::Azienda.clear();
        main_prg::ftp_host.clear();
        main_prg::ftp_user.clear();
        main_prg::ftp_password.clear();
        main_prg::Sede_Nome.clear();
        zt::ProgramDbTest::TearDown();
    }
    static foto::ScambioTabella scambio(const QString &a = "11", const QString &b = "12")
    {
        return {"9", "9", a, b, Adesso};
    }
    // The records by sequence, and each reading's flags 1 to 4.
    std::string stato()
    {
        return (scalar(siteDb(), "select group_concat(concat(id, ':', sequenza) order by id) from foto") + " | " +
                scalar(siteDb(), "select group_concat(concat(sequenza, '=', flag_foto_1, flag_foto_2, flag_foto_3, "
                                 "flag_foto_4) order by id) from letture"))
            .toStdString();
    }
};

TEST_F(InvertiTabella, RifiutiCheNonCambianoNulla)
{
    const std::string prima = stato();
    const struct {
        QString a, b, tipo, titolo, inizio;
    } casi[] = {
        {"", "12", "!", "Processo interrotto", "Non sono presenti i dati completi delle due utenze"},
        {"11", "1x", "!", "Processo interrotto", "Non sono presenti i dati completi delle due utenze"},
        {"11", "11", "#", "Impossibile Continuare", "I due PDR specificati non appartengono a due letture"},
        {"11", "13", "#", "Impossibile Continuare", "I due PDR specificati non appartengono a due letture"},
        {"11", "99", "#", "Impossibile Continuare", "I due PDR specificati non appartengono a due letture"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE((c.a + "/" + c.b).toStdString());
        const esiti::Esito e = foto::ScambiaInTabella(scambio(c.a, c.b));
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.tipo, c.tipo);
        EXPECT_EQ(e.titolo, c.titolo);
        EXPECT_TRUE(e.testo.startsWith(c.inizio)) << e.testo.toStdString();
        EXPECT_EQ(stato(), prima);
    }
    // A flag whose record the system has taken away already: fewer records than flags.
    exec(siteDb(), "delete from foto where id=2");
    const std::string senza = stato();
    const esiti::Esito e = foto::ScambiaInTabella(scambio());
    EXPECT_EQ(e.testo, "Le foto da scambiare sono ormai state processate dal sistema per cui si può solo invertirle "
                       "manualmente \r\nLav= 9\r\nSequenzaA= 11\r\nSequenzaB= 12");
    EXPECT_EQ(stato(), senza);
}

TEST_F(InvertiTabella, RecordEFlagCambianoLatoInsieme)
{
    const esiti::Esito e = foto::ScambiaInTabella(scambio(" 11 ", "12"));
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    // Photo 4 keeps its flag; the other work order's records stay where they are.
    EXPECT_EQ(stato(), "1:12,2:12,3:11,4:13,5:11 | 11=0011,12=1100,13=1000");
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(data_pubblicazione, '/', ora_pubblicazione, '/', "
                               "scaricata, '/', data_lettura) order by id) from foto where lavorazione_id=9"),
              "20240305/90703/1/,20240305/90703/1/,20240305/90703/1/");
    EXPECT_EQ(scalar(siteDb(), "select group_concat(Foto order by id) from foto where sequenza=12"), "a1,a2");
    // Swapped back, each reading has its own photos and flags again.
    ASSERT_TRUE(foto::ScambiaInTabella(scambio()).ok);
    EXPECT_EQ(stato(), "1:11,2:11,3:12,4:13,5:11 | 11=1101,12=0010,13=1000");
}

TEST_F(InvertiTabella, UnPassoCheFallisceLasciaTutto)
{
    const std::string prima = stato();
    // The last statement, the flags of A, fails: the records moved before it go back too.
    zt::TriggerDiProva t(siteDb(), "rifiuta_flag_a",
                         "before update on letture for each row begin if new.sequenza = 11 then signal sqlstate "
                         "'45000' set message_text='rifiutato dalla prova'; end if; end");
    const esiti::Esito e = foto::ScambiaInTabella(scambio());
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.titolo, "Errore");
    EXPECT_TRUE(e.testo.contains("rifiutato dalla prova")) << e.testo.toStdString();
    EXPECT_EQ(stato(), prima);
}

TEST_F(InvertiTabella, Figlio)
{
    if (!qEnvironmentVariableIsSet(variabileFiglio))
        GTEST_SKIP() << "run by the other tests as a child process";
    std::printf("PRONTO\n");
    std::fflush(stdout);
    char riga[16];
    ASSERT_TRUE(std::fgets(riga, sizeof riga, stdin));
    int riusciti = 0;
    for (int i = 0; i < ScambiPerPostazione; ++i) {
        const esiti::Esito e = foto::ScambiaInTabella(scambio());
        riusciti += e.ok;
        if (!e.ok)
            std::printf("RIFIUTO %s\n", qPrintable(e.testo));
    }
    std::printf("RIUSCITI %d\n", riusciti);
    std::fflush(stdout);
}

TEST_F(InvertiTabella, DuePostazioniScambianoLaStessaCoppia)
{
    QProcess figlio;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variabileFiglio, "1");
    env.insert("ZUX_TEST_DATABASES", dbs()->main + " " + dbs()->site);
    figlio.setProcessEnvironment(env);
    figlio.setProgram(QCoreApplication::applicationFilePath());
    figlio.setArguments({"--gtest_filter=InvertiTabella.Figlio"});
    figlio.start();
    QByteArray uscita;
    while (!uscita.contains("PRONTO") && figlio.waitForReadyRead(120000))
        uscita += figlio.readAllStandardOutput();
    ASSERT_TRUE(uscita.contains("PRONTO")) << uscita.toStdString();
    figlio.write("via\n");
    figlio.waitForBytesWritten();
    // One more here: an odd number of swaps leaves the pair swapped.
    int riusciti = 0;
    for (int i = 0; i <= ScambiPerPostazione; ++i)
        riusciti += foto::ScambiaInTabella(scambio()).ok;
    ASSERT_TRUE(figlio.waitForFinished(300000));
    uscita += figlio.readAll();
    EXPECT_EQ(figlio.exitCode(), 0) << uscita.toStdString();
    const int i = int(uscita.indexOf("RIUSCITI "));
    ASSERT_GE(i, 0) << uscita.toStdString();
    riusciti += uscita.mid(i + 9, uscita.indexOf('\n', i) - i - 9).trimmed().toInt();
    // Each swap went through whole: the records and the flags of a reading stay together.
    EXPECT_EQ(riusciti, 2 * ScambiPerPostazione + 1) << uscita.toStdString();
    EXPECT_EQ(stato(), riusciti % 2 ? "1:12,2:12,3:11,4:13,5:11 | 11=0011,12=1100,13=1000"
                                    : "1:11,2:11,3:12,4:13,5:11 | 11=1101,12=0010,13=1000");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from foto where data_lettura='REVERSE'"), "0");
}

TEST_F(InvertiTabella, CopieFtpTolteSoloDellaLettura)
{
    EXPECT_EQ(foto::CartellaFtpFotoLettura("GPS", "Nord", "9", "45678"),
              "/public/www/ZUX_4/foto/gps_nord/lav_000009/000000/40000/5000/600/");
    EXPECT_EQ(foto::PrefissoFtpFotoLettura("9", "11"), "000009_000011");
    EXPECT_EQ(foto::HostFtpFoto("http://ftp.sito.it/"), "ftp.sito.it");

    QTemporaryDir radice;
    const QString cartella = radice.path() + "/public/www/ZUX_4/foto/gps_nord/lav_000009/000000/00000/0000/000/";
    ASSERT_TRUE(QDir().mkpath(cartella));
    for (const char *nome : {"000009_000011_1.jpg", "000009_000011_2_20240101.jpg", "000009_000012_1.jpg", "altro.jpg"})
        QFile(cartella + nome).open(QIODevice::WriteOnly);
    zt::LocalServer s(zt::testDataPath("platform/ftp_server.py"), {"utente", "segreta-31", radice.path()});
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    main_prg::Azienda = "GPS";
    main_prg::Sede_Nome = "Nord";
    main_prg::ftp_host = "http://127.0.0.1:" + QString::number(s.port()) + "/";
    main_prg::ftp_user = "utente";
    main_prg::ftp_password = "segreta-31";
    zt::LogCatturato log;
    EXPECT_EQ(foto::CANCELLA_FOTO_FTP("9", "11"), 2);
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files, QDir::Name), QStringList({"000009_000012_1.jpg", "altro.jpg"}));
    EXPECT_EQ(foto::CANCELLA_FOTO_FTP("9", "45678"), -1); // no folder: nothing to remove
    main_prg::ftp_password = "sbagliata-31";
    EXPECT_EQ(foto::CANCELLA_FOTO_FTP("9", "12"), -1);
    EXPECT_TRUE(QFile::exists(cartella + "000009_000012_1.jpg"));
    EXPECT_TRUE(log.testo().contains("### Errore connessione FTP")) << log.testo().toStdString();
    EXPECT_FALSE(log.testo().contains("segreta-31"));
    EXPECT_FALSE(log.testo().contains("sbagliata-31"));
}

} // namespace
