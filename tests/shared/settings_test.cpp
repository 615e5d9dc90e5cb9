// The configuration screen: opening behind its lock, saving, the connection test, the debug switch,
// leaving, and the installation presets.
#include "mainwindow/frm_Settings.h"
#include "mainwindow/settings/Configurazione.h"
#include "mainwindow/settings/Preset_Installazioni.h"
#include "platform/SettingsStore.h"
#include "platform/WriteProbe.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LogCatturato.h"
#include "support/SettingsDb.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using configurazione::Griglia;
using main_prg::AppImpostazioni;
using main_prg::LeggiImpostazione;

namespace {

// Reads back what is stored, not what is in memory. The last argument is a marker no test stores,
// so a key that was not written can be told from one stored empty, such as DirFtpFOTO after a
// save.
QString letto(const QString &sezione, const QString &chiave)
{
    return LeggiImpostazione(AppImpostazioni, sezione, chiave, "<nessuno>");
}

// Flattens a grid for comparison: row 0 is the heading and is skipped, and cells are joined with a
// bar. An empty last cell leaves a trailing bar, as in "7|2|Magazzino|0|", and a grid without data
// gives an empty list.
QStringList righe(platform::FlexGrid *g)
{
    QStringList r;
    for (int i = 1; i < g->Rows(); ++i) {
        QStringList celle;
        for (int c = 0; c < g->Cols(); ++c)
            celle << g->TextMatrix(i, c);
        r << celle.join('|');
    }
    return r;
}

// Replaces the whole file; the QFile closes as it goes out of scope, so the text is written out on
// return. ASSERT_TRUE needs a void function and leaves only this one: the calling test goes on
// after a failure.
void scrivi(const QString &percorso, const QByteArray &testo)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo);
}

// A port nothing listens on.
QString portaChiusa()
{
    // Port 0 lets the system pick a free one. The server is destroyed on return, which closes the
    // port again while its number stays usable for a connection that must fail.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return QString::number(s.serverPort());
}

} // namespace

// Fixture of the screen tests. The answers queued in port, the counters partenze and terminazioni
// and the helper apri() come from its base; this class adds a known set of program settings.
class Settings : public zt::SettingsDbTest {
protected:
    void SetUp() override
    {
        // The base goes first, so that the values below have the last word.
        SettingsDbTest::SetUp();
        using namespace main_prg;
        // These are globals of the whole process and a save rewrites them, so each test has to
        // start from the same set.
        Azienda = "DEMO";
        DirPrg = "/srv/zux/";
        DirIN = "/srv/zux/IN/";
        DirOUT = "/srv/zux/OUT/";
        DirFOTO = "/srv/zux/FOTO/";
        DirFtpFOTO = "foto/";
        Sede_id = "1";
        id_macchina = "5";
        ftp_host = "https://backend.example/";
        ftp_user = "webservices";
        ftp_password = "";
        ftp_dir = "https://backend.example/ZUX_4/";
        Debug = false;
        // The developer workstation test ends with this set to true; without the reset it would
        // choose other presets in later tests.
        MarcatoreSviluppatore = false;
        // Tests of this class run without a preset file, even after a Preset test has written one.
        QFile::remove(configurazione::FilePreset());
    }
};

TEST_F(Settings, OpensOnlyBehindTheAdminLock)
{
    frm_Settings w;
    EXPECT_FALSE(w.fModifica->isEnabled());
    EXPECT_FALSE(w.btSalva->isEnabled());
    // Two answers are queued because a wrong code makes the lock ask again; the cancel is what
    // ends it.
    port.answerInput("sbagliato").cancel();
    // The timer's handler is called directly, so the test does not wait for the timer to fire.
    w.timer_apertura_Timer();
    EXPECT_FALSE(w.Aperta());
    EXPECT_FALSE(w.fModifica->isEnabled());
    EXPECT_TRUE(w.tServer->text().isEmpty()) << "a refused lock shows nothing";
    EXPECT_EQ(port.count("#"), 0) << "the lock's refusal has no message of the screen's own";
    EXPECT_EQ(port.count("!"), 1) << "only the lock's word on the wrong code";

    // Through the registry and the seam, as the main window and the splash window open it.
    port.onModal("frm_Settings", [this](QObject *o) {
        // The handler plays the user while Mostra() holds the dialog open, and what it returns
        // stands for the dialog's result.
        auto *s = qobject_cast<frm_Settings *>(o);
        port.answerInput("sbagliato").cancel();
        s->timer_apertura_Timer();
        return s->result();
    });
    EXPECT_FALSE(frm_Settings::Mostra(nullptr)) << "a refused lock: the splash window must not go on";
    // The window made by the registry belongs to the caller; the unique_ptr deletes it at the end
    // of the test.
    std::unique_ptr<QObject> registrata(ui::makeWindow("frm_Settings"));
    EXPECT_NE(qobject_cast<frm_Settings *>(registrata.get()), nullptr);
}

TEST_F(Settings, OpeningFillsTheScreenFromMemoryAndReloadsTheTables)
{
    MySql::Driver = "{MySQL ODBC 5.1 Driver}";
    // Blank entries are put under keys the database also holds. The names checked at the end, such
    // as "Nord" for branch 2, can then only come from the reload done on opening.
    Fuzioni::TabellaSedi[2] = {};
    Fuzioni::TabellaEnti[3] = {};
    Fuzioni::TabellaAppalti[9] = {};
    frm_Settings w;
    apri(w);
    EXPECT_TRUE(w.fModifica->isEnabled());
    EXPECT_TRUE(w.btSalva->isEnabled());
    EXPECT_FALSE(w.btPiattaforma->isEnabled());
    EXPECT_EQ(w.btPiattaforma->currentText(), "DEMO");
    // DEMO is shown as edit text only. An index of 0 or more would mean that opening had picked an
    // installation from the list.
    EXPECT_EQ(w.btPiattaforma->currentIndex(), -1) << "the code's text selects no preset";
    EXPECT_EQ(w.tServer->text(), MySql::Server);
    EXPECT_EQ(w.tPassword->text(), MySql::Pwd);
    EXPECT_EQ(w.tPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.tFtpPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.tPort->text(), MySql::Port);
    EXPECT_EQ(w.cDriver->currentText(), "5.1");
    EXPECT_EQ(w.tDirIN->text(), "/srv/zux/IN/");
    EXPECT_EQ(w.tSede->text(), "1");
    EXPECT_EQ(w.tIdMacchina->text(), "5");
    EXPECT_EQ(w.tFtpUser->text(), "webservices");

    EXPECT_EQ(righe(w.Griglia_sedi), QStringList({"1|Centro|Sede Centro|1|" + dbs()->site + "|zux4_sede1",
                                                  "2|Nord|Sede Nord|0|zux4_nord|zux4_nord"}));
    EXPECT_EQ(righe(w.Griglia_computer), QStringList({"2|1|Ufficio|120|1", "5|1|Sportello|124|1", "7|2|Magazzino|0|"}))
        << "every branch's workstations, by id; a NULL shows empty";
    EXPECT_EQ(righe(w.Griglia_enti), QStringList({"1|ACQUE NORD", "3|GASCO"}));
    EXPECT_EQ(righe(w.Griglia_appalti), QStringList({"9|3|G|M", "4|1|A|M"})) << "highest contract first";
    EXPECT_EQ(Fuzioni::TabellaSedi[2].sede_nome, "Nord");
    EXPECT_EQ(Fuzioni::TabellaEnti[3].ente_nome, "GASCO");
    EXPECT_EQ(Fuzioni::TabellaAppalti[9].ente_nome, "GASCO");
    EXPECT_FALSE(port.busy);
}

TEST_F(Settings, DriverItemFollowsTheDriverName)
{
    // The expected number is the item's position in the driver combo. A name that matches no item,
    // or an empty one, gives -1, which leaves the combo without a selection.
    const std::pair<const char *, int> casi[] = {
        {"{MySQL ODBC 3.51 Driver}", 0},
        {"{MySQL ODBC 5.1 Driver}", 1},
        {"{MySQL ODBC 8.0 ANSI Driver}", 2},
        {"{MariaDB Unicode}", -1},
        {"", -1},
    };
    for (const auto &[nome, indice] : casi) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(configurazione::IndiceDriver(nome), indice);
    }
}

TEST_F(Settings, SaveStoresEverySettingAndRestartsTheStartUp)
{
    frm_Settings w;
    apri(w);
    // Typing the text does not choose an item, so no preset overwrites the fields filled below.
    w.btPiattaforma->setEditText("VUX");
    // Blanks at both ends and no closing separator: the value must come back as "/dati/zux/".
    w.tDirPrg->setText(" /dati/zux ");
    w.tDirIN->setText("/dati/zux/IN/");
    // A path with backslashes gets a forward slash as its closing separator, giving "C:\zux\OUT/";
    // the FOTO folder below already ends in a backslash and must not get a second separator.
    w.tDirOUT->setText("C:\\zux\\OUT");
    w.tDirFOTO->setText("C:\\zux\\FOTO\\");
    w.tDirFtpFOTO->clear();
    // Branch 2 is the row "2|Nord|Sede Nord" and workstation 5 the row "5|1|Sportello". The alias,
    // branch name and operator expected after the save are looked up from these two numbers, not
    // typed.
    w.tSede->setText("2");
    w.tIdMacchina->setText("5");
    w.tFtpHost->setText("ftp.example");
    w.tFtpUser->setText("utente");
    // The outer blanks are part of the value and must survive, while those put around the server
    // name below must be removed.
    w.tFtpPassword->setText(" segreto FTP ");
    w.tFtpDir->setText("https://backend.example/zux_4_vux/");
    // Copied before the save, because saving writes the MySql globals again and a later comparison
    // with them would prove less.
    const QString server = MySql::Server, pwd = MySql::Pwd;
    w.tServer->setText(" " + server + " ");
    w.tDNSMain->setText("ZUX_4_VUX");
    w.cDriver->setCurrentIndex(2);
    w.btSalva_Click();

    EXPECT_EQ(partenze, 1);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(letto("PARAMETRI", "Azienda"), "VUX");
    EXPECT_EQ(main_prg::Azienda, "VUX");
    // Server and Pwd are compared with the copies taken before the save. Port, Login and DBMain
    // were not edited and are read from memory here, after the save, so these rows check that
    // store and memory agree.
    const std::pair<const char *, QString> mysql[] = {
        {"Server", server}, {"Pwd", pwd},          {"DSNMain", "ZUX_4_VUX"}, {"Driver", "{MySQL ODBC 8.0 ANSI Driver}"},
        {"Option", "3"},    {"Port", MySql::Port}, {"Login", MySql::Login},  {"DBMain", MySql::DBMain},
    };
    for (const auto &[chiave, atteso] : mysql) {
        SCOPED_TRACE(chiave);
        EXPECT_EQ(letto("MYSQL", chiave), atteso);
    }
    EXPECT_EQ(MySql::Server, server) << "trimmed";
    // Folders get their closing separator; one that has it stays; an empty one stays empty.
    const std::tuple<const char *, const char *, QString *> cartelle[] = {
        {"Dir", "/dati/zux/", &main_prg::DirPrg},       {"DirIN", "/dati/zux/IN/", &main_prg::DirIN},
        {"DirOUT", "C:\\zux\\OUT/", &main_prg::DirOUT}, {"DirFOTO", "C:\\zux\\FOTO\\", &main_prg::DirFOTO},
        {"DirFtpFOTO", "", &main_prg::DirFtpFOTO},
    };
    // Each row names the stored key and points at the global that goes with it, so one expected
    // value checks both the store and the memory.
    for (const auto &[chiave, atteso, memoria] : cartelle) {
        SCOPED_TRACE(chiave);
        EXPECT_EQ(letto("PERCORSI", chiave), atteso);
        EXPECT_EQ(*memoria, atteso);
    }
    EXPECT_EQ(letto("PARAMETRI", "Sede_id"), "2");
    EXPECT_EQ(letto("PARAMETRI", "Sede_Alias"), "Sede Nord") << "from the branch table reloaded on opening";
    EXPECT_EQ(letto("PARAMETRI", "Sede_Nome"), "Nord");
    EXPECT_EQ(main_prg::Sede_Alias, "Sede Nord");
    EXPECT_EQ(letto("PARAMETRI", "id_macchina"), "5");
    EXPECT_EQ(letto("PARAMETRI", "operatore"), "Sportello");
    EXPECT_EQ(main_prg::operatore, "Sportello") << "the export names files after it without a restart";
    EXPECT_EQ(letto("PARAMETRI", "ftp_password"), " segreto FTP ") << "FTP values as typed";
    EXPECT_EQ(letto("PARAMETRI", "ftp_dir"), "https://backend.example/zux_4_vux/");
    // The file's raw bytes are read here, since letto() would give the password back in clear. The
    // check needs a password that is not empty: any text contains an empty string.
    const QString file = platform::SettingsStore::fileFor(AppImpostazioni);
    EXPECT_FALSE(QString::fromUtf8(zt::readFile(file)).contains(pwd)) << "stored scrambled";
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
}

TEST_F(Settings, SaveWithoutDriverOrWithANonNumericBranchKeepsWhatTheStartUpExpects)
{
    // A driver name that matches no combo item, with an Option other than the 3 expected when an
    // item is chosen: both must survive a save made with no driver selected.
    MySql::Driver = "{MariaDB Unicode}";
    MySql::Option = "16387";
    frm_Settings w;
    apri(w);
    EXPECT_EQ(w.cDriver->currentIndex(), -1);
    // Plain text is accepted and becomes 0, unlike numbers such as 21 or -1, which the next test
    // expects to be refused.
    w.tSede->setText("centro");
    w.btSalva_Click();
    EXPECT_EQ(letto("MYSQL", "Driver"), "{MariaDB Unicode}") << "no item: the driver in memory is stored";
    EXPECT_EQ(letto("MYSQL", "Option"), "16387");
    EXPECT_EQ(letto("PARAMETRI", "Sede_id"), "0") << "a branch that is not a number is branch 0";
    // Branch 0 has no row in the table, so its alias is stored as an empty text. The marker of
    // letto() would show up here if the key had not been written.
    EXPECT_EQ(letto("PARAMETRI", "Sede_alias"), "");
    EXPECT_EQ(partenze, 1);
}

TEST_F(Settings, SaveRefusesABranchOrWorkstationTheTablesDoNotHold)
{
    // In each pair one value is good and the other is not. Text in the branch field counts as 0,
    // but "2,5" is refused; for the workstation, text, an empty field and "3.0" are refused as
    // well as unknown numbers.
    struct Caso {
        const char *sede, *macchina;
    } casi[] = {{"21", "5"}, {"-1", "5"},  {"2,5", "5"}, {"1", "101"},
                {"1", "-1"}, {"1", "abc"}, {"1", ""},    {"1", "3.0"}};
    // Known values are stored first, so that "nothing is stored" can be checked as "still the old
    // value".
    main_prg::SalvaImpostazione(AppImpostazioni, "PARAMETRI", "Sede_id", "1");
    main_prg::SalvaImpostazione(AppImpostazioni, "MYSQL", "DSNMain", "prima");
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.sede) + " / " + c.macchina);
        // Requests pile up in port from one case to the next; the count of one warning holds only
        // if each case starts empty.
        port.clear();
        frm_Settings w;
        apri(w);
        w.tSede->setText(c.sede);
        w.tIdMacchina->setText(c.macchina);
        // A valid change next to the refused one: a save that stored some fields before checking
        // the numbers would leave "dopo" behind.
        w.tDNSMain->setText("dopo");
        w.btSalva_Click();
        EXPECT_EQ(port.count("!"), 1) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("!", "Nessuna impostazione è stata salvata"));
        EXPECT_EQ(letto("PARAMETRI", "Sede_id"), "1");
        EXPECT_EQ(letto("MYSQL", "DSNMain"), "prima") << "nothing is stored";
        EXPECT_EQ(partenze, 0);
        EXPECT_NE(w.result(), QDialog::Accepted) << "the screen stays open";
    }
}

// The screen's settings are one write: failed, nothing of them is stored, the failure is shown once
// and the screen stays open with what was typed; the debug switch stays as it was.
TEST_F(Settings, ASaveWhoseWriteFailsStoresNothingAndKeepsTheScreenOpen)
{
    // Finds the number of the one write made by the settings store among all those the probe saw,
    // in the form failAt() takes. It returns 0 if there was none, which the caller rejects.
    const auto scritturaImpostazioni = [](const platform::writeprobe::Watch &w) {
        qint64 numero = 0;
        int quante = 0;
        for (const platform::writeprobe::Write &s : w.writes())
            if (s.writer == u"SettingsStore") {
                numero = s.number;
                ++quante;
            }
        EXPECT_EQ(quante, 1) << "one write for the whole screen";
        return numero;
    };
    // The test saves twice. The first save succeeds and tells which write, k, stores the settings;
    // the second is the same save with write k made to fail.
    qint64 k = 0;
    {
        frm_Settings w;
        apri(w);
        w.btPiattaforma->setEditText("PRIMA");
        w.tDNSMain->setText("prima");
        // The probe starts after the screen has opened, here and in the second save, so that
        // writes are counted from the same point and k means the same write.
        platform::writeprobe::Watch probe;
        w.btSalva_Click();
        k = scritturaImpostazioni(probe);
        ASSERT_GT(k, 0);
        ASSERT_EQ(w.result(), QDialog::Accepted);
    }
    // The successful first save has already counted one start and may have left messages; the
    // checks below are about the second save alone.
    partenze = 0;
    port.clear();
    frm_Settings w;
    apri(w);
    w.btPiattaforma->setEditText("VUX");
    w.tDNSMain->setText("dopo");
    w.tIdMacchina->setText("5");
    {
        platform::writeprobe::Watch probe;
        probe.failAt(k);
        w.btSalva_Click();
        // Proves that the failure hit the settings store. If k had fallen on another write, the
        // checks below would be testing something else.
        EXPECT_EQ(probe.failed().writer, "SettingsStore");
    }
    // The values of the first save must still be there, not a mixture of the two.
    EXPECT_EQ(letto("PARAMETRI", "Azienda"), "PRIMA");
    EXPECT_EQ(letto("MYSQL", "DSNMain"), "prima") << "nothing is stored";
    EXPECT_EQ(partenze, 0);
    EXPECT_NE(w.result(), QDialog::Accepted) << "the screen stays open";
    EXPECT_EQ(w.tDNSMain->text(), "dopo");
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "Errore scrittura ini")) << port.dump().toStdString();

    port.clear();
    {
        platform::writeprobe::Watch probe;
        // A new probe counts from one, and the first write after it is the one the debug switch
        // makes.
        probe.failAt(1);
        w.btDebug_Click();
    }
    // The flag, the button's text and the message must agree with the store: none of them may show
    // a switch that was not written.
    EXPECT_FALSE(main_prg::Debug);
    EXPECT_EQ(w.btDebug->text(), "Attiva modalità Debug");
    EXPECT_FALSE(port.saw("Info", "DEBUG")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "Errore scrittura ini")) << port.dump().toStdString();
}

TEST_F(Settings, TestReportsAReachableAndAnUnreachableServerWithoutThePassword)
{
    // Capturing starts before the screen opens, so the log of the opening and of both attempts is
    // searched for the password.
    zt::LogCatturato log;
    const QString pwd = MySql::Pwd;
    frm_Settings w;
    apri(w);
    w.tPassword->setText(pwd);
    // The first attempt uses the values that opening put in the fields, which reach the test
    // server.
    w.btTestMySqlMAIN_Click();
    EXPECT_TRUE(port.saw("Info", "Connessione al database MySql avvenuta con successo")) << port.dump().toStdString();

    // One host whose port is closed: a cluster's list of nodes carries each node's own port.
    const QString chiusa = portaChiusa();
    w.tServer->setText(zt::TestServer::get().host);
    w.tPort->setText(chiusa);
    w.btTestMySqlMAIN_Click();
    EXPECT_TRUE(port.saw("!", "Connessione al database MySql non riuscita"));
    EXPECT_EQ(letto("MYSQL", "Port"), chiusa) << "the values are stored even when the connection fails";
    EXPECT_FALSE(port.busy);
    EXPECT_FALSE(log.contiene(pwd)) << "the password never reaches the log";
    // Titles and texts of every request made during the test are searched. As with the log, this
    // needs a password that is not empty.
    for (const ui::Request &r : port.requests)
        EXPECT_FALSE(r.text.contains(pwd) || r.title.contains(pwd));
    EXPECT_EQ(partenze, 0);
}

// A try whose values could not be stored still says the connection opened, and that its values are
// not kept: never the plain success.
TEST_F(Settings, TestWhoseValuesAreNotStoredSaysSo)
{
    // The old name to compare with: if the failed write had stored anything, the last check would
    // find "dopo".
    main_prg::SalvaImpostazione(AppImpostazioni, "MYSQL", "DSNMain", "prima");
    frm_Settings w;
    apri(w);
    w.tPassword->setText(MySql::Pwd);
    w.tDNSMain->setText("dopo");
    port.clear();
    {
        platform::writeprobe::Watch probe;
        // The first write after the click is the one that stores the tried values; the check of
        // the writer below confirms it.
        probe.failAt(1);
        w.btTestMySqlMAIN_Click();
        EXPECT_EQ(probe.failed().writer, "SettingsStore");
    }
    EXPECT_TRUE(port.saw("#", "Errore scrittura ini")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "Connessione al database MySql avvenuta, ma i suoi valori non sono stati memorizzati"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("Info", "Connessione al database MySql avvenuta con successo")) << port.dump().toStdString();
    EXPECT_EQ(letto("MYSQL", "DSNMain"), "prima");
}

TEST_F(Settings, OpeningWithoutTheServerSaysItOnceAndKeepsTheFields)
{
    // The test points the shared connection settings at a closed port, so the good values are kept
    // to be put back.
    const QString server = MySql::Server, porta = MySql::Port;
    // Open connections are dropped first; otherwise the screen could go on using them and would
    // not notice the closed port.
    MySql::ChiudiConnessioni();
    MySql::Server = zt::TestServer::get().host;
    MySql::Port = portaChiusa();
    frm_Settings w;
    apri(w);
    // Opening loads several tables, but the user must get one message, not one for each table.
    EXPECT_EQ(port.messages().size(), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "Connessione al database MySql non riuscita"));
    EXPECT_EQ(w.tServer->text(), MySql::Server) << "the fields are there to be corrected";
    // One row is the heading alone: the grid is empty, not filled with old data.
    EXPECT_EQ(w.Griglia_sedi->Rows(), 1);
    // Later tests use the same connections, so the values are restored and both are opened again.
    // The checks above are EXPECTs, which do not end the test, so a failure there does not skip
    // this.
    MySql::Server = server;
    MySql::Port = porta;
    ASSERT_TRUE(MySql::ApriConnessione(0));
    ASSERT_TRUE(MySql::ApriConnessione(1));
}

TEST_F(Settings, DebugSwitchIsStoredAtOnceAndPaintsItsButton)
{
    frm_Settings w;
    apri(w);
    EXPECT_EQ(w.btDebug->text(), "Attiva modalità Debug");
    w.btDebug_Click();
    EXPECT_TRUE(main_prg::Debug);
    // Found in the store without a click on Salva: the switch does not wait for the rest of the
    // screen.
    EXPECT_EQ(letto("PARAMETRI", "Debug"), "1");
    EXPECT_TRUE(port.saw("Info", "Ora il sistema è in DEBUG"));
    EXPECT_EQ(w.btDebug->text(), "Chiudi modalità Debug");
    EXPECT_TRUE(w.btDebug->styleSheet().contains("rgb(255,0,0)"));
    // The second click turns it off again; flag, stored value, message and colour must all follow,
    // from red back to grey.
    w.btDebug_Click();
    EXPECT_FALSE(main_prg::Debug);
    EXPECT_EQ(letto("PARAMETRI", "Debug"), "0");
    EXPECT_TRUE(port.saw("Info", "Ora il sistema NON è in DEBUG. Attenzione a quello che si fa"));
    EXPECT_TRUE(w.btDebug->styleSheet().contains("rgb(224,224,224)"));
}

TEST_F(Settings, OnScreenEnterSavesNothingAndAShortScreenKeepsTheButtonsInSight)
{
    frm_Settings w;
    apri(w);
    // Focus and key presses need a window that is really shown, unlike the tests that call the
    // handlers directly.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Timer_Apertura->stop(); // already open
    w.tServer->setFocus();
    w.tServer->setText("altro");
    // A QDialog turns Return into a click on its default button, so a push button left as the
    // default would act here.
    QTest::keyClick(w.tServer, Qt::Key_Return);
    EXPECT_EQ(partenze, 0) << "Enter in a field is not Salva";
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(letto("MYSQL", "Server"), "altro");

    w.resize(1024, 560); // a laptop's screen less the task bar and the title
    // Lets the layout settle before positions are measured.
    QTest::qWait(20);
    // Qt does not shrink a window below its minimum size. A height over 560 would mean that the
    // fields force the window to be taller than the screen.
    EXPECT_LE(w.height(), 560);
    // The button's place is converted to window coordinates, since it may sit inside nested
    // containers.
    const QRect salva(w.btSalva->mapTo(&w, QPoint(0, 0)), w.btSalva->size());
    EXPECT_TRUE(w.rect().contains(salva)) << "the fields scroll, Salva stays inside the window";
    zt::screenshot(&w, "frm_Settings_basso");
    w.hide();
}

TEST_F(Settings, LeavingAsksAndEndsTheProgramWithoutSaving)
{
    main_prg::SalvaImpostazione(AppImpostazioni, "MYSQL", "Server", "prima");
    // The whole visit happens while Mostra() runs: the right code, an edited field, then leaving
    // refused once and confirmed once.
    port.onModal("frm_Settings", [this](QObject *o) {
        auto *s = qobject_cast<frm_Settings *>(o);
        port.answerInput(CodiceAdmin);
        s->timer_apertura_Timer();
        s->tServer->setText("altro");
        port.answerNo();
        s->Command2_Click();
        EXPECT_FALSE(s->Terminare()) << "No leaves the screen open";
        port.answerYes();
        s->Command2_Click();
        return s->result();
    });
    // Leaving gives the caller the same false as a refused lock.
    EXPECT_FALSE(frm_Settings::Mostra(nullptr));
    // Only the confirmed request counts; the one answered No must not have ended the program.
    EXPECT_EQ(terminazioni, 1);
    EXPECT_TRUE(port.saw("?", "Intendi chiudere ugualmente?"));
    EXPECT_EQ(letto("MYSQL", "Server"), "prima");
    EXPECT_EQ(partenze, 0);
}

// ---- installation presets ---------------------------------------------------------------------

class Preset : public Settings {
protected:
    // The base removes the preset file, so it has to run before the new one is written.
    void SetUp() override
    {
        Settings::SetUp();
        // The sections differ on purpose. VUX sets all ten fields, with blanks around keys and a
        // quoted password whose blanks and semicolon must be kept. PELGASTRA_PROD has no FTP keys,
        // the plain TIGLEMO has no port, and its ":sviluppo" section holds the developer's values.
        // NUOVA_INSTALLAZIONE is not in the program's own list and carries an unknown key.
        scrivi(configurazione::FilePreset(),
               "; presets of the test installation\n"
               "[VUX]\n"
               "dsn = ZUX_4_VUX\n database = zux_vux\nserver = db.vux.example\nlogin = vux\n"
               "password = \" vux;pw=1 \"\nport = 3306\nftp_host = https://vux.example/\n"
               "ftp_user = webservices\nftp_password =\nftp_dir = https://vux.example/ZUX_4/\n"
               "\n[PELGASTRA_PROD]\ndsn = ZUX_4_PELGASTRA\ndatabase = pel\nserver = 10.0.0.9\n"
               "login = pel\npassword = pelpw\nport = 3307\n"
               "[TIGLEMO]\nserver = localhost\nftp_user = utente\nftp_password = password\n"
               "ftp_dir = /var/www/zux_4/\n"
               "[TIGLEMO:sviluppo]\nserver = remoto.tiglemo.example\nport = 3390\nftp_user = tiglemo\n"
               "ftp_password = ftp-tgl\nftp_dir = https://tiglemo.example/ZUX_4/\n"
               "[NUOVA_INSTALLAZIONE]\ndsn = ZUX_4_NUOVA\nsconosciuta = x\n");
        // The file is made readable by group and others, so that the list test can prove that
        // using it narrows the permissions.
        QFile::setPermissions(configurazione::FilePreset(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    // Opens the screen, passes the presets' lock and chooses a code as the user does.
    void scegli(frm_Settings &w, const QString &codice)
    {
        // Setting the index from code does not emit activated(), which Qt sends for a user's
        // choice, so the signal is emitted by hand. A missing code ends only this helper, not the
        // test that called it.
        const int i = w.btPiattaforma->findText(codice);
        ASSERT_GE(i, 0) << codice.toStdString();
        w.btPiattaforma->setCurrentIndex(i);
        emit w.btPiattaforma->activated(i);
    }
    // Database fields first, then the FTP ones. The expected lists in the tests rely on this
    // order.
    QStringList campi(const frm_Settings &w)
    {
        QStringList r;
        for (QLineEdit *e : {w.tDNSMain, w.tDbMain, w.tServer, w.tLogin, w.tPassword, w.tPort, w.tFtpHost, w.tFtpUser,
                             w.tFtpPassword, w.tFtpDir})
            r << e->text();
        return r;
    }
};

TEST_F(Preset, TheListKeepsTheProgramsOrderAndAddsTheFilesOwnCodes)
{
    const QStringList codici = configurazione::CodiciPiattaforma();
    // The program's 98 codes plus one: of the file's sections only NUOVA_INSTALLAZIONE is new, so
    // it goes last, at index 98. The ":sviluppo" section is a variant of TIGLEMO and is not listed
    // as a code.
    ASSERT_EQ(codici.size(), 99);
    EXPECT_EQ(codici.first(), "TIGLEMO");
    EXPECT_EQ(codici[12], "LE VARNESSIO");
    EXPECT_EQ(codici[97], "TESK_COLLAUDO");
    EXPECT_EQ(codici[98], "NUOVA_INSTALLAZIONE");
    EXPECT_EQ(QFile::permissions(configurazione::FilePreset()) & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions{})
        << "the file holds accounts: readable by its owner only";
    frm_Settings w;
    EXPECT_EQ(w.btPiattaforma->count(), 99);
    // With the file gone the next call must give 98 codes again, so the list may not be kept from
    // the earlier reading.
    QFile::remove(configurazione::FilePreset());
    EXPECT_EQ(configurazione::CodiciPiattaforma().size(), 98) << "without the file the program's list stays";
    EXPECT_FALSE(configurazione::PresetPiattaforma("VUX", false));
}

TEST_F(Preset, TheComboOpensOnlyBehindItsLock)
{
    frm_Settings w;
    apri(w);
    port.answerInput("sbagliato").cancel();
    w.btMostraPiattaforma_Click();
    EXPECT_FALSE(w.btPiattaforma->isEnabled());
    // The window is not shown in this test, so isVisible() would be false either way; isHidden()
    // tells whether the label itself was hidden.
    EXPECT_TRUE(w.lNuovaPiattaforma->isHidden());
    port.answerInput(CodicePiattaforme);
    w.btMostraPiattaforma_Click();
    EXPECT_TRUE(w.btPiattaforma->isEnabled());
    EXPECT_FALSE(w.lNuovaPiattaforma->isHidden());
}

TEST_F(Preset, APresetFillsTheFieldsItSetsAndLeavesTheOthers)
{
    zt::LogCatturato log;
    frm_Settings w;
    apri(w);
    // VUX has the key ftp_password with nothing after it. That must empty the field, whereas a key
    // that is missing, as in PELGASTRA_PROD, leaves it alone.
    w.tFtpPassword->setText("prima");
    scegli(w, "VUX");
    EXPECT_EQ(campi(w), QStringList({"ZUX_4_VUX", "zux_vux", "db.vux.example", "vux", " vux;pw=1 ", "3306",
                                     "https://vux.example/", "webservices", "", "https://vux.example/ZUX_4/"}))
        << "a web-service preset empties the FTP password";
    scegli(w, "PELGASTRA_PROD");
    EXPECT_EQ(campi(w), QStringList({"ZUX_4_PELGASTRA", "pel", "10.0.0.9", "pel", "pelpw", "3307",
                                     "https://vux.example/", "webservices", "", "https://vux.example/ZUX_4/"}))
        << "the FTP fields keep the previous preset's values";
    const QStringList prima = campi(w);
    // This code is in the program's list but has no section in the file.
    scegli(w, "TRESK_SERVIZI_2023_TEST");
    EXPECT_EQ(campi(w), prima) << "a code without preset fills nothing";
    EXPECT_TRUE(port.messages().isEmpty()) << "choosing a preset shows nothing";
    EXPECT_FALSE(log.contiene("vux;pw") || log.contiene("pelpw")) << "preset values are never logged";

    // The save takes what the screen shows: the code chosen last together with the connection
    // values left by PELGASTRA_PROD.
    w.btSalva_Click();
    EXPECT_EQ(letto("PARAMETRI", "Azienda"), "TRESK_SERVIZI_2023_TEST");
    EXPECT_EQ(letto("MYSQL", "Port"), "3307");
    EXPECT_EQ(letto("MYSQL", "Pwd"), "pelpw");
}

TEST_F(Preset, TheDeveloperWorkstationGetsItsOwnValues)
{
    for (bool sviluppatore : {false, true}) {
        SCOPED_TRACE(sviluppatore);
        main_prg::MarcatoreSviluppatore = sviluppatore;
        frm_Settings w;
        apri(w);
        // The plain TIGLEMO section has no port, so this typed value must stay; the developer's
        // section sets 3390 over it.
        w.tPort->setText("3306");
        scegli(w, "TIGLEMO");
        EXPECT_EQ(w.tServer->text(), sviluppatore ? "remoto.tiglemo.example" : "localhost");
        EXPECT_EQ(w.tPort->text(), sviluppatore ? "3390" : "3306");
        EXPECT_EQ(w.tFtpUser->text(), sviluppatore ? "tiglemo" : "utente");
        EXPECT_EQ(w.tFtpDir->text(), sviluppatore ? "https://tiglemo.example/ZUX_4/" : "/var/www/zux_4/");
    }
}

TEST_F(Preset, APresetChosenThenLeftStoresNothing)
{
    // The store is given values that differ from the VUX preset, so anything written on choosing
    // or on leaving would show.
    main_prg::SalvaImpostazione(AppImpostazioni, "MYSQL", "Server", "prima");
    main_prg::SalvaImpostazione(AppImpostazioni, "PARAMETRI", "Azienda", "DEMO");
    frm_Settings w;
    apri(w);
    scegli(w, "VUX");
    port.answerYes();
    w.Command2_Click();
    EXPECT_EQ(terminazioni, 1);
    EXPECT_EQ(letto("MYSQL", "Server"), "prima");
    EXPECT_EQ(letto("PARAMETRI", "Azienda"), "DEMO");
}

TEST_F(Preset, ScreenshotOfTheFilledScreen)
{
    frm_Settings w;
    apri(w);
    scegli(w, "VUX");
    // The state that follows the presets' lock is set directly, as the picture needs the look and
    // not the lock.
    w.btPiattaforma->setEnabled(true);
    w.lNuovaPiattaforma->show();
    w.show();
    w.Timer_Apertura->stop(); // already open
    w.resize(1400, 780);      // the offscreen screen is smaller than an office one
    zt::screenshot(&w, "frm_Settings");
    // What the picture shows: the preset's values in their fields, the notice of the new platform,
    // and no field outside the window.
    EXPECT_EQ(w.tServer->text(), "db.vux.example");
    EXPECT_EQ(w.tDNSMain->text(), "ZUX_4_VUX");
    EXPECT_EQ(w.tFtpDir->text(), "https://vux.example/ZUX_4/");
    EXPECT_TRUE(w.lNuovaPiattaforma->isVisible());
    // The search goes through nested widgets and also finds the edit field inside an editable
    // combo.
    for (QLineEdit *e : w.findChildren<QLineEdit *>()) {
        if (!e->isVisible())
            continue;
        SCOPED_TRACE(e->objectName().toStdString());
        const QRect r(e->mapTo(&w, QPoint(0, 0)), e->size());
        EXPECT_TRUE(w.rect().contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        // A field squeezed to almost nothing would still lie inside the window, so its width is
        // checked as well.
        EXPECT_GT(e->width(), 40);
    }
    w.hide();
}
