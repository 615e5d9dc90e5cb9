// The export's PDF job sheets: the sheet folder, the photos fetched from the back end, and what
// each client's sheet places where, checked on the composed document (the PDF itself is painted
// and looked at in schede_pdf_test).

#include "export/RegoleProva.h"
#include "export/grids/Griglia_Xls_Out.h"
#include "export/sheets/Schede.h"
#include "export/sheets/Schede_Varianti.h"
#include "import/FixtureLettore.h"
#include "platform/Paths.h"
#include "platform/WriteProbe.h"
#include "shared/foto/Foto_Scarico.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/Caricamenti.h"
#include "startup/main_prg_Corsa.h"
#include "support/LocalServer.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace esportazione;
using namespace esportazione::schede;
using namespace stampa;

// The explicit length takes in four leading bytes, nine characters and the literal's closing zero
// byte, 14 in all, so a saved photo can be compared byte for byte with what was sent.
const QByteArray Jpeg = QByteArray("\xff\xd8\xff\xe0 una foto", 14);

// The back end: answers by the last piece of the path before "/base64" ("F", "1"...) or by page.
struct Server {
    // Looked up at the moment of the request, so a test may set it after calling rete(). A code
    // that is not listed is answered with 404.
    QHash<QString, platform::HttpResult> risposte; // photo code or "pagina" -> answer
    // Kept in the order asked. A get is logged as the address, a blank and the headers joined by
    // commas; a download as "scarica" and the address.
    QStringList richieste;
    // The answer to a picture download. It succeeds with the Jpeg bytes unless a test replaces it.
    platform::HttpResult scaricata{true, 200, Jpeg, {}, {}};
    Rete rete()
    {
        // Both functions capture this object by pointer, so the Server must outlive the Rete it
        // hands out. In the fixture it does, being a member while each Rete is a local or a
        // temporary.
        Rete r;
        r.get = [this](const QString &url, const QStringList &intestazioni) {
            // Logged before the answer is chosen, so refused requests count too when a test checks
            // how many were made.
            richieste << url + " " + intestazioni.join(',');
            if (url.contains("get_nomefoto_ftp.php"))
                return risposte.value("pagina", platform::HttpResult{true, 200, {}, {}, {}});
            // The code is the last piece but one of the path: ".../501/photos/4/base64" gives "4".
            const QString codice = url.section('/', -2, -2);
            return risposte.value(codice, platform::HttpResult{false, 404, "Photo not found", {}, "HTTP 404"});
        };
        r.scarica = [this](const QString &url, const QString &percorso) {
            richieste << "scarica " + url;
            // A failed download leaves no file behind, so a test that finds the file on disk knows
            // that the download succeeded.
            if (scaricata.ok) {
                QFile f(percorso);
                EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(scaricata.body);
            }
            return scaricata;
        };
        return r;
    }
};

// A photo answer as the REST address gives it: the picture travels as base64 text, while the bytes
// that must reach the disk are the decoded ones.
platform::HttpResult foto(const QByteArray &dati = Jpeg)
{
    return {true, 200, dati.toBase64(), "text/plain", {}};
}

// The usual order in a test is sfondi() for the backgrounds, risposte() for the stored answers,
// lettura() for the reading, then stampa(), after which a(), pdf, avvisi and riscritti describe
// that last print. Several prints may follow one another in a test: the reading is rebuilt by
// lettura() and the results are cleared by stampa(), but the stored answers pile up until they are
// deleted.
class Schede : public zt::LettoreDbTest {
protected:
    // The values hang together: contract 3 belongs to client 9, the store and catalogue rows carry
    // ente_id 9, and terminal 7 has a reader's name. Changing one of these numbers alone breaks
    // the look-ups the sheets make. The globals outlive a single test, so they are set again
    // before each one.
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        ASSERT_TRUE(dati.isValid());
        main_prg::DirPrg = dati.path() + "/";
        main_prg::LavorazioneCorrente = "58";
        main_prg::ftp_host = "https://server.prova";
        main_prg::ftp_dir = "https://server.prova/pagine/";
        main_prg::TokenApi = "tok-123";
        main_prg::Azienda = "PROVA";
        main_prg::AppaltoCorrente = "3";
        main_prg::Sede_id = "1";
        Fuzioni::TabellaSedi[1].sede_nome = "CENTRO";
        // Emptied before it is filled, so that fields another test has set, such as legge_218 or
        // fornitura_descrizione, do not carry over.
        Fuzioni::TabellaAppalti[3] = {};
        Fuzioni::TabellaAppalti[3].ente_nome = "Gortel";
        Fuzioni::TabellaAppalti[3].ente_id = 9;
        caricamenti::TabellaLetturisti[7].nome = "ROSSI MARIO";
        // The answers are read by reading id, and nearly every test uses id 501, so rows left by
        // an earlier test would turn up on the next sheet.
        for (const char *t : {"magazzino", "letture_attivita", "cataloghi", "esito_preavvisi"})
            exec(siteDb(), QString("delete from ") + t);
        // The doubled quote is SQL's way of writing one, so the second serial number is NUOVO'Q.
        // The WUQ test looks it up to see that a quote does not break the query.
        exec(siteDb(), "insert into magazzino (matricola, ente_id, modello, anno, cifre, diametro) values "
                       "('NUOVO1', 9, 'G4', 2023, '5', '20'), ('NUOVO''Q', 9, 'G6', 2022, '6', '25')");
        // A reading with classe=41 prints this row's description: the column holds the catalogue
        // id, not the code C1.
        exec(siteDb(), "insert into cataloghi (id, codice, Descrizione, ente_id, Nome_Campo) values "
                       "(41, 'C1', 'CLASSE G4', 9, 'classe')");
    }

    // The reading: "column=value" pairs over the columns every sheet reads.
    const RecordLettura &lettura(const QString &colonne)
    {
        QStringList nomi;
        QVector<QVariant> valori;
        // The defaults come first and the caller's pairs after them, so a repeated name replaces
        // the default: "pdr=987" takes the place of 00123.
        for (const auto &[n, v] : zt::Coppie("id=501|pdr=00123|terminale=7|data_lettura=05/03/2024|"
                                             "ora_lettura=09:41:27|appalto_id=3|" +
                                             colonne)) {
            // The comparison minds upper and lower case: "Appalto_id" does not replace
            // "appalto_id" but is added as a second column beside it.
            const qsizetype i = nomi.indexOf(n);
            if (i >= 0)
                valori[i] = v;
            else {
                nomi << n;
                valori << v;
            }
        }
        // The record set always holds one row, and the same record object is read again at every
        // call, so the reference returned by an earlier call shows the newer reading.
        rs.Riempi(nomi, {valori});
        l.Leggi(rs);
        return l;
    }
    // Adds rows under id 501, the id lettura() gives by default, and removes none. A name may be
    // repeated, and the rows go in in the order written, which matters where a sheet takes the
    // last answer or prints them all. Tests that loop over cases delete the table first.
    void risposte(const QString &coppie)
    {
        for (const auto &[n, v] : zt::Coppie(coppie))
            exec(siteDb(), "insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) "
                           "values (501, 'T', " +
                               MySql::Letterale(n) + ", '', " + MySql::Letterale(v) + ")");
    }

    // Prints the sheet; the document painted and the PDF's path are kept.
    bool stampa(const QString &tipo, const QString &chiave = "GORTEL", int invio = 4, const QString &record = {})
    {
        // Emptied before printing, so that a sheet that writes nothing leaves pdf and riscritti
        // empty instead of showing the print before it.
        avvisi.clear();
        documento = {};
        pdf.clear();
        riscritti.clear();
        // The contract is always 3, the one SetUp fills. The address of riscritti goes with the
        // job, so the columns the sheet rewrites can be read once it has printed.
        const regole::SchedaLavoro s{tipo, record, invio, 3, chiave, nullptr, &riscritti};
        return Stampa(s, l, scrittore(), server.rete(), avvisi);
    }
    // Takes the place of the PDF painter: it keeps the composed document for a() and writes four
    // bytes, enough for tests that list the folder. It makes no folder itself, so if the sheet
    // code has not created it the open fails and false is returned.
    ScrittorePdf scrittore()
    {
        return [this](const Documento &d, const QString &percorso, QString &) {
            documento = d;
            pdf = percorso;
            QFile f(percorso);
            return f.open(QIODevice::WriteOnly) && f.write("%PDF") == 4;
        };
    }
    // The texts placed at (left, top) of a page, in the order placed.
    QStringList a(int left, int top, int pagina = 0) const
    {
        QStringList out;
        // A page that does not exist yields an empty list rather than a crash, because value()
        // falls back to an empty page. The position must match exactly, to the unit.
        for (const Elemento &e : documento.Pagine().value(pagina).elementi)
            if (e.box.left == left && e.box.top == top)
                out << (e.tipo == Elemento::Tipo::Testo ? e.valore : "[" + QFileInfo(e.valore).fileName() + "]");
        return out;
    }
    // Spelled out here instead of asking CartellaSchede, so the expected path does not depend on
    // the code under test. The 58 is the LavorazioneCorrente set in SetUp.
    QString cartella(int invio = 4) const { return dati.path() + "/PDF/58/" + QString::number(invio) + "/"; }
    // Creates empty files, and their folders for names such as "images/scheda.jpg". Nothing is
    // painted in these tests, so it is enough that the background exists.
    void sfondi(const QStringList &nomi)
    {
        for (const QString &n : nomi) {
            QDir().mkpath(QFileInfo(dati.path() + "/" + n).path());
            QFile f(dati.path() + "/" + n);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }

    // A folder of its own for every test, removed with its contents when the fixture is destroyed.
    // It serves as program folder, and in the TUMBRA tests the output folder lies inside it.
    QTemporaryDir dati;
    QHash<QString, QString> riscritti; // what the sheet rewrote of the reading record
    MySql::Recordset rs;
    RecordLettura l;
    Server server;
    QStringList avvisi;
    Documento documento;
    QString pdf;
};

// ---- the frame ---------------------------------------------------------------------------------

TEST_F(Schede, CartellaDelleSchedeConOSenzaSeparatoreFinale)
{
    // With no separator, with a slash and with a backslash at the end, the result must be the same
    // path with a single slash.
    for (const QString &dir : {dati.path(), dati.path() + "/", dati.path() + "\\"}) {
        SCOPED_TRACE(dir.toStdString());
        main_prg::DirPrg = dir;
        EXPECT_EQ(CartellaSchede(12), dati.path() + "/PDF/58/12/");
        // A leading backslash is dropped and those inside the name become slashes, so names
        // written the Windows way are found on other systems too.
        EXPECT_EQ(FileDati("\\modello_sostituzioni.jpg"), dati.path() + "/modello_sostituzioni.jpg");
        EXPECT_EQ(FileDati("images\\scheda.jpg"), dati.path() + "/images/scheda.jpg");
    }
    // A work-order number from outside cannot climb out of the PDF folder.
    main_prg::LavorazioneCorrente = "../../etc";
    // Each slash becomes an underscore: "../../etc" turns into the single folder name ".._.._etc",
    // and the two dots no longer act as a step upwards.
    EXPECT_EQ(CartellaSchede(1), dati.path() + "/PDF/.._.._etc/1/");
}

// Leading zeros go but the last zero stays, so "000" gives "0". The twenty-character number keeps
// all its digits, which a passage through a double would round. A fraction of zero is cut, while
// "12,5", the empty text and letters come back unchanged.
TEST(SchedeTesti, NumeriComeTestoSenzaZeriDavanti)
{
    const std::pair<const char *, const char *> casi[] = {
        {"00123", "123"}, {"0", "0"},       {"000", "0"}, {"01234567890123456789", "1234567890123456789"},
        {"123.0", "123"}, {"12,5", "12,5"}, {"", ""},     {"ABC", "ABC"}};
    for (const auto &[valore, atteso] : casi)
        EXPECT_EQ(NumeroTesto(valore), atteso) << valore;
}

// The second print finds the folder already there and must neither fail nor disturb the first
// file. Each name is made of the pdr without leading zeros, the reading date as 05032024 and the
// order number, so the two orders, 42 and 43, give two files.
TEST_F(Schede, PrimaSchedaCreaLeCartelleLaSecondaLeRiusa)
{
    sfondi({"tesk.jpg", "oblunda-2.jpg"});
    lettura("ordine_utenti=42|fabbricante=0");
    ASSERT_TRUE(stampa("sostituzioni_tesk"));
    lettura("ordine_utenti=43|fabbricante=0");
    ASSERT_TRUE(stampa("sostituzioni_tesk"));
    EXPECT_EQ(QDir(cartella()).entryList(QDir::Files),
              QStringList({"123_05032024_Odl42_verbale intervento.pdf", "123_05032024_Odl43_verbale intervento.pdf"}));
}

// A warning is due only when the back end failed, not when it has no photo: 404, a "not found"
// text in either case even with HTTP 200, and an empty body are all silent. A 500 or a refused
// connection is told.
TEST_F(Schede, FotoAccettateSoloSeValideEConIlLoroFlag)
{
    struct Caso {
        const char *codice, *flag;
        platform::HttpResult risposta;
        bool salvata;
        bool avviso;
    } casi[] = {
        {"1", "1", foto(), true, false},
        {"1", "0", foto(), false, false}, // delivered, but the terminal took no photo 1
        {"2", "1", {false, 404, "Photo NOT FOUND", {}, {}}, false, false},
        {"2", "1", {true, 200, "photo Not Found", {}, {}}, false, false},
        {"3", "1", {true, 200, "", {}, {}}, false, false},
        {"3", "1", {false, 500, "<html>errore</html>", {}, {}}, false, true},
        {"F", "0", foto(), true, false}, // the signature has no flag
        {"4", "1", {false, 0, {}, {}, "Connection refused"}, false, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.codice) + " " + c.risposta.body.toStdString());
        lettura(QString("flag_foto_") + c.codice + "=" + c.flag);
        server.risposte = {{c.codice, c.risposta}};
        const Rete rete = server.rete();
        // A new sheet for every case, because warnings gather in the Foglio and would carry over
        // from one case to the next.
        Foglio foglio(l, 4, rete);
        foglio.PreparaCartella();
        // Photo 1 is saved by the first case; without this removal the second, which must save
        // nothing, would find that file still on disk.
        QFile::remove(foglio.FileFoto(c.codice));
        EXPECT_EQ(foglio.FotoRest(c.codice), c.salvata);
        EXPECT_EQ(QFile::exists(foglio.FileFoto(c.codice)), c.salvata);
        EXPECT_EQ(!foglio.Avvisi().isEmpty(), c.avviso);
    }
    // The last case asked for photo 4: the address is built from the reading's id and the photo
    // code, and the token goes in a header, not in the address.
    EXPECT_EQ(server.richieste.last(),
              "https://server.prova/api/legacy/letture/501/photos/4/base64 Authorization: tok-123");
}

// What the loopback back end was asked for: each request's path, with its authorisation.
QStringList richiesteAl(const zt::LocalServer &web)
{
    platform::HttpClient c;
    const QJsonArray a = QJsonDocument::fromJson(c.get(web.url("/requests")).body).array();
    QStringList out;
    // In "/api/legacy/letture/501/photos/1/base64" the text before the first slash is piece 0, so
    // piece 6 is the photo code.
    for (const QJsonValue &v : a)
        out << v["path"].toString().section('/', 6, 6) + " " + v["auth"].toString();
    return out;
}

// On the back end itself: a photo the terminal did not take is not asked for, and only an answer
// with HTTP 200 is taken; an answer that is neither 200 nor "no photo" (404) is told.
TEST_F(Schede, FotoDalServerSoloSegnateESoloConRisposta200)
{
    // Each argument gives the status and the body for one photo. 203 is a success code other than
    // 200, so photo 3 shows that the check is for exactly 200 and not for the whole 2xx range.
    zt::LocalServer web(zt::testDataPath("export/schede_server.py"),
                        {"501/F=200:foto", "501/1=200:foto", "501/2=200:foto", "501/3=203:foto",
                         "501/4=404:Photo not found", "501/5=200:foto", "501/6=500:html"});
    ASSERT_TRUE(web.ok()) << web.error().toStdString();
    main_prg::ftp_host = web.url("");
    lettura("flag_foto_1=1|flag_foto_2=0|flag_foto_3=1|flag_foto_4=1|flag_foto_5=0|flag_foto_6=1");
    // The program's own network functions, where most other tests use the Server struct, so that
    // status codes come from a real HTTP exchange.
    const Rete rete = RetePredefinita();
    Foglio f(l, 4, rete);
    f.PreparaCartella();
    const std::pair<const char *, bool> casi[] = {{"F", true},  {"1", true},  {"2", false}, {"3", false},
                                                  {"4", false}, {"5", false}, {"6", false}};
    for (const auto &[codice, salvata] : casi) {
        SCOPED_TRACE(codice);
        EXPECT_EQ(f.FotoRest(codice), salvata);
        EXPECT_EQ(QFile::exists(f.FileFoto(codice)), salvata);
    }
    // Photos 2 and 5 are on the server but have flag 0, so no request goes out for them. The
    // signature F is asked for though the reading has no flag for it.
    EXPECT_EQ(richiesteAl(web), (QStringList{"F tok-123", "1 tok-123", "3 tok-123", "4 tok-123", "6 tok-123"}));
    // One warning gathers the failures of the whole sheet: 3 for its 203 and 6 for its 500. Photo
    // 4, a plain 404, is not named.
    ASSERT_EQ(f.Avvisi().size(), 1);
    EXPECT_TRUE(f.Avvisi()[0].contains("non scaricate (3, 6)")) << f.Avvisi()[0].toStdString();
}

// The signature through the server page: the page and the picture are taken only with HTTP 200.
TEST_F(Schede, FirmaDallaPaginaSoloConRisposta200)
{
    struct Caso {
        // Status and body, first of the page that names the picture, then of the picture itself.
        const char *pagina, *scarica;
        bool salvata, avviso;
    } casi[] = {
        {"200:foto/firma.jpg", "200:jpeg", true, false}, {"500:foto/firma.jpg", "200:jpeg", false, true},
        {"200:nessuna foto", "200:jpeg", false, false},  {"200:foto/firma.jpg", "203:jpeg", false, true},
        {"200:foto/firma.jpg", "404:jpeg", false, true},
    };
    // The page is asked by progressivo and sequenza, not by the reading's id as the REST photos
    // are.
    lettura("progressivo=58|sequenza=3");
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.pagina) + " " + c.scarica);
        // Started anew for every case because its answers are fixed by its arguments; ftp_dir has
        // to follow, since the address changes with it.
        zt::LocalServer web(zt::testDataPath("export/schede_server.py"),
                            {QString("pagina=") + c.pagina, QString("scarica=") + c.scarica});
        ASSERT_TRUE(web.ok()) << web.error().toStdString();
        main_prg::ftp_dir = web.url("/pagine/");
        const Rete rete = RetePredefinita();
        Foglio f(l, 4, rete);
        f.PreparaCartella();
        // The first case saves a signature. Left in place, it would make the following cases look
        // as if they had saved one too.
        QFile::remove(f.FileFirmaPagina());
        EXPECT_EQ(f.FirmaDaPagina(), c.salvata);
        EXPECT_EQ(QFile::exists(f.FileFirmaPagina()), c.salvata);
        EXPECT_EQ(!f.Avvisi().isEmpty(), c.avviso);
    }
}

// The new photo is shorter than the old one: 5 bytes over 500. Written over the old file without
// cutting it, the result would keep 495 stale bytes at the end.
TEST_F(Schede, FotoGiaPresenteSostituitaPerIntero)
{
    lettura("flag_foto_1=1");
    const Rete rete = server.rete();
    Foglio f(l, 4, rete);
    f.PreparaCartella();
    QFile vecchia(f.FileFoto("1"));
    ASSERT_TRUE(vecchia.open(QIODevice::WriteOnly));
    vecchia.write(QByteArray(500, 'v'));
    // Closed before the new photo arrives, so the 500 bytes are on disk and not still in the
    // buffer.
    vecchia.close();
    server.risposte = {{"1", foto("corta")}};
    ASSERT_TRUE(f.FotoRest("1"));
    QFile letta(f.FileFoto("1"));
    ASSERT_TRUE(letta.open(QIODevice::ReadOnly));
    EXPECT_EQ(letta.readAll(), "corta");
}

// A photo written short (a full disk) is no photo: the sheet fails, the photo there before stays whole.
TEST_F(Schede, FotoScrittaCortaLasciaLaPrecedente)
{
    lettura("flag_foto_1=1");
    const Rete rete = server.rete();
    Foglio f(l, 4, rete);
    f.PreparaCartella();
    ASSERT_TRUE(platform::paths::writeWholeFile(f.FileFoto("1"), QByteArray(500, 'v'), "prova"));
    server.risposte = {{"1", foto("la foto nuova, intera")}};
    {
        // The first write under the watch comes out short. The block ends the watch before
        // AnnullaSalvate and the reading back, which must run undisturbed.
        platform::writeprobe::Watch w;
        w.shortAt(1);
        // An exception and not false: false means there is no photo and the sheet goes on without
        // it, while a failed write must stop the sheet.
        EXPECT_THROW(f.FotoRest("1"), SchedaFallita);
    }
    // A photo whose saving failed does not count as present, even though an earlier file of the
    // same name existed.
    EXPECT_FALSE(f.Presente("1"));
    // As the failed sheet's printer does.
    f.AnnullaSalvate();
    QFile letta(f.FileFoto("1"));
    ASSERT_TRUE(letta.open(QIODevice::ReadOnly));
    EXPECT_EQ(letta.readAll(), QByteArray(500, 'v'));
}

// An earlier signature that cannot be set aside fails the sheet and marks the run as a failed write
// does: only the requests to the back end are failures the sheet tells among its warnings.
TEST_F(Schede, FirmaCheNonSiPuoMettereDaParteSegnaLaCorsa)
{
    lettura("progressivo=58|sequenza=3");
    // The page answers with the picture's path inside HTML, so the sheet gets as far as making
    // room for the download.
    server.risposte = {{"pagina", {true, 200, "<html><body>foto/firma.jpg</body></html>", "text/html", {}}}};
    const Rete rete = server.rete();
    Foglio f(l, 4, rete);
    f.PreparaCartella();
    ASSERT_TRUE(platform::paths::writeWholeFile(f.FileFirmaPagina(), "la firma di prima", "prova"));
    {
        // Collects the run's failure. It is alive before the write fails, so that Guasto() can
        // name the file concerned.
        const main_prg::CorsaUnMessaggio corsa;
        platform::writeprobe::Watch w;
        // The first file operation under the watch fails. The check on its writer shows that it is
        // the renaming that sets the earlier signature aside.
        w.failAt(1);
        EXPECT_THROW(f.FirmaDaPagina(), SchedaFallita);
        EXPECT_EQ(w.failed().writer.toStdString(), "renameFile");
        EXPECT_TRUE(corsa.Guasto().contains(f.FileFirmaPagina())) << corsa.Guasto().toStdString();
    }
    // The old signature is moved away before the picture is asked for, so when the move fails no
    // download is started.
    EXPECT_FALSE(server.richieste.join('\n').contains("scarica")) << server.richieste.join('\n').toStdString();
    f.AnnullaSalvate();
    QFile letta(f.FileFirmaPagina());
    ASSERT_TRUE(letta.open(QIODevice::ReadOnly));
    EXPECT_EQ(letta.readAll(), "la firma di prima");
}

// No background is created here, so both files that the other TESK tests prepare are absent and
// two warnings result. The page is still made with an empty background, and the texts keep their
// places.
TEST_F(Schede, SfondoMancanteLaSchedaEsceComunqueEDiceCosaManca)
{
    lettura("ordine_utenti=1");
    ASSERT_TRUE(stampa("sostituzioni_tesk"));
    EXPECT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(avvisi.size(), 2);
    EXPECT_TRUE(avvisi[0].contains("tesk.jpg"));
    EXPECT_TRUE(documento.Pagine()[0].sfondo.isEmpty());
    EXPECT_EQ(a(3000, 2200), QStringList{"SOSTITUZIONE MASSIVA CONTATORI"});
}

// Two ways to get false: the writer reports an error, or no sheet goes by the type asked for. The
// backgrounds are in place, so the first failure can come only from the writer.
TEST_F(Schede, SchedaCheNonSiPuoScrivereNonVieneDataPerFatta)
{
    sfondi({"tesk.jpg", "oblunda-2.jpg"});
    lettura("ordine_utenti=1");
    const ScrittorePdf rotto = [](const Documento &, const QString &, QString &e) {
        e = "disco pieno";
        return false;
    };
    const regole::SchedaLavoro s{"sostituzioni_tesk", {}, 4, 3, "TESK_SOSTITUZIONI"};
    EXPECT_FALSE(Stampa(s, l, rotto, server.rete(), avvisi));
    EXPECT_FALSE(Stampa({"sconosciuta", {}, 4, 3, "X"}, l, scrittore(), server.rete(), avvisi));
}

// ---- TESK ----------------------------------------------------------------------------------------

TEST_F(Schede, TeskModuloEPaginaFoto)
{
    sfondi({"tesk.jpg", "oblunda-2.jpg"});
    Fuzioni::TabellaAppalti[3].ente_nome = "TESK_SOSTITUZIONI";
    // Diameter is answered twice with another answer between them; the form must show the later
    // one, DN20.
    risposte("diametro=DN15|tipo_lettura=A|diametro=DN20");
    // Flags 1, 2 and 5 are set, and terminal 99 has no entry in the readers' table, unlike the
    // default terminal 7.
    lettura("ordine_utenti=42|fabbricante=0|matricola=VECCHIO9|lettura=1234|lettura_nuova=3|data_lettura=17/05/2024|"
            "flag_foto_1=1|flag_foto_2=1|flag_foto_5=1|terminale=99");
    server.risposte = {{"1", foto()}, {"5", foto()}}; // photo 2 not on the server
    ASSERT_TRUE(stampa("sostituzioni_tesk", "TESK_SOSTITUZIONI"));

    EXPECT_EQ(QFileInfo(pdf).fileName(), "123_17052024_Odl42_verbale intervento.pdf");
    ASSERT_EQ(documento.Pagine().size(), 2);
    EXPECT_EQ(documento.Pagine()[0].elementi[0].punti, 14);
    EXPECT_EQ(a(3600, 3500), QStringList());        // no manufacturer
    EXPECT_EQ(a(3600, 9650), QStringList{"DN20"});  // the last diameter answer
    EXPECT_EQ(a(3600, 10100), QStringList{"DN20"}); // the form's spare box repeats it
    EXPECT_EQ(a(1050, 7070), QStringList{"ABCDFGHILMNOPQRSTUVZ012345678901234567890123456789"});
    EXPECT_EQ(a(3600, 4350), QStringList{"VECCHIO9"});
    EXPECT_EQ(a(500, 13100), QStringList()); // a terminal with no reader prints no name
    // Places on the photo page are fixed by photo number. Photo 2 is absent, so its place at the
    // right of photo 1 stays empty and photo 5 does not move up.
    EXPECT_EQ(a(1000, 1800, 1), QStringList{"[1.jpg]"});
    EXPECT_EQ(a(6000, 1800, 1), QStringList());
    EXPECT_EQ(a(1000, 11200, 1), QStringList{"[5.jpg]"});
    // TESK asks for no signature, and for the photos the terminal took only (1, 2 and 5).
    EXPECT_EQ(server.richieste.size(), 3);
    // The pictures were needed only while composing; after the print the folder keeps the PDF and
    // no photos.
    EXPECT_TRUE(QDir(cartella()).entryList({"*.jpg"}).isEmpty());
}

// The column holds the catalogue id: 77 finds the row and prints its description, 78 finds none
// and prints "0". A fabbricante of 0 in the reading is a third case, which prints nothing, as the
// test of the form shows.
TEST_F(Schede, TeskMarcaDalCatalogoDelCliente)
{
    sfondi({"tesk.jpg", "oblunda-2.jpg"});
    exec(siteDb(), "insert into cataloghi (id, codice, Descrizione, ente_id, Nome_Campo) values "
                   "(77, '5', 'ITRON', 9, 'fabbricante')");
    caricamenti::TabellaCataloghi.resize(15001);
    // The sheet looks the manufacturer up in the table held in memory, so a row inserted into the
    // database must be loaded before printing.
    ASSERT_TRUE(caricamenti::CaricaCataloghi());
    for (const auto &[fabbricante, atteso] : {std::pair{"77", "ITRON"}, std::pair{"78", "0"}}) {
        lettura(QString("ordine_utenti=1|Appalto_id=3|fabbricante=") + fabbricante);
        ASSERT_TRUE(stampa("sostituzioni_tesk", "TESK_SOSTITUZIONI"));
        EXPECT_EQ(a(3600, 3500), QStringList{atteso}) << fabbricante;
    }
}

// ---- GORTEL, SOLTU, ZOX --------------------------------------------------------------------------

TEST_F(Schede, GortelNomeSfondiERisposte)
{
    sfondi({"dombrevasi-1.jpg", "dombrevasi-2.jpg"});
    risposte("verifica_tenuta=No|richiesta_metrologica=si|chiave=K12");
    // After the first ten characters come 2 blanks, the 11 of the job number and 7 blanks, 20
    // places in all. The file name is what they hold, trimmed and with slashes turned into
    // hyphens; "xyz" beyond them stays out.
    lettura(
        "extra=" + QString(10, 'A') + "  2024/0133/A" + QString(7, ' ') +
        "xyz|utente=BIANCHI|indirizzo=VIA ROMA|"
        "civico=3|barrato=B|Comune=Cittadella|CIFRE=?|matricola_nuova=NUOVO1|classe=41|flag_foto_2=1|flag_foto_3=1");
    server.risposte = {{"F", foto()}, {"2", foto()}, {"3", foto()}};
    // The type is the same as for GORTEL; the key alone selects the DOMBREVASI backgrounds.
    ASSERT_TRUE(stampa("sostituzioni_gortel", "DOMBREVASI"));

    EXPECT_EQ(QFileInfo(pdf).fileName(), "2024-0133-A.pdf");
    EXPECT_TRUE(documento.Pagine()[0].sfondo.endsWith("dombrevasi-1.jpg"));
    EXPECT_TRUE(documento.Pagine()[1].sfondo.endsWith("dombrevasi-2.jpg"));
    // The supply point is filled up with zeros to 14 digits here, though file names use it without
    // leading zeros. The ZOX form fills it up to 16.
    EXPECT_EQ(a(4700, 1500), QStringList{"00000000000123"});
    EXPECT_EQ(a(4200, 3300), QStringList{"VIA ROMA, 3 B - CITTADELLA"});
    EXPECT_EQ(a(4200, 4100), QStringList{"ROSSI MARIO"});
    EXPECT_EQ(a(7500, 5350), QStringList{"09:41"});
    EXPECT_EQ(a(2500, 8425), QStringList()); // digits "?"
    EXPECT_EQ(a(1700, 9470), QStringList{"CLASSE G4"});
    // The model is not in the reading: it comes from the store row of the new meter's serial
    // number, NUOVO1.
    EXPECT_EQ(a(6900, 7500), QStringList{"G4"});
    EXPECT_EQ(a(7350, 8425), QStringList{"0"});
    EXPECT_EQ(a(5600, 11600), QStringList{"X"}); // a tightness answer of No still ticks both
    EXPECT_EQ(a(6150, 11600), QStringList{"X"});
    EXPECT_EQ(a(8200, 12000), QStringList{"X"}); // "si" is not "Si"
    EXPECT_EQ(a(7500, 12400), QStringList{"K12"});
    EXPECT_EQ(a(4800, 14000), QStringList{"[firma.jpg]"});
    // Photo 3 at the right of the first row, photo 2 at the left of the second.
    EXPECT_EQ(a(6000, 1800, 1), QStringList{"[3.jpg]"});
    EXPECT_EQ(a(1000, 6500, 1), QStringList{"[2.jpg]"});
    EXPECT_TRUE(QDir(cartella()).entryList({"*.jpg"}).isEmpty());
}

// Clean-up depends on the photos. The first sheet has no photo flagged, so its signature stays in
// the folder; the second has photo 1, and printing it clears the folder of that photo and of the
// signature left before. Both PDFs remain.
TEST_F(Schede, FirmaSolaRestaFinoAllaSchedaConFoto)
{
    sfondi({"gortel-1.jpg", "gortel-2.jpg"});
    lettura("extra=" + QString(10, ' ') + "JOB1");
    server.risposte = {{"F", foto()}};
    ASSERT_TRUE(stampa("sostituzioni_gortel"));
    EXPECT_EQ(QDir(cartella()).entryList({"*.jpg"}), QStringList{"firma.jpg"});
    lettura("extra=" + QString(10, ' ') + "JOB2|flag_foto_1=1");
    server.risposte = {{"1", foto()}};
    ASSERT_TRUE(stampa("sostituzioni_gortel"));
    EXPECT_TRUE(QDir(cartella()).entryList({"*.jpg"}).isEmpty());
    EXPECT_EQ(QDir(cartella()).entryList({"*.pdf"}), QStringList({"JOB1.pdf", "JOB2.pdf"}));
}

TEST_F(Schede, SoltuCasiDelModulo)
{
    sfondi({"soltu-1.jpg", "soltu-2.jpg"});
    struct Caso {
        const char *colonne, *risposte;
        // Where the mark for the metrological request is expected, and what it reads: "X1" at the
        // left for No, "X" at the right for Si.
        QPoint posto;
        const char *segno;
    } casi[] = {
        {"matricola_nuova=|classe=0", "richiesta_metrologica=No", {2800, 14350}, "X1"},
        {"matricola_nuova=NUOVO1|classe=41", "richiesta_metrologica=Si", {7800, 14350}, "X"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.colonne);
        // risposte() only adds, so without this the second case would find the answers of both.
        exec(siteDb(), "delete from letture_attivita");
        risposte(c.risposte);
        lettura(QString("matricola_contatore_padre= PADRE7 |utente=verdi|") + c.colonne);
        server.risposte = {{"F", foto()}};
        ASSERT_TRUE(stampa("sostituzioni_soltu", "SOLTU", 255));
        // The parent meter's number, trimmed of its blanks, names the file, and send number 255
        // names the folder.
        EXPECT_EQ(pdf, cartella(255) + "PADRE7.pdf");
        EXPECT_EQ(a(c.posto.x(), c.posto.y()), QStringList{c.segno});
        EXPECT_EQ(a(900, 3250), QStringList{"VERDI"});
        EXPECT_EQ(a(1800, 8600), QStringList{"NEGATIVO"});
        EXPECT_EQ(a(8000, 12250), QStringList{"[firma.jpg]"});
    }
    // The last case: a new meter of the store, a catalogue class.
    EXPECT_EQ(a(2800, 11800), QStringList{"X"});
    EXPECT_EQ(a(6250, 10350), QStringList{"2023"});
    EXPECT_EQ(a(7800, 7700), QStringList{"CLASSE G4"});
    // Without a new meter the mark moves from left 2800 to 7800 on the same line, and class 0
    // prints nothing.
    lettura("matricola_nuova=|classe=0");
    ASSERT_TRUE(stampa("sostituzioni_soltu", "SOLTU"));
    EXPECT_EQ(a(7800, 11800), QStringList{"X"});
    EXPECT_EQ(a(7800, 7700), QStringList());
}

// The access code of the new meter wins over ACC when it is given: A with N marks 3250, while A
// alone marks 2000. A code outside A, N and P marks none of the three boxes.
TEST_F(Schede, ZoxAccessoDataEOraERisposteMultiple)
{
    sfondi({"zox-1.jpg", "zox-2.jpg"});
    risposte("lettura_nuova=10|altro=1|lettura_nuova=12");
    struct Caso {
        const char *acc, *accNuova, *cifre;
        int left; // 0: no mark
        // The count of digits is printed when it is a number; "A5" and "?" leave the box empty.
        bool cifreStampate;
    } casi[] = {{"A", "", "5", 2000, true},
                {"A", "N", "A5", 3250, false},
                {"P", "P", "?", 4825, false},
                {"B", "", "5", 0, true}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.acc) + "/" + c.accNuova);
        lettura(QString("ACC=") + c.acc + "|acc_nuova=" + c.accNuova + "|CIFRE=" + c.cifre);
        ASSERT_TRUE(stampa("sostituzioni_zox", "ZOX"));
        // All three boxes are checked in every case, so a second mark beside the right one would
        // be noticed.
        for (const int left : {2000, 3250, 4825})
            EXPECT_EQ(a(left, 11150), left == c.left ? QStringList{"X"} : QStringList());
        EXPECT_EQ(a(5750, 7275).size(), c.cifreStampate ? 1 : 0);
    }
    EXPECT_EQ(a(2600, 14400), QStringList{"05       03       24"});
    EXPECT_EQ(a(4800, 14400), QStringList{"09  :  41"});
    // Unlike the TESK diameter, where the last answer wins, both new readings are printed here, in
    // the order they were given.
    EXPECT_EQ(a(9800, 8900), QStringList({"10", "12"}));
    EXPECT_EQ(a(7600, 2900), QStringList{"0000000000000123"});
    // The access mark and what follows are in size 10.
    for (const Elemento &e : documento.Pagine()[0].elementi) {
        if (e.box.top == 14400) {
            EXPECT_EQ(e.punti, 10);
        }
    }
}

// ---- MELVOTANA -----------------------------------------------------------------------------------

TEST_F(Schede, MelvotanaInstallazioniNomiEdEsiti)
{
    sfondi({"VERBALE-SOSTITUZIONI-MELVOTANA.jpg"});
    risposte("marca=ACME|numeri_utenti_coinvolti=3|inst_sost_valv_non_rit=Si");
    QString extra(200, ' ');
    // The sheet reads this field by position: the year at 80 and the order number at 84. Each
    // replacement puts in as many characters as it takes out, so the text stays 200 long and
    // nothing shifts.
    extra.replace(80, 4, "2023").replace(84, 7, "12/2023");
    struct Caso {
        const char *azienda, *colonne, *nome, *testata;
    } casi[] = {
        {"PROVA", "lettura=77|segn1=7|Nota=NON C'ERA|codice_utente=0456", "ODL-12-2023-2023.pdf", "456"},
        {"WUQ", "lettura=\\s|segn1=8|codice_utente=456", "123.pdf", "12/2023"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.azienda);
        main_prg::Azienda = c.azienda;
        lettura("extra=" + extra + "|" + c.colonne);
        ASSERT_TRUE(stampa("sostituzioni_melvotana", "MELVOTANA"));
        EXPECT_EQ(QFileInfo(pdf).fileName(), c.nome);
        EXPECT_EQ(a(6700, 1800), QStringList{c.testata});
        EXPECT_EQ(a(6750, 5190), QStringList{"ACME"});
        EXPECT_EQ(a(6110, 6150), QStringList{"X"});
        EXPECT_EQ(a(2150, 12650), QStringList{"ROSSI MARIO"});
    }
    // WUQ, no reading: its label, no dates, no count of customers, no mark for code 8.
    EXPECT_EQ(a(2900, 12250), QStringList{"WUQ"});
    EXPECT_EQ(a(7500, 5650), QStringList());
    EXPECT_EQ(a(2850, 8850), QStringList());
    const auto &elementi = documento.Pagine()[0].elementi;
    // The one X on the page is the one already checked at (6110, 6150), which comes from the
    // stored answers; code 8 has added none.
    EXPECT_EQ(std::count_if(elementi.begin(), elementi.end(), [](const Elemento &e) { return e.valore == "X"; }), 1);
    main_prg::Azienda = "PROVA";
    // The ordinary company again, now with a start time: code 7 gets its mark and prints the note
    // beside it, and the dates and the number of customers come back.
    lettura("extra=" + extra + "|lettura=77|segn1=7|Nota=NON C'ERA|ora_inizio=08:15:00");
    ASSERT_TRUE(stampa("sostituzioni_melvotana", "MELVOTANA"));
    EXPECT_EQ(a(6215, 10875), QStringList{"X"});
    EXPECT_EQ(a(6215, 11150), QStringList{"NON C'ERA"});
    EXPECT_EQ(a(7500, 5650), QStringList{"05 / 03 / 2024"});
    EXPECT_EQ(a(3650, 7850), QStringList{"05/03/2024  08:15"});
    EXPECT_EQ(a(2850, 8850), QStringList{"3"});
    EXPECT_TRUE(documento.Pagine()[1].sfondo.isEmpty());
}

// ---- OBLUNDA -------------------------------------------------------------------------------------

TEST_F(Schede, OblundaDueGenerazioni)
{
    sfondi({"oblunda_1.jpg", "oblunda-2.jpg"});
    struct Caso {
        const char *tipo, *segn1, *risposte;
        // The expected left edge of the X on four lines of the form. On each line one of two boxes
        // must be marked, so a missing answer shows up as the other box and not as an empty line.
        int prima, esito, adattatore, rinuncia;
    } casi[] = {
        {"sostituzioni_oblunda", "077", "", 4150, 7860, 7860, 7000},
        {"sostituzioni_oblunda", "", "esito=Esito positivo - aperto|esito=no|adattatore=Si|rinuncia_verifica=Si", 7440,
         7860, 4400, 1050},
        {"sostituzioni_oblunda", "070", "esito=no|esito=Esito positivo - aperto", 4150, 4400, 7860, 7000},
        {"sostituzioni_oblunda_2022", "080", "esito=Esito positivo - aperto", 4150, 7860, 7860, 7000},
        {"sostituzioni_oblunda_2022", "072", "", 4150, 4400, 7860, 7000},
        {"sostituzioni_oblunda_2022", "077", "", 7440, 7860, 7860, 7000},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.segn1 + " " + c.risposte);
        exec(siteDb(), "delete from letture_attivita");
        risposte(c.risposte);
        lettura(QString("pdr=987|ordine_utenti=77|segn1=") + c.segn1);
        ASSERT_TRUE(stampa(c.tipo, "OBLUNDA_SOSTITUZIONI"));
        EXPECT_EQ(QFileInfo(pdf).fileName(), "987_05032024_Odl77_verbale intervento.pdf");
        EXPECT_EQ(a(c.prima, 4100), QStringList{"X"});
        EXPECT_EQ(a(c.esito, 7850), QStringList{"X"});
        EXPECT_EQ(a(c.adattatore, 6750), QStringList{"X"});
        EXPECT_EQ(a(c.rinuncia, 11000), QStringList{"X"});
        EXPECT_EQ(a(1100, 12650), QStringList());
        EXPECT_EQ(documento.Pagine()[0].elementi.last().punti, 8);
    }
    lettura("anno=1999");
    // Added after the reading was loaded and still found, because the answers are fetched from the
    // database when the sheet is printed. The 2022 form shows the year in the reading, 1999; the
    // older one shows this answer, 1980.
    risposte("anno_vecchio=1980");
    ASSERT_TRUE(stampa("sostituzioni_oblunda_2022", "OBLUNDA_SOSTITUZIONI_2022"));
    EXPECT_EQ(a(6500, 5050), QStringList{"1999"});
    ASSERT_TRUE(stampa("sostituzioni_oblunda", "OBLUNDA_SOSTITUZIONI"));
    EXPECT_EQ(a(6500, 5050), QStringList{"1980"});
}

// ---- WUQ -----------------------------------------------------------------------------------------

TEST_F(Schede, WuqMagazzinoCatalogoEQuattroFoto)
{
    sfondi({"wuq_tolvan-1.jpg", "wuq_tolvan-2.jpg"});
    // A supply point of 0 still gives a file name, "0.pdf". Photo 5 is flagged and on the server,
    // but this form has places for photos 1 to 4 only.
    lettura("pdr=0|matricola_nuova=NUOVO'Q|classe=41|lettura=88|CIFRE=?|flag_foto_4=1|flag_foto_5=1");
    server.risposte = {{"4", foto()}, {"5", foto()}};
    ASSERT_TRUE(stampa("sostituzioni_wuq", "WUQ"));
    EXPECT_EQ(QFileInfo(pdf).fileName(), "0.pdf");
    EXPECT_EQ(a(7000, 10100), QStringList{"G6"}); // a serial number with a quote is looked up as it is
    EXPECT_EQ(a(7000, 11500), QStringList{"25mm"});
    EXPECT_EQ(a(2000, 11950), QStringList{"CLASSE G4          Lettura finale: 88"});
    EXPECT_EQ(a(3200, 11050), QStringList());
    EXPECT_EQ(a(6000, 6500, 1), QStringList{"[4.jpg]"});
    EXPECT_EQ(server.richieste.size(), 1); // of photos 1 to 4, the one the terminal took
    // A serial number that is not in the store is printed as it stands, and the details the store
    // would have supplied stay empty.
    lettura("matricola_nuova=ALTRO");
    ASSERT_TRUE(stampa("sostituzioni_wuq", "WUQ"));
    EXPECT_EQ(a(7000, 10600), QStringList{"ALTRO"});
    EXPECT_EQ(a(7350, 11050), QStringList());
}

// ---- ILVO CAVURDIANO -----------------------------------------------------------------------------

TEST_F(Schede, CavurdianoSostituzioneConPreavvisoEFirmaDallaPagina)
{
    sfondi({"modello_sostituzioni.jpg"});
    Fuzioni::TabellaAppalti[3].ente_nome = "Ilvo Cavurdiano";
    Fuzioni::TabellaAppalti[3].legge_218 = true;
    // The row is matched to the reading by work order 58 and sequence 12; its date and time of
    // effect are what the form prints.
    exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                   "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) values "
                   "(58, 12, 9, 'I', 'S', 'R-1', '', '', '2024-05-17 09:30:00', 'SENT', '', '')");
    // 42 fields, c0 to c41, joined with semicolons. The form takes the one at index 41, the last,
    // so one field fewer would leave that box empty.
    QStringList campi;
    for (int i = 0; i < 42; ++i)
        campi << "c" + QString::number(i);
    struct Caso {
        const char *colonne;
        // The contract's flag decides whether the notice is looked for: with it off, date, time
        // and kind all stay empty though the row is in the table. Mode 4 prints the date and time
        // but no word for the kind. An empty end date prints as "//".
        bool legge218;
        const char *data, *ora, *modo, *fine;
    } casi[] = {
        {"modalita_preavviso=1|data_fine=2024-06-03", true, "17/05/2024", "09:30:00", "SMS", "03/06/2024"},
        {"modalita_preavviso=4|data_fine=", true, "17/05/2024", "09:30:00", nullptr, "//"},
        {"modalita_preavviso=|data_fine=", false, nullptr, nullptr, nullptr, "//"},
    };
    server.risposte = {{"pagina", {true, 200, "<html><body>foto/58/12_F.jpg</body></html>", "text/html", {}}}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.colonne);
        Fuzioni::TabellaAppalti[3].legge_218 = c.legge218;
        lettura(QString("Lavorazione_id=58|Progressivo=58|sequenza=12|extra=  JOB-77  |ora_inizio=08:15:00|") +
                c.colonne);
        ASSERT_TRUE(stampa("sostituzioni", "ILVO CAVURDIANO", 4, campi.join(';')));
        // The job number is trimmed of its blanks and followed by "_005"; the notice sheet of the
        // same client ends in "_006" instead.
        EXPECT_EQ(QFileInfo(pdf).fileName(), "JOB-77_005.pdf");
        EXPECT_EQ(a(2500, 12600), c.data ? QStringList{c.data} : QStringList());
        EXPECT_EQ(a(4850, 12600), c.ora ? QStringList{c.ora} : QStringList());
        EXPECT_EQ(a(450, 12600), c.modo ? QStringList{c.modo} : QStringList());
        EXPECT_EQ(a(7000, 12600), QStringList{c.fine});
        EXPECT_EQ(a(7800, 9000), QStringList{"c41"});
        EXPECT_EQ(a(7150, 3500), QStringList{"08:15"});
        EXPECT_EQ(a(8500, 15100), QStringList{"[123.jpg]"});
        // The signature is named after the supply point and is removed once the sheet has been
        // printed.
        EXPECT_FALSE(QFile::exists(cartella() + "123.jpg"));
    }
    // The blank at the very end is not part of the address: Server puts it before the headers, and
    // this request has none, whereas the REST photos carry the token.
    EXPECT_TRUE(server.richieste.contains(
        "https://server.prova/pagine/get_nomefoto_ftp.php?progressivo=58&sequenza=12&id_foto=F&w=&h=&azienda=PROVA&"
        "sede=CENTRO&cartellafoto= "));
    // The page gives a relative path, which is added to ftp_dir to make the address of the
    // download.
    EXPECT_TRUE(server.richieste.contains("scarica https://server.prova/pagine/foto/58/12_F.jpg"));
    const Elemento firma = documento.Pagine()[0].elementi.last();
    EXPECT_EQ(firma.box.width, 2143);
    EXPECT_EQ(firma.box.height, 757);
    // A page answer without ".jpg": no download, no signature; a short record: the box stays empty.
    server.richieste.clear();
    server.risposte = {{"pagina", {true, 200, "<html><body>nessuna</body></html>", "text/html", {}}}};
    ASSERT_TRUE(stampa("sostituzioni", "ILVO CAVURDIANO", 4, "a;b"));
    EXPECT_EQ(server.richieste.size(), 1);
    EXPECT_EQ(a(8500, 15100), QStringList());
    EXPECT_EQ(a(7800, 9000), QStringList());
}

// The first column is the way the notice went out: 1 SMS, 2 mail, 3 telephone, and 4 none of
// these, which prints no line and no outcome. The status is compared without regard to case, and
// both spellings of "received" are taken. A date alone prints without a time, and a text that is
// no date prints as blanks.
TEST_F(Schede, EsitoPreavvisoParoleDiEsito)
{
    Fuzioni::TabellaAppalti[3].ente_nome = "ILVO CAVURDIANO";
    Fuzioni::TabellaAppalti[3].legge_218 = true;
    exec(mainDb(), "replace into ente (ente_id, ente_nome) values (9, 'ILVO CAVURDIANO')");
    struct Caso {
        const char *modalita, *stato, *dettaglio, *dataOra, *riga, *mittente, *conferma;
    } casi[] = {
        {"1", "RECIEVED", "", "2023-05-12 10:22:33", "SMS inviato: 12/05/2023 10:22:33", "ILVO",
         "RICEVUTO  12/05/2023 10:22:33"},
        {"1", "RECEIVED", "", "2023-05-12 10:22:33", "SMS inviato: 12/05/2023 10:22:33", "ILVO",
         "RICEVUTO  12/05/2023 10:22:33"},
        {"1", "ERROR", "", "2023-05-12 10:22:33", "SMS inviato: 12/05/2023 10:22:33", "ILVO",
         "FALLITO  12/05/2023 10:22:33"},
        {"2", "Received", "", "2023-05-12 10:22:33", "MAIL inviata: 12/05/2023 10:22:33", "ilvo@prova",
         "RICEVUTA  12/05/2023 10:22:33"},
        {"1", "sent", "", "2023-05-12", "SMS inviato: 12/05/2023 ", "ILVO", "SPEDITO  12/05/2023 "},
        {"2", "sent", "", "2023-05-12 10:22:33", "MAIL inviata: 12/05/2023 10:22:33", "ilvo@prova",
         "SPEDITA  12/05/2023 10:22:33"},
        {"2", "READ", "", "x", "MAIL inviata:  ", "ilvo@prova", "RICEVUTA   "},
        {"3", "ANSWER", "ANSWER 2023-05-13 11:00:01", "2023-05-12 10:22:33", "Telefonata:  12/05/2023 10:22:33", "0491",
         "EFFETTUATA  13/05/2023  11:00:01"},
        {"3", "BUSY", "123456789012345678901", "", "Telefonata:   ", "0491", "FALLITA"},
        {"4", "SENT", "", "2023-05-12 10:22:33", nullptr, nullptr, ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.modalita) + " " + c.stato);
        // Every case has the same work order and sequence, so the earlier row has to go or two
        // would match the reading.
        exec(siteDb(), "delete from esito_preavvisi");
        exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                       "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) values "
                       "(58, 12, 9, 'I', 'S', 'R-1', '', '', " +
                           MySql::Letterale(c.dataOra) + ", " + MySql::Letterale(c.stato) + ", '', " +
                           MySql::Letterale(c.dettaglio) + ")");
        // The sender comes from the client's row in the main database, and the way of sending
        // decides the column: the short name for SMS, the address for mail, the number for
        // telephone.
        exec(mainDb(), "update ente set ente_nome_dettaglio='ILVO', ente_telefono='0491', ente_email='ilvo@prova' "
                       "where ente_id=9");
        lettura(QString("Lavorazione_id=58|sequenza=12|extra=ABCDEFGHIJKLMNOPQRSTUVWXYZ|indirizzo=VIA PO|civico=2|"
                        "modalita_preavviso=") +
                c.modalita);
        ASSERT_TRUE(stampa("esito_preavviso", "ILVO CAVURDIANO"));
        // The 26 letters of the job number are cut to 20 before "_006" is added.
        EXPECT_EQ(QFileInfo(pdf).fileName(), "ABCDEFGHIJKLMNOPQRST_006.pdf");
        EXPECT_EQ(a(1000, 850), c.riga ? QStringList{c.riga} : QStringList());
        EXPECT_EQ(a(1400, 1350), c.mittente ? QStringList{c.mittente} : QStringList());
        EXPECT_EQ(a(1000, 4850), QStringList{QString("Conferma ricezione: ") + c.conferma});
        EXPECT_EQ(a(1000, 5350), QStringList{"Id esito: R-1"});
        EXPECT_EQ(a(1800, 3350), QStringList{"VIA PO, 2"});
        EXPECT_TRUE(documento.Pagine()[0].sfondo.isEmpty());
    }
    // Labels bold, values plain.
    for (const Elemento &e : documento.Pagine()[0].elementi) {
        EXPECT_EQ(e.grassetto, e.box.left == 1000 || e.box.left == 3700) << e.valore.toStdString();
    }
    // Another client: no sender and no outcome, the sheet still printed.
    Fuzioni::TabellaAppalti[3].ente_nome = "ALTRO";
    lettura("Lavorazione_id=58|sequenza=12|extra=|modalita_preavviso=1");
    ASSERT_TRUE(stampa("esito_preavviso", "ALTRO"));
    EXPECT_EQ(QFileInfo(pdf).fileName(), "_006.pdf");
    EXPECT_EQ(a(1000, 4850), QStringList{"Conferma ricezione: FALLITO   "});
    EXPECT_EQ(a(1000, 850), QStringList{"SMS inviato:  "});
}

// ---- TUMBRA --------------------------------------------------------------------------------------

TEST_F(Schede, TumbraRisposteDelleChiusure)
{
    sfondi({"images/scheda_sospensioni_non_eseguite.jpg"});
    Fuzioni::TabellaAppalti[3].ente_nome = "Tumbra";
    Fuzioni::TabellaAppalti[3].fornitura_descrizione = "GAS";
    main_prg::DirOUT = dati.path() + "/OUT/";
    zt::Segnalazioni("12=ASSENTE");
    struct Caso {
        const char *extra;
        // The top of every cross expected in the column at left 9850, in the order drawn; an empty
        // list means none at all.
        QList<int> croci;
    } casi[] = {
        {"x[CTPC:IN CASA][CTV:PRESA E COLONNA]", {3750, 8120}},
        {"x[CHIUSURE_TUMBRA_POSIZIONE_CONTATORE:IN PROPRIETÀ PRIVATA (CORTILE,..]", {4175}},
        {"CHIUSURE_TUMBRA_NICCHIA:CONTIENE BATTERIA", {}},
        {"[CHIUSURE_TUMBRA_NICCHIA:CONTIENE BATTERIA]", {4800}},
        {"x[CTV:nessuna][ctp:SU SUOLO PUBBLICO]", {}},
        {"x[CTPC:SUL BALCONE][CTPC:IN CASA][CTCN:NON CENSIBILE]", {3750, 6240}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.extra);
        lettura(QString("Lettura_Eseguita=N|fornitura=C|pdr=987|segn1=12|nota= sbarrato |utente=") + QString(60, 'U') +
                "|extra=" + c.extra);
        ASSERT_TRUE(stampa("sospensioni_morosita_non_eseguita", "TUMBRA"));
        // The name carries the date and time of printing, so it is matched by pattern. The folders
        // are the client's name and the supply's description under DirOUT, not the PDF folder of
        // the other sheets.
        EXPECT_TRUE(
            QRegularExpression("/OUT/Tumbra/GAS/987_\\d{8}_\\d{4}_Mancata_chiusura\\.pdf$").match(pdf).hasMatch())
            << pdf.toStdString();
        QList<int> croci;
        for (const Elemento &e : documento.Pagine()[0].elementi)
            if (e.box.left == 9850)
                croci << e.box.top;
        EXPECT_EQ(croci, c.croci);
    }
    // The 60 characters of the name are cut to 40 to fit their line.
    EXPECT_EQ(a(2700, 2050), QStringList{QString(40, 'U')});
    EXPECT_EQ(a(1100, 10700), QStringList{"MOTIVO MANCATA ESECUZIONE:  ASSENTE"});
    EXPECT_EQ(a(1100, 10950), QStringList{"sbarrato"});
    EXPECT_EQ(a(2550, 8740), QStringList{"NON CENSIBILE"});
    EXPECT_EQ(documento.Pagine()[0].altezzaSfondo, 16765);
    EXPECT_TRUE(avvisi.isEmpty());
    // The answers go on with their long keywords in the reading's record.
    lettura("Lettura_Eseguita=N|fornitura=C|pdr=987|extra=x[CTPC:IN CASA][CTV:NESSUNA]");
    ASSERT_TRUE(stampa("sospensioni_morosita_non_eseguita", "TUMBRA"));
    // Only the keywords are lengthened; the values and the text before the first bracket stay as
    // they were.
    EXPECT_EQ(riscritti.value("extra"),
              "x[CHIUSURE_TUMBRA_POSIZIONE_CONTATORE:IN CASA][CHIUSURE_TUMBRA_VALVOLE:NESSUNA]");
    // Without the client's form: said, no sheet, and the record left as it was.
    QFile::remove(dati.path() + "/images/scheda_sospensioni_non_eseguite.jpg");
    // Forgets the messages recorded so far, so that the one found below comes from this print.
    port.clear();
    EXPECT_FALSE(stampa("sospensioni_morosita_non_eseguita", "TUMBRA"));
    EXPECT_TRUE(pdf.isEmpty());
    EXPECT_TRUE(riscritti.isEmpty());
    EXPECT_TRUE(port.saw("", "Attenzione! Non si trova il file immagine: " + dati.path() +
                                 "/images/scheda_sospensioni_non_eseguite.jpg\r\nIl report con la scheda "
                                 "Sospensioni Morosità non eseguibili non verrà creato!"))
        << port.dump().toStdString();
    // The form is put back, so the two readings that follow are passed over because of their own
    // contents and not for want of the background.
    sfondi({"images/scheda_sospensioni_non_eseguite.jpg"});
    // Not a closure the sheet covers: success, no file.
    for (const char *colonne : {"Lettura_Eseguita=N|fornitura=A", "Lettura_Eseguita=S|fornitura=C"}) {
        // An opening (fornitura A), or a closure that was carried out, returns true with no PDF:
        // there was nothing to do, which is not a failure.
        lettura(colonne);
        EXPECT_TRUE(stampa("sospensioni_morosita_non_eseguita", "TUMBRA"));
        EXPECT_TRUE(pdf.isEmpty());
    }
}

// The photos of a TUMBRA closure into the contract's export folder, named by the supply point and
// the customer: only the photos the reading has, none when photos are kept in the database.
TEST_F(Schede, TumbraFotoNellaCartellaDiEsportazione)
{
    Fuzioni::TabellaAppalti[3].ente_nome = "Tumbra";
    Fuzioni::TabellaAppalti[3].fornitura_descrizione = "GAS";
    main_prg::DirOUT = dati.path() + "/OUT/";
    QTemporaryDir radice;
    zt::LocalServer s(zt::testDataPath("platform/ftp_server.py"), {"utente", "segreta-9", radice.path()});
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    main_prg::ftp_host = "127.0.0.1:" + QString::number(s.port());
    main_prg::ftp_user = "utente";
    main_prg::ftp_password = "segreta-9";
    main_prg::FotoInLocale = false;
    // The tree the program expects on the server: company and site in lower case, then the work
    // order filled up to six digits.
    const QString albero = radice.path() + "/foto/prova_centro/lav_000058/000000/00000/0000/000/";
    ASSERT_TRUE(QDir().mkpath(albero));
    for (int n = 1; n <= 3; ++n) {
        // The name is made of work order, sequence, photo number, date and time; these agree with
        // sequence 12 and with the date and time lettura() gives by default. All three photos
        // exist on the server, so photo 2 is left out because of its flag alone.
        QFile f(albero + QString("000058_000012_%1_20240305_094127_x.jpg").arg(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("foto " + QByteArray::number(n));
    }
    lettura("sequenza=12|pdr=00987|utente=ROSSI MARIO S|flag_foto_1=1|flag_foto_2=0|flag_foto_3=1");
    const QString cartella = dati.path() + "/OUT/Tumbra/GAS/";
    const struct {
        bool suTabella;
        // The case with no files has to come first: both use the same folder, and the photos saved
        // by the other would still be there.
        QStringList file;
    } casi[] = {{true, {}}, {false, {"987_ROSSI_MARIO_S_1.jpg", "987_ROSSI_MARIO_S_3.jpg"}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.suTabella);
        main_prg::FotoSuBlob = c.suTabella;
        QStringList attese;
        for (const QString &f : c.file)
            attese << cartella + f;
        // The returned paths and the folder's contents are both checked. The supply point loses
        // its zeros, the blanks of the name become underscores, and the photo keeps its own
        // number, so 3 does not become 2.
        EXPECT_EQ(SalvaFotoTumbra(l, "58"), attese) << port.dump().toStdString();
        EXPECT_EQ(QDir(cartella).entryList({"*.jpg"}, QDir::Files), c.file);
    }
    QFile terza(cartella + "987_ROSSI_MARIO_S_3.jpg");
    ASSERT_TRUE(terza.open(QIODevice::ReadOnly));
    // The contents show that the file named 3 really is the third photo and not the second one
    // saved.
    EXPECT_EQ(terza.readAll(), "foto 3");
    // A client named with blanks alone has no folder of its own: no photo lands in the supply's
    // folder at the top of OUT.
    Fuzioni::TabellaAppalti[3].ente_nome = "   ";
    EXPECT_EQ(SalvaFotoTumbra(l, "58"), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(dati.path() + "/OUT/GAS"));
    main_prg::FotoSuBlob = false;
    // The connection is closed while the local server is still running; the server goes away at
    // the end of the test.
    Fuzioni::ChiudiFtpFoto();
}

} // namespace

namespace {

// The spreadsheet filler of the OBLUNDA 2022 contracts prints through the same hook as the rules.
TEST(SchedeDaFoglio, IlRiempitoreDelFoglioChiedeLaSchedaOblunda2022)
{
    Fuzioni::TabellaAppalti[5].ente_nome = "Oblunda_Sostituzioni_Tudrek";
    QStringList chieste;
    // The hook is global and this function holds a reference to a local list, so it must be
    // cleared before the test ends.
    esportazione::regole::StampaScheda = [&](const esportazione::regole::SchedaLavoro &s,
                                             const esportazione::RecordLettura &) {
        chieste << s.tipo + "|" + s.chiave + "|" + QString::number(s.appaltoId) + "|" + QString::number(s.numeroInvio);
        return true;
    };
    esportazione::RecordLettura l;
    EXPECT_EQ(esportazione::ServiziXlsPredefiniti().schedaSostituzione(l, 5, 8), QStringList{});
    esportazione::regole::StampaScheda = nullptr;
    // The key is the client's name in capitals, and the two numbers arrive as contract 5 and send
    // 8, not the other way round.
    EXPECT_EQ(chieste, QStringList{"sostituzioni_oblunda_2022|OBLUNDA_SOSTITUZIONI_TUDREK|5|8"});
}

// A sheet the filler could not make is told for the run's summary, as the rules tell theirs.
TEST(SchedeDaFoglio, UnaSchedaNonFattaENominataTraGliAvvisi)
{
    Fuzioni::TabellaAppalti[5].ente_nome = "Oblunda_Sostituzioni_Tudrek";
    esportazione::regole::StampaScheda = [](const esportazione::regole::SchedaLavoro &s,
                                            const esportazione::RecordLettura &) {
        *s.avvisi << QStringLiteral("PDF non scritto: disco pieno");
        return false;
    };
    esportazione::RecordLettura l;
    // The id is set because the message about the missing sheet names the reading by it.
    l.Imposta(QStringLiteral("id"), QStringLiteral("41"));
    const QStringList avvisi = esportazione::ServiziXlsPredefiniti().schedaSostituzione(l, 5, 8);
    esportazione::regole::StampaScheda = nullptr;
    // The printer's own reason comes first, then the line naming the sheet and the reading, so the
    // summary says both why and which.
    EXPECT_EQ(avvisi, (QStringList{"PDF non scritto: disco pieno",
                                   "Scheda sostituzioni_oblunda_2022 non prodotta per la lettura id=41"}));
}

} // namespace
