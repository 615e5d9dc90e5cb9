// The notice-outcome report: the layout per installation, the filters' checks and conditions, the
// statements of each kind with their values bound, the exports, the anomalous-consumption outcome
// update against a stand-in of the notices host, and the notice-mode check.

#include "fieldwork/frm_ReportEsitoPreavvisiAvvisi.h"
#include "fieldwork/notices/Avvisi_Esiti.h"
#include "fieldwork/notices/Esiti_Preavvisi.h"
#include "platform/Http.h"
#include "platform/Spreadsheet.h"
#include "platform/gui/FlexGrid.h"
#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"
#include "support/StampaQt.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

using campo::TipoEsiti;

namespace {

// Tests the notice-outcome report at three levels: rules that need no database, searches on a
// seeded site database, and the window driven through its own handlers. The database tests share a
// fixture that seeds work order 12 and restores the globals it changes. Requests to the notices
// host go to a local server started by the test. The last test runs this same executable twice as
// child processes, and the variable below tells a child that it works on its parent's rows.
const char *const variabileFiglio = "ZUX_FIGLIO_AVVISI";

class EsitiPreavvisi : public zt::ProgramDbTest {
protected:
    // Prepares the tables anew for each test: missing columns and the outcome table first, then
    // the deletions, then the rows, since the inserts name columns that the earlier steps add.
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        main_prg::Azienda = "ALTRA";
        main_prg::Sede_id = "1";
        // A child process stops here because it shares the databases of the test that started it.
        // Going on would delete the notices that the parent has just inserted for it to mark.
        if (qEnvironmentVariableIsSet(variabileFiglio))
            return;
        // The "if not exists" clauses let this statement run again before every test, when the
        // columns are already there.
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0, add "
                       "column if not exists base_di_computo varchar(8) default '', add column if not exists "
                       "contatto_preavviso varchar(50) default '', add column if not exists esito_contatto "
                       "varchar(50) default '', add column if not exists modalita_preavviso tinyint(1) default 0");
        exec(siteDb(), Versione_e_Aggiornamenti::Tabelle::EsitoPreavvisi);
        for (const char *t :
             {"letture", "esito_preavvisi", "esito_preavvisi_sostituzioni", "avvisi_consumi_anomali",
              "esito_avvisi_consumi_anomali", "esito_avvisi_consumi_anomali_sombrel", "raccolta_modalita_preavvisi"})
            exec(siteDb(), QString("delete from %1").arg(t));
        exec(mainDb(), "delete from ente");
        // Only the first name ends in SOSTITUZIONI, the pattern expected for installation ALTRA,
        // which is why the window's client list is later expected to hold exactly one entry.
        exec(mainDb(), "insert into ente (ente_id, ente_nome) values (7, 'DULM_SOSTITUZIONI'), (8, "
                       "'ACQUE_GAMBRUZI_2020'), (9, 'ACQUE SOMBREL'), (10, 'ALTRO')");
        // Readings of work order id 12: 1 and 2 with the service's outcome, 3 a sign posted on site.
        exec(siteDb(),
             "insert into letture (id, progressivo, sequenza, lavorazione_id, codice_utente, "
             "base_di_computo, contatto_preavviso, pdr, data_lettura, ora_lettura, segn1, extra, "
             "modalita_preavviso, esito_contatto) values "
             "(1, 120, 1, 12, 7, 'G1', '3331', 501, '2021-03-02', '10:00', '', 'SAP00000000001*X', 1, ''), "
             "(2, 120, 2, 12, 8, 'G2', 'a@b.it', 502, '2021-03-03', '11:00', '7', 'SAP00000000002*Y', 2, ''), "
             "(3, 120, 3, 12, 9, 'G1', '', 503, '2021-03-04', '12:00', '', 'SAP00000000003*Z', 4, "
             "'05/03/2021 09:30')");
        // Sequence 3 gets no outcome row, so the report has to take that line from the reading
        // itself. The outcome of sequence 2 is dated April although its reading is of March, which
        // tells a filter on the outcome's date from one on the reading's.
        exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                       "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) "
                       "values (12, 1, 3, 'X', 'SMS', 'r1', '', '', '2021-03-01T08:00:00', 'OK', '', 'consegnato'), "
                       "(12, 2, 3, 'X', 'MAIL', 'r2', '', '', '2021-04-01T08:00:00', 'KO', '', 'rifiutato')");
    }
    void TearDown() override
    {
        main_prg::Azienda.clear();
        // One test lowers this global limit to 2. Restoring it here rather than in the test covers
        // the case of an assertion that ends the test early.
        campo::MassimoEsiti = 65000;
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    // Gives the least a search needs, installation, branch and kind; tests add the client, dates,
    // contract or round on top.
    static campo::FiltriEsiti filtri(TipoEsiti tipo = TipoEsiti::PreavvisiLetture)
    {
        campo::FiltriEsiti f;
        f.tipo = tipo;
        f.azienda = "ALTRA";
        f.sede = 1;
        return f;
    }
    QString q(const QString &sql) { return scalar(siteDb(), sql); }
};

} // namespace

// Checks which parts of the window each installation and branch gets. BASE changes with the
// branch: 3 has the anomalous-consumption notices with their update and no reading notices, 2 has
// the reading notices without the update.
TEST(EsitiPreavvisiRegole, AspettoPerInstallazioneESede)
{
    const campo::AspettoEsiti b3 = campo::AspettoReportEsiti("BASE", 3);
    EXPECT_FALSE(b3.letture);
    EXPECT_EQ(b3.scelto, TipoEsiti::AvvisiConsumi);
    EXPECT_TRUE(b3.aggiorna);
    EXPECT_FALSE(b3.periodo);
    EXPECT_FALSE(b3.csv);
    const campo::AspettoEsiti b2 = campo::AspettoReportEsiti("BASE", 2);
    EXPECT_TRUE(b2.letture);
    EXPECT_FALSE(b2.aggiorna);
    EXPECT_FALSE(b2.sostituzioni);
    EXPECT_FALSE(b2.verifica);
    const campo::AspettoEsiti lb = campo::AspettoReportEsiti("LINEA_BULMO", 1);
    EXPECT_FALSE(lb.avvisi);
    EXPECT_FALSE(lb.sostituzioni);
    EXPECT_TRUE(lb.primoEnte);
    const campo::AspettoEsiti altra = campo::AspettoReportEsiti("ALTRA", 1);
    EXPECT_TRUE(altra.sostituzioni && altra.verifica && altra.periodo && !altra.enteAttivo);
    EXPECT_EQ(altra.modelliEnti, QStringList({"%SOSTITUZIONI"}));
    // The sign's date is typed as day/month/year; it is turned into the same form as the service's
    // outcomes, so both kinds of row show the date alike.
    EXPECT_EQ(campo::OraCartello("05/03/2021 09:30"), "2021-03-05T09:30:00");
}

// Each case is expected to give one exact message, so a filter set that breaks several rules also
// fixes which check speaks first. BASE at branch 1 is refused for the branch before anything else
// is looked at.
TEST(EsitiPreavvisiRegole, IControlliDeiFiltriNelLoroOrdine)
{
    const struct {
        const char *nome;
        TipoEsiti tipo;
        const char *azienda;
        int sede;
        const char *ente, *dal, *al, *contratto, *giro, *atteso;
    } casi[] = {
        {"sostituzioni senza ente", TipoEsiti::PreavvisiSostituzioni, "ALTRA", 1, "", "", "", "", "",
         "Ente obbligatorio"},
        {"BASE, sede 1", TipoEsiti::PreavvisiLetture, "BASE", 1, "X", "", "", "", "", "Sede non abilitata !"},
        {"BASE, sede 2, avvisi", TipoEsiti::AvvisiConsumi, "BASE", 2, "X", "", "", "", "",
         "Sede non abilitata a questa funzione !"},
        {"BASE, sede 3, avvisi", TipoEsiti::AvvisiConsumi, "BASE", 3, "X", "", "", "", "", ""},
        {"BASE, sede 2, preavvisi senza ente", TipoEsiti::PreavvisiLetture, "BASE", 2, "", "", "", "", "",
         "Prego selezionare un ente dal menù a tendina"},
        {"LINEA_BULMO, preavvisi senza ente", TipoEsiti::PreavvisiLetture, "LINEA_BULMO", 1, "", "", "", "", "",
         "Prego selezionare un ente dal menù a tendina"},
        {"LINEA_BULMO, preavvisi dell'ente", TipoEsiti::PreavvisiLetture, "LINEA_BULMO", 1, "X", "", "", "", "", ""},
        {"una data sola", TipoEsiti::PreavvisiLetture, "ALTRA", 1, "", "01/03/2021", "", "", "",
         "In filtro per data prevede la compilazione di entrambi i dati"},
        {"31 febbraio", TipoEsiti::PreavvisiLetture, "ALTRA", 1, "", "31/02/2020", "01/03/2020", "", "",
         "Formato data non valido"},
        {"data corta", TipoEsiti::PreavvisiLetture, "ALTRA", 1, "", "01/03/2020", "1/2/2020", "", "",
         "Formato data non valido"},
        {"contratto e giro", TipoEsiti::PreavvisiLetture, "ALTRA", 1, "", "", "", "7", "G1",
         "Troppi dati, indicare il Contratto o il Giro"},
        {"contratto e giro negli avvisi", TipoEsiti::AvvisiConsumi, "ALTRA", 1, "", "", "", "7", "G1", ""},
        {"tutto a posto", TipoEsiti::PreavvisiLetture, "ALTRA", 1, "", "01/03/2021", "31/03/2021", "7", "", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        campo::FiltriEsiti f;
        f.tipo = c.tipo;
        f.azienda = c.azienda;
        f.sede = c.sede;
        f.ente = c.ente;
        f.dataIn = c.dal;
        f.dataOut = c.al;
        f.contratto = c.contratto;
        f.giro = c.giro;
        // An empty expected text stands for filters that are accepted, and then the returned text
        // must be empty too. Contract and round together are refused for the reading notices but
        // accepted for the anomalous-consumption ones.
        const esiti::Esito e = campo::ControllaFiltriEsiti(f);
        EXPECT_EQ(e.ok, QString(c.atteso).isEmpty());
        EXPECT_EQ(e.testo, c.atteso);
    }
}

// Checks both the condition's text and its bound values. Two conditions are filled, e for the
// service's outcomes and c for the signs, and they must take the same values in the same order.
TEST(EsitiPreavvisiRegole, CondizioniConIValoriLegati)
{
    campo::FiltriEsiti f;
    // The blanks around each round are trimmed, and a contract of "0" adds no condition, so only
    // "A" and "B" are bound.
    f.giro = " A , B";
    f.contratto = "0";
    campo::Condizione e, c;
    campo::CondizioniEsiti(f, e, c);
    EXPECT_EQ(e.testo, " AND base_di_computo in (?,?) ");
    EXPECT_EQ(e.valori, QVariantList({"A", "B"}));
    // An empty item between two commas is kept as an empty value, giving three rounds. The
    // contract "007" is bound as the number 7 and comes before them.
    f.giro = "A,,B";
    f.contratto = "007";
    campo::CondizioniEsiti(f, e, c);
    EXPECT_EQ(e.valori, QVariantList({7LL, "A", "", "B"}));
    EXPECT_EQ(c.valori, e.valori);
    f = {};
    f.dataIn = "01/03/2021";
    f.dataOut = "31/03/2021";
    campo::CondizioniEsiti(f, e, c);
    EXPECT_EQ(e.valori, QVariantList({"20210301", "20210331"}));
    // The sign's date is text such as "05/03/2021 09:30", so its year is cut out from position 7:
    // "2021". The service's dates need no such step, hence two texts for the same values.
    EXPECT_TRUE(c.testo.contains("SUBSTR(esito_contatto, 7, 4)"));
    // Rows are separated by a carriage return with none after the last, and the accented letter
    // takes one byte, F9. The carriage return and the line feed each become a blank, so "non" and
    // "risponde" end up two blanks apart.
    const QByteArray csv = campo::TestoCsvEsiti({{"a", "più"}, {"b", ""}, {"c;d", "non\r\nrisponde"}});
    // A ";" or a line break of an outcome's text would move the columns or split the row.
    EXPECT_EQ(csv, QByteArray("a;pi\xF9\rb;\rc d;non  risponde"));
}

// Searches with no filters first, then with one filter at a time on the same three rows, and last
// with the row limit lowered.
TEST_F(EsitiPreavvisi, PreavvisiLettureConICartelli)
{
    campo::RisultatoEsiti r = campo::CercaEsiti(filtri());
    ASSERT_TRUE(r.ok) << r.testo.toStdString();
    EXPECT_FALSE(r.seconda);
    ASSERT_EQ(r.righe.size(), 3);
    // The last column is the part of extra before the asterisk: "SAP00000000001*X" gives
    // "SAP00000000001".
    EXPECT_EQ(r.righe[0], QStringList({"7", "G1", "SMS", "3331", "2021-03-01T08:00:00", "Preavviso", "OK", "consegnato",
                                       "120", "501", "", "2021-03-02", "10:00", "", "SAP00000000001"}));
    // The sign posted on site.
    EXPECT_EQ(r.righe[2].mid(0, 8),
              QStringList({"9", "G1", "CART", "", "2021-03-05T09:30:00", "Preavviso", "Ricevuto", ""}));
    // March gives 2 rows, the outcome of 1 March and the sign of 5 March, as the other outcome is
    // of April. The single day, with the same date at both ends, still finds the sign posted at
    // 09:30, so the end day is included. The round with an apostrophe and a backslash must give an
    // empty result and not an SQL error.
    const struct {
        const char *nome, *dal, *al, *contratto, *giro;
        int righe;
    } casi[] = {{"marzo", "01/03/2021", "31/03/2021", "", "", 2},
                {"il 5 marzo soltanto", "05/03/2021", "05/03/2021", "", "", 1},
                {"contratto 007", "", "", "007", "", 1},
                {"giro G1", "", "", "", "G1", 2},
                {"un giro con apice e barra", "", "", "", "G1'\\", 0}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        campo::FiltriEsiti f = filtri();
        f.dataIn = c.dal;
        f.dataOut = c.al;
        f.contratto = c.contratto;
        f.giro = c.giro;
        r = campo::CercaEsiti(f);
        ASSERT_TRUE(r.ok) << r.testo.toStdString();
        EXPECT_EQ(r.righe.size(), c.righe);
    }
    // Three rows against a limit of 2: the search is refused as a whole and does not return a
    // shortened list.
    campo::MassimoEsiti = 2;
    r = campo::CercaEsiti(filtri());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.titolo, "Troppi dati");
}

TEST_F(EsitiPreavvisi, SostituzioniEAvvisiConsumi)
{
    // The two outcomes belong to clients 7 and 8. The filter names client 7, so only the row of
    // sequence 2 may come back, recognised by its notice number SAP00000000002.
    exec(siteDb(), "insert into esito_preavvisi_sostituzioni (lavorazione_id, sequenza, ente_id, ente, tipo, "
                   "response_id, data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, "
                   "dettaglio_preavviso) values (12, 2, 7, 'D', 'TEL', 'r', '', '', '2021-03-09T10:00:00', 'OK', '', "
                   "''), (12, 1, 8, 'D', 'TEL', 'r', '', '', '2021-03-09T10:00:00', 'OK', '', '')");
    campo::FiltriEsiti f = filtri(TipoEsiti::PreavvisiSostituzioni);
    f.ente = "DULM_SOSTITUZIONI";
    campo::RisultatoEsiti r = campo::CercaEsiti(f);
    ASSERT_TRUE(r.ok) << r.testo.toStdString();
    ASSERT_EQ(r.righe.size(), 1);
    EXPECT_EQ(r.righe[0][10], "SAP00000000002"); // the notice number before the first "*"
    EXPECT_EQ(r.righe[0][14], "");
    // An unknown client is reported as an error and not as a search without results, so a mistyped
    // name is not taken for a client with no outcomes.
    f.ente = "NESSUNO";
    r = campo::CercaEsiti(f);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.tipo, "#");
    EXPECT_TRUE(r.testo.startsWith("Errore imprevisto [ ")) << r.testo.toStdString();

    // The notice's user, round, contact and pdr differ from those of the reading with the same
    // sequence, so the expected row proves that they come from the notice.
    exec(siteDb(), "insert into avvisi_consumi_anomali (id, lavorazione_id, sequenza, codice_utente, "
                   "base_di_computo, contatto_preavviso, pdr) values (40, 12, 1, '77', 'G9', '3339', '901')");
    exec(siteDb(), "insert into esito_avvisi_consumi_anomali_sombrel (id_avviso, lavorazione_id, tipo, "
                   "data_ora_effettiva, stato, dettaglio_preavviso) values (40, 12, 'SMS', '2021-03-10', 'OK', 'ok')");
    r = campo::CercaEsiti(filtri(TipoEsiti::AvvisiConsumi));
    ASSERT_TRUE(r.ok) << r.testo.toStdString();
    ASSERT_EQ(r.righe.size(), 1);
    EXPECT_EQ(r.righe[0].mid(0, 9),
              QStringList({"77", "G9", "SMS", "3339", "2021-03-10", "Avviso consumo anomalo", "OK", "ok", ""}));

    // This outcome has sequence 2 while notice 40 has sequence 1, and the row is still expected.
    exec(siteDb(), "insert into esito_avvisi_consumi_anomali (id_avviso, lavorazione_id, sequenza, "
                   "data_ora_effettiva, stato, dettaglio_preavviso) values (40, 12, 2, '2021-03-11', 'OK', 'fatto')");
    // For BASE at branch 3 the outcome comes from esito_avvisi_consumi_anomali, dated 11 March,
    // and not from the sombrel table used by the search above. The result is flagged as seconda
    // and its rows have 12 columns instead of 15.
    f = filtri(TipoEsiti::AvvisiConsumi);
    f.azienda = "BASE";
    f.sede = 3;
    r = campo::CercaEsiti(f);
    ASSERT_TRUE(r.ok) << r.testo.toStdString();
    EXPECT_TRUE(r.seconda);
    ASSERT_EQ(r.righe.size(), 1);
    EXPECT_EQ(r.righe[0].size(), 12);
    EXPECT_EQ(r.righe[0][9], "2021-03-11");
    EXPECT_EQ(r.righe[0][11], "fatto");
}

TEST_F(EsitiPreavvisi, LaFinestraCercaEdEsporta)
{
    frm_ReportEsitoPreavvisiAvvisi w;
    const QString oggi = QDate::currentDate().toString("dd/MM/yyyy");
    // The last eight characters of today's date are "/MM/yyyy", so the start is the first of the
    // current month: on 15/03/2021 it is 01/03/2021.
    EXPECT_EQ(w.tDataIn->text(), "01" + oggi.right(8));
    EXPECT_EQ(w.tDataOut->text(), oggi);
    EXPECT_TRUE(w.Option1[0]->isChecked());
    EXPECT_TRUE(w.cVerifica->isEnabled()); // the branch has the notice modes' table
    EXPECT_FALSE(w.cEnte->isEnabled());
    EXPECT_EQ(w.cEnte->count(), 1);
    // The handler is called directly with the index of the kind. The client list becomes usable
    // for the replacements, and going back to kind 0 prepares the search that follows.
    w.Option1_Click(2);
    EXPECT_TRUE(w.cEnte->isEnabled());
    w.Option1_Click(0);
    // The seeded outcomes are of 2021, outside the current month proposed by the window, so the
    // dates are emptied to find them.
    w.tDataIn->clear();
    w.tDataOut->clear();
    w.cEsegui_Click();
    // The heading counts as a row: three outcomes make 4 rows, one makes 2, and a search without
    // results leaves 1.
    ASSERT_EQ(w.griglia_esiti->Rows(), 4);
    EXPECT_EQ(w.griglia_esiti->TextMatrix(3, 2), "CART");
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    w.tContratto->setText("8");
    w.cEsegui_Click(); // fewer rows: nothing of the earlier result is left
    ASSERT_EQ(w.griglia_esiti->Rows(), 2);
    EXPECT_EQ(w.griglia_esiti->TextMatrix(1, 0), "8");
    // A search that finds nothing says so, and what to change.
    w.tContratto->setText("999");
    w.cEsegui_Click();
    EXPECT_EQ(w.griglia_esiti->Rows(), 1);
    EXPECT_TRUE(port.saw("", "Nessun esito corrisponde ai filtri indicati: prego scegliere un altro tipo di avviso"))
        << port.dump().toStdString();
    // The search for contract 8 is repeated so that the picture and the exports below work on a
    // grid with one outcome.
    port.clear();
    w.tContratto->setText("8");
    w.cEsegui_Click();
    w.show();
    zt::salvaSchermata(&w, "frm_ReportEsitoPreavvisiAvvisi");

    QTemporaryDir cartella;
    // The first export has its file choice cancelled: it must write nothing and claim no success.
    port.cancel();
    w.EsportaGrigliaQuery(".csv");
    EXPECT_TRUE(QDir(cartella.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(port.count(""), 0);
    // The doubled dot in the chosen name is reduced to one, so the file is looked for as
    // report.csv.
    port.answerFile(cartella.filePath("report..csv"));
    w.EsportaGrigliaQuery(".csv");
    QFile f(cartella.filePath("report.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray testo = f.readAll();
    EXPECT_TRUE(testo.startsWith("BP/Contratto;Giro;Modalit\xE0;")) << testo.toStdString();
    // One carriage return separates the headings from the single outcome, with none after the last
    // row. The spreadsheet is likewise expected to have 2 rows.
    EXPECT_EQ(testo.count('\r'), 1);
    EXPECT_TRUE(port.saw("", "Processo concluso con successo."));
    port.answerFile(cartella.filePath("report.xlsx"));
    w.EsportaGrigliaQuery(".xlsx");
    const auto foglio = platform::spreadsheet::readSheet(cartella.filePath("report.xlsx"), 0);
    ASSERT_TRUE(foglio.has_value());
    EXPECT_EQ(foglio->size(), 2);
}

TEST_F(EsitiPreavvisi, LaModalitaDiPreavvisoDelCliente)
{
    // Modes 1, 2 and 3 are shown as SMS, MAIL and TEL. Mode 4 has no label here, so its text
    // starts with a blank, and a null date leaves the place after "Inserito il" empty.
    exec(siteDb(), "insert into raccolta_modalita_preavvisi (codice_utente, modalita_preavviso, recapito, "
                   "data_ultima_modifica) values (11, 1, '3331', '2021-03-05 10:20:30'), (12, 2, 'a@b.it', null), "
                   "(13, 3, '035', null), (14, 4, 'X', null)");
    const struct {
        const char *codice, *atteso;
    } casi[] = {{"11", "SMS 3331 (Inserito il 05/03/2021 10:20:30)"},
                {"12", "MAIL a@b.it (Inserito il )"},
                {"13", "TEL 035 (Inserito il )"},
                {"14", " X (Inserito il )"},
                {"99", "Nessuna utenza trovata con il codice indicato"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.codice);
        QString errore;
        // A code that is not found is a normal answer, returned as the text to show; errore stays
        // empty in that case too.
        EXPECT_EQ(campo::ModalitaPreavviso(c.codice, errore), c.atteso);
        EXPECT_TRUE(errore.isEmpty());
    }
    frm_ReportEsitoPreavvisiAvvisi w;
    // With no code typed the button only asks for one. The code is read from the contract field,
    // so the same box serves the search and this check.
    w.cVerifica_Click();
    EXPECT_TRUE(port.saw("", "Indicare prima il codice utente"));
    w.tContratto->setText("11");
    w.cVerifica_Click();
    EXPECT_EQ(w.Label3->text(), "SMS 3331 (Inserito il 05/03/2021 10:20:30)");
}

TEST_F(EsitiPreavvisi, AggiornamentoDegliEsitiDegliAvvisi)
{
    QTemporaryDir cartella;
    auto avvia = [&](const QString &risposta) {
        QFile f(cartella.filePath("risposte.json"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        QJsonObject o;
        o["preavvisi/raccolta_esito_preavvisi_consumi_anomali.php?"] = risposta;
        f.write(QJsonDocument(o).toJson());
        f.close();
        return std::make_unique<zt::LocalServer>(zt::testDataPath("fieldwork/foto_stub.py"),
                                                 QStringList{cartella.filePath("risposte.json")});
    };
    auto web = avvia("Raccolti 3 esiti<BR>fine<br/>");
    ASSERT_TRUE(web->ok());
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PREAVVISI", "host", web->url("/"));
    // The ampersand in the customer code would split the query if it were not encoded; the request
    // received is checked further down for the whole value "abcd-1&2".
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PREAVVISI", "codice_cliente", "abcd-1&2");
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PREAVVISI", "chiave_api", "ffee");
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PREAVVISI", "destinatari_log", "a@b.it,c@d.it");
    // Only notice 1 meets every condition. Notice 2 has no esito_contatto, the outcome of 3 names
    // work order 99 instead of 12, that of 4 has no effective date, and 5 has no outcome.
    exec(siteDb(), "insert into avvisi_consumi_anomali (id, lavorazione_id, sequenza, stato, esito_contatto) values "
                   "(1, 12, 1, 'DA AVVISARE', 'inviato'), (2, 12, 2, 'DA AVVISARE', ''), "
                   "(3, 12, 3, 'DA AVVISARE', 'inviato'), (4, 12, 4, 'DA AVVISARE', 'inviato'), "
                   "(5, 12, 5, 'DA AVVISARE', 'inviato')");
    exec(siteDb(), "insert into esito_avvisi_consumi_anomali (id_avviso, lavorazione_id, data_ora_effettiva, stato) "
                   "values (1, 12, '2021-03-01', 'OK'), (2, 12, '2021-03-01', 'OK'), (3, 99, '2021-03-01', 'OK'), "
                   "(4, 12, '', 'OK')");

    const campo::AccountPreavvisi a = campo::LeggiAccountPreavvisi();
    // With true as second argument the address is built with the customer code and key left empty,
    // while the real request must carry both, as checked below.
    EXPECT_FALSE(campo::IndirizzoRaccoltaEsiti(a, true).contains("ffee"));
    EXPECT_TRUE(campo::IndirizzoRaccoltaEsiti(a, true).contains("?customerCode=&apiKey=&ente=48&"));
    EXPECT_EQ(campo::RispostaInRiga("a<BR>b<br />c<Br/>d"), "a,  b,  c,  d");

    frm_ReportEsitoPreavvisiAvvisi w;
    w.cAggiornaEsitiAvvisi_Click();
    EXPECT_TRUE(port.saw("", "L'aggiornamento è avvenuto con successo su 1 avvisi.")) << port.dump().toStdString();
    EXPECT_EQ(port.count("#"), 0);
    EXPECT_EQ(q("select group_concat(id order by id) from avvisi_consumi_anomali where stato='AVVISATO'"), "1");
    platform::HttpClient client;
    const QJsonArray richieste = QJsonDocument::fromJson(client.get(web->url("/requests")).body).array();
    ASSERT_EQ(richieste.size(), 1);
    const QJsonObject p = richieste[0].toObject()["params"].toObject();
    EXPECT_EQ(p["customerCode"].toString(), "abcd-1&2");
    EXPECT_EQ(p["apiKey"].toString(), "ffee");
    EXPECT_EQ(p["sedeDatabase"].toString(), dbs()->site.toLower());
    EXPECT_EQ(p["logsRecipients"].toString(), "a@b.it,c@d.it");

    // "Errore" in the answer is reported, and the outcomes present are still taken over, with no
    // success claimed; a lower-case "errore" is no failure.
    web = avvia("Errore di connessione");
    ASSERT_TRUE(web->ok());
    // The new server is started before the old one is released, so its address differs and the
    // host setting has to be saved again.
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PREAVVISI", "host", web->url("/"));
    // Notice 4 lacked only the effective date. With it filled in, the notice qualifies and shows
    // that the marking goes on after the failed call.
    exec(siteDb(), "update esito_avvisi_consumi_anomali set data_ora_effettiva='2021-03-02' where id_avviso=4");
    port.clear();
    w.cAggiornaEsitiAvvisi_Click();
    EXPECT_TRUE(port.saw("#", "Errore imprevisto"));
    EXPECT_TRUE(port.saw("#", "Un passo dell'operazione non è riuscito: LANCIO RECUPERO ESITI"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "su 1 avvisi.")) << port.dump().toStdString();
    EXPECT_EQ(q("select group_concat(id order by id) from avvisi_consumi_anomali where stato='AVVISATO'"), "1,4");
    web = avvia("nessun errore");
    ASSERT_TRUE(web->ok());
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PREAVVISI", "host", web->url("/"));
    // Every notice is already marked, so none is left to update and the message must be that no
    // new outcomes were found.
    exec(siteDb(), "update avvisi_consumi_anomali set stato='AVVISATO'");
    port.clear();
    w.cAggiornaEsitiAvvisi_Click();
    EXPECT_EQ(port.count("#"), 0);
    EXPECT_TRUE(port.saw("", "Non sono stati trovati nuovi esiti di avvisi."));
}

// The child: one workstation's marking of the notified notices, when the parent says so.
TEST_F(EsitiPreavvisi, Figlio)
{
    // In an ordinary run the variable is not set and this test steps aside; otherwise it would
    // wait on standard input for a word that nobody sends.
    if (!qEnvironmentVariableIsSet(variabileFiglio)) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    std::printf("PRONTO\n");
    // Standard output to a pipe is buffered in blocks, so without the flush the parent would wait
    // for a line still held in this process.
    std::fflush(stdout);
    char r[16];
    // The child waits here until the parent writes its line, after its connection and set-up are
    // done, so that only the marking itself runs side by side.
    ASSERT_TRUE(std::fgets(r, sizeof r, stdin));
    std::printf("SEGNATI %d\n", campo::SegnaAvvisati());
    std::fflush(stdout);
}

// Two processes mark the same 300 notices at once. The counts they report must add up to 300, so
// no notice is counted by both, and the table must show all 300 marked, so none is missed.
TEST_F(EsitiPreavvisi, DuePostazioniAggiornanoGliStessiAvvisi)
{
    QStringList righe, esiti;
    for (int i = 1; i <= 300; ++i) {
        // The marker %1 stands twice and one arg() call fills both, so id and sequence are the
        // same number. Every notice gets a matching outcome with a date and is thus due for
        // marking.
        righe << QString("(%1, 12, %1, 'DA AVVISARE', 'inviato')").arg(i);
        esiti << QString("(%1, 12, '2021-03-01', 'OK')").arg(i);
    }
    exec(siteDb(), "insert into avvisi_consumi_anomali (id, lavorazione_id, sequenza, stato, esito_contatto) values " +
                       righe.join(','));
    exec(siteDb(), "insert into esito_avvisi_consumi_anomali (id_avviso, lavorazione_id, data_ora_effettiva, stato) "
                   "values " +
                       esiti.join(','));
    std::vector<std::unique_ptr<QProcess>> figli;
    for (int i = 0; i < 2; ++i) {
        figli.push_back(std::make_unique<QProcess>());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // These two settings make the child skip the seeding and use this test's main and site
        // databases, named in that order.
        env.insert(variabileFiglio, "1");
        env.insert("ZUX_TEST_DATABASES", dbs()->main + " " + dbs()->site);
        figli.back()->setProcessEnvironment(env);
        figli.back()->setProgram(QCoreApplication::applicationFilePath());
        // The filter limits the child to the one test meant for it; without it, it would run the
        // whole suite, this test included.
        figli.back()->setArguments({"--gtest_filter=EsitiPreavvisi.Figlio"});
        figli.back()->start();
        ASSERT_TRUE(figli.back()->waitForStarted());
    }
    // Reads the child's output until the wanted text appears. A wait that ends without data gives
    // up only if the child has stopped, so a slow child is waited for again. The text read
    // accumulates in uscita, because a read can end in the middle of a line.
    auto attendi = [](QProcess &p, QByteArray &uscita, const char *riga) {
        while (!uscita.contains(riga)) {
            if (!p.waitForReadyRead(120000) && p.state() == QProcess::NotRunning)
                break;
            uscita += p.readAllStandardOutput();
        }
        return uscita.contains(riga);
    };
    QByteArray uscite[2];
    // Both children must be ready before either gets the signal, or the first could finish its
    // marking while the second is still starting.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(attendi(*figli[i], uscite[i], "PRONTO\n")) << figli[i]->readAllStandardError().toStdString();
    for (auto &f : figli)
        f->write("VIA\n");
    int totale = 0;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(attendi(*figli[i], uscite[i], "SEGNATI ")) << uscite[i].toStdString();
        // The child is left to end before the table is counted below.
        figli[i]->waitForFinished();
        // The 8 is the length of "SEGNATI " with its blank, so "SEGNATI 300" followed by a line
        // end is cut down to "300".
        const QByteArray riga = uscite[i].mid(uscite[i].indexOf("SEGNATI ") + 8);
        const int n = riga.left(riga.indexOf('\n')).toInt();
        // A workstation that came second finds nothing left, or the rows the first did not take.
        EXPECT_GE(n, -1);
        // A result of -1 is accepted from a child and counts as no notices, so it does not lower
        // the total.
        totale += qMax(n, 0);
    }
    EXPECT_EQ(totale, 300);
    EXPECT_EQ(q("select count(*) from avvisi_consumi_anomali where stato='AVVISATO'"), "300");
}
