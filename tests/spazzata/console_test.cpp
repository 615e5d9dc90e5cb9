// The sweep of the SQL console's buttons that write: a statement kept under a name, the result saved
// as CSV and as an Excel workbook (its statement run again off the window's thread), and the complete
// counting export of a work order typed in place of a statement; and of the service console's one-off
// commands that the other sweeps leave: the shipped readings taken back from a shipment's file, the
// house numbers split from the addresses, the export of a work order's readings for the XML file, the
// carry-over table cleaned of its older rows, filled again from a history table and read back into a
// work order's readings, and the correction marker covered in a work order's extra.
// fette: 1

#include "BottoneServizio.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/Spazzata.h"
#include "tools/service/frm_Query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using zt::spazzata::Ambiente;

// Readings shared by the console's button runs: work order 741 has two and 742 one. The `if not
// exists` clauses let the column and the table be asked for even where the schema already has
// them.
void letture(Ambiente &a)
{
    a.exec(a.sede(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
    a.exec(a.sede(), "create table if not exists ripassi (ripasso_id bigint unsigned not null auto_increment "
                     "primary key, ripasso_stato varchar(3) null, ripasso_sequenza mediumint unsigned not null "
                     "default 0, ripasso_1_data varchar(10) not null default '', ripasso_1_ora varchar(8) not "
                     "null default '', ripasso_2_data varchar(10) not null default '', ripasso_2_ora varchar(8) "
                     "not null default '', ripasso_lavorazione_id double unsigned default 0)");
    a.exec(a.sede(), "insert into letture (lavorazione_id, progressivo, sequenza, stato, utente, lettura) values "
                     "(70, 741, 1, 'LET', 'ROSSI', '120'), (70, 741, 2, 'SEL', 'VERDI', ''), "
                     "(71, 742, 1, 'LET', 'NERI', '80')");
    // Tied to the second reading of 741 by lavorazione_id 70 and sequenza 2, the one in state
    // 'SEL' with no figure read.
    a.exec(a.sede(), "insert into ripassi (ripasso_stato, ripasso_sequenza, ripasso_1_data, ripasso_lavorazione_id) "
                     "values ('SEC', 2, '02/05/2023', 70)");
    // `replace` overwrites a row that has the same key, where a plain insert would stop on the
    // duplicate.
    a.exec(a.main(), "replace into ente (ente_id, ente_nome) values (5, 'ACQUE VOBY')");
}

// One button of the console, pressed as the operator presses it, on a window whose grid holds the
// result of `sql` (run before the run, not counted).
class BottoneQuery : public zt::spazzata::Corsa {
public:
    // `fai` queues the answers and presses the button, `controlla` judges the clean run. An empty
    // `sql` means that no query is run beforehand, for the buttons that start from text typed in
    // the box.
    BottoneQuery(QString nome, QString sql, std::function<void(Ambiente &, frm_Query &)> fai,
                 std::function<void(Ambiente &)> controlla, bool unaCorsa = true)
        : nome_(std::move(nome)), sql_(std::move(sql)), fai_(std::move(fai)), controlla_(std::move(controlla)),
          unaCorsa_(unaCorsa)
    {}
    ~BottoneQuery() override { w_.reset(); }

    QString nome() const override { return "console_" + nome_; }
    bool unaCorsa() const override { return unaCorsa_; }
    void prepara(Ambiente &a) override
    {
        letture(a);
        QDir().mkpath(a.cartella() + "/query");
        QDir().mkpath(a.cartella() + "/uscita");
    }
    // Gives each run a fresh window: the old one is destroyed first, and the globals are set
    // before the new one is built, so that its constructor already finds them.
    void riprendi(Ambiente &a) override
    {
        w_.reset();
        main_prg::Sede_id = "1";
        main_prg::DirQuery = a.cartella() + "/query/";
        main_prg::DirOUT = a.cartella() + "/uscita";
        PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
        w_ = std::make_unique<frm_Query>();
        w_->show();
        if (sql_.isEmpty())
            return;
        w_->tQuery->setPlainText(sql_);
        w_->btQuery->click();
        // The click returns while the query is still running. qWaitFor keeps the event loop
        // turning until it ends, for 20 seconds at most; without the wait the button under test
        // would be pressed with the query in progress and the grid not yet filled.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !w_->InCorso(); }, 20000)) << "la query è ancora in corso";
    }
    void esegui(Ambiente &a) override
    {
        // Clears what the opening query left in the port, so that the checks see only this press.
        // It has to come before `fai_`, which queues its own answers there.
        a.porta.clear();
        fai_(a, *w_);
        // The saves and the counting go on after their click has returned, so the run ends only
        // when the window is idle again; otherwise the checks could look for a file still being
        // written.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !w_->InCorso(); }, 60000)) << "la query è ancora in corso";
    }
    void controllaPulito(Ambiente &a) override { controlla_(a); }

private:
    QString nome_, sql_;
    std::function<void(Ambiente &, frm_Query &)> fai_;
    std::function<void(Ambiente &)> controlla_;
    bool unaCorsa_;
    std::unique_ptr<frm_Query> w_;
};

std::unique_ptr<zt::spazzata::Corsa> salvaQuery()
{
    return std::make_unique<BottoneQuery>(
        "salva_query", QString(),
        [](Ambiente &a, frm_Query &w) {
            // The text has a parameter sign, a hash and a line break in it, but the checks look
            // only at the message and at the file. The name typed becomes the file's name as it
            // is, with no extension: `query/letture del giro`.
            w.tQuery->setPlainText("select @a\r\n#x from letture");
            a.porta.answerInput("letture del giro");
            w.cSalvaQuery->click();
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Query salvata con successo")) << a.porta.dump().toStdString();
            EXPECT_TRUE(QFile::exists(a.cartella() + "/query/letture del giro"));
        });
}

// A save's statement runs off the window's thread, on the console's own connection, outside any run:
// its failure, and its file's, are told by the window's box.
std::unique_ptr<zt::spazzata::Corsa> salvaGriglia(const QString &nome, const char *bottone, const QString &file)
{
    // Ordered by id, so that the grid has the same rows in the same order at each run. `bottone`
    // is captured as a bare pointer and used later, when the run is made: callers must pass a
    // string that outlives it, such as a literal.
    return std::make_unique<BottoneQuery>(
        nome, "select progressivo, sequenza, utente, lettura from letture order by id",
        [bottone, file](Ambiente &a, frm_Query &w) {
            a.porta.answerFile(a.cartella() + "/uscita/" + file);
            // Found by object name and type: findChild gives null when no QPushButton has that
            // name, so a button renamed in the window must be renamed in the callers too.
            w.findChild<QPushButton *>(bottone)->click();
        },
        [file](Ambiente &a) {
            EXPECT_TRUE(QFile::exists(a.cartella() + "/uscita/" + file)) << a.porta.dump().toStdString();
        },
        false);
}

std::unique_ptr<zt::spazzata::Corsa> conteggiCompleti()
{
    return std::make_unique<BottoneQuery>(
        "conteggi_globali_completo", QString(),
        [](Ambiente &a, frm_Query &w) {
            // A keyword, not SQL: the window's ordinary query button takes it and then asks for
            // the work order and for the file to write. 741 is the work order of the two readings
            // made by letture().
            w.tQuery->setPlainText("QUERY_VOBY_CONTEGGI_GLOBALI_COMPLETO");
            a.porta.answerInput("741").answerFile(a.cartella() + "/uscita/conteggi.csv");
            w.btQuery->click();
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Query Conclusa")) << a.porta.dump().toStdString();
            EXPECT_TRUE(QFile::exists(a.cartella() + "/uscita/conteggi.csv"));
        });
}

// A one-off command of the service console, its settings and readings made before the runs.
std::unique_ptr<zt::spazzata::BottoneServizio>
unaTantum(const QString &nome, const QString &bottone, std::function<void(Ambiente &)> prepara,
          std::function<void(Ambiente &)> controlla,
          std::function<void(Ambiente &, frm_FunzioniDiServizio &)> prima = {})
{
    // The settings are written for every command, whichever of them it reads, and before the
    // command's own preparation, which can therefore change them. The result keeps its own type
    // rather than Corsa, so that a caller can still adjust it, as ripopolaTrasporto() does.
    return std::make_unique<zt::spazzata::BottoneServizio>(
        "servizio_" + nome, bottone,
        [prepara = std::move(prepara)](Ambiente &a) {
            const auto imposta = [](const char *chiave, const QString &valore) {
                main_prg::SalvaImpostazione(main_prg::AppWorkstation, "SERVIZIO", chiave, valore);
            };
            // These values go with the data of the single runs: 733, 660 and 11 are the
            // `progressivo` of the readings inserted by lettureSpe(), civici() and cuvelsto(), and
            // the two paths are those that lettureSpe() writes and cuvelsto() looks for. Change
            // them together.
            imposta("FileSpedizioneSpe", a.cartella() + "/invio.txt");
            imposta("LavorazioneSpe", "733");
            imposta("LavorazioneCivici", "660");
            imposta("FileCuvelsto", a.cartella() + "/cuvelsto.txt");
            imposta("LavorazioneCuvelsto", "11");
            prepara(a);
        },
        std::move(prima), std::move(controlla));
}

void scegliLavorazione(frm_FunzioniDiServizio &w, const QString &voce)
{
    auto *lavorazioni = w.findChild<QComboBox *>("cRecLav");
    // Emptied first, so that the entry added is the only one and index 0 is surely it, whatever
    // the window had loaded.
    lavorazioni->clear();
    lavorazioni->addItem(voce);
    lavorazioni->setCurrentIndex(0);
}

std::unique_ptr<zt::spazzata::Corsa> lettureSpe()
{
    return unaTantum(
        "letture_spe", "Command1",
        [](Ambiente &a) {
            QFile invio(a.cartella() + "/invio.txt");
            ASSERT_TRUE(invio.open(QIODevice::WriteOnly));
            // The fifth field is the one matched with `pdr`: 100 and 101 are in the file and go
            // from 'LET' to 'SPE', while 102 is not and stays 'LET'.
            invio.write("a|b|c|d|100\r\na|b|c|d|101\r\n");
            invio.close();
            a.exec(a.sede(), "insert into letture (progressivo, pdr, stato, codice_utente, lettura) values "
                             "(733, '100', 'LET', '1', '1'), (733, '101', 'LET', '2', '2'), (733, '102', 'LET', '3', "
                             "'3')");
        },
        [](Ambiente &a) {
            // Reads the whole table with no filter on the work order, so readings left by anything
            // else would break the comparison.
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(pdr, ':', stato) order by pdr) from letture"),
                      "100:SPE,101:SPE,102:LET");
        });
}

std::unique_ptr<zt::spazzata::Corsa> civici()
{
    return unaTantum(
        "civici_da_indirizzi", "Command11",
        [](Ambiente &a) {
            // The first address carries its number and has an empty `civico`: 'VIA PO N. 3'
            // becomes 'VIA PO' and '3'. The second already has its 5 apart and must come out
            // unchanged.
            a.exec(a.sede(), "insert into letture (progressivo, sequenza, stato, indirizzo, civico) values "
                             "(660, 1, 'LET', 'VIA PO N. 3', ''), (660, 2, 'LET', 'VIA PO', '5')");
        },
        [](Ambiente &a) {
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(indirizzo, '/', civico) order by sequenza) from "
                                         "letture"),
                      "VIA PO/3,VIA PO/5");
        });
}

std::unique_ptr<zt::spazzata::Corsa> cuvelsto()
{
    return unaTantum(
        "esportazione_xml", "Command8",
        [](Ambiente &a) {
            a.exec(a.sede(), "insert into letture (progressivo, sequenza, stato, codice_utente, lettura) values "
                             "(11, 1, 'LET', '3', '3')");
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "FINITO!")) << a.porta.dump().toStdString();
            EXPECT_TRUE(QFile::exists(a.cartella() + "/cuvelsto.txt"));
        });
}

std::unique_ptr<zt::spazzata::Corsa> ripulisciTrasporto()
{
    return unaTantum(
        "ripulisci_trasporto_dati", "btRipulisciTrasportoDati",
        [](Ambiente &a) {
            // The highest id stays for each pair of pdr and codice_ente: of 1 and 2 (10, 4) stays
            // 2, of 4 and 5 (0, 4) stays 5, while 3 and 6 are alone in theirs. Rows 7 and 8 have a
            // null pdr, which SQL's `=` never matches, yet they count as one pair too and 8 stays.
            a.exec(a.sede(), "insert into trasporto_dati (id, pdr, codice_ente) values (1, 10, 4), (2, 10, 4), "
                             "(3, 10, 5), (4, 0, 4), (5, 0, 4), (6, 20, 4), (7, null, 4), (8, null, 4)");
        },
        [](Ambiente &a) {
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(id order by id) from trasporto_dati"), "2,3,5,6,8");
        });
}

std::unique_ptr<zt::spazzata::Corsa> eliminaCorrezione()
{
    return unaTantum(
        "elimina_correzione", "btEliminaCorrezione",
        [](Ambiente &a) {
            a.exec(a.sede(), "insert into letture (progressivo, sequenza, extra) values (5, 1, 'AB Correzione M/C'), "
                             "(5, 2, 'niente'), (6, 1, 'X Correzione M/C')");
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Modificati 1 record")) << a.porta.dump().toStdString();
            // The marker is covered in place and keeps its length: 'Cor' becomes '###' and the
            // last 'C' becomes '#'. The same marker in work order 6 stays, as only 5 is chosen,
            // and 'niente' is not counted among the records changed.
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(extra order by progressivo, sequenza) from letture"),
                      "AB ###rezione M/#,niente,X Correzione M/C");
        },
        [](Ambiente &, frm_FunzioniDiServizio &w) { scegliLavorazione(w, "000005-GIRO"); });
}

std::unique_ptr<zt::spazzata::Corsa> recuperaDalTrasporto()
{
    return unaTantum(
        "recupera_da_trasporto_dati", "btRecuperaDaTrasportoDati",
        [](Ambiente &a) {
            // Point 10 has two rows and the later one counts, so its reading is 150 and not 100. A
            // locazione_nuova other than zero wins over locazione (7 over 3); where it is 0 the
            // old one is taken (5 for point 20). For acc the result is the 'S' of the old column,
            // not the 'X' of the new.
            a.exec(a.sede(), "insert into trasporto_dati (id, pdr, codice_ente, lettura, acc, acc_nuova, locazione, "
                             "locazione_nuova, latitudine, longitudine) values "
                             "(1, 10, 4, '100', 'S', 'A', 3, 0, '45,1', '11,1'), "
                             "(2, 10, 4, '150', 'S', 'X', 3, 7, '45,2', '11,2'), "
                             "(4, 20, 4, '300', 'N', '', 5, 0, '46', '12')");
            a.exec(a.sede(), "insert into letture (id, progressivo, pdr, codice_ente, stato, lettura_precedente_ente, "
                             "acc, locazione, latitudine, longitudine) values "
                             "(1, 8, 10, 4, 'NUL', '', '', 0, '', ''), (2, 8, 20, 4, 'LET', '', '', 0, '', ''), "
                             "(4, 9, 10, 4, 'NUL', '', '', 0, '', '')");
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Processo concluso")) << a.porta.dump().toStdString();
            // Reading 4 has the same point as reading 1 but belongs to work order 9, which is not
            // chosen, so it keeps its empty fields. concat_ws skips nulls but not empty strings,
            // so '4:::0' also tells that they are still empty and not null.
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat_ws(':', id, lettura_precedente_ente, acc, "
                                         "locazione) order by id) from letture"),
                      "1:150:S:7,2:300:N:5,4:::0");
        },
        [](Ambiente &, frm_FunzioniDiServizio &w) {
            scegliLavorazione(w, "000008-GIRO");
            for (const char *spunta : {"cRecPre", "cRecAcc", "cRecLoc"})
                w.findChild<QCheckBox *>(spunta)->setChecked(true);
        });
}

// One transaction a work order: a failed one stops the run, whose closing says how many were filled.
std::unique_ptr<zt::spazzata::Corsa> ripopolaTrasporto()
{
    auto corsa = unaTantum(
        "ripopola_trasporto_dati", "btRipopolaTRasportoDati",
        [](Ambiente &a) {
            a.exec(a.sede(), "create table if not exists storico_ripopola like letture");
            // Point 10 is in work orders 1 and 2, and the later figure, 200, is the one that
            // remains. The row of ente 5 must not be taken, since ente 4 is the one chosen in the
            // window.
            a.exec(a.sede(), "insert into storico_ripopola (progressivo, pdr, codice_ente, stato, lettura) values "
                             "(1, 10, 4, 'SPE', '100'), (2, 10, 4, 'SPE', '200'), (2, 30, 5, 'SPE', '999')");
            a.exec(a.sede(), "insert into trasporto_dati (pdr, codice_ente, lettura, stato) values "
                             "(10, 4, 'vecchia', 'SPE'), (10, 5, 'altro ente', 'SPE')");
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Processo concluso")) << a.porta.dump().toStdString();
            // The row of ente 5 is left alone and keeps its lower id, so it comes first;
            // 'vecchia', of ente 4, is gone and the row filled from the history follows.
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat_ws(':', pdr, codice_ente, lettura) order by id) "
                                         "from trasporto_dati"),
                      "10:5:altro ente,10:4:200");
        },
        [](Ambiente &a, frm_FunzioniDiServizio &w) {
            w.findChild<QLineEdit *>("tTabellaOrigine")->setText("storico_ripopola");
            // Starting from 1 takes in both work orders of the history, so the run goes through
            // more than one transaction.
            w.findChild<QLineEdit *>("tLavPartenza")->setText("1");
            QComboBox *enti = w.findChild<QComboBox *>("cEnti");
            enti->clear();
            enti->addItem("    4 - ACQUE");
            enti->setCurrentIndex(0);
            a.porta.answerYes();
        });
    // Called while the pointer still has its own type; the return then turns it into a pointer to
    // Corsa.
    corsa->perLavorazione();
    return corsa;
}

TEST(SpazzataConsole, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(salvaQuery());
    corse.push_back(salvaGriglia("csv", "btCsv", "griglia.csv"));
    corse.push_back(salvaGriglia("excel", "btEsporta", "griglia.xls"));
    corse.push_back(conteggiCompleti());
    corse.push_back(lettureSpe());
    corse.push_back(civici());
    corse.push_back(cuvelsto());
    corse.push_back(ripulisciTrasporto());
    corse.push_back(eliminaCorrezione());
    corse.push_back(recuperaDalTrasporto());
    corse.push_back(ripopolaTrasporto());
    // The runs are held by unique_ptr and cannot be copied, so the vector is handed over whole and
    // is not to be used afterwards.
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
