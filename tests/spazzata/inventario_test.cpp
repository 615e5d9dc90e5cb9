// The sweep of the window actions that write and that no other run of the sweep presses: the main
// window's exclusions from the chosen loads and its reassignment of whole work orders, the closing
// of a work order's untreated readings, and the survey editor's click and close.
// fette: 3

#include "fieldwork/frm_Censimenti.h"
#include "import/frm_IN.h"
#include "import/replycards/frm_SettaggiScansioni.h"
#include "mainwindow/FinestraPrincipale.h"
#include "mainwindow/frm_Riassegna_Carichi.h"
#include "mainwindow/frm_main.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "spazzata/Azione.h"
#include "spazzata/Carichi.h"
#include "spazzata/Lette.h"
#include "spazzata/Programma.h"
#include "startup/main_prg_Globali.h"
#include "support/LettureDiProva.h"
#include "support/Spazzata.h"
#include "tools/frm_Chiudi_Letture_Non_Trattate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::Atteso;
using zt::spazzata::RigheDellaGriglia;

template <class W> using Azione = zt::spazzata::Azione<W>;

// ---- the main window's loads and work orders ----

// The main window on work order 5, with its load `carico` chosen (none with an empty one) and the
// work order chosen in the list.
std::unique_ptr<frm_main> finestraCarichi(const QString &carico)
{
    auto w = zt::spazzata::FinestraSullaLavorazione();
    const int riga = w->Griglia_Lav->FindRow("5", w->Griglia_Lav->ColIndex("lav"));
    w->Griglia_Lav->clearSelection();
    w->Griglia_Lav->selectionModel()->select(w->Griglia_Lav->model()->index(riga - 1, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (!carico.isEmpty())
        w->Griglia_Carichi->setRow(w->Griglia_Carichi->FindRow(carico, w->Griglia_Carichi->ColIndex("id")));
    return w;
}

std::unique_ptr<zt::spazzata::Corsa> azioneCarichi(const QString &nome, const QString &carico,
                                                   std::function<void(frm_main &, Ambiente &)> fai,
                                                   std::function<void(Ambiente &)> pulito)
{
    return std::make_unique<Azione<frm_main>>(
        "inventario_", zt::spazzata::ProgrammaDeiCarichi,
        Azione<frm_main>::Definizione{nome, zt::spazzata::LavorazioneConCarichi,
                                      [carico] { return finestraCarichi(carico); }, std::move(fai), std::move(pulito),
                                      zt::spazzata::VistaDeiCarichi});
}

const QString StatiPerCarico = "select group_concat(concat(carico, ':', stato, ':', n) order by carico, stato) from "
                               "(select carico, stato, count(*) n from letture group by carico, stato) c";

// ---- the closing of untreated readings ----

void programmaChiusura()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "BASE";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 2;
    Fuzioni::TabellaAppalti = {};
    Fuzioni::TabellaAppalti[3].ente_nome = "7OKUR_CSV";
}

// Work order 5 (id 77): two NUL, one RIS, one ASS, one CAR, one LET; work order 6 a NUL of its own.
void daChiudere(Ambiente &a)
{
    a.exec(a.sede(), "insert into letture (id, progressivo, sequenza, lavorazione_id, appalto_id, stato, acc, "
                     "acc_nuova, segn1, segn2, segn3, nota, data_lettura, ora_lettura, lettura_eseguita) values "
                     "(1, 5, 1, 77, 3, 'NUL', 'A', 'A', '', '', '', 'vecchia', '', '', ''),"
                     "(2, 5, 2, 77, 3, 'NUL', 'N', 'N', '', '', '', 'vecchia', '', '', ''),"
                     "(3, 5, 3, 77, 3, 'RIS', 'P', 'P', '', '', '', 'vecchia', '', '', ''),"
                     "(4, 5, 4, 77, 3, 'ASS', 'A', 'A', '', '', '', 'vecchia', '', '', ''),"
                     "(5, 5, 5, 77, 3, 'CAR', 'A', 'A', '', '', '', 'vecchia', '', '', ''),"
                     "(6, 5, 6, 77, 3, 'LET', 'A', 'A', '', '', '', 'vecchia', '', '', ''),"
                     "(9, 6, 1, 78, 3, 'NUL', 'A', 'A', '', '', '', 'vecchia', '', '', '')");
}

// The window opened on work order 5 as the main window's list chooses it.
class Chiusura : public zt::spazzata::Corsa {
public:
    ~Chiusura() override { w_.reset(); }
    QString nome() const override { return "inventario_chiusura_non_trattate"; }
    void prepara(Ambiente &a) override { daChiudere(a); }
    void riprendi(Ambiente &) override
    {
        w_.reset();
        programmaChiusura();
        lav_ = std::make_unique<platform::FlexGrid>();
        lav_->FormatString("lav|id|nome");
        for (int c = 0; c < 3; ++c)
            lav_->setColKey(c, lav_->TextMatrix(0, c));
        lav_->AddItem("5\t77\tGiro di prova");
        lav_->setRow(1);
        lav_->selectRow(0);
        Fuzioni::SorgenteListeMain = [this] {
            Fuzioni::ListeMain m;
            m.Griglia_Lav = lav_.get();
            return m;
        };
        w_ = std::make_unique<frm_Chiudi_Letture_Non_Trattate>();
        w_->TimerApertura_Timer();
    }
    void esegui(Ambiente &a) override
    {
        a.porta.clear();
        for (int i = 0; i < 4; ++i)
            w_->cStato[i]->setChecked(true);
        w_->oAzione[0]->setChecked(true);
        w_->tData->setText("03/02/2024");
        w_->tNota->setText("chiusa a fine giro");
        a.porta.answerYes().answerYes();
        w_->btEsegui_Click();
    }
    QStringList finestra() override { return {"nota " + w_->tNota->text()}; }
    void controllaPulito(Ambiente &a) override
    {
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(id, ':', stato, ':', segn1) order by id) from "
                                     "letture")
                      .toStdString(),
                  "1:LET:8,2:LET:8,3:LET:8,4:LET:8,5:LET:8,6:LET:,9:NUL:")
            << a.porta.dump().toStdString();
    }

private:
    std::unique_ptr<platform::FlexGrid> lav_;
    std::unique_ptr<frm_Chiudi_Letture_Non_Trattate> w_;
};

// ---- the survey editor ----

void programmaCensimenti()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "BASE";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 2;
}

// Work orders 5 (id 77) and 6 (id 78), the first asking the first item, with two readings each.
void censimenti(Ambiente &a)
{
    a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                     "lavorazione_nome, censimenti) values (77, 1, 5, 'Cinque', '1'), (78, 1, 6, 'Sei', '')");
    a.exec(a.sede(), "insert into letture (id, progressivo, sequenza, lavorazione_id, stato, censimenti) values "
                     "(1, 5, 1, 77, 'NUL', '1'), (2, 5, 2, 77, 'NUL', '1'), (3, 6, 1, 78, 'NUL', ''), "
                     "(4, 6, 2, 78, 'NUL', '')");
}

std::function<std::unique_ptr<frm_Censimenti>()> editorCensimenti(const QString &lavorazioni)
{
    return [lavorazioni] {
        auto w = std::make_unique<frm_Censimenti>();
        w->Lavorazioni = lavorazioni;
        w->TimerApertura_Timer();
        return w;
    };
}

// The operator's tick of a cell: the grid toggles it, then tells the window.
void spunta(frm_Censimenti &w, int riga, int colonna)
{
    platform::FlexGrid *g = w.Griglia_Censimenti;
    g->setTextMatrix(riga, colonna, g->TextMatrix(riga, colonna) == u"1" ? "0" : "1");
    w.Griglia_Censimenti_Click(riga, colonna);
}

QStringList vistaCensimenti(frm_Censimenti &w)
{
    return RigheDellaGriglia(w.Griglia_Censimenti, "censimento");
}

// Where each string asks its first item and its first blanket item (0: none).
const QString ICensimenti = "select group_concat(concat(lavorazione_id, ':', locate('1', censimenti), ':', "
                            "locate('2', censimenti)) order by lavorazione_id) from lavorazione";
const QString ICensimentiLetture = "select group_concat(concat(id, ':', locate('1', censimenti), ':', locate('2', "
                                   "censimenti)) order by id) from letture";

std::unique_ptr<zt::spazzata::Corsa> azioneCensimenti(const QString &nome, const QString &lavorazioni,
                                                      std::function<void(frm_Censimenti &, Ambiente &)> fai,
                                                      std::function<void(Ambiente &)> pulito)
{
    return std::make_unique<Azione<frm_Censimenti>>(
        "inventario_", programmaCensimenti,
        Azione<frm_Censimenti>::Definizione{"censimenti_" + nome, censimenti, editorCensimenti(lavorazioni),
                                            std::move(fai), std::move(pulito), vistaCensimenti});
}

// ---- the reply cards' recognition settings ----

Ambiente *ambienteSettaggi = nullptr;

void programmaSettaggi()
{
    main_prg::Azienda = "ZAQ_METERS";
    main_prg::Sede_id = "1";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    main_prg::DirPrg = ambienteSettaggi->cartella() + "/prg/";
    main_prg::DirScansioniCartoline = ambienteSettaggi->cartella() + "/scansioni/";
}

// Two saved settings.
void settaggi(Ambiente &a)
{
    ambienteSettaggi = &a;
    ASSERT_TRUE(QDir().mkpath(a.cartella() + "/prg/temp"));
    ASSERT_TRUE(QDir().mkpath(a.cartella() + "/scansioni"));
    a.exec(a.main(), "insert into settaggiscansioni (setId, setNome, setRicX1, setRicY1, setRicX2, setRicY2, setBarX1, "
                     "setBarY1, setBarX2, setBarY2, setLuminosita, setContrasto, setSharpen, setZoom, setSimbologia) "
                     "values (1, 'Cartolina A5', 0, 0, 10, 10, 20, 20, 120, 60, 0, 0, 0, 25, 'Tutte'), "
                     "(2, 'Cartolina A4', 0, 0, 20, 20, 40, 40, 240, 120, 0, 0, 0, 25, 'Code128')");
}

std::unique_ptr<frmSettaggiScansioni> finestraSettaggi()
{
    return std::make_unique<frmSettaggiScansioni>();
}

// The editor's boxes filled for a setting named `nome`.
void compila(frmSettaggiScansioni &w, const QString &nome)
{
    w.tNome->setText(nome);
    for (QLineEdit *e : {w.tRic_X1, w.tRic_Y1, w.tBar_X1, w.tBar_Y1})
        e->setText("5");
    for (QLineEdit *e : {w.tRic_X2, w.tRic_Y2, w.tBar_X2, w.tBar_Y2})
        e->setText("50");
    w.tZoomAnteprima->setText("25");
}

QStringList vistaSettaggi(frmSettaggiScansioni &w)
{
    QStringList s = RigheDellaGriglia(w.grigliaSettaggi, "settaggio");
    for (int i = 0; i < w.cmbSettaggiSalvati->count(); ++i)
        s << "scelta " + w.cmbSettaggiSalvati->itemText(i);
    return s << "nome " + w.tNome->text();
}

const QString ISettaggi = "select group_concat(concat(setNome, ':', setRicX1, ':', setBarX2) order by setId) from "
                          "settaggiscansioni";

std::unique_ptr<zt::spazzata::Corsa>
azioneSettaggi(const QString &nome, std::function<void(frmSettaggiScansioni &, Ambiente &)> fai, const QString &pulito)
{
    return std::make_unique<Azione<frmSettaggiScansioni>>(
        "inventario_", programmaSettaggi,
        Azione<frmSettaggiScansioni>::Definizione{"settaggi_" + nome, settaggi, finestraSettaggi, std::move(fai),
                                                  Atteso(ISettaggi, pulito), vistaSettaggi});
}

// ---- the loads rebuilt in a work order from another one's ----

// Work order 6 with 20 readings in three loads, and work order 5 with the same supply points, all free.
void dueLavorazioni(Ambiente &a)
{
    a.exec(a.main(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE BERGAMO')");
    a.exec(a.main(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id) values "
                     "(11, 'BIANCHI LUCA', 1), (12, 'VERDI ANNA', 1), (13, 'NERI PIA', 1)");
    QString errore;
    for (int progressivo : {5, 6}) {
        zt::LavorazioneDiProva l;
        l.progressivo = progressivo;
        l.letture = 20;
        l.carichi = 3;
        ASSERT_TRUE(zt::CreaLavorazione(a.main().db(), a.sede().db(), l, nullptr, &errore)) << errore.toStdString();
    }
    a.exec(a.sede(), "update letture set lavorazione_id=progressivo");
    a.exec(a.sede(), "update letture set stato='NUL', carico=0, terminale=0, pdr=pdr+1000000 where progressivo=5");
    a.exec(a.sede(), "delete from caricoterminali where caricoterminali_lavorazione_id=5");
}

std::unique_ptr<frm_Riassegna_Carichi> finestraRiassegna()
{
    auto w = std::make_unique<frm_Riassegna_Carichi>(QList<Fuzioni::RigaLavorazione>{
        {"5", "5", "Lavorazione di prova", "ACQUE BERGAMO"}, {"6", "6", "Lavorazione di prova", "ACQUE BERGAMO"}});
    w->TimerApertura_Timer();
    return w;
}

QStringList vistaRiassegna(frm_Riassegna_Carichi &w)
{
    return RigheDellaGriglia(w.GrigliaDest, "carico");
}

// ---- the import window ----

void programmaImportazione()
{
    main_prg::Azienda = "BASE";
    main_prg::Sede_id = "1";
    main_prg::ModalitaAccesso = 0;
    main_prg::ObbligoCensimentiInImporta = false;
}

TEST(SpazzataInventario, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;

    // The exclusions from the chosen load and the reassignment of the whole work order.
    corse.push_back(azioneCarichi(
        "escludi_tutte", "502",
        [](frm_main &w, Ambiente &a) {
            a.porta.answerYes();
            w.btEscludiLettureALLDaiCarichi_Click();
        },
        Atteso("select count(*) from letture where carico=502 and stato in ('RIS','ASS',"
               "'CAR')",
               "0", true)));
    corse.push_back(azioneCarichi(
        "escludi_ris", "502",
        [](frm_main &w, Ambiente &a) {
            a.porta.answerYes();
            w.btEscludiLettureASSDaiCarichi_Click();
        },
        Atteso("select count(*) from letture where carico=502 and stato='RIS'", "0", true)));
    corse.push_back(azioneCarichi(
        "riassegna_lavorazione", "",
        [](frm_main &w, Ambiente &a) {
            a.porta.answerChoiceText("031-ROSSI MARIO").answerInput("Giro").answerYes();
            w.btRiassegnaLavorazione_Click();
        },
        [](Ambiente &a) {
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(distinct terminale) from letture where stato in "
                                         "('RIS','ASS','CAR')"),
                      "31")
                << a.porta.dump().toStdString();
        }));
    corse.push_back(azioneCarichi(
        "chiudi_non_trattate", "",
        [](frm_main &w, Ambiente &a) {
            a.porta.answerYes().answerYes().answerInput("03/02/2024");
            w.ChiudiNonTrattate();
        },
        Atteso("select count(*) from letture where progressivo=5 and stato in ('NUL','RIS',"
               "'ASS','CAR')",
               "0", true)));

    // The closing of the untreated readings.
    corse.push_back(std::make_unique<Chiusura>());

    // The survey editor: a tick on two work orders at once, and the close of one.
    corse.push_back(azioneCensimenti(
        "clic", "(77,78)", [](frm_Censimenti &w, Ambiente &) { spunta(w, 1, 3); },
        [](Ambiente &a) {
            EXPECT_EQ(a.scalar(a.main(), ICensimenti).toStdString(), "77:21:0,78:21:0") << a.porta.dump().toStdString();
            EXPECT_EQ(a.scalar(a.sede(), ICensimentiLetture).toStdString(), "1:21:0,2:21:0,3:21:0,4:21:0");
        }));
    corse.push_back(azioneCensimenti(
        "esci", "(77)", [](frm_Censimenti &w, Ambiente &) { w.btEsci_Click(); },
        Atteso(ICensimentiLetture, "1:1:0,2:1:0,3:0:0,4:0:0", true)));

    // The reply cards' recognition settings: a new one, one changed, one deleted.
    corse.push_back(azioneSettaggi(
        "nuovo",
        [](frmSettaggiScansioni &w, Ambiente &) {
            w.cmbSettaggiSalvati->setCurrentIndex(0);
            w.cmbSettaggiSalvati_Click();
            compila(w, "Cartolina A6");
            w.cmdSalva_Click();
        },
        "Cartolina A5:0:120,Cartolina A4:0:240,Cartolina A6:5:50"));
    corse.push_back(azioneSettaggi(
        "modifica",
        [](frmSettaggiScansioni &w, Ambiente &) {
            w.cmbSettaggiSalvati->setCurrentIndex(w.cmbSettaggiSalvati->findText("Cartolina A4"));
            w.cmbSettaggiSalvati_Click();
            compila(w, "Cartolina A4 bis");
            w.cmdSalva_Click();
        },
        "Cartolina A5:0:120,Cartolina A4 bis:5:50"));
    corse.push_back(azioneSettaggi(
        "elimina",
        [](frmSettaggiScansioni &w, Ambiente &a) {
            w.grigliaSettaggi->setRow(w.grigliaSettaggi->FindRow("Cartolina A4", 2));
            a.porta.answerYes();
            w.cmdEliminaSettaggio_Click();
        },
        "Cartolina A5:0:120"));

    // The loads of work order 6 made again in work order 5, by supply point.
    corse.push_back(std::make_unique<Azione<frm_Riassegna_Carichi>>(
        "inventario_", zt::spazzata::ProgrammaDeiCarichi,
        Azione<frm_Riassegna_Carichi>::Definizione{
            "riassegna_carichi", dueLavorazioni, finestraRiassegna,
            [](frm_Riassegna_Carichi &w, Ambiente &a) {
                a.porta.answerYes().answerYes();
                w.RIASSEGNA("pdr");
            },
            [](Ambiente &a) {
                EXPECT_EQ(a.scalar(a.sede(), "select count(*) from letture where progressivo=5 and carico<>0"),
                          a.scalar(a.sede(), "select count(*) from letture where progressivo=6 and carico<>0"))
                    << a.porta.dump().toStdString();
            },
            vistaRiassegna}));

    // The import window's switch that asks for the surveys at every import.
    corse.push_back(std::make_unique<Azione<frm_IN>>(
        "inventario_", programmaImportazione,
        Azione<frm_IN>::Definizione{
            "importazione_censimenti",
            [](Ambiente &a) { a.exec(a.main(), "update system set obbligo_richiesta_censimenti_in_importa_lav=0"); },
            [] { return std::make_unique<frm_IN>(); }, [](frm_IN &w, Ambiente &) { w.btChiediCensimenti_Click(); },
            Atteso("select obbligo_richiesta_censimenti_in_importa_lav from system", "1"),
            [](frm_IN &) { return QStringList{"obbligo " + QString::number(main_prg::ObbligoCensimentiInImporta)}; }}));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
