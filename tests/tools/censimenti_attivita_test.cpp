// The command "Report censimenti prese": its gates and choice of export, and client TESK_2019's
// activity report from a golden case (answers of readings and tap points, photo names from a
// loopback back end judged on their status).

#include "tools/FixtureCensimenti.h"

#include "support/RichiesteViste.h"
#include "tools/surveys/Censimenti_Attivita.h"
#include "tools/surveys/Censimenti_Prese.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace censimenti_prese;

// Checks the census command in three layers. The pure helpers are fed tables of inputs;
// CreaReportAttivita is then run directly on the site database with a loopback web server; last,
// the registered command is called by name and judged by its message boxes and by the file on
// disk. The layers meet in the globals of main_prg, such as ftp_host, Azienda and
// LavorazioneCorrente: a test sets them, and queues its answers to the questions, before it makes
// the call.
TEST(CensimentiPrese, GatesAndChoiceOfExport)
{
    // The demonstration too: the command needs no client's own server.
    for (const char *a : {"BASE", "LINEA_BULMO", "MULVO", "DULM", "DULM_PROD", "DULM_TEST", "DIMOSTRAZIONE"})
        EXPECT_TRUE(InstallazioneAmmessa(a)) << a;
    // Names are matched whole and by case: base is not BASE, DULM_X does not pass for its prefix,
    // and TESK_2019 is refused because it names a client, not an installation.
    for (const char *a : {"base", "DULM_X", "", "TESK_2019", "dimostrazione"})
        EXPECT_FALSE(InstallazioneAmmessa(a)) << a;
    // Blanks around the number are dropped, then only digits are accepted and the value must not
    // be zero: 00 fails like 0, and 1e3 is not read as 1000.
    const std::pair<const char *, bool> lavorazioni[] = {{"58", true},  {" 58 ", true}, {"0", false},
                                                         {"00", false}, {"", false},    {"5a", false},
                                                         {"-5", false}, {"1e3", false}, {"58;drop", false}};
    for (const auto &[l, valida] : lavorazioni)
        EXPECT_EQ(LavorazioneValida(l), valida) << l;
    // YOZ is taken in either case, while tesk_2019 and dulm_2022 are refused. A trailing blank is
    // not trimmed here, unlike the blanks around a work order.
    const std::pair<const char *, Esportazione> enti[] = {{"TESK_2019", Esportazione::AttivitaTesk},
                                                          {"tesk_2019", Esportazione::Nessuna},
                                                          {"DULM_WUQ", Esportazione::PuntiDulm},
                                                          {"DULM_NEW", Esportazione::PuntiDulm},
                                                          {"DULM_SOSTITUZIONI_C", Esportazione::PuntiDulm},
                                                          {"DULM_2022", Esportazione::PuntiDulm},
                                                          {"DULM_2022_WUQ", Esportazione::PuntiDulm},
                                                          {"dulm_2022", Esportazione::Nessuna},
                                                          {"YOZ", Esportazione::TabelleYoz},
                                                          {"yoz", Esportazione::TabelleYoz},
                                                          {"YOZ ", Esportazione::Nessuna},
                                                          {"", Esportazione::Nessuna}};
    for (const auto &[ente, attesa] : enti)
        EXPECT_EQ(SceltaEsportazione(ente), attesa) << ente;
}

TEST(CensimentiPrese, TheActivityReportsPieces)
{
    EXPECT_EQ(NomeFileAttivita(" 58 ", QDate(2024, 6, 7)), "export_attivita_punti_presa_erogazione_lav58_20240607.csv");
    // The lookup ignores case and gives the field's position; an unknown or empty name gives -1,
    // which a caller must rule out before using the result as an index.
    EXPECT_EQ(CampoRisposta("FABBRICANTE"), 9);
    EXPECT_EQ(CampoRisposta("sicurezza_igene"), 19);
    EXPECT_EQ(CampoRisposta("tipologia_allaccio"), 23);
    EXPECT_EQ(CampoRisposta("marca"), -1);
    EXPECT_EQ(CampoRisposta(""), -1);
    // The result is the place, counted from 1, of the first flag equal to 1. Here the 2 in second
    // place is passed over and the third flag wins over the fourth, giving 3; with no such flag
    // the result is 0.
    EXPECT_EQ(NumeroFoto({"0", "2", "1", "1", "0", "0"}), 3);
    EXPECT_EQ(NumeroFoto({"0", "0", "0", "0", "0", "1"}), 6);
    EXPECT_EQ(NumeroFoto({"0", "0", "0", "0", "0", "0"}), 0);
    // The base may lack its final slash, have two, or have blanks around it; the address still
    // gets a single slash before api.
    for (const char *base : {"http://h:8/", "http://h:8", " http://h:8// "})
        EXPECT_EQ(IndirizzoNomeFoto(base, "5", 0), "http://h:8/api/legacy/letture/5/photos/0/name") << base;
    // Only a body that came with status 200 can be a name, so the 404 text and the 500 page both
    // give an empty one. Blanks, the line break and the trailing br tag are cut from a good body.
    struct Caso {
        int status;
        QByteArray corpo;
        const char *nome;
    } casi[] = {{200, "foto_1.jpg", "foto_1.jpg"}, {200, " foto_1.jpg \r\n<br>", "foto_1.jpg"},   {200, "", ""},
                {404, "Photo not found", ""},      {500, "<html><body>Errore</body></html>", ""}, {0, "", ""}};
    for (const Caso &c : casi) {
        platform::HttpResult r;
        r.status = c.status;
        r.ok = c.status == 200;
        r.body = c.corpo;
        EXPECT_EQ(NomeFotoDaRisposta(r), c.nome) << c.corpo.toStdString();
    }
}

// TEST_F takes the suite's name from the fixture class, so this empty subclass gives the tests a
// suite of their own on the common set-up.
class CensimentiAttivita : public zt::CensimentiDbTest {};

TEST_F(CensimentiAttivita, TheGoldenReport)
{
    zt::CasoGolden caso;
    ASSERT_TRUE(zt::LeggiCaso(zt::testDataPath("tools/censimenti/attivita_tesk"), "caso.txt", caso));
    semina(caso.percorso("prima.sql"));
    zt::LocalServer web(zt::testDataPath("tools/censimenti_server.py"), caso.valore("risposte").split('|'));
    ASSERT_TRUE(web.ok()) << web.error().toStdString();
    // The server's address is known only once it runs, and the report builds its photo addresses
    // from ftp_host, so this goes between the two.
    main_prg::ftp_host = web.url("/");

    // The date is passed in, so the file name matches the one recorded in the case whatever day
    // the test runs.
    const EsitoCsv e =
        CreaReportAttivita(caso.valore("progressivo"), cartella.path(), QDate(2024, 6, 7), pdf_batch::ReteHttp());
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.righe, 5);
    EXPECT_EQ(e.percorso, cartella.filePath(caso.valore("file")));
    bool crlf = false;
    EXPECT_EQ(righe(e.percorso, &crlf), zt::RigheDi(caso.percorso("atteso.csv")));
    EXPECT_TRUE(crlf);
    // The code page's own byte for "È".
    QFile f(e.percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // In UTF-8 the letter would take two bytes, c3 88; a lone c8 right before the separator shows
    // that the file is in a single-byte code page.
    EXPECT_TRUE(f.readAll().contains("VIA CAVOUR \xc8;"));
    // One request per line, photo number 0 too, each with the token.
    QStringList attese;
    // Each piece fills the middle of the address: 701/photos/3 gives
    // /api/legacy/letture/701/photos/3/name. Reading 706 is listed twice because a name is asked
    // again for each line, even for the same reading and photo.
    for (const char *r : {"701/photos/3", "702/photos/0", "703/photos/0", "706/photos/0", "706/photos/0"})
        attese << QString("/api/legacy/letture/%1/name tok-7").arg(r);
    EXPECT_EQ(richieste(web), attese);
}

// No reading: the header alone and the warning; a back end that does not answer leaves the names empty.
TEST_F(CensimentiAttivita, EmptyWorkOrderAndSilentBackEnd)
{
    main_prg::ftp_host = "http://127.0.0.1:" + QString::number(zt::unusedPort()) + "/";
    EsitoCsv e = CreaReportAttivita("58", cartella.path(), QDate(2024, 6, 7), pdf_batch::ReteHttp());
    // Although ok is false, the file has been written and percorso is set; the check of the header
    // below relies on both.
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.tipo, "!");
    EXPECT_EQ(e.titolo, "Report censimento prese");
    EXPECT_EQ(e.testo, "Non ci sono dati!");
    EXPECT_EQ(righe(e.percorso), QStringList{IntestazioneAttivita});

    exec(siteDb(), "insert into letture (id, progressivo, sequenza, stato, matricola) values (9, 58, 1, 'LET', 'X')");
    e = CreaReportAttivita("58", cartella.path(), QDate(2024, 6, 7), pdf_batch::ReteHttp());
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    // value(1) is the first line after the header, and would be an empty string if there were
    // none. The matricola X lands in the eighth field.
    EXPECT_EQ(righe(e.percorso).value(1), ";0;;;;;;X;;;;;;;;;;;;;;;;;;;");
}

// The console's command: the installation's and the work order's gates before any client test, the
// question, the file and its box.
TEST_F(CensimentiAttivita, TheConsoleCommand)
{
    Registra();
    zt::LocalServer web(zt::testDataPath("tools/censimenti_server.py"));
    ASSERT_TRUE(web.ok());
    main_prg::ftp_host = web.url("");
    exec(siteDb(), "insert into letture (id, progressivo, sequenza, stato, matricola) values (9, 58, 1, 'LET', 'X')");
    // An accepted client is set first, so that the refusals below can come only from the
    // installation or the work order.
    contratto("TESK_2019");
    struct Caso {
        const char *azienda, *lavorazione, *titolo;
    } rifiuti[] = {{"GPS", "58", "Operazione Protetta"},
                   {"BASE", "0", "Lavorazione non selezionata"},
                   {"BASE", "x", "Lavorazione non selezionata"}};
    for (const Caso &c : rifiuti) {
        SCOPED_TRACE(c.azienda + std::string(" ") + c.lavorazione);
        port.clear();
        main_prg::Azienda = c.azienda;
        main_prg::LavorazioneCorrente = c.lavorazione;
        // Chiama returns true for a refused run as well; the refusal shows only in the warning
        // box.
        EXPECT_TRUE(funzioni_speciali::Chiama("report_censimenti_prese"));
        EXPECT_TRUE(port.saw("!", c.titolo)) << port.dump().toStdString();
    }
    main_prg::Azienda = "BASE";
    main_prg::LavorazioneCorrente = "58";
    funzioni_speciali::ConsoleAperta.lavorazioniSelezionate = [] {
        Fuzioni::RigaLavorazione r;
        r.id = "3";
        r.lav = "58";
        return QList<Fuzioni::RigaLavorazione>{r};
    };
    main_prg::AppaltoCorrente = "7";
    // The command is given no date, so the expected name is built from today's.
    const QString file = cartella.filePath(NomeFileAttivita("58", QDate::currentDate()));
    port.clear();
    // The answer is queued before the call, because the question is asked and answered inside it.
    port.answerNo();
    funzioni_speciali::Chiama("report_censimenti_prese");
    EXPECT_FALSE(QFile::exists(file));
    port.clear();
    port.answerYes();
    funzioni_speciali::Chiama("report_censimenti_prese");
    EXPECT_EQ(righe(file).size(), 2) << port.dump().toStdString();
    EXPECT_EQ(port.lastMessageText(),
              "Il file: " + QFileInfo(file).fileName() + "\r\n è stato salvato nella cartella " + main_prg::DirPrg);
    // Another client: no file, and the operator is told why, on a plain installation and on the
    // demonstration, whose client has no report of its own.
    const struct {
        const char *azienda, *ente;
    } altri[] = {{"BASE", "ALTRO"}, {"DIMOSTRAZIONE", "ENTE DIMOSTRATIVO"}};
    for (const auto &a : altri) {
        SCOPED_TRACE(a.azienda);
        main_prg::Azienda = a.azienda;
        contratto(a.ente);
        port.clear();
        // The run answered with Yes left a file of this same name, which would make the next check
        // fail.
        QFile::remove(file);
        funzioni_speciali::Chiama("report_censimenti_prese");
        EXPECT_FALSE(QFile::exists(file));
        // Comparing the whole list also shows that the client is checked before the question: the
        // warning is the only request made.
        EXPECT_EQ(zt::RichiesteViste(port.requests),
                  QStringList{"!|Report censimenti prese|Per l'ente " + QString(a.ente) +
                              " non è previsto il report censimenti prese"});
    }
}
