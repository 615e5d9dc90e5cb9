// The re-dating of photos: the checks, the counts and date updates on the test database, and the
// batches of 500 asked of a loopback stub beyond offset 32,767, with the general overprint.

#include "photos/maintenance/CambioDataFoto.h"
#include "platform/Http.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

using foto::StatoCambio;

// Asks the stub for its log and returns it as an array whose entries carry the "path" and "query"
// that the tests read back. A body that is not JSON gives an empty array, so the size checks in
// the callers also catch a failed fetch.
QJsonArray richieste(const zt::LocalServer &s)
{
    platform::HttpClient http;
    return QJsonDocument::fromJson(http.get(s.url("/requests")).body).array();
}

// The check works on the four strings it is given, so the plain TEST without the database fixture
// is enough.
TEST(CambioDataFoto, ControlliDelComando)
{
    const QString cliente = "Attenzione. Al momento questa funzionalità non è stata sviluppata per questo cliente";
    const QString appalto = "Attenzione. Appalto non configurato";
    // An empty atteso means the command is accepted. The rows mix upper and lower case on purpose:
    // "juz" and "base" pass like their capitals, and "Padova" comes back as PADOVA in the message.
    // DUVODO is accepted for FRASPEL but refused for JUZ. The last row leaves both the seat and
    // the job empty and expects the message about the job.
    const struct {
        const char *ente, *azienda, *sede, *lav;
        QString atteso;
    } casi[] = {
        {"juz", "VESK", "Qualsiasi", "12", ""},
        {"ALTRO", "VESK", "Qualsiasi", "12", cliente},
        {"JUZ", "base", "Mestre", "12", ""},
        {"FRASPEL", "BASE", "duvodo", "12", ""},
        {"JUZ", "BASE", "DUVODO", "12", appalto},
        {"JUZ", "BASE", "Padova", "12",
         "Attenzione. Al momento questa funzionalità non è stata sviluppata per la sede: PADOVA"},
        {"KUVO", "MULVO", "", "", "Impossibile determinare la lavorazione corrente. Contattare l'assistenza"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.ente, c.azienda, c.sede).toStdString());
        const esiti::Esito e = foto::ControllaCambio(c.ente, c.azienda, c.sede, c.lav);
        // The flag and the text are checked together: an accepted command must carry no message, a
        // refused one its exact wording.
        EXPECT_EQ(e.ok, c.atteso.isEmpty());
        EXPECT_EQ(e.testo, c.atteso);
    }
}

TEST(CambioDataFoto, LottiRisposteEMessaggi)
{
    // The number of batches is the total divided by 500, rounded down, plus one. So 499 gives 0 +
    // 1 = 1, 500 gives 1 + 1 = 2 and 40000 gives 80 + 1 = 81. A total of zero still asks for one
    // batch, and an exact multiple asks for one more after the last full one.
    const struct {
        qint64 totale, lotti;
    } lotti[] = {{0, 1}, {499, 1}, {500, 2}, {1000, 3}, {40000, 81}};
    for (const auto &c : lotti)
        EXPECT_EQ(foto::NumeroLotti(c.totale), c.lotti) << c.totale;
    // A reply counts when the request succeeded and its body, without the blanks around it, is a
    // whole number that is not negative. Anything else is worth 0 and not an error, so it can be
    // added to the sum as it is: "1,5" and "-3" give 0, "+4" gives 4.
    const struct {
        bool ok;
        QString corpo;
        qint64 foto;
    } risposte[] = {{true, " 12 \n", 12}, {true, "errore", 0}, {false, "12", 0}, {true, "", 0},
                    {true, "1,5", 0},     {true, "-3", 0},     {true, "+4", 4}};
    for (const auto &c : risposte)
        EXPECT_EQ(foto::FotoDaRisposta(c.ok, c.corpo), c.foto) << c.corpo.toStdString();
    // The two wordings depend on whether the photos overprinted equal the total: 7 of 7 is a
    // success, 5 of 7 reports an error with the count reached.
    EXPECT_EQ(foto::MessaggioFinale(7, 7), "Aggiornamento completato. \r\nSovraimpresse 7 foto su 7");
    EXPECT_EQ(foto::MessaggioFinale(5, 7),
              "La procedura ha generato un errore. \r\nSovraimpresse 5 foto su 7. Contattare l'assistenza");
    EXPECT_EQ(foto::Didascalia(true, 3), "Aggiorna date e Sovraimprimi 3 elementi !!!");
    EXPECT_EQ(foto::Didascalia(false, 0), "Sovraimprimi 0 elementi !!!");
    // The state fragment reaches the page whole, encoded; an empty first entry sends no check mark.
    const QString url = foto::IndirizzoLotto("http://s/", "12", {StatoCambio::Spe, 0, ""}, 32500, "Mestre");
    // Decoded, qstato is " and stato in ('SEL','SPE') " with its outer blanks kept, since the page
    // receives a piece of SQL. The flag is empty because the choice is entry 0, and the seat goes
    // out in lower case.
    EXPECT_EQ(url, "http://s/cambio_date_foto.php?prog=12&flag=&qstato=%20and%20stato%20in%20%28%27SEL%27%2C%27SPE%27"
                   "%29%20&start=32500&records=500&sede=mestre");
    // The separators on both sides make the match cover the whole value, so a longer flag that
    // merely starts with O would not pass.
    EXPECT_TRUE(foto::IndirizzoLotto("http://s/", "12", {StatoCambio::Let, 3, "O"}, 0, "X").contains("&flag=O&"));
}

TEST(CambioDataFoto, TestiESovraimpressionePerCoppia)
{
    // The values are positional. The expected texts show the order: latitude, longitude, user
    // code, meter, terminal, reading, date, time.
    const foto::LetturaSovraimpressione l{"45.1", "9.2", "U7", "M1", "11", "123", "01/02/2024", "10:00"};
    const struct {
        // The key is company and client in capitals, joined by a bar. It decides which fields are
        // printed above and below the photo; a pair without a rule, such as QAJ|ALTRO, gives two
        // empty texts.
        const char *chiave, *sopra, *sotto;
    } casi[] = {
        {"ZAQ_METERS|NORB", "Let:45.1 Long:9.2", "CodUt:U7 Data:01/02/2024 Ora:10:00"},
        {"SOLVIRO_PA|JUZ", "Mat:M1 Term:11", "CodUt:U7 Lett: 123 01/02/2024 10:00"},
        {"MULVO|GURLOP2016", "Mat:M1 Term:11", "CodUt:U7 Lett: 123 01/02/2024 10:00"},
        {"QAJ|PELGASTRA", "XXX", "XXX"},
        {"QAJ|ALTRO", "", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.chiave);
        const foto::TestiSovraimpressione t = foto::TestiPerCoppia(c.chiave, l);
        EXPECT_EQ(t.sopra, c.sopra);
        EXPECT_EQ(t.sotto, c.sotto);
    }
    // The company is matched without regard to case and chooses both the folder and the page, with
    // or without bands. A site folder becomes one more path level and an empty one adds none. The
    // address ends in "?" so that the query can follow directly.
    EXPECT_EQ(foto::PaginaSovraimpressione("solviro_pa", "h", "sito"),
              "http://h/sito/fotoletture/cambio_date_foto_generico_con_bande.php?");
    EXPECT_EQ(foto::PaginaSovraimpressione("MULVO", "h", ""),
              "http://h/ZUX_4/cambio_date_foto_generico_con_bande.php?");
    EXPECT_EQ(foto::PaginaSovraimpressione("VESK", "h", ""), "http://h/fotoletture/cambio_date_foto_generico.php?");
}

// Gives each test the same five readings: four of job 12, which differ in state, check mark and
// client, and one of job 13 that a command on job 12 must leave alone.
class CambioDataFotoDb : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        // The counts below are exact, so the table must hold the rows inserted here and no others.
        exec(siteDb(), "delete from letture");
        // Job 12 has two LET readings, one unmarked and one marked O, an SPE marked O and an
        // unmarked SEL. Reading 3 alone belongs to client 6 and has no first photo. The expected
        // numbers of the tests below are worked out from these rows, so a change here moves them.
        exec(siteDb(), "insert into letture (progressivo, sequenza, stato, flag_controllata, data_lettura, "
                       "data_reale_lettura, codice_ente, matricola, terminale, codice_utente, lettura, "
                       "flag_foto_1) values "
                       "(12, 1, 'LET', '', '01/01/2024', '01/01/2024', 5, 'M1', 11, 701, '10', 1),"
                       "(12, 2, 'LET', 'O', '01/01/2024', '01/01/2024', 5, 'M2', 11, 702, '20', 1),"
                       "(12, 3, 'SPE', 'O', '01/01/2024', '01/01/2024', 6, 'M3', 12, 703, '30', 0),"
                       "(12, 4, 'SEL', '', '01/01/2024', '01/01/2024', 5, 'M4', 12, 704, '40', 1),"
                       "(13, 1, 'LET', '', '01/01/2024', '01/01/2024', 5, 'M9', 12, 709, '90', 1)");
    }
    // Returns both dates of a reading of job 12 as "data_lettura|data_reale_lettura", so that one
    // comparison covers the two columns. The casts let a const helper use the calls of the base
    // class.
    QString date(int seq) const
    {
        return const_cast<CambioDataFotoDb *>(this)->scalar(
            const_cast<CambioDataFotoDb *>(this)->siteDb(),
            QString("select concat(data_lettura, '|', data_reale_lettura) from letture where progressivo=12 and "
                    "sequenza=%1")
                .arg(seq));
    }
};

TEST_F(CambioDataFotoDb, ConteggiPerDidascaliaEComando)
{
    // Index -1 sets no filter on the check mark and a later index filters on its flag. Index 0,
    // the empty entry, splits the two counts: the caption counts unmarked readings alone, while
    // the command ignores the filter. For LET that is reading 1 against readings 1 and 2, hence 1
    // and 2. The Spe choice takes in SEL as well as SPE.
    const struct {
        StatoCambio stato;
        int indice;
        const char *flag;
        qint64 didascalia, comando;
    } casi[] = {
        {StatoCambio::Let, -1, "", 2, 2},    {StatoCambio::Let, 0, "", 1, 2},     {StatoCambio::Let, 3, "O", 1, 1},
        {StatoCambio::Spe, -1, "", 2, 2},    {StatoCambio::Spe, 0, "", 1, 2},     {StatoCambio::LetSpe, -1, "", 4, 4},
        {StatoCambio::LetSpe, 3, "O", 2, 2}, {StatoCambio::LetSpe, 4, "C", 0, 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QString("%1 %2").arg(int(c.stato)).arg(c.indice).toStdString());
        const foto::SceltaCambio s{c.stato, c.indice, c.flag};
        EXPECT_EQ(foto::ContaPerDidascalia("12", s), c.didascalia);
        EXPECT_EQ(foto::ContaPerComando("12", s), c.comando);
    }
}

TEST_F(CambioDataFotoDb, DateScritteSoloQuandoNuovaDataEUnaData)
{
    // The rows run in order on the same table without a reset, so each expects what the earlier
    // ones left. In the last row readings 1 and 2 still show 05/03/2024 from the row before, and
    // the SPE choice with flag O changes reading 3 alone. Moving a row changes the expected values
    // of those after it.
    const struct {
        const char *nome, *data, *reale;
        foto::SceltaCambio scelta;
        QStringList atteso; // readings 1 to 4 afterwards
    } casi[] = {
        {"nessuna",
         "",
         "",
         {StatoCambio::LetSpe, -1, ""},
         {"01/01/2024|01/01/2024", "01/01/2024|01/01/2024", "01/01/2024|01/01/2024", "01/01/2024|01/01/2024"}},
        {"solo reale",
         "",
         "5/3/2024",
         {StatoCambio::LetSpe, -1, ""},
         {"01/01/2024|01/01/2024", "01/01/2024|01/01/2024", "01/01/2024|01/01/2024", "01/01/2024|01/01/2024"}},
        {"data inesistente",
         "31/02/2024",
         "5/3/2024",
         {StatoCambio::LetSpe, -1, ""},
         {"01/01/2024|01/01/2024", "01/01/2024|01/01/2024", "01/01/2024|01/01/2024", "01/01/2024|01/01/2024"}},
        {"solo data",
         " 5/3/2024 ",
         "x",
         {StatoCambio::Let, -1, ""},
         {"05/03/2024|01/01/2024", "05/03/2024|01/01/2024", "01/01/2024|01/01/2024", "01/01/2024|01/01/2024"}},
        {"entrambe SPE con flag",
         "6/3/2024",
         "7-3-2024",
         {StatoCambio::Spe, 3, "O"},
         {"05/03/2024|01/01/2024", "05/03/2024|01/01/2024", "06/03/2024|07/03/2024", "01/01/2024|01/01/2024"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // The result is true also when nothing is written: an empty or impossible new date, such
        // as 31/02/2024, leaves both columns alone even if the real date is good. With a good new
        // date, an unreadable real date ("x") leaves just its own column as it was. Accepted dates
        // are stored padded, 5/3/2024 as 05/03/2024.
        EXPECT_TRUE(foto::ScriviDate("12", c.scelta, c.data, c.reale));
        EXPECT_EQ(QStringList({date(1), date(2), date(3), date(4)}), c.atteso);
    }
    EXPECT_EQ(scalar(siteDb(), "select data_lettura from letture where progressivo=13"), "01/01/2024");
}

// A LET reading an export run has taken (claimed beside the table, still LET in it) is SEL to the
// command, as to every reader: the LET choice neither counts nor re-dates it, the SPE choice does.
TEST_F(CambioDataFotoDb, UnaLetturaPresaDaUnaSpedizioneESel)
{
    // Must come before the guard and the insert, which both use letture_in_spedizione.
    exec(siteDb(), Versione_e_Aggiornamenti::Tabelle::LettureInSpedizione);
    // SetUp empties letture but not the claims, so they are removed here, also when an ASSERT
    // leaves the test early.
    const auto pulisci = qScopeGuard([this] { exec(siteDb(), "delete from letture_in_spedizione"); });
    // The claim is tied to the reading by its id, which is looked up because the fixture does not
    // set it.
    exec(siteDb(), "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo) select id, "
                   "'zux_spedizione_prova_7', 'c', 12 from letture where progressivo=12 and sequenza=1");
    // With reading 1 claimed, LET is left with reading 2, SPE takes 1, 3 and 4, and the two
    // together still make 4.
    const struct {
        StatoCambio stato;
        qint64 contate;
        QStringList date; // readings 1 to 4 afterwards
    } casi[] = {
        {StatoCambio::Let, 1, {"01/01/2024", "05/03/2024", "01/01/2024", "01/01/2024"}},
        {StatoCambio::Spe, 3, {"05/03/2024", "01/01/2024", "05/03/2024", "05/03/2024"}},
        {StatoCambio::LetSpe, 4, {"05/03/2024", "05/03/2024", "05/03/2024", "05/03/2024"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(int(c.stato));
        // Puts the starting date back before each choice, so that the dates found afterwards come
        // from that choice alone.
        exec(siteDb(), "update letture set data_lettura='01/01/2024'");
        const foto::SceltaCambio s{c.stato, -1, ""};
        EXPECT_EQ(foto::ContaPerDidascalia("12", s), c.contate);
        EXPECT_EQ(foto::ContaPerComando("12", s), c.contate);
        ASSERT_TRUE(foto::ScriviDate("12", s, "5/3/2024", ""));
        QStringList dopo;
        for (int seq = 1; seq <= 4; ++seq)
            dopo << date(seq).section('|', 0, 0);
        EXPECT_EQ(dopo, c.date);
    }
    // The claim changes how the reading is treated, not its row: the stored state is still LET
    // after the three commands.
    EXPECT_EQ(scalar(siteDb(), "select stato from letture where progressivo=12 and sequenza=1"), "LET");
}

TEST_F(CambioDataFotoDb, LottiOltre32767)
{
    zt::LocalServer s(zt::testDataPath("photos/fotoente_stub.py"));
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    main_prg::Azienda = "BASE";
    // For BASE the server address is read from this setting, and the path recorded by the stub
    // further down begins with it.
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_server_6", s.url("/lotti/33210"));
    QList<qint64> passi;
    // 33210 / 500 + 1 = 67 batches. The last one starts at 66 * 500 = 33000, which no longer fits
    // a signed 16-bit number, and brings the remaining 210 photos. The callback receives the
    // running total after each batch.
    const qint64 somma = foto::SovraimprimiLotti("12", {StatoCambio::LetSpe, 3, "O"}, 33210, "Mestre",
                                                 [&](qint64 parziale) { passi << parziale; });
    EXPECT_EQ(somma, 33210);
    // An ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(passi.size(), 67);
    EXPECT_EQ(passi.first(), 500);
    const QJsonArray visto = richieste(s);
    ASSERT_EQ(visto.size(), 67);
    const QUrlQuery ultima(visto.last().toObject()["query"].toString());
    EXPECT_EQ(visto.last().toObject()["path"].toString(), "/lotti/33210/ZUX_4/cambio_date_foto.php");
    EXPECT_EQ(ultima.queryItemValue("start"), "33000");
    EXPECT_EQ(ultima.queryItemValue("qstato", QUrl::FullyDecoded), " and stato in ('LET','SEL','SPE') ");
    EXPECT_EQ(ultima.queryItemValue("flag"), "O");
    EXPECT_EQ(ultima.queryItemValue("sede"), "mestre");

    // A batch answering an error text adds nothing; the others still count.
    main_prg::Azienda = "VESK";
    main_prg::ftp_dir = s.url("/lottierr/1200/");
    // 1200 photos make batches of 500, 500 and 200. The 700 expected is 500 + 200, so one full
    // batch answered with the error and the work went on. An empty callback is accepted.
    EXPECT_EQ(foto::SovraimprimiLotti("12", {}, 1200, "Nord", {}), 700);
    // These are globals of the whole program; left set, they would reach the tests that run later
    // in the same process.
    main_prg::ftp_dir.clear();
    main_prg::Azienda.clear();
}

TEST_F(CambioDataFotoDb, SovraimpressioneGeneraleSoloPerLeCoppieNote)
{
    zt::LocalServer s(zt::testDataPath("photos/fotoente_stub.py"));
    ASSERT_TRUE(s.ok());
    // The index is the codice_ente of the readings. The name found there, put in capitals, is the
    // second half of the pair key, so client 5 gives SOLVIRO_PA|JUZ, which has a rule.
    Fuzioni::TabellaEnti[5].ente_nome = "Juz";
    Fuzioni::TabellaEnti[6].ente_nome = "ALTRO";
    main_prg::Azienda = "SOLVIRO_PA";
    main_prg::Sede_Nome = "Nord";
    main_prg::ftp_host = s.url("/generico").mid(7); // the page adds "http://"
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "cartella_sito_web", "sito");
    int inviate = 0;
    ASSERT_TRUE(foto::SovraimpressioneGenerale("12", "", [&] { ++inviate; }));
    // Reading 2 belongs to the same client and has a photo, but its mark O does not match the
    // empty flag asked for. Reading 4 is SEL and is still sent, so the state does not hold a
    // reading back.
    EXPECT_EQ(inviate, 2); // readings 1 and 4 of client 5; none has flag "O"
    const QJsonArray visto = richieste(s);
    ASSERT_EQ(visto.size(), 2);
    const QUrlQuery q(visto[0].toObject()["query"].toString());
    EXPECT_EQ(visto[0].toObject()["path"].toString(),
              "/generico/sito/fotoletture/cambio_date_foto_generico_con_bande.php");
    EXPECT_EQ(q.queryItemValue("ditta"), "solviro_pa");
    EXPECT_EQ(q.queryItemValue("filiale"), "nord");
    EXPECT_EQ(q.queryItemValue("sequenza"), "1");
    EXPECT_EQ(q.queryItemValue("testo_sopra", QUrl::FullyDecoded), "Mat:M1 Term:11");
    // The text ends in a blank because the time comes after it and the fixture's readings have
    // none.
    EXPECT_EQ(q.queryItemValue("testo_sotto", QUrl::FullyDecoded), "CodUt:701 Lett: 10 01/01/2024 ");
    EXPECT_EQ(q.queryItemValue("flag_foto_1"), "1");
    main_prg::ftp_host.clear();
    main_prg::Azienda.clear();
}

} // namespace
