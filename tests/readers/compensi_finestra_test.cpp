// The pay rates window and the pay and billing titles of the readers' window: adding, setting for
// every active reader in one transaction, deleting and changing a rate, and the reports the report
// list starts. Screenshots go to ZUX_GRAB_DIR when it is set.

#include "platform/gui/FlexGrid.h"
#include "readers/FixtureConteggi.h"
#include "readers/frm_Letturisti.h"
#include "readers/frm_compensi_letturisti.h"
#include "shared/frm_Griglia_Excel.h"
#include "startup/main_prg_Globali.h"
#include "support/IstruzioneDopo.h"
#include "support/Schermate.h"
#include "support/TriggerDiProva.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the pay rates window and the reports of the readers' window as a user would, and compares
// what is shown with what the database holds. The first fixture opens the rates window for one
// terminal, fills type and amount and presses its buttons; compensi() reads the table and
// griglia() the screen, so a difference between them shows. The second opens the readers' window,
// selects readers and a period, and copies the modal report through a handler registered on port.
// Answers must be queued before the click that asks, and the window is destroyed before the base
// fixture's teardown.
class CompensiFinestraTest : public zt::ConteggiDbTest {
protected:
    std::unique_ptr<frm_compensi_letturisti> w;

    void SetUp() override
    {
        zt::ConteggiDbTest::SetUp();
        carica();
    }
    void TearDown() override
    {
        // The window goes first, while the database it reads is still there.
        w.reset();
        zt::expectNoModalLeft();
        zt::ConteggiDbTest::TearDown();
    }
    void apri(const QString &terminale = "5")
    {
        w = std::make_unique<frm_compensi_letturisti>();
        // The values are handed over as properties looked up by name, so a misspelt name still
        // compiles. They must be set before the opening handler, which is called directly here
        // instead of waiting for its timer.
        w->setProperty("tTerminale", terminale);
        w->setProperty("tLetturista", "ROSSI MARIO");
        w->TimerApertura_Timer();
    }
    void scegli(const QString &tipo, const QString &importo)
    {
        // Entries read like 3-Gas mensili e volture, so the prefix 3- finds one whatever its text.
        // No match gives -1, which clears the choice.
        w->cTipologia->setCurrentIndex(w->cTipologia->findText(tipo, Qt::MatchStartsWith));
        w->tImporto->setText(importo);
    }
    // The rates as "term:type:amount", in id order.
    QStringList compensi()
    {
        QStringList out;
        // Reads the table without going through the window. In id order new rows come last, so a
        // test can expect the earlier list plus its additions.
        QSqlQuery q(mainDb());
        EXPECT_TRUE(q.exec("select term, tipologia_compenso, compenso from compensi order by id"));
        while (q.next())
            out << q.value(0).toString() + ":" + q.value(1).toString() + ":" + q.value(2).toString();
        return out;
    }
    QStringList griglia() const
    {
        QStringList out;
        // Row 0 is the heading. Columns 1 to 3 are terminal, type and amount, the same numbers
        // Griglia_DblClick takes.
        for (int r = 1; r < w->Griglia->Rows(); ++r)
            out << w->Griglia->TextMatrix(r, 1) + "|" + w->Griglia->TextMatrix(r, 2) + "|" +
                       w->Griglia->TextMatrix(r, 3);
        return out;
    }
};

TEST_F(CompensiFinestraTest, ApreConTipologieECompensiDelTerminale)
{
    exec(mainDb(), "insert into compensi (term, tipologia_compenso, compenso) values (5, 77, 3)");
    apri();
    EXPECT_EQ(w->tTerminale->text(), "5");
    EXPECT_FALSE(w->tTerminale->isEnabled());
    EXPECT_EQ(w->cTipologia->count(), 6);
    EXPECT_EQ(w->cTipologia->itemText(2), "3-Gas mensili e volture");
    // A rate of a type that does not exist is not shown.
    EXPECT_EQ(griglia(),
              QStringList({"5|Gas sem accessibile|0,50", "5|Gas mensili e volture|1,25", "5|Gas sem accessibile|0,60",
                           "5|Non pagata|9,99", "5|Acqua sem e mensili|0,10"}));
    w->resize(640, 420);
    zt::salvaSchermata(w.get(), "frm_compensi_letturisti");
}

TEST_F(CompensiFinestraTest, AggiuntaControllaTipoEImporto)
{
    apri("12");
    const QStringList prima = compensi();
    // The type prefix, the amount typed and the message expected. 1,234 is refused for its three
    // decimals, not read as a thousand, and the text carrying a second statement fails the same
    // number check.
    const struct {
        const char *tipo, *importo, *messaggio;
    } rifiuti[] = {
        {"", "2", "Inserire la tipologia e l'importo"},
        {"4-", "", "Inserire la tipologia e l'importo"},
        {"4-", "due", "Importo non valido: indicare un numero con al massimo due decimali (es. 12,50)"},
        {"4-", "1,234", "Importo non valido: indicare un numero con al massimo due decimali (es. 12,50)"},
        {"4-", "-3", "Importo non valido: indicare un numero con al massimo due decimali (es. 12,50)"},
        {"4-", "1; delete from compensi",
         "Importo non valido: indicare un numero con al massimo due decimali (es. 12,50)"},
    };
    for (const auto &r : rifiuti) {
        SCOPED_TRACE(r.importo);
        port.clear();
        scegli(r.tipo, r.importo);
        // An empty prefix matches the first entry in scegli, so the choice has to be taken away by
        // hand.
        if (!*r.tipo)
            w->cTipologia->setCurrentIndex(-1);
        w->cCompenso_Click();
        EXPECT_EQ(port.lastMessageText(), r.messaggio);
        EXPECT_EQ(compensi(), prima);
    }
    // Twice the same type gives two rows; comma and point both mark the decimals.
    port.clear();
    scegli("4-", "1,5");
    w->cCompenso_Click();
    scegli("4-", "2.05");
    w->cCompenso_Click();
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    // The amount is read back as a number, hence 1.5 here, while the grid shows 1,50 for the same
    // row.
    EXPECT_EQ(compensi(), prima + QStringList({"12:4:1.5", "12:4:2.05"}));
    EXPECT_EQ(griglia(), QStringList({"12|Gas mensili e volture|2,00", "12|Gas switch|1,50", "12|Gas switch|2,05"}));
}

TEST_F(CompensiFinestraTest, ImpostaPerTuttiGliAttivi)
{
    // Terminal 9 is inactive, and 12 has two rates of type 1 which must become one. This shows
    // that the old rates of active readers are replaced, not added to.
    exec(mainDb(),
         "insert into compensi (term, tipologia_compenso, compenso) values (9, 1, 7), (12, 1, 0.4), (12, 1, 0.45)");
    apri();
    scegli("1-", "0,75");
    const QStringList prima = compensi();
    // No leaves everything as it was.
    port.answerNo();
    w->Command1_Click();
    EXPECT_EQ(compensi(), prima);
    port.clear();
    port.answerYes();
    w->Command1_Click();
    EXPECT_EQ(port.lastMessageText(), "Aggiornamento completato");
    // Exactly one type 1 rate for each active reader (terminal 5 once, though two branches have it);
    // the inactive reader 9 keeps its own.
    EXPECT_EQ(scalar(mainDb(), "select group_concat(concat(term, ':', compenso) order by term) from compensi where "
                               "tipologia_compenso = 1"),
              "5:0.75,9:7.00,12:0.75");
    // The delete must be limited to the chosen type: three other rates of terminal 5 and one of
    // terminal 12 stay, 4 in all.
    EXPECT_EQ(scalar(mainDb(), "select count(*) from compensi where tipologia_compenso <> 1"), "4");
    EXPECT_TRUE(griglia().contains("5|Gas sem accessibile|0,75"));
    // The question comes before the check of type and amount.
    port.clear();
    w->tImporto->clear();
    port.answerYes();
    w->Command1_Click();
    EXPECT_EQ(port.lastMessageText(), "Inserire la tipologia e l'importo");
}

TEST_F(CompensiFinestraTest, ImpostaPerTuttiFallitoNonCambiaNulla)
{
    apri();
    // Both terminals have a rate of type 3, so the delete has rows to remove before the insert is
    // refused.
    scegli("3-", "9");
    const QStringList prima = compensi();
    {
        // The insert after the delete fails: the delete must not stay.
        zt::TriggerDiProva t(mainDb(), "zt_compensi_rifiuta", zt::TriggerDiProva::Rifiuta("insert", "compensi"));
        port.answerYes();
        w->Command1_Click();
    }
    EXPECT_EQ(compensi(), prima);
    EXPECT_EQ(port.lastMessageText(), "Aggiornamento non riuscito: nessun compenso è stato modificato");
}

TEST_F(CompensiFinestraTest, DoppioClicEliminaOModifica)
{
    apri("12");
    ASSERT_EQ(w->Griglia->Rows(), 2);
    // The type column only refreshes.
    w->Griglia_DblClick(1, 2);
    EXPECT_TRUE(port.requests.isEmpty());
    // The amount: an empty answer, a wrong one, then a right one.
    port.answerInput("");
    w->Griglia_DblClick(1, 3);
    port.answerInput("tanto");
    w->Griglia_DblClick(1, 3);
    EXPECT_EQ(port.lastMessageText(), "Importo non valido: indicare un numero con al massimo due decimali (es. 12,50)");
    EXPECT_EQ(griglia(), QStringList({"12|Gas mensili e volture|2,00"}));
    port.answerInput("3,40");
    w->Griglia_DblClick(1, 3);
    EXPECT_EQ(griglia(), QStringList({"12|Gas mensili e volture|3,40"}));
    // The terminal column deletes after a yes.
    port.answerNo();
    w->Griglia_DblClick(1, 1);
    EXPECT_EQ(w->Griglia->Rows(), 2);
    port.answerYes();
    w->Griglia_DblClick(1, 1);
    EXPECT_TRUE(port.saw("?", "Desideri eliminare il compenso selezionato?"));
    EXPECT_EQ(w->Griglia->Rows(), 1);
    EXPECT_EQ(scalar(mainDb(), "select count(*) from compensi where term = 12"), "0");
    // Six rates were loaded; the five of terminal 5 are untouched.
    EXPECT_EQ(scalar(mainDb(), "select count(*) from compensi"), "5");
}

// A rate the server refuses to delete or change is told, and the grid shows it as stored.
TEST_F(CompensiFinestraTest, DoppioClicRifiutatoEDettoELaGrigliaMostraIlSalvato)
{
    apri("12");
    ASSERT_EQ(w->Griglia->Rows(), 2);
    const QStringList prima = griglia();
    // The statement to refuse, the column to double click and the message expected. Column 1 asks
    // yes or no and column 3 asks for an amount, so the queued answer depends on the column.
    struct Caso {
        const char *evento;
        int colonna;
        const char *titolo;
    } casi[] = {{"delete", 1, "Il compenso non è stato eliminato."},
                {"update", 3, "L'importo non è stato modificato."}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.evento);
        port.clear();
        {
            zt::TriggerDiProva t(mainDb(), "zt_compensi_rifiuta", zt::TriggerDiProva::Rifiuta(c.evento, "compensi"));
            if (c.colonna == 1)
                port.answerYes();
            else
                port.answerInput("3,40");
            w->Griglia_DblClick(1, c.colonna);
        }
        EXPECT_TRUE(port.saw("#", c.titolo)) << port.dump().toStdString();
        // For the update this means 2,00 and not the 3,40 just typed, which the table does not
        // hold.
        EXPECT_EQ(griglia(), prima);
    }
}

// A rate stored whose grid's read fails: no box asks to repeat it, and the values leave their boxes,
// so that "Aggiungi" pressed again stores no second rate.
TEST_F(CompensiFinestraTest, AggiuntaConLaGrigliaNonRilettaNonSiRipete)
{
    apri("12");
    const QStringList prima = compensi();
    // The same steps serve twice: once to find the position of a statement, once with that
    // statement failing. Both runs must send the same sequence for the position to hold.
    const auto aggiungi = [this] {
        scegli("4-", "1,5");
        w->cCompenso_Click();
    };
    // Runs the steps once and gives the position of the first select after the insert, which is
    // the grid's read.
    const int k = zt::PosizioneDopo(aggiungi, "insert into compensi", "select");
    ASSERT_GT(k, 0) << "no read of the grid after the insert";
    // The trial run stored a rate for real. It is removed so that the second run starts from the
    // same rows.
    exec(mainDb(), "delete from compensi where term=12 and tipologia_compenso=4");
    ASSERT_EQ(compensi(), prima);

    port.clear();
    ASSERT_TRUE(zt::ConIstruzioneFallita(k, aggiungi));
    QCoreApplication::processEvents();
    EXPECT_EQ(compensi(), prima + QStringList({"12:4:1.5"}));
    // The read is tried again once, and the second time it works: nothing to tell.
    EXPECT_FALSE(port.saw("#", "Prego ripetere")) << port.dump().toStdString();
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    EXPECT_TRUE(griglia().contains("12|Gas switch|1,50"));
    // The emptied boxes are what stops a repeat: the next click finds no type and no amount and
    // ends at the message for missing values, leaving a single 12:4:1.5.
    EXPECT_EQ(w->cTipologia->currentIndex(), -1);
    EXPECT_EQ(w->tImporto->text(), "");
    port.clear();
    w->cCompenso_Click();
    EXPECT_EQ(port.lastMessageText(), "Inserire la tipologia e l'importo");
    EXPECT_EQ(compensi(), prima + QStringList({"12:4:1.5"}));
}

// A rate whose id cannot be read back after its insert is not kept: the box that says it was not
// saved is true.
TEST_F(CompensiFinestraTest, UnaggiuntaSenzaIdNonResta)
{
    apri("12");
    const QStringList prima = compensi();
    const auto aggiungi = [this] {
        scegli("4-", "1,5");
        w->cCompenso_Click();
    };
    // With no earlier statement to wait for, the position is that of the insert itself, so k + 1
    // is the statement right after it.
    const int k = zt::PosizioneDopo(aggiungi, {}, "insert into compensi");
    ASSERT_GT(k, 0);
    exec(mainDb(), "delete from compensi where term=12 and tipologia_compenso=4");
    port.clear();
    // The id is read right after the insert.
    ASSERT_TRUE(zt::ConIstruzioneFallita(k + 1, aggiungi));
    QCoreApplication::processEvents();
    // The insert itself went through, so its row must be taken back when the id cannot be read.
    EXPECT_EQ(compensi(), prima);
    EXPECT_TRUE(port.saw("#", "Impossibile salvare il compenso")) << port.dump().toStdString();
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
}

// The readers' window: the pay and billing titles of the report list and the rates column.
class TitoliFatturazioneTest : public zt::ConteggiDbTest {
protected:
    std::unique_ptr<frm_Letturisti> w;
    // The last report as text, with the heading in row 0. After it has been cleared, empty means
    // that no report was opened.
    QList<QStringList> visto;
    QString didascalia;
    QString schermata;

    void apri(const QString &azienda, const QString &dati = "categorie")
    {
        carica(dati);
        // The globals are set before the window is built and loaded. User 1 is among those allowed
        // to open the rates.
        main_prg::Azienda = azienda;
        main_prg::IdUtilizzatore = 1;
        w = std::make_unique<frm_Letturisti>();
        w->Form_Load();
        w->timer_apertura_Timer();
        // The handler stands in for the user in front of the modal report. It copies title and
        // cells while the window exists and returns 1 as its result; the tests read the copies
        // after the click has returned.
        port.onModal("frm_Griglia_Excel", [this](QObject *o) {
            platform::FlexGrid *g = qobject_cast<frm_Griglia_Excel *>(o)->griglia_excel;
            didascalia = qobject_cast<QWidget *>(o)->windowTitle();
            visto.clear();
            for (int r = 0; r < g->Rows(); ++r) {
                QStringList celle;
                for (int c = 0; c < g->Cols(); ++c)
                    celle << g->TextMatrix(r, c);
                visto << celle;
            }
            if (!schermata.isEmpty()) {
                auto *v = qobject_cast<QWidget *>(o);
                v->resize(1400, 700);
                zt::salvaSchermata(v, schermata);
            }
            return 1;
        });
    }
    void TearDown() override
    {
        w.reset();
        zt::expectNoModalLeft();
        zt::ConteggiDbTest::TearDown();
    }
    void seleziona(const QStringList &numeri)
    {
        platform::FlexGrid *g = w->Griglia_Letturisti;
        // Clearing first makes an empty list mean that no reader is selected.
        g->clearSelection();
        for (const QString &n : numeri) {
            const int r = g->FindRow(n, g->ColIndex("numero"));
            // Row 0 would be the heading, not a reader. A failed ASSERT ends this helper, not the
            // test that called it.
            ASSERT_GT(r, 0) << n.toStdString();
            // The grid counts the heading as row 0 and the model starts at the data, so grid row 1
            // is model row 0. Select adds to the selection, which keeps the readers chosen in
            // earlier turns of the loop.
            g->selectionModel()->select(g->model()->index(r - 1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    void esegui(const QString &titolo)
    {
        // Keeps the report of an earlier title from passing for this one.
        visto.clear();
        w->Combo1->setCurrentIndex(w->Combo1->findText(titolo));
        ASSERT_GE(w->Combo1->currentIndex(), 0) << titolo.toStdString();
        w->Command4_Click();
    }
};

TEST_F(TitoliFatturazioneTest, OgniTitoloMostraIlSuoReport)
{
    apri("MULVO");
    seleziona({"12", "5"});
    // The months count from 0, so 2 is March; further down, 3 is April.
    w->cMese->setCurrentIndex(2);
    w->cAnno->setCurrentIndex(w->cAnno->findText("2024"));
    const struct {
        const char *titolo, *schermata;
        int colonne;
        QStringList prima;
    } casi[] = {
        {"MULVO - Compensi letturisti",
         "report_compensi_letturisti",
         13,
         {"Term.", "Letturista", "L Gas sem A", "L Gas sem N", "L Gas mens + volture", "L Gas switch",
          "L Acqua sem + mensili", "C Gas sem A", "C Gas sem N", "C Gas mens + volture", "C Gas switch",
          "C Acqua sem + mensili", "C Totale"}},
        {"Fatturazione verticale", "report_fatturazione_verticale", 4, {"", "", "", ""}},
        {"Fatturazione orizzontale", "report_fatturazione_orizzontale", 78, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.titolo);
        port.clear();
        schermata = c.schermata;
        esegui(c.titolo);
        EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
        ASSERT_FALSE(visto.isEmpty());
        EXPECT_EQ(visto[0].size(), c.colonne);
        if (!c.prima.isEmpty()) {
            EXPECT_EQ(visto[0], c.prima);
        }
    }
    // The last case of the loop is still in visto. Terminal 5 comes first though 12 was named
    // before it in the selection.
    EXPECT_EQ(visto[1].mid(0, 2), QStringList({"5", "ROSSI MARIO"}));
    EXPECT_EQ(visto[0][2], "Mens Acc Lette ACQUA");
    // The pay of terminal 5: 3 x 0.60 + 3 x 1.25 + 13 x 0.10.
    esegui("MULVO - Compensi letturisti");
    ASSERT_EQ(visto.size(), 3);
    // 1.80 + 3.75 + 1.30 = 6.85, shown with a comma in the last column, C Totale.
    EXPECT_EQ(visto[1].last(), "6,85");
    // With the locality box ticked the counts come by town and locality.
    w->cRaggruppaPerLocalita->setChecked(true);
    esegui("Fatturazione orizzontale");
    EXPECT_EQ(visto[0].mid(2, 2), QStringList({"Comune", "Località"}));
    EXPECT_EQ(visto.size(), 1 + 5 + 3);
    // Reader 12 read nothing in April: the warning of the report.
    w->cRaggruppaPerLocalita->setChecked(false);
    seleziona({"12"});
    w->cMese->setCurrentIndex(3);
    port.clear();
    esegui("Fatturazione verticale");
    EXPECT_EQ(port.lastMessageText(), "I terminali selezionati non hanno lavorato nel periodo indicato");
    // esegui emptied visto before the click, so the warning came instead of a report.
    EXPECT_TRUE(visto.isEmpty());
}

TEST_F(TitoliFatturazioneTest, ColonnaCompensiApreLaFinestra)
{
    apri("MULVO");
    seleziona({"12"});
    QString terminale, nome;
    port.onModal("frm_compensi_letturisti", [&](QObject *o) {
        auto *f = qobject_cast<frm_compensi_letturisti *>(o);
        terminale = f->tTerminale->text();
        nome = f->tLetturista->text();
        return 1;
    });
    const int col = w->Griglia_Letturisti->ColIndex("€");
    const int riga = w->Griglia_Letturisti->FindRow("12", w->Griglia_Letturisti->ColIndex("numero"));
    w->Griglia_Letturisti_DblClick(riga, col);
    EXPECT_EQ(terminale, "12");
    EXPECT_EQ(nome, "BIANCHI ANNA");
    // A user the setting does not name is refused, by either opener.
    main_prg::IdUtilizzatore = 7;
    terminale.clear();
    port.clear();
    w->Griglia_Letturisti_DblClick(riga, col);
    w->ApriCompensiLetturista();
    EXPECT_EQ(port.count(""), 2);
    EXPECT_EQ(port.lastMessageText(), "Utente non autorizzato");
    EXPECT_TRUE(terminale.isEmpty());
    main_prg::IdUtilizzatore = 18;
    w->ApriCompensiLetturista();
    EXPECT_EQ(terminale, "12");
}

TEST_F(TitoliFatturazioneTest, PulsantiDellEnteConIMesiContati)
{
    apri("BASE", "ente");
    w->cEnti->setCurrentIndex(w->cEnti->findText("007", Qt::MatchStartsWith));
    ASSERT_GE(w->cEnti->currentIndex(), 0);
    // Without a period the client's billing counts say so under their own title.
    w->btFatturazioneEnte->click();
    EXPECT_TRUE(port.saw("!", "Prego selezionare un giorno oppure un range di giorni")) << port.dump().toStdString();
    EXPECT_EQ(port.messages().last().title, "Fatturazione all'ente");
    port.clear();
    // Both days fall inside March, and the title of the report names the month counted, 03/2024 -
    // 03/2024.
    w->lDataIn->setText("10/03/2024");
    w->lDataOut->setText("20/03/2024");
    schermata = "fatturazione_ente";
    w->btFatturazioneEnte->click();
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    EXPECT_EQ(didascalia, "Fatturazione all'ente - Mesi conteggiati: 03/2024 - 03/2024");
    ASSERT_EQ(visto.size(), 6);
    EXPECT_EQ(visto[2].mid(0, 2), QStringList({"100", "CLIENTE,MARZO.csv"}));
    EXPECT_EQ(visto[5][1], "TOTALI");
    // The per-reader summaries need readers; the client's ones do not.
    const struct {
        const char *tipo;
        QStringList lettori;
        int righe;
        const char *messaggio;
    } casi[] = {
        {"Nuove Locazioni", {}, 0, "Prego selezionare almeno un letturista al quale eseguire una stampa rendimenti"},
        {"Nuove Locazioni", {"5", "12"}, 11, nullptr},
        {"Nuovi Indirizzi ENTE", {}, 5, nullptr},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tipo);
        port.clear();
        visto.clear();
        // In the third case this clears the two readers of the second, so the client's summary
        // runs with none selected.
        seleziona(c.lettori);
        w->cConsuntivi->setCurrentIndex(w->cConsuntivi->findText(c.tipo));
        schermata = QString("consuntivi_") + c.tipo;
        w->btConsuntivi->click();
        EXPECT_EQ(visto.size(), c.righe);
        if (c.messaggio) {
            EXPECT_EQ(port.lastMessageText(), c.messaggio);
        } else {
            EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
            EXPECT_EQ(didascalia, QString("Consuntivi - ") + c.tipo + " - Mesi conteggiati: 03/2024 - 03/2024");
        }
    }
    // Without the billing right neither button runs.
    main_prg::ModalitaAccesso = 2;
    main_prg::PermessiUtilizzatore.fatturazioni = false;
    for (QPushButton *b : {w->btFatturazioneEnte, w->btConsuntivi}) {
        port.clear();
        visto.clear();
        b->click();
        EXPECT_EQ(port.lastMessageText(), "Non hai i permessi per accedere a questa funzionalità");
        EXPECT_TRUE(visto.isEmpty());
    }
}

} // namespace
