// What the office gives the readers and keeps about them: seal binders, store articles, the meter
// registry loaded from CSV and the SAP replacement log with its extraction.

#include "platform/WriteProbe.h"
#include "platform/gui/FlexGrid.h"
#include "readers/FixtureLetturisti.h"
#include "readers/equipment/Anagrafica_Contatori.h"
#include "readers/equipment/Attrezzature.h"
#include "readers/frm_Attrezzature.h"
#include "support/Schermate.h"

#include "support/StampaQt.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the readers' equipment functions and their four windows against test databases, where
// mainDb() holds readers and clients and siteDb() holds binders, articles, meters and the SAP log.
// A test seeds rows with exec and calls a function that fills the caller's list. It then compares
// that list, or reads the table back with scalar, so a wrong write shows even when the call
// reports success. The last test works the windows through their handlers, with answers queued on
// port before the call that asks.
class AttrezzatureTest : public zt::LetturistiDbTest {
protected:
    QTemporaryDir dir;
    // Writes the bytes unchanged and returns the full path. The QFile closes, and so flushes, when
    // the method returns, before the caller can use the path. Writing a name again replaces its
    // content, which the loop over b.csv needs.
    QString file(const QString &nome, const QByteArray &testo)
    {
        QFile f(dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
        return f.fileName();
    }
};

TEST_F(AttrezzatureTest, RaccoglitoriAssegnatiERitirati)
{
    letturista(12, "ANNA-MARIA", 1, {}, 1, 3);
    letturista(7, "BRUNO", 2, {}, 1, 0); // no device
    exec(mainDb(), "update letturista set user_id=9 where letturista_numero=7");
    QStringList voci;
    ASSERT_TRUE(letturisti::LetturistiFascette(false, voci));
    EXPECT_EQ(voci, QStringList{"12-ANNA-MARIA"});
    // The number ends at the first hyphen. The name has one of its own, and a split at the last
    // would leave 12-ANNA.
    EXPECT_EQ(letturisti::NumeroDaVoce(voci[0]), 12);
    ASSERT_TRUE(letturisti::LetturistiFascette(true, voci)); // with a REST token: readers with a web user
    EXPECT_EQ(voci, QStringList{"7-BRUNO"});

    // R1 has one row held by terminal 7 and one free: one free row is enough to list the binder,
    // and it is listed once. The name with a quote must pass through listing and assigning as
    // plain text.
    exec(siteDb(),
         "insert into fascette (raccoglitore, terminale) values ('R1', 7), ('R1', 0), ('R2', 0), ('O''K', 0)");
    ASSERT_TRUE(letturisti::RaccoglitoriLiberi(voci));
    EXPECT_EQ(voci, QStringList({"O'K", "R1", "R2"}));
    ASSERT_TRUE(letturisti::AssegnaRaccoglitore("R1", 12)); // both rows move
    EXPECT_EQ(scalar(siteDb(), "select group_concat(terminale) from fascette where raccoglitore='R1'"), "12,12");
    ASSERT_TRUE(letturisti::AssegnaRaccoglitore("O'K", 12));
    QList<QStringList> righe;
    ASSERT_TRUE(letturisti::RaccoglitoriDelLetturista(12, righe));
    EXPECT_EQ(righe, (QList<QStringList>{{"12", "O'K"}, {"12", "R1"}}));
    ASSERT_TRUE(letturisti::RitiraRaccoglitore("R1", 12));
    ASSERT_TRUE(letturisti::RaccoglitoriLiberi(voci));
    EXPECT_EQ(voci, QStringList({"R1", "R2"}));
}

TEST_F(AttrezzatureTest, ArticoliDelMagazzino)
{
    exec(mainDb(), "insert into ente (ente_id, ente_nome) values (4, 'ACQUE-NORD')");
    // The descriptions run against the serial numbers, so the expected order M2 (A), M1 (C) shows
    // a sort by description. M3 is held and M4 is another article, hence neither is found.
    exec(siteDb(), "insert into magazzino (matricola, articolo, descrizione, ente_id, terminale, stato) values "
                   "('M1', 'contatore', 'C', 4, 0, ''), ('M2', 'contatore', 'A', 4, 0, ''), ('M3', 'contatore', 'B', "
                   "4, 9, ''), ('M4', 'sigillo', 'D', 4, 0, '')");
    QStringList voci;
    ASSERT_TRUE(letturisti::EntiMagazzino(MySql::DBMain, voci));
    EXPECT_EQ(voci, QStringList{"ACQUE-NORD-4"});
    // Here the number comes after the last hyphen, the reverse of a reader's entry: ACQUE-NORD-4
    // gives 4.
    EXPECT_EQ(letturisti::EnteDaVoce(voci[0]), 4);
    QList<QStringList> righe;
    ASSERT_TRUE(letturisti::ArticoliLiberi(4, "contatore", righe));
    EXPECT_EQ(righe, (QList<QStringList>{{"M2", "A"}, {"M1", "C"}}));
    // M3 is held by reader 9 (a stale grid): it stays there.
    int assegnati = 0;
    ASSERT_TRUE(letturisti::AssegnaArticoli({"M1", "M2", "M3"}, 5, &assegnati));
    // Counts the articles that really moved: three were asked for, M3 was skipped, and the call
    // still returns true.
    EXPECT_EQ(assegnati, 2);
    EXPECT_EQ(scalar(siteDb(), "select terminale from magazzino where matricola='M3'"), "9");
    ASSERT_TRUE(letturisti::ArticoliAssegnati(5, righe));
    EXPECT_EQ(righe, (QList<QStringList>{{"5", "M2", "contatore", "A", ""}, {"5", "M1", "contatore", "C", ""}}));
    // Taking an article back writes the state and keeps the terminal, so M1 stays in the list of
    // reader 5, marked disassegnato.
    ASSERT_TRUE(letturisti::DisassegnaArticolo("M1", 5));
    ASSERT_TRUE(letturisti::DisassegnaArticolo("M1", 5)); // a second time changes nothing
    ASSERT_TRUE(letturisti::ArticoliAssegnati(5, righe));
    EXPECT_EQ(righe.value(1).value(4), "disassegnato");
    EXPECT_EQ(scalar(siteDb(), "select terminale from magazzino where matricola='M1'"), "5");
}

TEST_F(AttrezzatureTest, AnagraficaContatoriDaCsv)
{
    QByteArray testo = "marca;modello;dn;q3;r;matricola;radio;chiave;ddt;data\r\n";
    for (int i = 0; i < 1150; ++i)
        testo += "abc;M" + QByteArray::number(i) + ";15;2,5;100;S" + QByteArray::number(i) + ";R" +
                 QByteArray::number(i) + ";K;D1;05.03.2024\r\n";
    // Bytes e8 and f3 are è and ó in Windows-1252. The brand is stored in upper case, which needs
    // the decoding first, while the model keeps its trailing blank.
    testo += "\xe8k\xf3;Mod ;20;4;80;SX;RX;K;D2;31/12/2023\r\n";
    const letturisti::EsitoContatori e = letturisti::CaricaContatori(file("a.csv", testo));
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.inseriti, 1151);
    EXPECT_EQ(scalar(siteDb(), "select concat(marca,'|',modello,'|',data_ddt) from anagrafica_contatori where "
                               "matricola='SX'"),
              QString::fromUtf8("ÈKÓ|Mod |2023-12-31"));
    EXPECT_EQ(scalar(siteDb(), "select data_ddt from anagrafica_contatori where matricola='S0'"), "2024-03-05");
    // A short line or a date that is no day loads nothing of the file.
    struct Caso {
        QByteArray riga;
        QString motivo;
    } rifiuti[] = {{"a;b;c\r\n", "riga 2: campi insufficienti"},
                   {"\r\n", "riga 2: campi insufficienti"},
                   {"a;b;c;d;e;f;g;h;i;5/3/2024\r\n", "riga 2: data DDT non valida (5/3/2024)"},
                   {"a;b;c;d;e;f;g;h;i;31/02/2024\r\n", "riga 2: data DDT non valida (31/02/2024)"}};
    for (const Caso &c : rifiuti) {
        SCOPED_TRACE(c.motivo.toStdString());
        const auto r =
            letturisti::CaricaContatori(file("b.csv", "h\r\n" + c.riga + "x;y;1;2;3;N1;R;K;D;01/01/2024\r\n"));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.errore, c.motivo);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from anagrafica_contatori"), "1151");
    }
    EXPECT_EQ(letturisti::CaricaContatori(file("c.csv", "solo intestazione\r\n")).inseriti, 0);
    // A bad line after blocks already sent to the database takes them back: still all or nothing.
    QByteArray lungo = "h\n";
    for (int i = 0; i < 1200; ++i)
        lungo += "x;y;1;2;3;L" + QByteArray::number(i) + ";R;K;D;01/01/2024\n";
    lungo += "x;y;1\n";
    const auto tardi = letturisti::CaricaContatori(file("d.csv", lungo));
    EXPECT_FALSE(tardi.ok);
    EXPECT_EQ(tardi.errore, "riga 1202: campi insufficienti");
    EXPECT_EQ(tardi.inseriti, 0);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from anagrafica_contatori"), "1151");

    QList<QStringList> righe;
    ASSERT_TRUE(letturisti::StatisticheContatori(righe));
    EXPECT_EQ(righe.value(0), (QStringList{"ABC", "M0", "15", "1"}));
    ASSERT_TRUE(letturisti::CercaContatori("S5", "R5", righe));
    // Whole values are compared: a match on the beginning would also bring S50 to S59 and S500 to
    // S599, whose radios start with R5 too.
    EXPECT_EQ(righe.size(), 1);
    ASSERT_TRUE(letturisti::CercaContatori("S5", "R6", righe));
    // Both filters must hold: S5 exists, but its radio is R5.
    EXPECT_EQ(righe.size(), 0);
    ASSERT_TRUE(letturisti::CercaContatori(" S5", "", righe)); // blanks count: no trimming
    EXPECT_EQ(righe.size(), 0);
}

TEST_F(AttrezzatureTest, LogSostituzioniSap)
{
    // Rows 1 and 2 share a day and differ in esito, while rows 1 and 3 share the cdl. So the flag
    // takes that day from two rows to one, and C1 finds two rows on different days.
    exec(siteDb(), "insert into log_sostituzioni_zux_sap (id, data, avviso, cdl, esito, message_short, message_full) "
                   "values (1, '2024-03-05 10:00:00', '../AV 1', 'C1', 1, 'ko', 'Città già'), (2, '2024-03-05 "
                   "11:00:00', 'AV2', 'C2', 0, 'ok', 'x'), (3, '2024-03-06 09:00:00', 'AV3', 'C1', 1, 'ko', 'y')");
    QList<QStringList> righe;
    // The returned text is the message, empty on success. The flag alone does not count as a
    // filter.
    EXPECT_EQ(letturisti::FiltraLogSap({"", "", true}, righe), "Attenzione, impostare almento un filtro");
    EXPECT_EQ(letturisti::FiltraLogSap({"", "05/03/2024", true}, righe), "");
    EXPECT_EQ(righe.size(), 1);
    EXPECT_EQ(letturisti::FiltraLogSap({"", "05/03/2024", false}, righe), "");
    EXPECT_EQ(righe.size(), 2);
    EXPECT_EQ(letturisti::FiltraLogSap({"C1", "", true}, righe), "");
    EXPECT_EQ(righe.size(), 2);
    // The quote stays part of the value searched for. If it closed the string, the condition 1=1
    // would match all three rows.
    EXPECT_EQ(letturisti::FiltraLogSap({"C' or 1=1 -- ", "", false}, righe),
              "Attenzione, nessuna utenza soddisfa i criteri di ricerca impostati");
    QString errore;
    const QString f = letturisti::EstraiLogSap("1", dir.path(), &errore);
    ASSERT_FALSE(f.isEmpty()) << errore.toStdString();
    EXPECT_EQ(QFileInfo(f).dir().path(), dir.path()); // the notice number cannot leave the folder
    QFile x(f);
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.readAll(), QByteArray("Citt\xe0 gi\xe0\r\n"));        // Windows-1252
    EXPECT_EQ(letturisti::EstraiLogSap("1", dir.path(), &errore), f); // again: the file is replaced
    {
        // Cut short (a full disk), the file extracted before stays whole.
        platform::writeprobe::Watch w;
        w.shortAt(1);
        EXPECT_TRUE(letturisti::EstraiLogSap("1", dir.path(), &errore).isEmpty());
    }
    EXPECT_EQ(errore, "Impossibile scrivere il file " + f);
    QFile rimasto(f);
    ASSERT_TRUE(rimasto.open(QIODevice::ReadOnly));
    // An extraction that opened the old file for writing would already have emptied it, so new
    // content must not reach this name before it is complete.
    EXPECT_EQ(rimasto.readAll(), QByteArray("Citt\xe0 gi\xe0\r\n"));
    EXPECT_TRUE(letturisti::EstraiLogSap("99", dir.path(), &errore).isEmpty());
}

TEST_F(AttrezzatureTest, FinestreDellaConsole)
{
    letturista(12, "ANNA", 1, {}, 1, 3);
    exec(mainDb(), "insert into ente (ente_id, ente_nome) values (4, 'ACQUE-NORD')");
    exec(siteDb(), "insert into fascette (raccoglitore, terminale) values ('R1', 0), ('R2', 12)");
    exec(siteDb(), "insert into magazzino (matricola, articolo, descrizione, ente_id, terminale, stato) values "
                   "('M1', 'contatore', 'Contatore DN15', 4, 0, ''), ('M2', 'contatore', 'Contatore DN20', 4, 12, "
                   "'disassegnato')");
    exec(siteDb(), "insert into log_sostituzioni_zux_sap (data, avviso, cdl, esito, message_short, message_full) "
                   "values ('2024-03-05 10:00:00', 'AV1', 'C1', 1, 'Matricola non trovata', 'tutto')");

    frm_fascette_letturista f;
    f.Form_Load();
    f.cLetturista->setCurrentIndex(0);
    f.aggiorna_griglia_fascette();
    // Rows() counts the heading: 2 means one binder, R2. Once R1 is assigned it becomes 3.
    ASSERT_EQ(f.grglia_fascette_terminali->Rows(), 2);
    f.cRaccoglitore->setCurrentIndex(f.cRaccoglitore->findText("R1"));
    f.bAssegna_Click();
    EXPECT_TRUE(port.saw("", "Finito"));
    EXPECT_EQ(f.grglia_fascette_terminali->Rows(), 3);
    // Queued before the double click that asks. With No, both binders stay with reader 12.
    port.answerNo();
    f.grglia_fascette_terminali_DblClick(1);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from fascette where terminale=12"), "2");
    zt::salvaSchermata(&f, "frm_fascette_letturista");

    frm_magazzino m;
    m.Form_Load();
    m.cLetturista->setCurrentIndex(0);
    m.aggiorna_griglia_articoli_assegnati();
    // The pink background marks an article in state disassegnato, here M2, the one reader 12
    // holds.
    EXPECT_EQ(m.griglia_articoli_assegnati->CellBackColor(1, 1), QColor(255, 192, 192));
    port.answerYes();
    m.aggiorna_griglia_articoli(); // no filters: the question, nothing listed
    EXPECT_TRUE(port.saw("?", "Obbligatorio indicare tutti i filtri"));
    m.cEnte->setCurrentIndex(0);
    m.cArticolo->setCurrentIndex(0);
    m.aggiorna_griglia_articoli();
    ASSERT_EQ(m.griglia_articoli->Rows(), 2);
    // selectRow numbers the articles from 0 without the heading, so 0 is M1.
    m.griglia_articoli->selectRow(0);
    m.bAssegna_Click();
    EXPECT_EQ(scalar(siteDb(), "select terminale from magazzino where matricola='M1'"), "12");
    EXPECT_EQ(m.griglia_articoli_assegnati->Rows(), 3);
    port.cancel();
    EXPECT_FALSE(m.Command1_Click()); // a cancelled save writes nothing
    zt::salvaSchermata(&m, "frm_magazzino");

    frm_log_zux_sap l;
    l.Text1->setText("05/03/2024");
    l.btApplica_Click();
    ASSERT_EQ(l.Griglia->Rows(), 2);
    main_prg::DirPrg = dir.path() + "/";
    const QString estratto = l.Griglia_DblClick(1);
    EXPECT_EQ(QFileInfo(estratto).fileName(), "AV1.txt");
    zt::salvaSchermata(&l, "frm_log_zux_sap");

    frm_contatori c;
    // The file chooser is answered in advance; the CSV has a heading and one meter.
    port.answerFile(file("n.csv", "h\r\nabc;M;15;2,5;100;S1;R1;K;D;05/03/2024\r\n"));
    c.Command1_Click();
    EXPECT_EQ(c.Label4->text(), "Sono stati caricati 1 nuovi contatori.");
    c.tMatricola->setText("S1");
    c.Filtra_Click();
    EXPECT_EQ(c.Griglia->Rows(), 2);
    c.Command2_Click();
    EXPECT_EQ(c.gStatistiche->Rows(), 2);
    zt::salvaSchermata(&c, "frm_contatori");
}

} // namespace
