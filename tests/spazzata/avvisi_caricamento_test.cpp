// The sweep of the load of SOMBREL_SPA's anomalous-consumption files: a ticked file with two notices
// to store beside a notice the table already holds, and one without a contact, loaded
// with its rejects file and archived. (A clean run shows no warning: the lines refused for their
// data are the window's own tests'.)
// fette: 1

#include "fieldwork/frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL.h"
#include "fieldwork/notices/Avvisi_Consumi_File.h"
#include "shared/files/TestoAnsi.h"
#include "spazzata/Avvisi.h"
#include "spazzata/Azione.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
using Finestra = frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL;
using Azione = zt::spazzata::Azione<Finestra>;

// The run's folder, the program's folder of the notices.
QString cartella;

void programma()
{
    zt::spazzata::ProgrammaDegliAvvisi(cartella);
}

QString riga(const QString &sequenza, const QString &modalita, const QString &file = "REPORT_A.csv")
{
    return QStringList{"SOMBREL_SPA", "PAVIA",    file,         "40",     sequenza, "880001", "58", "M1",
                       "ROSSI",       "VIA ROMA", "3",          "",       "CENTRO", "PAVIA",  "AN", "1200",
                       "01/03/2025",  "900",      "01/12/2024", modalita, "a@b.it", "300"}
        .join(';');
}

void scrivi(Ambiente &a, const QString &nome, const QStringList &righe)
{
    QDir().mkpath(a.cartella() + "/AVVISI");
    QFile f(a.cartella() + "/AVVISI/" + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QString &r : QStringList{avvisi_consumi::Intestazione22} + righe)
        f.write(importazione::AdAnsi(r) + "\r\n");
}

void prepara(Ambiente &a)
{
    cartella = a.cartella();
    a.exec(a.sede(), "insert into avvisi_consumi_anomali (id, nome_sede, lavorazione_id, sequenza, stato) values "
                     "(1, 'PAVIA', 40, 9, 'NULL')");
    scrivi(a, "REPORT_A.csv", {riga("1", "2"), riga("2", "0"), riga("4", "1")});
}

// Two files: the first with two notices, the second with one and one without a contact.
void preparaDue(Ambiente &a)
{
    cartella = a.cartella();
    scrivi(a, "REPORT_A.csv", {riga("1", "2"), riga("2", "1")});
    scrivi(a, "REPORT_B.csv", {riga("5", "2", "REPORT_B.csv"), riga("6", "0", "REPORT_B.csv")});
}

// The files the run ticks, in the list's order: a run of its first parts alone ticks fewer.
int daSpuntare = 2;

std::unique_ptr<Finestra> finestra()
{
    return zt::spazzata::FinestraDegliAvvisi(daSpuntare);
}

void pulito(Ambiente &a)
{
    EXPECT_EQ(a.scalar(a.sede(), "select group_concat(sequenza order by sequenza) from avvisi_consumi_anomali"),
              "1,4,9");
    EXPECT_TRUE(a.porta.saw("", "Creato file con utenti scartati per assenza contatto: "));
    EXPECT_FALSE(QFileInfo::exists(a.cartella() + "/AVVISI/REPORT_A.csv"));
    EXPECT_TRUE(QFileInfo::exists(a.cartella() + "/AVVISI/Scartati/SCARTATI_A.csv"));
    EXPECT_EQ(QDir(a.cartella() + "/AVVISI/BACKUP").entryList({"*_REPORT_A.zip"}, QDir::Files).size(), 1);
}

void pulitiDue(Ambiente &a)
{
    EXPECT_EQ(a.scalar(a.sede(), "select group_concat(sequenza order by sequenza) from avvisi_consumi_anomali"),
              "1,2,5");
    EXPECT_TRUE(QDir(a.cartella() + "/AVVISI").entryList({"*.csv"}, QDir::Files).isEmpty());
    EXPECT_EQ(QDir(a.cartella() + "/AVVISI/BACKUP").entryList({"*.zip"}, QDir::Files).size(), 2);
}

// A file loaded and archived that cannot leave the incoming folder stays loaded: the load goes on,
// and its closing warns of the file to take out by hand and names what was loaded and archived.
class Caricamento : public Azione {
public:
    using Azione::Azione;
    bool chiusuraConErrori() const override { return true; }
};

// Each ticked file is loaded and archived on its own: a run that fails in the second leaves the first
// loaded, and its closing names it.
class DueFile : public Caricamento {
public:
    using Caricamento::Caricamento;
    int parti() const override { return 2; }
    void riprendi(Ambiente &a) override
    {
        Azione::riprendi(a);
        daSpuntare = 2;
    }
    void eseguiParti(Ambiente &a, int n) override
    {
        daSpuntare = n;
        Azione::riprendi(a);
        esegui(a);
        daSpuntare = 2;
    }
};

TEST(SpazzataAvvisiCaricamento, OgniIstruzioneEScritturaFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(std::make_unique<Caricamento>(
        "avvisi_caricamento_", programma,
        Azione::Definizione{"file", prepara, finestra,
                            [](Finestra &w, Ambiente &) { w.ccaricamentoUtentidaFile_Click(); }, pulito,
                            zt::spazzata::FileDellaFinestra}));
    corse.push_back(std::make_unique<DueFile>(
        "avvisi_caricamento_", programma,
        Azione::Definizione{"due_file", preparaDue, finestra,
                            [](Finestra &w, Ambiente &) { w.ccaricamentoUtentidaFile_Click(); }, pulitiDue,
                            zt::spazzata::FileDellaFinestra}));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
