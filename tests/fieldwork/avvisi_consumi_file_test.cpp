// SOMBREL_SPA's anomalous-consumption CSV files on the test databases: the check of a file, what
// each line becomes, the load (rejects file, refused lines, a file loaded whole or not at all), the
// archive, the move into the incoming folder, and two workstations (or a killed one) on one file.

#include "fieldwork/notices/Avvisi_Consumi_File.h"
#include "platform/Zip.h"
#include "shared/files/TestoAnsi.h"
#include "startup/MySql.h"
#include "support/ProgramDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace avvisi_consumi;

namespace {

// Its presence makes this process a child: SetUp takes its value as the data folder and leaves the
// table as it is, and the Figlio test runs instead of skipping.
const char *const variabileFiglio = "ZUX_FIGLIO_AVVISI_CSV"; // the child's data folder
// One fixed time for the loads, so that names and dates can be checked exactly: the archive name
// starts with 20250303_140509 and data_importazione reads 03/03/2025.
const QDateTime Quando(QDate(2025, 3, 3), QTime(14, 5, 9));

// A line of 22 fields; `modifica` changes fields by position.
QString riga(int sequenza, const QList<std::pair<int, QString>> &modifica = {})
{
    // Left unchanged, the line is a good one. Positions count from 0: 1 is the branch, 3 the work
    // order, 4 the sequence, 5 the PDR, 6 the customer code, 19 the notice mode, 20 the contact.
    QStringList c{"SOMBREL_SPA",
                  "SEDE UNO",
                  "REPORT_0312.csv",
                  "40",
                  QString::number(sequenza),
                  "880001",
                  "58",
                  "M" + QString::number(sequenza),
                  "ROSSI ANNA",
                  "VIA ROMA",
                  "3",
                  "",
                  "CENTRO",
                  "PAVIA",
                  "AN",
                  "1200",
                  "01/03/2025",
                  "900",
                  "01/12/2024",
                  "2",
                  "a@b.it",
                  "300"};
    for (const auto &[p, v] : modifica) {
        // A position past the end first grows the line with empty fields: position 24 on 22 fields
        // adds three, 22 to 24, and then sets the last.
        while (c.size() <= p)
            c << QString();
        c[p] = v;
    }
    return c.join(';');
}

// Replaces what the file held; an empty list leaves a file of zero bytes. The ASSERT returns from
// this helper only, so the calling test goes on with the failure recorded.
void scrivi(const QString &percorso, const QStringList &righe)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QString &r : righe)
        f.write(importazione::AdAnsi(r) + "\r\n");
}

// RighePerInsert and PrimaDelCommit are globals of the load, so SetUp puts them back before each
// test, even after one that an ASSERT ended early. A child started by figlio runs this same
// fixture on its parent's folder and databases.
class AvvisiConsumiFile : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        RighePerInsert = 500;
        PrimaDelCommit = nullptr;
        const QString base =
            qEnvironmentVariableIsSet(variabileFiglio) ? qEnvironmentVariable(variabileFiglio) : cartella_.path();
        c = CartelleAvvisi(base);
        ASSERT_TRUE(PreparaCartelle(c));
        // The parent has emptied the table before it starts a child. Emptied again by the child,
        // it would lose the rows of the other load, or wait on them.
        if (!qEnvironmentVariableIsSet(variabileFiglio))
            exec(siteDb(), "delete from avvisi_consumi_anomali");
    }
    void TearDown() override
    {
        // A test that stops early can leave a child blocked on its input, so those still running
        // are ended before the base class closes down.
        for (auto &f : figli_)
            if (f->state() != QProcess::NotRunning) {
                f->kill();
                f->waitForFinished();
            }
        zt::ProgramDbTest::TearDown();
    }
    QString q(const QString &sql) { return scalar(siteDb(), sql); }
    // Starts this same test program again and returns once it is running, not once it has loaded.
    // The process stays owned by figli_, and the reference holds when another child is added,
    // since the vector moves pointers, not processes.
    QProcess &figlio(const QString &comando)
    {
        figli_.push_back(std::make_unique<QProcess>());
        QProcess &p = *figli_.back();
        // setProcessEnvironment replaces the whole environment, so the child's starts as a copy of
        // this one.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(variabileFiglio, cartella_.path());
        env.insert("ZUX_FIGLIO_COMANDO", comando);
        env.insert("ZUX_TEST_DATABASES", dbs()->main + " " + dbs()->site);
        p.setProcessEnvironment(env);
        p.setProgram(QCoreApplication::applicationFilePath());
        // Without the filter the child would run the other tests too, and some of those start
        // children of their own.
        p.setArguments({"--gtest_filter=AvvisiConsumiFile.Figlio"});
        p.start();
        EXPECT_TRUE(p.waitForStarted());
        return p;
    }
    // `uscita` belongs to the caller and keeps growing over the calls, so a text split between two
    // reads is still found, and one already read returns at once. A process that ends without the
    // text gives false.
    static bool attendi(QProcess &p, QByteArray &uscita, const char *testo)
    {
        while (!uscita.contains(testo)) {
            if (!p.waitForReadyRead(120000) && p.state() == QProcess::NotRunning)
                break;
            uscita += p.readAllStandardOutput();
        }
        return uscita.contains(testo);
    }
    // The file both workstations load: 1200 notices.
    void fileDiDuePostazioni()
    {
        // At 500 lines per insert the 1200 notices take three inserts, of 500, 500 and 200, so
        // keeping the file whole depends on the transaction and not on a single statement.
        QStringList righe{Intestazione22};
        for (int i = 1; i <= 1200; ++i)
            righe << riga(i);
        scrivi(c.arrivo + "REPORT_D.csv", righe);
    }
    QTemporaryDir cartella_;
    Cartelle c;
    std::vector<std::unique_ptr<QProcess>> figli_;
};

} // namespace

TEST(AvvisiConsumiNomi, ScartatiEArchivio)
{
    // REPORT in the name gives way to SCARTATI; a name without it comes back as it is.
    EXPECT_EQ(NomeScartati("REPORT_0312.csv"), "SCARTATI_0312.csv");
    EXPECT_EQ(NomeScartati("utenti marzo.csv"), "utenti marzo.csv");
    EXPECT_EQ(NomeArchivio("REPORT_0312.csv", QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9))),
              "20250303_140509_REPORT_0312.zip");
    // The folders end with a slash, which the tests rely on when they append a bare file name.
    const Cartelle c = CartelleAvvisi("/dati/zux");
    EXPECT_EQ(c.arrivo, "/dati/zux/AVVISI/");
    EXPECT_EQ(c.archivio, "/dati/zux/AVVISI/BACKUP/");
    EXPECT_EQ(c.scartati, "/dati/zux/AVVISI/Scartati/");
}

TEST(AvvisiConsumiRighe, OgniRigaHaIlSuoDestino)
{
    struct Caso {
        const char *nome;
        QString riga;
        Riga tipo;
        int valori;
    };
    // Three outcomes keep a line out: Corta for fewer than 22 fields, Scartata for a notice mode
    // of 0 or blank or a blank contact, Rifiutata for a numeric field that is empty or not wholly
    // a number. So "12A" and "5.8" are refused, not cut to 12 and 5.
    const Caso casi[] = {
        {"21 fields: skipped", QStringList(riga(1).split(';').mid(0, 21)).join(';'), Riga::Corta, 0},
        {"22 fields", riga(1), Riga::Buona, 22},
        {"25 fields: the route, the rest ignored", riga(1) + ";G07;x;y", Riga::Buona, 23},
        {"notice mode 0", riga(1, {{19, "0"}}), Riga::Scartata, 0},
        {"blank notice mode", riga(1, {{19, " "}}), Riga::Scartata, 0},
        {"blank contact", riga(1, {{20, "  "}}), Riga::Scartata, 0},
        {"notice mode 1 with a contact", riga(1, {{19, "1"}, {20, "3331234567"}}), Riga::Buona, 22},
        {"work order not a number", riga(1, {{3, "40 or 1=1"}}), Riga::Rifiutata, 0},
        {"sequence not a number", riga(1, {{4, "12A"}}), Riga::Rifiutata, 0},
        {"empty PDR", riga(1, {{5, ""}}), Riga::Rifiutata, 0},
        {"customer code with a decimal", riga(1, {{6, "5.8"}}), Riga::Rifiutata, 0},
        {"notice mode not a number", riga(1, {{19, "E"}}), Riga::Rifiutata, 0},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        const RigaEsaminata r = EsaminaRiga(k.riga);
        EXPECT_EQ(r.tipo, k.tipo);
        EXPECT_EQ(r.valori.size(), k.valori);
    }
    // 24 fields come in: G07, at position 22, is kept as the route, and the x after it is dropped.
    const RigaEsaminata r = EsaminaRiga(riga(7) + ";G07;x");
    EXPECT_TRUE(r.conGiro);
    EXPECT_EQ(r.valori[22].toString(), "G07");
    EXPECT_EQ(r.valori[4].typeId(), QMetaType::LongLong) << "numbers are written as numbers";
    EXPECT_EQ(r.valori[9].toString(), "VIA ROMA");
    EXPECT_TRUE(EsaminaRiga(riga(1, {{4, "12A"}})).motivo.contains("sequenza"));
}

TEST_F(AvvisiConsumiFile, IlControlloDelFile)
{
    struct Caso {
        const char *nome;
        QString file, intestazione;
        bool ok;
        const char *testo;
    };
    // The header must match one of the two exactly, down to case and ending blanks, while the csv
    // ending may be in upper case.
    const Caso casi[] = {
        {"22-field header", "a.csv", Intestazione22, true, ""},
        {"23-field header, upper-case ending", "b.CSV", Intestazione23, true, ""},
        {"not a csv", "c.txt", Intestazione22, false, "dev'essere un csv!"},
        {"header in lower case", "d.csv", Intestazione22.toLower(), false, " non è valido!"},
        {"header with a blank more", "e.csv", Intestazione22 + " ", false, " non è valido!"},
        {"empty file", "f.csv", "", false, " non è valido!"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        const QString p = c.arrivo + k.file;
        // An empty header passed as a line would still write a CRLF; the empty list gives the file
        // of zero bytes.
        if (k.intestazione.isEmpty())
            scrivi(p, {});
        else
            scrivi(p, {k.intestazione, riga(1)});
        const esiti::Esito e = ControllaFile(p);
        EXPECT_EQ(e.ok, k.ok);
        if (!k.ok) {
            EXPECT_EQ(e.tipo, "!");
            EXPECT_TRUE(e.testo.contains(QString::fromUtf8(k.testo))) << e.testo.toStdString();
        }
    }
}

TEST_F(AvvisiConsumiFile, IlCaricamentoDiUnFile)
{
    // By line of the file: 2, 5 and 8 are good, 3 (mode 0) and 6 (blank contact) are set aside, 4
    // is short, 7 has the sequence 6B. Hence 3 inserted, 2 set aside and 1 refused; the short line
    // enters none of these counts. The apostrophe, backslash and accent must reach the table
    // unchanged.
    scrivi(c.arrivo + "REPORT_0312.csv",
           {Intestazione23, riga(1, {{9, "VIA DELL'ORTO"}, {8, "D\\ANGELO ÈVA"}}), riga(2, {{19, "0"}}),
            QStringList(riga(3).split(';').mid(0, 21)).join(';'), riga(4) + ";G07;x;y", riga(5, {{20, ""}}),
            riga(6, {{4, "6B"}}), riga(7, {{19, "1"}, {20, "3331234567"}})});
    const EsitoCaricamento e = CaricaFile(c, "REPORT_0312.csv", Quando);
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.stato, EsitoCaricamento::Stato::Caricato);
    EXPECT_EQ(e.inserite, 3);
    EXPECT_EQ(e.scartate, 2);
    ASSERT_EQ(e.rifiutate.size(), 1);
    EXPECT_EQ(e.rifiutate[0].riga, 7) << "the header is line 1";
    EXPECT_TRUE(TestoRifiutate(e.rifiutate).contains("riga 7: il campo sequenza"));
    // concat_ws leaves out SQL NULLs, so the NULL expected here is text held in stato, and the
    // empty place before it is a base_di_computo stored as an empty string. Sequence 4 has its
    // route, G07, there.
    EXPECT_EQ(q("select group_concat(concat_ws('|', nome_ditta, nome_file, lavorazione_id, sequenza, pdr, "
                "codice_utente, utente, indirizzo, modalita_preavviso, contatto_preavviso, consumo, base_di_computo, "
                "stato, data_importazione) order by id separator '#') from avvisi_consumi_anomali"),
              QString::fromUtf8("SOMBREL_SPA|REPORT_0312.csv|40|1|880001|58|D\\ANGELO ÈVA|VIA DELL'ORTO|2|a@b.it|300||"
                                "NULL|03/03/2025#"
                                "SOMBREL_SPA|REPORT_0312.csv|40|4|880001|58|ROSSI ANNA|VIA ROMA|2|a@b.it|300|G07|NULL|"
                                "03/03/2025#"
                                "SOMBREL_SPA|REPORT_0312.csv|40|7|880001|58|ROSSI ANNA|VIA ROMA|1|3331234567|300||NULL|"
                                "03/03/2025"));
    // The rejects, as they were read, in the client's code page.
    ASSERT_EQ(e.fileScartati, c.scartati + "SCARTATI_0312.csv");
    QFile s(e.fileScartati);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    // Just the two lines set aside, without a header: the refused line and the short one are not
    // in this file.
    EXPECT_EQ(s.readAll(), importazione::AdAnsi(riga(2, {{19, "0"}}) + "\r\n" + riga(5, {{20, ""}}) + "\r\n"));
    EXPECT_TRUE(QDir(c.backupScartati).exists());

    // Archived: one zip with the bare file, and the file gone from the incoming folder.
    EXPECT_FALSE(QFileInfo::exists(c.arrivo + "REPORT_0312.csv"));
    EXPECT_FALSE(e.restaInArrivo);
    ASSERT_EQ(e.archivio, c.archivio + "20250303_140509_REPORT_0312.zip");
    platform::ZipReader zip(e.archivio);
    ASSERT_TRUE(zip.open());
    const QList<platform::ZipEntry> voci = zip.entries();
    ASSERT_EQ(voci.size(), 1);
    EXPECT_EQ(voci[0].name, "REPORT_0312.csv");
}

TEST_F(AvvisiConsumiFile, UnFileRifiutatoOInterrottoRestaDoveE)
{
    // A refused header: nothing loaded, the file stays to be mended.
    scrivi(c.arrivo + "minuscolo.csv", {Intestazione22.toLower(), riga(1)});
    EsitoCaricamento e = CaricaFile(c, "minuscolo.csv", Quando);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.stato, EsitoCaricamento::Stato::FileRifiutato);
    EXPECT_EQ(e.tipo, "!");
    EXPECT_EQ(q("select count(*) from avvisi_consumi_anomali"), "0");
    EXPECT_TRUE(QFileInfo::exists(c.arrivo + "minuscolo.csv"));
    EXPECT_EQ(CaricaFile(c, "sparito.csv", Quando).stato, EsitoCaricamento::Stato::FileRifiutato);

    // One rejected line too many stops the load before anything is written.
    QStringList righe{Intestazione22, riga(1)};
    // From 0 to MassimoScartate included, which makes one line more than the limit.
    for (int i = 0; i <= MassimoScartate; ++i)
        righe << riga(100 + i, {{20, ""}});
    scrivi(c.arrivo + "REPORT_tanti.csv", righe);
    e = CaricaFile(c, "REPORT_tanti.csv", Quando);
    EXPECT_EQ(e.stato, EsitoCaricamento::Stato::Interrotto);
    EXPECT_EQ(e.tipo, "#");
    EXPECT_EQ(e.titolo, "Errore nel caricamento del file degli utenti con consumi anomali.");
    EXPECT_EQ(q("select count(*) from avvisi_consumi_anomali"), "0");
    EXPECT_FALSE(QFileInfo::exists(c.scartati + "SCARTATI_tanti.csv"));
    // One line fewer makes exactly MassimoScartate. The stopped load left its file in place, and
    // scrivi replaces it.
    righe.removeLast();
    scrivi(c.arrivo + "REPORT_tanti.csv", righe);
    e = CaricaFile(c, "REPORT_tanti.csv", Quando);
    EXPECT_TRUE(e.ok) << "exactly the most lines set aside is still a load";
    EXPECT_EQ(e.scartate, MassimoScartate);
    EXPECT_EQ(e.inserite, 1);
}

TEST_F(AvvisiConsumiFile, UnaRigaGiaCaricataRestaFuoriDaSola)
{
    // A load without rejects writes no rejects file.
    scrivi(c.arrivo + "REPORT_1.csv", {Intestazione22, riga(2)});
    EsitoCaricamento e = CaricaFile(c, "REPORT_1.csv", Quando);
    EXPECT_EQ(e.inserite, 1);
    EXPECT_TRUE(e.fileScartati.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(c.scartati + "SCARTATI_1.csv"));
    // A notice is held once per reading and branch: loaded again, that line is refused and reported,
    // and the lines around it in the same insert still go in.
    RighePerInsert = 3;
    scrivi(c.arrivo + "REPORT_2.csv", {Intestazione22, riga(1), riga(2), riga(3), riga(4)});
    e = CaricaFile(c, "REPORT_2.csv", Quando);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.inserite, 3);
    ASSERT_EQ(e.rifiutate.size(), 1);
    EXPECT_EQ(e.rifiutate[0].riga, 3);
    EXPECT_EQ(q("select group_concat(sequenza order by sequenza) from avvisi_consumi_anomali"), "1,2,3,4");
    // The same notice twice in one file (the branch as the table's key compares it): the first goes in.
    RighePerInsert = 500;
    // "sede uno " and "SEDE UNO" differ in case and an ending blank, yet count as one branch. With
    // 500 lines per insert both fall in one block, so a read of the table before the insert cannot
    // show the first.
    scrivi(c.arrivo + "REPORT_3.csv", {Intestazione22, riga(5), riga(5, {{1, "sede uno "}}), riga(6)});
    e = CaricaFile(c, "REPORT_3.csv", Quando);
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.inserite, 2);
    ASSERT_EQ(e.rifiutate.size(), 1);
    EXPECT_EQ(e.rifiutate[0].riga, 3);
    EXPECT_TRUE(e.rifiutate[0].motivo.contains("è già caricato")) << e.rifiutate[0].motivo.toStdString();
}

TEST_F(AvvisiConsumiFile, UnFileSceltoEntraNellaCartella)
{
    QTemporaryDir altrove;
    // From elsewhere: moved.
    scrivi(altrove.filePath("REPORT_9.csv"), {Intestazione22});
    EsitoSpostamento e = SpostaInArrivo(altrove.filePath("REPORT_9.csv"), c.arrivo);
    EXPECT_TRUE(e.ok);
    EXPECT_TRUE(QFileInfo::exists(c.arrivo + "REPORT_9.csv"));
    EXPECT_FALSE(QFileInfo::exists(altrove.filePath("REPORT_9.csv")));
    // Already in the incoming folder: left as it is, never deleted.
    e = SpostaInArrivo(c.arrivo + "REPORT_9.csv", c.arrivo);
    EXPECT_TRUE(e.ok);
    EXPECT_TRUE(e.giaInArrivo);
    EXPECT_TRUE(QFileInfo::exists(c.arrivo + "REPORT_9.csv"));
    // A waiting file of the same name is not overwritten, and the picked one stays.
    scrivi(altrove.filePath("REPORT_9.csv"), {Intestazione23});
    // The waiting file has the 22-field header and the picked one the 23-field header.
    // ControllaFile accepts both, so it is the first line, read below, that tells which of the two
    // is there.
    e = SpostaInArrivo(altrove.filePath("REPORT_9.csv"), c.arrivo);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(QFileInfo::exists(altrove.filePath("REPORT_9.csv")));
    EXPECT_EQ(ControllaFile(c.arrivo + "REPORT_9.csv").ok, true);
    QFile f(c.arrivo + "REPORT_9.csv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readLine().trimmed(), Intestazione22.toLatin1());
    EXPECT_EQ(FileInArrivo(c.arrivo), QStringList{"REPORT_9.csv"});
}

// The child: one workstation's load of the incoming folder's REPORT_D.csv; "ferma" waits before its
// commit until told to go on.
TEST_F(AvvisiConsumiFile, Figlio)
{
    if (!qEnvironmentVariableIsSet(variabileFiglio)) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    // The hook runs with the notices inserted and not yet committed, so a "ferma" child holds its
    // transaction open until a line arrives on its input or the input ends.
    if (qEnvironmentVariable("ZUX_FIGLIO_COMANDO") == u"ferma")
        PrimaDelCommit = [] {
            std::printf("FERMO\n");
            // Output to a pipe waits in a buffer: without the flush the parent would go on waiting
            // for a marker that has not left.
            std::fflush(stdout);
            char r[16];
            (void)std::fgets(r, sizeof r, stdin);
        };
    std::printf("PRONTO\n");
    std::fflush(stdout);
    const EsitoCaricamento e = CaricaFile(c, "REPORT_D.csv", Quando);
    // In order: 1 or 0 for ok, the notices inserted, the lines refused. "ESITO 1 0 1200" is a load
    // that went well and added nothing.
    std::printf("ESITO %d %d %d\n", int(e.ok), e.inserite, int(e.rifiutate.size()));
    std::fflush(stdout);
}

TEST_F(AvvisiConsumiFile, DuePostazioniCaricanoLoStessoFile)
{
    fileDiDuePostazioni();
    QProcess &a = figlio("ferma");
    QByteArray ua, ub;
    // From here a's 1200 notices are inserted but not committed, and its file is still in the
    // incoming folder.
    ASSERT_TRUE(attendi(a, ua, "FERMO\n")) << a.readAllStandardError().toStdString();
    QProcess &b = figlio("");
    ASSERT_TRUE(attendi(b, ub, "PRONTO\n"));
    // PRONTO is written before b's load begins. The pause gives b time to take up the file while a
    // still leaves it in the folder; a load of a file already gone would be refused, as with
    // sparito.csv above.
    QThread::msleep(500);
    a.write("VIA\n");
    ASSERT_TRUE(attendi(a, ua, "ESITO ")) << ua.toStdString();
    ASSERT_TRUE(attendi(b, ub, "ESITO ")) << ub.toStdString() << b.readAllStandardError().toStdString();
    EXPECT_TRUE(ua.contains("ESITO 1 1200 0")) << ua.toStdString();
    EXPECT_TRUE(ub.contains("ESITO 1 0 1200")) << "the second finds every notice already there: " << ub.toStdString();
    EXPECT_EQ(q("select count(*) from avvisi_consumi_anomali"), "1200");
}

TEST_F(AvvisiConsumiFile, UnaPostazioneUccisaNonLasciaMezzoFile)
{
    fileDiDuePostazioni();
    QProcess &a = figlio("ferma");
    QByteArray ua;
    ASSERT_TRUE(attendi(a, ua, "FERMO\n")) << a.readAllStandardError().toStdString();
    // The kill falls after the inserts and before the commit, so the server rolls back the whole
    // transaction once the connection is lost.
    a.kill();
    a.waitForFinished();
    // Looks up to 50 times, 200 ms apart, so for about 10 seconds, and leaves at the first count
    // of 0.
    for (int i = 0; i < 50 && q("select count(*) from avvisi_consumi_anomali") != u"0"; ++i)
        QThread::msleep(200);
    EXPECT_EQ(q("select count(*) from avvisi_consumi_anomali"), "0");
    ASSERT_TRUE(QFileInfo::exists(c.arrivo + "REPORT_D.csv"));
    const EsitoCaricamento e = CaricaFile(c, "REPORT_D.csv", Quando);
    EXPECT_EQ(e.inserite, 1200) << "loaded again, the file goes in whole";
}

TEST_F(AvvisiConsumiFile, UnFileDegliScartatiNonScrivibileNonCaricaNulla)
{
    // The second line is what makes the load need a rejects file: with the good line alone there
    // would be none to write, and the load would go through.
    scrivi(c.arrivo + "REPORT_5.csv", {Intestazione22, riga(1), riga(2, {{20, ""}})});
    // A folder where the rejects file goes: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(c.scartati + NomeScartati("REPORT_5.csv")));
    const EsitoCaricamento e = CaricaFile(c, "REPORT_5.csv", Quando);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.stato, EsitoCaricamento::Stato::NonRegistrato);
    EXPECT_TRUE(e.testo.contains("non si può scrivere")) << e.testo.toStdString();
    EXPECT_EQ(q("select count(*) from avvisi_consumi_anomali"), "0");
    EXPECT_TRUE(QFileInfo::exists(c.arrivo + "REPORT_5.csv"));
    EXPECT_FALSE(QFileInfo::exists(c.archivio + NomeArchivio("REPORT_5.csv", Quando)));
}

TEST_F(AvvisiConsumiFile, UnCommitRifiutatoLasciaLeCartelleComEErano)
{
    struct Caso {
        const char *nome;
        std::optional<QByteArray> scartatiPrima; // the rejects file before the load, if there was one
    };
    const Caso casi[] = {
        {"no rejects file before", std::nullopt},
        {"a rejects file of an earlier load", QByteArray("VECCHIO\r\n")},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        const QString scartati = c.scartati + NomeScartati("REPORT_6.csv");
        QFile::remove(scartati);
        if (k.scartatiPrima) {
            QFile f(scartati);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*k.scartatiPrima);
        }
        scrivi(c.arrivo + "REPORT_6.csv", {Intestazione22, riga(1), riga(2, {{20, ""}})});
        // A statement that fails once the zip and the rejects are written: the commit is refused.
        PrimaDelCommit = [] { (void)MySql::Esegui(1, "select x from tabella_che_non_esiste", {}, "prova"); };
        // The hook throws away the statement's result, yet the load must still end as not
        // recorded: one failed statement inside its transaction is enough.
        const EsitoCaricamento e = CaricaFile(c, "REPORT_6.csv", Quando);
        PrimaDelCommit = nullptr;
        EXPECT_EQ(e.stato, EsitoCaricamento::Stato::NonRegistrato) << e.testo.toStdString();
        EXPECT_EQ(q("select count(*) from avvisi_consumi_anomali"), "0");
        EXPECT_TRUE(QFileInfo::exists(c.arrivo + "REPORT_6.csv"));
        // The zip was already written when the hook ran, so its absence shows that the load took
        // it away again.
        EXPECT_FALSE(QFileInfo::exists(c.archivio + NomeArchivio("REPORT_6.csv", Quando)));
        ASSERT_EQ(QFileInfo::exists(scartati), k.scartatiPrima.has_value());
        if (k.scartatiPrima) {
            QFile f(scartati);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The earlier content must be back, not this load's line with sequence 2.
            EXPECT_EQ(f.readAll(), *k.scartatiPrima);
        }
    }
}
