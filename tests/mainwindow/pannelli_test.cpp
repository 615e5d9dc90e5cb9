// The work-order, file and load panels of the main window and its readings panel, driven as the
// office uses them: list, open a work order, filter, change view and page, switch schema, save.

#include "FinestraPrincipale.h"
#include "mainwindow/Lavorazioni.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Griglia_Colonne.h"
#include "mainwindow/grid/Letture_Contrassegni.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/Spreadsheet.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "startup/Installazione.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Schemi.h"
#include "support/LetturaInterrotta.h"
#include "support/LettureDiProva.h"
#include "support/ProgramDb.h"
#include "support/TestFiles.h"
#include "support/TriggerDiProva.h"
#include "support/WindowDriver.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The figures in the tests follow from this: three files of 800 readings each, and five pages of
// 500 with 400 on the last.
constexpr int N = 2400;

class PannelliTest : public zt::ProgramDbTest {
protected:
    // The work orders are created once and shared by the tests below. A test that changes them
    // restores what others count on, or inserts a work order of its own, as those numbered 20 to
    // 23.
    static inline bool creata = false;
    static inline zt::ConteggiProva conti;
    static inline zt::LavorazioneDiProva lav;
    // A new window for each test, so selections, filters and pages do not pass from one to the
    // next.
    std::unique_ptr<frm_main> w;

    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        if (!creata) {
            exec(mainDb(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE BERGAMO'), (2, 'GAS BRESCIA')");
            lav.progressivo = 12;
            lav.letture = N;
            lav.file = 3;
            lav.carichi = 4;
            lav.nome = "Giro di novembre";
            QString errore;
            ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), lav, &conti, &errore)) << errore.toStdString();
            // More work orders of the branch: an older one, an invoiced one, an archived one, one of another branch.
            for (const auto &[p, nome, ente, extra] :
                 {std::tuple{9, "Giro di ottobre", 2, ""}, std::tuple{10, "Fatturata", 1, "fatturata"},
                  std::tuple{11, "Archiviata", 1, "archiviata"}, std::tuple{13, "Altra sede", 1, "sede2"}}) {
                // Small work orders that exist for the list. Their number is also their
                // lavorazione_id, which is why the updates below can look for 10 and 11.
                zt::LavorazioneDiProva l;
                l.progressivo = p;
                l.nome = nome;
                l.ente = ente;
                l.letture = 20;
                l.file = 1;
                l.carichi = 1;
                // Work order 13 belongs to branch 2 and must stay out of the list even when
                // archived and invoiced ones are shown.
                l.sede = QString(extra) == "sede2" ? 2 : 1;
                ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
                if (QString(extra) == "fatturata")
                    exec(mainDb(), "update lavorazione set lavorazione_fatturata=1 where lavorazione_id=10");
                if (QString(extra) == "archiviata")
                    exec(mainDb(), "update lavorazione set lavorazione_archiviata=1 where lavorazione_id=11");
            }
            // Set last: if a creation fails, the ASSERT leaves SetUp first and the flag stays
            // false.
            creata = true;
        }
        // These globals outlive the window, so a test that changed them would affect the next one.
        // They are set before the window opens, since it works from them.
        main_prg::Mostra_Lavorazioni_Archiviate = false;
        main_prg::Mostra_Lavorazioni_Fatturate = false;
        main_prg::Mostra_solo_sostituzioni = false;
        main_prg::ModalitaAccesso = 0;
        main_prg::id_macchina = "1";
        main_prg::CampiSchema.clear();
        main_prg::LarghezzeSchema.clear();
        main_prg::SchemaId = "0";
        w = zt::FinestraPrincipaleAperta();
    }

    void TearDown() override
    {
        // The window is destroyed first, then the check for modals left over, and last the base
        // class takes down the database part.
        w.reset();
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }

    // The row counts the headings as row 0, so a listed work order gives 1 or more. One that is
    // not listed gives -1, which some tests expect.
    int rigaLav(const QString &numero) const
    {
        return w->Griglia_Lav->FindRow(numero, w->Griglia_Lav->ColIndex("lav"));
    }

    // The work order's deletion asked and confirmed, its k-th statement refused: the number of the
    // statement refused, 0 when the deletion sent fewer.
    qint64 eliminaRifiutandoLa(const QString &numero, qint64 k)
    {
        // Emptied first, so that the messages checked by the caller belong to this deletion alone.
        // tolerant is still true on return, and callers switch it off after their loop.
        port.clear();
        port.tolerant = true;
        w->Griglia_Lav->setRow(rigaLav(numero));
        // Three answers in the order the deletion asks for them: the first confirmation, the
        // administrator's code, the last confirmation.
        port.answerYes().answerInput("chiave-admin").answerYes();
        qint64 rifiutata = 0;
        {
            // The observer is confined to this block, so the queries the caller uses to look at
            // the result are outside its reach.
            MySql::prova::Osservatore o;
            o.FallisciLa(k);
            w->menu_elimina_lavorazione_Click();
            // Read while the observer still exists. A result of 0 means that the deletion ended
            // before its k-th statement, and callers use it to stop their loop.
            rifiutata = o.Rifiutata().numero;
        }
        // The messages already recorded remain available after this: callers go on to use saw and
        // count.
        port.forget();
        return rifiutata;
    }

    // Opens a work order as the office does, by making its row current and double-clicking. A
    // failed ASSERT ends only this helper, not the test that called it.
    void apri(const QString &numero)
    {
        const int r = rigaLav(numero);
        ASSERT_GT(r, 0) << numero.toStdString();
        w->Griglia_Lav->setRow(r);
        w->Griglia_Lav_DblClick();
    }

    // Reads a cell by the key of its column, so the tests do not depend on the order of the
    // columns. The second overload does the same for the paged grid.
    static QString cella(const platform::FlexGrid *g, int r, const char *chiave)
    {
        return g->TextMatrix(r, g->ColIndex(chiave));
    }
    static QString cella(const mainwindow::GrigliaPaginata *g, int r, const char *chiave)
    {
        return g->TextMatrix(r, g->ColIndex(chiave));
    }
};

TEST_F(PannelliTest, LaListaMostraLeLavorazioniDellaSedeConIConteggi)
{
    const platform::FlexGrid *g = w->Griglia_Lav;
    ASSERT_EQ(g->Rows(), 3);             // 12 and 9: not the invoiced, the archived, the other branch's
    EXPECT_EQ(cella(g, 1, "lav"), "12"); // newest first
    EXPECT_EQ(cella(g, 1, "id"), "12");
    EXPECT_EQ(cella(g, 1, "nome"), "Giro di novembre");
    EXPECT_EQ(cella(g, 1, "ente"), "ACQUE BERGAMO");
    EXPECT_EQ(cella(g, 1, "nul"), QString::number(conti.stati[0]));
    EXPECT_EQ(cella(g, 1, "ris"), QString::number(conti.stati[1]));
    EXPECT_EQ(cella(g, 1, "let"), QString::number(conti.stati[4]));
    EXPECT_EQ(cella(g, 1, "data_in"), "01/11/2026");
    EXPECT_EQ(cella(g, 2, "lav"), "9");
    EXPECT_EQ(cella(g, 2, "ente"), "GAS BRESCIA");

    // Changing the flags does not touch the rows already listed; the call that fills the list
    // again applies them.
    main_prg::Mostra_Lavorazioni_Fatturate = true;
    main_prg::Mostra_Lavorazioni_Archiviate = true;
    w->APRI_LISTA_LAVORAZIONI({}, {}, {});
    // Work orders 12, 11, 10 and 9 plus the heading row make 5. Number 13 is still absent because
    // it belongs to the other branch.
    EXPECT_EQ(g->Rows(), 5);
    // The first argument chooses the client by name here and by number in the next call: "GAS
    // BRESCIA" leaves 9 alone, "1" leaves 10, 11 and 12.
    w->APRI_LISTA_LAVORAZIONI("GAS BRESCIA", {}, {});
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(cella(g, 1, "lav"), "9");
    w->APRI_LISTA_LAVORAZIONI("1", "lavorazione_progressivo asc", {});
    ASSERT_EQ(g->Rows(), 4);
    // In ascending order 10 comes first; the default order would have put 12 there.
    EXPECT_EQ(cella(g, 1, "lav"), "10");
    // An order that is not a list of columns is not used.
    w->APRI_LISTA_LAVORAZIONI({}, "1; delete from lavorazione", {});
    // The text is ignored and the list returns to its usual order, newest first.
    EXPECT_EQ(cella(g, 1, "lav"), "12");
    // A user limited to some clients sees only theirs.
    main_prg::PermessiUtilizzatore.Enti = "2";
    w->APRI_LISTA_LAVORAZIONI({}, {}, {});
    // Cleared before the assertions: SetUp does not reset it, and a failed ASSERT would leave the
    // limit in place for the following tests.
    main_prg::PermessiUtilizzatore.Enti.clear();
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(cella(g, 1, "lav"), "9");
}

TEST_F(PannelliTest, AprireUnaLavorazioneRiempieFileCarichiELetture)
{
    apri("12");
    // The other windows learn which work order is open from these globals, so the double click
    // must fill them together.
    EXPECT_EQ(main_prg::LavorazioneCorrente, "12");
    EXPECT_EQ(main_prg::IdLavorazioneCorrente, "12");
    EXPECT_EQ(main_prg::NomeLavorazioneCorrente, "Giro di novembre");
    EXPECT_EQ(main_prg::TabellaLetture, "letture");
    EXPECT_EQ(main_prg::AppaltoCorrente, "1");

    const platform::FlexGrid *f = w->Griglia_File;
    // Three files and the heading row.
    ASSERT_EQ(f->Rows(), 4);
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        // File numbers are built from the work order: 12 x 100 + r gives 1201, 1202 and 1203.
        EXPECT_EQ(cella(f, r, "id"), QString::number(1200 + r));
        EXPECT_EQ(cella(f, r, "nome"), "FILE_" + QString::number(r) + ".TXT");
        // perFile takes the file and the index of the state, in the same order as conti.stati: 0
        // is NUL, 1 RIS, 5 SEL and 6 SPE.
        EXPECT_EQ(cella(f, r, "nul"), QString::number(conti.perFile(r, 0)));
        EXPECT_EQ(cella(f, r, "ris"), QString::number(conti.perFile(r, 1)));
        EXPECT_EQ(cella(f, r, "spe"), QString::number(conti.perFile(r, 6)));
        EXPECT_EQ(cella(f, r, "selezionate"), QString::number(conti.perFile(r, 5)));
        EXPECT_EQ(cella(f, r, "tot"), QString::number(N / 3));
        // Hidden but still present: the column can be read by its key without being shown.
        EXPECT_TRUE(f->ColHidden(f->ColIndex("appalto_id")));
        EXPECT_TRUE(f->ColHidden(f->ColIndex("righe_intestazione")));
    }
    const platform::FlexGrid *t = w->Griglia_Totali_File;
    ASSERT_EQ(t->Rows(), 2);
    // The cells of the totals end with a space, which the comparison has to include.
    EXPECT_EQ(t->TextMatrix(1, 0), QString::number(conti.stati[0]) + " ");
    EXPECT_EQ(t->TextMatrix(1, 5), QString::number(conti.stati[5]) + " ");
    EXPECT_EQ(t->TextMatrix(1, 6), QString::number(conti.stati[6]) + " ");
    EXPECT_EQ(t->TextMatrix(1, 7), QString::number(N) + " "); // every state

    const platform::FlexGrid *c = w->Griglia_Carichi;
    ASSERT_EQ(c->Rows(), 5);
    EXPECT_EQ(cella(c, 1, "id"), "1204"); // newest first
    EXPECT_EQ(cella(c, 4, "id"), "1201");
    EXPECT_EQ(cella(c, 1, "terminale"), "14");
    // Readings in RIS and LET belong to a load, so the four loads together must give the totals of
    // the whole work order.
    qint64 ris = 0, let = 0;
    for (int r = 1; r < c->Rows(); ++r) {
        ris += cella(c, r, "RIS").toLongLong();
        let += cella(c, r, "LET").toLongLong();
    }
    EXPECT_EQ(ris, conti.stati[1]);
    EXPECT_EQ(let, conti.stati[4]);
    EXPECT_FALSE(cella(c, 1, "resa").isEmpty());

    // The readings grid shows the first page of the free readings, in sequence order.
    ASSERT_EQ(w->Tipo_Griglia, 0);
    // Without a choice of rows the page holds 1000, so the grid has the smaller of that and the
    // free readings, plus the heading row.
    EXPECT_EQ(w->Griglia->Rows(), int(std::min<qint64>(conti.stati[0], 1000)) + 1);
    EXPECT_EQ(cella(w->Griglia, 1, "sequenza"), "1");
    EXPECT_EQ(cella(w->Griglia, 1, "stato"), "NUL");
    // The total is written in the Italian way, with its thousands separator, so the expected text
    // goes through QLocale too.
    EXPECT_EQ(w->lTotaleLetture->text(), "Letture: " + QLocale(QLocale::Italian).toString(conti.stati[0]));
    EXPECT_TRUE(w->btTipoGriglia[0]->isChecked());
    EXPECT_EQ(w->btTipoGriglia[0]->palette().color(QPalette::Button), frm_main::ColoreAttivo());
    // Exactly the button of the current view may carry the active colour; this checks that its
    // neighbour does not.
    EXPECT_NE(w->btTipoGriglia[1]->palette().color(QPalette::Button), frm_main::ColoreAttivo());

    // REFRESH_CONTEGGI_CARICHI keeps the list; with nothing open it does nothing.
    w->REFRESH_CONTEGGI_CARICHI();
    EXPECT_EQ(w->Griglia_Carichi->Rows(), 5);
}

TEST_F(PannelliTest, FiltriVisteEPagineDellaGrigliaLetture)
{
    apri("12");
    w->cStato->setCurrentText(letture::TuttiGliStati);
    w->cRighePagina->setCurrentText("500");
    w->btFiltra_Click();
    // 2400 readings in pages of 500 give four full pages and one of 400. The label counts from 1.
    EXPECT_EQ(w->lPagina->text(), "Pagina 1 di 5");
    EXPECT_FALSE(w->btPaginaPrecedente->isEnabled());
    w->btPaginaSuccessiva_Click();
    EXPECT_EQ(w->lPagina->text(), "Pagina 2 di 5");
    EXPECT_EQ(cella(w->Griglia, 1, "sequenza"), "501");
    w->btPaginaUltima_Click();
    // Four pages hold 2000 readings, so the last one shows 400 rows and the heading: 401.
    EXPECT_EQ(w->Griglia->Rows(), N - 2000 + 1);
    EXPECT_FALSE(w->btPaginaSuccessiva->isEnabled());
    // APRI_LAVORAZIONE refills the current page; a new filter goes back to the first.
    w->APRI_LAVORAZIONE();
    EXPECT_EQ(w->lPagina->text(), "Pagina 5 di 5");

    w->tComune->setText("BRESCIA");
    w->tIndirizzo->setText("dell'orto");
    w->btFiltra_Click();
    EXPECT_EQ(w->lPagina->text(), "Pagina 1 di 1");
    // The expected rows are counted by generating the readings again, independently of the query.
    int attese = 0;
    for (int i = 0; i < N; ++i) {
        const zt::LetturaProva r = zt::Lettura(lav, i);
        attese += r.comune == "BRESCIA" && r.indirizzo == "VIA DELL'ORTO";
    }
    // With no match the checks on the rows would prove nothing, so the data must contain at least
    // one.
    ASSERT_GT(attese, 0);
    EXPECT_EQ(w->Griglia->Rows(), attese + 1);
    for (int r = 1; r < w->Griglia->Rows(); ++r)
        EXPECT_EQ(cella(w->Griglia, r, "indirizzo"), "VIA DELL'ORTO");

    // A sort by a header, then Filtra: the rows come back in sequence order, and so does the arrow.
    QHeaderView *testata = w->Griglia->horizontalHeader();
    const int colSequenza = w->Griglia->ColIndex("sequenza");
    ASSERT_GE(colSequenza, 0);
    // The signal is emitted directly, with no mouse involved. The first click sorts upwards and
    // the second reverses it.
    emit testata->sectionClicked(colSequenza);
    emit testata->sectionClicked(colSequenza);
    EXPECT_EQ(testata->sortIndicatorSection(), colSequenza);
    EXPECT_EQ(testata->sortIndicatorOrder(), Qt::DescendingOrder);
    w->btFiltra_Click();
    // Section -1 means that no header carries the arrow: the grid is back to the order chosen in
    // the filters.
    EXPECT_EQ(testata->sortIndicatorSection(), -1);
    if (w->Griglia->Rows() > 2) {
        // Compared as numbers, since as text "10" would come before "9".
        EXPECT_LT(cella(w->Griglia, 1, "sequenza").toInt(), cella(w->Griglia, 2, "sequenza").toInt());
    }

    // The file filter: only the readings of the selected files.
    w->btAzzeraFiltri_Click();
    w->cStato->setCurrentText(letture::TuttiGliStati);
    // Grid row 2 is the second file, number 1202, which is the one expected in the condition
    // below.
    w->Griglia_File->setRow(2);
    w->btFiltraFile_Click();
    // The filter is a piece of SQL to be added to a longer condition, hence the leading "and" and
    // the spaces around it.
    EXPECT_EQ(w->qFile, " and indice_file in (1202) ");
    // 2400 / 3 = 800, a number without thousands to separate, so plain digits are enough here.
    EXPECT_EQ(w->lTotaleLetture->text(), "Letture: " + QString::number(N / 3));
    w->btTogliFiltroFile_Click();
    EXPECT_TRUE(w->qFile.isEmpty());

    // A grouped view: streets of the free readings, counted by the database.
    w->cStato->setCurrentText("NUL");
    w->btTipoGriglia_Click(letture::VistaVie);
    EXPECT_EQ(w->Tipo_Griglia, letture::VistaVie);
    EXPECT_EQ(w->pannelloGriglie->currentWidget(), w->Griglia_Indirizzi);
    EXPECT_TRUE(w->btTipoGriglia[2]->isChecked());
    const mainwindow::GrigliaPaginata *gi = w->Griglia_Indirizzi;
    ASSERT_GT(gi->Rows(), 1);
    // Grouping must not lose free readings: the counts of the streets add up to the NUL total.
    qint64 somma = 0;
    for (int r = 1; r < gi->Rows(); ++r)
        somma += cella(gi, r, "tot").toLongLong();
    EXPECT_EQ(somma, conti.stati[0]);
    EXPECT_GE(gi->ColIndex("Localita"), 0); // keys are found whatever their case
    EXPECT_GE(gi->ColIndex("ord_vie"), 0);
    // selectRow counts from 0 without the headings, so 0 here is row 1 for the cell compared
    // below.
    w->Griglia_Indirizzi->selectRow(0);
    EXPECT_EQ(w->lUtentiSelezionati->text(), cella(gi, 1, "tot")) << "the caption is the bare count";
    // The yields: per reader and day, whatever the state filter.
    w->btTipoGriglia_Click(letture::VistaRese);
    ASSERT_GT(gi->Rows(), 1);
    qint64 restituite = 0;
    for (int r = 1; r < gi->Rows(); ++r)
        restituite += cella(gi, r, "tot").toLongLong();
    // The state filter is still on NUL, yet the yields count the readings in LET, SEL and SPE:
    // this view does not follow it.
    EXPECT_EQ(restituite, conti.stati[4] + conti.stati[5] + conti.stati[6]);
    w->btTipoGriglia_Click(letture::VistaUtenti);
    EXPECT_EQ(w->pannelloGriglie->currentWidget(), w->Griglia);
}

TEST_F(PannelliTest, LaPartenzaDelSistemaAzzeraIFiltriERiarmaIlTimer)
{
    w->cStato->setCurrentText("LET");
    w->cOrdine->setCurrentText("utente");
    // Every text filter is filled first, so the empty fields found later were emptied by
    // PARTENZA_DEL_SISTEMA and were not empty from the beginning.
    for (QLineEdit *t : {w->tProvincia, w->tCap, w->tComune, w->tLocalita, w->tIndirizzo, w->tPdr, w->tCodiceUtente,
                         w->tMatricola, w->tCampoFiltro})
        t->setText("x");
    // The item is added so that the field list has something to choose, which makes the later
    // return to no choice meaningful.
    w->cCampiFiltro->addItem("utente");
    w->cCampiFiltro->setCurrentText("utente");
    w->btAcc[1]->click();
    // Checked as a precondition: if the toggle had never taken the colour, losing it later would
    // prove nothing.
    ASSERT_EQ(w->btAcc[1]->palette().color(QPalette::Button), frm_main::ColoreAttivo());
    w->PARTENZA_DEL_SISTEMA();
    EXPECT_TRUE(w->timer_apertura->isActive());
    // Stopped as soon as it has been seen running, so that it cannot fire while the rest of the
    // test is at work.
    w->timer_apertura->stop();
    EXPECT_EQ(w->cStato->currentText(), "NUL");
    EXPECT_EQ(w->cOrdine->currentText(), "sequenza");
    for (QLineEdit *t : {w->tProvincia, w->tCap, w->tComune, w->tLocalita, w->tIndirizzo, w->tPdr, w->tCodiceUtente,
                         w->tMatricola, w->tCampoFiltro})
        EXPECT_TRUE(t->text().isEmpty()) << t->objectName().toStdString();
    // Index -1 is no field chosen, which must reach FiltriCorrenti as an empty campo.
    EXPECT_EQ(w->cCampiFiltro->currentIndex(), -1);
    EXPECT_NE(w->btAcc[1]->palette().color(QPalette::Button), frm_main::ColoreAttivo())
        << "a toggle switched off no longer shows the active colour";
    const letture::Filtri f = w->FiltriCorrenti();
    EXPECT_EQ(f.stato, "NUL");
    EXPECT_TRUE(f.campo.isEmpty());
}

TEST_F(PannelliTest, IlContrassegnoDelleLettureSelezionate)
{
    apri("12");
    mainwindow::GrigliaPaginata *g = w->Griglia;
    // Model rows count from 0 and grid rows from 1, so rows 0 and 2 here are rows 1 and 3 for
    // cella. Rows 1 and 3 are not adjacent, so a range would not do.
    g->selectionModel()->select(g->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    g->selectionModel()->select(g->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QString id1 = cella(g, 1, "id"), id3 = cella(g, 3, "id");
    w->ContrassegnaLetture("X");
    // The ids come back sorted, and the expected text relies on the third row having a higher id
    // than the first.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(id order by id) from letture where flag_controllata='X'"),
              QStringList({id1, id3}).join(","));
    // The grid must show the mark as well as the table, without the page being opened again by the
    // test.
    EXPECT_EQ(cella(g, 3, "flag_controllata"), "X");
    w->ContrassegnaLetture("L");
    // A new mark takes the place of the old one, so none of the two readings still carries X.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where flag_controllata='X'"), "0");
    // A mark that is not offered is refused.
    EXPECT_FALSE(letture::Contrassegna("letture", "12", {id1}, "Z", 0, QDateTime::currentDateTime()));
    // The ids are checked too: text that is not a number refuses the call instead of widening the
    // condition to other readings.
    EXPECT_FALSE(letture::Contrassegna("letture", "12", {id1 + " or 1=1"}, "X", 0, QDateTime::currentDateTime()));
    // Who marks is kept where the table has the column: its columns unread, nothing is marked.
    griglia::DimenticaColonne();
    port.tolerant = true;
    {
        MySql::prova::Osservatore o;
        // With the remembered columns dropped, the first statement sent is the one that reads
        // them, so refusing number 1 strikes exactly there.
        o.FallisciLa(1);
        EXPECT_FALSE(letture::Contrassegna("letture", "12", {id1}, "X", 7, QDateTime::currentDateTime()));
    }
    port.forget();
    port.tolerant = false;
    // The refused call must not have written the mark without saying who made it.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where flag_controllata='X'"), "0");
    g->clearSelection();
    w->ContrassegnaLetture("S");
    EXPECT_TRUE(port.saw("!", "Selezione mancante"));
}

TEST_F(PannelliTest, IPannelliSiAllarganoUnoAllaVolta)
{
    w->resize(1400, 900);
    // The window has to be shown: a child of a hidden window reports isVisible as false, and the
    // splitter gets its real sizes from the layout.
    w->show();
    auto *splitter = w->findChild<QSplitter *>("splitterAlto");
    ASSERT_TRUE(splitter);
    w->findChild<QToolButton *>("btEspandiFile")->click();
    // 0 stands for the balanced panels and 2 for the files panel enlarged.
    EXPECT_EQ(w->SettoreSelezionato, 2);
    QList<int> misure = splitter->sizes();
    EXPECT_GT(misure[1], misure[0]);
    EXPECT_GT(misure[1], misure[2]);
    // More than six tenths of the splitter: with a width of 1000 the files panel must exceed 600.
    EXPECT_GT(misure[1], splitter->width() * 6 / 10) << "the other panels give up their room";
    EXPECT_FALSE(w->btRimettiaLetAUTOLETTUREaSpe->isVisible()) << "a narrowed panel puts its commands away";
    EXPECT_TRUE(w->btFiltraFile->isVisible());
    w->findChild<QToolButton *>("btEspandiFile")->click();
    // The same button a second time undoes the enlargement and brings back the commands hidden in
    // the narrow panel.
    EXPECT_EQ(w->SettoreSelezionato, 0);
    misure = splitter->sizes();
    EXPECT_GT(misure[0], misure[1]);
    EXPECT_TRUE(w->btRimettiaLetAUTOLETTUREaSpe->isVisible());
    w->findChild<QToolButton *>("btEspandiCarichi")->click();
    EXPECT_GT(splitter->sizes()[2], splitter->width() * 6 / 10) << "straight from the balanced panels";
    w->close();
}

TEST_F(PannelliTest, LoSchemaSceltoCambiaLeColonne)
{
    // Earlier rows are removed, because the positions checked in the menu depend on these three
    // alone.
    exec(mainDb(), "delete from custom_schema");
    exec(mainDb(),
         "insert into custom_schema (sede_id, operatore_id, nome, lista_campi, lista_larghezze, ordine) values "
         "(1, 1, 'Base', 'sequenza,utente,indirizzo,civico', '900,4000,4000,900', 1), "
         "(1, 1, 'Contatori', 'matricola,stato,lettura', '2000,800,1500', 2), "
         "(1, 2, 'Altra postazione', 'pdr', '2000', 1)");
    main_prg::CaricaMenuSchemi();
    EXPECT_EQ(w->menu_schema[1]->text(), "Base");
    EXPECT_TRUE(w->menu_schema[2]->isEnabled());
    // The row with operatore_id 2 does not reach this menu, so two entries are filled and the
    // third remains disabled.
    EXPECT_FALSE(w->menu_schema[3]->isEnabled());
    // The menu counts its schemas from 1 and the buttons from 0: btSchema[1] and menu_schema[2]
    // are the same schema, Contatori.
    EXPECT_EQ(w->btSchema[1]->toolTip(), "Griglia Contatori");
    apri("12");
    // Without a schema every column shows.
    EXPECT_GT(w->Griglia->Cols(), 100);

    w->menu_schema_Click(1);
    EXPECT_TRUE(w->menu_schema[1]->isChecked());
    QStringList visibili;
    // Hidden columns are skipped, because the grid also holds columns that the schema does not
    // list.
    for (int c = 0; c < w->Griglia->Cols(); ++c)
        if (!w->Griglia->ColHidden(c))
            visibili << w->Griglia->ColKey(c);
    EXPECT_EQ(visibili, QStringList({"sequenza", "utente", "indirizzo", "civico"}));
    // id is not in the schema but stays in the grid, since commands such as marking need to know
    // which reading a row is.
    EXPECT_GE(w->Griglia->ColIndex("id"), 0);
    // The width read back has to be close to the saved 4000, not identical: a difference of up to
    // 15 is accepted.
    EXPECT_NEAR(w->Griglia->ColWidth(w->Griglia->ColIndex("utente")), 4000, 15);

    w->btSchema_Click(1); // the second schema
    EXPECT_TRUE(w->menu_schema[2]->isChecked());
    EXPECT_FALSE(w->menu_schema[1]->isChecked());
    EXPECT_EQ(w->Griglia->ColKey(0), "matricola");
    EXPECT_EQ(w->Griglia->TextMatrix(0, 0), "Matricola");
    // This schema lists stato, so it is visible here; id is not listed and is hidden.
    EXPECT_FALSE(w->Griglia->ColHidden(w->Griglia->ColIndex("stato")));
    EXPECT_TRUE(w->Griglia->ColHidden(w->Griglia->ColIndex("id")));
    main_prg::SchemaId = "0";
    main_prg::CampiSchema.clear();
}

TEST_F(PannelliTest, UnaGrigliaSalvataInExcelSiRilegge)
{
    QTemporaryDir cartella;
    apri("12");
    w->cStato->setCurrentText("RIS");
    w->cRighePagina->setCurrentText("500"); // the file holds every page, not only the one shown
    w->btFiltra_Click();
    const QString letture = cartella.filePath("letture.xlsx");
    // The answer is queued before the command runs, because the file name is asked for in the
    // middle of it.
    port.answerFile(letture);
    // The grid shown is given the focus before the command, which has several grids in the window
    // to choose from.
    w->pannelloGriglie->currentWidget()->setFocus();
    w->menu_salva_griglia_excel_Click();
    EXPECT_TRUE(port.saw("", "Griglia salvata in"));
    auto righe = platform::spreadsheet::readSheet(letture, 0);
    ASSERT_TRUE(righe);
    // One row of headings and then every reading in the RIS state, however many pages they take on
    // the screen.
    ASSERT_EQ(righe->size(), conti.stati[1] + 1);
    EXPECT_EQ(righe->at(0).value(0), w->Griglia->TextMatrix(0, 0));
    // The column is found by its heading, as its position depends on the schema. indexOf gives -1
    // when it is missing, hence the check that follows.
    const int stato = int(righe->at(0).indexOf("Stato"));
    ASSERT_GE(stato, 0);
    for (int r = 1; r < righe->size(); ++r)
        ASSERT_EQ(righe->at(r).value(stato), "RIS") << r;

    // A plain grid of the window is saved as it shows.
    const QString lavorazioni = cartella.filePath("lavorazioni.xlsx");
    QString errore;
    ASSERT_TRUE(w->SalvaGrigliaInExcel(w->Griglia_Lav, lavorazioni, &errore)) << errore.toStdString();
    righe = platform::spreadsheet::readSheet(lavorazioni, 0);
    ASSERT_TRUE(righe);
    // Rows already includes the heading row, so it is compared with the sheet as it is, without
    // adding one.
    ASSERT_EQ(righe->size(), w->Griglia_Lav->Rows());
    EXPECT_EQ(righe->at(1).value(0), "12");
    EXPECT_EQ(righe->at(1).value(1), "Giro di novembre");
}

// The name asked is the name written, in the format it names; a name without either gets .xlsx.
TEST_F(PannelliTest, UnaGrigliaSiSalvaColNomeChiesto)
{
    QTemporaryDir cartella;
    apri("12");
    w->btFiltra_Click();
    for (const QString &nome : {QString("letture.xls"), QString("LETTURE.XLSX"), QString("letture")}) {
        SCOPED_TRACE(nome.toStdString());
        // Only the name without an extension changes: "letture" becomes letture.xlsx, while the
        // other two are written exactly as asked, capitals included.
        const QString scritto = cartella.filePath(nome == "letture" ? "letture.xlsx" : nome);
        port.clear();
        port.answerFile(cartella.filePath(nome));
        w->pannelloGriglie->currentWidget()->setFocus();
        w->menu_salva_griglia_excel_Click();
        EXPECT_TRUE(port.saw("", "Griglia salvata in " + scritto)) << port.dump().toStdString();
        // The first bytes show the format really written, so a file of one format under the
        // extension of the other would fail here even if it could be read.
        EXPECT_EQ(zt::readFile(scritto).left(4), QByteArray(nome.endsWith(".xls") ? "\xD0\xCF\x11\xE0" : "PK\x03\x04"));
        const auto righe = platform::spreadsheet::readSheet(scritto, 0);
        ASSERT_TRUE(righe);
        EXPECT_EQ(righe->value(0).value(0), w->Griglia->TextMatrix(0, 0));
    }
    QStringList scritti = QDir(cartella.path()).entryList(QDir::Files);
    scritti.sort();
    // No further file may remain in the folder. Two names differ only in case, so three files are
    // found only where the file system tells them apart; the sort puts capitals first.
    EXPECT_EQ(scritti, (QStringList{"LETTURE.XLSX", "letture.xls", "letture.xlsx"}));
}

// Every row of the grid comes from one read walked forward: cut off after some of its rows, the
// read saves no file at all rather than a file of those rows.
TEST_F(PannelliTest, UnaGrigliaLettaSoloInParteNonSiSalva)
{
    QTemporaryDir cartella;
    apri("12");
    w->cStato->setCurrentText(letture::TuttiGliStati);
    w->btFiltra_Click();
    const QString letture = cartella.filePath("letture.xlsx");
    port.answerFile(letture);
    w->pannelloGriglie->currentWidget()->setFocus();
    {
        // The interruption is limited to this block, so the second save below can read to the end.
        zt::LetturaInterrotta interrotta;
        w->menu_salva_griglia_excel_Click();
        // Exactly one read was cut. Without this check the test could pass because of some other
        // error, with the interruption never reached.
        ASSERT_EQ(interrotta.Interrotte(), 1);
    }
    EXPECT_TRUE(port.saw("#", "Errore nel salvare la griglia"));
    EXPECT_FALSE(port.saw("", "Griglia salvata in"));
    // Not even a partial file may be left behind, as it would look like a complete one.
    EXPECT_FALSE(QFile::exists(letture));
    // Read whole, it is saved with every reading.
    port.clear();
    port.answerFile(letture);
    w->menu_salva_griglia_excel_Click();
    EXPECT_TRUE(port.saw("", "Griglia salvata in"));
    const auto righe = platform::spreadsheet::readSheet(letture, 0);
    ASSERT_TRUE(righe);
    // 2400 readings and the headings make 2401 rows, taken from all the pages.
    ASSERT_EQ(righe->size(), N + 1);
    EXPECT_EQ(righe->at(1).value(0), w->Griglia->TextMatrix(1, 0));
}

TEST_F(PannelliTest, ArchiviareEFatturareChiedonoConfermaENascondonoLaLavorazione)
{
    w->Griglia_Lav->setRow(rigaLav("9"));
    // The question is answered no first: the value must still be 0, so nothing is written before
    // the confirmation.
    port.answerNo();
    w->menu_archivia_lavorazione_Click();
    EXPECT_EQ(scalar(mainDb(), "select lavorazione_archiviata from lavorazione where lavorazione_id=9"), "0");
    port.answerYes();
    w->menu_archivia_lavorazione_Click();
    EXPECT_EQ(scalar(mainDb(), "select lavorazione_archiviata from lavorazione where lavorazione_id=9"), "1");
    // Archived work orders are not shown by default, so after the command the row disappears and
    // the search gives -1.
    EXPECT_EQ(rigaLav("9"), -1);
    // Shown again, the same command brings it back.
    main_prg::Mostra_Lavorazioni_Archiviate = true;
    w->APRI_LISTA_LAVORAZIONI({}, {}, {});
    // The list has been filled again, so the row is looked up anew and an old row number is not
    // reused.
    w->Griglia_Lav->setRow(rigaLav("9"));
    port.answerYes();
    w->menu_archivia_lavorazione_Click();
    // The command chooses by the current state of the work order: on an archived one it asks about
    // restoring it and writes 0.
    EXPECT_TRUE(port.saw("?", "ripristinare"));
    EXPECT_EQ(scalar(mainDb(), "select lavorazione_archiviata from lavorazione where lavorazione_id=9"), "0");

    w->Griglia_Lav->setRow(rigaLav("9"));
    port.answerYes();
    w->menu_fattura_lavorazione_Click();
    EXPECT_EQ(scalar(mainDb(), "select lavorazione_fatturata from lavorazione where lavorazione_id=9"), "1");
    // Work order 9 is shared, and other tests expect to find it in the list, so it is made not
    // invoiced again.
    exec(mainDb(), "update lavorazione set lavorazione_fatturata=0 where lavorazione_id=9");

    // Nothing selected: a warning, nothing asked.
    w->Griglia_Lav->clearSelection();
    w->menu_fattura_lavorazione_Click();
    EXPECT_TRUE(port.saw("!", "Selezione mancante"));
}

TEST_F(PannelliTest, CambiareLeDateDiUnaLavorazione)
{
    w->Griglia_Lav->setRow(rigaLav("9"));
    // The answers follow the order of the questions: start date, end date, confirmation.
    port.answerDate(QDate(2027, 1, 10)).answerDate(QDate(2027, 1, 31)).answerYes();
    w->menu_cambia_date_lavorazione_Click();
    // The table keeps the dates as year, month and day without separators, 20270110, while the
    // grid shows the same day as 10/01/2027.
    EXPECT_EQ(scalar(mainDb(), "select concat(lavorazione_data_in, '-', lavorazione_data_out) from lavorazione "
                               "where lavorazione_id=9"),
              "20270110-20270131");
    EXPECT_EQ(cella(w->Griglia_Lav, rigaLav("9"), "data_in"), "10/01/2027");
    // An end before the start is refused.
    w->Griglia_Lav->setRow(rigaLav("9"));
    // No confirmation is queued here, because the refusal has to come as soon as the two dates are
    // known.
    port.answerDate(QDate(2027, 2, 10)).answerDate(QDate(2027, 2, 1));
    w->menu_cambia_date_lavorazione_Click();
    EXPECT_TRUE(port.saw("!", "La data di fine precede la data di inizio"));
}

TEST_F(PannelliTest, EliminareUnaLavorazioneSoloSeNonELavorata)
{
    // The code is stored encrypted in the installation's settings, so it goes through the same
    // function before being saved. The answers below give it in clear, as a user would type it.
    main_prg::SalvaValoreInstallazione("sezioni", "admin", Fuzioni::CriptaDecripta("chiave-admin", "CRIPTA"));
    // Work order 12 has readings in the field and read: refused, nothing deleted.
    w->Griglia_Lav->setRow(rigaLav("12"));
    port.answerYes().answerInput("chiave-admin").answerYes();
    w->menu_elimina_lavorazione_Click();
    EXPECT_TRUE(port.saw("!", "non può essere eliminata"));
    // The count is still the full 2400: the refusal must come before any deletion, not after a
    // part of it.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where progressivo=12"), QString::number(N));

    // A work order of free readings only is deleted with its files and loads.
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                   "lavorazione_nome) values (20, 1, 20, 'Da buttare')");
    // One reading in NUL and one in RIS: a reserved reading still counts as free and does not
    // prevent the deletion.
    exec(siteDb(), "insert into letture (progressivo, sequenza, stato) values (20, 1, 'NUL'), (20, 2, 'RIS')");
    exec(siteDb(), "insert into caricofile (caricofile_progressivo, caricofile_nome) values (20, 'X.TXT')");
    exec(siteDb(), "insert into caricoterminali (caricoterminali_lavorazione_id) values (20)");
    // The work order was inserted directly in the database, so the list must be filled again
    // before its row can be found.
    w->APRI_LISTA_LAVORAZIONI({}, {}, {});
    w->Griglia_Lav->setRow(rigaLav("20"));
    port.answerYes().answerInput("sbagliata").cancel(); // a wrong code, and no second try, stops it
    w->menu_elimina_lavorazione_Click();
    // The confirmation alone is not enough: without the right code the work order remains.
    EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione where lavorazione_id=20"), "1");
    w->Griglia_Lav->setRow(rigaLav("20"));
    port.answerYes().answerInput("chiave-admin").answerYes();
    w->menu_elimina_lavorazione_Click();
    EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione where lavorazione_id=20"), "0");
    // The work order is in one database and its readings, files and loads in the other, so the
    // four tables are checked separately.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where progressivo=20"), "0");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile where caricofile_progressivo=20"), "0");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricoterminali where caricoterminali_lavorazione_id=20"), "0");
    EXPECT_EQ(rigaLav("20"), -1);
}

// Work order 21: free readings, and one in the archive table already handed to a reader.
TEST_F(PannelliTest, UnaLetturaArchiviataLavorataFermaLEliminazioneAncheConUnaLetturaFallita)
{
    main_prg::SalvaValoreInstallazione("sezioni", "admin", Fuzioni::CriptaDecripta("chiave-admin", "CRIPTA"));
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                   "lavorazione_nome) values (21, 1, 21, 'Con archivio')");
    exec(siteDb(), "insert into letture (progressivo, sequenza, stato) values (21, 1, 'NUL')");
    // The live table has a free reading alone; what must prevent the deletion is this one, in
    // state LET in the archive table.
    exec(siteDb(), "insert into letture_archivio (progressivo, sequenza, stato) values (21, 2, 'LET')");
    w->APRI_LISTA_LAVORAZIONI({}, {}, {});
    // Each statement of the deletion refused in turn, the archive's columns read anew each time: the
    // check fails closed, and nothing is deleted or said deleted.
    for (qint64 k = 1;; ++k) {
        SCOPED_TRACE(k);
        // The columns are forgotten at each round, so the deletion sends the same statements every
        // time and k always counts from the same beginning.
        griglia::DimenticaColonne();
        // k = 1 refuses the first statement, k = 2 the second, and so on until k is greater than
        // the number sent and the result is 0.
        const qint64 rifiutata = eliminaRifiutandoLa("21", k);
        EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione where lavorazione_id=21"), "1");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where progressivo=21"), "1");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_archivio where progressivo=21"), "1");
        EXPECT_FALSE(port.saw("", "è stata eliminata")) << port.dump().toStdString();
        if (rifiutata == 0) {
            // Once no read fails, the archived reading refuses it: a failed read was not kept as no table.
            EXPECT_TRUE(port.saw("!", "ha 1 letture già consegnate")) << port.dump().toStdString();
            break;
        }
        // A refused statement must never pass in silence: at least one error or warning has to
        // reach the user.
        EXPECT_GT(port.count("#") + port.count("!"), 0) << port.dump().toStdString();
    }
    port.tolerant = false;
}

// Work order 23 of free readings, each statement of its deletion refused in turn (the start of its
// transaction too): the branch's half goes whole or not at all, and what stands is what is said.
TEST_F(PannelliTest, UnaLavorazioneLiberaSiEliminaTuttaONienteAncheConUnaIstruzioneRifiutata)
{
    main_prg::SalvaValoreInstallazione("sezioni", "admin", Fuzioni::CriptaDecripta("chiave-admin", "CRIPTA"));
    // The table and the column change from call to call because the key has a different name in
    // each table, while the number is always 23.
    const auto conta = [this](QSqlDatabase db, const QString &tabella, const QString &colonna) {
        return scalar(db, "select count(*) from " + tabella + " where " + colonna + "=23");
    };
    for (qint64 k = 1;; ++k) {
        SCOPED_TRACE(k);
        // A round may have deleted everything, a part or nothing, so the work order is removed and
        // built again before the next one.
        exec(mainDb(), "delete from lavorazione where lavorazione_id=23");
        exec(siteDb(), "delete from letture where progressivo=23");
        exec(siteDb(), "delete from caricofile where caricofile_progressivo=23");
        exec(siteDb(), "delete from caricoterminali where caricoterminali_lavorazione_id=23");
        exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                       "lavorazione_nome) values (23, 1, 23, 'Libera')");
        exec(siteDb(), "insert into letture (progressivo, sequenza, stato) values (23, 1, 'NUL'), (23, 2, 'RIS')");
        exec(siteDb(), "insert into caricofile (caricofile_progressivo, caricofile_nome) values (23, 'X.TXT')");
        exec(siteDb(), "insert into caricoterminali (caricoterminali_lavorazione_id) values (23)");
        // Forgotten for the same reason as the rows are rebuilt: each round has to send the same
        // sequence of statements.
        griglia::DimenticaColonne();
        w->APRI_LISTA_LAVORAZIONI({}, {}, {});
        const qint64 rifiutata = eliminaRifiutandoLa("23", k);
        const QString letture = conta(siteDb(), "letture", "progressivo");
        const QString lavorazione = conta(mainDb(), "lavorazione", "lavorazione_id");
        if (rifiutata == 0) {
            EXPECT_TRUE(port.saw("", "La lavorazione 23 è stata eliminata")) << port.dump().toStdString();
            // The two counts are joined as text, not added: "00" means no readings and no work
            // order left.
            EXPECT_EQ(letture + lavorazione, "00");
            break;
        }
        // The branch's half is one change: readings, files and loads together.
        const QString sede = letture + conta(siteDb(), "caricofile", "caricofile_progressivo") +
                             conta(siteDb(), "caricoterminali", "caricoterminali_lavorazione_id");
        // The digits are readings, files and loads. "211" is the branch's data untouched (2
        // readings, 1 file, 1 load) and "000" is all of it gone; a mixture such as "011" would be
        // half a deletion.
        EXPECT_TRUE(sede == "211" || sede == "000") << sede.toStdString();
        if (sede + lavorazione == "0000")
            continue; // all gone: what failed came after the deletion
        EXPECT_FALSE(port.saw("", "è stata eliminata")) << port.dump().toStdString();
        EXPECT_GT(port.count("#") + port.count("!"), 0) << port.dump().toStdString();
        if (sede == "211") {
            // If the branch's data still stands, the work order must stand too: it is deleted
            // after them, never before.
            EXPECT_EQ(lavorazione, "1");
        } else {
            // Here the branch's data is gone and the work order remains, a state the user has to
            // be told about in so many words.
            EXPECT_TRUE(port.saw("#", "sono stati eliminati, ma la lavorazione è rimasta nell'elenco"))
                << port.dump().toStdString();
        }
    }
    port.tolerant = false;
}

TEST_F(PannelliTest, LaLavorazioneRimastaDopoLeSueLettureSiEliminaDiNuovo)
{
    main_prg::SalvaValoreInstallazione("sezioni", "admin", Fuzioni::CriptaDecripta("chiave-admin", "CRIPTA"));
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                   "lavorazione_nome) values (22, 1, 22, 'A metà')");
    exec(siteDb(), "insert into letture (progressivo, sequenza, stato) values (22, 1, 'NUL'), (22, 2, 'RIS')");
    exec(siteDb(), "insert into caricoterminali (caricoterminali_lavorazione_id) values (22)");
    w->APRI_LISTA_LAVORAZIONI({}, {}, {});
    {
        // The trigger makes the database refuse the deletion of the work order, the last step,
        // after the branch's data has gone. It is limited to this block so that the second attempt
        // can succeed.
        const zt::TriggerDiProva rifiuto(mainDb(), "zt_rifiuta_lavorazione",
                                         zt::TriggerDiProva::Rifiuta("delete", "lavorazione"));
        w->Griglia_Lav->setRow(rigaLav("22"));
        port.answerYes().answerInput("chiave-admin").answerYes();
        w->menu_elimina_lavorazione_Click();
    }
    // One box names the half that stands and what to do.
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "Le letture, i file e i carichi della lavorazione 22 sono stati eliminati, ma la "
                              "lavorazione è rimasta nell'elenco"));
    EXPECT_TRUE(port.saw("#", "eliminarla di nuovo per concludere"));
    EXPECT_FALSE(port.saw("", "è stata eliminata"));
    // What the message says must be true: the readings are gone, and the next check finds the work
    // order still there.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where progressivo=22"), "0");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione where lavorazione_id=22"), "1");
    port.clear();
    // The work order is still listed, which is what lets the user repeat the command. With no
    // readings left, the second deletion has to accept an empty branch.
    w->Griglia_Lav->setRow(rigaLav("22"));
    port.answerYes().answerInput("chiave-admin").answerYes();
    w->menu_elimina_lavorazione_Click();
    EXPECT_TRUE(port.saw("", "La lavorazione 22 è stata eliminata")) << port.dump().toStdString();
    EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione where lavorazione_id=22"), "0");
    // Now that both halves are gone, the list has lost the row as well.
    EXPECT_EQ(rigaLav("22"), -1);
}

TEST_F(PannelliTest, LEsportazioneVuoleUnaSolaLavorazione)
{
    w->Griglia_Lav->clearSelection();
    w->btOut_Click();
    EXPECT_TRUE(port.saw("!", "Prego selezionare una lavorazione da spedire"));
    // Several rows selected get a message of their own, different from the one for no selection.
    w->Griglia_Lav->selectAll();
    w->btOut_Click();
    EXPECT_TRUE(port.saw("!", "Prego selezionare una sola lavorazione da spedire"));
    w->Griglia_Lav->setRow(rigaLav("9"));
    // The export window is answered with 0 as soon as it opens, since the test is interested in
    // its opening, not in its work.
    port.answerModal(0);
    w->btOut_Click(); // the export window opens on that work order
    // The window takes the work order from this global, so the command must set it from the
    // selected row even though the work order was not opened.
    EXPECT_EQ(main_prg::LavorazioneCorrente, "9");
    EXPECT_EQ(port.requests.last().windowName, "frm_OUT");
}

TEST_F(PannelliTest, LArchivioSceglieLaTabellaDelleLetture)
{
    // The second argument is the highest number that is archived, and 0 means none. With 12, work
    // order 12 is read from the archive and 13 from the live table.
    EXPECT_EQ(lavorazioni::TabellaLettureDi("12", 0), "letture");
    EXPECT_EQ(lavorazioni::TabellaLettureDi("12", 12), "letture_archivio");
    EXPECT_EQ(lavorazioni::TabellaLettureDi("13", 12), "letture");
    // A number that cannot be read falls back to the live table.
    EXPECT_EQ(lavorazioni::TabellaLettureDi("abc", 12), "letture");
    // An archived work order opens on the archive table.
    exec(siteDb(),
         "insert into letture_archivio (progressivo, sequenza, stato, utente) values (9, 1, 'NUL', 'ARCHIVIO')");
    // Set before opening, because the table is chosen when the work order opens.
    main_prg::LavorazioniArchiviateDalla = 9;
    apri("9");
    // Put back before the assertions: SetUp does not reset it, and a failed ASSERT would leave
    // later tests reading from the archive.
    main_prg::LavorazioniArchiviateDalla = 0;
    EXPECT_EQ(main_prg::TabellaLetture, "letture_archivio");
    // One row and the headings: the 20 readings that work order 9 has in the live table must not
    // appear.
    ASSERT_EQ(w->Griglia->Rows(), 2);
    EXPECT_EQ(cella(w->Griglia, 1, "utente"), "ARCHIVIO");
    // The archive table is shared with the other tests, so it is left empty.
    exec(siteDb(), "delete from letture_archivio");
}

} // namespace

namespace {

// A look at the window with a work order open (pictures with ZUX_SCREENSHOT_DIR set).
TEST_F(PannelliTest, AspettoDellaFinestra)
{
    w->resize(1440, 900);
    w->show();
    w->RESIZE_GRIGLIE();
    apri("12");
    w->Griglia_Carichi->setRow(1);
    w->Griglia->selectRow(2);
    // Lets the event loop run for a moment, so that layout and painting are done before the
    // picture is taken.
    QTest::qWait(50);
    zt::screenshot(w.get(), "frm_main_letture");
    w->btTipoGriglia_Click(letture::VistaVie);
    w->Griglia_Indirizzi->selectRow(1);
    QTest::qWait(50);
    zt::screenshot(w.get(), "frm_main_vie");
    w->btTipoGriglia_Click(letture::VistaUtenti);
    // Going back to the single readings must show their grid again, after the grouped one took its
    // place.
    EXPECT_TRUE(w->Griglia->isVisible());
    // With the window at 1440 x 900, the readings must get more height than the list of work
    // orders above them.
    EXPECT_GT(w->Griglia->height(), w->Griglia_Lav->height());
    w->close();
}

} // namespace
