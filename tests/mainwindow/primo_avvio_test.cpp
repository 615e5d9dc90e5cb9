// The first start of the private installation that scripts/run creates: its settings and
// demonstration data, the real splash phases, and the user lands in the main window with the
// demonstration's grid schema (no grid customisation asked, no message).

#include "export/frm_OUT.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/gui/FlexGrid.h"
#include "startup/Installazione_Privata.h"
#include "startup/frm_autostart.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LadderDb.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class PrimoAvvio : public zt::LadderDbTest {
protected:
    void TearDown() override
    {
        frm_main::TerminaProgramma = nullptr;
        zt::expectNoModalLeft();
        zt::LadderDbTest::TearDown();
    }
};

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

// The README's walk on the work order part way through its round: the installation comes with its
// shipping preferences, so that the file's first "Esporta" ships at once, with no first-time round
// through the preferences window: every reading read that no office mark holds, those not read
// among them, and not those classed I, which wait for the office's O.
TEST_F(PrimoAvvio, LaPrimaSpedizioneDellaDimostrazioneEComeLaDescriveIlReadme)
{
    QTemporaryDir dati;
    apriInstallazionePrivata("prima_spedizione", dati.path(), "271828");
    // scripts/run writes the work order in before the first start.
    QProcess p;
    p.start("python3", {zt::sourcePath("scripts/lib/demo-workorder.py"), dbs->site});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QString errore;
    ASSERT_TRUE(zt::runSqlScript(dbs->main, QString::fromUtf8(p.readAllStandardOutput()), &errore))
        << errore.toStdString();
    frm_main::Autostart = nullptr;
    frm_main::TerminaProgramma = [] {};
    frm_main w;
    w.Form_Load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.timer_apertura->isActive(); }, 5000));
    QTest::qWait(1);
    const int riga = w.Griglia_Lav->FindRow("1", w.Griglia_Lav->ColIndex("lav"));
    ASSERT_GT(riga, 0);
    w.Griglia_Lav->setRow(riga);
    w.Griglia_Lav_DblClick();
    const auto stati = [&] {
        return scalar(siteDb(), "select group_concat(concat(stato, if(lettura='', '-', flag), '=', n) order by "
                                "stato, flag) from (select stato, lettura='' as vuota, lettura, flag, count(*) n from "
                                "letture group by stato, lettura='', flag) t");
    };
    const QString prima = stati();
    const QString daSpedire =
        scalar(siteDb(), "select count(*) from letture where stato='LET' and (lettura='' or flag<>'I')");
    const QString classeI = scalar(siteDb(), "select count(*) from letture where stato='LET' and flag='I'");
    ASSERT_NE(classeI, "0") << prima.toStdString();

    port.clear();
    bool aperta = false;
    port.onModal("frm_OUT", [&](QObject *o) {
        aperta = true;
        auto *out = static_cast<frm_OUT *>(o);
        out->TimerApertura_Timer();
        platform::FlexGrid *g = out->Griglia_File;
        EXPECT_EQ(g->Rows(), 2);
        g->selectionModel()->select(g->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        port.answerYes();
        out->btEsporta->click();
        return 0;
    });
    w.btOut_Click();
    port.onModal("frm_OUT", nullptr);
    ASSERT_TRUE(aperta) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("!", "Primo Avvio Parametri di uscita")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("", "Spedizione conclusa con successo")) << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE' and numero_invio=1"), daSpedire)
        << prima.toStdString() << " -> " << stati().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='LET' and flag='I' and lettura<>''"), classeI);
    QFile file(dati.filePath("OUT/ENTE DIMOSTRATIVO/ACQUA/DEMO_GIRO_PRECEDENTE.TXT"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    EXPECT_EQ(QString::number(file.readAll().count('\n')), daSpedire);
}
