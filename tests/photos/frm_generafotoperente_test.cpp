// The photo-set window on a work order of the test database: what it shows when it opens, its
// stored mode and zip limit, the blocked opening, the selection checks of "Genera" and the back
// end's export job against a loopback stub, with a screenshot of each state worth seeing.

#include "photos/photoset/FotoEnte_Apertura.h"
#include "photos/photoset/FotoEnte_Indicatori.h"
#include "photos/photoset/FotoEnte_Job.h"
#include "photos/photoset/frm_GeneraFotoPerEnte.h"
#include "platform/UiPort.h"
#include "platform/WriteProbe.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/RichiesteViste.h"
#include "support/Schermate.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Expected messages are written as kind, title and text split by bars. The kind is "!" for a
// warning, "#" for a failure, "?" for a question and empty for plain information.
const QString NessunInvio = "!|Processo bloccato|Non ci sono invii per questa lavorazione";
const QString NonDisponibile = "!|Funzione non disponibile|Questa funzione non è disponibile in questa versione";
const QString Concluso = "|Processo Concluso|Sono state generate ";
// The same closing where the set has errors (the fixture's readings have no photos in the tree).
const QString ConclusoConErrori = "!" + Concluso;
// Follows the number of errors in the closing, as in "ATTENZIONE: 1 errori, ...", hence the
// leading blank.
const QString AvvisoErrori = " errori, le foto della Lista Errori non sono nell'insieme per l'ente";
const QString GiaProcessate =
    "|Processo Concluso|Tutte le letture di questo invio sono già state processate. Processo concluso";

// Each message seen begins as the one expected (the end names a folder with the moment of the run).
void comeAttesi(const QStringList &visti, const QStringList &attesi)
{
    // The sizes must match before the loop indexes both lists. ASSERT leaves this helper only, so
    // the calling test goes on after a mismatch.
    ASSERT_EQ(visti.size(), attesi.size()) << visti.join('\n').toStdString();
    for (int i = 0; i < visti.size(); ++i)
        EXPECT_TRUE(visti[i].startsWith(attesi[i])) << visti[i].toStdString();
}

// Work order 7 of BASE for the client ACQUE, with four shipped readings and a photo tree in a
// temporary folder. Tests adjust globals, tables and folders after SetUp but before apri(),
// because the opening reads them; what they change later must be something the run reads again.
class GeneraFoto : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(mainDb(), "alter table ente add column if not exists config_foto_xml text");
        exec(mainDb(), "delete from ente");
        // The empty configuration keeps ACQUE on the local photo tree, while the filled one sends
        // CONFIGURATO to the web; the blocked-opening test relies on this difference.
        exec(mainDb(), "insert into ente (ente_id, ente_nome, config_foto_xml) values (1, 'ACQUE', ''), "
                       "(2, 'CONFIGURATO', '<foto/>')");
        // Photos 4 to 6 are columns of the upgrade ladder.
        for (const char *c : {"flag_foto_4", "flag_foto_5", "flag_foto_6"})
            exec(siteDb(),
                 QString("alter table letture add column if not exists %1 tinyint(1) unsigned default 0").arg(c));
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome) values "
                       "(71, 7, 'ACQUE_GEN.TXT'), (72, 7, 'ACQUE_FEB.TXT')");
        // Three file and shipment pairs come out of these rows: 71/1 with two readings and 2 + 1 =
        // 3 photos, 71/2 with one reading and three photos, 72/1 with one of each. The grid rows
        // 1, 2 and 3 used by the tests are these pairs in this order.
        exec(siteDb(), "insert into letture (progressivo, sequenza, indice_file, numero_invio, stato, "
                       "flag_foto_1, flag_foto_2, flag_foto_3) values (7, 1, 71, 1, 'SPE', 1, 1, 0), "
                       "(7, 2, 71, 1, 'SPE', 1, 0, 0), (7, 3, 71, 2, 'SPE', 1, 1, 1), (7, 4, 72, 1, 'SPE', 1, 0, 0)");
        main_prg::Azienda = "BASE";
        main_prg::Sede_Nome = "Nord";
        main_prg::Sede_id = "3";
        // Ends with a slash because folder names are appended to it as plain text.
        main_prg::DirFOTO = foto_.path() + "/";
        main_prg::LavorazioneCorrente = "7";
        main_prg::IdLavorazioneCorrente = "7";
        main_prg::NomeLavorazioneCorrente = "Letture gennaio";
        main_prg::AppaltoCorrente = "1";
        Fuzioni::TabellaAppalti[1].ente_nome = "ACQUE";
        Fuzioni::TabellaAppalti[2].ente_nome = "CONFIGURATO";
        // The local folder of the work order, company and site first, then the number on six
        // digits. Without it the opening blocks "Genera" for a client on the local tree, so a test
        // that changes the company has to make its own.
        QDir().mkpath(foto_.path() + "/BASE_Nord/lav_000007");
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", foto::ChiaveModalitaFoto(), "");
        // Both settings are put back here because tests change them through the window and they
        // are stored beyond the window's life.
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_limite_zip", "3499");
    }
    void TearDown() override
    {
        // These globals are shared by the whole test program, so whatever a test put in them is
        // emptied before the next one.
        main_prg::Azienda.clear();
        main_prg::ftp_host.clear();
        main_prg::LavorazioneCorrente.clear();
        main_prg::AppaltoCorrente.clear();
        main_prg::TokenApi.clear();
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    std::unique_ptr<frm_GeneraFotoPerEnte> apri()
    {
        // Runs the opening by calling the timer's slot, so its messages are already recorded when
        // apri() returns.
        auto w = std::make_unique<frm_GeneraFotoPerEnte>();
        w->TimerApertura_Timer();
        w->show();
        return w;
    }
    static void seleziona(platform::FlexGrid *g, const QList<int> &righe)
    {
        // Rows are given as grid rows, counted from 1 below the heading, and turned into model
        // rows by taking one away. Clearing first makes the list the whole selection, and an empty
        // list means nothing selected.
        g->clearSelection();
        for (int r : righe)
            g->selectionModel()->select(g->model()->index(r - 1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList visto() const { return zt::RichiesteViste(port.requests, true); }
    // New for each test and removed with it; both the photo tree and the destination folders lie
    // inside.
    QTemporaryDir foto_;
};

TEST_F(GeneraFoto, ApreLaLavorazioneConGliInvii)
{
    auto w = apri();
    EXPECT_EQ(visto(), QStringList());
    EXPECT_TRUE(w->btGenera->isEnabled());
    EXPECT_EQ(w->griglia_info->TextMatrix(1, 1), "ACQUE");
    EXPECT_EQ(w->griglia_info->TextMatrix(2, 0), "lavorazione     ");
    // The work order is shown here on three digits, while its folder name uses six.
    EXPECT_EQ(w->griglia_info->TextMatrix(2, 1), "007 - Letture gennaio");
    EXPECT_EQ(w->griglia_info->TextMatrix(3, 1), foto_.path() + "/BASE_Nord/lav_000007/");
    EXPECT_EQ(w->griglia_info->TextMatrix(5, 1), "3499");
    EXPECT_EQ(w->stato.ZIP_LIMITE_FOTO, 3499);
    // The heading plus the three file and shipment pairs.
    ASSERT_EQ(w->Griglia_invii->Rows(), 4);
    QStringList righe;
    // Columns 0 and 1 are the file's id and name, 3 the shipment, 4 its readings and 5 its flagged
    // photos; column 2 is left out of the comparison.
    for (int r = 1; r < w->Griglia_invii->Rows(); ++r)
        righe << QStringList{w->Griglia_invii->TextMatrix(r, 0), w->Griglia_invii->TextMatrix(r, 1),
                             w->Griglia_invii->TextMatrix(r, 3), w->Griglia_invii->TextMatrix(r, 4),
                             w->Griglia_invii->TextMatrix(r, 5)}
                     .join('|');
    EXPECT_EQ(righe, QStringList({"71|ACQUE_GEN.TXT|1|2|3", "71|ACQUE_GEN.TXT|2|1|3", "72|ACQUE_FEB.TXT|1|1|1"}));
    ASSERT_EQ(w->griglia_lavorazione->Rows(), 3);
    EXPECT_EQ(w->griglia_lavorazione->TextMatrix(1, 2), "Letture gennaio");
    EXPECT_EQ(w->griglia_lavorazione->TextMatrix(1, 5), "4");
    // No mode stored: per-file, and "file" is written back.
    EXPECT_FALSE(w->stato.ConsideraInteraLavorazione);
    // The fallback "?" tells a setting that was written back from one that is still missing.
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", foto::ChiaveModalitaFoto(), "?"),
              "file");
    EXPECT_TRUE(w->Griglia_invii->isVisible());
    EXPECT_FALSE(w->frameScarichiWeb->isVisible());
    zt::salvaSchermata(w.get(), "frm_GeneraFotoPerEnte_aperta");
}

TEST_F(GeneraFoto, CartellaFotoLocaleMancante)
{
    QDir(foto_.path() + "/BASE_Nord").removeRecursively();
    // With the folder gone, just the first case blocks. The next two companies open without a
    // local folder, and the last case passes because contract 2 is CONFIGURATO, whose photos are
    // renamed on the web.
    const struct {
        const char *azienda;
        QString appalto;
        bool bloccata;
    } casi[] = {{"BASE", "1", true}, {"sombrel_spa", "1", false}, {"LE VARNESSIO", "1", false}, {"BASE", "2", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(QString("%1 %2").arg(c.azienda, c.appalto).toStdString());
        main_prg::Azienda = c.azienda;
        main_prg::AppaltoCorrente = c.appalto;
        // The port keeps adding to its list, so each case starts from an empty one.
        port.clear();
        auto w = apri();
        EXPECT_EQ(w->btGenera->isEnabled(), !c.bloccata);
        EXPECT_EQ(visto().contains("!|Processo bloccato|Non esiste la tabella foto locale. Prego scaricare la "
                                   "cartella foto FTP di questa lavorazione con il Filezilla"),
                  c.bloccata);
        // True for contract 2 alone: the flag follows the client's configuration, not the company.
        EXPECT_EQ(w->stato.rinominafoto_suweb, c.appalto == "2");
        if (c.bloccata)
            zt::salvaSchermata(w.get(), "frm_GeneraFotoPerEnte_bloccata");
        // The first window is destroyed before the same form is opened again by name.
        w.reset();

        // Opened as the menu and the console open it, a blocked window is not shown at all.
        port.clear();
        EXPECT_EQ(zt::SiApre(port, "frm_GeneraFotoPerEnte"), !c.bloccata);
        // The caller owns what makeWindow returns, hence the unique_ptr.
        std::unique_ptr<QObject> o(ui::makeWindow("frm_GeneraFotoPerEnte"));
        EXPECT_FALSE(qobject_cast<frm_GeneraFotoPerEnte *>(o.get())->TimerApertura->isActive())
            << "nothing of the opening runs before the window shows";
        // Covers both calls above: one entry in all, either the refusal or the shown window.
        // Building the form by name therefore adds no message of its own.
        EXPECT_EQ(visto(), c.bloccata ? QStringList{"!|Processo bloccato|Non esiste la tabella foto locale. Prego "
                                                    "scaricare la cartella foto FTP di questa lavorazione con il "
                                                    "Filezilla"}
                                      : QStringList{"finestra frm_GeneraFotoPerEnte"});
    }
}

TEST_F(GeneraFoto, SenzaInviiIlMessaggioDueVolte)
{
    // No reading and no folder belong to work order 8, so the opening meets both faults and tells
    // each.
    main_prg::LavorazioneCorrente = "8";
    auto w = apri();
    // The folder of work order 8 is missing too.
    EXPECT_EQ(visto(), QStringList({NessunInvio, NessunInvio,
                                    "!|Processo bloccato|Non esiste la tabella foto locale. Prego scaricare la "
                                    "cartella foto FTP di questa lavorazione con il Filezilla"}));
    // Both grids are down to their heading, and the button stays off because of the missing
    // folder.
    EXPECT_EQ(w->Griglia_invii->Rows(), 1);
    EXPECT_EQ(w->griglia_lavorazione->Rows(), 1);
    EXPECT_FALSE(w->btGenera->isEnabled());
}

TEST_F(GeneraFoto, ModalitaInteraLavorazioneSalvata)
{
    auto w = apri();
    // Reads the stored setting again at each call, so the checks see what was saved and not what
    // the window holds.
    const auto salvato = [] {
        return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", foto::ChiaveModalitaFoto(), "?");
    };
    // One click switches to the whole work order and stores it, the next goes back. The two grids
    // swap places, so just one of them is visible at a time.
    w->btInteraLav->click();
    EXPECT_TRUE(w->stato.ConsideraInteraLavorazione);
    EXPECT_EQ(salvato(), "lavorazione");
    EXPECT_TRUE(w->griglia_lavorazione->isVisible());
    EXPECT_FALSE(w->Griglia_invii->isVisible());
    zt::salvaSchermata(w.get(), "frm_GeneraFotoPerEnte_intera_lavorazione");
    w->btInteraLav->click();
    EXPECT_EQ(salvato(), "file");
    EXPECT_TRUE(w->Griglia_invii->isVisible());
    // The next opening takes the mode the user left.
    w->btInteraLav->click();
    // A second window while the first is still open: the mode can reach it only through the stored
    // setting.
    auto altra = apri();
    EXPECT_TRUE(altra->stato.ConsideraInteraLavorazione);
}

// A choice whose setting could not be written leaves the window as it was.
TEST_F(GeneraFoto, SceltaNonSalvataNonCambia)
{
    auto w = apri();
    // Started after the opening, which writes the mode back itself and would otherwise use up the
    // failure meant for the click.
    platform::writeprobe::Watch guasto;
    guasto.failAt(1);
    w->btInteraLav->click();
    // failAt counts from the moment it is called, while number counts the writes since the watch
    // began. Armed twice with 1, it therefore reports write 1 and later write 2.
    EXPECT_EQ(guasto.failed().number, 1);
    EXPECT_FALSE(w->stato.ConsideraInteraLavorazione);
    EXPECT_TRUE(w->Griglia_invii->isVisible());

    guasto.failAt(1);
    w->griglia_info->setRow(5);
    port.answerInput("12");
    w->griglia_info_DblClick();
    EXPECT_EQ(guasto.failed().number, 2);
    // The write comes first and the state follows only if it succeeded, so window and stored
    // setting cannot drift apart.
    EXPECT_EQ(w->stato.ZIP_LIMITE_FOTO, 3499);
    EXPECT_EQ(w->griglia_info->TextMatrix(5, 1), "3499");
    // One failure message for each of the two refused writes.
    EXPECT_EQ(port.count("#"), 2) << port.dump().toStdString();
}

TEST_F(GeneraFoto, LimiteDeiZip)
{
    auto w = apri();
    const auto salvato = [] {
        return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_limite_zip", "?");
    };
    // Row 5 of the information grid holds the zip limit; the double click acts on the current row,
    // so it is set by hand.
    w->griglia_info->setRow(2);
    w->griglia_info_DblClick(); // rows other than the limit ask nothing
    EXPECT_TRUE(port.requests.isEmpty());
    w->griglia_info->setRow(5);
    // Input is reduced to a whole number: "2,5" becomes 2, and a text without a number such as
    // "molte" becomes 0, which is stored like any other value.
    port.answerInput("2,5");
    w->griglia_info_DblClick();
    EXPECT_EQ(w->stato.ZIP_LIMITE_FOTO, 2);
    EXPECT_EQ(salvato(), "2");
    EXPECT_EQ(w->griglia_info->TextMatrix(5, 1), "2");
    port.answerInput("molte");
    w->griglia_info_DblClick();
    EXPECT_EQ(w->stato.ZIP_LIMITE_FOTO, 0);
    EXPECT_EQ(salvato(), "0");
    port.answerInput("900");
    w->griglia_info_DblClick();
    // A cancelled question keeps the 900 of the answer before, both in the state and in the
    // setting.
    port.cancel();
    w->griglia_info_DblClick();
    EXPECT_EQ(w->stato.ZIP_LIMITE_FOTO, 900);
    EXPECT_EQ(salvato(), "900");
    // Beyond 32 bits the limit stays as it was.
    port.answerInput("99999999999");
    w->griglia_info_DblClick();
    EXPECT_EQ(w->stato.ZIP_LIMITE_FOTO, 900);
    // The brackets hold the limit proposed by each question, which is the one in force: 3499, then
    // 2, 0 and 900. The last 900 shows that cancelling did not change it, and the double click on
    // row 2 left no entry.
    EXPECT_EQ(visto(), QStringList({"input [3499]", "input [2]", "input [0]", "input [900]", "input [900]"}));
}

TEST_F(GeneraFoto, ControlliDellaSelezioneDelComando)
{
    auto w = apri();
    const QString mancante = "!|Selezione Mancante|Prego selezionare un invio letture";
    const QString errata = "!|Selezione Errata|Prego selezionare un solo invio letture";
    // Each case may select rows in both grids, so the table also shows that the selection of the
    // grid not in use is ignored: a row chosen in the work-order grid does not make up for a
    // missing file.
    const struct {
        const char *nome, *azienda;
        bool intera;
        QList<int> file, lavorazione;
        QStringList atteso;
    } casi[] = {
        {"nessun file, lavorazione scelta", "BASE", false, {}, {1}, {mancante}},
        {"due file", "BASE", false, {1, 2}, {}, {errata}},
        {"un file: al passo locale", "BASE", false, {2}, {1, 2}, {ConclusoConErrori}},
        {"intera senza riga", "BASE", true, {1}, {}, {mancante}},
        {"intera due righe", "BASE", true, {}, {1, 2}, {errata}},
        {"intera una riga", "BASE", true, {}, {2}, {ConclusoConErrori}},
        {"XZ|JOV senza controlli", "XZ", false, {}, {}, {GiaProcessate}},
    };
    // One window serves all the cases, so company, client, mode, both selections and the port's
    // list are set anew each time.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        main_prg::Azienda = c.azienda;
        // The run takes the client's name from this cell, so writing it changes the client without
        // opening the window again. XZ with JOV skips the selection checks and, with nothing
        // chosen, ends with the message that all was already processed.
        w->griglia_info->setTextMatrix(1, 1, QString(c.azienda) == "XZ" ? "JOV" : "ACQUE");
        w->stato.ConsideraInteraLavorazione = c.intera;
        seleziona(w->Griglia_invii, c.file);
        seleziona(w->griglia_lavorazione, c.lavorazione);
        port.clear();
        w->btGenera_Click();
        comeAttesi(visto(), c.atteso);
    }
}

TEST_F(GeneraFoto, SelezioneLettaEConteggio)
{
    auto w = apri();
    // Grid row 2 is shipment 2 of file 71: one reading, sequence 3, with its three photos flagged.
    seleziona(w->Griglia_invii, {2});
    w->btGenera_Click();
    comeAttesi(visto(), {ConclusoConErrori});
    EXPECT_EQ(w->stato.indice_file, "71");
    EXPECT_EQ(w->stato.nome_file, "ACQUE_GEN.TXT");
    EXPECT_EQ(w->stato.numero_invio, "2");
    EXPECT_EQ(w->stato.letture_interessate, 1);
    EXPECT_EQ(w->stato.foto_interessate, 3);
    // Readings taken back from shipping after the window opened: nothing to do, nothing made.
    exec(siteDb(), "update letture set stato='LET' where indice_file=72");
    port.clear();
    // The grid still lists the shipment as it was at the opening; the run counts again from the
    // database and finds no shipped reading.
    seleziona(w->Griglia_invii, {3});
    w->btGenera_Click();
    EXPECT_EQ(visto(), QStringList{"|Processo Concluso|Tutte le letture di questo invio sono già state processate. "
                                   "Processo concluso"});
}

TEST_F(GeneraFoto, OgniComandoAzzeraIRisultati)
{
    auto w = apri();
    // The tab parts the columns. Rows and counters are given stale values so that a reset left out
    // would show in the totals below.
    w->griglia_foto->AddItem("a\tb");
    w->griglia_errori->AddItem("errore\t1");
    w->stato.foto_generate = 5;
    w->stato.Conta_Errori = 2;
    seleziona(w->Griglia_invii, {1});
    w->btGenera_Click();
    // Only this run's lines: its three photos are not in the photo tree.
    EXPECT_EQ(w->griglia_foto->Rows(), 1);
    // The heading and three errors: photos 1 and 2 of sequence 1 and photo 1 of sequence 2. The ID
    // in the text is the photo's number within its reading.
    ASSERT_EQ(w->griglia_errori->Rows(), 4);
    EXPECT_EQ(w->griglia_errori->TextMatrix(1, 0), "Foto non trovata SEQ=000001 ID=1");
    EXPECT_EQ(w->stato.foto_generate, 0);
    // Three and not five: the counter restarted from zero instead of adding to the stale 2.
    EXPECT_EQ(w->stato.Conta_Errori, 3);
}

TEST_F(GeneraFoto, JobDelBackEndConIlLinkDiSombrel)
{
    zt::LocalServer s(zt::testDataPath("photos/fotoente_stub.py"));
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    // This company needs no local photo folder, so none is made for it.
    main_prg::Azienda = "SOMBREL_SPA";
    Fuzioni::TabellaAppalti[1].ente_nome = "SOMBREL";
    main_prg::TokenApi = "tok";
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_storage_sombrel",
                                "https://storage.example");
    const QString avviato = "|Esito esportazione foto|Job avviato, la conclusione verrà notificata con una mail da "
                            "zux-job all'indirizzo di posta predefinito";
    const QString nonAvviato = "!|Esito esportazione foto|Job non avviato, contattare l'assistenza";
    const QString avviso = "||Se non si dovesse ricevere la mail provare il link riportato nella schermata attendere "
                           "qualche minuto e riprovare.";
    auto w = apri();
    seleziona(w->Griglia_invii, {2});
    // The path picks the stub's answer, and the last host is a port where nobody listens. The
    // successful case comes first on purpose: the ones after it must hide the link box and empty
    // the link it left behind.
    const struct {
        QString host;
        QStringList atteso;
        bool link;
    } casi[] = {
        {s.url("/ok"), {avviato, avviso}, true},
        {s.url("/maiuscolo"), {nonAvviato}, false},
        {s.url("/status"), {nonAvviato}, false},
        {QString("http://127.0.0.1:%1").arg(zt::unusedPort()), {}, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.host.toStdString());
        main_prg::ftp_host = c.host;
        port.clear();
        {
            // A job the back end did not start is a failed step of the run, not a refusal.
            const main_prg::CorsaUnMessaggio corsa;
            // The run guard lives in an inner block around the click, so a failure is read from it
            // while it exists and the messages are read after it has gone.
            w->btGenera_Click();
            // Both a refused job and an unreachable host must count as a failed run, so success
            // here is the same as having a link.
            EXPECT_EQ(corsa.Fallita(), !c.link) << corsa.Guasto().toStdString();
            if (c.atteso == QStringList{nonAvviato}) {
                EXPECT_TRUE(corsa.Guasto().contains("Job non avviato")) << corsa.Guasto().toStdString();
            }
        }
        const QStringList v = visto();
        // An empty expectation stands for the connection that fails. Its message ends with the
        // network's own words, so just the start is compared.
        if (c.atteso.isEmpty()) {
            ASSERT_EQ(v.size(), 1);
            EXPECT_TRUE(v[0].startsWith("#|Errore|Errore funzione Genera Foto alla fase [ 3 ] [ "))
                << v[0].toStdString();
        } else {
            EXPECT_EQ(v, c.atteso);
        }
        EXPECT_EQ(w->frameScarichiWeb->isVisible(), c.link);
        if (c.link) {
            // The link is built from the work order, the file and the shipment of the selected
            // row, 7, 71 and 2, followed by a part that is not compared.
            EXPECT_TRUE(
                w->tscarichidaweb->toPlainText().startsWith("https://storage.example/storage/rinomina_foto/7_71_2_"));
            // The link is also published as a property of the window and must be the same text as
            // in the box.
            EXPECT_EQ(w->property("url_zip_sombrel").toString(), w->tscarichidaweb->toPlainText());
            zt::salvaSchermata(w.get(), "frm_GeneraFotoPerEnte_link_sombrel");
        } else {
            // After a failure the state must not keep the link of the successful case before it.
            EXPECT_TRUE(w->stato.url_zip_sombrel.isEmpty());
        }
    }
}

TEST_F(GeneraFoto, JobInInteraLavorazioneSenzaFileScelto)
{
    main_prg::Azienda = "PRUV";
    Fuzioni::TabellaAppalti[1].ente_nome = "PRUV";
    // Nothing listens on this port, so a run that went as far as the back end would end with a
    // connection error instead of the warning expected below.
    main_prg::ftp_host = QString("http://127.0.0.1:%1").arg(zt::unusedPort());
    QDir().mkpath(foto_.path() + "/PRUV_Nord/lav_000007");
    auto w = apri();
    w->btInteraLav->click();
    // The job works on one file and shipment, so the row chosen in the work-order grid does not
    // count even in this mode, and the run asks for a shipment.
    seleziona(w->griglia_lavorazione, {1});
    w->btGenera_Click();
    EXPECT_EQ(visto(), QStringList{"!|Selezione Mancante|Prego selezionare un invio letture"});
}

TEST_F(GeneraFoto, UscitaConConferma)
{
    auto w = apri();
    // The answer is given before the click because the question is asked and answered inside it. A
    // "no" leaves the window open, and the next click asks again.
    port.answerNo();
    w->btEsci->click();
    EXPECT_TRUE(w->isVisible());
    port.answerYes();
    w->btEsci->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(visto(), QStringList({"?|Uscita|Sicuro di voler uscire?", "?|Uscita|Sicuro di voler uscire?"}));
}

TEST_F(GeneraFoto, CartellaDiDestinazioneNellaGriglia)
{
    auto w = apri();
    // These fields are normally filled by the run; here the method is called alone, so they are
    // set by hand. They end up in the folder's name as I1, F71 and L2.
    w->stato.numero_invio = "1";
    w->stato.indice_file = "71";
    w->stato.letture_interessate = 2;
    w->CREA_CARTELLA_DI_DESTINAZIONE("");
    const QString cartella = w->griglia_info->TextMatrix(4, 1);
    // The site folder is in lower case here, unlike the BASE_Nord of the photo tree, and on a
    // case-sensitive file system the two are different folders. The name closes with the moment of
    // the run, so just its start is compared.
    EXPECT_TRUE(cartella.startsWith(foto_.path() + "/base_nord/ACQUE_P7_F71_I1_L2_D")) << cartella.toStdString();
    EXPECT_EQ(cartella, w->stato.cartella_destinazione);
    EXPECT_TRUE(QDir(cartella).exists());
    // The folder-name question: a refused name leaves the row as it was.
    main_prg::Azienda = "GPS";
    w->griglia_info->setTextMatrix(1, 1, "VARMELOCCA");
    QDir().mkpath(foto_.path() + "/gps_pisa");
    // The dot makes the name invalid: the method warns and returns, leaving both the row and the
    // folder of the first call in place.
    port.answerInput("giro.2");
    w->CREA_CARTELLA_DI_DESTINAZIONE("");
    EXPECT_EQ(w->griglia_info->TextMatrix(4, 1), cartella);
    port.answerInput("giro 2");
    w->CREA_CARTELLA_DI_DESTINAZIONE("");
    EXPECT_EQ(w->griglia_info->TextMatrix(4, 1), foto_.path() + "/gps_pisa/giro 2/");
    const QStringList v = visto();
    // The question, the refusal and the second question; the first call, for ACQUE, asked nothing.
    ASSERT_EQ(v.size(), 3);
    EXPECT_TRUE(v[1].startsWith("!|Rinomina foto Varmelocca|Nome cartella non valido")) << v[1].toStdString();
}

TEST_F(GeneraFoto, InsiemeLocaleCopiaLeFotoConINomiFinali)
{
    main_prg::Azienda = "XZ";
    Fuzioni::TabellaAppalti[1].ente_nome = "TESK";
    // The final names are made from these columns. Repeating the sequence gives a pdr that is easy
    // to recognise, such as 111 for sequence 1.
    exec(siteDb(), "update letture set pdr=concat(sequenza, sequenza, sequenza), data_lettura='05/03/2021', "
                   "ora_lettura='10:59:30'");
    // The photos lie four folders below the work order; the run looks for them there by name.
    const QString albero = foto_.path() + "/XZ_Nord/lav_000007/000000/00000/0000/000/";
    ASSERT_TRUE(QDir().mkpath(albero));
    // Photo 1 exists twice. The one copied is the second, whose stamp is the reading's own
    // 05/03/2021 10:59:30, and the file of the day before is left out.
    for (const char *nome : {"000007_000001_1_20210304_235959.jpg", "000007_000001_1_20210305_105930.jpg",
                             "000007_000001_2_20210305_105931.jpg"}) {
        QFile f(albero + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file contains its own name, so the content of a copy tells which source it came
        // from.
        f.write(nome);
    }
    auto w = apri();
    seleziona(w->Griglia_invii, {1});
    w->btGenera_Click();
    const QString cartella = w->griglia_info->TextMatrix(4, 1);
    EXPECT_TRUE(cartella.startsWith(foto_.path() + "/TESK_Lav_000007")) << cartella.toStdString();
    // The reading whose photo is missing is named among the errors, and the closing says so.
    EXPECT_EQ(visto(), QStringList{ConclusoConErrori + "2 foto nella cartella " + cartella + "\r\nATTENZIONE: 1" +
                                   AvvisoErrori});
    QStringList fatte;
    for (int r = 1; r < w->griglia_foto->Rows(); ++r)
        fatte << w->griglia_foto->TextMatrix(r, 0) + " > " + w->griglia_foto->TextMatrix(r, 1);
    // The final name is the pdr filled up with underscores, then the date as year, month and day,
    // then the photo number on two digits: 111, 20210305 and 01.
    EXPECT_EQ(fatte, QStringList({"000007_000001_1_20210305_105930.jpg > 111___________2021030501.jpg",
                                  "000007_000001_2_20210305_105931.jpg > 111___________2021030502.jpg"}));
    EXPECT_EQ(w->griglia_errori->TextMatrix(1, 0), "Foto non trovata SEQ=000002 ID=1");
    EXPECT_EQ(w->lErrori->text(), "errori: 1");
    EXPECT_EQ(w->lFotoElaborate->text(), "foto generate: 2");
    EXPECT_EQ(w->Griglia_invii->TextMatrix(1, w->Griglia_invii->ColIndex("elaborate")), "2");
    // The list on screen and the folder must agree, so the files are also read back from the disk.
    EXPECT_EQ(QDir(cartella).entryList({"*.jpg"}, QDir::Files),
              QStringList({"111___________2021030501.jpg", "111___________2021030502.jpg"}));
    QFile copia(cartella + "111___________2021030501.jpg");
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), "000007_000001_1_20210305_105930.jpg");
    EXPECT_EQ(QDir(albero).entryList(QDir::Files).size(), 3); // the tree is only read
    // The gauges as the last reading began: the photos made so far of those of the shipment.
    const std::optional<foto::Indicatori> g = foto::IndicatoriAvanzamento(2, w->stato.foto_interessate);
    // Two photos of three: the value has to be there before the lines below read it.
    ASSERT_TRUE(g) << w->stato.foto_interessate;
    // The gauge heights are in twips and the widgets in pixels; at 15 twips a pixel the 735-twip
    // frame is 49 pixels high.
    EXPECT_EQ(w->f2->geometry(), QRect(0, g->alto2 / 15, w->f222->width(), g->altezza2 / 15));
    EXPECT_EQ(w->f1->geometry(), QRect(0, g->alto1 / 15, w->f111->width(), g->altezza1 / 15));
    EXPECT_GT(w->f2->height(), 0);
    zt::salvaSchermata(w.get(), "frm_GeneraFotoPerEnte_insieme_locale");
    // Shown by hand for the picture, so that the gauges can be seen after the run has ended.
    w->f1x->show();
    w->f2x->show();
    zt::salvaSchermata(w.get(), "frm_GeneraFotoPerEnte_indicatori");
}

// A copy that fails (the disk full) is told, the photos copied are withdrawn and the set's closing
// names the failure instead of telling the photos made.
TEST_F(GeneraFoto, UnaCopiaNonRiuscitaNonEUnSuccesso)
{
    main_prg::Azienda = "XZ";
    Fuzioni::TabellaAppalti[1].ente_nome = "TESK";
    exec(siteDb(), "update letture set pdr=concat(sequenza, sequenza, sequenza), data_lettura='05/03/2021', "
                   "ora_lettura='10:59:30'");
    // Leaves sequence 1 with its two flagged photos, so the set consists of exactly two copies and
    // the second can be made to fail.
    exec(siteDb(), "delete from letture where sequenza<>1");
    const QString albero = foto_.path() + "/XZ_Nord/lav_000007/000000/00000/0000/000/";
    ASSERT_TRUE(QDir().mkpath(albero));
    for (const char *nome : {"000007_000001_1_20210305_105930.jpg", "000007_000001_2_20210305_105931.jpg"})
        ASSERT_TRUE(zt::writeFile(albero + nome, nome));
    auto w = apri();
    seleziona(w->Griglia_invii, {1});
    {
        // The second photo's copy fails, as on a full disk.
        platform::writeprobe::Watch scritture;
        // The watch starts after the opening, so writes made there are not counted. The first
        // photo is copied and the second fails, which leaves something to withdraw.
        scritture.failAt(2);
        w->btGenera_Click();
        // Makes sure the write that failed was the photo copy and not some other write of the run.
        EXPECT_EQ(scritture.failed().writer, "copiaFoto");
    }
    const QStringList v = visto();
    ASSERT_FALSE(v.isEmpty());
    // The failure is told twice: when the copy fails, and again in the closing, which has to be
    // the last message.
    EXPECT_TRUE(v.filter(QRegularExpression("^#\\|Errore Genera Sigola Foto\\|")).size() > 0)
        << v.join('\n').toStdString();
    EXPECT_TRUE(v.last().startsWith("#|Processo Concluso|Le foto non sono state generate: 1 foto copiate su 1"))
        << v.join('\n').toStdString();
    // It names the copy and why it failed.
    EXPECT_TRUE(v.last().contains("111___________2021030502.jpg [ No space left on device ]"))
        << v.join('\n').toStdString();
    // The first photo had already been copied, so an empty folder shows that it was taken away
    // again; the sources in the tree are still both there.
    EXPECT_TRUE(QDir(w->griglia_info->TextMatrix(4, 1)).entryList({"*.jpg"}, QDir::Files).isEmpty());
    EXPECT_EQ(QDir(albero).entryList(QDir::Files).size(), 2);
}

// The gauges: the part done fills from the bottom of its 735-twip frame, the other shows what is
// left; nothing moves without a total or before the first step.
TEST(IndicatoriFoto, AvanzamentoDelleDueBarre)
{
    // The share is cut to a whole percent before it is applied: 1 of 3 is 33 %, and 735 * 33 / 100
    // is 242.55, cut to 242, where an exact third would give 245. The rest is 735 - 242 = 493, so
    // the two parts add up to the frame. 1 of 1000 is 0 % and moves nothing, and 12 of 10 stops at
    // the full frame.
    const struct {
        int fatte, totale;
        std::optional<foto::Indicatori> atteso;
    } casi[] = {
        {0, 10, std::nullopt},
        {1, 0, std::nullopt},
        {1, -3, std::nullopt},
        {1, 1000, std::nullopt}, // 0 %
        {1, 2, foto::Indicatori{367, 368, 368, 367}},
        {1, 3, foto::Indicatori{242, 493, 493, 242}}, // 33 %
        {10, 10, foto::Indicatori{735, 0, 0, 735}},
        {12, 10, foto::Indicatori{735, 0, 0, 735}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::to_string(c.fatte) + "/" + std::to_string(c.totale));
        EXPECT_EQ(foto::IndicatoriAvanzamento(c.fatte, c.totale), c.atteso);
    }
}

// A client that receives the photos as one zip: with the zip not made, the end says the set is not ready.
TEST_F(GeneraFoto, SenzaLoZipPerLEnteNessunSuccesso)
{
    main_prg::Azienda = "DORVASCO";
    Fuzioni::TabellaAppalti[1].ente_nome = "NORB2017";
    QDir().mkpath(foto_.path() + "/DORVASCO_Nord/lav_000007");
    // The folder this pair's sets go into, made beforehand under the same photo root.
    QDir().mkpath(foto_.path() + "/dorvasco_terni");
    // This client's revisit photos are counted at the opening.
    exec(siteDb(), "create table if not exists foto_ripassi_nuova (id int unsigned auto_increment primary key, "
                   "progressivo int, sequenza int, data_lettura varchar(10), ora_lettura varchar(8))");
    auto w = apri();
    // The selected shipment has photos flagged but none in the tree, so there is nothing to put
    // into a zip.
    seleziona(w->Griglia_invii, {1});
    w->btGenera_Click();
    const QStringList v = visto();
    ASSERT_FALSE(v.isEmpty());
    EXPECT_TRUE(v.filter(QRegularExpression("^#\\|.*zip")).size() > 0) << v.join('\n').toStdString();
    // The closing still gives the number of photos, but as a failure, and it has to be the last
    // message so that the user does not end on a success.
    EXPECT_TRUE(v.last().startsWith("#|Processo Concluso|Sono state generate 0 foto")) << v.join('\n').toStdString();
    EXPECT_TRUE(v.last().contains("lo zip per l'ente non è stato creato")) << v.join('\n').toStdString();
}

// A client whose zip goes onto the web: a zip made but not delivered is no set ready for the client.
TEST_F(GeneraFoto, UnoZipNonPubblicatoNonEUnSuccesso)
{
    main_prg::Azienda = "NORB";
    Fuzioni::TabellaAppalti[1].ente_nome = "NORB2017";
    // A port with no listener makes the upload fail after the zip has been made from the photos
    // below.
    main_prg::ftp_host = "127.0.0.1:" + QString::number(zt::unusedPort());
    // The opening reads this table, so it has to exist before apri().
    exec(siteDb(), "create table if not exists foto_ripassi_nuova (id int unsigned auto_increment primary key, "
                   "progressivo int, sequenza int, data_lettura varchar(10), ora_lettura varchar(8))");
    exec(siteDb(), "update letture set pdr=concat(sequenza, sequenza, sequenza), data_lettura='05/03/2021', "
                   "ora_lettura='10:59:30'");
    QDir().mkpath(foto_.path() + "/norb_torino");
    const QString albero = foto_.path() + "/NORB_Nord/lav_000007/000000/00000/0000/000/";
    ASSERT_TRUE(QDir().mkpath(albero));
    // Unlike the test before, both photos of sequence 1 are in the tree, so the run gets past the
    // zip and fails at the transfer.
    for (const char *nome : {"000007_000001_1_20210305_105930.jpg", "000007_000001_2_20210305_105931.jpg"})
        ASSERT_TRUE(zt::writeFile(albero + nome, nome));
    auto w = apri();
    seleziona(w->Griglia_invii, {1});
    w->btGenera_Click();
    const QStringList v = visto();
    ASSERT_FALSE(v.isEmpty());
    EXPECT_TRUE(v.filter("Errore nel trasferire il file di spedizione sul WEB").size() > 0)
        << v.join('\n').toStdString();
    EXPECT_TRUE(v.last().startsWith("#|Processo Concluso|Sono state generate")) << v.join('\n').toStdString();
    // Photos made and a zip on the disk are not enough: while the zip is not on the web, the
    // closing stays a failure and says why.
    EXPECT_TRUE(v.last().contains("non è stato pubblicato sul WEB")) << v.join('\n').toStdString();
}

TEST_F(GeneraFoto, InsiemeFissoNelleCartelleDelleDate)
{
    // SLOM renames its fixed work orders (above 321, in every state but NUL) by reading date,
    // whatever shipment is selected and without a destination folder of the run.
    main_prg::Azienda = "SLOM";
    Fuzioni::TabellaAppalti[1].ente_nome = "SLOM";
    // Needed by the opening alone; the fixed work orders have their photos under the root set on
    // the next line.
    QDir().mkpath(foto_.path() + "/SLOM_Nord/lav_000007");
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_radice_slom",
                                foto_.path() + "/albero_slom/");
    exec(siteDb(), "alter table letture add column if not exists matricola_contatore_padre varchar(20)");
    // The readings of the fixture get another codice_ente than the rows inserted below, which
    // carry 1.
    exec(siteDb(), "update letture set codice_ente=2");
    exec(siteDb(),
         "insert into letture (progressivo, sequenza, codice_ente, stato, pdr, data_lettura, flag_foto_1, "
         "flag_foto_2) values (400, 1, 1, 'LET', 501, '05/03/2021', 1, 1), (400, 2, 1, 'SPE', 502, "
         "'28/12/2020', 1, 0), (400, 3, 1, 'SEL', 503, '', 1, 0), (494, 1, 1, 'SPE', 504, '05/03/2021', 1, 0)");
    const QString albero = foto_.path() + "/albero_slom/Lav_000400/000000/00000/0000/000/";
    ASSERT_TRUE(QDir().mkpath(albero));
    // Sequence 3 does have its photo in the tree, so the error expected for it comes from the
    // empty date and not from a missing file.
    for (const char *nome : {"000400_000001_1_20210305_105930.jpg", "000400_000001_2_20210305_105931.jpg",
                             "000400_000002_1_20201228_080000.jpg", "000400_000003_1_20201228_080000.jpg"}) {
        QFile f(albero + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(nome);
    }
    auto w = apri();
    // Drops what the opening recorded, so that the closing of the run is the one message compared.
    port.clear();
    w->btGenera_Click();
    const QString base = foto_.path() + "/Foto_slom_rinominate";
    EXPECT_EQ(visto(),
              QStringList{ConclusoConErrori + "3 foto nella cartella " + base + "\r\nATTENZIONE: 1" + AvvisoErrori});
    // Year and month of the reading date choose the folder, and the file name holds the pdr, the
    // date as day, month and year, and the photo number: 05/03/2021 goes to 2021/03 as
    // 501_05032021_1.jpg.
    EXPECT_EQ(QDir(base + "/2021/03").entryList(QDir::Files),
              QStringList({"501_05032021_1.jpg", "501_05032021_2.jpg"}));
    EXPECT_EQ(QDir(base + "/2020/12").entryList(QDir::Files), QStringList({"502_28122020_1.jpg"}));
    ASSERT_EQ(w->griglia_errori->Rows(), 2);
    EXPECT_EQ(w->griglia_errori->TextMatrix(1, 0), "Data di lettura non valida []: foto della sequenza 3 non copiate");
    EXPECT_EQ(QDir(albero).entryList(QDir::Files).size(), 4); // the tree is only read
    zt::salvaSchermata(w.get(), "frm_GeneraFotoPerEnte_insieme_fisso");
    // Emptied here because TearDown does not touch this setting and it points into a temporary
    // folder.
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_radice_slom", "");
}

TEST_F(GeneraFoto, SovraimpressioneNelProgramma)
{
    auto w = apri();
    const QString cartella = foto_.path() + "/";
    // One plain colour, so any difference between two points of the result comes from the drawing.
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    ASSERT_TRUE(img.save(cartella + "p.jpg"));
    // The method takes its texts from the state: one for the upper band, and an empty one that
    // draws no band below.
    w->stato.text_up = "05/03/2021  10:59:30";
    w->stato.text_down = "";
    w->SOVRAIMPRESSIONE_FOTO(cartella, "p.jpg");
    EXPECT_EQ(w->stato.Conta_Errori, 0);
    QImage dopo(cartella + "p.jpg");
    ASSERT_FALSE(dopo.isNull());
    // The point at height 5 lies in the upper band and the one at height 230 near the lower edge
    // of the 240 rows. They differ because just the first was drawn over.
    EXPECT_NE(dopo.pixelColor(5, 5), QImage(cartella + "p.jpg").pixelColor(5, 230)); // band on top only
    // The photo is replaced under its own name and no second picture is left beside it.
    EXPECT_EQ(QDir(cartella).entryList({"*.jpg"}, QDir::Files), QStringList{"p.jpg"});
    // A missing photo: one error line and nothing drawn.
    w->SOVRAIMPRESSIONE_FOTO(cartella, "manca.jpg");
    EXPECT_EQ(w->griglia_errori->TextMatrix(w->griglia_errori->Rows() - 1, 0),
              "SOVRAIMPRESSIONE_NOFOTO: " + cartella + "manca.jpg");
    // A file that is no picture stays as it was.
    QFile rotta(cartella + "rotta.jpg");
    ASSERT_TRUE(rotta.open(QIODevice::WriteOnly));
    rotta.write("non una foto");
    // Closed before the call so that the text is on the disk when the method reads the file.
    rotta.close();
    w->SOVRAIMPRESSIONE_FOTO(cartella, "rotta.jpg");
    QFile dopoRotta(cartella + "rotta.jpg");
    ASSERT_TRUE(dopoRotta.open(QIODevice::ReadOnly));
    EXPECT_EQ(dopoRotta.readAll(), "non una foto");
    EXPECT_EQ(w->griglia_errori->TextMatrix(w->griglia_errori->Rows() - 1, 0),
              "SOVRAIMPRESSIONE_ERRORE: " + cartella + "rotta.jpg");
    // The star in front would also catch a working copy with a prefix, so a failed drawing must
    // leave nothing but the file itself.
    EXPECT_EQ(QDir(cartella).entryList({"*rotta.jpg"}, QDir::Files), QStringList{"rotta.jpg"});
}

TEST_F(GeneraFoto, RegistrataPerNome)
{
    // The menu opens the form by this text, so a change of the registered name would break it at
    // run time and not when compiling.
    QObject *o = ui::makeWindow("frm_GeneraFotoPerEnte");
    ASSERT_NE(qobject_cast<frm_GeneraFotoPerEnte *>(o), nullptr);
    // The object belongs to the caller, who has to delete it.
    delete o;
}

} // namespace
