// The load of a notices file whose commit fails puts the earlier rejects file back; that write cut
// short (fewer bytes written than asked, as a full disk leaves it) is told in the load's box and
// leaves no cut file.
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
        ASSERT_TRUE(QDir().mkpath(c.scartati));
        exec(siteDb(), "delete from avvisi_consumi_anomali");
    }
    void TearDown() override
    {
        PrimaDelCommit = nullptr;
        zt::ProgramDbTest::TearDown();
    }
    QTemporaryDir cartella;
    Cartelle c;
};

} // namespace

TEST_F(ScritturaCortaAvvisi, GliScartatiNonRimessiSonoDetti)
{
    const QString nome = "REPORT_7.csv";
    const QString scartati = c.scartati + NomeScartati(nome);
    const QByteArray vecchio = "VECCHIO\r\n";
    const QByteArray file =
        importazione::AdAnsi(QStringList{Intestazione22, riga(1, "a@b.it"), riga(2, "")}.join("\r\n") + "\r\n");
    struct Caso {
        const char *nome;
        bool prima;    // an earlier rejects file, that the load's is to give way to
        qint64 taglio; // the write that puts the earlier rejects back, cut or not
        bool bloccato; // this load's rejects file cannot be removed
        bool rimessi;
    };
    const Caso casi[] = {
        {"put back", true, 0, false, true},
        {"put back short", true, 1, false, false},
        {"not removed", false, 0, true, false},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        QFile::remove(scartati);
        if (k.prima) {
            ASSERT_TRUE(zt::writeFile(scartati, vecchio));
        }
        ASSERT_TRUE(zt::writeFile(c.arrivo + nome, file));
        platform::writeprobe::Watch w;
        // The zip and the rejects are written; the commit is refused.
        PrimaDelCommit = [&] {
            w.shortAt(k.taglio);
            if (k.bloccato) {
                // A folder that holds a file takes the place of this load's rejects file.
                QFile::remove(scartati);
                QDir().mkpath(scartati);
                (void)zt::writeFile(scartati + "/dentro", "x");
            }
            (void)MySql::Esegui(1, "select x from tabella_che_non_esiste", {}, "prova");
        };
        const EsitoCaricamento e = CaricaFile(c, nome, Quando);
        PrimaDelCommit = nullptr;
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.stato, EsitoCaricamento::Stato::NonRegistrato);
        EXPECT_TRUE(e.testo.startsWith("Il caricamento non è stato registrato, nessuna riga è stata caricata"))
            << e.testo.toStdString();
        EXPECT_EQ(e.testo.contains("Il file degli scartati " + scartati + " non si può rimettere com'era"), !k.rimessi)
            << e.testo.toStdString();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from avvisi_consumi_anomali"), "0");
        EXPECT_EQ(zt::readFile(c.arrivo + nome), file);
        EXPECT_FALSE(QFileInfo::exists(c.archivio + NomeArchivio(nome, Quando)));
        EXPECT_EQ(QDir(c.scartati).entryList(QDir::Files | QDir::Hidden),
                  k.prima ? QStringList{NomeScartati(nome)} : QStringList{});
        // Put back, the earlier file; else this load's rejects, whole.
        const QByteArray dopo = zt::readFile(scartati);
        if (k.bloccato) {
            EXPECT_TRUE(QDir(scartati).removeRecursively());
        } else if (k.rimessi) {
            EXPECT_EQ(dopo, vecchio);
        } else {
            EXPECT_TRUE(dopo.startsWith(importazione::AdAnsi(riga(2, ""))) && dopo.endsWith("\r\n"))
                << dopo.toStdString();
        }
    }
}
