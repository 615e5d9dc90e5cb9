// The sweep of the windows' grids saved as a file where the operator chose (a workbook, or text
// with ";" between the cells) through the grid's own writer, and of the windows' switches kept in
// the workstation's settings (the photos' orientation, the debug mode).
// fette: 1

#include "editor/frm_Modifica_Segnalazioni.h"
#include "fieldwork/frm_Autoletture_CUVELSTO2000.h"
#include "fieldwork/frm_Legge117.h"
#include "mainwindow/frm_Piattaforma_1.h"
#include "mainwindow/frm_Settings.h"
#include "photos/frm_QuickFoto.h"
#include "photos/photoset/FotoEnte_Apertura.h"
#include "photos/photoset/frm_GeneraFotoPerEnte.h"
#include "platform/gui/FlexGrid.h"
#include "shared/frm_Griglia_Excel.h"
#include "spazzata/Azione.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/Spazzata.h"
#include "support/TestDb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
using Finestra = zt::spazzata::Azione<QWidget>;

// Puts the process-wide values back to one known start. The switch actions change
// orientamento_foto and Debug, and Pubblicazione changes Azienda, so without this set-up a value
// left by one run would reach the next. Every run of this sweep is given it.
void programma()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "BASE";
    main_prg::ModalitaAccesso = 0;
    // The switch runs expect "1" to be stored, so both switches start from the opposite value and
    // the press has something to change.
    main_prg::orientamento_foto = "0";
    main_prg::Debug = false;
}

// Fills the database step of the actions that need no rows of their own.
void nulla(Ambiente &) {}

// Two readers' counts, as the windows' grids hold them.
void riempi(platform::FlexGrid *g)
{
    // The rows go to zero first, dropping what the window's constructor put in the grid, so that
    // the first AddItem becomes row 0, the heading. A tab parts the cells, and three columns must
    // be set for the three cells of each line.
    g->setRows(0);
    g->setCols(3);
    g->AddItem("Letturista\tLetture\tNote");
    // The accented letter gives the writer a character outside ASCII; the next line ends with a
    // tab, so its third cell is empty.
    g->AddItem("001-Anna\t120\tcittà");
    g->AddItem("002-Bruno\t98\t");
}

// One window whose grid the operator saves under `file` (in the run's folder) with `salva`.
struct Esportazione {
    // Also names the run, so it has to differ from the other runs' names.
    QString nome;
    // Hands the window over as a plain QWidget, which lets windows of different classes share one
    // list; salva casts it back.
    std::function<std::unique_ptr<QWidget>()> apri;
    std::function<void(QWidget &)> salva;
    // A bare name, joined to the run's folder only when the action or its check runs.
    QString file;
};

// Builds the entry for a window class W. The grid is given as a pointer to member, because it has
// a different name in each window and the window does not exist yet. The cast back to W in the
// second closure holds because the first closure creates a W and nothing else.
template <class W>
Esportazione esportazione(const QString &nome, platform::FlexGrid *W::*griglia, std::function<void(W &)> salva,
                          const QString &file)
{
    return {nome,
            [griglia] {
                // Kept as a W until the grid is filled, since the member pointer cannot be applied
                // to a QWidget.
                auto w = std::make_unique<W>();
                riempi(w.get()->*griglia);
                return std::unique_ptr<QWidget>(std::move(w));
            },
            [salva](QWidget &w) { salva(static_cast<W &>(w)); }, file};
}

std::unique_ptr<zt::spazzata::Corsa> corsaEsportazione(Esportazione e)
{
    // A copy of its own for the check, which outlives this call and needs nothing else of the
    // entry.
    const QString file = e.file;
    return std::make_unique<Finestra>(
        "griglie_file_", programma,
        Finestra::Definizione{e.nome,
                              nulla,
                              e.apri,
                              [e](QWidget &w, Ambiente &a) {
                                  // The path is queued before the save, which asks for it while it
                                  // runs. "conteggi.csv" becomes that name inside the run's
                                  // folder, where the check looks for it.
                                  a.porta.answerFile(QDir(a.cartella()).filePath(e.file));
                                  e.salva(w);
                              },
                              [file](Ambiente &a) {
                                  EXPECT_TRUE(QFile::exists(QDir(a.cartella()).filePath(file)))
                                      << a.porta.dump().toStdString();
                              },
                              {}});
}

// One switch kept under PARAMETRI: after the clean run the setting holds `valore`; the window shows
// what the program keeps in memory.
std::unique_ptr<zt::spazzata::Corsa> corsaImpostazione(const QString &nome,
                                                       std::function<std::unique_ptr<QWidget>()> apri,
                                                       std::function<void(QWidget &, Ambiente &)> premi,
                                                       const QString &chiave, const QString &valore)
{
    return std::make_unique<Finestra>(
        "griglie_file_", programma,
        Finestra::Definizione{
            nome, nulla, std::move(apri), [premi](QWidget &w, Ambiente &a) { premi(w, a); },
            [chiave, valore](Ambiente &) {
                // The default is empty, so a key that was not written differs from `valore` and
                // fails the check too.
                EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, ""), valore);
            },
            [](QWidget &) {
                // Reads the globals and ignores the window, so a switch changed in memory shows up
                // here even when the setting was not stored. After programma() the two lines are
                // "orientamento 0" and "debug 0".
                return QStringList{"orientamento " + main_prg::orientamento_foto,
                                   QString("debug ") + (main_prg::Debug ? "1" : "0")};
            }});
}

// The grid viewer's invoicing report packed under the data folder and sent by FTP into the
// installation's exchange folder.
class Pubblicazione : public Finestra {
public:
    // The window is filled by hand and its button pressed directly; the FTP account and the work
    // order come from riprendi, which needs the server that prepara starts.
    Pubblicazione()
        : Finestra(
              "griglie_file_", programma,
              Definizione{"visore_pubblica",
                          nulla,
                          [] {
                              auto w = std::make_unique<frm_Griglia_Excel>();
                              riempi(w->griglia_excel);
                              w->indicefile = "7";
                              w->NomeEnte = "Acque Bergamo";
                              return std::unique_ptr<QWidget>(std::move(w));
                          },
                          [](QWidget &w, Ambiente &) { static_cast<frm_Griglia_Excel &>(w).cpubblicareport_Click(); },
                          [](Ambiente &a) {
                              // The whole folder listing is compared, so a second file beside the
                              // archive fails the check as much as a missing one.
                              EXPECT_EQ(QDir(a.cartella() + "/ftp/scambio_file/LETTURE").entryList(QDir::Files),
                                        QStringList{Nome + ".zip"})
                                  << a.porta.dump().toStdString();
                          },
                          {}})
    {}
    void prepara(Ambiente &a) override
    {
        // The folder is the server's root and is handed to it on the next line, so it is created
        // first.
        QDir().mkpath(a.cartella() + "/ftp");
        // The user and password given here must stay equal to the ones riprendi writes into
        // main_prg, or the login is refused.
        ftp_ = std::make_unique<zt::LocalServer>(zt::testDataPath("platform/ftp_server.py"),
                                                 QStringList{"consegne", "pw-consegne", a.cartella() + "/ftp"});
        ASSERT_TRUE(ftp_->ok()) << ftp_->error().toStdString();
    }
    void riprendi(Ambiente &a) override
    {
        // The base goes first so that the values below stand last: programma() sets Azienda to
        // "BASE", while this action needs "VELMUDA".
        Finestra::riprendi(a);
        main_prg::DirPrg = a.cartella() + "/";
        // The number is part of the expected archive name: 12 here and "lavorazione_12_" in Nome
        // have to change together.
        main_prg::LavorazioneCorrente = "12";
        main_prg::Azienda = "VELMUDA";
        // The port is asked of the running server, so prepara must have succeeded before this
        // line.
        main_prg::ftp_host = "127.0.0.1:" + QString::number(ftp_->port());
        main_prg::ftp_user = "consegne";
        main_prg::ftp_password = "pw-consegne";
    }
    // The client receives what reaches the FTP folder; the sheet and its archive under ReportFtp are
    // the program's own copies.
    bool consegna(const QString &percorso) const override { return percorso.startsWith(u"ftp/"); }

    // The blank before the date belongs to the name. On 5 March 2025 it reads
    // "report_fatturazione_lavorazione_12_ 05_03_2025", and the check adds ".zip".
    static inline const QString Nome =
        "report_fatturazione_lavorazione_12_ " + QDate::currentDate().toString("dd_MM_yyyy");

private:
    // Owned by the run and not by prepara, as the server must still answer when the action sends
    // its archive.
    std::unique_ptr<zt::LocalServer> ftp_;
};

// ---- the self-readings' flow for the client ----

// Three self-readings, the last already shipped.
void autoletture(Ambiente &a)
{
    // The rows differ on purpose: the first has its update date and autolettura_id, the second has
    // both empty, and the third is already 'SPE' before the action.
    a.exec(a.sede(), "insert into autoletture (id, data_aggiornamento, codice_utente, progressivo_contatore, "
                     "matricola, data_ora, lettura_precedente, Autolettura, origine, autolettura_id, stato) values "
                     "(1, '2025-03-05', '58', '2', 'AB12', '2025-03-05 08:15:00', '960', '975', 'app', '4411', "
                     "'LET'), (2, '', '7', '1', 'CD34', '2025-03-04 10:00:00', '10', '12', 'web', '', 'LET'), "
                     "(3, '', '7', '1', 'EF56', '2025-03-01 10:00:00', '10', '12', 'web', '99', 'SPE')");
}

// The flow goes to the client with its self-readings shipped.
class Flusso : public zt::spazzata::Azione<frm_Autoletture_CUVELSTO2000> {
public:
    using Azione::Azione;
    bool fileConIDati() const override { return true; }
};

std::unique_ptr<zt::spazzata::Corsa> flusso()
{
    return std::make_unique<Flusso>(
        "griglie_file_", programma,
        Flusso::Definizione{"autoletture_flusso",
                            autoletture,
                            [] {
                                auto w = std::make_unique<frm_Autoletture_CUVELSTO2000>();
                                // The choice is checked before the filter is pressed, so that the
                                // filter runs with it and the window is ready when the flow is
                                // asked for.
                                w->oTipo[2]->setChecked(true);
                                w->btFiltra_Click();
                                return w;
                            },
                            [](frm_Autoletture_CUVELSTO2000 &w, Ambiente &a) {
                                a.porta.answerFile(QDir(a.cartella()).filePath("flusso.txt"));
                                w.cCreaFlusso_Click();
                            },
                            [](Ambiente &a) {
                                EXPECT_TRUE(QFile::exists(QDir(a.cartella()).filePath("flusso.txt")))
                                    << a.porta.dump().toStdString();
                                // One ordered string shows all three states at once. It starts as
                                // "1:LET,2:LET,3:SPE", so the action has to move rows 1 and 2 and
                                // leave row 3 as it was.
                                EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(id, ':', stato) order by id) "
                                                             "from autoletture"),
                                          "1:SPE,2:SPE,3:SPE");
                            },
                            {}});
}

// Opener for windows that need nothing but their default constructor; windows with more to
// prepare, such as generaFoto below, bring their own closure.
template <class W> std::function<std::unique_ptr<QWidget>()> apri()
{
    return [] { return std::unique_ptr<QWidget>(std::make_unique<W>()); };
}

// A connection panel's try of the program's own server with its account typed in (`prova` sets what
// the panel adds and presses it): the values tried are stored.
template <class W>
std::unique_ptr<zt::spazzata::Corsa> provaConnessione(const QString &nome, std::function<void(W &)> prova)
{
    // W can be any panel with the fields tServer, tDbMain, tLogin and tPassword. What only one
    // panel has, such as tDNSMain or tPort, is set by `prova`, which also presses the button.
    return std::make_unique<Finestra>(
        "griglie_file_", programma,
        Finestra::Definizione{
            nome,
            nulla,
            [] {
                auto w = std::make_unique<W>();
                // The values come from the program's own connection, so the try can succeed in the
                // clean run.
                w->tServer->setText(MySql::Server);
                w->tDbMain->setText(MySql::DBMain);
                w->tLogin->setText(MySql::Login);
                w->tPassword->setText(MySql::Pwd);
                return std::unique_ptr<QWidget>(std::move(w));
            },
            [prova](QWidget &w, Ambiente &) { prova(static_cast<W &>(w)); },
            [](Ambiente &a) {
                EXPECT_TRUE(a.porta.saw("Info", "Connessione al database MySql avvenuta con successo"))
                    << a.porta.dump().toStdString();
                // The message alone would not show that the values were kept, so the stored
                // database name is read back as well.
                EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "MYSQL", "DBMain", ""), MySql::DBMain);
            },
            {}});
}

TEST(SpazzataGriglieFile, OgniScritturaFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;

    // Two entries use the same window and grid, because its workbook and its text file are saved
    // by different buttons.
    const Esportazione esportazioni[] = {
        esportazione<frm_Griglia_Excel>(
            "visore_excel", &frm_Griglia_Excel::griglia_excel, [](frm_Griglia_Excel &w) { w.btEsportaExcel_Click(); },
            "conteggi.xlsx"),
        esportazione<frm_Griglia_Excel>(
            "visore_csv", &frm_Griglia_Excel::griglia_excel, [](frm_Griglia_Excel &w) { w.btEsportaCsv_Click(); },
            "conteggi.csv"),
        esportazione<frm_Legge117>(
            "legge117_xls", &frm_Legge117::Griglia, [](frm_Legge117 &w) { w.btXls_Click(); }, "Ripassi.xlsx"),
        esportazione<frm_Modifica_Segnalazioni>(
            "segnalazioni_xls", &frm_Modifica_Segnalazioni::Griglia,
            [](frm_Modifica_Segnalazioni &w) { w.EsportaGrigliaQuery(); }, "griglia.xlsx"),
    };
    for (const Esportazione &e : esportazioni)
        corse.push_back(corsaEsportazione(e));
    corse.push_back(flusso());
    corse.push_back(std::make_unique<Pubblicazione>());

    corse.push_back(corsaImpostazione(
        "legge117_foto_orizzontali", apri<frm_Legge117>(),
        [](QWidget &w, Ambiente &) { static_cast<frm_Legge117 &>(w).btFotoOrr_Click(); }, "orientamento_foto", "1"));
    // The button is found by its object name, so renaming it in the window breaks this run:
    // findChild then returns null.
    corse.push_back(corsaImpostazione(
        "quickfoto_foto_orizzontali", apri<frm_QuickFoto>(),
        [](QWidget &w, Ambiente &) { w.findChild<QToolButton *>("btFotoOrr")->click(); }, "orientamento_foto", "1"));
    corse.push_back(corsaImpostazione(
        "impostazioni_debug", apri<frm_Settings>(),
        [](QWidget &w, Ambiente &) { static_cast<frm_Settings &>(w).btDebug_Click(); }, "Debug", "1"));
    // programma() sets no current work order, so the opener does it before the window is built.
    // The opening timer's work is called directly, which has it finished before the action starts.
    const auto generaFoto = [] {
        main_prg::LavorazioneCorrente = "7";
        main_prg::IdLavorazioneCorrente = "7";
        auto w = std::make_unique<frm_GeneraFotoPerEnte>();
        w->TimerApertura_Timer();
        return std::unique_ptr<QWidget>(std::move(w));
    };
    // The key is taken from the program's own function, so the check reads the same setting the
    // window writes.
    corse.push_back(corsaImpostazione(
        "genera_foto_intera_lavorazione", generaFoto,
        [](QWidget &w, Ambiente &) { static_cast<frm_GeneraFotoPerEnte &>(w).btInteraLav_Click(); },
        foto::ChiaveModalitaFoto(), "lavorazione"));
    corse.push_back(corsaImpostazione(
        "genera_foto_limite_zip", generaFoto,
        [](QWidget &w, Ambiente &a) {
            auto &g = static_cast<frm_GeneraFotoPerEnte &>(w);
            // The double click takes no argument and works on the current row, so row 5 is
            // selected first. The "12" queued for the input box is the value the check then
            // expects in the setting.
            g.griglia_info->setRow(5);
            a.porta.answerInput("12");
            g.griglia_info_DblClick();
        },
        "genera_foto_limite_zip", "12"));

    corse.push_back(provaConnessione<frm_Piattaforma_1>("piattaforma_prova_mysql", [](frm_Piattaforma_1 &w) {
        w.tDNSMain->setText(MySql::DSNMain);
        w.btTestMySqlMAIN_Click();
    }));
    // Unlike the platform panel, this one has a port field, which must match the server in use.
    corse.push_back(provaConnessione<frm_Settings>("impostazioni_prova_mysql", [](frm_Settings &w) {
        w.tPort->setText(MySql::Port);
        w.btTestMySqlMAIN_Click();
    }));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
