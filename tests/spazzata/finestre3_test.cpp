// The sweep of the main window's work-order commands (archived and invoiced marks, dates, the
// self-readings put back to LET), of the readings grid's marks and column widths, of the notice
// dates and bands given to loads and to chosen readings; of the readers' window's cleaning of its
// free devices; of the locality normalisation's last steps (a parent reset, a parent replaced, the
// work order's localities confirmed), each action as the operator does it.
// fette: 2

#include "addresses/frm_NormalizzaLocalita.h"
#include "mainwindow/FinestraPrincipale.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/gui/FlexGrid.h"
#include "readers/frm_Letturisti.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "spazzata/Azione.h"
#include "spazzata/Lette.h"
#include "spazzata/Localita.h"
#include "spazzata/Programma.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Globali.h"
#include "support/LettureDiProva.h"
#include "support/Spazzata.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::Atteso;
using zt::spazzata::RigheDellaGriglia;

template <class W> using Azione = zt::spazzata::Azione<W>;

// ---- the main window ----

void programmaPrincipale()
{
    zt::spazzata::ProgrammaDellaFinestraPrincipale();
    Fuzioni::RecordAppalto &c = Fuzioni::TabellaAppalti[1];
    c = Fuzioni::RecordAppalto{};
    c.ente_nome = "ACQUE BERGAMO";
    c.ente_id = 1;
    c.legge_218 = true;
}

// Work order 5 (12 readings in two loads, two self-readings sent) and work order 20.
void lavorazioni(Ambiente &a)
{
    a.exec(a.main(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE BERGAMO')");
    zt::LavorazioneDiProva l;
    l.progressivo = 5;
    l.letture = 12;
    l.carichi = 2;
    QString errore;
    ASSERT_TRUE(zt::CreaLavorazione(a.main().db(), a.sede().db(), l, nullptr, &errore)) << errore.toStdString();
    a.exec(a.sede(), "update letture set lavorazione_id=progressivo, stato='RIS', modalita_preavviso=1");
    a.exec(a.sede(), "update letture set autolettura=2 where sequenza in (3, 4)");
    a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                     "lavorazione_nome) values (20, 1, 20, 'Altra')");
    a.exec(a.main(), "insert into custom_schema (id, sede_id, operatore_id, nome, lista_campi, lista_larghezze, "
                     "ordine) values (71, 1, 1, 'Uno', 'id,utente,stato', '1,1,1', 1)");
}

int rigaLavorazione(frm_main &w, const QString &lav)
{
    return w.Griglia_Lav->FindRow(lav, w.Griglia_Lav->ColIndex("lav"));
}

// The readings grid on its customers' view, read.
void utenti(frm_main &w)
{
    w.btTipoGriglia_Click(letture::VistaUtenti);
    w.cStato->setCurrentText("RIS");
    w.btFiltra_Click();
}

// The main window with the work orders chosen in its list, work order 5 opened first with `aperta`
// and, with `letture`, those rows of its customers' view chosen.
std::unique_ptr<frm_main> finestraPrincipale(bool aperta, const QStringList &scelte, const QList<int> &letture)
{
    auto w = zt::FinestraPrincipaleAperta();
    if (aperta) {
        main_prg::LavorazioneCorrente = "5";
        main_prg::IdLavorazioneCorrente = "5";
        main_prg::AppaltoCorrente = "1";
        w->Griglia_Lav->setRow(rigaLavorazione(*w, "5"));
        w->Griglia_Lav_DblClick();
    }
    QList<int> r;
    for (const QString &lav : scelte)
        r << rigaLavorazione(*w, lav);
    zt::spazzata::ScegliRighe(w->Griglia_Lav, r);
    if (!letture.isEmpty()) {
        utenti(*w);
        zt::spazzata::ScegliRighe(w->Griglia, letture);
    }
    return w;
}

QStringList vistaPrincipale(frm_main &w)
{
    QStringList s;
    const platform::FlexGrid *g = w.Griglia_Lav;
    for (int r = 1; r < g->Rows(); ++r)
        s << "lavorazione " + g->TextMatrix(r, g->ColIndex("lav"));
    return s;
}

std::unique_ptr<zt::spazzata::Corsa> azionePrincipale(const QString &nome, bool aperta, const QStringList &scelte,
                                                      std::function<void(frm_main &, Ambiente &)> fai,
                                                      std::function<void(Ambiente &)> pulito,
                                                      const QList<int> &letture = {})
{
    return std::make_unique<Azione<frm_main>>(
        "finestre3_principale_", programmaPrincipale,
        Azione<frm_main>::Definizione{nome, lavorazioni,
                                      [aperta, scelte, letture] { return finestraPrincipale(aperta, scelte, letture); },
                                      std::move(fai), std::move(pulito), vistaPrincipale});
}

const QString IMarchi = "select group_concat(concat(lavorazione_id, ':', lavorazione_archiviata, ':', "
                        "lavorazione_fatturata) order by lavorazione_id) from lavorazione";

// ---- the readers' window ----

void programmaLetturisti()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "XZ";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    main_prg::EntiUtilizzatore.clear();
}

const QString CodiceSistema = QStringLiteral("sis-2024");

void programmaLetturistiConCodice()
{
    programmaLetturisti();
    ASSERT_TRUE(
        main_prg::SalvaValoreInstallazione("sezioni", "admin", Fuzioni::CriptaDecripta(CodiceSistema, "CRIPTA")));
}

void letturisti(Ambiente &a)
{
    a.exec(a.main(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id, "
                     "letturista_attivo, dispositivo_id) values (9, 'ROSSI', 1, 1, 1)");
    a.exec(a.main(), "insert into dispositivo (dispositivo_id, letturista_numero, sede_id, attivo, fcm_token) values "
                     "(1, 9, 1, 1, 'tok-9'), (15, 0, 1, 1, 'tok-15'), (16, 0, 2, 1, 'tok-16')");
}

std::unique_ptr<frm_Letturisti> finestraLetturisti()
{
    auto w = std::make_unique<frm_Letturisti>();
    w->Form_Load();
    w->timer_apertura_Timer();
    return w;
}

QStringList vistaLetturisti(frm_Letturisti &w)
{
    return RigheDellaGriglia(w.Griglia_Letturisti, "letturista");
}

// ---- the locality normalisation ----

void programmaNormalizzazione()
{
    programmaLetturisti();
    main_prg::LavorazioneCorrente = "5";
    main_prg::IdLavorazioneCorrente = "77";
}

void normalizzazione(Ambiente &a)
{
    zt::spazzata::LocalitaNormalizzate(a);
    for (const char *r : {"5, 1, 77, 'RM', 'ROMA', 'ROMA C.', '00100', 'V. VERDI', 'NUL'",
                          "5, 2, 77, 'RM', 'FIUMICINO', 'FIUMICINO', '00054', 'VIA PORTUENSE', 'NUL'",
                          "5, 3, 77, 'RM', 'ROMA', 'R. CENTRO', '00100', 'VIA DEL MARE', 'NUL'",
                          "5, 4, 77, 'RM', 'FIUMICINO', 'MACCARESE', '00057', 'VIA DEL LAGO', 'NUL'"})
        a.exec(a.sede(), QString("insert into letture (progressivo, sequenza, lavorazione_id, provincia, comune, "
                                 "localita, cap, indirizzo, stato) values (%1)")
                             .arg(r));
}

std::unique_ptr<frm_NormalizzaLocalita> finestraNormalizzazione()
{
    auto w = std::make_unique<frm_NormalizzaLocalita>();
    w->TimerApertura_Timer();
    return w;
}

// The window after "SALVA": the work order's localities matched with their normalised forms.
std::unique_ptr<frm_NormalizzaLocalita> finestraAbbinamenti()
{
    auto w = finestraNormalizzazione();
    EXPECT_TRUE(w->PopolaGrigliaAbbinamentiLocalitaNormalizzate());
    return w;
}

int rigaLocalita(platform::FlexGrid *g, const QString &localita)
{
    return g->FindRow(localita, g->ColIndex("localita"));
}

QStringList vistaNormalizzazione(frm_NormalizzaLocalita &w)
{
    return RigheDellaGriglia(w.Griglia, "sconosciuta") + RigheDellaGriglia(w.grigliaN, "canonica") +
           RigheDellaGriglia(w.GrigliaF, "figlia");
}

const QString LeLocalita = "select group_concat(concat_ws('|', localita, normalizzato, padre, localita_padre) order "
                           "by localita) from localita_normalizzate";

using Normalizzazione = Azione<frm_NormalizzaLocalita>;

std::unique_ptr<zt::spazzata::Corsa>
azioneNormalizzazione(const QString &nome, std::function<void(frm_NormalizzaLocalita &, Ambiente &)> fai,
                      std::function<void(Ambiente &)> pulito,
                      std::function<std::unique_ptr<frm_NormalizzaLocalita>()> apri = finestraNormalizzazione)
{
    return std::make_unique<Normalizzazione>("finestre3_", programmaNormalizzazione,
                                             Normalizzazione::Definizione{"normalizzazione_" + nome, normalizzazione,
                                                                          std::move(apri), std::move(fai),
                                                                          std::move(pulito), vistaNormalizzazione});
}

TEST(SpazzataFinestre3, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;

    // The work orders' marks and dates.
    corse.push_back(azionePrincipale(
        "archivia", false, {"5", "20"},
        [](frm_main &w, Ambiente &a) {
            a.porta.answerYes();
            w.menu_archivia_lavorazione_Click();
        },
        Atteso(IMarchi, "5:1:0,20:1:0")));
    corse.push_back(azionePrincipale(
        "fattura", false, {"5", "20"},
        [](frm_main &w, Ambiente &a) {
            a.porta.answerYes();
            w.menu_fattura_lavorazione_Click();
        },
        Atteso(IMarchi, "5:0:1,20:0:1")));
    corse.push_back(azionePrincipale(
        "date", false, {"5", "20"},
        [](frm_main &w, Ambiente &a) {
            a.porta.answerDate(QDate(2026, 3, 2)).answerDate(QDate(2026, 3, 20)).answerYes();
            w.menu_cambia_date_lavorazione_Click();
        },
        Atteso("select group_concat(concat(lavorazione_id, ':', lavorazione_data_in, ':', lavorazione_data_out) "
               "order by lavorazione_id) from lavorazione",
               "5:20260302:20260320,20:20260302:20260320")));
    corse.push_back(azionePrincipale(
        "autoletture_a_let", false, {"5"},
        [](frm_main &w, Ambiente &a) {
            a.porta.answerYes();
            w.btRimettiaLetAUTOLETTUREaSpe_Click();
        },
        Atteso("select group_concat(concat(sequenza, ':', autolettura) order by sequenza) from letture where "
               "autolettura<>0",
               "3:1,4:1", true)));

    // The readings grid.
    corse.push_back(
        azionePrincipale("contrassegno", true, {}, [](frm_main &w, Ambiente &) { w.ContrassegnaLetture("X"); },
                         Atteso("select count(*) from letture where flag_controllata='X'", "2", true), {1, 2}));
    corse.push_back(azionePrincipale(
        "larghezze", true, {},
        [](frm_main &w, Ambiente &) {
            main_prg::SchemaId = "71";
            main_prg::LarghezzeSchema = "1,1,1";
            // The save follows a column's resize, once the operator has stopped dragging.
            emit w.Griglia->LarghezzeCambiate();
            for (QTimer *t : w.findChildren<QTimer *>())
                if (t->isSingleShot() && t->isActive() && t->interval() == 800) {
                    EXPECT_TRUE(QTest::qWaitFor([t] { return !t->isActive(); }, 5000));
                }
        },
        [](Ambiente &a) {
            EXPECT_NE(a.scalar(a.main(), "select lista_larghezze from custom_schema where id=71"), "1,1,1");
        }));

    // The notice dates and bands.
    corse.push_back(azionePrincipale(
        "preavvisi_carichi", true, {},
        [](frm_main &w, Ambiente &a) {
            zt::spazzata::ScegliRighe(w.Griglia_Carichi, {1});
            a.porta.answerInput("20/03/2026").cancel().answerYes();
            w.btCambiaScadenza_Click();
        },
        Atteso("select count(*) from letture where data_fine='2026-03-20'", "3", true)));
    corse.push_back(
        azionePrincipale("preavvisi_letture", true, {},
                         [](frm_main &w, Ambiente &a) {
                             a.porta.answerChoice(1).cancel().answerYes();
                             w.menu_cambia_preavvisi_letture_Click();
                         },
                         Atteso("select count(*) from letture where data_fine is not null and data_fine<>'' and "
                                "data_fine<>'0000-00-00'",
                                "3", true),
                         {1, 2, 3}));

    // The readers' window.
    corse.push_back(std::make_unique<Azione<frm_Letturisti>>(
        "finestre3_", programmaLetturistiConCodice,
        Azione<frm_Letturisti>::Definizione{
            "letturisti_pulizia", letturisti, finestraLetturisti,
            [](frm_Letturisti &w, Ambiente &a) {
                a.porta.answerInput(CodiceSistema).answerYes();
                w.cPulizia_Click();
            },
            Atteso("select group_concat(dispositivo_id order by dispositivo_id) from dispositivo", "1,16"),
            vistaLetturisti}));

    // The locality normalisation.
    corse.push_back(azioneNormalizzazione(
        "annulla_padre",
        [](frm_NormalizzaLocalita &w, Ambiente &a) {
            w.Griglia->clearSelection();
            w.Griglia->setRow(0);
            w.grigliaN->setRow(rigaLocalita(w.grigliaN, "ROMA"));
            a.porta.answerYes();
            w.grigliaN_DblClick();
        },
        Atteso(LeLocalita, "OSTIA|1|0|,R. CENTRO|0|1|,ROMA|0|0|,ROMA C.|0|1|", true)));
    corse.push_back(azioneNormalizzazione(
        "sotto_padre_due",
        [](frm_NormalizzaLocalita &w, Ambiente &) {
            w.Griglia->clearSelection();
            for (const char *l : {"FIUMICINO", "MACCARESE"})
                w.Griglia->selectionModel()->select(w.Griglia->model()->index(rigaLocalita(w.Griglia, l) - 1, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
            w.Griglia->setCurrentCell(rigaLocalita(w.Griglia, "FIUMICINO") - 1, 0, QItemSelectionModel::NoUpdate);
            w.grigliaN->setRow(rigaLocalita(w.grigliaN, "ROMA"));
            w.grigliaN_DblClick();
        },
        Atteso(LeLocalita,
               "FIUMICINO|1|1|ROMA,MACCARESE|1|1|ROMA,OSTIA|1|0|,R. CENTRO|1|1|ROMA,ROMA|1|0|,ROMA C.|1|1|ROMA",
               true)));
    corse.push_back(azioneNormalizzazione(
        "rimpiazzo",
        [](frm_NormalizzaLocalita &w, Ambiente &a) {
            const int r = rigaLocalita(w.Griglia, "FIUMICINO");
            w.Griglia->selectRow(r - 1);
            w.Griglia->setCurrentCell(r - 1, 0, QItemSelectionModel::NoUpdate);
            const int p = rigaLocalita(w.grigliaN, "OSTIA");
            w.grigliaN->selectRow(p - 1);
            w.grigliaN->setRow(p);
            a.porta.answerYes();
            w.grigliaN_MouseDown(2);
        },
        Atteso(LeLocalita, "FIUMICINO|1|0|,OSTIA|1|5|FIUMICINO,R. CENTRO|1|1|ROMA,ROMA|1|0|,ROMA C.|1|1|ROMA", true)));
    corse.push_back(azioneNormalizzazione(
        "conferma",
        [](frm_NormalizzaLocalita &w, Ambiente &a) {
            a.porta.answerYes();
            w.cConfermaNormalizzazioneLocalita_Click();
        },
        Atteso("select group_concat(concat(sequenza, ':', localita) order by sequenza) from letture",
               "1:ROMA,2:FIUMICINO,3:ROMA,4:MACCARESE", true),
        finestraAbbinamenti));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
