// The first start of the private installation that scripts/run creates: its settings and
// demonstration data, the real splash phases, and the user lands in the main window with the
// demonstration's grid schema (no grid customisation asked, no message).

#include "mainwindow/frm_main.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "startup/Installazione_Privata.h"
#include "startup/frm_autostart.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LadderDb.h"

#include <QTest>
#include <QTimer>

class PrimoAvvio : public zt::LadderDbTest {};

TEST_F(PrimoAvvio, AFreshPrivateInstallationOpensTheMainWindowWithTheDemonstrationGrid)
{
    QTemporaryDir dati;
    apriInstallazionePrivata("primo_avvio", dati.path(), "271828");

    int personalizza = 0, terminazioni = 0;
    const auto hookPrima = frm_autostart::ApriPersonalizzaGriglia;
    frm_autostart::ApriPersonalizzaGriglia = [&](QWidget *) { ++personalizza; };
    frm_main::Autostart = nullptr; // the real splash and its phases
    frm_main::TerminaProgramma = [&] { ++terminazioni; };
    frm_main w;
    w.Form_Load();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.timer_apertura->isActive(); }, 5000));
    QTest::qWait(1);
    frm_autostart::ApriPersonalizzaGriglia = hookPrima;
    frm_main::TerminaProgramma = nullptr;

    EXPECT_EQ(personalizza, 0);
    EXPECT_EQ(terminazioni, 0);
    EXPECT_EQ(port.count("#") + port.count("!"), 0) << port.dump().toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(main_prg::SchemaId, "1");
    // The readings grid will show the schema's columns, not every column of the table.
    EXPECT_EQ(main_prg::CampiSchema, "sequenza,stato,carico,codice_utente,utente,indirizzo,civico,comune,matricola,"
                                     "lettura_precedente_ente,lettura,flag,data_lettura,ora_lettura,segn1,nota");
    // The log is named after the demonstration's branch, not after the settings' default one.
    EXPECT_TRUE(main_prg::FileLog.endsWith("Sede Centrale_1.log")) << main_prg::FileLog.toStdString();

    // The demonstration has an installation code of its own: its user reaches the console from the menu.
    EXPECT_EQ(main_prg::Azienda, main_prg::CodiceDimostrazione);
    bool console = false;
    port.onModal("frm_Funzioni_Speciali", [&](QObject *) {
        console = true;
        return 0;
    });
    port.clear();
    w.menu_funzioni_speciali_Click();
    EXPECT_TRUE(console) << port.dump().toStdString();
    EXPECT_EQ(port.count("!"), 0) << port.dump().toStdString();
    main_prg::Azienda.clear();

    // A private installation made before it had a code gets it at the next run; a code chosen stays.
    const auto codice = [] {
        return main_prg::LeggiImpostazione(main_prg::AppWorkstation, "PARAMETRI", "Azienda", "");
    };
    for (const QString &prima : {QString(), QString("BASE")}) {
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "PARAMETRI", "Azienda", prima);
        main_prg::ImpostaCodiceDimostrazione();
        EXPECT_EQ(codice(), prima.isEmpty() ? main_prg::CodiceDimostrazione : prima);
    }
}
