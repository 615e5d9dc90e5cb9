// The load of a notices file that is not recorded leaves the earlier rejects file byte for byte as it
// was, whichever of its file writes fails (a full disk): the earlier file waits aside under another
// name while the load is under way, and a copy a killed program left there goes back at the next load.
#include "fieldwork/notices/Avvisi_Consumi_File.h"
#include "platform/WriteProbe.h"
#include "shared/files/TestoAnsi.h"
#include "startup/MySql.h"
#include "support/ProgramDb.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace avvisi_consumi;

namespace {

const QDateTime Quando(QDate(2025, 3, 3), QTime(14, 5, 9));

// A notice; one without its contact is set aside.
QString riga(int sequenza, const QString &contatto)
{
    return QStringList{"SOMBREL_SPA", "SEDE UNO",   "REPORT_7.csv", "40",         QString::number(sequenza),
                       "880001",      "58",         "M1",           "ROSSI",      "VIA ROMA",
                       "3",           "",           "CENTRO",       "PAVIA",      "AN",
                       "1200",        "01/03/2025", "900",          "01/12/2024", "2",
                       contatto,      "300"}
        .join(';');
}

class ScritturaCortaAvvisi : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        PrimaDelCommit = nullptr;
        c = CartelleAvvisi(cartella.path());
        ASSERT_TRUE(PreparaCartelle(c));
        scartati = c.scartati + NomeScartati(nome);
        ASSERT_TRUE(QDir().mkpath(c.scartati));
        exec(siteDb(), "delete from avvisi_consumi_anomali");
    }
    void TearDown() override
    {
        PrimaDelCommit = nullptr;
        zt::ProgramDbTest::TearDown();
    }
    // The commit refused: the zip and the rejects are written, a statement fails.
    static void rifiutaIlCommit()
    {
        PrimaDelCommit = [] { (void)MySql::Esegui(1, "select x from tabella_che_non_esiste", {}, "prova"); };
    }
    QStringList nelleCartelle() const { return QDir(c.scartati).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir cartella;
    Cartelle c;
    const QString nome = "REPORT_7.csv";
    QString scartati; // this file's rejects
    const QByteArray vecchio = "VECCHIO\r\n";
    const QByteArray file =
        importazione::AdAnsi(QStringList{Intestazione22, riga(1, "a@b.it"), riga(2, "")}.join("\r\n") + "\r\n");
    const QByteArray senzaScartati = importazione::AdAnsi(Intestazione22 + "\r\n" + riga(3, "a@b.it") + "\r\n");
};

} // namespace

TEST_F(ScritturaCortaAvvisi, GliScartatiDiPrimaRestanoComErano)
{
    const QString tenuto = scartati + ".precedente";
    const QString nonRegistrato = "Il caricamento non è stato registrato, nessuna riga è stata caricata";
    const QString nonScritti =
        "Il file degli scartati " + scartati + " non si può scrivere: nessuna riga è stata caricata";
    const QString nonRimessi = "Il file degli scartati " + scartati + " non si può rimettere com'era";
    const QString nonArchiviato = "Errore archiviazione file : " + nome;
    struct Caso {
        qint64 guasto; // the load's file write that fails, by its number; 0 none
        const char *scrittore;
        const QString &testo; // how the load's box begins
    };
    const Caso casi[] = {
        {0, "", nonRegistrato},                 // the commit refused alone
        {1, "ZipWriter::write", nonArchiviato}, // the zip, before anything else
        {2, "renameFile", nonScritti},          // the earlier rejects aside
        {3, "ConfermaSalvataggio", nonScritti}, // this load's rejects
        {4, "replaceFile", nonRegistrato},      // the earlier rejects back
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.guasto);
        for (const QString &f : nelleCartelle())
            QFile::remove(c.scartati + f);
        ASSERT_TRUE(zt::writeFile(scartati, vecchio));
        ASSERT_TRUE(zt::writeFile(c.arrivo + nome, file));
        EsitoCaricamento e;
        {
            platform::writeprobe::Watch w;
            w.failAt(k.guasto);
            rifiutaIlCommit();
            e = CaricaFile(c, nome, Quando);
            EXPECT_EQ(w.failed().writer, k.scrittore);
        }
        PrimaDelCommit = nullptr;
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.stato, EsitoCaricamento::Stato::NonRegistrato);
        EXPECT_TRUE(e.testo.startsWith(k.testo)) << e.testo.toStdString();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from avvisi_consumi_anomali"), "0");
        EXPECT_EQ(zt::readFile(c.arrivo + nome), file);
        EXPECT_FALSE(QFileInfo::exists(c.archivio + NomeArchivio(nome, Quando)));
        if (k.guasto == 4) {
            // Not put back: told, the earlier bytes whole aside, this load's rejects at their place.
            EXPECT_TRUE(e.testo.contains(nonRimessi +
                                         ": contiene gli scartati di questo caricamento non registrato; "
                                         "quelli di prima sono in " +
                                         tenuto))
                << e.testo.toStdString();
            EXPECT_EQ(zt::readFile(tenuto), vecchio);
            EXPECT_TRUE(zt::readFile(scartati).startsWith(importazione::AdAnsi(riga(2, ""))));
            // The next load, not recorded either, puts them back.
            rifiutaIlCommit();
            EXPECT_FALSE(CaricaFile(c, nome, Quando).ok);
            PrimaDelCommit = nullptr;
        } else {
            EXPECT_FALSE(e.testo.contains(nonRimessi)) << e.testo.toStdString();
        }
        EXPECT_EQ(zt::readFile(scartati), vecchio);
        EXPECT_EQ(nelleCartelle(), QStringList{NomeScartati(nome)});
    }
}

// Recorded, the load's rejects take the place of the earlier ones, and no copy is left. A copy a
// program killed before its commit left aside is the rejects file as it was before that load, which
// the server rolled back: the next load puts it back, and writes its own rejects over it only when it
// has lines to set aside.
TEST_F(ScritturaCortaAvvisi, LaCopiaLasciataDaUnCaricamentoInterrottoTornaAlSuoPosto)
{
    const QString tenuto = scartati + ".precedente";
    struct Caso {
        const char *nome;
        bool lasciata; // a killed load's copy aside, its own rejects at their place
        const QByteArray &caricato;
        bool nuoviScartati; // the rejects file after the load is this load's
    };
    const Caso casi[] = {
        {"recorded, lines set aside", false, file, true},
        {"after a killed load, lines set aside", true, file, true},
        {"after a killed load, nothing set aside", true, senzaScartati, false},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        exec(siteDb(), "delete from avvisi_consumi_anomali");
        for (const QString &f : nelleCartelle())
            QFile::remove(c.scartati + f);
        ASSERT_TRUE(zt::writeFile(k.lasciata ? tenuto : scartati, vecchio));
        if (k.lasciata) {
            ASSERT_TRUE(zt::writeFile(scartati, "SCARTATI DEL CARICAMENTO INTERROTTO\r\n"));
        }
        ASSERT_TRUE(zt::writeFile(c.arrivo + nome, k.caricato));
        const EsitoCaricamento e = CaricaFile(c, nome, Quando);
        EXPECT_TRUE(e.ok) << e.testo.toStdString();
        EXPECT_TRUE(e.scartatiPrecedenti.isEmpty());
        EXPECT_EQ(scalar(siteDb(), "select count(*) from avvisi_consumi_anomali"), "1");
        EXPECT_EQ(nelleCartelle(), QStringList{NomeScartati(nome)});
        if (k.nuoviScartati) {
            EXPECT_EQ(zt::readFile(scartati), importazione::AdAnsi(riga(2, "")) + "\r\n");
        } else {
            EXPECT_EQ(zt::readFile(scartati), vecchio);
        }
    }
}

TEST_F(ScritturaCortaAvvisi, GliScartatiNonRimessiSonoDetti)
{
    // No earlier rejects file, and this load's cannot be removed.
    QFile::remove(scartati);
    ASSERT_TRUE(zt::writeFile(c.arrivo + nome, file));
    // A folder that holds a file takes the place of this load's rejects file, and the commit is refused.
    PrimaDelCommit = [&] {
        QFile::remove(scartati);
        QDir().mkpath(scartati);
        (void)zt::writeFile(scartati + "/dentro", "x");
        (void)MySql::Esegui(1, "select x from tabella_che_non_esiste", {}, "prova");
    };
    const EsitoCaricamento e = CaricaFile(c, nome, Quando);
    PrimaDelCommit = nullptr;
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.stato, EsitoCaricamento::Stato::NonRegistrato);
    EXPECT_TRUE(e.testo.startsWith("Il caricamento non è stato registrato, nessuna riga è stata caricata"))
        << e.testo.toStdString();
    EXPECT_TRUE(e.testo.contains("Il file degli scartati " + scartati +
                                 " non si può rimettere com'era: contiene gli scartati di questo caricamento "
                                 "non registrato"))
        << e.testo.toStdString();
    EXPECT_FALSE(e.testo.contains("quelli di prima")) << e.testo.toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from avvisi_consumi_anomali"), "0");
    EXPECT_EQ(zt::readFile(c.arrivo + nome), file);
    EXPECT_FALSE(QFileInfo::exists(c.archivio + NomeArchivio(nome, Quando)));
    EXPECT_EQ(nelleCartelle(), QStringList{});
    EXPECT_TRUE(QDir(scartati).removeRecursively());
}
