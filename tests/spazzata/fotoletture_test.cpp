// The sweep of the main window's change of branch and of its copy of a work order's shipped readings
// to the photo-readings site, and of the readers' window's message to their terminals, pushed to a
// loopback stand-in of the push service; each action as the operator does it.
// fette: 2

#include "mainwindow/FinestraPrincipale.h"
#include "mainwindow/frm_main.h"
#include "platform/gui/FlexGrid.h"
#include "readers/frm_Letturisti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "spazzata/Azione.h"
#include "spazzata/Lette.h"
#include "spazzata/Programma.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/ChiavePush.h"
#include "support/LettureDiProva.h"
#include "support/LocalServer.h"
#include "support/Spazzata.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;

template <class W> using Azione = zt::spazzata::Azione<W>;

// ---- the change of branch ----

Ambiente *ambiente = nullptr;

// Two branches on the same branch database, each with a work order of its own.
void sedi(Ambiente &a)
{
    ambiente = &a;
    a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                     "lavorazione_nome) values (5, 1, 5, 'Bergamo'), (6, 2, 6, 'Brescia')");
}

void programmaSedi()
{
    zt::spazzata::ProgrammaDellaFinestraPrincipale();
    Fuzioni::TabellaSedi[1].sede_nome = "BERGAMO";
    Fuzioni::TabellaSedi[2] = Fuzioni::TabellaSedi[1];
    Fuzioni::TabellaSedi[2].sede_id = 2;
    Fuzioni::TabellaSedi[2].sede_nome = "BRESCIA";
    // The start-up's phases are swept with the start-up.
    frm_main::Autostart = [](QWidget *) { return true; };
}

QStringList vistaSedi(frm_main &w)
{
    QStringList s{"sede " + main_prg::Sede_id};
    const platform::FlexGrid *g = w.Griglia_Lav;
    for (int r = 1; r < g->Rows(); ++r)
        s << "lavorazione " + g->TextMatrix(r, g->ColIndex("lav"));
    return s;
}

std::unique_ptr<zt::spazzata::Corsa> cambioSede()
{
    return std::make_unique<Azione<frm_main>>(
        "fotoletture_", programmaSedi,
        Azione<frm_main>::Definizione{
            "cambia_sede", sedi, [] { return zt::FinestraPrincipaleAperta(); },
            [](frm_main &w, Ambiente &a) {
                a.porta.answerChoiceText("2 - BRESCIA");
                w.CambiaSede_Click();
            },
            [](Ambiente &a) {
                EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "Sede_id", ""), "2")
                    << a.porta.dump().toStdString();
                EXPECT_EQ(main_prg::Sede_id, "2");
            },
            vistaSedi});
}

// ---- the photo-readings site ----

// Work order 5: eight readings of client 1 and four of client 2, some shipped, and the site holding
// an earlier copy of client 1's; work order 20 has none shipped.
void sito(Ambiente &a)
{
    a.exec(a.main(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE BERGAMO'), (2, 'ACQUE BRESCIA')");
    zt::LavorazioneDiProva l;
    l.progressivo = 5;
    l.letture = 12;
    l.carichi = 2;
    QString errore;
    ASSERT_TRUE(zt::CreaLavorazione(a.main().db(), a.sede().db(), l, nullptr, &errore)) << errore.toStdString();
    a.exec(a.sede(), "update letture set lavorazione_id=progressivo, codice_ente=if(sequenza<=8, 1, 2), "
                     "stato=if(sequenza in (2, 3, 9, 10), 'SPE', 'LET')");
    a.exec(a.fotoletture(), "create table `letture_acque brescia` like " + a.nomeSede() + ".letture");
    a.exec(a.fotoletture(),
           "insert into `letture_acque bergamo` select * from " + a.nomeSede() + ".letture where sequenza in (1, 2)");
    a.exec(a.fotoletture(), "update `letture_acque bergamo` set stato='NUL'");
}

void programmaSito()
{
    zt::spazzata::ProgrammaDellaFinestraPrincipale();
    Fuzioni::TabellaEnti[1] = {1, "ACQUE BERGAMO"};
    Fuzioni::TabellaEnti[2] = {2, "ACQUE BRESCIA"};
}

std::unique_ptr<frm_main> finestraSito()
{
    auto w = zt::FinestraPrincipaleAperta();
    w->Griglia_Lav->setRow(w->Griglia_Lav->FindRow("5", w->Griglia_Lav->ColIndex("lav")));
    w->Griglia_Lav->selectRow(w->Griglia_Lav->Row() - 1);
    return w;
}

const QString SulSito = "select concat((select group_concat(concat(sequenza, ':', stato) order by sequenza) from "
                        "`letture_acque bergamo`), ' / ', (select group_concat(concat(sequenza, ':', stato) order by "
                        "sequenza) from `letture_acque brescia`))";

// Each client's table is one change of its own: a failure at one client leaves the other's copy
// sent, and the closing names what was sent and what not.
class InvioSito : public Azione<frm_main> {
public:
    InvioSito()
        : Azione<frm_main>("fotoletture_", programmaSito,
                           Definizione{"invio_sito", sito, finestraSito,
                                       [](frm_main &w, Ambiente &) { w.btWeb_Click(); },
                                       [](Ambiente &a) {
                                           EXPECT_EQ(a.scalar(a.fotoletture(), SulSito),
                                                     "1:LET,2:SPE,3:SPE,4:LET,5:LET,6:LET,7:LET,8:LET / "
                                                     "9:SPE,10:SPE,11:LET,12:LET")
                                               << a.porta.dump().toStdString();
                                           EXPECT_TRUE(a.porta.saw("", "Processo concluso con successo"))
                                               << a.porta.dump().toStdString();
                                       },
                                       vistaSedi})
    {}
    bool chiusuraConErrori() const override { return true; }
};

// ---- the readers' messages ----

// The push service's stand-in and a service-account key of our own, readable by its owner only (kept
// outside the run's folder, whose copies do not keep a file's permissions).
struct Push {
    zt::LocalServer server{zt::testDataPath("readers/peer_letturisti.py")};
    QTemporaryDir dir;
    QString chiave;
};
Push *push = nullptr;

// Two readers with a device each, whose tokens the stand-in accepts; the service's key and address set.
void lettoriConDispositivo(Ambiente &a)
{
    a.exec(a.main(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id, "
                     "letturista_attivo, dispositivo_id) values (9, 'ROSSI', 1, 1, 1), (3, 'BIANCHI', 1, 1, 2)");
    a.exec(a.main(), "insert into dispositivo (dispositivo_id, letturista_numero, sede_id, attivo, fcm_token) values "
                     "(1, 9, 1, 1, 'ok-9'), (2, 3, 1, 1, 'ok-3')");
    EXPECT_TRUE(main_prg::SalvaValoreInstallazione("push", "chiave_server_push", push->chiave));
    EXPECT_TRUE(main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "endpoint_push",
                                            push->server.url("/push")));
    EXPECT_TRUE(main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "timeout_pagina_ms", "1500"));
}

void programmaLetturisti()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "BASE";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    main_prg::EntiUtilizzatore.clear();
}

std::unique_ptr<frm_Letturisti> finestraLetturisti()
{
    auto w = std::make_unique<frm_Letturisti>();
    w->Form_Load();
    w->timer_apertura_Timer();
    zt::spazzata::ScegliRighe(w->Griglia_Letturisti, {1, 2});
    return w;
}

// Readers reached stay reached: a failure at one leaves the other's delivery, and the closing names
// who was not reached or not recorded.
class MessaggioAiTerminali : public Azione<frm_Letturisti> {
public:
    MessaggioAiTerminali()
        : Azione<frm_Letturisti>(
              "fotoletture_", programmaLetturisti,
              Definizione{"messaggi_terminali", lettoriConDispositivo, finestraLetturisti,
                          [](frm_Letturisti &w, Ambiente &a) {
                              a.porta.answerChoiceText("Invio messaggio")
                                  .answerInput("Avviso")
                                  .answerInput("Rientrare entro le 17");
                              w.InvioMessaggi();
                          },
                          [](Ambiente &a) {
                              EXPECT_TRUE(a.porta.saw("", "Messaggi inviati correttamente"))
                                  << a.porta.dump().toStdString();
                              EXPECT_EQ(a.scalar(a.main(), "select group_concat(l.letturista_numero order by "
                                                           "l.letturista_numero) from letturista_messaggi lm join "
                                                           "messaggi m on m.id=lm.messaggio_id join letturista l on "
                                                           "l.letturista_id=lm.letturista_id"),
                                        "3,9");
                          },
                          [](frm_Letturisti &w) {
                              return zt::spazzata::RigheDellaGriglia(w.Griglia_Letturisti, "letturista");
                          }})
    {}
    bool chiusuraConErrori() const override { return true; }
};

TEST(SpazzataFotoletture, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(cambioSede());
    corse.push_back(std::make_unique<InvioSito>());
    Push p;
    ASSERT_TRUE(p.server.ok()) << p.server.error().toStdString();
    p.chiave = zt::ChiaveDelServizioPush(p.dir.path(), p.server.url("/token"));
    push = &p;
    corse.push_back(std::make_unique<MessaggioAiTerminali>());
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
