// The sweep of the outcomes report's exports: the grid of outcomes saved where the operator chose,
// as a workbook and as a CSV file.
// fette: 1

#include "fieldwork/frm_ReportEsitoPreavvisiAvvisi.h"
#include "platform/gui/FlexGrid.h"
#include "spazzata/Azione.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
using Finestra = frm_ReportEsitoPreavvisiAvvisi;
using Azione = zt::spazzata::Azione<Finestra>;

// Passed to each export as its set-up step, so that a run starts from these globals whatever an
// earlier test left in them.
void programma()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "ALTRA";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
}

// The report with two outcomes found.
std::unique_ptr<Finestra> finestra()
{
    // The rows are put into the grid by hand, with no search, so the export depends on no table.
    // Headings are separated by bars, cells by tabs.
    auto w = std::make_unique<Finestra>();
    w->griglia_esiti->FormatString("id|pdr|esito");
    w->griglia_esiti->AddItem("1\t1400\tOK");
    w->griglia_esiti->AddItem("2\t1500\tASSENTE");
    return w;
}

// The extension includes its dot and serves as file ending, export argument and run name: ".csv"
// gives "esporta_csv". The name is built on a copy, since replace changes the string it is called
// on.
std::unique_ptr<zt::spazzata::Corsa> esporta(const QString &estensione)
{
    return std::make_unique<Azione>(
        "esiti_report_", programma,
        Azione::Definizione{"esporta" + QString(estensione).replace('.', '_'),
                            [](Ambiente &) {},
                            finestra,
                            [estensione](Finestra &w, Ambiente &a) {
                                // The file dialog's answer has to be waiting before the export
                                // opens it.
                                a.porta.answerFile(a.cartella() + "/report" + estensione);
                                w.EsportaGrigliaQuery(estensione);
                            },
                            [estensione](Ambiente &a) {
                                EXPECT_TRUE(a.porta.saw("", "Processo concluso con successo."))
                                    << a.porta.dump().toStdString();
                                // QFileInfo reports size 0 for a missing file, so this one check
                                // covers both a file not written and an empty one.
                                EXPECT_GT(QFileInfo(a.cartella() + "/report" + estensione).size(), 0);
                            },
                            {}});
}

TEST(SpazzataEsitiReport, OgniScritturaFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(esporta(".xlsx"));
    corse.push_back(esporta(".csv"));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
