// The sweep of the main window's settings and files that the other runs of the sweep do not reach:
// the photos' orientation, a layout of the readings grid chosen from its menu and its buttons, the
// readings grid saved as a sheet, the distances grid saved and the readers' counts of the day.
// fette: 2

#include "mainwindow/FinestraPrincipale.h"
#include "mainwindow/frm_main.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "spazzata/Azione.h"
#include "spazzata/Carichi.h"
#include "spazzata/Programma.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/Spazzata.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;

template <class W> using Azione = zt::spazzata::Azione<W>;

Ambiente *ambiente = nullptr;

void programmaPrincipale()
{
    zt::spazzata::ProgrammaDeiCarichi();
    main_prg::DirOUT = ambiente->cartella() + "/out/";
}

// Work order 5 with its loads, two layouts of the grid, and today's readings of two readers.
void inizio(Ambiente &a)
{
    ambiente = &a;
    ASSERT_TRUE(QDir().mkpath(a.cartella() + "/out"));
    zt::spazzata::LavorazioneConCarichi(a);
    a.exec(a.main(), "insert into custom_schema (id, sede_id, operatore_id, nome, lista_campi, lista_larghezze, "
                     "ordine) values (71, 1, 1, 'Uno', 'utente,stato', '1000,1000', 1), (72, 1, 1, 'Due', "
                     "'stato,utente', '1000,1000', 2)");
    a.exec(a.sede(), "update letture set data_lettura='" + QDate::currentDate().toString("dd/MM/yyyy") +
                         "', ora_lettura='09:10', lettura='123' where carico=501");
    // Load 503's readings, of client SOMBREL, shipped today.
    a.exec(a.main(), "insert into ente (ente_id, ente_nome) values (2, 'SOMBREL')");
    a.exec(a.sede(), "update letture set stato='SPE', codice_ente=2, data_lettura='" +
                         QDate::currentDate().toString("dd/MM/yyyy") + "', ora_lettura='10:00' where carico=503");
}

QStringList vista(frm_main &w)
{
    return {"foto " + QString(w.btFotoOrr->isHidden() ? "verticali" : "orizzontali"), "schema " + main_prg::SchemaId};
}

std::unique_ptr<zt::spazzata::Corsa> azione(const QString &nome, std::function<void(frm_main &, Ambiente &)> fai,
                                            std::function<void(Ambiente &)> pulito)
{
    return std::make_unique<Azione<frm_main>>("rimasti_principale_file_", programmaPrincipale,
                                              Azione<frm_main>::Definizione{nome, inizio,
                                                                            zt::spazzata::FinestraSullaLavorazione,
                                                                            std::move(fai), std::move(pulito), vista});
}

QString impostazione(const QString &chiave)
{
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, "");
}

// A file the run left under the run's folder, with something in it.
std::function<void(Ambiente &)> scritto(const QString &nome)
{
    return [nome](Ambiente &a) {
        QFile f(a.cartella() + "/out/" + nome);
        EXPECT_TRUE(f.exists() && f.size() > 0) << a.porta.dump().toStdString();
    };
}

TEST(SpazzataRimastiPrincipaleFile, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;

    // The photos' orientation, both ways.
    corse.push_back(azione(
        "foto_verticali", [](frm_main &w, Ambiente &) { w.btFotoOrr_Click(); },
        [](Ambiente &a) { EXPECT_EQ(impostazione("orientamento_foto"), "1") << a.porta.dump().toStdString(); }));
    corse.push_back(azione(
        "foto_orizzontali", [](frm_main &w, Ambiente &) { w.btFotoVer_Click(); },
        [](Ambiente &a) { EXPECT_EQ(impostazione("orientamento_foto"), "0") << a.porta.dump().toStdString(); }));

    // A layout from the menu and from its button.
    corse.push_back(azione(
        "schema_menu", [](frm_main &w, Ambiente &) { w.menu_schema_Click(2); },
        [](Ambiente &a) { EXPECT_EQ(impostazione("schema_id"), "72") << a.porta.dump().toStdString(); }));
    corse.push_back(azione(
        "schema_bottone", [](frm_main &w, Ambiente &) { w.btSchema_Click(0); },
        [](Ambiente &a) { EXPECT_EQ(impostazione("schema_id"), "71") << a.porta.dump().toStdString(); }));

    // The files.
    corse.push_back(azione(
        "griglia_excel",
        [](frm_main &w, Ambiente &a) {
            a.porta.answerFile(a.cartella() + "/out/griglia.xlsx");
            w.menu_salva_griglia_excel_Click();
        },
        scritto("griglia.xlsx")));
    corse.push_back(azione(
        "km_salva",
        [](frm_main &w, Ambiente &a) {
            w.grdKm->setRows(1);
            w.grdKm->AddItem("1\t2\t3\t4\t5\t6\t7\t8\t9\t10");
            a.porta.answerFile(a.cartella() + "/out/km.xlsx");
            w.cKmSalva_Click();
        },
        scritto("km.xlsx")));
    corse.push_back(azione(
        "conteggi_letturisti",
        [](frm_main &w, Ambiente &a) {
            a.porta.answerFile(a.cartella() + "/out/conteggi.xlsx");
            w.ConteggiLetturisti();
        },
        scritto("conteggi.xlsx")));
    corse.push_back(azione(
        "esiti_sombrel",
        [](frm_main &w, Ambiente &a) {
            w.menu_export_esito_tentativi_Click();
            w.lDataExport1->setText("01/01/2000");
            w.lDataExport2->setText(QDate::currentDate().toString("dd/MM/yyyy"));
            a.porta.answerFile(a.cartella() + "/out/esiti.csv");
            w.Command20_Click();
        },
        scritto("esiti.csv")));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
