/*
 * Checks how readings are counted, listed and closed, running the program's functions against a
 * main database that holds the lavorazione rows and a branch database that holds letture and
 * caricofile. The Conteggi fixture empties those tables and sets the globals the functions read;
 * tests then insert readings, call a function and compare database rows, grid cells or the boxes
 * recorded by port. Chiusura adds eight fixed readings on top. The CONTEGGI/in_sospeso setting
 * marks a work order that still has to be recounted. The fixtures do not reset it, so a test that
 * leaves a mark must clear it at its end.
 */
#include "mainwindow/frm_main.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/workorders/Fuzioni_UtenzeNonTrattate.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"
#include "support/ProgramDb.h"
#include "support/ProxyDb.h"
#include "support/StampaQt.h"

#include <QDate>
#include <QSqlQuery>

using namespace main_prg;

namespace {

class Conteggi : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        // contatori() selects SEL and RILEVATE, so both columns must exist before a test reads
        // counters. The "if not exists" lets SetUp run again on a table that already has them.
        exec(mainDb(), "alter table lavorazione add column if not exists SEL int default 0, "
                       "add column if not exists RILEVATE int default 0");
        for (const char *t : {"caricofile", "letture"})
            exec(siteDb(), QString("delete from %1").arg(t));
        exec(mainDb(), "delete from lavorazione");
        // Entries 3 and 4 are emptied before being filled, so no field survives from an earlier
        // user of the global table. Their ente_id becomes 43 and 44; the 43 is what the client
        // test expects to find stored in lavorazione.ente.
        for (int i : {3, 4}) {
            Fuzioni::TabellaAppalti[size_t(i)] = {};
            Fuzioni::TabellaAppalti[size_t(i)].ente_id = qint16(40 + i);
        }
        Fuzioni::TabellaAppalti[3].ente_nome = "ALFA";
        Fuzioni::TabellaAppalti[3].fornitura_descrizione = "GAS";
        Fuzioni::TabellaAppalti[4].ente_nome = "BETA";
        Fuzioni::TabellaAppalti[4].fornitura_descrizione = "ACQUA";
        LavorazioneCorrente = "50";
        AppaltoCorrente.clear();
    }
    void TearDown() override
    {
        // These globals outlive the fixture object, so they are emptied here; otherwise the next
        // test in the process would start with work order 50 as the current one.
        LavorazioneCorrente.clear();
        AppaltoCorrente.clear();
        zt::ProgramDbTest::TearDown();
    }
    // Readings of work order 50: `n` of each state given, in file `file`.
    void letture(int file, std::initializer_list<std::pair<const char *, int>> stati, int progressivo = 50)
    {
        // One insert per reading, with load, date and read value left to the column defaults.
        // Tests that need them set them afterwards by an update on the state.
        for (const auto &[stato, n] : stati)
            for (int i = 0; i < n; ++i)
                exec(siteDb(), QString("insert into letture (progressivo, indice_file, stato) values (%1, %2, '%3')")
                                   .arg(progressivo)
                                   .arg(file)
                                   .arg(stato));
    }
    void file(int id, int appalto, const QString &nome, int progressivo = 50)
    {
        // Besides the id, the work order, the name and the contract index, the values are the same
        // for each file. The list tests compare them literally: 10 as the estimate, 2 as the cell
        // after the name, and the header text in the last cell.
        exec(siteDb(), QString("insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                               "caricofile_data, caricofile_data_in, caricofile_data_out, caricofile_appalto_id, "
                               "caricofile_numero_letture_stimate, caricofile_righe_intestazione, "
                               "caricofile_numero_invio) values (%1, %2, '%3', '01/02/2026', '02/02/2026', "
                               "'28/02/2026', %4, 10, 'INT[[[ZUX4]]]', 2)")
                           .arg(id)
                           .arg(progressivo)
                           .arg(nome)
                           .arg(appalto));
    }
    QString contatori(int id)
    {
        // The result is one string in the fixed order NULLE, RIS, ASS, CAR, LET, SEL, SPE,
        // RILEVATE. concat_ws skips NULLs, so a counter left NULL shortens the string and fails
        // the comparison instead of passing as 0.
        return scalar(mainDb(), QString("select concat_ws(',', NULLE, RIS, ASS, CAR, LET, SEL, SPE, RILEVATE) from "
                                        "lavorazione where lavorazione_id=%1")
                                    .arg(id));
    }
};

} // namespace

TEST_F(Conteggi, CountersByStateAndReadValue)
{
    // Both rows start with 9 in NULLE and RILEVATE, so a recount that left a counter alone,
    // instead of overwriting it, would show.
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, NULLE, "
                   "RILEVATE) values (5, 1, 50, 9, 9), (6, 1, 60, 9, 9)");
    letture(1, {{"NUL", 2}, {"RIS", 1}, {"SEL", 3}, {"SPE", 1}});
    // The read values decide the last counter. The three SEL readings with "12,5" and the SPE one
    // with "." count as read, the RIS one with "abc" does not, hence 3 + 1 = 4 in RILEVATE.
    exec(siteDb(), "update letture set lettura='12,5' where stato='SEL'");
    exec(siteDb(), "update letture set lettura='.' where stato='SPE'");
    exec(siteDb(), "update letture set lettura='abc' where stato='RIS'");
    ASSERT_TRUE(RiallineaConteggi("5", "50"));
    EXPECT_EQ(contatori(5), "2,1,0,0,0,3,1,4");
    // A work order without readings gets zeros, not empty counters.
    ASSERT_TRUE(RiallineaConteggi("6", "60"));
    EXPECT_EQ(contatori(6), "0,0,0,0,0,0,0,0");
    EXPECT_FALSE(RiallineaConteggi("6", "60 or 1=1"));
    EXPECT_TRUE(port.saw("#", "E' incorso un errore imprevisto nel riallineo conteggi della lavorazione 50"));
}

TEST_F(Conteggi, AFailedRecountInsideARunIsTheRunsOneBox)
{
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) values "
                   "(6, 1, 60)");
    // With the table renamed the recount's read fails in the database itself. The name is put back
    // before the box checks, so the schema is whole again for whatever runs next.
    exec(siteDb(), "rename table letture to letture_via");
    QString guasto;
    {
        // The run lasts as long as this object. The failure text is copied out while it is alive,
        // because the checks on it come after the block has ended.
        main_prg::CorsaUnMessaggio corsa;
        EXPECT_FALSE(RiallineaConteggi("6", "60"));
        EXPECT_TRUE(corsa.Fallita());
        guasto = corsa.Guasto();
    }
    exec(siteDb(), "rename table letture_via to letture");
    // The database's box, and the run's closing to come: no box of the recount's own.
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Errore riallineo conteggi")) << port.dump().toStdString();
    EXPECT_TRUE(guasto.contains("riallineo conteggi")) << guasto.toStdString();
}

// Outside a run a recount whose caller tells its failure brings up no box of its own: the caller's
// is the one box, whether a read or a write of the recount failed.
TEST_F(Conteggi, AFailedRecountOutsideARunIsToldByItsCallerAlone)
{
    // The row has to exist for the write case: a "for each row" trigger fires only for rows the
    // update matches, so with an empty table the update would succeed.
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) values "
                   "(6, 1, 60)");
    // The two cases stop the recount at different points. The rename makes the read of the
    // readings fail; the trigger lets that read pass and refuses the update of the counters.
    const struct {
        const char *nome;
        bool sito;                   // the statements go to the branch's database, else the main one
        const char *guasta, *ripara; // break the recount and mend it
    } casi[] = {
        {"its read", true, "rename table letture to letture_via", "rename table letture_via to letture"},
        {"its write", false,
         "create trigger zt_rifiuta before update on lavorazione for each row signal sqlstate '45000' set "
         "message_text='rifiutato dalla prova'",
         "drop trigger zt_rifiuta"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // The previous case leaves both its mark and its box behind, so each case starts by
        // clearing them; otherwise the count of one box and the "6|60" check would prove nothing.
        SalvaImpostazione(AppWorkstation, "CONTEGGI", "in_sospeso", "");
        port.clear();
        exec(c.sito ? siteDb() : mainDb(), c.guasta);
        // A false result means the counters were not updated and the work order was left marked as
        // "id|progressivo". The caller is then expected to tell the user, which the next lines do.
        const bool contati = RiallineaOAlProssimoAvvio("6", "60");
        exec(c.sito ? siteDb() : mainDb(), c.ripara);
        EXPECT_FALSE(contati);
        if (!contati)
            MostraPassoFallito("Prova", "Fatto.\r\n" + ContatoriAlProssimoAvvio("60"));
        // An error still held back would be shown by this call, so it comes before the count.
        // Adding up the "#" and "!" boxes then catches a second box of either kind.
        DiErroreInSospeso();
        EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("!", "Fatto.\r\nAttenzione! I contatori della lavorazione 60"))
            << port.dump().toStdString();
        EXPECT_EQ(LeggiImpostazione(AppWorkstation, "CONTEGGI", "in_sospeso", ""), "6|60");
    }
    SalvaImpostazione(AppWorkstation, "CONTEGGI", "in_sospeso", "");
}

using ConteggiSenzaServer = zt::ConProxy<Conteggi>;

// The server gone during a recount outside a run: one box says so with the counters left to the next
// start, the caller's warning when it shows one, else the outage's own once the program is back at its
// loop; the work order stays marked and its row as it was.
TEST_F(ConteggiSenzaServer, ARecountThatLostTheServerIsToldInOneBox)
{
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) values "
                   "(6, 1, 60)");
    // These readings would give 2 in NULLE and 1 in LET. The row staying at zeros therefore shows
    // that the recount wrote nothing, not that there was nothing to count.
    letture(1, {{"NUL", 2}, {"LET", 1}}, 60);
    const QString perso = "Attenzione! Il server del database non risponde: i contatori della lavorazione 60 non "
                          "sono stati ricalcolati e mostrano i valori di prima: verranno ricalcolati al prossimo avvio";
    const struct {
        const char *nome;
        bool soloStati;
        const char *frammento;             // the recount's first statement
        bool avvisa;                       // the caller shows its warning, else only logs it
        const char *tipo, *titolo, *testo; // the one box
    } casi[] = {
        {"the caller's warning", false, "sum(if(lettura REGEXP", true, "!", "Prova", "Fatto.\r\n"},
        {"the states alone", true, "count(*) as n from letture where progressivo", true, "!", "Prova", "Fatto.\r\n"},
        {"no box of the caller", false, "sum(if(lettura REGEXP", false, "#", "Server del database", ""},
    };
    // The cases vary which statement the connection is lost on and whether the caller shows a box.
    // With soloStati the recount opens with a different statement, so each case carries the text
    // that identifies its own.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(instrada());
        SalvaImpostazione(AppWorkstation, "CONTEGGI", "in_sospeso", "");
        port.clear();
        // The proxy has to be armed before the recount, since it closes when a statement
        // containing this fragment comes through. Riapri then restores the connection before the
        // caller reports and the counters are read back.
        proxy.ChiudiAllIstruzione(c.frammento);
        const bool contati = RiallineaOAlProssimoAvvio("6", "60", c.soloStati);
        proxy.Riapri();
        EXPECT_FALSE(contati);
        if (!contati) {
            if (c.avvisa)
                MostraPassoFallito("Prova", "Fatto.\r\n" + ContatoriAlProssimoAvvio("60"));
            else
                ScriviLog(ContatoriAlProssimoAvvio("60"));
        }
        // Where the caller only wrote to the log, this is the point by which the outage must have
        // shown its own box. Where the caller did warn, nothing more may appear here.
        DiErroreInSospeso();
        EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
        EXPECT_TRUE(port.saw(c.tipo, c.titolo)) << port.dump().toStdString();
        // The outage sentence is the same in each case. Only the prefix differs: "Fatto." and a
        // line break when it is part of the caller's warning, nothing when it stands in the
        // outage's own box.
        EXPECT_EQ(port.lastMessageText(), c.testo + perso) << port.dump().toStdString();
        EXPECT_EQ(LeggiImpostazione(AppWorkstation, "CONTEGGI", "in_sospeso", ""), "6|60");
        EXPECT_EQ(contatori(6), "0,0,0,0,0,0,0,0");
    }
    SalvaImpostazione(AppWorkstation, "CONTEGGI", "in_sospeso", "");
}

TEST_F(Conteggi, OneCountIsSharedInsideAScopeAndReadAgainOutsideIt)
{
    letture(1, {{"NUL", 2}, {"RIS", 1}});
    letture(2, {{"LET", 2}});
    exec(siteDb(), "update letture set carico=7, data_lettura='03/02/2026' where stato='LET'");
    // The groups as "load/state/file/day=n", in order.
    const auto testo = [](const QVector<ConteggioLetture> &v) {
        // Sorting the groups makes the comparison independent of the order in which the database
        // returns them.
        QStringList t;
        for (const ConteggioLetture &c : v)
            t << c.carico + "/" + c.stato + "/" + c.indiceFile + "/" + c.dataLettura + "=" + QString::number(c.n);
        t.sort();
        return t.join(' ');
    };
    QVector<ConteggioLetture> v;
    ASSERT_TRUE(ContaLetture("50", "letture", false, v));
    EXPECT_EQ(testo(v), "0/NUL/1/=2 0/RIS/1/=1 7/LET/2/=2");
    // The third argument asks for the groups to be split by day too. Without it the day is left
    // empty, as in the comparison just before.
    ASSERT_TRUE(ContaLetture("50", "letture", true, v));
    EXPECT_EQ(testo(v), "0/NUL/1/=2 0/RIS/1/=1 7/LET/2/03/02/2026=2");
    {
        const ConteggiCondivisi una;
        ASSERT_TRUE(ContaLetture("50", "letture", false, v));
        // Changing RIS to ASS in the middle of the scope tells a shared count from a fresh one: as
        // long as RIS is still reported, the table has not been read again.
        exec(siteDb(), "update letture set stato='ASS' where stato='RIS'");
        {
            // The inner scope must not end the sharing of the outer one. If its end dropped the
            // count, the next call would read the table again and report ASS.
            const ConteggiCondivisi annidata;
            ASSERT_TRUE(ContaLetture("50", "letture", true, v));
        }
        // This call asks for no days, yet gets the shared groups with the day filled in. A caller
        // inside a scope may thus find one state split over several days and has to add the groups
        // up.
        ASSERT_TRUE(ContaLetture("50", "letture", false, v));
        EXPECT_EQ(testo(v), "0/NUL/1/=2 0/RIS/1/=1 7/LET/2/03/02/2026=2") << "read once, days included, shared";
        ASSERT_TRUE(ContaLetture("60", "letture", false, v));
        EXPECT_EQ(testo(v), "") << "another work order is read for itself";
    }
    ASSERT_TRUE(ContaLetture("50", "letture", false, v));
    EXPECT_EQ(testo(v), "0/ASS/1/=1 0/NUL/1/=2 7/LET/2/=2") << "after the scope the readings are read again";
    EXPECT_FALSE(ContaLetture("50 or 1=1", "letture", false, v));
}

TEST_F(Conteggi, FileListWithCountsKeepsFilesWithoutReadings)
{
    file(1, 3, "uno.txt");
    file(2, 4, "due.txt");
    file(3, 3, "vuoto.txt");
    letture(1, {{"NUL", 3}, {"RIS", 2}, {"SPE", 1}});
    letture(2, {{"NUL", 3}, {"RIS", 2}, {"SPE", 1}, {"SEL", 4}});
    letture(1, {{"NUL", 5}}, 51); // same file id, another work order
    ListaFile lista;
    QStringList enti;
    // The callback runs once for each file, not once for each contract: files 1, 2 and 3 give 3, 4
    // and 3, with the first contract repeated.
    ASSERT_TRUE(LeggiListaFile(true, lista, [&](const QString &n, int a) {
        enti << n + "/" + QString::number(a);
        return true;
    }));
    ASSERT_EQ(lista.righe.size(), 3);
    // The twenty cells have fixed positions. Cells 10 to 16 hold the counts for NUL, RIS, ASS,
    // CAR, LET, SEL and SPE, 17 their total (3 + 2 + 1 = 6), 18 the estimate. Counting the
    // readings of work order 51 as well would give 8 in cell 10.
    EXPECT_EQ(
        lista.righe[0],
        QStringList({"",  "3", "1", "uno.txt", "2", "01/02/2026", "02/02/2026", "28/02/2026",   "ALFA", "GAS", "3", "2",
                     "0", "0", "0", "0",       "1", "6",          "10",         "INT[[[ZUX4]]]"}));
    // The readings a stopped export left SEL count in their own column and in the total.
    EXPECT_EQ(lista.righe[1].mid(8, 10), QStringList({"BETA", "ACQUA", "3", "2", "0", "0", "0", "4", "1", "10"}));
    EXPECT_EQ(lista.righe[2].mid(10, 8), QStringList({"0", "0", "0", "0", "0", "0", "0", "0"}));
    // Column sums over the three files: NUL 3 + 3, RIS 2 + 2, SEL 4, SPE 1 + 1, and 6 + 10 = 16 in
    // total. Each number keeps a trailing space before the tab.
    EXPECT_EQ(lista.RigaTotali(), "6 \t4 \t0 \t0 \t0 \t4 \t2 \t16 ");
    EXPECT_EQ(AppaltoCorrente, "3");
    EXPECT_EQ(enti, QStringList({"50/3", "50/4", "50/3"}));
}

TEST_F(Conteggi, FileListWithoutCountsAndItsFailures)
{
    file(2, 4, "due.txt");
    file(5, 3, "cinque.txt");
    letture(2, {{"NUL", 3}});
    ListaFile lista;
    ASSERT_TRUE(LeggiListaFile(false, lista, {}));
    ASSERT_EQ(lista.righe.size(), 2);
    // File 2 does have three readings; with counting switched off its cells hold "0" all the same,
    // and are not left blank.
    EXPECT_EQ(lista.righe[0].mid(10, 8), QStringList({"0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(lista.RigaTotali(), "0 \t0 \t0 \t0 \t0 \t0 \t0 \t0 ");
    // Files 2 and 5 carry contracts 4 and 3, so the 4 shows that the current contract comes from
    // the first file listed.
    EXPECT_EQ(AppaltoCorrente, "4");

    // Having no current work order is a quiet failure: the rows of the previous call are dropped,
    // the contract becomes "0" and no error box appears.
    LavorazioneCorrente = "";
    EXPECT_FALSE(LeggiListaFile(false, lista, {}));
    EXPECT_TRUE(lista.righe.isEmpty());
    EXPECT_EQ(AppaltoCorrente, "0");
    EXPECT_EQ(port.count("#"), 0);

    LavorazioneCorrente = "50";
    // Contract index 201 on the second file stops the list halfway, with the row of file 2 already
    // in it. A caller must go by the return value, since a filled list can still be an incomplete
    // one.
    exec(siteDb(), "update caricofile set caricofile_appalto_id=201 where caricofile_id=5");
    EXPECT_FALSE(LeggiListaFile(false, lista, {}));
    EXPECT_EQ(lista.righe.size(), 1);
    EXPECT_TRUE(port.saw("#", "Errore nel aprire la lista file [ "));
}

TEST_F(Conteggi, TheClientOfAWorkOrderShownWithoutOne)
{
    // Two branches share progressive number 50. The final "43,0" shows that only the row of branch
    // 1 is written.
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, ente) "
                   "values (5, 1, 50, 0), (6, 2, 50, 0)");
    QString mostrato = "ALTRO";
    ASSERT_TRUE(AggiornaEnteLavorazione("50", 3, mostrato));
    EXPECT_EQ(scalar(mainDb(), "select ente from lavorazione where lavorazione_id=5"), "0");
    // A shown client of "0" counts as none, unlike "ALTRO", which stops the update. The call then
    // stores ente_id 43 and hands the name ALFA back through the same variable.
    mostrato = "0";
    ASSERT_TRUE(AggiornaEnteLavorazione("50", 3, mostrato));
    EXPECT_EQ(mostrato, "ALFA");
    EXPECT_EQ(scalar(mainDb(), "select group_concat(ente order by lavorazione_id) from lavorazione"), "43,0");
    mostrato.clear();
    EXPECT_FALSE(AggiornaEnteLavorazione("50", 201, mostrato));
}

TEST_F(Conteggi, TheMainWindowsFileListPlacesEachValueUnderItsColumn)
{
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, ente) "
                   "values (5, 1, 50, 0)");
    file(1, 3, "uno.txt");
    letture(1, {{"SPE", 2}});
    frm_main finestra;
    platform::FlexGrid *lav = finestra.Griglia_Lav;
    lav->setRows(2);
    lav->setTextMatrix(1, lav->ColIndex("lav"), "50");
    lav->setTextMatrix(1, lav->ColIndex("id"), "5");
    lav->setTextMatrix(1, lav->ColIndex("nome"), "Giro");
    // A filter left over from an earlier selection. Opening the list has to empty it.
    finestra.qFile = " and indice_file in (9) ";
    platform::FlexGrid &g = *finestra.Griglia_File;
    ASSERT_TRUE(ApriListaFile(&g, true));
    EXPECT_TRUE(finestra.qFile.isEmpty());
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, g.ColIndex("spe")), "2");
    EXPECT_EQ(g.TextMatrix(1, g.ColIndex("tot")), "2");
    EXPECT_EQ(g.TextMatrix(1, g.ColIndex("stimate")), "10");
    EXPECT_EQ(g.TextMatrix(1, g.ColIndex("righe_intestazione")), "INT[[[ZUX4]]]");
    EXPECT_EQ(g.TextMatrix(0, g.ColIndex("selezionate")), "SEL");
    EXPECT_EQ(finestra.Griglia_Lav->TextMatrix(1, finestra.Griglia_Lav->ColIndex("ente")), "ALFA");
    EXPECT_EQ(finestra.Griglia_Totali_File->Rows(), 2);
    // The totals grid has no keys here, so its columns go by position: 6 is SPE and 7 the total.
    // The trailing space is the one RigaTotali puts after each number.
    EXPECT_EQ(finestra.Griglia_Totali_File->TextMatrix(1, 6), "2 ");
    EXPECT_EQ(finestra.Griglia_Totali_File->TextMatrix(1, 7), "2 ");

    // A grid without keys takes the cells in order, as the export window's file grid does.
    platform::FlexGrid senzaChiavi;
    // Twenty columns, one for each cell of a list row, so that cell 16 (SPE) and cell 3 (the name)
    // land at their own index.
    senzaChiavi.setCols(20);
    ASSERT_TRUE(ApriListaFile(&senzaChiavi, true));
    EXPECT_EQ(senzaChiavi.TextMatrix(1, 16), "2");
    EXPECT_EQ(senzaChiavi.TextMatrix(1, 3), "uno.txt");
}

namespace {

class Chiusura : public Conteggi {
protected:
    void SetUp() override
    {
        Conteggi::SetUp();
        // The readings differ in work order, file, load, state and accessibility, so each mode and
        // selection picks a different set. Ids are given explicitly because the tests name the
        // closed rows by them.
        exec(siteDb(),
             "insert into letture (id, progressivo, indice_file, carico, stato, acc, lettura) values "
             "(1, 50, 1, 10, 'NUL', 'N', ''), (2, 50, 1, 10, 'ASS', 'P', ''), (3, 50, 2, 10, 'CAR', 'A', ''), "
             "(4, 50, 2, 11, 'NUL', 'A', ''), (5, 50, 1, 11, 'LET', 'N', '5'), (6, 50, 1, 11, 'SPE', 'N', '6'), "
             "(7, 51, 3, 12, 'NUL', 'N', ''), (8, 50, 2, 11, 'RIS', 'N', '')");
    }
    // The readings closed, as id:date time.
    QString chiuse()
    {
        // Reading 5 is LET from the start and is left out, so what remains was closed by the test.
        // group_concat over no rows gives NULL, which ifnull turns into an empty string for
        // comparison.
        return scalar(siteDb(), "select ifnull(group_concat(concat(id, ':', data_lettura, ' ', ora_lettura) order by "
                                "id), '') from letture where stato='LET' and id<>5");
    }
    // Closing asks twice before it wants the date: once at the start, and once more when the
    // number of readings is known. The date answer must therefore be queued separately.
    void conferme() { port.answerYes().answerYes(); }
};

} // namespace

TEST_F(Chiusura, ModeFourClosesTheFreeReadingsOfTheWorkOrder)
{
    conferme();
    port.answerInput("5/3/2024");
    ASSERT_TRUE(Fuzioni::ChiudiUtenzeNonTrattate(4, {{"50"}, {}, {}}, {}));
    // Mode 4 takes the NUL readings whatever their accessibility: 1 has N and 4 has A. The day and
    // month typed with one digit are stored with two, and the time is set to noon.
    EXPECT_EQ(chiuse(), "1:05/03/2024 12:00:00,4:05/03/2024 12:00:00");
    EXPECT_TRUE(port.saw("?", "Attenzione! Se si procede verranno chiuse come Cartoline o Non Trovate 2 Utenze. Si "
                              "intende procedere?"));
    EXPECT_TRUE(port.saw("", "Processo concluso con successo. Chiuse 2 utenze"));
    EXPECT_EQ(scalar(siteDb(), "select concat(stato, data_lettura) from letture where id=6"), "SPE");
}

TEST_F(Chiusura, SeveralKindsSelectedAskWhichOneCounts)
{
    int chiesto = 0;
    conferme();
    port.answerInput("31/01/2026");
    // Both a file and a load are selected, and the answer 2 makes the file count. Had the load
    // counted, readings 1 and 2 would have been closed instead of 8.
    ASSERT_TRUE(Fuzioni::ChiudiUtenzeNonTrattate(1, {{}, {"2"}, {"10"}}, [&] {
        ++chiesto;
        return 2;
    }));
    EXPECT_EQ(chiesto, 1);
    // The file's readings in NUL, ASS, CAR or RIS with accessibility N or P, whatever their load.
    EXPECT_EQ(chiuse(), "8:31/01/2026 12:00:00");

    EXPECT_FALSE(Fuzioni::ChiudiUtenzeNonTrattate(1, {{"50"}, {"2"}, {}}, [] { return 0; }));
    EXPECT_TRUE(port.saw("!", "Non è stato scelto un target. Processo annullato"));
}

TEST_F(Chiusura, EveryEarlyEndChangesNothing)
{
    // An empty selection is otherwise filled from the main window, as
    // TheMainWindowsSelectionsAreRead does. No window is made in this test, so nothing is
    // selected.
    EXPECT_FALSE(Fuzioni::ChiudiUtenzeNonTrattate(2, {}, {}));
    EXPECT_TRUE(port.saw("!", "Prego selezionare almeno un carico o un file o una lavorazione"));
    EXPECT_FALSE(Fuzioni::ChiudiUtenzeNonTrattate(2, {{"50) or (1=1"}, {}, {}}, {}));
    EXPECT_TRUE(port.saw("!", "Processo annullato"));

    // The answers walk through the exits in order: refused at the first question, no reading found
    // after it, refused at the second question, and last a date that does not exist in the
    // calendar.
    port.answerNo();
    EXPECT_FALSE(Fuzioni::ChiudiUtenzeNonTrattate(2, {{"50"}, {}, {}}, {}));
    port.answerYes();
    EXPECT_FALSE(Fuzioni::ChiudiUtenzeNonTrattate(3, {{}, {}, {"11"}}, {}));
    EXPECT_TRUE(port.saw("!", "Spiacenti, ma non ci sono utenze NON TRATTATE tra quelle selezionate"));
    port.answerYes().answerNo();
    EXPECT_FALSE(Fuzioni::ChiudiUtenzeNonTrattate(2, {{"50"}, {}, {}}, {}));
    conferme();
    port.answerInput("31/02/2026");
    EXPECT_FALSE(Fuzioni::ChiudiUtenzeNonTrattate(2, {{"50"}, {}, {}}, {}));
    EXPECT_TRUE(port.saw("!", "Data non valida. Processo annullato"));
    EXPECT_EQ(chiuse(), "");
}

TEST_F(Chiusura, TheMainWindowsSelectionsAreRead)
{
    frm_main finestra;
    // Rows placed by column key, as the window lays its grids out.
    const auto riga = [](platform::FlexGrid *g, const QList<QPair<QString, QString>> &celle) {
        const int r = g->Rows();
        g->setRows(r + 1);
        for (const auto &[chiave, testo] : celle)
            g->setTextMatrix(r, g->ColIndex(chiave), testo);
    };
    riga(finestra.Griglia_Lav, {{"lav", "50"}, {"id", "5"}, {"nome", "Giro"}, {"ente", "ALFA"}});
    riga(finestra.Griglia_Lav, {{"lav", "51"}, {"id", "6"}, {"nome", "Altro"}, {"ente", "ALFA"}});
    riga(finestra.Griglia_Carichi, {{"id", "12"}});
    // Picks the second of the two rows, work order 51. The load row is in its grid but not
    // selected, so it must not appear in the selection.
    finestra.Griglia_Lav->selectRow(1);
    Fuzioni::SelezioneRange s = Fuzioni::SelezioneRangeMain();
    EXPECT_EQ(s.lavorazioni, QStringList({"51"}));
    EXPECT_TRUE(s.file.isEmpty());
    EXPECT_TRUE(s.carichi.isEmpty());
    EXPECT_EQ(Fuzioni::GetIdLavorazioniSelezionate(), "(6)");
    // The name is looked up by work order number in the whole grid, so 50 is found although 51 is
    // the selected row.
    EXPECT_EQ(Fuzioni::GetNomeLavorazione("50"), "Giro");
    conferme();
    port.answerInput("01/01/2026");
    ASSERT_TRUE(Fuzioni::ChiudiUtenzeNonTrattate(4, {}));
    EXPECT_EQ(chiuse(), "7:01/01/2026 12:00:00");
}

TEST_F(Conteggi, ACommandsWorkOrderIsRecountedHoweverItEnds)
{
    main_prg::Sede_id = "1";
    // Rows 5 and 6 share number 50 in different branches. Sede_id decides which one is marked and
    // recounted, so row 6 must keep its zeros.
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, NULLE) "
                   "values (5, 1, 50, 0), (6, 2, 50, 0), (7, 1, 70, 0)");
    letture(1, {{"NUL", 3}});
    const auto segnati = [] { return LeggiImpostazione(AppWorkstation, "CONTEGGI", "in_sospeso", ""); };
    {
        // The constructor writes the mark and the end of the block recounts and clears it. Two of
        // the three NUL readings become SEL in between, which gives 1 and 2 afterwards.
        const RiconteggioAlTermine riconteggio(50);
        EXPECT_EQ(segnati(), "5|50") << "marked while the command runs, the branch's work order only";
        exec(siteDb(), "update letture set stato='SEL' limit 2");
    }
    EXPECT_EQ(contatori(5), "1,0,0,0,0,2,0,0");
    EXPECT_EQ(contatori(6), "0,0,0,0,0,0,0,0");
    EXPECT_EQ(segnati(), "");

    // Killed before its end: the mark stays, and the next start recounts.
    letture(2, {{"LET", 4}}, 70);
    // Never ends, as a killed program: made where nothing frees it and no leak check calls it lost.
    alignas(RiconteggioAlTermine) static unsigned char ucciso[sizeof(RiconteggioAlTermine)];
    // Placement new builds the object in static storage and its destructor is never called. No
    // recount happens, so the mark stays and the counters remain at zero until
    // RiallineaConteggiInSospeso is called.
    new (ucciso) RiconteggioAlTermine(70);
    exec(siteDb(), "update letture set stato='SPE' where progressivo=70");
    EXPECT_EQ(segnati(), "7|70");
    EXPECT_EQ(contatori(7), "0,0,0,0,0,0,0,0");
    EXPECT_TRUE(RiallineaConteggiInSospeso());
    EXPECT_EQ(contatori(7), "0,0,0,0,0,0,4,0");
    EXPECT_EQ(segnati(), "");
    // A mark that cannot be recounted stays for the next start.
    SalvaImpostazione(AppWorkstation, "CONTEGGI", "in_sospeso", "x|70");
    EXPECT_FALSE(RiallineaConteggiInSospeso());
    EXPECT_EQ(segnati(), "x|70");
    // Neither the setting nor Sede_id is reset by the fixture's TearDown, so both are cleared here
    // for the tests that follow.
    SalvaImpostazione(AppWorkstation, "CONTEGGI", "in_sospeso", "");
    main_prg::Sede_id.clear();
}
