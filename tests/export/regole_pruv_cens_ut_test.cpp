// PRUV_CENS_UT: the census answers into the record, the signature from the web back end, the
// self-certification sheet and the record joined anew.

#include "export/RegoleProva.h"
#include "export/census/Censimento_Utenti.h"
#include "import/FixtureLettore.h"
#include "shared/tables/Fuzioni_Sistema.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace zt;
namespace cu = esportazione::censimento;

// The text placed at (left, top) of a page; empty when none.
QString testoIn(const stampa::Pagina &p, int left, int top)
{
    // The match is on the exact corner, and the first element found there wins, so a sheet field
    // that moves by one unit reads as missing.
    for (const stampa::Elemento &e : p.elementi)
        if (e.box.left == left && e.box.top == top)
            return e.valore;
    // A text placed nowhere and a text placed empty look the same here; the toInt() checks further
    // down therefore read both as 0.
    return {};
}

platform::HttpResult risposta(int stato, const QString &testo, const QString &errore = {})
{
    platform::HttpResult h;
    // ok follows from the status alone: 200 to 299 pass, while 404, 500 and the 0 used for a
    // timeout do not.
    h.ok = stato >= 200 && stato < 300;
    h.status = stato;
    h.body = testo.toUtf8();
    h.error = errore;
    return h;
}

// Runs the rule against the test database with the network and the PDF writer replaced by fakes.
// The fakes record what they are given in richieste and stampe, and the tests read the results
// from there.
class RegolaPruvCensUt : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        // Each test starts without answers, so the only rows the rule finds for reading 501 are
        // those added by risposte().
        exec(siteDb(), "delete from letture_attivita");
        ASSERT_TRUE(dati.isValid());
        // The trailing slash matters: the page backgrounds are expected at this path with the bare
        // file name joined on.
        main_prg::DirPrg = dati.path() + "/";
        // This number comes back as the folder under PDF in cartella(); the two must change
        // together.
        main_prg::LavorazioneCorrente = "58";
        main_prg::ftp_host = "https://server.example";
        main_prg::TokenApi = "TOKEN-1";
        // The page forms exist only as empty files, enough for a check on their path or presence
        // but not on their image.
        for (const char *n : {"modulo_t_pag1", "modulo_t_pag2", "modulo_t_pag3", "modulo_autocertificazione"}) {
            QFile f(dati.path() + "/" + n + ".jpg");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        richieste.clear();
        stampe.clear();
        risposta_ = risposta(404, "Photo Not Found");
        // The fake reads risposta_ when it is called, not when it is installed, so a test can
        // change the reply after SetUp and between runs.
        cu::ServiziScheda.rete.get = [this](const QString &url, const QStringList &intestazioni) {
            richieste << url + " " + intestazioni.join(",");
            return risposta_;
        };
        cu::ServiziScheda.pdf = [this](const stampa::Documento &d, const QString &percorso, QString &) {
            stampe << std::make_pair(percorso, d);
            // The signature file is looked for during the print itself, because it is gone by the
            // time esegui() returns from a signed sheet.
            firmaAllaStampa = QFile::exists(cartella() + "firma.jpg");
            return true;
        };
    }
    void TearDown() override
    {
        // The services are shared beyond this fixture and their lambdas hold its this pointer;
        // left in place they would outlive the object they write to.
        cu::ServiziScheda = {};
        LettoreDbTest::TearDown();
    }
    // Answers of reading 501: "name=answer" pairs.
    void risposte(const QString &coppie)
    {
        // One row per pair, in the order given and without merging repeated names, which is how
        // the cases below answer one question twice. The answer goes in act_description, and
        // act_value stays empty.
        for (const auto &[nome, valore] : Coppie(coppie))
            exec(siteDb(), QString("insert into letture_attivita (id_lettura, act_type, act_name, act_value, "
                                   "act_description) values (501, 'T', %1, '', %2)")
                               .arg(MySql::Letterale(nome), MySql::Letterale(valore)));
    }
    QString cartella() const { return dati.path() + "/PDF/58/5/"; }
    ProvaRegola esegui(const QString &lettura = "id=501|codice_utente=12005|lettura=123")
    {
        ProvaRegola p("PRUV_CENS_UT", t, prima, lettura);
        p.esegui();
        return p;
    }

    // The order of the names is the order of the fields in prima and in the expected records:
    // NEW_firma is the twelfth, so it is section 11 when counted from 0.
    const esportazione::Tracciato t =
        TracciatoDelimitato({"pdr", "NEW_denominazione", "NEW_email", "NEW_qualifica", "NEW_Utenze_con_1_residente",
                             "NEW_Utenze_con_2_residenti", "NEW_Unita_uso_comune", "NEW_Unita_uso_industriale",
                             "NEW_totale_unita_residenti", "NEW_Totale_unita_non_domestiche", "NEW_data", "NEW_firma"});
    // The blanks around 123 are deliberate: the expected records show the field trimmed. The short
    // letters make it plain which fields the rule left alone.
    const QString prima = " 123 ;d;e;q;u1;u2;c;i;tr;tn;da;f";
    QTemporaryDir dati;
    QStringList richieste;
    QList<std::pair<QString, stampa::Documento>> stampe;
    platform::HttpResult risposta_;
    bool firmaAllaStampa = false;
};

TEST_F(RegolaPruvCensUt, SenzaRisposteIlRecordERicompostoELaSchedaStampata)
{
    const ProvaRegola p = esegui();
    // Without answers the twelve fields keep their values, and the rejoined record ends with a
    // separator that prima does not have.
    EXPECT_EQ(p.record, "123;d;e;q;u1;u2;c;i;tr;tn;da;f;");
    // With no answers stored, the signature is not even asked for.
    EXPECT_TRUE(richieste.isEmpty());
    ASSERT_EQ(stampe.size(), 1);
    EXPECT_EQ(stampe[0].first, cartella() + "12005.pdf");
    const QList<stampa::Pagina> &pagine = stampe[0].second.Pagine();
    ASSERT_EQ(pagine.size(), 3);
    // Compared as text on purpose: a total of nothing must be printed as 0, where toInt() would
    // also accept a blank.
    EXPECT_EQ(testoIn(pagine[1], 9550, 7825), "0");
    EXPECT_TRUE(p.ctx->avvisi.isEmpty()) << p.ctx->avvisi.join("\n").toStdString();
    // No value, no sheet; the folders are made all the same.
    QDir(dati.path() + "/PDF").removeRecursively();
    esegui("id=501|codice_utente=12005|lettura=\\s");
    // stampe is not cleared between the two runs, so a count still at 1 means the second one
    // printed nothing.
    EXPECT_EQ(stampe.size(), 1);
    EXPECT_TRUE(QDir(cartella()).exists());
}

TEST_F(RegolaPruvCensUt, RisposteNeiCampiEConTotali)
{
    // The three numbers are the totals printed on the sheet, checked apart from the record;
    // societa tells in which of two places the name must appear.
    struct Caso {
        const char *risposte, *atteso;
        bool societa;
        int residenti, nonDomestiche, unita;
    };
    // The company flag matches societa and SOCIETA but not the accented Società, and a later
    // privato does not undo it. In the count answered 3 and then 2, the field shows 2 and the
    // totals 5, while abc counts as 0. With 4 common units and 1 industrial, the non-domestic
    // total on the sheet is 1 and the overall total 5. The halves 2.5 and 3,5 become 2 and 4,
    // point and comma both being read as decimal marks.
    const Caso casi[] = {
        {"denominazione=Rossi Srl |e_mail=a@b.it|qualifica=Intestatario di bolletta|flag_societa=societa",
         "123;Rossi Srl;a@b.it;Intestatario di bolletta;u1;u2;c;i;0;0;05/03/2024;No;", true, 0, 0, 0},
        {"flag_societa=Società|Denominazione=X|denominazione=Rossi", "123;Rossi;e;q;u1;u2;c;i;0;0;05/03/2024;No;",
         false, 0, 0, 0},
        // An answer typed on two lines stays in its field of the one record.
        {"denominazione=Rossi\r\nSrl|qualifica=Erede\nIntestatario",
         "123;Rossi  Srl;e;Erede Intestatario;u1;u2;c;i;0;0;05/03/2024;No;", false, 0, 0, 0},
        {"flag_societa=SOCIETA|flag_societa=privato|denominazione=Rossi", "123;Rossi;e;q;u1;u2;c;i;0;0;05/03/2024;No;",
         true, 0, 0, 0},
        // A count answered twice: the last stands, both are summed.
        {"unita_immobiliari_2_residenti=3|unita_immobiliari_2_residenti=2|unita_immobiliari_1_residente=abc",
         "123;d;e;q;0;2;c;i;5;5;05/03/2024;No;", false, 5, 0, 5},
        // Common-service units count towards all units only.
        {"unita_immobiliari_non_domestiche_servizio_comune=4|unita_immobiliari_uso_industriale=1",
         "123;d;e;q;u1;u2;4;1;0;5;05/03/2024;No;", false, 0, 1, 5},
        // Halves go to the even neighbour, in the fields and in the running sums.
        {"unita_immobiliari_1_residente=2.5|unita_immobiliari_2_residenti=3,5", "123;d;e;q;2;4;c;i;6;6;05/03/2024;No;",
         false, 6, 0, 6},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.risposte);
        // The cases share reading 501, and repeated answers are summed, so rows left from the
        // previous case would change the totals.
        exec(siteDb(), "delete from letture_attivita");
        stampe.clear();
        risposte(QString::fromUtf8(c.risposte));
        const ProvaRegola p = esegui("id=501|codice_utente=12005|lettura=123|data_lettura=05/03/2024");
        EXPECT_EQ(p.record.toStdString(), c.atteso);
        ASSERT_EQ(richieste.size(), 1);
        // takeFirst() empties the list while checking it, which lets the next case expect exactly
        // one request again.
        EXPECT_EQ(richieste.takeFirst(), "https://server.example/api/legacy/letture/501/photos/F/base64 "
                                         "Authorization: TOKEN-1");
        ASSERT_EQ(stampe.size(), 1);
        const QList<stampa::Pagina> &pagine = stampe[0].second.Pagine();
        ASSERT_GE(pagine.size(), 3);
        EXPECT_EQ(testoIn(pagine[0], 8600, 4550).toInt(), c.unita) << "totale delle unità sulla scheda";
        EXPECT_EQ(testoIn(pagine[1], 9550, 7825).toInt(), c.residenti);
        EXPECT_EQ(testoIn(pagine[1], 9550, 13700).toInt(), c.nonDomestiche);
        // The user's name in the company's block or in the private person's.
        const QString nome = testoIn(pagine[0], c.societa ? 2350 : 2950, c.societa ? 7375 : 5175);
        // A second field still equal to d means that no name was answered, and then the sheet must
        // show none either.
        EXPECT_EQ(nome.isEmpty(), QString(c.atteso).section(';', 1, 1) == u"d");
    }
}

TEST_F(RegolaPruvCensUt, FirmaDalServer)
{
    // One answer is enough to make the rule ask for the signature; it stays in place for the whole
    // loop.
    risposte("denominazione=Rossi");
    struct Caso {
        platform::HttpResult risposta;
        const char *firma;
        bool avviso;
    };
    // A 404 and an empty 200 both mean there is no signature and raise no warning; a timeout or a
    // 500 leaves the question open, so the field says No and a warning is added. The last body has
    // a line break inside its Base64 text and must still count as signed.
    const Caso casi[] = {{risposta(404, "Photo Not Found"), "No", false},
                         {risposta(200, ""), "No", false},
                         {risposta(0, "", "Timeout was reached"), "No", true},
                         {risposta(500, "<html>errore</html>"), "No", true},
                         {risposta(200, "/9j/\r\n4AAQ"), "Sì", false}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.risposta.body.toStdString());
        stampe.clear();
        risposta_ = c.risposta;
        QDir().mkpath(cartella());
        // A bystander image, made anew for each case, shows whether the folder was cleared. It is
        // closed before the run because some platforms refuse to delete an open file.
        QFile altra(cartella() + "1.jpg");
        ASSERT_TRUE(altra.open(QIODevice::WriteOnly));
        altra.close();
        const ProvaRegola p = esegui();
        EXPECT_EQ(p.record.section(';', 11, 11).toStdString(), c.firma);
        EXPECT_EQ(p.ctx->avvisi.size(), c.avviso ? 1 : 0) << p.ctx->avvisi.join("\n").toStdString();
        ASSERT_EQ(stampe.size(), 1);
        // The std::string is needed: comparing the two const char pointers with == would compare
        // addresses, not text.
        const bool firmata = std::string(c.firma) == "Sì";
        EXPECT_EQ(firmaAllaStampa, firmata);
        int immagini = 0;
        // Only images pointing at firma.jpg on the third page count, so the page's other elements
        // do not disturb the result.
        for (const stampa::Elemento &e : stampe[0].second.Pagine()[2].elementi)
            immagini += e.tipo == stampa::Elemento::Tipo::Immagine && e.valore == cartella() + "firma.jpg" ? 1 : 0;
        EXPECT_EQ(immagini, firmata ? 1 : 0);
        // A signed sheet clears the folder's images once printed.
        EXPECT_EQ(QFile::exists(cartella() + "1.jpg"), !firmata);
        // Holds in every case: either no signature was written, or it was removed after the print.
        EXPECT_FALSE(QFile::exists(cartella() + "firma.jpg"));
    }
    // A signature fetched for a reading without value stays for a later sheet.
    risposta_ = risposta(200, "/9j/4AAQ");
    // No sheet is printed for an empty reading, so the clearing that follows a signed print does
    // not happen and the file can be read back.
    esegui("id=501|codice_utente=12005|lettura=");
    QFile firma(cartella() + "firma.jpg");
    ASSERT_TRUE(firma.open(QIODevice::ReadOnly));
    EXPECT_EQ(firma.readAll(), QByteArray::fromBase64("/9j/4AAQ"));
}

// A sheet that cannot be written is named in the run's summary; the record ships all the same.
TEST_F(RegolaPruvCensUt, SchedaNonScritta)
{
    risposte("denominazione=Rossi");
    // Replaces the recording fake for this test only; the text put in errore is what must come
    // back inside the warning.
    cu::ServiziScheda.pdf = [](const stampa::Documento &, const QString &, QString &errore) {
        errore = "disco pieno";
        return false;
    };
    const ProvaRegola p = esegui();
    // The reading carries no data_lettura, so the date field is emptied instead of keeping da from
    // prima.
    EXPECT_EQ(p.record.toStdString(), "123;Rossi;e;q;u1;u2;c;i;0;0;;No;");
    ASSERT_EQ(p.ctx->avvisi.size(), 1);
    EXPECT_TRUE(p.ctx->avvisi[0].contains("disco pieno")) << p.ctx->avvisi[0].toStdString();
}

TEST_F(RegolaPruvCensUt, SeparatoriDelRecordRicomposto)
{
    // Each piece is trimmed and closed by a separator. A record already ending in one has an empty
    // last piece, which gets its own: A;B; becomes A;B;;.
    const std::pair<const char *, const char *> casi[] = {{"A ; B;C", "A;B;C;"}, {"A;B;", "A;B;;"}};
    for (const auto &[record, atteso] : casi) {
        ProvaRegola p("PRUV_CENS_UT", t, record, "id=502|lettura=");
        p.esegui();
        EXPECT_EQ(p.record.toStdString(), atteso);
    }
}

// The sheet's layout: customer data, role mark, pages and file name.
TEST_F(RegolaPruvCensUt, PagineDellaScheda)
{
    MySql::Recordset rs;
    rs.Riempi({"codice_utente", "utente", "indirizzo", "civico", "barrato", "localita", "matricola", "data_lettura"},
              {{"12005", "ROSSI MARIO", "VIA ROMA", "12", "A", "PAESE", " M77 ", "05/03/2024"}});
    esportazione::RecordLettura l;
    l.Leggi(rs);
    struct Caso {
        const char *qualifica;
        int pagine, alto; // the mark's top; 0 none
    };
    // The role is matched to the letter: with a small initial the administrator gets no mark. Only
    // the bill holder adds a fourth page, the self-certification.
    const Caso casi[] = {{"Intestatario di bolletta", 4, 10355},
                         {"Proprietario dell'immobile", 3, 11155},
                         {"Amministratore di condominio", 3, 9955},
                         {"amministratore di condominio", 3, 0},
                         {"", 3, 0}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.qualifica);
        cu::RisposteCensimento r;
        // The answers are put straight into the structure, so the layout is tested without the
        // database or the network.
        r.testi.insert("qualifica", QString::fromUtf8(c.qualifica));
        stampa::Documento d;
        cu::ComponiScheda(d, r, l, "firma.jpg");
        const QList<stampa::Pagina> &p = d.Pagine();
        ASSERT_EQ(p.size(), c.pagine);
        EXPECT_EQ(p[0].sfondo, dati.path() + "/modulo_t_pag1.jpg");
        EXPECT_EQ(testoIn(p[0], 2500, 3750), "12-5");
        EXPECT_EQ(testoIn(p[0], 3700, 4150), "VIA ROMA,12 A PAESE");
        EXPECT_EQ(testoIn(p[0], 3000, 4550), "M77");
        int alto = 0;
        // The marks share the left edge 1280 and differ in height, so the search goes by column
        // and alto stays 0 when no X is found.
        for (const stampa::Elemento &x : p[0].elementi)
            if (x.valore == "X" && x.box.left == 1280)
                alto = x.box.top;
        EXPECT_EQ(alto, c.alto);
        EXPECT_EQ(testoIn(p[2], 1700, 8800), "PAESE,  05/03/2024");
        if (c.pagine == 4) {
            EXPECT_EQ(p[3].sfondo, dati.path() + "/modulo_autocertificazione.jpg");
        }
    }
    // The last three digits are split off and lose their leading zeros: 5007 gives 5 and 007,
    // hence 5-7. With exactly three digits nothing stands before the dash, and a shorter code is
    // left as it is.
    const std::pair<const char *, const char *> codici[] = {
        {"123901", "123-901"}, {"5007", "5-7"}, {"901", "-901"}, {"42", "42"}};
    for (const auto &[codice, atteso] : codici)
        EXPECT_EQ(cu::CodiceUtenteScheda(codice).toStdString(), atteso);
    // With an empty barrato the blank that would go with it disappears too, leaving a single one
    // before the town.
    rs.Riempi({"indirizzo", "civico", "barrato", "localita"}, {{"VIA ROMA", "12", "", "PAESE"}});
    l.Leggi(rs);
    EXPECT_EQ(cu::IndirizzoScheda(l), "VIA ROMA,12 PAESE");
}

} // namespace
