// The sweep of the load of a SOMBREL_SPA anomalous-consumption file whose rejects file takes the
// place of an earlier one: the earlier file waits aside until the commit, goes back when the load is
// not recorded, and goes once it is.
// fette: 1

#include "fieldwork/frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL.h"
#include "fieldwork/notices/Avvisi_Consumi_File.h"
#include "shared/files/TestoAnsi.h"
#include "spazzata/Avvisi.h"
#include "spazzata/Azione.h"
#include "support/Spazzata.h"
#include "support/TestFiles.h"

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

QString cartella;
const QByteArray ScartatiDiPrima = "SCARTATI DI PRIMA\r\n";

void programma()
{
    zt::spazzata::ProgrammaDegliAvvisi(cartella);
}

QString riga(const QString &sequenza, const QString &modalita)
{
    return QStringList{"SOMBREL_SPA", "PAVIA",  "REPORT_A.csv", "40",       sequenza,     "880001",
                       "58",          "M1",     "ROSSI",        "VIA ROMA", "3",          "",
                       "CENTRO",      "PAVIA",  "AN",           "1200",     "01/03/2025", "900",
                       "01/12/2024",  modalita, "a@b.it",       "300"}
        .join(';');
}

void prepara(Ambiente &a)
{
    cartella = a.cartella();
    QDir().mkpath(a.cartella() + "/AVVISI/Scartati");
    ASSERT_TRUE(zt::writeFile(a.cartella() + "/AVVISI/Scartati/SCARTATI_A.csv", ScartatiDiPrima));
    QFile f(a.cartella() + "/AVVISI/REPORT_A.csv");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QString &r : {avvisi_consumi::Intestazione22, riga("1", "2"), riga("2", "0")})
        f.write(importazione::AdAnsi(r) + "\r\n");
}

std::unique_ptr<Finestra> finestra()
{
    return zt::spazzata::FinestraDegliAvvisi();
}

void pulito(Ambiente &a)
{
    const QString scartati = a.cartella() + "/AVVISI/Scartati/";
    EXPECT_EQ(a.scalar(a.sede(), "select group_concat(sequenza order by sequenza) from avvisi_consumi_anomali"), "1");
    EXPECT_EQ(QDir(scartati).entryList(QDir::Files | QDir::Hidden), QStringList{"SCARTATI_A.csv"});
    EXPECT_EQ(zt::readFile(scartati + "SCARTATI_A.csv"), importazione::AdAnsi(riga("2", "0")) + "\r\n");
}

// A load that stands but leaves something to do by hand closes with a warning.
class Caricamento : public Azione {
public:
    using Azione::Azione;
    bool chiusuraConErrori() const override { return true; }
    // The copy of the earlier rejects kept aside is no file anyone takes: a closing names the one
    // left behind, to remove by hand.
    bool consegna(const QString &percorso) const override { return !percorso.endsWith(u".precedente"); }
};

TEST(SpazzataAvvisiScartati, OgniIstruzioneEScritturaFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(std::make_unique<Caricamento>(
        "avvisi_scartati_", programma,
        Azione::Definizione{"file", prepara, finestra,
                            [](Finestra &w, Ambiente &) { w.ccaricamentoUtentidaFile_Click(); }, pulito,
                            zt::spazzata::FileDellaFinestra}));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
