// The sweep of the notices' pages asked from their windows (the anomalous-consumption notices sent
// by the notice server, the outcomes taken over from its table), each told in the user's log; and of
// the import window's double click that gives a flow to the fourth branch or moves it to the revisits folder.
// fette: 1

#include "fieldwork/frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL.h"
#include "fieldwork/frm_ReportEsitoPreavvisiAvvisi.h"
#include "import/frm_IN.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "spazzata/Azione.h"
#include "spazzata/Lette.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/Spazzata.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::Atteso;
using zt::spazzata::RigheDellaGriglia;

template <class W> using Azione = zt::spazzata::Azione<W>;

// ---- the notice server ----

// The stand-in of the notice server, its pages answering as the real one does when all went well.
class Server {
public:
    bool avvia()
    {
        QJsonObject r;
        r["preavvisi/invio_avvisi_consumi_anomali_sombrel.php?"] = "Inviati 2 avvisi<br/>fine";
        r["preavvisi/raccolta_esito_preavvisi_consumi_anomali.php?"] = "Raccolti 3 esiti<BR>fine";
        if (!zt::writeFile(cartella_.filePath("risposte.json"), QJsonDocument(r).toJson()))
            return false;
        web_ = std::make_unique<zt::LocalServer>(zt::testDataPath("fieldwork/foto_stub.py"),
                                                 QStringList{cartella_.filePath("risposte.json")});
        return web_->ok();
    }
    QString url() const { return web_->url("/"); }

private:
    QTemporaryDir cartella_;
    std::unique_ptr<zt::LocalServer> web_;
};

Server &server()
{
    static Server s;
    return s;
}

void programmaAvvisi()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "SOMBREL_SPA";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 3;
    main_prg::LavorazioneCorrente = "40";
    main_prg::ftp_dir = server().url();
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PREAVVISI", "host", server().url());
}

// Three notices, two with their outcome in the server's table (one without its time).
void avvisi(Ambiente &a)
{
    ASSERT_TRUE(server().avvia());
    a.exec(a.sede(), "insert into avvisi_consumi_anomali (id, lavorazione_id, sequenza, stato, esito_contatto) values "
                     "(1, 40, 1, 'DA AVVISARE', 'inviato'), (2, 40, 2, 'DA AVVISARE', ''), "
                     "(3, 40, 3, 'DA AVVISARE', 'inviato')");
    a.exec(a.sede(), "insert into esito_avvisi_consumi_anomali (id_avviso, lavorazione_id, data_ora_effettiva, stato) "
                     "values (1, 40, '2025-03-01 10:00', 'OK'), (3, 40, '', 'OK')");
}

const QString ILog = "select group_concat(azione order by id) from utilizzatori_logs where id_utilizzatore=3";

using Gestione = frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL;
using Report = frm_ReportEsitoPreavvisiAvvisi;

// ---- the import window ----

void programmaImportazione()
{
    main_prg::Azienda = "FRUSMALTE_GOOGLE";
    main_prg::Sede_id = "1";
    main_prg::ModalitaAccesso = 0;
    Fuzioni::TabellaAppalti = {};
}

// The run's folder, where the contract's massive and revisits folders are.
QString cartellaFlussi;

// The two flows of the contract's massive folder, with the revisits folder beside it.
void flussi(Ambiente &a)
{
    cartellaFlussi = a.cartella();
    a.exec(a.main(), "insert into flussi_file (nome_flusso, sede_id, flag_pronto_per_importazione_da_cartella_in, "
                     "data_rilevamento, ora_rilevamento) values ('R1.TXT', 1, 1, '05/03/2024', '10:00:00'), "
                     "('R2.TXT', 1, 1, '05/03/2024', '10:00:00')");
    ASSERT_TRUE(QDir().mkpath(a.cartella() + "/in/Massive"));
    ASSERT_TRUE(QDir().mkpath(a.cartella() + "/in/Ripassi"));
    for (const char *n : {"R1.TXT", "R2.TXT"})
        ASSERT_TRUE(zt::writeFile(a.cartella() + "/in/Massive/" + n, QByteArray("M001      ROSSI\r\n")));
}

// The window listing the two flows found in the contract's folder, the second one chosen.
std::unique_ptr<frm_IN> finestraImportazione()
{
    auto w = std::make_unique<frm_IN>();
    for (const char *n : {"R1.TXT", "R2.TXT"})
        w->Griglia->AddItem(
            QStringList{"0", "32", "Frusmalte", "ACQUA Massive", "MASSIVE", n, cartellaFlussi + "/in/Massive", "1"}
                .join('\t'));
    w->Griglia->setRow(2);
    return w;
}

QStringList vistaImportazione(frm_IN &w)
{
    return RigheDellaGriglia(w.Griglia, "flusso");
}

TEST(SpazzataAvvisiLancio, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(std::make_unique<Azione<Gestione>>(
        "avvisi_lancio_", programmaAvvisi,
        Azione<Gestione>::Definizione{"lancio",
                                      avvisi,
                                      [] { return std::make_unique<Gestione>(); },
                                      [](Gestione &w, Ambiente &a) {
                                          a.porta.answerYes();
                                          w.cLanciaAvvisi_Click();
                                      },
                                      [](Ambiente &a) {
                                          EXPECT_TRUE(a.porta.saw("", "Inviati 2 avvisi,  fine"))
                                              << a.porta.dump().toStdString();
                                          EXPECT_EQ(a.scalar(a.main(), ILog),
                                                    "Lancio Avvisi Consumi Anomali,Esito lancio Avvisi Consumi "
                                                    "Anomali");
                                      },
                                      {}}));
    corse.push_back(std::make_unique<Azione<Report>>(
        "avvisi_lancio_", programmaAvvisi,
        Azione<Report>::Definizione{
            "esiti_report",
            avvisi,
            [] { return std::make_unique<Report>(); },
            [](Report &w, Ambiente &) { w.cAggiornaEsitiAvvisi_Click(); },
            [](Ambiente &a) {
                EXPECT_TRUE(a.porta.saw("", "L'aggiornamento è avvenuto con successo su 1 avvisi."))
                    << a.porta.dump().toStdString();
                EXPECT_EQ(a.scalar(a.sede(), "select group_concat(id) from "
                                             "avvisi_consumi_anomali where stato='AVVISATO'"),
                          "1");
                EXPECT_EQ(a.scalar(a.main(), ILog).count(','), 1);
            },
            {}}));
    corse.push_back(std::make_unique<Azione<frm_IN>>(
        "avvisi_lancio_", programmaImportazione,
        Azione<frm_IN>::Definizione{"importazione_sede4", flussi, finestraImportazione,
                                    [](frm_IN &w, Ambiente &a) {
                                        a.porta.answerYes();
                                        w.Griglia_Event10();
                                    },
                                    Atteso("select group_concat(concat(nome_flusso, ':', sede_id) order by "
                                           "nome_flusso) from flussi_file",
                                           "R1.TXT:1,R2.TXT:4"),
                                    vistaImportazione}));
    corse.push_back(std::make_unique<Azione<frm_IN>>(
        "avvisi_lancio_", programmaImportazione,
        Azione<frm_IN>::Definizione{"importazione_ripassi", flussi, finestraImportazione,
                                    [](frm_IN &w, Ambiente &a) {
                                        a.porta.answerNo().answerYes();
                                        w.Griglia_Event10();
                                    },
                                    [](Ambiente &a) {
                                        EXPECT_TRUE(QFileInfo::exists(a.cartella() + "/in/Ripassi/R2.TXT"))
                                            << a.porta.dump().toStdString();
                                        EXPECT_FALSE(QFileInfo::exists(a.cartella() + "/in/Massive/R2.TXT"));
                                        EXPECT_TRUE(QFileInfo::exists(a.cartella() + "/in/Massive/R1.TXT"));
                                    },
                                    vistaImportazione}));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
