// The sweep of the main window's commands that write and that the other runs of the sweep do not
// press: the readings of the chosen files or customers put in the chosen load or in a new one, whole
// work orders given to a terminal, and the readings reopened from a sheet of coordinates.
// fette: 3

#include "mainwindow/FinestraPrincipale.h"
#include "mainwindow/frm_Nuovo_Carico.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/Spreadsheet.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "spazzata/Azione.h"
#include "spazzata/Carichi.h"
#include "spazzata/Lette.h"
#include "spazzata/Programma.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::Atteso;

template <class W> using Azione = zt::spazzata::Azione<W>;

// The main window open on work order 5, the load `carico` chosen (none with an empty one), then the
// operator's choice of rows.
std::unique_ptr<frm_main> finestraCarichi(const QString &carico, const std::function<void(frm_main &)> &scelta)
{
    auto w = zt::spazzata::FinestraSullaLavorazione();
    if (!carico.isEmpty())
        w->Griglia_Carichi->setRow(w->Griglia_Carichi->FindRow(carico, w->Griglia_Carichi->ColIndex("id")));
    if (scelta)
        scelta(*w);
    return w;
}

std::unique_ptr<zt::spazzata::Corsa> azioneCarichi(const QString &nome, const QString &carico,
                                                   std::function<void(frm_main &)> scelta,
                                                   std::function<void(frm_main &, Ambiente &)> fai,
                                                   std::function<void(Ambiente &)> pulito)
{
    return std::make_unique<Azione<frm_main>>(
        "rimasti_principale_", zt::spazzata::ProgrammaDeiCarichi,
        Azione<frm_main>::Definizione{nome, zt::spazzata::LavorazioneConCarichi,
                                      [carico, scelta] { return finestraCarichi(carico, scelta); }, std::move(fai),
                                      std::move(pulito), zt::spazzata::VistaDeiCarichi});
}

// The customers' view of the free readings, its first two rows chosen.
void dueUtentiLiberi(frm_main &w)
{
    w.btTipoGriglia_Click(letture::VistaUtenti);
    w.cStato->setCurrentText("NUL");
    w.btFiltra_Click();
    zt::spazzata::ScegliRighe(w.Griglia, {1, 2});
}

// The files' list, its first file chosen.
void primoFile(frm_main &w)
{
    dueUtentiLiberi(w);
    zt::spazzata::ScegliRighe(w.Griglia_File, {1});
}

// The new-load dialog filled and confirmed by the operator.
void creaNelDialogo(Ambiente &a, const QString &descrizione)
{
    a.porta.onModal("frm_Nuovo_Carico", [descrizione](QObject *o) {
        auto *d = qobject_cast<frm_Nuovo_Carico *>(o);
        d->Griglia_Letturisti->setRow(1);
        d->tDescrizione->setText(descrizione);
        d->btCrea_Click();
        return d->result();
    });
}

const QString LibereIn502 = "select count(*) from letture where carico=502 and stato='RIS'";

// ---- the readings reopened from a sheet ----

Ambiente *ambienteCoordinate = nullptr;

void coordinate(Ambiente &a)
{
    a.exec(a.sede(), "insert into letture (progressivo, sequenza, lavorazione_id, pdr, stato) values "
                     "(138, 1, 138, 2002, 'SPE'), (138, 2, 138, 3003, 'SPE'), (138, 3, 138, 4004, 'SPE')");
    // The client's sheet: the supply point in I, the coordinates in K and L.
    const auto riga = [](const QString &p, const QString &lon, const QString &lat) {
        QStringList r(12);
        r[8] = p;
        r[10] = lon;
        r[11] = lat;
        return r;
    };
    platform::spreadsheet::SheetData s;
    s.rows = {riga("pdr", "longitudine", "latitudine"), riga("2002", "9.5", "45.5"), riga("3003", "9.6", "45.6")};
    ASSERT_TRUE(platform::spreadsheet::writeXlsx(a.cartella() + "/coordinate.xlsx", {s}));
}

TEST(SpazzataRimastiPrincipale, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;

    // Free readings into the chosen load, from the customers' view and from the files' list.
    corse.push_back(azioneCarichi(
        "utenti_in_carico", "502", dueUtentiLiberi,
        [](frm_main &w, Ambiente &) { w.btInserisciRecordInCaricoSelezionato_Click(); },
        [](Ambiente &a) {
            EXPECT_NE(a.scalar(a.sede(), LibereIn502), "0") << a.porta.dump().toStdString();
            EXPECT_TRUE(a.porta.saw("", "con successo")) << a.porta.dump().toStdString();
        }));
    corse.push_back(azioneCarichi(
        "file_in_carico", "502", primoFile,
        [](frm_main &w, Ambiente &) { w.btInserisciFileInCaricoSelezionato_Click(); },
        [](Ambiente &a) { EXPECT_TRUE(a.porta.saw("", "con successo")) << a.porta.dump().toStdString(); }));
    corse.push_back(azioneCarichi(
        "file_in_nuovo_carico", "", primoFile,
        [](frm_main &w, Ambiente &a) {
            creaNelDialogo(a, "Giro del file");
            w.btInserisciFileInNuovoCarico_Click();
        },
        [](Ambiente &a) {
            EXPECT_EQ(a.scalar(a.sede(), "select count(*) from caricoterminali where caricoterminali_descrizione="
                                         "'Giro del file'"),
                      "1")
                << a.porta.dump().toStdString();
            EXPECT_TRUE(a.porta.saw("", "con successo")) << a.porta.dump().toStdString();
        }));

    // The whole work order given to a terminal.
    corse.push_back(azioneCarichi(
        "assegna_lavorazione", "",
        [](frm_main &w) {
            zt::spazzata::ScegliRighe(w.Griglia_Lav, {w.Griglia_Lav->FindRow("5", w.Griglia_Lav->ColIndex("lav"))});
        },
        [](frm_main &w, Ambiente &a) {
            // Through the dialog as the operator fills it: a readers' list that could not be read
            // leaves no reader to choose.
            a.porta.onModal("frm_Nuovo_Carico", [&a](QObject *o) {
                a.porta.answerYes();
                auto *d = qobject_cast<frm_Nuovo_Carico *>(o);
                const int riga = d->Griglia_Letturisti->FindRow("31", d->Griglia_Letturisti->ColIndex("numero"));
                if (riga > 0)
                    d->Griglia_Letturisti->setRow(riga);
                d->tDescrizione->setText("Lotto");
                d->lDataIn->setText("01/03/2026");
                d->lDataOut->setText("31/03/2026");
                d->btCrea_Click();
                return d->result();
            });
            w.btAssegnaUtenzeLavorazione_Click();
        },
        [](Ambiente &a) {
            EXPECT_EQ(a.scalar(a.sede(), "select count(*) from letture where progressivo=5 and stato='NUL'"), "0")
                << a.porta.dump().toStdString();
        }));

    // The readings of work order 138 reopened from a sheet of coordinates.
    corse.push_back(std::make_unique<Azione<frm_main>>(
        "rimasti_principale_", zt::spazzata::ProgrammaDeiCarichi,
        Azione<frm_main>::Definizione{
            "riapri_coordinate",
            [](Ambiente &a) {
                ambienteCoordinate = &a;
                coordinate(a);
            },
            [] { return zt::FinestraPrincipaleAperta(); },
            [](frm_main &w, Ambiente &a) {
                a.porta.answerFile(ambienteCoordinate->cartella() + "/coordinate.xlsx").answerInput("138");
                w.RiapriLettureConCoordinateXls();
            },
            Atteso("select group_concat(concat(pdr, ':', stato) order by pdr) from letture where progressivo=138",
                   "2002:NUL,3003:NUL,4004:SPE", true),
            {}}));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
