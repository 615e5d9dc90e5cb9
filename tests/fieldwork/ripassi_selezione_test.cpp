// The revisit window on the test databases: the grouped grid, the law-117 check, marking readings
// from a PDR list and from the attempts, the condition of selected rows and the undo's analysis.

#include "fieldwork/frm_Ripassi.h"
#include "fieldwork/revisits/Ripassi_Selezione.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "support/ConnessioniLette.h"
#include "support/ProgramDb.h"
#include "support/RichiesteViste.h"
#include "support/Schermate.h"
#include "support/StampaQt.h"
#include "support/TriggerDiProva.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace {

// Seeds a small site and main database for each test, then drives the grid, law-117, PDR list and
// analysis functions directly and the revisit window through its click handlers. The expected
// strings and counts are worked out from the eleven seeded readings, so changing one row of the
// seed shifts results in several tests. Window tests also set a global source for the main
// window's lists before the form is made, and read the boxes it raised back from port. TearDown
// resets that source and the reader table, because both are globals that outlive a test.
class Ripassi : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        // The inserts further down name these columns, so they must exist first; "if not exists"
        // lets every test repeat the statements on the same database.
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
        exec(siteDb(),
             "alter table archivio_ripassi add column if not exists lavorazione_id int(10) unsigned default 0");
        exec(mainDb(), "alter table appalto add column if not exists legge_117 tinyint(1) default 0");
        exec(siteDb(), Versione_e_Aggiornamenti::Tabelle::Ripassi);
        for (const char *t : {"letture", "archivio_ripassi", "ripassi"})
            exec(siteDb(), QString("delete from %1").arg(t));
        exec(mainDb(), "delete from appalto");
        // Contract 5 is without law 117 and 6 has it. Only reading 3 belongs to 6, so work order
        // 70 comes under the law through that single row, while 60 has contract 5 alone.
        exec(mainDb(), "insert into appalto (appalto_id, appalto_ente_id, legge_117) values (5, 1, 0), (6, 1, 1)");
        // Work order 70 (id 7); 60 is an earlier one.
        exec(siteDb(),
             "insert into letture (id, lavorazione_id, progressivo, sequenza, appalto_id, terminale, comune, localita, "
             "flag_controllata, pdr, lettura, fornitura, acc, acc_nuova, stato) values "
             "(1, 7, 70, 1, 5, 12, 'VERONA', 'CENTRO', 'X', 1001, '', 'G', 'N', '', 'RIS'), "
             "(2, 7, 70, 2, 5, 12, 'VERONA', 'BORGO', 'X', 1002, '', 'G', '', 'P', 'RIS'), "
             "(3, 7, 70, 3, 6, 14, 'SOAVE', '', 'X', 1003, '', 'G', 'N', '', 'RIS'), "
             "(4, 7, 70, 4, 5, 12, 'VERONA', 'CENTRO', 'R', 1004, '', 'G', 'N', '', 'SPE'), "
             "(5, 7, 70, 5, 5, 12, 'VERONA', 'CENTRO', 'R', 1005, '12', 'G', 'N', '', 'LET'), "
             "(6, 7, 70, 6, 5, 12, 'VERONA', 'CENTRO', 'R', 1006, '', 'G', 'N', '', 'SEL'), "
             "(7, 7, 70, 7, 5, 12, 'VERONA', 'CENTRO', 'R', 1007, '', 'G', 'N', '', 'RIS'), "
             "(8, 7, 70, 8, 5, 12, 'VERONA', 'CENTRO', '', 1008, '55', 'G', 'N', '', 'LET'), "
             "(9, 6, 60, 1, 5, 12, 'VERONA', 'CENTRO', '', 1008, '', 'G', 'N', '', 'RIS'), "
             "(10, 7, 70, 9, 5, 12, 'VERONA', 'CENTRO', '', 1009, '', 'G', 'P', '', 'RIS'), "
             "(11, 7, 70, 10, 5, 12, 'VERONA', 'CENTRO', '', 1010, '', 'E', 'N', '', 'RIS')");
        // Gives each of the four readings in revisit (4 to 7, flag R) one archived row still
        // flagged X.
        exec(siteDb(), "insert into archivio_ripassi (id, lavorazione_id, progressivo, flag_controllata) values "
                       "(4, 7, 70, 'X'), (5, 7, 70, 'X'), (6, 7, 70, 'X'), (7, 7, 70, 'X')");
        // The table is indexed by reader code, 0 to 1500, and supplies the names the grid shows:
        // code 12 becomes "12 - VERDI".
        caricamenti::TabellaLetturisti.assign(1501, {});
        caricamenti::TabellaLetturisti[12] = {3, "12", "VERDI", ""};
        caricamenti::TabellaLetturisti[14] = {9, "14", "ANTONI", ""};
        main_prg::LavorazioneCorrente = "70";
    }
    void TearDown() override
    {
        // The window tests install a lambda that captures their local grids by reference. Those
        // locals are gone by now, so the source must not stay set for a later test.
        Fuzioni::SorgenteListeMain = nullptr;
        caricamenti::TabellaLetturisti.assign(1501, {});
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    // Flattens each grid row to "work order|reader|municipality|locality|count", keeping the order
    // of the rows, so a changed sort fails too. The name callback answers ANNUALI for any work
    // order, which is why that name appears even beside a grouped-away 0.
    static QStringList righe(int raggruppa, const QString &filtro = "X")
    {
        QList<campo::RigaRipassi> r;
        QString errore;
        EXPECT_TRUE(campo::LeggiGrigliaRipassi(
            "70", filtro, raggruppa, [](const QString &) { return "ANNUALI"; }, r, errore))
            << errore.toStdString();
        QStringList t;
        for (const auto &x : r)
            t << QStringList{x.lavorazione, x.terminale, x.comune, x.localita, x.numero}.join('|');
        return t;
    }
    // Looks at every work order, so a mark landing on reading 9 of 60 would show up. With nothing
    // marked group_concat yields NULL, which the tests compare with an empty string.
    QString flags()
    {
        return scalar(siteDb(), "select group_concat(id order by id) from letture where flag_controllata='X'");
    }
    QTemporaryDir cartella;
};

} // namespace

TEST_F(Ripassi, LaGrigliaPerOgniRaggruppamento)
{
    // The three readings marked X are 1 and 2 (reader 12, VERONA) and 3 (reader 14, SOAVE).
    // Grouping -1 splits them by every column, 0 by work order, 1 by reader, 2 by municipality,
    // and 4 puts them all in one row. Columns that are grouped away come back as 0 or empty, and
    // the counts add up to 3 in each case.
    struct {
        int raggruppa;
        QStringList righe;
    } casi[] = {
        {-1,
         {"70 - ANNUALI|12 - VERDI|VERONA|BORGO|1", "70 - ANNUALI|12 - VERDI|VERONA|CENTRO|1",
          "70 - ANNUALI|14 - ANTONI|SOAVE||1"}},
        {0, {"70 - ANNUALI|0 - |||3"}},
        {1, {"0 - ANNUALI|12 - VERDI|||2", "0 - ANNUALI|14 - ANTONI|||1"}},
        {2, {"0 - ANNUALI|0 - |SOAVE||1", "0 - ANNUALI|0 - |VERONA||2"}},
        {4, {"0 - ANNUALI|0 - |||3"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.raggruppa);
        // Made anew on each pass and before the read, so the connection check covers this grouping
        // alone.
        MySql::prova::Osservatore o;
        EXPECT_EQ(righe(c.raggruppa), c.righe);
        EXPECT_EQ(zt::ConnessioniLette(o, "Ripassi_Selezione.cpp"), QStringList{"propria"});
    }
    // Readings 4 to 7 count whatever their state: SPE, LET, SEL and RIS give 4.
    EXPECT_EQ(righe(0, "R"), QStringList({"70 - ANNUALI|0 - |||4"}));
    QList<campo::RigaRipassi> r;
    QString errore;
    // A work order text that would close the bracket and widen the condition must make the call
    // fail, not return extra rows.
    EXPECT_FALSE(campo::LeggiGrigliaRipassi("70) or (1=1", "X", -1, {}, r, errore));
}

TEST_F(Ripassi, Legge117DaUnoDeiContratti)
{
    QString errore;
    // The first argument selects by work order, the second by contract, with 0 for the one not
    // used. 70 answers yes because of reading 3 only.
    EXPECT_TRUE(campo::RilevaAttivazione117(70, 0, errore));
    EXPECT_FALSE(campo::RilevaAttivazione117(60, 0, errore));
    EXPECT_TRUE(campo::RilevaAttivazione117(0, 6, errore));
    EXPECT_FALSE(campo::RilevaAttivazione117(0, 5, errore));
    // A work order without readings is a plain no, and errore stays empty after it.
    EXPECT_FALSE(campo::RilevaAttivazione117(99, 0, errore));
    EXPECT_TRUE(errore.isEmpty());
}

TEST_F(Ripassi, LeListeDiPdr)
{
    // Blanks around a number are trimmed but leading zeros stay, so " 01002 " gives "01002". The
    // last line may lack its line end, yet one blank line or a heading rejects the whole list: not
    // even the valid 1001 is returned.
    struct {
        const char *nome;
        QByteArray testo;
        campo::ListaPdr esito;
        QStringList pdr;
    } casi[] = {
        {"buona", "1001\r\n 01002 \r\n", campo::ListaPdr::Buona, {"1001", "01002"}},
        {"senza fine riga", "1001\r\n1002", campo::ListaPdr::Buona, {"1001", "1002"}},
        {"riga vuota in fondo", "1001\r\n\r\n", campo::ListaPdr::NonCorretta, {}},
        {"intestazione", "PDR\r\n1001\r\n", campo::ListaPdr::NonCorretta, {}},
        {"vuota", "", campo::ListaPdr::Vuota, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString percorso = cartella.filePath(c.nome);
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.testo);
        f.close();
        QStringList pdr;
        EXPECT_EQ(campo::LeggiListaPdr(percorso, pdr), c.esito);
        EXPECT_EQ(pdr, c.pdr);
    }
    QStringList pdr;
    // A path with no file and an empty path give the same result, distinct from a file that exists
    // with nothing in it.
    EXPECT_EQ(campo::LeggiListaPdr(cartella.filePath("manca"), pdr), campo::ListaPdr::Mancante);
    EXPECT_EQ(campo::LeggiListaPdr({}, pdr), campo::ListaPdr::Mancante);
}

TEST_F(Ripassi, ITentativiGuardanoLaLetturaDiQuestaLavorazione)
{
    // 1009 has both a SEC and a PRI row but must be returned once.
    exec(siteDb(), "insert into ripassi (ripasso_stato, ripasso_pdr, ripasso_progressivo, ripasso_sequenza, "
                   "ripasso_1_data, ripasso_1_ora, ripasso_1_lat, ripasso_1_lng, ripasso_2_data, ripasso_2_ora, "
                   "ripasso_2_lat, ripasso_2_lng, ripasso_3_data, ripasso_3_ora, ripasso_3_lat, ripasso_3_lng) values "
                   "('SEC', 1008, 70, 8, '', '', '', '', '', '', '', '', '', '', '', ''), "
                   "('SEC', 1009, 70, 9, '', '', '', '', '', '', '', '', '', '', '', ''), "
                   "('PRI', 1009, 70, 9, '', '', '', '', '', '', '', '', '', '', '', ''), "
                   "('SEC', 1010, 70, 10, '', '', '', '', '', '', '', '', '', '', '', ''), "
                   "('SEC', 1001, 70, 1, '', '', '', '', '', '', '', '', '', '', '', '')");
    QStringList pdr;
    QString errore;
    ASSERT_TRUE(campo::PdrDaTentativi("70", pdr, errore)) << errore.toStdString();
    // 1008 was read in this work order (its unread reading of 60 does not count), 1010 is no gas and
    // 1001 is marked already.
    EXPECT_EQ(pdr, QStringList({"1009"}));
}

TEST_F(Ripassi, LaCondizioneDelleRigheSceltaEAnalisi)
{
    // The C++ and SQL escapes reduce this to VIA followed by one backslash. GeneraQuery has to
    // escape it again, or the backslash would swallow the closing quote of the condition.
    exec(siteDb(), "update letture set comune='VIA\\\\' where id between 4 and 7");
    // The two rows are alternatives: the second matches nothing and must not empty the first. Of
    // readings 4 to 7, one is read (5) and one shipped (4), which leaves 4 - 1 - 1 = 2
    // recoverable.
    const campo::CondizioneRipassi c = campo::GeneraQuery(
        {{"70 - ANNUALI", "12 - VERDI", "VIA\\", "CENTRO", "4"}, {"0 - ANNUALI", "0 - ", "NESSUNO", "", "1"}});
    campo::AnalisiRipassi a;
    ASSERT_TRUE(campo::AnalizzaRipassi(c, a)) << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(campo::TestoAnalisi(a), "Totali= 4  Lette= 1  Spedite= 1  RECUPERABILI=2");
    // A row that names no work order, reader or place selects nothing instead of everything. The
    // same object is reused, so its total has to drop from 4 to 0.
    ASSERT_TRUE(campo::AnalizzaRipassi(campo::GeneraQuery({{"0 - ", "0 - ", "", "", "1"}}), a));
    EXPECT_EQ(a.totali, 0);
}

// The window opens while it has something to work on: readings marked X to send, readings in
// revisit R to undo, or the law-117 marking to offer; otherwise the box says why and it stays shut.
TEST_F(Ripassi, SenzaNullaDaFareLaFinestraNonSiApre)
{
    platform::FlexGrid lavorazioni;
    lavorazioni.FormatString("lav");
    lavorazioni.setColKey(0, "lav");
    lavorazioni.AddItem("70");
    lavorazioni.selectRow(0);
    Fuzioni::SorgenteListeMain = [&] {
        Fuzioni::ListeMain l;
        l.Griglia_Lav = &lavorazioni;
        return l;
    };
    // The cases build on each other and must keep this order: the first changes nothing, the
    // second leaves only the R readings, the third only law 117, and the last removes that as
    // well, in the main database.
    const struct {
        const char *nome, *prima;
        bool main, aperta;
    } casi[] = {
        {"marked X and R", "select 1", false, true},
        {"in revisit only", "update letture set flag_controllata='' where flag_controllata='X'", false, true},
        {"law 117 only", "update letture set flag_controllata=''", false, true},
        {"nothing", "update appalto set legge_117=0", true, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(c.main ? mainDb() : siteDb(), c.prima);
        // Forgets the boxes of the previous case, so the check below sees only this one's.
        port.clear();
        EXPECT_EQ(zt::SiApre(port, "frm_Ripassi"), c.aperta);
        // The window made for the check runs nothing of its opening until it shows: a box of the
        // check waiting for its answer leaves no second box behind.
        std::unique_ptr<QObject> o(ui::makeWindow("frm_Ripassi"));
        EXPECT_FALSE(qobject_cast<frm_Ripassi *>(o.get())->TimerApertura->isActive());
        EXPECT_EQ(port.saw("!", "non ci sono utenti contrassegnati con X per i ripassi né utenti in ripasso (R)"),
                  !c.aperta)
            << port.dump().toStdString();
    }
}

TEST_F(Ripassi, LaFinestraContrassegnaDaListaPdr)
{
    // Declared before its child grid so that the grid is destroyed first and detaches itself; the
    // other way round the parent would delete an object on the stack.
    QWidget principale;
    platform::FlexGrid lavorazioni(&principale);
    lavorazioni.FormatString("lav|id|nome");
    for (int c = 0; c < 3; ++c)
        lavorazioni.setColKey(c, lavorazioni.TextMatrix(0, c));
    lavorazioni.AddItem("70\t7\tANNUALI");
    lavorazioni.selectRow(0);
    Fuzioni::SorgenteListeMain = [&] {
        Fuzioni::ListeMain l;
        l.finestra = &principale;
        l.Griglia_Lav = &lavorazioni;
        return l;
    };
    frm_Ripassi w;
    // Runs the opening step directly, without waiting for the timer in an event loop.
    w.TimerApertura_Timer();
    EXPECT_EQ(w.Lavorazioni, "70");
    // Rows() includes the heading: three groups make 4 here, and two municipalities make 3 below.
    EXPECT_EQ(w.Griglia->Rows(), 4);
    EXPECT_TRUE(w.btContrassegnaDaListaPDR->isEnabled());
    EXPECT_EQ(w.lblinfo->text(), "Caricamento dati terminato.");
    w.btRaggruppa_Click(2);
    EXPECT_EQ(w.Griglia->Rows(), 3);
    EXPECT_EQ(w.btRaggruppa[2]->text(), "[v]");
    w.cFiltro_Click(1);
    EXPECT_FALSE(w.btAssegnaRipassi->isEnabled());
    EXPECT_TRUE(w.btAnalisi->isEnabled());
    EXPECT_FALSE(w.btRaggruppa[0]->isEnabled());
    EXPECT_EQ(w.Griglia->Rows(), 2); // the grouping by municipality stays
    w.btRaggruppa_Click(2);
    w.show();
    zt::salvaSchermata(&w, "frm_Ripassi");

    // With readings marked 'X' already, nothing is asked.
    w.btContrassegnaDaListaPDR_Click();
    EXPECT_TRUE(port.saw("!", "In questa lavorazione ci sono già letture contrassegnate con X"));
    exec(siteDb(), "update letture set flag_controllata='' where flag_controllata='X'");
    const QString lista = cartella.filePath("pdr.txt");
    QFile f(lista);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 1001 and 1008 are in work order 70 and 999 is nowhere, hence 2 out of 3. Reading 8 is marked
    // although it already has a value, unlike in the selection from attempts, and 1008's other
    // reading in 60 stays unmarked.
    f.write("1001\r\n1008\r\n999\r\n");
    f.close();
    port.answerFile(lista);
    w.btContrassegnaDaListaPDR_Click();
    EXPECT_EQ(flags(), "1,8");
    EXPECT_TRUE(port.saw("!", "Contrassegnate con X 2 letture su 3\r\nOra puoi assegnare i ripassi"))
        << port.dump().toStdString();
    EXPECT_FALSE(w.TimerApertura->isActive()) << "the grids are read again at once";
    exec(siteDb(), "update letture set flag_controllata='' where flag_controllata='X'");
    // Cancelling the file choice ends in the same box as a missing file and marks nothing.
    port.cancel();
    w.btContrassegnaDaListaPDR_Click();
    EXPECT_TRUE(port.saw("!", "Il file dei PDR non esiste"));
    EXPECT_EQ(flags(), "");

    // A mark the database refuses is no pdr without readings: it is named, and no assignment is offered.
    {
        // The trigger refuses just the update of 1008, so the mark on 1001 has to survive. It is
        // created after the flags are cleared, since that update must not meet it.
        const zt::TriggerDiProva rifiuto(siteDb(), "ripassi_rifiuta",
                                         "before update on letture for each row begin if new.pdr = 1008 then signal "
                                         "sqlstate '45000' set message_text='rifiutato dalla prova'; end if; end");
        port.clear();
        port.answerFile(lista);
        w.btContrassegnaDaListaPDR_Click();
    }
    EXPECT_EQ(flags(), "1");
    EXPECT_TRUE(port.saw("#", "Contrassegnate con X 1 letture su 3")) << port.dump().toStdString();
    // Only 1008 is named: 999 has no reading to write, so it lowers the count without being
    // reported as refused.
    EXPECT_TRUE(port.saw("#", "non ha scritto il contrassegno di 1 pdr (dettagli nel log): 1008."))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("#", "Ora puoi assegnare i ripassi"));
}
