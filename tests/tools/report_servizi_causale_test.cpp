// DULM's report of services by cause: the shipped readings of one cause, their photo addresses from a
// loopback back end (only a named ".jpg" of an answered page), the workbook read back cell by cell.

#include "import/FixtureLettore.h"
#include "support/CasiGolden.h"
#include "support/ConnessioniLette.h"
#include "support/LocalServer.h"
#include "support/LogCatturato.h"

#include "platform/Http.h"
#include "platform/Spreadsheet.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "tools/reports/Report_Servizi_Causale.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace servizi_causale;

namespace {

// Asks the stub server for its own list of the requests it received and gives each as
// "path?query", in order of arrival. A test can then compare both which pages were asked for and
// in what sequence.
QStringList richieste(const zt::LocalServer &web)
{
    platform::HttpClient c;
    QStringList out;
    for (const QJsonValue &v : QJsonDocument::fromJson(c.get(web.url("/requests")).body).array())
        out << v["path"].toString() + "?" + v["query"].toString();
    return out;
}

} // namespace

// Checks the report's text helpers alone, without database or server.
TEST(ServiziCausale, CodesCellsAndNames)
{
    // Codes must match exactly: a small "a" or a blank before "A" gives an empty cell, not a
    // guess.
    const std::pair<QString, QString> accessi[] = {{"A", "ACCESSIBILE"},
                                                   {"N", "NON ACCESSIBILE"},
                                                   {"P", "PARZIALMENTE ACCESSIBILE"},
                                                   {"a", ""},
                                                   {"X", ""},
                                                   {" A", ""},
                                                   {"", ""}};
    for (const auto &[codice, testo] : accessi)
        EXPECT_EQ(Accessibilita(codice), testo) << codice.toStdString();
    const std::pair<QString, QString> stati[] = {{"A", "ATTIVO"}, {"C", "CHIUSO"}, {"c", ""}, {"N", ""}};
    for (const auto &[codice, testo] : stati)
        EXPECT_EQ(StatoContatore(codice), testo) << codice.toStdString();

    // The blanks around a name are ignored when looking for ".jpg" but kept in the cell, so "
    // lav/1_1.jpg " becomes "B/  lav/1_1.jpg ". A capital ".JPG" does not count as a photo.
    const std::pair<QString, QString> risposte[] = {{"lav/1_1.jpg", "B/lav/1_1.jpg"},
                                                    {"  lav/1_1.jpg ", "B/  lav/1_1.jpg "},
                                                    {"lav/1_1.JPG", ""},
                                                    {"   ", ""},
                                                    {"", ""},
                                                    {"Nessuna foto", ""}};
    for (const auto &[risposta, attesa] : risposte)
        EXPECT_EQ(CellaFoto("B/", risposta), attesa) << risposta.toStdString();

    // "/" becomes "-", while blanks, backslashes and the signs :*?"<>| each become "_". With no
    // separator left, the description stays one file name: "A/B C" gives "A-B_C". Dots and
    // accented letters are kept.
    const std::pair<QString, QString> nomi[] = {
        {"Mancata lettura", "Report_estrazione_servizi_con_causale_Mancata_lettura.xlsx"},
        {"A/B C", "Report_estrazione_servizi_con_causale_A-B_C.xlsx"},
        {"x\\..\\y:*?\"<>|", "Report_estrazione_servizi_con_causale_x_.._y_______.xlsx"},
        {"àè", "Report_estrazione_servizi_con_causale_àè.xlsx"},
    };
    for (const auto &[descrizione, nome] : nomi)
        EXPECT_EQ(NomeFileProposto(descrizione), nome) << descrizione.toStdString();

    // A branch name with blanks and a code with "&" stay values of their own keys.
    EXPECT_EQ(IndirizzoNomeFoto("http://h/", "58", "7", 2, "DULM&X", "Sede Uno"),
              "http://h/get_nomefoto_ftp.php?progressivo=58&sequenza=7&id_foto=2&w=&h=&azienda=DULM%26X&sede="
              "Sede%20Uno&cartellafoto=");
}

// Fixture with readings chosen so that each one tests a condition of the report's selection, plus
// the settings from which the photo addresses are built.
class ServiziCausaleDb : public zt::LettoreDbTest {
protected:
    void SetUp() override
    {
        zt::LettoreDbTest::SetUp();
        Registra();
        exec(siteDb(), "delete from letture");
        // For cause M in work order 3 only the first three rows qualify. Row 1 has M in both segn1
        // and segn2 and must still appear once; row 4 has it only in segn3; rows 5 and 6 are not
        // at SPE; row 7 belongs to work order 4.
        exec(siteDb(),
             "insert into letture (id, lavorazione_id, progressivo, sequenza, stato, segn1, segn2, segn3, "
             "codice_utente, matricola, matricola_contatore_padre, acc, acc_nuova, stato_contatore, "
             "contatto_preavviso, comune, localita, indirizzo, civico, barrato, ubicazione, note) values "
             "(1, 3, 58, 1, 'SPE', 'M', 'M', '', 701, 'M-1', 'P-1', 'A', 'N', 'A', '333 1', 'Dulmo', 'Borgo', "
             "'Via Roma', '1', 'A', 'Cantina', 'nota uno'),"
             "(2, 3, 58, 2, 'SPE', '7', 'M', '', 702, 'M-2', '', 'P', 'p', 'C', '', 'Dulmo', '', 'Via Po', '2', '', "
             "'', ''),"
             "(3, 3, 58, 3, 'SPE', 'M', '', '', 703, 'M-3', '', 'X', '', 'c', '', 'Dulmo', '', 'Via Ro', '3', '', '', "
             "''),"
             "(4, 3, 58, 4, 'SPE', '1', '2', 'M', 704, 'M-4', '', '', '', '', '', '', '', '', '', '', '', ''),"
             "(5, 3, 58, 5, 'LET', 'M', '', '', 705, 'M-5', '', '', '', '', '', '', '', '', '', '', '', ''),"
             "(6, 3, 58, 6, 'SEL', 'M', 'M', '', 706, 'M-6', '', '', '', '', '', '', '', '', '', '', '', ''),"
             "(7, 4, 59, 1, 'SPE', 'M', '', '', 707, 'M-7', '', '', '', '', '', '', '', '', '', '', '', '')");
        main_prg::Azienda = "DULM_TEST";
        // The branch number is held as text and picks the entry of TabellaSedi whose name goes
        // into the photo address.
        main_prg::Sede_id = "2";
        Fuzioni::TabellaSedi[2].sede_nome = "Sede Due";
        main_prg::IdLavorazioneCorrente = "3";
        // A shorter wait for the photo pages during the tests; TearDown sets 15000 again.
        foto::TempoMassimoMs = 2000;
    }
    void TearDown() override
    {
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "DULM_dir_foto", "");
        main_prg::Azienda.clear();
        main_prg::Sede_id.clear();
        main_prg::IdLavorazioneCorrente.clear();
        Fuzioni::TabellaSedi[2] = {};
        foto::TempoMassimoMs = 15000;
        zt::LettoreDbTest::TearDown();
    }
    // Sets the address of the photo back end. An empty string stands for an address that was never
    // set.
    void base(const QString &indirizzo)
    {
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "DULM_dir_foto", indirizzo);
    }
    // Reads the first sheet back as plain text. If the file cannot be read the test fails with the
    // reader's error, and an empty list is returned so that the caller can go on.
    QList<QStringList> letto(const QString &percorso) const
    {
        QString errore;
        const auto celle = platform::spreadsheet::readCells(percorso, 0, &errore);
        EXPECT_TRUE(celle) << errore.toStdString();
        QList<QStringList> righe;
        for (const platform::spreadsheet::CellRow &r : celle.value_or(QList<platform::spreadsheet::CellRow>{})) {
            QStringList testi;
            for (const platform::spreadsheet::Cell &c : r)
                testi << c.text;
            righe << testi;
        }
        return righe;
    }
    QTemporaryDir cartella;
};

// The three readings of the cause, once each, with what each page said; the pages asked in order.
TEST_F(ServiziCausaleDb, TheShippedReadingsOfTheCauseWithTheirPhotos)
{
    // Each entry is reading/photo=status:body. 2/2 names a proper ".jpg" but comes with status
    // 500, so its name must not be used; 2/1 holds only blanks, and 1/3 ends in capitals.
    zt::LocalServer web(zt::testDataPath("tools/strumenti_web_stub.py"),
                        {"nome/1/1=200:lav/1_1.jpg", "nome/1/2=200:  lav/1_2.jpg  ", "nome/1/3=200:LAV/1_3.JPG",
                         "nome/2/1=200:   ", "nome/2/2=500:lav/2_2.jpg", "nome/2/3=200:html", "nome/3/1=404:x.jpg"});
    ASSERT_TRUE(web.ok()) << web.error().toStdString();
    // Given without a final slash, while the pages and cells expected below have one: the report
    // must add it.
    base(web.url("/dulm/ZUX_4"));
    const QString percorso = cartella.filePath("report.xlsx");
    port.answerFile(percorso);
    zt::LogCatturato log;
    MySql::prova::Osservatore o;
    ASSERT_TRUE(CreaReportServiziPerCausale("M", "Mancata lettura")) << port.dump().toStdString();
    // The readings read whole on the connection of its own before the first page is asked for.
    EXPECT_EQ(zt::ConnessioniLette(o, "Report_Servizi_Causale.cpp"), QStringList{"propria"});
    // The only request is the save dialog, which proposes the name built from the cause's
    // description in the user's home folder.
    EXPECT_EQ(port.requests.size(), 1);
    EXPECT_EQ(port.requests[0].value,
              QDir::home().filePath("Report_estrazione_servizi_con_causale_Mancata_lettura.xlsx"));

    QStringList attese;
    // The expected rows carry "<base>" because the server's address is known only when the test
    // runs.
    for (const QString &riga : zt::RigheDi(zt::testDataPath("tools/casi_strumenti/servizi_causale.txt"))) {
        QString r = riga;
        attese << r.replace("<base>", web.url("/dulm/ZUX_4/"));
    }
    QStringList viste;
    for (QStringList riga : letto(percorso)) {
        // A row read back shorter than the header is filled with empty cells, so that it compares
        // with the expected line column by column.
        while (riga.size() < Intestazioni.size())
            riga << QString();
        viste << riga.join(';');
    }
    EXPECT_EQ(viste, attese);

    QStringList chieste;
    // Three photos for each of three readings make nine pages. All are asked for, so an error on
    // 2/2 or 3/1 must not stop the ones after it.
    for (const char *seq : {"1", "2", "3"})
        for (const char *n : {"1", "2", "3"})
            chieste << QString("/dulm/ZUX_4/get_nomefoto_ftp.php?progressivo=58&sequenza=%1&id_foto=%2&w=&h=&azienda="
                               "DULM_TEST&sede=Sede%20Due&cartellafoto=")
                           .arg(seq, n);
    EXPECT_EQ(richieste(web), chieste);
    // The two pages that answered with an error status are logged, their cells left empty.
    EXPECT_EQ(log.conta("### Report servizi per causale: nome della foto non letto"), 2) << log.testo().toStdString();
}

// No reading of the cause: the header alone is saved and the run succeeds.
TEST_F(ServiziCausaleDb, NoReadingGivesTheHeaderAlone)
{
    // Nothing listens on this port, but with no reading there is no photo page to ask for.
    base("http://127.0.0.1:" + QString::number(zt::unusedPort()) + "/");
    // Chosen without an extension: the report has to add ".xlsx", and the check looks for the file
    // under that name.
    const QString percorso = cartella.filePath("vuoto");
    port.answerFile(percorso);
    ASSERT_TRUE(CreaReportServiziPerCausale("ZZ", "Nessuna"));
    EXPECT_EQ(letto(percorso + ".xlsx"), QList<QStringList>{Intestazioni});
}

// What ends the run unsaved: a cancelled dialog, no address of the back end, a branch outside the
// table, a file that cannot be written. An earlier file at the path stays as it was.
TEST_F(ServiziCausaleDb, WhatEndsTheRunUnsaved)
{
    const QString vecchio = cartella.filePath("vecchio.xlsx");
    ASSERT_TRUE(SalvaTabella({{"VECCHIO"}}, vecchio, nullptr));
    // An address that is set but answers nothing, so the cases using it do not stop for want of an
    // address.
    const QString fermo = "http://127.0.0.1:" + QString::number(zt::unusedPort()) + "/";
    struct Caso {
        const char *nome;
        QString base, sede;
        bool annulla;
        QString file;
        // Text of the last box expected; empty where the run must end without one.
        QString messaggio;
    } casi[] = {
        {"annullato", fermo, "2", true, vecchio, ""},
        {"senza indirizzo", "", "2", false, "",
         "ATTENZIONE! Indirizzo del sito delle foto di DULM non impostato "
         "(PARAMETRI/DULM_dir_foto)"},
        {"sede fuori tabella", fermo, "21", false, "", ""},
        {"sede non numerica", fermo, "x", false, "", ""},
        {"cartella mancante", fermo, "2", false, cartella.filePath("manca/r.xlsx"), ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        base(c.base);
        // "21" lies outside the branch table and "x" is not a number. Both must end the run rather
        // than be used as an index.
        main_prg::Sede_id = c.sede;
        if (c.annulla)
            port.cancel();
        else if (!c.file.isEmpty())
            port.answerFile(c.file);
        EXPECT_FALSE(CreaReportServiziPerCausale("M", "x"));
        EXPECT_EQ(port.lastMessageText(), c.messaggio);
        EXPECT_FALSE(QFile::exists(cartella.filePath("manca/r.xlsx")));
    }
    // Checked after all the cases: the cancelled run, which was pointed at this file, must have
    // left its content alone.
    EXPECT_EQ(letto(vecchio), QList<QStringList>{{"VECCHIO"}});
}

// The console's command 63 reaches the report: picked cause, the saved file, the success box.
TEST_F(ServiziCausaleDb, TheConsoleCommandRunsTheReport)
{
    base("http://127.0.0.1:" + QString::number(zt::unusedPort()) + "/");
    const QString percorso = cartella.filePath("da_console.xlsx");
    port.answerFile(percorso);
    // Goes through the command's name as the console does, passing the code of the cause and then
    // its description.
    EXPECT_TRUE(funzioni_speciali::Chiama("CreaReportServiziPerCausale", {"M", "Mancata lettura"}));
    // The header and the three readings: a back end that cannot be reached costs the photo
    // addresses, not the rows.
    EXPECT_EQ(letto(percorso).size(), 4);
}
