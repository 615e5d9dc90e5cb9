// The sweep of the main window's own actions that write, each pressed as the operator presses it:
// a work order deleted with its readings, files and loads; the readings grid's layouts made and
// deleted (the ones after a deleted layout numbered again); the configuration screen's tables
// edited, emptied of a row and given a new one; readings excluded from the readings grid; and the
// work tables emptied by CLEAN SISTEMA; and the readings of a work order marked for a revisit (the
// duplicate of a work order is swept with the other derived ones, derivate_test.cpp).
// fette: 3

#include "fieldwork/frm_Ripassi.h"
#include "mainwindow/FinestraPrincipale.h"
#include "mainwindow/frm_Personalizza_Griglia_Letture.h"
#include "mainwindow/frm_Settings.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "spazzata/Programma.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Globali.h"
#include "support/LettureDiProva.h"
#include "support/Spazzata.h"

#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;

// The two codes serve both sides of a prompt: codiciSezioni stores them for the installation, and
// the presses type them back. Keeping one constant for both means a changed value still matches.
const QString CodiceAdmin = QStringLiteral("adm-4711");
const QString CodiceClean = QStringLiteral("cln-0815");

// Stores the codes that the protected sections ask for. It has to run before a press or a window
// opening that types one of them. An ASSERT here leaves this function but not its caller, so after
// a failed save the calling riprendi still goes on to build its window.
void codiciSezioni()
{
    // The code goes through CriptaDecripta before it is saved, while the presses type it in clear.
    // Both pairs deduce to the same type, a C string with a QString, which the braced list needs
    // in order to compile.
    for (const auto &[sezione, codice] : {std::pair{"admin", CodiceAdmin}, std::pair{"clean", CodiceClean}})
        ASSERT_TRUE(main_prg::SalvaValoreInstallazione("sezioni", sezione, Fuzioni::CriptaDecripta(codice, "CRIPTA")));
}

// Puts the program's globals back to their starting values. The riprendi methods call it after
// dropping the old window and before building the next, so that a new window reads fresh values.
void programma()
{
    zt::spazzata::ProgrammaDellaFinestraPrincipale();
}

// Work order 5 (60 readings in three loads) and work order 20, whose readings are all still free:
// one of them already in the archive table.
void lavorazioni(Ambiente &a)
{
    // Client 1 is the one that riprendi puts behind contract 1 in TabellaAppalti. The
    // configuration runs add client 3 to it, which is why a new client is expected there as 4.
    a.exec(a.main(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE BERGAMO')");
    zt::LavorazioneDiProva l;
    l.progressivo = 5;
    l.letture = 60;
    l.carichi = 3;
    QString errore;
    ASSERT_TRUE(zt::CreaLavorazione(a.main().db(), a.sede().db(), l, nullptr, &errore)) << errore.toStdString();
    // Runs while the branch holds just the readings made by CreaLavorazione. Moved below the next
    // inserts, it would also give work order 20's readings an extra and a fornitura. Setting
    // lavorazione_id to progressivo makes both 5, the value riprendi gives to the current number
    // and to the current id.
    a.exec(a.sede(), "update letture set lavorazione_id=progressivo, extra='X', fornitura='A'");
    a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                     "lavorazione_nome) values (20, 1, 20, 'Da buttare')");
    a.exec(a.sede(), "insert into letture (progressivo, lavorazione_id, sequenza, stato) values (20, 20, 1, 'NUL'), "
                     "(20, 20, 2, 'RIS')");
    // The archive gets a row of its own so that the zero counted there after the deletion proves
    // that something was removed. The caricoterminali row below serves the same purpose.
    a.exec(a.sede(), "insert into letture_archivio (progressivo, lavorazione_id, sequenza, stato) values "
                     "(20, 20, 3, 'NUL')");
    a.exec(a.sede(), "insert into caricofile (caricofile_progressivo, caricofile_nome) values (20, 'X.TXT')");
    a.exec(a.sede(), "insert into caricoterminali (caricoterminali_lavorazione_id) values (20)");
}

// A press of the main window, the window open as the operator left it.
struct Comando {
    QString nome;
    bool lavorazioneAperta; // work order 5 opened first
    // scegli brings the window to the point just before the press and runs in riprendi. premi is
    // the action under test, run by esegui, and it also supplies the answers to its own prompts.
    // controlla looks at the databases and the messages afterwards.
    std::function<void(frm_main &, zt::ScriptedPort &)> scegli, premi;
    std::function<void(Ambiente &)> controlla;
};

// Turns a Comando into a run of the sweep: the data come from lavorazioni, the window and its
// selection are made anew in riprendi, and esegui holds nothing but the press.
class ComandoPrincipale : public zt::spazzata::Corsa {
public:
    explicit ComandoPrincipale(Comando c) : c_(std::move(c)) {}
    ~ComandoPrincipale() override { w_.reset(); }

    QString nome() const override { return "principale_" + c_.nome; }
    void prepara(Ambiente &a) override { lavorazioni(a); }
    void riprendi(Ambiente &a) override
    {
        // The old window goes before the globals are set again, so it does not live on over values
        // meant for the next one.
        w_.reset();
        programma();
        codiciSezioni();
        // The table entry outlives the window, so it is emptied before being filled. Fields left
        // by an earlier run would otherwise still be there beside the two set here.
        Fuzioni::RecordAppalto &c = Fuzioni::TabellaAppalti[1];
        c = Fuzioni::RecordAppalto{};
        c.ente_nome = "ACQUE BERGAMO";
        c.ente_id = 1;
        w_ = zt::FinestraPrincipaleAperta();
        if (c_.lavorazioneAperta) {
            // The current work order and contract are set before the double click that opens the
            // row. The row is looked up by its number in the "lav" column, so the order of the
            // list does not matter.
            main_prg::LavorazioneCorrente = "5";
            main_prg::IdLavorazioneCorrente = "5";
            main_prg::AppaltoCorrente = "1";
            w_->Griglia_Lav->setRow(w_->Griglia_Lav->FindRow("5", w_->Griglia_Lav->ColIndex("lav")));
            w_->Griglia_Lav_DblClick();
            // Set after the double click, so the press runs with this value whatever the opening
            // left there.
            main_prg::Azienda = "BASE";
        }
        // Comes last because the choice may depend on the opened work order: the exclusion filters
        // and selects readings that the double click has to have loaded first.
        c_.scegli(*w_, a.porta);
    }
    void esegui(Ambiente &a) override { c_.premi(*w_, a.porta); }
    // The work order's row is in the main database, its readings in the branch's: with the branch's
    // half committed the closing names it, and the deletion chosen again ends it. The readings
    // excluded are committed before the work order's counters are recounted: a recount that fails
    // leaves them to the next start, the closing saying so.
    bool chiusuraConErrori() const override { return true; }
    QStringList finestra() override
    {
        // The work orders the list shows after the press.
        QStringList s;
        // Row 0 of a FlexGrid holds the headings, so the work orders are read from row 1.
        const platform::FlexGrid *g = w_->Griglia_Lav;
        for (int r = 1; r < g->Rows(); ++r)
            s << "lavorazione " + g->TextMatrix(r, g->ColIndex("lav"));
        return s;
    }
    void controllaPulito(Ambiente &a) override { c_.controlla(a); }

private:
    Comando c_;
    std::unique_ptr<frm_main> w_;
};

// The presses of the main window as data. In each premi the answers are given before the click,
// because the prompts come up while the click handler is still running.
std::vector<Comando> Comandi()
{
    return {
        {"elimina_lavorazione", false,
         [](frm_main &w, zt::ScriptedPort &) {
             // Work order 20 is chosen in the list without being opened, which is why
             // lavorazioneAperta is false for this entry.
             w.Griglia_Lav->setRow(w.Griglia_Lav->FindRow("20", w.Griglia_Lav->ColIndex("lav")));
         },
         [](frm_main &w, zt::ScriptedPort &p) {
             // The deletion takes three answers in this order: a yes, the admin code, and a second
             // yes.
             p.answerYes().answerInput(CodiceAdmin).answerYes();
             w.menu_elimina_lavorazione_Click();
         },
         [](Ambiente &a) {
             EXPECT_TRUE(a.porta.saw("", "La lavorazione 20 è stata eliminata")) << a.porta.dump().toStdString();
             // The work order's row is looked for in the main database, its archived readings and
             // its terminal loads in the branch's. A deletion that ended in one database alone
             // would fail one of these counts.
             EXPECT_EQ(a.scalar(a.main(), "select count(*) from lavorazione where lavorazione_id=20"), "0");
             EXPECT_EQ(a.scalar(a.sede(), "select count(*) from letture_archivio where progressivo=20"), "0");
             EXPECT_EQ(a.scalar(a.sede(), "select count(*) from caricoterminali where "
                                          "caricoterminali_lavorazione_id=20"),
                       "0");
         }},
        {"esclusione_griglia", true,
         [](frm_main &w, zt::ScriptedPort &) {
             // The view and the filter come before the selection, since the rows must be picked
             // from the filtered list. Clearing first leaves rows 0, 1 and 2 as the whole
             // selection. These are Qt model rows, counted from 0, unlike the FlexGrid loops here
             // that start at 1.
             w.btTipoGriglia_Click(letture::VistaUtenti);
             w.cStato->setCurrentText("RIS");
             w.btFiltra_Click();
             w.Griglia->clearSelection();
             // Rows chosen without reading them: the press reads them inside its run.
             for (int r : {0, 1, 2})
                 w.Griglia->selectionModel()->select(w.Griglia->model()->index(r, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
         },
         [](frm_main &w, zt::ScriptedPort &p) {
             p.answerYes();
             w.btEscludiLettureALLDalleGriglie_Click();
         },
         [](Ambiente &a) {
             EXPECT_TRUE(a.porta.saw("", "utenti sono stati rimessi a NUL con successo"))
                 << a.porta.dump().toStdString();
         }},
    };
}

// The readings grid's layouts of this workstation: Uno, Due and Tre.
class Schemi : public zt::spazzata::Corsa {
public:
    // atteso is the list of layouts left after the press, written as name:order pairs sorted by
    // order, such as "Due:1,Tre:2".
    Schemi(QString nome, std::function<void(frm_Personalizza_Griglia_Letture &, zt::ScriptedPort &)> premi,
           QString atteso)
        : nome_(std::move(nome)), premi_(std::move(premi)), atteso_(std::move(atteso))
    {}
    ~Schemi() override { w_.reset(); }

    QString nome() const override { return "principale_griglie_" + nome_; }
    void prepara(Ambiente &a) override
    {
        // The order numbers run 1, 2, 3 without gaps, so deleting the first layout forces the
        // other two to move, while deleting the last leaves the rest as they are.
        a.exec(a.main(), "insert into custom_schema (id, sede_id, operatore_id, nome, lista_campi, lista_larghezze, "
                         "ordine) values (71, 1, 1, 'Uno', 'utente', '1000', 1), (72, 1, 1, 'Due', 'stato', '1000', "
                         "2), (73, 1, 1, 'Tre', 'civico', '1000', 3)");
    }
    void riprendi(Ambiente &) override
    {
        w_.reset();
        programma();
        w_ = std::make_unique<frm_Personalizza_Griglia_Letture>();
        w_->Carica({"utente", "stato", "civico"});
    }
    void esegui(Ambiente &a) override { premi_(*w_, a.porta); }
    QStringList finestra() override
    {
        // The list and the form after the press: what the operator takes as stored.
        QStringList s;
        for (int i = 0; i < w_->lstSchemi->count(); ++i)
            s << "griglia " + w_->lstSchemi->item(i)->text();
        s << "modulo " + w_->tNome->text();
        return s;
    }
    void controllaPulito(Ambiente &a) override
    {
        // Names and numbers are compared together. With Uno deleted but the others not renumbered,
        // this would read "Due:2,Tre:3" and differ from the expected "Due:1,Tre:2".
        EXPECT_EQ(a.scalar(a.main(), "select group_concat(concat(nome, ':', ordine) order by ordine) from "
                                     "custom_schema"),
                  atteso_);
    }

private:
    QString nome_;
    std::function<void(frm_Personalizza_Griglia_Letture &, zt::ScriptedPort &)> premi_;
    QString atteso_;
    std::unique_ptr<frm_Personalizza_Griglia_Letture> w_;
};

// Deletes the layout at a list position counted from 0: riga 2 is Tre and riga 0 is Uno. The click
// handler is called explicitly after the row is set, and the yes is ready before the button is
// pressed.
void elimina(frm_Personalizza_Griglia_Letture &w, zt::ScriptedPort &p, int riga)
{
    w.lstSchemi->setCurrentRow(riga);
    w.lstSchemi_Click();
    p.answerYes();
    w.btElimina_Click();
}

// The configuration screen's tables: branches, workstations, clients and contracts.
class Impostazioni : public zt::spazzata::Corsa {
public:
    // sql is run on the main database after a run without failures, and its single value must
    // equal atteso. Queries that return several ids therefore join them with group_concat.
    Impostazioni(QString nome, std::function<void(frm_Settings &, zt::ScriptedPort &)> premi, QString sql,
                 QString atteso)
        : nome_(std::move(nome)), premi_(std::move(premi)), sql_(std::move(sql)), atteso_(std::move(atteso))
    {}
    // Autostart is static and would outlast this object, so it is put back to null for whatever
    // runs next. The window is destroyed first, while the hook it was opened with still stands.
    ~Impostazioni() override
    {
        w_.reset();
        frm_Settings::Autostart = nullptr;
    }

    QString nome() const override { return "principale_impostazioni_" + nome_; }
    void prepara(Ambiente &a) override
    {
        a.exec(a.main(), "insert into sede (sede_id, sede_nome, sede_alias, sede_attiva, sede_db, sede_DSN) values "
                         "(1, 'Centro', 'Sede Centro', 1, '" +
                             a.nomeSede() + "', 'zux4_sede1')");
        // Workstation 7 is the one deleted by "cancella", which must leave 5 alone. Being the
        // highest id, it also makes 8 the expected id of a new workstation.
        a.exec(a.main(), "insert into computer (computer_id, computer_sede_id, computer_descrizione, "
                         "computer_versione_software, COMPUTER_ATTIVO) values (5, 1, 'Sportello', 124, 1), "
                         "(7, 1, 'Magazzino', 0, NULL)");
        // Brings in work orders 5 and 20, so that the count of zero expected after CLEAN SISTEMA
        // starts from a table with rows in it.
        lavorazioni(a);
        a.exec(a.main(), "insert into ente (ente_id, ente_nome) values (3, 'GASCO')");
    }
    void riprendi(Ambiente &a) override
    {
        w_.reset();
        programma();
        codiciSezioni();
        // Replaces the autostart step with a function that just answers true. It is set before the
        // window is built, so that the opening already finds it.
        frm_Settings::Autostart = [](QWidget *) { return true; };
        w_ = std::make_unique<frm_Settings>();
        // The opening asks for the admin code, so the answer must be waiting before the timer
        // handler runs, and codiciSezioni must already have stored the matching code. The check on
        // Aperta stops riprendi here if the window refused to open.
        a.porta.answerInput(CodiceAdmin);
        w_->timer_apertura_Timer();
        ASSERT_TRUE(w_->Aperta()) << a.porta.dump().toStdString();
    }
    void esegui(Ambiente &a) override { premi_(*w_, a.porta); }
    // CLEAN SISTEMA commits the branch's tables before the main one's: a failure between the two
    // names the half that stands.
    bool chiusuraConErrori() const override { return nome_ == u"clean"; }
    QStringList finestra() override
    {
        QStringList s;
        // The title put before each line keeps a workstation and a client with the same id apart.
        // Two columns are enough to show the edits made here, the id and the text beside it, and
        // std::min covers a grid with fewer.
        for (configurazione::Griglia g : {configurazione::Griglia::Computer, configurazione::Griglia::Enti}) {
            const platform::FlexGrid *grid = w_->griglia(g);
            for (int r = 1; r < grid->Rows(); ++r) {
                QStringList celle;
                for (int c = 0; c < std::min(2, grid->Cols()); ++c)
                    celle << grid->TextMatrix(r, c);
                s << configurazione::Descrizione(g).titolo + " " + celle.join(' ');
            }
        }
        return s;
    }
    void controllaPulito(Ambiente &a) override
    {
        EXPECT_EQ(a.scalar(a.main(), sql_), atteso_) << a.porta.dump().toStdString();
    }

private:
    QString nome_;
    std::function<void(frm_Settings &, zt::ScriptedPort &)> premi_;
    QString sql_, atteso_;
    std::unique_ptr<frm_Settings> w_;
};

// The revisits' marking of work order 70 from a list of PDR codes, in the revisits window.
class ContrassegnoRipassi : public zt::spazzata::Corsa {
public:
    // The list source captures this object and hands out a pointer into lav_. Left in place, it
    // would point to freed memory once the object is gone, so it is cleared after the window that
    // may use it.
    ~ContrassegnoRipassi() override
    {
        w_.reset();
        Fuzioni::SorgenteListeMain = {};
    }
    QString nome() const override { return "principale_ripassi_contrassegno"; }
    // Each code is marked on its own: a refused mark leaves the others marked, and the closing names it.
    bool chiusuraConErrori() const override { return true; }
    void prepara(Ambiente &a) override
    {
        // The next insert needs the legge_117 column. With "if not exists" the statement also
        // passes on a database that already has it.
        a.exec(a.main(), "alter table appalto add column if not exists legge_117 tinyint(1) default 0");
        a.exec(a.main(), "insert into appalto (appalto_id, appalto_ente_id, legge_117) values (6, 1, 1)");
        // Work order 70 has the internal id 7, so a mix-up of number and id would show. Of its
        // three readings the list names codes 1001 and 1003, and the one with 1002 is there to
        // stay unmarked.
        a.exec(a.sede(), "insert into letture (id, lavorazione_id, progressivo, sequenza, appalto_id, terminale, "
                         "comune, flag_controllata, pdr, stato) values (1, 7, 70, 1, 6, 12, 'VERONA', '', 1001, "
                         "'RIS'), (2, 7, 70, 2, 6, 12, 'VERONA', '', 1002, 'RIS'), (3, 7, 70, 3, 6, 14, 'SOAVE', '', "
                         "1003, 'RIS')");
        // The file is closed when f goes out of scope at the end of this method, so its two lines
        // are on disk before esegui offers it to the window.
        QFile f(a.cartella() + "/pdr.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1001\r\n1003\r\n");
    }
    void riprendi(Ambiente &) override
    {
        w_.reset();
        programma();
        main_prg::LavorazioneCorrente = "70";
        main_prg::IdLavorazioneCorrente = "7";
        // Stands for the main window's list of work orders. The column keys are copied from the
        // heading texts, so the window can find "lav", "id" and "nome" by name, and the row added
        // below has its three cells in that same order.
        lav_ = std::make_unique<platform::FlexGrid>();
        lav_->FormatString("lav|id|nome");
        for (int c = 0; c < 3; ++c)
            lav_->setColKey(c, lav_->TextMatrix(0, c));
        lav_->AddItem("70\t7\tANNUALI");
        lav_->selectRow(0);
        // The source must be set before the revisits window is built. It reads lav_ when called,
        // so it follows the grid made by the latest riprendi, and the other members of ListeMain
        // keep their defaults.
        Fuzioni::SorgenteListeMain = [this] {
            Fuzioni::ListeMain l;
            l.Griglia_Lav = lav_.get();
            return l;
        };
        w_ = std::make_unique<frm_Ripassi>();
        w_->TimerApertura_Timer();
    }
    void esegui(Ambiente &a) override
    {
        a.porta.answerFile(a.cartella() + "/pdr.txt");
        w_->btContrassegnaDaListaPDR_Click();
    }
    QStringList finestra() override
    {
        QStringList s;
        for (int r = 1; r < w_->Griglia->Rows(); ++r)
            s << "ripassi " + w_->Griglia->TextMatrix(r, 0) + " " + w_->Griglia->TextMatrix(r, 4);
        return s;
    }
    void controllaPulito(Ambiente &a) override
    {
        // The total of 2 counts the codes in the file, not the three readings of the work order.
        // The query below then shows which readings were marked: ids 1 and 3, and not 2.
        EXPECT_TRUE(a.porta.saw("", "Contrassegnate con X 2 letture su 2")) << a.porta.dump().toStdString();
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(id order by id) from letture where flag_controllata='X'"),
                  "1,3");
    }

private:
    std::unique_ptr<platform::FlexGrid> lav_;
    std::unique_ptr<frm_Ripassi> w_;
};

// Finds a row by the id in column 0, starting below the headings, and gives -1 when the id is not
// in the grid. The presses call it at the moment of the double click, so the row belongs to the
// window just built.
int rigaDi(frm_Settings &w, configurazione::Griglia g, const QString &id)
{
    const platform::FlexGrid *grid = w.griglia(g);
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0) == id)
            return r;
    return -1;
}

TEST(SpazzataPrincipale, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    using configurazione::Griglia;
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    // The temporary vector lives until the loop ends, so its entries can be moved from one by one.
    for (Comando &c : Comandi())
        corse.push_back(std::make_unique<ComandoPrincipale>(std::move(c)));
    corse.push_back(std::make_unique<ContrassegnoRipassi>());
    corse.push_back(std::make_unique<Schemi>(
        "nuova",
        [](frm_Personalizza_Griglia_Letture &w, zt::ScriptedPort &) {
            w.btNuovo_Click();
            w.tNome->setText("Quattro");
            // Qt keeps the current row and the selected items as separate states, so both are set,
            // as a click on the field would do.
            w.lstCampiDisponibili->setCurrentRow(1);
            w.lstCampiDisponibili->item(1)->setSelected(true);
            w.btAggiungi_Click();
            w.btSalva_Click();
        },
        "Uno:1,Due:2,Tre:3,Quattro:4"));
    corse.push_back(std::make_unique<Schemi>(
        "elimina", [](frm_Personalizza_Griglia_Letture &w, zt::ScriptedPort &p) { elimina(w, p, 2); }, "Uno:1,Due:2"));
    corse.push_back(std::make_unique<Schemi>(
        "rinumera", [](frm_Personalizza_Griglia_Letture &w, zt::ScriptedPort &p) { elimina(w, p, 0); }, "Due:1,Tre:2"));
    corse.push_back(std::make_unique<Impostazioni>(
        "modifica",
        [](frm_Settings &w, zt::ScriptedPort &p) {
            // The double click on column 1 edits the cell, taking the new text and then a yes. On
            // column 0, as in "cancella" below, it deletes the row and takes a yes alone.
            p.answerInput("GAS NORD").answerYes();
            w.Griglia_DblClick(Griglia::Enti, rigaDi(w, Griglia::Enti, "3"), 1);
        },
        "select ente_nome from ente where ente_id=3", "GAS NORD"));
    corse.push_back(std::make_unique<Impostazioni>(
        "cancella",
        [](frm_Settings &w, zt::ScriptedPort &p) {
            p.answerYes();
            w.Griglia_DblClick(Griglia::Computer, rigaDi(w, Griglia::Computer, "7"), 0);
        },
        "select group_concat(computer_id) from computer", "5"));
    // The new client takes 4, one past the highest id, and the gap at 2 stays open.
    corse.push_back(std::make_unique<Impostazioni>(
        "nuova", [](frm_Settings &w, zt::ScriptedPort &) { w.btNewEnte_Click(); },
        "select group_concat(ente_id order by ente_id) from ente", "1,3,4"));
    corse.push_back(std::make_unique<Impostazioni>(
        "nuova_sede", [](frm_Settings &w, zt::ScriptedPort &) { w.btNewSede_Click(); },
        "select group_concat(sede_id order by sede_id) from sede", "1,2"));
    corse.push_back(std::make_unique<Impostazioni>(
        "nuova_postazione", [](frm_Settings &w, zt::ScriptedPort &) { w.btNewComputer_Click(); },
        "select group_concat(computer_id order by computer_id) from computer", "5,7,8"));
    // The preparation puts no row in appalto, so the new contract is expected alone, with id 1.
    corse.push_back(std::make_unique<Impostazioni>(
        "nuovo_appalto", [](frm_Settings &w, zt::ScriptedPort &) { w.btNewAppalto_Click(); },
        "select group_concat(appalto_id order by appalto_id) from appalto", "1"));
    // The name must stay "clean", because chiusuraConErrori compares it to allow a closing with
    // errors for this run. The yes comes before the code here, and the code is that of the "clean"
    // section, not the admin one already used at the opening.
    corse.push_back(std::make_unique<Impostazioni>(
        "clean",
        [](frm_Settings &w, zt::ScriptedPort &p) {
            p.answerYes().answerInput(CodiceClean);
            w.btClearSistema_Click();
        },
        "select count(*) from lavorazione", "0"));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
