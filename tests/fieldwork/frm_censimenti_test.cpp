// The survey editor on the test databases: what it shows of one or several work orders, what each
// click writes to the work orders, their readings and the user-action log, and what closing writes.

#include "fieldwork/CensimentiDiProva.h"
#include "fieldwork/frm_Censimenti.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"
#include "support/StampaQt.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

class FrmCensimenti : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        // Columns the upgrade ladder adds to the base schema.
        exec(mainDb(), "alter table lavorazione add column if not exists censimenti varchar(100) default ''");
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
        exec(mainDb(), "delete from lavorazione");
        exec(mainDb(), "delete from utilizzatori_logs");
        exec(siteDb(), "delete from letture");
        exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                       "censimenti) values (7, 1, 107, '" +
                           zt::stringaCensimenti({{3, '2'}, {45, '1'}}) + "'), (9, 1, 109, ''), (11, 1, 111, '" +
                           QString(100, '1') + "')");
        exec(siteDb(), "insert into letture (id, lavorazione_id, censimenti) values (1, 7, 'vecchia'), (2, 7, ''), "
                       "(3, 9, 'altra'), (4, 11, 'terza')");
        main_prg::IdUtilizzatore = 0;
    }
    void TearDown() override
    {
        main_prg::IdUtilizzatore = 0;
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    // The window as its opening timer leaves it.
    std::unique_ptr<frm_Censimenti> apri(const QString &lavorazioni)
    {
        auto w = std::make_unique<frm_Censimenti>();
        w->setProperty("Lavorazioni", lavorazioni);
        w->TimerApertura_Timer();
        return w;
    }
    // A click as the user makes it: the grid toggles the cell, then the window applies its rules.
    static void clic(frm_Censimenti &w, int riga, int colonna)
    {
        platform::FlexGrid *g = w.Griglia_Censimenti;
        g->setTextMatrix(riga, colonna, g->TextMatrix(riga, colonna) == "1" ? "0" : "1");
        w.Griglia_Censimenti_Click(riga, colonna);
    }
    QString letture(const QString &lavorazione)
    {
        return scalar(siteDb(), "select group_concat(censimenti order by id separator '|') from letture where "
                                "lavorazione_id=" +
                                    lavorazione);
    }
    QString lavorazione(int id)
    {
        return scalar(mainDb(), "select censimenti from lavorazione where lavorazione_id=" + QString::number(id));
    }
};

} // namespace

TEST_F(FrmCensimenti, UnaLavorazioneMostraLaSuaRichiestaEOgniClicLaScrive)
{
    auto w = apri("(7)");
    platform::FlexGrid *g = w->Griglia_Censimenti;
    EXPECT_EQ(g->TextMatrix(3, 1), "1");
    EXPECT_EQ(g->TextMatrix(3, 2), "1");
    EXPECT_EQ(g->TextMatrix(5, 5), "1");
    EXPECT_EQ(g->TextMatrix(5, 6), "0");
    EXPECT_EQ(g->TextMatrix(0, 6), "E Tappeto");
    EXPECT_EQ(g->TextMatrix(7, 0), "Civici 0 - 999 - 9999 - ...");

    main_prg::IdUtilizzatore = 4;
    clic(*w, 5, 6); // the blanket survey of electricity readings' calibre
    const QString attesa = zt::stringaCensimenti({{3, '2'}, {45, '2'}});
    EXPECT_EQ(lavorazione(7), attesa);
    EXPECT_EQ(letture("7"), attesa + "|" + attesa);
    EXPECT_EQ(letture("9"), "altra");
    EXPECT_EQ(lavorazione(9), "");
    EXPECT_EQ(scalar(mainDb(), "select concat_ws('|', id_utilizzatore, lavorazione_progressivo, azione, log) from "
                               "utilizzatori_logs"),
              "4|107|Lavorazioni-Censimenti|(Ver:" + main_prg::VersioneProgramma +
                  ") Modificati i censimenti della lavorazione: 107 - Censimenti: " + attesa);
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    w->show();
    zt::salvaSchermata(w.get(), "frm_Censimenti");
}

TEST_F(FrmCensimenti, UnClicSulleIntestazioniNonScriveNulla)
{
    auto w = apri("(7)");
    exec(siteDb(), "update letture set censimenti='intatta' where id=2");
    w->Griglia_Censimenti_Click(0, 3);
    w->Griglia_Censimenti_Click(4, 0);
    EXPECT_EQ(letture("7"), "vecchia|intatta");
    EXPECT_EQ(lavorazione(7), zt::stringaCensimenti({{3, '2'}, {45, '1'}}));
}

TEST_F(FrmCensimenti, PiuLavorazioniPartonoVuoteEIlPrimoClicDaATutteLIntera)
{
    auto w = apri("(7,11)");
    int spuntate = 0;
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 10; ++c)
            spuntate += w->Griglia_Censimenti->TextMatrix(r, c) == "1";
    EXPECT_EQ(spuntate, 0);

    main_prg::IdUtilizzatore = 4;
    clic(*w, 1, 3);
    const QString attesa = zt::stringaCensimenti({{21, '1'}});
    EXPECT_EQ(lavorazione(7), attesa);
    EXPECT_EQ(lavorazione(11), attesa);
    EXPECT_EQ(letture("7"), attesa + "|" + attesa);
    EXPECT_EQ(letture("11"), attesa);
    EXPECT_EQ(letture("9"), "altra");
    EXPECT_EQ(scalar(mainDb(), "select group_concat(lavorazione_progressivo order by lavorazione_progressivo) from "
                               "utilizzatori_logs"),
              "107,111");

    // Closing writes nothing more: every click has written already.
    exec(siteDb(), "update letture set censimenti='dopo' where id=4");
    w->btEsci->click();
    EXPECT_EQ(letture("11"), "dopo");
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(FrmCensimenti, ChiudereUnaLavorazioneRiscriveLaSuaRichiestaInTutteLeLetture)
{
    auto w = apri("(7)");
    w->btEsci->click();
    const QString memorizzata = zt::stringaCensimenti({{3, '2'}, {45, '1'}});
    EXPECT_EQ(letture("7"), memorizzata + "|" + memorizzata);
    EXPECT_EQ(letture("9"), "altra");
    EXPECT_EQ(lavorazione(7), memorizzata);
}

TEST_F(FrmCensimenti, UnaRichiestaIlleggibileNonCancellaQuelleDelleLetture)
{
    exec(mainDb(), "alter table lavorazione change censimenti censimenti_x varchar(100) default ''");
    auto w = apri("(7)");
    exec(mainDb(), "alter table lavorazione change censimenti_x censimenti varchar(100) default ''");
    EXPECT_TRUE(port.saw("#", "ERRORE Recupero censimenti")) << port.dump().toStdString();
    w->btEsci->click();
    EXPECT_EQ(letture("7"), "vecchia|");
}

TEST_F(FrmCensimenti, UnaScritturaFallitaDelleLettureLoDiceERimetteLaLavorazione)
{
    auto w = apri("(7)");
    const QString prima = lavorazione(7);
    exec(siteDb(), "alter table letture change censimenti censimenti_x varchar(100) default ''");
    clic(*w, 1, 3);
    exec(siteDb(), "alter table letture change censimenti_x censimenti varchar(100) default ''");
    EXPECT_TRUE(port.saw("#", "Errore imprevisto nel contrassegnare dei censimenti")) << port.dump().toStdString();
    // Neither the work order nor the grid keeps a click its readings did not take.
    EXPECT_EQ(w->Griglia_Censimenti->TextMatrix(1, 3), "0");
    EXPECT_EQ(lavorazione(7), prima);
}

TEST_F(FrmCensimenti, IlNumeroMancantePerIlRegistroUtenteLoDice)
{
    auto w = apri("(7,99)");
    main_prg::IdUtilizzatore = 4;
    clic(*w, 2, 1);
    EXPECT_TRUE(port.saw("#", "Errore imprevisto nel contrassegnare dei censimenti")) << port.dump().toStdString();
    EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs"), "0");
}

// A click on work orders the database does not all hold writes none of them, nor their readings.
TEST_F(FrmCensimenti, UnaLavorazioneNonTrovataNonScriveNulla)
{
    auto w = apri("(7,99)");
    const QString prima = lavorazione(7);
    clic(*w, 2, 1);
    EXPECT_TRUE(port.saw("#", "lavorazione non trovata")) << port.dump().toStdString();
    EXPECT_EQ(lavorazione(7), prima);
    EXPECT_EQ(letture("7"), "vecchia|");
}

TEST_F(FrmCensimenti, LaFinestraSiApreColSuoNome)
{
    std::unique_ptr<QObject> o{ui::makeWindow("frm_Censimenti")};
    auto *w = qobject_cast<frm_Censimenti *>(o.get());
    ASSERT_NE(w, nullptr);
    o->setProperty("Lavorazioni", "(9)");
    EXPECT_EQ(w->Lavorazioni, "(9)");
    // The opening timer loads the work order on its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->TimerApertura->isActive(); }, 2000));
    EXPECT_EQ(w->Censimenti, QString(100, ' '));
}
