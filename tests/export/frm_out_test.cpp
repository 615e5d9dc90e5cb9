// The export window: its file grid, the export command and the refresh after a run.

#include "export/FixtureEsportazione.h"
#include "export/frm_OUT.h"
#include "platform/WriteProbe.h"
#include "platform/gui/FlexGrid.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/Schermate.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace {

class FinestraExport : public zt::EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        Fuzioni::RecordAppalto &a = contratto(12, "ENTE DI PROVA");
        a.file_tipo_out = 1;
        salvaTracciatoOut(12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""}});
        fileConLetture(12, "GIRO1.TXT", {"sequenza", "stato", "extra", "codice_utente", "data_lettura"},
                       {{"1", "LET", "X", "11", "01/03/2024"},
                        {"2", "LET", "X", "12", "01/03/2024"},
                        {"3", "SPE", "X", "13", "01/03/2024"}});
        main_prg::OUT_preferenze = parametri().preferenze;
    }
    void TearDown() override
    {
        zt::expectNoModalLeft();
        EsportazioneDbTest::TearDown();
    }
};

TEST_F(FinestraExport, EsportaIlFileSceltoEAggiornaLaGriglia)
{
    // The work order's row, with the counters the list shows.
    exec(mainDb(), "alter table lavorazione add column if not exists SEL int default 0, "
                   "add column if not exists RILEVATE int default 0");
    exec(mainDb(), "replace into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, LET, SPE) "
                   "values (58, 1, 58, 2, 1)");
    frm_OUT w;
    w.TimerApertura_Timer();
    platform::FlexGrid *g = w.Griglia_File;
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("nome")), "GIRO1.TXT");
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("let")), "2");
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("spe")), "1");
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("tot")), "3");
    w.show();
    zt::salvaSchermata(&w, "frm_OUT");

    // No file chosen: the run says so and changes nothing.
    w.btEsporta->click();
    EXPECT_TRUE(port.saw("!", "Prego selezionare almeno un file da spedire"));
    EXPECT_EQ(stati(), (QStringList{"LET", "LET", "SPE"}));

    port.clear();
    g->selectionModel()->select(g->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w.tTrance->setText(" 12a ");
    port.answerYes();
    w.btEsporta->click();
    EXPECT_TRUE(w.tTrance->text().isEmpty()); // not a number: no slice
    EXPECT_TRUE(port.saw("", "Spedizione conclusa con successo")) << port.dump().toStdString();
    EXPECT_EQ(leggi(main_prg::DirOUT + "ENTE DI PROVA/ACQUA/GIRO1.TXT"), QByteArray("000011\r\n000012\r\n"));
    EXPECT_EQ(stati(), (QStringList{"SPE", "SPE", "SPE"}));
    // The run recounted its work order: the list reads what was shipped.
    EXPECT_EQ(scalar(mainDb(), "select concat(NULLE, '|', LET, '|', SEL, '|', SPE) from lavorazione where "
                               "lavorazione_id=58"),
              "0|0|0|3");
    EXPECT_TRUE(w.btEsporta->isEnabled());
    // The progress line stays at the run's end: both readings written.
    EXPECT_EQ(w.lContatore->text(), "2 / 2");
    EXPECT_EQ(w.bar->value(), w.bar->maximum());
    w.TimerApertura_Timer(); // the refresh after the run
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("spe")), "3");
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("numero_invio")), "1");
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex("sel")), "");
    zt::salvaSchermata(&w, "frm_OUT_dopo");
}

// A run that stops after its records were written: the progress line does not stand at its end.
TEST_F(FinestraExport, UnaSpedizioneFermataNonLasciaLaBarraPiena)
{
    // The readings cannot be marked shipped.
    exec(siteDb(), "create trigger letture_mai_spe before update on letture for each row begin if new.stato='SPE' "
                   "then signal sqlstate '45000' set message_text='spedizione rifiutata'; end if; end");
    const auto ripara = qScopeGuard([this] { exec(siteDb(), "drop trigger if exists letture_mai_spe"); });
    frm_OUT w;
    w.TimerApertura_Timer();
    platform::FlexGrid *g = w.Griglia_File;
    g->selectionModel()->select(g->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    port.answerYes();
    w.btEsporta->click();
    EXPECT_TRUE(port.saw("#", "spedizione rifiutata")) << port.dump().toStdString();
    EXPECT_EQ(stati(), (QStringList{"LET", "LET", "SPE"}));
    EXPECT_EQ(w.lContatore->text(), "Spedizione interrotta");
    EXPECT_NE(w.bar->value(), w.bar->maximum());
}

TEST_F(FinestraExport, LaGrigliaFileMostraOgniStato)
{
    // Readings left SEL by a stopped run, and free ones: the row must not read "0 0".
    exec(siteDb(), "update letture set stato='SEL' where sequenza=1");
    exec(siteDb(), "update letture set stato='NUL' where sequenza=2");
    frm_OUT w;
    w.TimerApertura_Timer();
    platform::FlexGrid *g = w.Griglia_File;
    ASSERT_EQ(g->Rows(), 2);
    QStringList conti;
    for (const char *k : {"nul", "ris", "ass", "car", "let", "selezionate", "spe", "tot"})
        conti << g->TextMatrix(1, g->ColIndex(k));
    EXPECT_EQ(conti, (QStringList{"1", "0", "0", "0", "0", "1", "1", "3"}));
}

TEST_F(FinestraExport, FiltroComuniLimitaLaSpedizione)
{
    exec(siteDb(), "update letture set comune='ROMA' where sequenza=1");
    exec(siteDb(), "update letture set comune='L''AQUILA' where sequenza<>1");
    frm_OUT w;
    w.TimerApertura_Timer();
    w.btMostraComuni->click();
    EXPECT_TRUE(port.saw("!", "Prego selezionare dei file idonei alla spedizione"));
    platform::FlexGrid *g = w.Griglia_File;
    g->selectionModel()->select(g->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w.btMostraComuni->click();
    platform::FlexGrid *c = w.Griglia_Comuni;
    ASSERT_EQ(c->Rows(), 3);
    EXPECT_EQ(c->TextMatrix(1, c->ColIndex("comune")), "L'AQUILA");
    EXPECT_EQ(c->TextMatrix(1, c->ColIndex("tot")), "2");
    EXPECT_EQ(c->TextMatrix(1, c->ColIndex("nome_file")), "GIRO1.TXT");
    w.Griglia_Comuni_Click(1, 0); // tick L'AQUILA: one LET and one SPE reading
    EXPECT_EQ(c->TextMatrix(1, 0), "1");
    port.answerYes().answerYes(); // "Spedizione limitata", then the run's own question
    w.btEsporta->click();
    EXPECT_TRUE(port.saw("?", "Sei sicuro di voler spedire solo le letture relative ai comuni selezionati?"));
    EXPECT_EQ(stati(), (QStringList{"LET", "SPE", "SPE"})) << port.dump().toStdString();
    EXPECT_EQ(leggi(main_prg::DirOUT + "ENTE DI PROVA/ACQUA/GIRO1.TXT"), QByteArray("000012\r\n"));
    w.btSelezionaCompletati->click();
    EXPECT_EQ(w.btSelezionaCompletati->text(), " ");
}

TEST_F(FinestraExport, IlRinvioSenzaSceltaChiedeAncora)
{
    exec(siteDb(), "update letture set stato='SPE', numero_invio=2 where sequenza=1");
    exec(siteDb(), "update letture set numero_invio=3 where sequenza=3");
    frm_OUT w;
    // "Applica" with nothing chosen: told, and the list is offered again.
    port.answerReset().answerChoices({1});
    EXPECT_EQ(w.GetnumeriInvioDaSpedire(7), "3");
    EXPECT_EQ(port.count("!"), 1);
    EXPECT_TRUE(port.saw("!", "Prego selezionare almeno un invio")) << port.dump().toStdString();
    // A cancel ends the choice empty, which the run tells as a cancelled export.
    port.clear();
    port.answerReset().cancel();
    EXPECT_EQ(w.GetnumeriInvioDaSpedire(7), "");
    EXPECT_TRUE(port.saw("!", "Selezione mancante"));
}

TEST_F(FinestraExport, AperturaDalMenuPrincipale)
{
    // The main window opens the window by name; the export area registers it.
    std::unique_ptr<QObject> w(ui::makeWindow("frm_OUT"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(qobject_cast<frm_OUT *>(w.get()));
}

// The preferences panel: one click on a value cell switches one preference and saves the whole
// text; captions and cells without one do nothing.
TEST_F(FinestraExport, PannelloPreferenze)
{
    auto clicca = [](platform::FlexGrid *g, int riga, int colonna) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(riga - 1, colonna)).center());
    };
    auto salvate = [] {
        return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "OUT_preferenze", "nessuna");
    };
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "OUT_preferenze", "nessuna");

    // A stored text of the wrong length: all off but what is always shipped (cards, meters not
    // found), uncoloured; the first click saves the panel as it shows.
    main_prg::OUT_preferenze = QString(29, '1');
    frm_OUT w;
    w.show();
    w.TimerApertura_Timer();
    platform::FlexGrid *g = w.Griglia_Preferenze;
    ASSERT_EQ(g->Rows(), 7);
    EXPECT_EQ(g->TextMatrix(5, 1), "LET");
    EXPECT_EQ(g->TextMatrix(1, 9), "Blocca let che escono dal range di date");
    for (int r = 1; r <= 6; ++r)
        for (int c = 0; c < 12; c += 2)
            EXPECT_EQ(g->TextMatrix(r, c), c == 6 && (r == 1 || r == 3) ? "1" : "0") << r << "," << c;
    EXPECT_FALSE(g->CellBackColor(5, 0).isValid());
    clicca(g, 5, 0); // LET
    EXPECT_EQ(main_prg::OUT_preferenze, "000010000000101000000000000000");
    EXPECT_EQ(salvate(), main_prg::OUT_preferenze);
    EXPECT_EQ(g->CellBackColor(5, 0), QColor(255, 192, 192));
    EXPECT_EQ(g->CellBackColor(5, 1), QColor(255, 192, 192));
    EXPECT_EQ(g->CellBackColor(4, 0), QColor(224, 224, 224));
    EXPECT_EQ(g->CellBackColor(6, 4), QColor(169, 169, 169)); // no caption

    // A caption, a value cell without a caption, or what is always shipped: nothing changes, nothing
    // is saved.
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "OUT_preferenze", "nessuna");
    clicca(g, 5, 1);
    clicca(g, 6, 4);
    clicca(g, 4, 8);
    clicca(g, 1, 6); // Cartoline
    clicca(g, 3, 6); // Non trovati
    EXPECT_EQ(g->TextMatrix(6, 4), "0");
    EXPECT_EQ(g->TextMatrix(4, 8), "0");
    EXPECT_EQ(g->TextMatrix(1, 6), "1");
    EXPECT_EQ(g->TextMatrix(3, 6), "1");
    EXPECT_EQ(salvate(), "nessuna");

    // Positions 13 and 15 show on whatever the text holds, and the next save keeps them on.
    const struct {
        int posizione, riga, colonna;
    } celle[] = {{1, 1, 0},  {7, 1, 2},  {12, 6, 2}, {16, 4, 6}, {17, 1, 8},
                 {18, 1, 4}, {22, 5, 4}, {24, 3, 8}, {30, 6, 10}};
    main_prg::OUT_preferenze = "100000100001000100110001010001";
    w.RefreshPreferenze();
    for (const auto &c : celle) {
        SCOPED_TRACE(c.posizione);
        EXPECT_EQ(g->TextMatrix(c.riga, c.colonna), main_prg::OUT_preferenze.mid(c.posizione - 1, 1));
    }
    EXPECT_EQ(g->TextMatrix(1, 6), "1");
    EXPECT_EQ(g->TextMatrix(3, 6), "1");
    clicca(g, 2, 6); // Non lette on
    EXPECT_EQ(main_prg::OUT_preferenze, "100000100001111100110001010001");
    EXPECT_EQ(salvate(), main_prg::OUT_preferenze);
    zt::salvaSchermata(&w, "frm_OUT_preferenze");
}

// A preference that cannot be stored is told, and the panel and the export keep the stored ones.
TEST_F(FinestraExport, UnaPreferenzaNonSalvataNonEUsata)
{
    const QString stored = "000000000000101000000000000000";
    ASSERT_TRUE(main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "OUT_preferenze", stored));
    main_prg::OUT_preferenze = stored;
    frm_OUT w;
    w.DisegnaPreferenze();
    w.RefreshPreferenze();
    platform::FlexGrid *g = w.Griglia_Preferenze;
    {
        platform::writeprobe::Watch disco;
        disco.failAt(1);
        g->setTextMatrix(5, 0, "1"); // LET, as the grid switches it
        w.Griglia_Preferenze_Click(5, 0);
    }
    EXPECT_TRUE(port.saw("#", "Errore scrittura ini")) << port.dump().toStdString();
    EXPECT_EQ(main_prg::OUT_preferenze, stored);
    EXPECT_EQ(g->TextMatrix(5, 0), "0");
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "OUT_preferenze", ""), stored);
}

// Every caption of the preferences panel shows whole, its column's header too, and the panel shows
// every column without scrolling, in a window that fits the screen.
TEST_F(FinestraExport, LeDidascalieDellePreferenzeNonSonoTagliate)
{
    frm_OUT w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.TimerApertura_Timer();
    platform::FlexGrid *g = w.Griglia_Preferenze;
    QHeaderView *testata = g->horizontalHeader();
    int totale = 0;
    for (int c = 0; c < g->Cols(); ++c) {
        SCOPED_TRACE(g->TextMatrix(0, c).toStdString());
        totale += g->columnWidth(c);
        if (c % 2 == 0)
            continue;
        EXPECT_GE(g->columnWidth(c), testata->sectionSizeHint(c));
        for (int r = 1; r < g->Rows(); ++r)
            EXPECT_GE(g->columnWidth(c), g->fontMetrics().horizontalAdvance(g->TextMatrix(r, c)) + 6)
                << g->TextMatrix(r, c).toStdString();
    }
    EXPECT_LE(totale, g->viewport()->width());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    EXPECT_LE(w.frameGeometry().width(), 1600);
    zt::salvaSchermata(&w, "frm_OUT_didascalie_preferenze");
}

// The file grid's styles and filters: nothing read (grey, hidden by "Solo letture trattate"),
// only shipped readings (bold, hidden by "Nascondi con solo letture spedite").
TEST_F(FinestraExport, FileColoratiEFiltrati)
{
    exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                   "caricofile_appalto_id) values (8, 58, 'VUOTO.TXT', 12), (9, 58, 'SPEDITO.TXT', 12)");
    exec(siteDb(), "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato) values "
                   "(58, 58, 8, 12, 11, 'ASS'), (58, 58, 9, 12, 12, 'SPE'), (58, 58, 9, 12, 13, 'SPE')");
    frm_OUT w;
    w.TimerApertura_Timer();
    platform::FlexGrid *g = w.Griglia_File;
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(2, g->ColIndex("nome")), "VUOTO.TXT");
    EXPECT_EQ(g->CellBackColor(2, 3), QColor(192, 192, 192));
    EXPECT_EQ(g->CellForeColor(2, 3), QColor(128, 128, 128));
    EXPECT_TRUE(g->item(2, 3)->font().bold()); // SPEDITO.TXT
    EXPECT_FALSE(g->item(0, 3)->font().bold());
    EXPECT_FALSE(g->CellBackColor(1, 3).isValid());

    const struct {
        bool fatte, spediti;
        bool nascosti[3];
    } casi[] = {
        {false, false, {false, false, false}},
        {true, false, {false, true, false}},
        {false, true, {false, false, true}},
        {true, true, {false, true, true}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.fatte) + std::to_string(c.spediti));
        w.cLettureFatte->setChecked(c.fatte);
        w.cNascondiSpediti->setChecked(c.spediti);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(g->isRowHidden(r), c.nascosti[r]) << r;
    }

    // "Spedisci solo letture già SPEDITE" ticks the two boxes, unless shipped files are hidden.
    w.cLettureFatte->setChecked(false);
    w.cSpedisciSoloSPE->click();
    EXPECT_FALSE(w.cLettureFatte->isChecked());
    w.cNascondiSpediti->setChecked(false);
    w.cSpedisciSoloSPE->click();
    EXPECT_TRUE(w.cLettureFatte->isChecked());
    EXPECT_TRUE(w.cRispedisci->isChecked());
    EXPECT_TRUE(g->isRowHidden(1));
}

// The check mark typed for the law-609 anomalies goes into their readings, all or none.
TEST_F(FinestraExport, ContrassegnoDelleAnomalie)
{
    frm_OUT w;
    w.TimerApertura_Timer();
    const struct {
        const char *segno, *rifiuto;
    } rifiutati[] = {{"", "Contrassegno non valido!"}, {"SC", "Contrassegno non valido!"}, {"x", "1,2,3,4,5,6,S,C"}};
    for (const auto &c : rifiutati) {
        SCOPED_TRACE(c.segno);
        port.clear();
        port.answerYes().answerInput(c.segno);
        w.cContrassegna->click();
        EXPECT_TRUE(port.saw("!", c.rifiuto)) << port.dump().toStdString();
    }
    // No anomaly rows.
    port.clear();
    port.answerYes().answerInput("s").answerYes();
    w.cContrassegna->click();
    EXPECT_TRUE(port.saw("!", "Nessuna utenza trovata!"));

    // Two rows of existing readings and one of a reading that no longer exists.
    for (const char *r : {"58\t1", "58\t3", "58\t99"})
        w.griglia_anomalie_609->AddItem(QString::fromLatin1(r));
    port.clear();
    port.answerYes().answerInput("s").answerYes();
    w.cContrassegna->click();
    EXPECT_TRUE(port.saw("", "Il contrassegno delle utenze è avvenuto con successo su 2 righe."))
        << port.dump().toStdString();
    EXPECT_EQ(righeQuery("select ifnull(flag_controllata, '') from letture order by sequenza"),
              (QStringList{"s", "", "s"}));
}

// Saving the law-609 grid: a cancelled dialog writes nothing and says nothing; a chosen file holds
// the grid; a file that cannot be written is reported, never "Fatto".
TEST_F(FinestraExport, SalvataggioAnomalie609)
{
    frm_OUT w;
    w.griglia_anomalie_609->AddItem(QStringLiteral("58\t1\t12\tENTE DI PROVA"));
    ASSERT_TRUE(QDir().mkpath(main_prg::DirOUT));
    const QString scelto = main_prg::DirOUT + "anomalie.xlsx";
    const struct {
        const char *caso;
        std::function<void()> risposta;
        bool scritto;
        const char *tipo, *messaggio; // nullptr: no message at all
    } casi[] = {
        {"annullato", [&] { port.cancel(); }, false, nullptr, nullptr},
        {"nome vuoto", [&] { port.answerFile(QString()); }, false, nullptr, nullptr},
        {"cartella mancante", [&] { port.answerFile(main_prg::DirOUT + "manca/anomalie.xlsx"); }, false, "#", ""},
        {"scelto", [&] { port.answerFile(scelto); }, true, "", "Fatto"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        QFile::remove(scelto);
        port.clear();
        c.risposta();
        w.bSalvaanomalie609->click();
        EXPECT_EQ(QFile::exists(scelto), c.scritto);
        EXPECT_EQ(port.requests.size(), c.messaggio ? 2 : 1) << port.dump().toStdString();
        EXPECT_EQ(port.requests.first().value,
                  main_prg::DirOUT + "anomalie_609_spedizione_lavorazione_" + main_prg::LavorazioneCorrente + ".xlsx");
        if (c.messaggio) {
            EXPECT_TRUE(port.saw(c.tipo, c.messaggio)) << port.dump().toStdString();
        }
        EXPECT_FALSE(port.saw("", "Fatto") && !c.scritto);
    }
}

} // namespace
