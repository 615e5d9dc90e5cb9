// The readers' reports that write files: nothing written is no report. Readers chosen without a load
// are each named and no closing says files were saved; a PDF that could not take its name leaves no
// part of it behind.
#include "platform/WriteProbe.h"
#include "platform/gui/FlexGrid.h"
#include "readers/FixtureReport.h"
#include "readers/frmReport_km.h"
#include "readers/frm_Letturisti.h"
#include "readers/reports/Report_Km.h"
#include "startup/main_prg_Globali.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Two cases in which a report cannot be produced, each checked by listing a temporary folder
// afterwards. The first drives the readers' window and reads the messages it raised; the second
// calls the PDF writer directly, without window or database.
class ReportSenzaFile : public zt::ReportDbTest {};

TEST_F(ReportSenzaFile, CarichiDiLetturistiSenzaCaricoNonDiconoSalvatoNulla)
{
    QTemporaryDir dati;
    main_prg::DirPrg = dati.path() + "/";
    letturista(5, "PRIMO SENZA CARICO");
    letturista(6, "SECONDO SENZA CARICO");
    // Each reader has one reading, but in state LET or SPE, so neither has any in ASS or CAR.
    exec(siteDb(), "insert into letture (progressivo, terminale, stato) values (1, 5, 'LET'), (1, 6, 'SPE')");
    frm_Letturisti w;
    w.Form_Load();
    w.timer_apertura_Timer();
    for (const char *nome : {"PRIMO SENZA CARICO", "SECONDO SENZA CARICO"}) {
        // FindRow's number is one above the row that the table widget's selection range expects.
        const int r = w.Griglia_Letturisti->FindRow(nome, 5) - 1;
        // Selecting a range adds to the selection, so both readers are chosen when the command
        // runs.
        w.Griglia_Letturisti->setRangeSelected(QTableWidgetSelectionRange(r, 0, r, 1), true);
    }
    // Drops messages raised while the window opened, leaving only the command's own.
    port.clear();
    w.CarichiLetturisti();
    for (const char *n : {"5", "6"}) {
        EXPECT_TRUE(port.saw("!", QString("Il terminale ") + n + " non ha letture allo stato ASS o CAR"))
            << port.dump().toStdString();
    }
    EXPECT_FALSE(port.saw("", "sono stati salvati")) << port.dump().toStdString();
    EXPECT_TRUE(QDir(dati.path()).entryList(QDir::Files).isEmpty());
}

TEST(ReportKmSenzaFile, IlPdfCheNonPrendeIlSuoNomeNonLasciaNulla)
{
    letturisti::DatiReportKm d{"MARIO_ROSSI", "VIA CASA 1", "01/03/2024 - 02/03/2024", {}, false, {}};
    for (const bool precedente : {false, true}) {
        SCOPED_TRACE(precedente ? "over an earlier report" : "a new report");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("km.pdf");
        if (precedente) {
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("prima");
        }
        {
            // The forced failure lives in its own block, which closes before the folder is
            // examined.
            platform::writeprobe::Watch w;
            w.failAt(1);
            EXPECT_FALSE(frmReport_km::ScriviPdf(pdf, letturisti::ImpaginaReportKm(d), false));
        }
        // Comparing the complete list also catches a partial file left under another name.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), precedente ? QStringList{"km.pdf"} : QStringList{});
        if (precedente) {
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The name alone would not reveal an earlier report that had been overwritten.
            EXPECT_EQ(f.readAll(), "prima");
        }
    }
}

} // namespace
