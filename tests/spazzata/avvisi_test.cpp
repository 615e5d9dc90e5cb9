// The sweep of the anomalous-consumption notices' window of SOMBREL_SPA: a file picked outside the
// incoming folder moved into it, and the outcomes taken over from the page's table.
// fette: 1

#include "fieldwork/AvvisiDiProva.h"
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

// Takes no argument, so the run's folder reaches it through `cartella`: the preparation of each
// run must fill that in first, or the folder passed on is empty or the one of the run before.
void programma()
{
    zt::spazzata::ProgrammaDegliAvvisi(cartella);
}

QString riga(int sequenza, const QString &modalita)
{
    return zt::RigaAvviso(sequenza, modalita);
}

// `nome` in the folder `dove` (under the run's), with a notice to send and one without a contact.
void scrivi(Ambiente &a, const QString &dove, const QString &nome)
{
    cartella = a.cartella();
    QDir().mkpath(a.cartella() + "/" + dove);
    QFile f(a.cartella() + "/" + dove + "/" + nome);
    // A failed ASSERT leaves only this function, which must therefore return void; the failure is
    // recorded and the caller goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The heading goes first, then the two notices, each turned to ANSI bytes and closed by CR LF.
    // `f` closes as it leaves scope, so the whole text is on disk before the window looks for it.
    for (const QString &r : {avvisi_consumi::Intestazione22, riga(1, "2"), riga(2, "0")})
        f.write(importazione::AdAnsi(r) + "\r\n");
}

std::unique_ptr<Finestra> finestra()
{
    return zt::spazzata::FinestraDegliAvvisi();
}

std::unique_ptr<zt::spazzata::Corsa> azione(Azione::Definizione d)
{
    return std::make_unique<Azione>("avvisi_", programma, std::move(d));
}

TEST(SpazzataAvvisi, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(azione({"sposta_file", [](Ambiente &a) { scrivi(a, "fuori", "REPORT_B.csv"); }, finestra,
                            [](Finestra &w, Ambiente &a) {
                                // The answer is queued before the press, since the file is asked
                                // for while the click is being handled.
                                a.porta.answerFile(a.cartella() + "/fuori/REPORT_B.csv");
                                w.cCercafile_Click();
                            },
                            [](Ambiente &a) {
                                // Both ends are looked at: a copy that left the original in
                                // `fuori` would pass the first check and fail the second.
                                EXPECT_TRUE(QFileInfo::exists(a.cartella() + "/AVVISI/REPORT_B.csv"))
                                    << a.porta.dump().toStdString();
                                EXPECT_FALSE(QFileInfo::exists(a.cartella() + "/fuori/REPORT_B.csv"));
                            },
                            zt::spazzata::FileDellaFinestra}));
    corse.push_back(
        azione({"esiti",
                [](Ambiente &a) {
                    // This run writes no file through scrivi(), so it sets the folder itself.
                    cartella = a.cartella();
                    a.exec(a.sede(), "insert into avvisi_consumi_anomali (id, lavorazione_id, sequenza, stato, "
                                     "esito_contatto) values (1, 40, 1, 'DA AVVISARE', 'inviato'), "
                                     "(2, 40, 2, 'DA AVVISARE', ''), (3, 40, 3, 'DA AVVISARE', 'inviato')");
                    // All three outcomes are 'OK', but only notice 1 has both a contact outcome of
                    // 'inviato' and a date with its time. Notice 2 has an empty contact outcome
                    // and a date alone, notice 3 an empty date, so the count told is 1 and the
                    // only id that becomes 'AVVISATO' is 1.
                    a.exec(a.sede(), "insert into esito_avvisi_consumi_anomali_sombrel (id_avviso, lavorazione_id, "
                                     "data_ora_effettiva, stato) values (1, 40, '2025-03-01 10:00', 'OK'), "
                                     "(2, 40, '2025-03-01', 'OK'), (3, 40, '', 'OK')");
                },
                finestra, [](Finestra &w, Ambiente &) { w.cAggiornaEsitiAvvisi_Click(); },
                [](Ambiente &a) {
                    EXPECT_TRUE(a.porta.saw("", "L'aggiornamento è avvenuto con successo su 1 avvisi."))
                        << a.porta.dump().toStdString();
                    EXPECT_EQ(a.scalar(a.sede(), "select group_concat(id) from avvisi_consumi_anomali where "
                                                 "stato='AVVISATO'"),
                              "1");
                },
                zt::spazzata::FileDellaFinestra}));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
