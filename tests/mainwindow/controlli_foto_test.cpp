// The checks of photos and of the OCR service against a loopback stand-in of the pages, on the
// real test database: the per-photo way, its selection and its stop on an unreadable answer, the
// report, the heartbeat files and the OCR notice, and the photo count of a work order.

#include "ConsegneDb.h"
#include "mainwindow/services/Controlli_Foto.h"
#include "support/LetturaInterrotta.h"
#include "support/LocalServer.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the controllifoto functions against database tables and a local HTTP server, and checks
// both the values they return and the rows left in foto_mancanti. A test inserts readings with
// foto(), puts files with scrivi() into the temporary directory handed to the server, and passes
// base() as the address to ask. Those files steer the server's answers, so they must be written
// before the check that relies on them. SetUp adds the two readers that the readings name as their
// terminal. The last test needs neither database nor server and judges answers built by hand.
class ControlliFotoTest : public zt::ConsegneDbTest {
protected:
    void SetUp() override
    {
        zt::ConsegneDbTest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        // The two readers differ in dispositivo_id, and the tipo_terminale expected later follows
        // from it: reader 11 with '345' gives A, reader 12 with '0' gives M.
        exec(mainDb(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id, "
                       "dispositivo_id) values (11, 'CON TERMINALE', 1, '345'), (12, 'SENZA', 1, '0')");
    }
    // WriteOnly truncates, so writing the same name again replaces the file, and an empty list
    // leaves it empty. A failed ASSERT leaves only this helper; the calling test goes on.
    void scrivi(const QString &nome, const QStringList &righe)
    {
        QFile f(QDir(dir.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(righe.join('\n').toUtf8());
    }
    // flag holds one digit per photo, so "101" marks photos 1 and 3; it needs at least three
    // characters. The date is counted back from today because the check over all work orders
    // depends on a reading's age. The returned id is what mancanti.txt lists.
    qint64 foto(int progressivo, int seq, int terminale, const char *flag, const char *stato = "LET", int giorniFa = 1)
    {
        return lettura(progressivo, seq,
                       {{"terminale", terminale},
                        {"stato", stato},
                        {"pdr", "00123"},
                        {"matricola", QString("M%1").arg(seq)},
                        {"flag_foto_1", flag[0] - '0'},
                        {"flag_foto_2", flag[1] - '0'},
                        {"flag_foto_3", flag[2] - '0'},
                        {"data_lettura", QDate::currentDate().addDays(-giorniFa).toString("dd/MM/yyyy")}});
    }
    QString base() { return server.url("/"); }
    // Must stay above server: members are built in declaration order, and server's initializer
    // reads dir.path().
    QTemporaryDir dir;
    zt::LocalServer server{zt::testDataPath("mainwindow/servizi_stub.py"), {dir.path()}};
};

TEST_F(ControlliFotoTest, UnaRigaPerOgniFotoSegnataCheManca)
{
    const qint64 a = foto(2500, 1, 11, "111");
    const qint64 b = foto(2500, 2, 12, "101");
    // Three readings that the first check must pass over: one with no photo marked, one with
    // terminal 0, and one in state SPE.
    foto(2500, 3, 11, "000");
    foto(2500, 4, 0, "111");
    foto(2500, 5, 11, "100", "SPE");
    scrivi("mancanti.txt", {QString::number(a), QString::number(b)});
    // A leftover of an earlier check, which must be gone afterwards: the rows expected below hold
    // no trace of it.
    exec(siteDb(), "insert into foto_mancanti (progressivo) values (1)");
    controllifoto::Esito e;
    ASSERT_TRUE(controllifoto::VerificaPerFoto({"MULVO", false, "2500", false}, base(), e));
    EXPECT_TRUE(e.risposta);
    EXPECT_EQ(e.letture, 2);
    EXPECT_EQ(e.mancanti, 5);
    // One row per marked photo: three for reading 1 ("111") and two for reading 2 ("101"), which
    // makes the 5 of e.mancanti. The pdr "00123" comes back as 123.
    EXPECT_EQ(colonna("select concat(sequenza, tipo_terminale, pdr) from foto_mancanti order by sequenza"),
              "1A123 1A123 1A123 2M123 2M123");
    // With SPE readings as well, the fifth reading is asked about too.
    ASSERT_TRUE(controllifoto::VerificaPerFoto({"MULVO", false, "2500", true}, base(), e));
    EXPECT_EQ(e.letture, 3);
}

TEST_F(ControlliFotoTest, TutteLeLavorazioniRecentiOltreLaSogliaDellInstallazione)
{
    // Two limits are tested at their edges. Age: 19 days is in, 20 is out. Work order number: for
    // MULVO 2001 is in and 2000 is out, while VOBY also takes 2000 and 150.
    foto(2001, 1, 11, "100", "LET", 19);
    foto(2001, 2, 11, "100", "LET", 20);
    foto(2000, 3, 11, "100");
    foto(150, 4, 11, "100");
    struct Caso {
        const char *azienda;
        int letture;
    } casi[] = {{"MULVO", 1}, {"VOBY", 2}};
    for (const Caso &c : casi) {
        controllifoto::Esito e;
        ASSERT_TRUE(controllifoto::VerificaPerFoto({c.azienda, true, "", false}, base(), e));
        // VOBY's total is 2 + 1 = 3: the 19-day reading of 2001 and those of 2000 and 150.
        EXPECT_EQ(e.letture, c.letture + (QString(c.azienda) == "VOBY" ? 1 : 0)) << c.azienda;
    }
}

TEST_F(ControlliFotoTest, UnaRispostaIllegibileFermaLaVerificaELasciaLeRigheTrovate)
{
    const qint64 a = foto(2500, 1, 11, "110");
    foto(2500, 2, 11, "001");
    scrivi("mancanti.txt", {QString::number(a)});
    struct Caso {
        const char *nome;
        QString base;
        const char *limite;
        // With limit 1 the first photo of reading 1 is recorded and the second stops the check,
        // leaving 1 row. With limit 2 both its photos are recorded and the stop comes at reading
        // 2, whose only marked photo is the third.
        int fase, righe;
    } casi[] = {
        {"pagina in errore", base() + "status/", "", 12, 0},
        {"la seconda foto", base(), "1", 25, 1},
        {"la terza foto della seconda lettura", base(), "2", 36, 2},
    };
    for (const Caso &c : casi) {
        // Each case gets its own server process state, so requests made in one case cannot count
        // in the next; base() names the fixture's server, hence the port swap below.
        zt::LocalServer pagine(zt::testDataPath("mainwindow/servizi_stub.py"), {dir.path()});
        scrivi("limite.txt", {c.limite});
        controllifoto::Esito e;
        const QString b = QString(c.base).replace(QString::number(server.port()), QString::number(pagine.port()));
        ASSERT_TRUE(controllifoto::VerificaPerFoto({"MULVO", false, "2500", false}, b, e)) << c.nome;
        EXPECT_FALSE(e.risposta) << c.nome;
        EXPECT_EQ(e.fase, c.fase) << c.nome;
        // Cases 2 and 3 both record the first photo again, so a count of 2 rather than 3 also
        // shows that each check starts from an empty table.
        EXPECT_EQ(q("select count(*) from foto_mancanti"), QString::number(c.righe)) << c.nome;
    }
    scrivi("limite.txt", {});
}

TEST_F(ControlliFotoTest, IlReportDellaLavorazioneDalPiuRecente)
{
    exec(siteDb(), "insert into foto_mancanti (progressivo, sequenza, pdr, data_lettura, tipo_terminale) values "
                   "(5, 1, 7, '02/01/2026', 'A'), (5, 2, 7, '31/12/2025', 'M'), (5, 3, 7, '10/01/2026', 'A'), "
                   "(6, 1, 7, '01/02/2026', 'A')");
    QVector<QStringList> righe;
    ASSERT_TRUE(controllifoto::RigheReport("5", righe));
    QStringList seq;
    for (const QStringList &r : righe)
        seq << r[1];
    // Ordered as dates, not as text: 10/01/2026, 02/01/2026, 31/12/2025. Sorting the strings
    // downwards would put 31/12/2025 first and give "2 3 1".
    EXPECT_EQ(seq.join(' '), "3 1 2");
    ASSERT_TRUE(controllifoto::RigheReport("", righe));
    EXPECT_EQ(righe.size(), 4);
    qint64 n = 0;
    ASSERT_TRUE(controllifoto::ContaMancanti(n));
    EXPECT_EQ(n, 4);
    // The rows come as the read's blocks come: a read cut off after some of them is no report.
    exec(siteDb(), "insert into foto_mancanti (progressivo, sequenza, pdr, data_lettura, tipo_terminale) select 7, "
                   "seq, 7, '03/01/2026', 'A' from seq_1_to_2500");
    {
        zt::LetturaInterrotta interrotta;
        EXPECT_FALSE(controllifoto::RigheReport("", righe));
        // Proves that the read really was cut, so the false above has no other cause. righe still
        // held the 4 rows of the earlier report, and must come back empty.
        ASSERT_EQ(interrotta.Interrotte(), 1);
    }
    EXPECT_TRUE(righe.isEmpty());
}

TEST_F(ControlliFotoTest, OcrBattitiEPagine)
{
    const QDateTime adesso(QDate(2026, 3, 10), QTime(10, 0, 30));
    const QString avviso = "<br />\n<b>Notice</b>:  Undefined offset: 0 in "
                           "<b>/var/www/html/meterreader/verifica_funzionamento_server.php</b> on line <b>4</b><br />";
    scrivi("ocr_ko", {"<html><body>" + avviso + "</body></html>"});
    // The same notice followed by other text counts as a good page, so finding the notice
    // somewhere in the body is not enough for KO.
    scrivi("ocr_quasi", {"<html><body>" + avviso + " ma poi riprende</body></html>"});
    QTemporaryDir battiti;
    // Ages are set back from the fixed adesso, which is also passed to VerificaOcr, so the result
    // does not depend on the clock. setFileTime needs the file open.
    const auto battito = [&](const char *nome, int minutiFa) {
        QFile f(QDir(battiti.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.setFileTime(adesso.addSecs(-60 * minutiFa), QFileDevice::FileModificationTime);
    };
    battito("verifica_ocr.log", 5);
    battito("verifica_ocr2.log", 1);
    struct Caso {
        const char *nome, *azienda;
        QStringList pagine;
        const char *esito;
    } casi[] = {
        {"battiti recenti, pagine buone", "BASE", {base() + "ocr_ok", base() + "ocr_quasi"}, "OK"},
        {"una pagina col avviso", "BASE", {base() + "ocr_ok", base() + "ocr_ko"}, "KO"},
        {"MULVO col avviso", "MULVO", {base() + "ocr_ko"}, "KO"},
        {"altra installazione", "DEMO", {base() + "ocr_ko"}, "OK"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(controllifoto::VerificaOcr({c.azienda, battiti.path(), c.pagine, adesso}), c.esito) << c.nome;
    // Five minutes passed above, six is too old. verifica_ocr2.log is still one minute old, so a
    // single stale or absent heartbeat file is enough for KO.
    battito("verifica_ocr.log", 6);
    EXPECT_EQ(controllifoto::VerificaOcr({"BASE", battiti.path(), {base() + "ocr_ok"}, adesso}), "KO");
    ASSERT_TRUE(QFile::remove(QDir(battiti.path()).filePath("verifica_ocr.log")));
    EXPECT_EQ(controllifoto::VerificaOcr({"BASE", battiti.path(), {base() + "ocr_ok"}, adesso}), "KO");
    // 5 minutes and 31 seconds count as 6: the seconds are not simply cut off.
    EXPECT_EQ(controllifoto::MinutiPassati(QDateTime(QDate(2026, 3, 10), QTime(9, 54, 59)), adesso), 6);
}

TEST_F(ControlliFotoTest, ConteggioDelleFotoDiUnaLavorazione)
{
    // 3 + 2 + 1 marked photos give the total of 6; the four LET readings give "di cui lette", the
    // fourth of them without photos.
    const char *flag[] = {"111", "110", "100", "000", "000", "000", "000", "000", "000", "000"};
    for (int i = 0; i < 10; ++i)
        foto(9, i + 1, 11, flag[i], i < 4 ? "LET" : "NUL");
    QString testo;
    ASSERT_TRUE(controllifoto::TestoConteggioFoto("letture", "9", testo));
    EXPECT_EQ(testo, "Lavorazione= 9\r\nTot letture= 10\r\ndi cui lette= 4\r\nTOTALE FOTO= 6");
    // A work order without readings still succeeds, and its totals read 0 rather than blank.
    ASSERT_TRUE(controllifoto::TestoConteggioFoto("letture", "99", testo));
    EXPECT_EQ(testo, "Lavorazione= 99\r\nTot letture= 0\r\ndi cui lette= 0\r\nTOTALE FOTO= 0");
    EXPECT_FALSE(controllifoto::TestoConteggioFoto("letture; drop table x", "9", testo));
}

} // namespace

namespace {

// A check page whose answer is not read: only a 2xx without an error in its body says it ran.
TEST(PaginaVerificaFoto, RiuscitaSoloSenzaErroriNelCorpo)
{
    struct Caso {
        bool ok;
        const char *corpo;
        bool riuscita;
    } casi[] = {
        {true, "<html><body>fatto</body></html>", true},
        {true, "", true},
        {false, "<html><body>fatto</body></html>", false},
        {true, "<html><body><b>Fatal error</b>: Uncaught mysqli_sql_exception</body></html>", false},
        {true, "<body>Warning: mysqli_connect(): Access denied</body>", false},
        {true, "ERROR 1146: Table 'foto_mancanti' doesn't exist", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.corpo);
        platform::HttpResult r;
        r.ok = c.ok;
        r.status = c.ok ? 200 : 500;
        r.body = c.corpo;
        r.contentType = "text/html";
        r.error = c.ok ? QString() : QStringLiteral("HTTP 500");
        QString perche;
        EXPECT_EQ(controllifoto::PaginaVerificaRiuscita(r, perche), c.riuscita);
        // The reason is filled exactly when the page is judged failed. For a 2xx with an error in
        // its body r.error is empty, so the reason cannot come from there.
        EXPECT_EQ(perche.isEmpty(), c.riuscita);
    }
}

} // namespace
