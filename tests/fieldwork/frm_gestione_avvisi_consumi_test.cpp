// The window of SOMBREL_SPA's anomalous-consumption notices on the test databases: files ticked,
// loaded and archived; the search by lists and state; the change of state of chosen rows; the launch
// of the notices page (a loopback stub) behind the loads right; the take-over of the outcomes.

#include "fieldwork/AvvisiDiProva.h"
#include "fieldwork/frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL.h"
#include "fieldwork/notices/Avvisi_Consumi_File.h"
#include "fieldwork/notices/Avvisi_Consumi_Gestione.h"
#include "platform/Http.h"
#include "platform/gui/FlexGrid.h"
#include "shared/files/TestoAnsi.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"
#include "support/TriggerDiProva.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Puts the arguments in the order RigaAvviso takes, sequence first and modality second. Rows left
// at the default "2" are the ones these tests expect to load; a "0" makes a row that the load sets
// aside for want of a contact.
QString riga(const QString &ditta, const QString &sede, int sequenza, const QString &modalita = "2")
{
    return zt::RigaAvviso(sequenza, modalita, ditta, sede);
}

// Gives the tests two empty notice tables and a program folder of their own, so that the window
// reads and archives under the temporary directory. The window finds that folder through the
// global main_prg::DirPrg, which outlives the fixture and therefore has to be put back.
class FrmGestioneAvvisi : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), "delete from avvisi_consumi_anomali");
        exec(siteDb(), "delete from esito_avvisi_consumi_anomali_sombrel");
        // Saved before it is overwritten; TearDown needs the old value because the temporary
        // folder is deleted along with the fixture.
        dirPrima_ = main_prg::DirPrg;
        // QTemporaryDir::path() ends without a slash. With one added, the AVVISI folder that
        // scrivi fills is the one the window looks into.
        main_prg::DirPrg = cartella_.path() + "/";
        main_prg::ModalitaAccesso = 0;
    }
    void TearDown() override
    {
        main_prg::DirPrg = dirPrima_;
        // The launch test points this at a local stub that stops when the test ends; cleared, it
        // cannot send a later test to a dead address.
        main_prg::ftp_dir.clear();
        main_prg::ModalitaAccesso = 0;
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    QString q(const QString &sql) { return scalar(siteDb(), sql); }
    // Writes a notices file as the window expects to find it: under AVVISI, in ANSI, with CRLF
    // line ends. The tests call it before building the window, whose list is already filled when
    // the constructor returns. The return type stays void because ASSERT_TRUE leaves the function
    // with a plain return.
    void scrivi(const QString &nome, const QStringList &righe)
    {
        QDir().mkpath(cartella_.path() + "/AVVISI");
        QFile f(cartella_.path() + "/AVVISI/" + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString &r : righe)
            f.write(importazione::AdAnsi(r) + "\r\n");
    }
    // Collects the first column of the results grid in the order shown. It starts from row 1, as
    // row 0 holds the headings, and an empty grid gives an empty list.
    static QStringList ids(const frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL &w)
    {
        QStringList t;
        for (int r = 1; r < w.grigliaUtenti->Rows(); ++r)
            t << w.grigliaUtenti->TextMatrix(r, 0);
        return t;
    }
    // The text must match a list item exactly: without a match value(0) is a null pointer, and the
    // call on it would crash instead of failing the test.
    static void seleziona(QListWidget *l, const QString &testo)
    {
        l->findItems(testo, Qt::MatchExactly).value(0)->setSelected(true);
    }
    QTemporaryDir cartella_;
    QString dirPrima_;
};

} // namespace

// Takes three files through one window: one that loads with a reject, one refused whole, one left
// unticked. It then breaks the archive folder to show that a load depends on its archiving.
TEST_F(FrmGestioneAvvisi, CaricaIFileSpuntatiEliArchivia)
{
    using avvisi_consumi::Intestazione22;
    // The second row has modality "0", so it goes to the rejects file and not to the table. A file
    // with such a row still counts as loaded.
    scrivi("REPORT_A.csv", {Intestazione22, riga("SOMBREL_SPA", "PAVIA", 1), riga("SOMBREL_SPA", "PAVIA", 2, "0")});
    // The lower-case heading is the sole thing wrong with this file, and it is enough to have it
    // refused as not valid.
    scrivi("REPORT_B.csv", {Intestazione22.toLower(), riga("SOMBREL_SPA", "PAVIA", 3)});
    scrivi("REPORT_C.csv", {Intestazione22, riga("SOMBREL_SPA", "PAVIA", 4)});
    frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL w;
    // The window makes the archive folder itself on opening: scrivi created AVVISI and nothing
    // below it.
    EXPECT_TRUE(QDir(cartella_.path() + "/AVVISI/BACKUP").exists());
    ASSERT_EQ(w.lfileAvvisi->count(), 3);

    w.ccaricamentoUtentidaFile_Click();
    EXPECT_TRUE(port.saw("!", "non è stato selezionato alcun file dalla lsita!.\n Prego selezionarne almeno uno"));
    port.clear();
    w.lfileAvvisi->item(0)->setCheckState(Qt::Checked);
    w.lfileAvvisi->item(1)->setCheckState(Qt::Checked);
    w.ccaricamentoUtentidaFile_Click();
    EXPECT_TRUE(port.saw("", "Creato file con utenti scartati per assenza contatto: ")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "non è valido!"));
    // One sequence out of four: 2 was set aside for want of a contact, 3 sits in the refused file
    // and 4 in the file not ticked.
    EXPECT_EQ(q("select group_concat(sequenza) from avvisi_consumi_anomali"), "1");
    // The loaded file is archived; the refused one stays to be mended, the unticked one waits.
    EXPECT_EQ(QDir(cartella_.path() + "/AVVISI/BACKUP").entryList({"*_REPORT_A.zip"}, QDir::Files).size(), 1);
    // The list is read again after a load, so the positions shift: REPORT_C moves from index 2 to
    // index 1, which the last part of this test relies on.
    ASSERT_EQ(w.lfileAvvisi->count(), 2);
    EXPECT_EQ(w.lfileAvvisi->item(0)->text(), "REPORT_B.csv");
    EXPECT_EQ(w.lfileAvvisi->item(1)->text(), "REPORT_C.csv");
    EXPECT_EQ(w.lblstato->text(), "Errore caricamento file: REPORT_B.csv");
    zt::salvaSchermata(&w, "frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL_caricamento");

    // A file picked inside the incoming folder is left there.
    port.clear();
    // The answer is set before the click because the file dialog is asked for, and answered,
    // inside the click handler.
    port.answerFile(cartella_.path() + "/AVVISI/REPORT_C.csv");
    w.cCercafile_Click();
    EXPECT_TRUE(QFileInfo::exists(cartella_.path() + "/AVVISI/REPORT_C.csv"));
    EXPECT_EQ(w.lpercorso->text(), "file selezionato: " + cartella_.path() + "/AVVISI/REPORT_C.csv");
    // REPORT_C was listed already; picking it by hand must not add a second entry for it.
    EXPECT_EQ(w.lfileAvvisi->count(), 2);

    // The folder goes first, since a file cannot take the name of a folder that exists. With a
    // plain file called BACKUP, no zip can be created below it.
    QDir(cartella_.path() + "/AVVISI/BACKUP").removeRecursively();
    QFile(cartella_.path() + "/AVVISI/BACKUP").open(QIODevice::WriteOnly); // a file where the folder was
    port.clear();
    // Index 1 is REPORT_C now that REPORT_A has left the list.
    w.lfileAvvisi->item(1)->setCheckState(Qt::Checked);
    w.ccaricamentoUtentidaFile_Click();
    EXPECT_TRUE(port.saw("#", "Errore archiviazione file : REPORT_C.csv")) << port.dump().toStdString();
    EXPECT_TRUE(QFileInfo::exists(cartella_.path() + "/AVVISI/REPORT_C.csv"));
    EXPECT_EQ(q("select group_concat(sequenza) from avvisi_consumi_anomali"), "1")
        << "a file that cannot be archived is not loaded: a second load would find it waiting";
}

// A line refused for its data stays a refused line; a statement the database refuses stores nothing
// of the file, which stays to be loaded again, with no zip and no rejects file, in one box.
TEST_F(FrmGestioneAvvisi, UnaRigaRifiutataAccantoAUnIstruzioneFallitaNonCaricaNulla)
{
    using avvisi_consumi::Intestazione22;
    // Starts from a valid row and spoils its sequence alone, 2 becoming 2B. QString::replace
    // changes nothing when the text is not found, so this relies on RigaAvviso writing work order
    // 40 right before the sequence.
    QString errata = riga("SOMBREL_SPA", "PAVIA", 2);
    errata.replace(";40;2;", ";40;2B;");
    // One file with the three kinds of row: good, refused for its data, and set aside for want of
    // a contact. A failed insert must leave no trace of any of them.
    scrivi("REPORT_A.csv",
           {Intestazione22, riga("SOMBREL_SPA", "PAVIA", 1), errata, riga("SOMBREL_SPA", "PAVIA", 3, "0")});
    frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL w;
    w.lfileAvvisi->item(0)->setCheckState(Qt::Checked);
    {
        // The trigger lasts as long as this block. It has to be gone before the second load below,
        // which expects the same insert to succeed.
        zt::TriggerDiProva t(siteDb(), "avviso_rifiutato",
                             zt::TriggerDiProva::Rifiuta("insert", "avvisi_consumi_anomali"));
        w.ccaricamentoUtentidaFile_Click();
    }
    // A single box: neither the refused line nor the rejects are reported when the whole file is
    // given up.
    EXPECT_EQ(port.messages().size(), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "nessuna riga è stata caricata")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Creato file con utenti scartati"));
    EXPECT_EQ(q("select count(*) from avvisi_consumi_anomali"), "0");
    // The file still waits in the incoming folder, with no zip and no rejects file, so loading it
    // again starts from the same state as the first time.
    EXPECT_TRUE(QFileInfo::exists(cartella_.path() + "/AVVISI/REPORT_A.csv"));
    EXPECT_TRUE(QDir(cartella_.path() + "/AVVISI/BACKUP").entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(cartella_.path() + "/AVVISI/Scartati/SCARTATI_A.csv"));
    EXPECT_EQ(w.lblstato->text(), "Errore caricamento file: REPORT_A.csv");

    // Loaded again with the database answering: the good line in, the refused one told.
    port.clear();
    w.lfileAvvisi->item(0)->setCheckState(Qt::Checked);
    w.ccaricamentoUtentidaFile_Click();
    EXPECT_TRUE(port.saw("!", "riga 3: il campo sequenza")) << port.dump().toStdString();
    // Of the three rows just the first is stored: the second has the bad sequence, the third no
    // contact.
    EXPECT_EQ(q("select group_concat(sequenza) from avvisi_consumi_anomali"), "1");
    EXPECT_FALSE(QFileInfo::exists(cartella_.path() + "/AVVISI/REPORT_A.csv"));
    // The rejects file takes its name from the loaded one, REPORT_A giving SCARTATI_A. It exists
    // here because the third row has modality "0".
    EXPECT_TRUE(QFileInfo::exists(cartella_.path() + "/AVVISI/Scartati/SCARTATI_A.csv"));
}

TEST_F(FrmGestioneAvvisi, CercaECambiaStato)
{
    // The state 'NULL' is quoted, so it is a four-letter text and not an SQL null. The doubled
    // quote stores the firm as O'ALTRA, which a search must be able to quote again.
    exec(siteDb(),
         "insert into avvisi_consumi_anomali (id, nome_ditta, nome_sede, nome_file, lavorazione_id, sequenza, "
         "stato) values (1, 'SOMBREL_SPA', 'PAVIA', 'A.csv', 40, 1, 'NULL'), "
         "(2, 'SOMBREL_SPA', 'PAVIA', 'B.csv', 40, 2, 'DA AVVISARE'), "
         "(3, 'SOMBREL_SPA', 'LODI', 'A.csv', 40, 3, 'NULL'), "
         "(4, 'O''ALTRA', 'LODI', 'A.csv', 40, 4, 'AVVISATO')");
    frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL w;
    // Four rows share two firms, two branches and two file names, and the lists show a repeated
    // value once.
    EXPECT_EQ(w.lstDitte->count(), 2);
    EXPECT_EQ(w.lstSedi->count(), 2);
    EXPECT_EQ(w.lstNomiFile->count(), 2);
    EXPECT_TRUE(w.Option1[3]->isChecked());

    // One search: a null pointer leaves that list with nothing selected, opzione is the index of
    // the state button in Option1, and ids is the expected first column of the grid.
    struct Caso {
        const char *nome;
        const char *ditta, *sede, *file;
        int opzione;
        const char *ids;
    };
    // The criteria narrow one another. LODI with A.csv leaves rows 3 and 4; PAVIA with button 0
    // leaves row 1, because row 2, also of PAVIA, is in state DA AVVISARE.
    const Caso casi[] = {
        {"TUTTI and no list item: the whole table", nullptr, nullptr, nullptr, 3, "1,2,3,4"},
        {"NUL", nullptr, nullptr, nullptr, 0, "1,3"},
        {"DA AVVISARE", nullptr, nullptr, nullptr, 1, "2"},
        {"a firm with a quote, AVVISATO", "O'ALTRA", nullptr, nullptr, 2, "4"},
        {"branch and file", nullptr, "LODI", "A.csv", 3, "3,4"},
        {"branch and state", nullptr, "PAVIA", nullptr, 0, "1"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        // Clears the criteria of the case before. Otherwise the selections would add up and the
        // expected ids would depend on the order of the cases.
        w.Command1_Click();
        if (k.ditta)
            seleziona(w.lstDitte, k.ditta);
        if (k.sede)
            seleziona(w.lstSedi, k.sede);
        if (k.file)
            seleziona(w.lstNomiFile, k.file);
        w.Option1[k.opzione]->setChecked(true);
        w.Command2_Click();
        EXPECT_EQ(ids(w).join(','), k.ids);
    }
    EXPECT_EQ(w.grigliaUtenti->TextMatrix(0, 0), "id");

    // The state options untouched: their warning comes first.
    w.Command1_Click();
    // With no criteria the search brings back the four rows in id order, so that position and id
    // correspond in the steps that follow.
    w.Command2_Click();
    // A row is selected on purpose: the missing state is then the one thing left to complain
    // about. selectRow counts from the first data row, so 1 is the row with id 2.
    w.grigliaUtenti->selectRow(1);
    w.Command5_Click();
    EXPECT_TRUE(port.saw("!", "Pregasi selezionare lo stato che si vuole assegnare!"));
    w.Option2[1]->setChecked(true);
    // The opposite case: a state is chosen and no row is selected.
    w.grigliaUtenti->clearSelection();
    port.clear();
    w.Command5_Click();
    EXPECT_TRUE(port.saw("!", "Non è stato selezionato nemmeno un utente dalla griglia"));
    // The first and third rows (ids 1 and 3) to DA AVVISARE; a No changes nothing.
    w.grigliaUtenti->setSelectionMode(QAbstractItemView::MultiSelection);
    w.grigliaUtenti->selectRow(0);
    w.grigliaUtenti->selectRow(2);
    port.clear();
    // The reply is prepared before the click, since the question is asked and answered while the
    // handler runs.
    port.answerNo();
    w.Command5_Click();
    EXPECT_TRUE(port.saw("?", "Confermi di voler cambiare lo stato in 'DA AVVISARE' alle righe degli utenti "
                              "selezionati?"));
    EXPECT_EQ(q("select group_concat(id order by id) from avvisi_consumi_anomali where stato='DA AVVISARE'"), "2");
    // The selection survives the No, so the same two rows are used again without being picked
    // anew.
    port.answerYes();
    w.Command5_Click();
    EXPECT_TRUE(port.saw("", "Il cambio di stato è avvenuto con successo su 2 righe.")) << port.dump().toStdString();
    // Rows 1 and 3 join row 2, which had this state from the start and is not among the two rows
    // counted in the message.
    EXPECT_EQ(q("select group_concat(id order by id) from avvisi_consumi_anomali where stato='DA AVVISARE'"), "1,2,3");
    EXPECT_EQ(ids(w).join(','), "1,2,3,4") << "searched again";
    w.schede->setCurrentIndex(1);
    zt::salvaSchermata(&w, "frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL_gestione");

    // One row means the headings alone, which the window must treat as an empty grid.
    w.grigliaUtenti->setRows(1);
    port.clear();
    w.Command5_Click();
    EXPECT_TRUE(port.saw("!", "La griglia è vuota, prego rivedere i criteri di ricerca!"));
}

TEST_F(FrmGestioneAvvisi, LanciaGliAvvisiEPrendeGliEsiti)
{
    // The stub's second argument is the text of its answer. The <br/> in it lets the test see how
    // the window turns the page's markup into a message.
    zt::LocalServer web(zt::testDataPath("fieldwork/avvisi_stub.py"), {"200", "Inviati 2 avvisi<br/>fine"});
    ASSERT_TRUE(web.ok());
    main_prg::ftp_dir = web.url("/");
    frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL w;

    // Without the loads right nothing is asked and no page is called.
    main_prg::ModalitaAccesso = 1;
    main_prg::PermessiUtilizzatore = {};
    w.cLanciaAvvisi_Click();
    EXPECT_TRUE(port.saw("#", "Accesso Negato")) << port.dump().toStdString();
    platform::HttpClient client;
    // An empty text means that the page was not called. Asking the stub for /requests leaves no
    // entry of its own, as the same check after the No still finds nothing.
    EXPECT_EQ(QString::fromUtf8(client.get(web.url("/requests")).body), "");
    main_prg::PermessiUtilizzatore.carichi = true;
    port.clear();
    port.answerNo();
    w.cLanciaAvvisi_Click();
    EXPECT_EQ(QString::fromUtf8(client.get(web.url("/requests")).body), "");
    port.answerYes();
    w.cLanciaAvvisi_Click();
    // The line break of the answer is shown as a comma and two spaces.
    EXPECT_TRUE(port.saw("", "Inviati 2 avvisi,  fine")) << port.dump().toStdString();
    // The whole log is compared, so this also proves that one launch makes one call, after a
    // refusal and a No that made none.
    EXPECT_EQ(QString::fromUtf8(client.get(web.url("/requests")).body),
              "/preavvisi/invio_avvisi_consumi_anomali_sombrel.php?stato=2");

    // The first argument is the same as before and the text alone differs, so the failure has to
    // be recognised from what the page says.
    zt::LocalServer errato(zt::testDataPath("fieldwork/avvisi_stub.py"), {"200", "Errore: database"});
    ASSERT_TRUE(errato.ok());
    main_prg::ftp_dir = errato.url("/");
    port.clear();
    port.answerYes();
    w.cLanciaAvvisi_Click();
    EXPECT_TRUE(port.saw("#", "Errore imprevisto"));

    // The outcomes: only a waiting notice that went out and has an outcome with state and time.
    port.clear();
    w.cAggiornaEsitiAvvisi_Click();
    EXPECT_TRUE(port.saw("", "Non sono stati trovati nuovi esiti di avvisi."));
    // Notice 2 has an empty contact result and notice 5 is not in the waiting state; both get a
    // complete outcome below and must still be passed over.
    exec(siteDb(), "insert into avvisi_consumi_anomali (id, lavorazione_id, sequenza, stato, esito_contatto) values "
                   "(1, 40, 1, 'DA AVVISARE', 'inviato'), (2, 40, 2, 'DA AVVISARE', ''), "
                   "(3, 40, 3, 'DA AVVISARE', 'inviato'), (4, 40, 4, 'DA AVVISARE', 'inviato'), "
                   "(5, 40, 5, 'NULL', 'inviato')");
    // Notice 1 is the one complete match. The outcome of 3 has no time, and that of 4 belongs to
    // work order 41 while the notice is of 40.
    exec(siteDb(), "insert into esito_avvisi_consumi_anomali_sombrel (id_avviso, lavorazione_id, data_ora_effettiva, "
                   "stato) values (1, 40, '2025-03-01 10:00', 'OK'), (2, 40, '2025-03-01', 'OK'), "
                   "(3, 40, '', 'OK'), (4, 41, '2025-03-01', 'OK'), (5, 40, '2025-03-01', 'OK')");
    exec(siteDb(), "delete from esito_avvisi_consumi_anomali");
    // This would complete notice 3 if the window read this table as well, and the count would then
    // be 2 instead of 1.
    exec(siteDb(), "insert into esito_avvisi_consumi_anomali (id_avviso, lavorazione_id, data_ora_effettiva, stato) "
                   "values (3, 40, '2025-03-01', 'OK')");
    port.clear();
    w.cAggiornaEsitiAvvisi_Click();
    EXPECT_TRUE(port.saw("", "L'aggiornamento è avvenuto con successo su 1 avvisi.")) << port.dump().toStdString();
    EXPECT_EQ(q("select group_concat(id) from avvisi_consumi_anomali where stato='AVVISATO'"), "1")
        << "the other installations' outcome table is not this one's";
}

// A load that did not register stops the files ticked after it: they wait, told by name.
TEST_F(FrmGestioneAvvisi, UnCaricamentoNonRegistratoFermaIFileDopo)
{
    using avvisi_consumi::Intestazione22;
    // The row with modality "0" is essential: it gives the load a rejects file to write, and that
    // is the step that the folder of the same name blocks.
    scrivi("REPORT_A.csv", {Intestazione22, riga("SOMBREL_SPA", "PAVIA", 1), riga("SOMBREL_SPA", "PAVIA", 2, "0")});
    scrivi("REPORT_B.csv", {Intestazione22, riga("SOMBREL_SPA", "PAVIA", 3)});
    // A folder where REPORT_A's rejects file goes: its load cannot be registered.
    ASSERT_TRUE(QDir().mkpath(cartella_.path() + "/AVVISI/Scartati/SCARTATI_A.csv"));
    frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL w;
    ASSERT_EQ(w.lfileAvvisi->count(), 2);
    w.lfileAvvisi->item(0)->setCheckState(Qt::Checked);
    w.lfileAvvisi->item(1)->setCheckState(Qt::Checked);
    w.ccaricamentoUtentidaFile_Click();
    // One box covers both the failed load and the files that were not tried.
    EXPECT_EQ(port.messages().size(), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "Non sono stati caricati neppure: REPORT_B.csv")) << port.dump().toStdString();
    // Sequence 1 was a good row, yet it is not kept either: the load counts as a whole, rejects
    // file included.
    EXPECT_EQ(q("select count(*) from avvisi_consumi_anomali"), "0");
    EXPECT_TRUE(QFileInfo::exists(cartella_.path() + "/AVVISI/REPORT_A.csv"));
    EXPECT_TRUE(QFileInfo::exists(cartella_.path() + "/AVVISI/REPORT_B.csv"));
    EXPECT_TRUE(QDir(cartella_.path() + "/AVVISI/BACKUP").entryList(QDir::Files).isEmpty());
}
