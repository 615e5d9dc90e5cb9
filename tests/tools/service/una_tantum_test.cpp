// The console's one-off data jobs on the real database: what each line of the clients' files makes
// of the readings, the lines left out and why, the radio keys kept out of logs, and a failing
// statement that leaves every reading as it was.

#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "support/TriggerDiProva.h"
#include "tools/service/Una_Tantum.h"
#include "tools/service/Una_Tantum_Righe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace servizio;

// ASSERT_TRUE returns from this helper alone, so after a failed open the test goes on with the
// failure recorded. The file is opened without text mode, which keeps \r\n as given, and is closed
// when f goes out of scope, before the caller uses it.
void scrivi(const QString &percorso, const QByteArray &testo)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
}

// Builds a line of the radio file: fields joined by '|', filled with "x" except those at
// zero-based positions 2, 23 and 24. A smaller campi gives a short line, and the two checks keep
// the assignments inside the list.
QString radio(const QString &campo2, const QString &campo23, const QString &campo24 = "K1", int campi = 25)
{
    QStringList c(campi, "x");
    c[2] = campo2;
    if (campi > 23)
        c[23] = campo23;
    if (campi > 24)
        c[24] = campo24;
    return c.join('|');
}

TEST(RigheUnaTantum, RigheDelFileRadio)
{
    using E = RigaRadio::Esito;
    // A line can be valid, skipped without a reason, or refused with one. Leading zeros go, so
    // 00123 becomes 123. A blank user code is skipped, a non-numeric one refused. The word
    // "meccanico" is compared with its case: in lower case the line is skipped, with a capital it
    // is taken as a serial number.
    struct Caso {
        QString riga;
        E esito;
        QString codice, matricola, motivo;
    } casi[] = {
        {radio("00123", "RAD9"), E::Valida, "123", "RAD9", ""},
        {radio("", "RAD9"), E::Saltata, "", "", ""},
        {radio("  ", "RAD9"), E::Saltata, "", "", ""},
        {radio("5", "meccanico"), E::Saltata, "", "", ""},
        {radio("5", "Meccanico"), E::Valida, "5", "Meccanico", ""},
        {radio("5", "RAD9", "", 24), E::Rifiutata, "", "", "meno di 25 campi"},
        {radio("12A", "RAD9"), E::Rifiutata, "", "", "codice utente non numerico"},
        {radio("1 or 1=1", "RAD9"), E::Rifiutata, "", "", "codice utente non numerico"},
        {"", E::Saltata, "", "", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.riga.toStdString());
        const RigaRadio r = LeggiRigaRadio(c.riga);
        EXPECT_EQ(int(r.esito), int(c.esito));
        EXPECT_EQ(r.codiceUtente, c.codice);
        // Skipped and refused lines leave code and serial empty, so no half-read values can be
        // picked up from them.
        EXPECT_EQ(r.matricola, c.matricola);
        EXPECT_EQ(r.motivo, c.motivo);
    }
}

TEST(RigheUnaTantum, RigheInpCiviciERecord)
{
    // Fixed columns: 10 for the user code, 10 for the supply point, 29 that are passed over and 7
    // for the tail, 56 in all. Whatever follows, here "resto", is ignored.
    const QString inp = "0000004711" + QString("  00000815") + QString(29, '-') + "ABC'\\EF" + "resto";
    const RigaInp r = LeggiRigaInp(inp);
    EXPECT_TRUE(r.valida);
    EXPECT_EQ(r.codiceUtente, 4711);
    EXPECT_EQ(r.pdr, 815);
    EXPECT_EQ(r.coda, "ABC'\\EF");
    // One character less than 56 would cut the tail, so the line is not valid.
    EXPECT_FALSE(LeggiRigaInp(inp.left(55)).valida);
    // A user code that is not a number reads as 0.
    EXPECT_EQ(LeggiRigaInp("ABCDEFGHIJ" + inp.mid(10)).codiceUtente, 0);

    // The split is at the first "N." in capitals, and a second one stays in the house number, as
    // in "3 N. 5". Either side may be empty and the split still counts as found. Without the
    // marker both parts come back empty, so trovato has to be looked at before using them.
    struct Caso {
        QString indirizzo;
        bool trovato;
        QString via, civico;
    } casi[] = {
        {"VIA ROMA N. 12", true, "VIA ROMA", "12"},
        {"N. 4", true, "", "4"},
        {"VIA PO N.", true, "VIA PO", ""},
        {"VIA PO N. 3 N. 5", true, "VIA PO", "3 N. 5"},
        {"VIA PO n. 3", false, "", ""},
        {"VIA PO", false, "", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.indirizzo.toStdString());
        const CivicoSeparato s = SeparaCivico(c.indirizzo);
        EXPECT_EQ(s.trovato, c.trovato);
        EXPECT_EQ(s.indirizzo, c.via);
        EXPECT_EQ(s.civico, c.civico);
    }

    // The user code keeps its last eight digits, 1234567890 giving 34567890, or is padded with
    // zeros, 77 giving 00000077. The reading is padded to eight in the same way. A missing date
    // takes no room at all, so that record is ten characters shorter.
    EXPECT_EQ(RecordCuvelsto("1234567890", "01/02/2015", "42"), "0134567890001             0000000001/02/201500000042");
    EXPECT_EQ(RecordCuvelsto("77", QVariant(), ""), "0100000077001             0000000000000000");

    // Slashes, backslashes and colons become underscores, and dots and blanks at the start are
    // dropped, so the result cannot name another folder or a hidden file. It can be empty. Only
    // the first pair spells out its type, because the type of the whole list is deduced from it.
    for (const auto &[campo, nome] : {std::pair<QString, QString>{"ABC-1", "ABC-1"},
                                      {"../../etc/x", "_.._etc_x"},
                                      {"a\\b:c", "a_b_c"},
                                      {" .. ", ""},
                                      {".bashrc", "bashrc"},
                                      {"", ""}}) {
        SCOPED_TRACE(campo.toStdString());
        EXPECT_EQ(NomeFileModulo(campo), nome);
    }
}

// Fixture for the jobs that read or write files. Besides empty tables, each test has its own
// temporary folder, which goes away with the fixture.
class UnaTantum : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // A fatal failure in SetUp skips the test body, so no job runs with file paths in a folder
        // that does not exist.
        ASSERT_TRUE(dir.isValid());
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
    }
    QString letture(const QString &colonne)
    {
        // The id always comes first, so the expected strings tell which reading changed without
        // listing it among the columns.
        return scalar(siteDb(), "select group_concat(concat_ws(':', id, " + colonne +
                                    ") order by id separator ',') from letture");
    }
    QTemporaryDir dir;
};

TEST_F(UnaTantum, LettureSpeDalFileSpedito)
{
    exec(siteDb(), "insert into letture (id, progressivo, pdr, stato, numero_invio) values "
                   "(1, 733, '100', 'LET', 0), (2, 733, '200', 'LET', 0), (3, 734, '100', 'LET', 0), "
                   "(4, 733, '12''3\\\\', 'LET', 0), (5, 733, '', 'LET', 0)");
    ParametriSpe p;
    p.file = dir.filePath("invio.txt");
    // The supply point is the fifth field. In the last line it is also the final one, so the \r\n
    // must be removed before comparing. The line with three fields has none and is passed over.
    scrivi(p.file, "a|b|c|d|100|z\r\n"
                   "a|b|c|d||z\r\n"
                   "a|b|c\r\n"
                   "a|b|c|d|12'3\\\r\n");
    const EsitoUnaTantum e = RecuperaLettureSpe(p);
    EXPECT_TRUE(e.eseguito);
    EXPECT_EQ(e.modificate, 2);
    // Readings 1 and 4 become SPE with dispatch number 1, the two counted in modificate. No order
    // was given, so the default, 733, applies.
    EXPECT_EQ(letture("stato, numero_invio"), "1:SPE:1,2:LET:0,3:LET:0,4:SPE:1,5:LET:0");
    EXPECT_TRUE(port.requests.isEmpty()) << port.dump().toStdString();

    // The readings go back to LET, so a failing run that still changed something would show in the
    // last check.
    exec(siteDb(), "update letture set stato = 'LET', numero_invio = 0");
    p.file = dir.filePath("manca.txt");
    EXPECT_FALSE(RecuperaLettureSpe(p).eseguito);
    EXPECT_TRUE(port.saw("#", "Impossibile leggere il file"));
    // The existing file is put back, leaving the work order as the one thing wrong in the next
    // call.
    p.file = dir.filePath("invio.txt");
    p.lavorazione = "733 or 1=1";
    EXPECT_FALSE(RecuperaLettureSpe(p).eseguito);
    EXPECT_TRUE(port.saw("!", "Dato Errato"));
    EXPECT_EQ(letture("stato"), "1:LET,2:LET,3:LET,4:LET,5:LET");
}

TEST_F(UnaTantum, CiviciFuoriDagliIndirizzi)
{
    exec(siteDb(), "insert into letture (id, progressivo, indirizzo, civico) values "
                   "(1, 660, 'VIA ROMA N. 12', ''), (2, 660, 'VIA PO N. 3', '7'), (3, 660, 'VIA PO n. 5', ''), "
                   "(4, 660, 'N. 4', ''), (5, 661, 'VIA ROMA N. 12', ''), (6, 660, 'VIA D''ORO N. 1''A', ''), "
                   "(7, 660, 'VIA ROMA N.', '')");
    const EsitoUnaTantum e = CiviciDaIndirizzi("660");
    EXPECT_TRUE(e.eseguito);
    // Reading 2 already has number 7 and keeps it, though its address is cut all the same. Reading
    // 3 has a lower-case "n." and stays whole. Reading 4 is left with an empty address. Reading 5
    // is in another order.
    const QString dopo = "1:VIA ROMA:12,2:VIA PO:7,3:VIA PO n. 5:,4::4,5:VIA ROMA N. 12:,6:VIA D'ORO:1'A,7:VIA ROMA:";
    EXPECT_EQ(letture("indirizzo, civico"), dopo);
    // The count adds two kinds of change: three numbers filled in (1, 4, 6) and five addresses
    // shortened (1, 2, 4, 6, 7).
    EXPECT_EQ(e.modificate, 3 + 5);
    const EsitoUnaTantum ancora = CiviciDaIndirizzi("660");
    EXPECT_TRUE(ancora.eseguito);
    // No address of the order holds the marker any more, so a second run finds no rows and cannot
    // damage the first result.
    EXPECT_EQ(ancora.righe, 0);
    EXPECT_EQ(letture("indirizzo, civico"), dopo);
}

TEST_F(UnaTantum, CodaDelRecordDaiFileInp)
{
    // The tail begins after 156 characters of extra. This filler makes the part to be kept
    // recognisable, and the check below shrinks it to an underscore.
    const QString testa(156, 'h');
    // This table ties a file name to its work order: A.inp to 50, B.INP to 51. A file not listed
    // here has no order to write to.
    exec(siteDb(), "insert into caricofile (caricofile_nome, caricofile_progressivo) values ('A.inp', 50), "
                   "('B.INP', 51)");
    exec(siteDb(), "insert into letture (id, progressivo, pdr, codice_utente, extra) values "
                   "(1, 50, '815', '4711', '" +
                       testa + "OLDTAIL'), (2, 50, '816', '4711', '" + testa +
                       "'), "
                       "(3, 51, '9', '1', '" +
                       testa + "X'), (4, 52, '815', '4711', '" + testa + "OLD')");
    // Builds a line of exactly 56 characters when the tail has 7. The user code is padded with
    // zeros and the supply point with blanks, so both must be compared without their padding.
    const auto riga = [](const QString &utente, const QString &pdr, const QString &coda) {
        return (utente.rightJustified(10, '0') + pdr.rightJustified(10, ' ') + QString(29, '-') + coda + "\r\n")
            .toLatin1();
    };
    scrivi(dir.filePath("A.inp"), riga("4711", "000815", "NEW'\\01") + "corta\r\n" + riga("4711", "999", "NOPE000"));
    scrivi(dir.filePath("B.INP"), riga("1", "9", "BBBBBBB"));
    scrivi(dir.filePath("C.inp"), riga("4711", "816", "CCCCCCC"));
    scrivi(dir.filePath("D.txt"), riga("4711", "816", "DDDDDDD"));
    QStringList titoli;
    const EsitoUnaTantum e = CodaExtraDaInp(dir.path(), [&](const QString &t) { titoli << t; });
    EXPECT_TRUE(e.eseguito);
    // Reading 1 loses all of OLDTAIL, and reading 3 grows from one character to seven. Reading 2
    // is named just in C.inp, which was not imported, and in D.txt, which has the wrong extension.
    // Reading 4 matches on user and supply point but belongs to order 52.
    EXPECT_EQ(letture("replace(extra, repeat('h', 156), '_')"), "1:_NEW'\\01,2:_,3:_BBBBBBB,4:_OLD");
    // The title gives the matched lines over the lines processed, both running across files. The
    // short line is not counted, and the line for 999 raises just the second number, hence 1 / 2.
    EXPECT_EQ(titoli, (QStringList{"Lav_50 1 / 1", "Lav_50 1 / 2", "Lav_51 2 / 3"}));
    EXPECT_TRUE(port.saw("", "Processati 3 di cui OK 2")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("", "C.inp: nessun file importato con questo nome"));
    EXPECT_TRUE(port.saw("", "A.inp riga 2: più corta di 56 caratteri"));

    port.clear();
    EXPECT_FALSE(CodaExtraDaInp(dir.filePath("manca"), {}).eseguito);
    EXPECT_TRUE(port.saw("#", "Cartella non trovata"));
}

TEST_F(UnaTantum, RadioDelFileConLaChiaveFuoriDaiLog)
{
    main_prg::DirIN = dir.path() + "/";
    exec(siteDb(), "insert into letture (id, progressivo, codice_utente, matricola_radio, chiave_decriptazione) "
                   "values (1, 90, '123', '', ''), (2, 90, '5', '', ''), (3, 91, '123', '', ''), "
                   "(4, 90, '6', '', '')");
    const QString file = dir.filePath("radio.csv");
    scrivi(file, (radio("00123", "RAD'1", "SEGRETA\\77") + "\n" + radio("5", "meccanico") + "\n" +
                  radio("6", "Meccanico", "K6") + "\n" + radio("7", "R7", "K7", 20) + "\n" + radio("8x", "R8") + "\n" +
                  radio("", "R9"))
                     .toLatin1());

    // Zero and empty stand for no work order chosen. They are refused like text that is not a
    // number.
    for (const QString &lavorazione : {QString("0"), QString(""), QString("90 or 1=1")}) {
        port.clear();
        EXPECT_FALSE(RadioDaFile(lavorazione).eseguito);
        EXPECT_TRUE(port.saw("!", "Lavorazione non selezionata"));
    }
    port.clear();
    port.cancel();
    EXPECT_FALSE(RadioDaFile("90").eseguito);
    EXPECT_TRUE(port.saw("!", "Azione annullata"));

    // Capturing starts before the successful run and lasts to the end of the test, so the log
    // check at the bottom covers the failed run as well.
    zt::LogCatturato log;
    port.clear();
    port.answerFile(file);
    const EsitoUnaTantum e = RadioDaFile("90");
    EXPECT_TRUE(e.eseguito);
    // Reading 3 has user code 123 too but is in order 91, so the file does not touch it. Reading 2
    // stays empty because its line says "meccanico".
    EXPECT_EQ(letture("matricola_radio, chiave_decriptazione"), "1:RAD'1:SEGRETA\\77,2::,3::,4:Meccanico:K6");
    EXPECT_TRUE(port.saw("", "Procedura conclusa"));
    EXPECT_TRUE(port.saw("", "riga 4: meno di 25 campi"));
    EXPECT_TRUE(port.saw("", "riga 5: codice utente non numerico"));
    EXPECT_FALSE(MySql::UltimaQuery.contains("SEGRETA")) << MySql::UltimaQuery.toStdString();

    // A statement that fails: nothing of the file is kept, and neither the log nor the message quotes
    // the key.
    exec(siteDb(), "update letture set matricola_radio = '', chiave_decriptazione = ''");
    // The trigger refuses the third line's key. The first line is valid and comes earlier in the
    // file, so empty fields on reading 1 afterwards show that the file is applied as a whole or
    // not at all.
    zt::TriggerDiProva rifiuto(siteDb(), "radio_rifiutata",
                               "before update on letture for each row begin if new.chiave_decriptazione = 'K6' then "
                               "signal sqlstate '45000' set message_text = 'rifiutato dalla prova'; end if; end");
    port.clear();
    port.answerFile(file);
    EXPECT_FALSE(RadioDaFile("90").eseguito);
    EXPECT_TRUE(port.saw("#", "Nessuna lettura modificata")) << port.dump().toStdString();
    EXPECT_EQ(letture("matricola_radio, chiave_decriptazione"), "1::,2::,3::,4::");
    EXPECT_FALSE(log.testo().contains("SEGRETA")) << log.testo().toStdString();
    EXPECT_FALSE(port.dump().contains("SEGRETA"));
}

TEST_F(UnaTantum, FileAPosizioniFisseDelleLettureLetteESpedite)
{
    // Order 11, the default, has a LET and a SPE reading to export and a DAL one to leave out.
    // Reading 4 would qualify by state but is in order 12.
    exec(siteDb(), "insert into letture (id, progressivo, stato, codice_utente, data_lettura, lettura) values "
                   "(1, 11, 'LET', '1234567890', '01/02/2015', '42'), (2, 11, 'SPE', '77', null, '123456789'), "
                   "(3, 11, 'DAL', '5', '01/02/2015', '1'), (4, 12, 'LET', '6', '01/02/2015', '1')");
    ParametriCuvelsto p;
    p.file = dir.filePath("cuvelsto.txt");
    // The old content is longer than a single record, so text left over from it would show after
    // the new records if the file were not emptied first.
    scrivi(p.file, "vecchio contenuto più lungo di quello nuovo, che deve sparire del tutto\r\n");
    EXPECT_TRUE(EsportaCuvelsto(p).eseguito);
    QFile f(p.file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The nine-digit reading 123456789 keeps its last eight digits, 23456789, and follows the
    // zeros directly because that row has no date.
    EXPECT_EQ(f.readAll(), QByteArray("0134567890001             0000000001/02/201500000042\r\n"
                                      "0100000077001             0000000023456789\r\n"));
    EXPECT_TRUE(port.saw("", "FINITO!"));

    port.clear();
    p.file = dir.filePath("manca/cuvelsto.txt");
    EXPECT_FALSE(EsportaCuvelsto(p).eseguito);
    EXPECT_TRUE(port.saw("#", "Impossibile scrivere il file"));
    // A folder that does not exist is reported and not created, so no file may appear at that
    // path.
    EXPECT_FALSE(QFile::exists(p.file));
}

} // namespace
