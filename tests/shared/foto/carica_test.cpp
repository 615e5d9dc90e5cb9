// Uploading a photo into a slot of a reading: the multipart body, the addresses, the web back end's
// two ways (a loopback stub) with their refusals and failures, and the direct FTP upload (pyftpdlib).

#include "editor/photos/Foto_Carica.h"
#include "platform/Http.h"
#include "shared/foto/FixtureFoto.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/Gestione_FTP.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/TriggerDiProva.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <optional>

namespace {

// Bodies are compared byte for byte, so the header order, the CR LF pairs and the closing boundary
// are all fixed here. An empty file still gets its part: the headers, the blank line, then the
// closing boundary.
TEST(FotoCarica, CorpoMultipartEConfine)
{
    struct Caso {
        const char *nome, *parte, *file;
        QByteArray dati;
        QByteArray atteso;
    };
    // With boundary B a body is testa, the part's name, the file's name, coda, the bytes, then CR
    // LF and "--B--".
    const QByteArray testa = "--B\r\nContent-Disposition: attachment; name=\"";
    const QByteArray coda = "\"\r\nContent-Transfer-Encoding: binary\r\nContent-Type: image/jpg\r\n\r\n";
    // Only the last path component is sent, with the outer spaces cut: " /tmp/x/b.jpg " becomes
    // b.jpg. A quote inside the name is dropped, since it would close the quoted filename early.
    // The length 6 is given because the data holds a zero byte, where a plain literal would end.
    const Caso casi[] = {
        {"file vuoto",
         "photo",
         "/home/ufficio/foto/a.jpg",
         {},
         testa + "photo\"; filename=\"a.jpg" + coda + "\r\n--B--"},
        {"byte come sono", "userfile", " /tmp/x/b.jpg ", QByteArray("\xff\xd8\r\n\0\xff", 6),
         testa + "userfile\"; filename=\"b.jpg" + coda + QByteArray("\xff\xd8\r\n\0\xff", 6) + "\r\n--B--"},
        {"nome con virgolette", "photo", "/tmp/c\"d.jpg", "x",
         testa + "photo\"; filename=\"cd.jpg" + coda + "x\r\n--B--"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(foto::CorpoMultipart(c.parte, c.file, c.dati, "B"), c.atteso) << c.nome;
    // The boundary is new each time and never inside the file.
    const QByteArray dati = "zux4 foto";
    // The data holds "zux4", the text boundaries start with, so a shared prefix is present and the
    // rest of the boundary has to make it unique.
    const QString a = foto::ConfineMultipart(dati), b = foto::ConfineMultipart(dati);
    EXPECT_NE(a, b);
    EXPECT_FALSE(dati.contains(a.toLatin1()));
    EXPECT_GE(a.size(), 20);
    EXPECT_EQ(foto::TipoMultipart("B"), "Content-Type: multipart/form-data, boundary=B");
}

// The folder splits the sequence by place value: 45678 is padded to 045678 and gives 000000,
// 40000, 5000, 600. The company and branch names go in lower case, and the separator after "foto"
// follows the one used in ftp_dir.
TEST(FotoCarica, CartellaENomeSulServerFtp)
{
    main_prg::Azienda = "BOFU";
    main_prg::Sede_id = "";
    main_prg::Sede_Nome = "Centro";
    struct Caso {
        const char *dir, *atteso;
    } casi[] = {{"http://w.it/ZUX_4/", "ZUX_4/foto/bofu_centro/lav_000317/000000/40000/5000/600"},
                {"\\\\server\\foto\\", "ZUX_4/foto\\bofu_centro\\lav_000317\\000000\\40000\\5000\\600"}};
    for (const Caso &c : casi) {
        main_prg::ftp_dir = c.dir;
        EXPECT_EQ(foto::CartellaFtpCarica("317", "45678"), c.atteso) << c.dir;
    }
    // The progressive and the sequence are padded to six digits and the slot is not. The time is
    // padded too, so 9:07:02 becomes 090702.
    EXPECT_EQ(foto::NomeFtpCarica("317", "45678", 3, QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2))),
              "000317_045678_3_20240305_090702.jpg");
    main_prg::ftp_dir.clear();
}

// Two readings share the sequence and differ in progressive and work order. `l` describes the
// first; the second is there to show that an upload flags no other row.
class FotoCaricaLettura : public zt::FotoDbTest {
protected:
    void SetUp() override
    {
        // The base goes first: it adds the lavorazione_id column that the insert below fills.
        zt::FotoDbTest::SetUp();
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, stato, pdr) values "
                       "(400, 12, 5, 'LET', 'PDR1'), (401, 13, 5, 'LET', 'PDR2')");
        // The lowest id is the row inserted first, the one with PDR1, which the other fields of
        // `l` repeat.
        l.idLettura = scalar(siteDb(), "select min(id) from letture").toLongLong();
        l.idLavorazione = 400;
        l.progressivo = 12;
        l.sequenza = 5;
        l.pdr = "PDR1";
        main_prg::Azienda = "ALTRA";
        main_prg::Sede_id = "";
        main_prg::Sede_Nome = "Nord";
        // An empty token selects the page's way and access mode 0 leaves the edit right unchecked.
        // Tests that need the other branch change these globals themselves.
        main_prg::TokenApi.clear();
        main_prg::ModalitaAccesso = 0;
        jpg = dir.filePath("scatto.jpg");
        // The file is a local of SetUp, so its destructor flushes and closes it before the test
        // body hands the path to an upload.
        QFile f(jpg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\xff\xd8--zux\r\n\xff\xd9", 11));
    }
    // These globals outlive the test object, so a token or address left set would steer the tests
    // that run next.
    void TearDown() override
    {
        main_prg::TokenApi.clear();
        main_prg::ftp_host.clear();
        main_prg::ftp_dir.clear();
        zt::ProgramDbTest::TearDown();
    }
    // The rows are ordered by id and `riga` is the offset: 0 is the reading under test, 1 its
    // neighbour.
    QString flag(int n, int riga = 0)
    {
        return scalar(siteDb(), QString("select flag_foto_%1 from letture order by id limit %2, 1").arg(n).arg(riga));
    }
    QTemporaryDir dir;
    QString jpg;
    foto::LetturaFoto l;
};

// The stub keeps a log of what it received and serves it as JSON. An answer that does not parse
// gives an empty array, so the checks on the request then fail instead of crashing.
QJsonArray richieste(const zt::LocalServer &s)
{
    platform::HttpClient h;
    return QJsonDocument::fromJson(h.get(s.url("/requests")).body).array();
}

// The first part of the address tells the stub how to answer, and the token decides the way: empty
// for the page, filled for REST.
TEST_F(FotoCaricaLettura, CaricaSulBackEndPerViaEConferma)
{
    zt::LocalServer s(zt::testDataPath("photos/foto_stub.py"));
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    struct Caso {
        const char *modo, *token;
        bool fatto;
        const char *flag; // the slot's flag afterwards
    };
    // NOT_OK and TOKEN both contain the letters OK and still have to count as refusals, so looking
    // for OK anywhere in the answer is not enough.
    const Caso casi[] = {
        {"ok", "", true, "1"},  // the page answers OK: flagged here
        {"ko", "", false, "0"}, // the page refuses
        {"testo/NOT_OK", "", false, "0"},
        {"testo/TOKEN", "", false, "0"},
        {"status", "", false, "0"}, // HTTP 500 with "OK" in its body is no success
        {"ok", "tok-9", true, "0"}, // REST: the back end flags it, not the program
        {"status", "tok-9", false, "0"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.token);
        // Both rows go back to 0, otherwise the flag set by the first case would still be there
        // for the later ones.
        exec(siteDb(), "update letture set flag_foto_3=0");
        main_prg::TokenApi = c.token;
        // Host and folder both point at the stub, so whichever address a way is built from, the
        // request lands in the same mode.
        main_prg::ftp_host = s.url(QString("/%1/").arg(c.modo));
        main_prg::ftp_dir = s.url(QString("/%1/").arg(c.modo));
        port.clear();
        // The web command asks for the slot and then for the file; the FTP command asks in the
        // opposite order.
        port.answerInput("3").answerFile(jpg);
        const foto::Caricamento r =
            foto::CaricaFotoWeb(l, "LET", {true, false, false, false, false, false}, "05/03/2024", "10:15");
        // The result carries the slot number on success and 0 on refusal or failure.
        EXPECT_EQ(r.n, c.fatto ? 3 : 0);
        EXPECT_EQ(flag(3), c.flag);
        EXPECT_EQ(flag(3, 1), "0");
        EXPECT_EQ(port.saw("#", "Caricamento foto non andato a buon fine"), !c.fatto) << port.dump().toStdString();
        QJsonObject inviata;
        // The log grows from case to case, so the loop runs to its end and keeps the last POST,
        // the one this case sent.
        for (const QJsonValue &x : richieste(s))
            if (x.toObject()["method"].toString() == "POST")
                inviata = x.toObject();
        // The boundary is made afresh for each upload. It is read back from the received header so
        // that the expected body can be rebuilt with it.
        const QString confine = inviata["type"].toString().section("boundary=", 1);
        EXPECT_TRUE(inviata["type"].toString().startsWith("multipart/form-data, boundary=zux4"));
        // REST expects the part to be called "photo", the page "userfile". `*c.token` is the first
        // character, zero when the token is empty.
        const QByteArray atteso = foto::CorpoMultipart(*c.token ? "photo" : "userfile", jpg,
                                                       QByteArray("\xff\xd8--zux\r\n\xff\xd9", 11), confine);
        // Latin-1 maps one character to one byte, so the bytes above 0x7f in the JSON text compare
        // exactly with the file's.
        EXPECT_EQ(inviata["body"].toString().toLatin1(), atteso);
        EXPECT_FALSE(inviata["body"].toString().contains(dir.path())) << "the local folder stays local";
        if (*c.token) {
            // REST names the reading by its database id. The page gets progressive, sequence,
            // company and branch instead, with the slashes and the colon of date and time
            // percent-encoded.
            EXPECT_EQ(inviata["path"].toString(),
                      QString("/%1/api/client/letture/%2/photos/3").arg(c.modo).arg(l.idLettura));
            EXPECT_EQ(inviata["auth"].toString(), c.token);
        } else {
            EXPECT_EQ(inviata["path"].toString(), QString("/%1/upload_foto.php").arg(c.modo));
            EXPECT_EQ(inviata["query"].toString(), "progressivo=12&sequenza=5&id_foto=3&azienda=ALTRA&sede=Nord&"
                                                   "data_lettura=05%2F03%2F2024&ora_lettura=10%3A15");
        }
    }
}

// Nothing listens at this address, so a refusal that came too late would end in a failed upload
// with another message.
TEST_F(FotoCaricaLettura, RifiutiPrimaDiInviare)
{
    main_prg::ftp_dir = "http://127.0.0.1:" + QString::number(zt::unusedPort()) + "/";
    struct Caso {
        const char *nome, *azienda, *stato, *slot;
        bool file;
        const char *messaggio; // nullptr: silent
    };
    // The cases follow the order of the checks: installation, state, slot range, slot already
    // full, file. A null slot means the refusal comes before the slot is asked, so no answer is
    // scripted for it.
    const Caso casi[] = {
        {"installazione senza la funzione", "LINEA_BULMO", "LET", nullptr, false, "Funzione non abilitata"},
        {"stato CAR", "ALTRA", "CAR", nullptr, false, "L'utenza deve essere allo stato LET o SPE"},
        {"slot 7", "ALTRA", "SPE", "7", false, nullptr},
        {"slot con una foto", "ALTRA", "LET", "1", false, "Cancellare prima la foto esistente"},
        {"file non scelto", "ALTRA", "LET", "2", true, "Azione annullata"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        main_prg::Azienda = c.azienda;
        port.clear();
        if (c.slot)
            port.answerInput(c.slot);
        // Slot 2 is free, so this case gets as far as the file dialog, which is then cancelled.
        if (c.file)
            port.cancel();
        EXPECT_EQ(foto::CaricaFotoWeb(l, c.stato, {true, false, false, false, false, false}, "", "").n, 0);
        // The text is what counts here; the message may be shown under any of the three kinds.
        if (c.messaggio)
            EXPECT_TRUE(port.saw("", c.messaggio) || port.saw("#", c.messaggio) || port.saw("!", c.messaggio))
                << port.dump().toStdString();
        else
            EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    }
    // Without the edit right nothing is asked.
    main_prg::Azienda = "ALTRA";
    // A mode other than 0 makes the user's own rights count, and the edit right is taken away.
    main_prg::ModalitaAccesso = 1;
    main_prg::PermessiUtilizzatore.edita = false;
    port.clear();
    EXPECT_EQ(foto::CaricaFotoWeb(l, "LET", {}, "", "").n, 0);
    EXPECT_EQ(foto::CaricaFotoFtp(l, "LET", QDateTime::currentDateTime()), 0);
    // One refusal from the web command and one from the FTP command make 2. No answer is scripted,
    // since neither may reach a question.
    EXPECT_EQ(port.count("#"), 2) << port.dump().toStdString();
    main_prg::ModalitaAccesso = 0;
    EXPECT_EQ(flag(2), "0");
}

// The server gets the user, the password and a temporary root, so the uploaded file can be read
// straight from disk.
TEST_F(FotoCaricaLettura, CaricaSulServerFtpESegnaLoSlot)
{
    QTemporaryDir radice;
    zt::LocalServer s(zt::testDataPath("platform/ftp_server.py"), {"utente", "segreta-5", radice.path()});
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    main_prg::ftp_host = "127.0.0.1:" + QString::number(s.port());
    main_prg::ftp_user = "utente";
    main_prg::ftp_password = "segreta-5";
    main_prg::ftp_dir = "http://www.w.it/";
    const QDateTime quando(QDate(2024, 3, 5), QTime(9, 7, 2));
    // Refusals: a reading not read, a position out of range.
    EXPECT_EQ(foto::CaricaFotoFtp(l, "SPE", quando), 0);
    EXPECT_TRUE(port.saw("#", "L'upload è permesso solo per le utenze in stato = LET"));
    // The file is asked before the slot, so a file must be supplied even when the slot number 7 is
    // what gets refused.
    port.answerFile(jpg).answerInput("7");
    EXPECT_EQ(foto::CaricaFotoFtp(l, "LET", quando), 0);
    EXPECT_TRUE(port.saw("#", "Valori ammessi da 1 a 6"));
    // Uploaded: the file is on the server byte for byte, then the slot is flagged.
    port.answerFile(jpg).answerInput("2");
    EXPECT_EQ(foto::CaricaFotoFtp(l, "LET", quando), 2);
    // The lav_ folder is built from the progressive 12, not from the work order id 400. Sequence 5
    // is 000005, so its four folder levels are all zeros.
    QFile caricato(radice.path() + "/ZUX_4/foto/altra_nord/lav_000012/000000/00000/0000/000/"
                                   "000012_000005_2_20240305_090702.jpg");
    ASSERT_TRUE(caricato.open(QIODevice::ReadOnly)) << caricato.fileName().toStdString();
    // The CR LF pair and the high bytes in the file would come out changed if the transfer ran in
    // text mode.
    EXPECT_EQ(caricato.readAll(), QByteArray("\xff\xd8--zux\r\n\xff\xd9", 11));
    EXPECT_EQ(flag(2), "1");
    EXPECT_EQ(flag(2, 1), "0");
    EXPECT_TRUE(port.saw("", "Foto caricata") || port.saw("i", "Foto caricata")) << port.dump().toStdString();
    // The server gone: said, no flag.
    Gestione_FTP::ConnessioneFtp->disconnect();
    Gestione_FTP::FtpConnesso = false;
    main_prg::ftp_host = "127.0.0.1:" + QString::number(zt::unusedPort());
    port.answerFile(jpg).answerInput("4");
    EXPECT_EQ(foto::CaricaFotoFtp(l, "LET", quando), 0);
    EXPECT_TRUE(port.saw("#", "Errore upload foto")) << port.dump().toStdString();
    EXPECT_EQ(flag(4), "0");
    // TearDown clears the host and the folder but not the password.
    main_prg::ftp_password.clear();
}

// A photo that reached the store but whose flag the reading did not take is no "Finito": the client's
// file would say the reading has no photo.
TEST_F(FotoCaricaLettura, APhotoWhoseFlagIsNotWrittenIsNotToldAsDone)
{
    zt::LocalServer pagine(zt::testDataPath("photos/foto_stub.py"));
    QTemporaryDir radice;
    zt::LocalServer ftp(zt::testDataPath("platform/ftp_server.py"), {"utente", "segreta-5", radice.path()});
    ASSERT_TRUE(pagine.ok() && ftp.ok());
    // The page answers OK here, so the upload itself succeeds and only the writing of the flag can
    // go wrong.
    main_prg::ftp_dir = pagine.url("/ok/");
    main_prg::ftp_user = "utente";
    main_prg::ftp_password = "segreta-5";
    const qint64 id = l.idLettura;
    const struct {
        const char *nome;
        bool rifiuto; // the flag's update refused; otherwise the reading is gone meanwhile
        bool ftp;
    } casi[] = {
        {"the page's way, update refused", true, false},
        {"the page's way, reading gone", false, false},
        {"the FTP way, update refused", true, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        // No reading has this id, so the update runs without an SQL error and touches no row. That
        // is a different failure from the trigger's, which makes the update itself fail.
        l.idLettura = c.rifiuto ? id : id + 1000;
        // Declared inside the loop, the trigger lasts for one case only; the case with the missing
        // reading runs without it.
        std::optional<zt::TriggerDiProva> rifiuto;
        if (c.rifiuto)
            rifiuto.emplace(siteDb(), "foto_flag_rifiuta", zt::TriggerDiProva::Rifiuta("update", "letture"));
        if (c.ftp) {
            main_prg::ftp_host = "127.0.0.1:" + QString::number(ftp.port());
            port.answerFile(jpg).answerInput("2");
            // The slot number is still returned, because the photo did reach the store. The
            // missing flag is told by the message, not by the result.
            EXPECT_EQ(foto::CaricaFotoFtp(l, "LET", QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2))), 2);
            EXPECT_FALSE(port.saw("i", "Foto caricata") || port.saw("", "Foto caricata")) << port.dump().toStdString();
        } else {
            port.answerInput("3").answerFile(jpg);
            EXPECT_EQ(foto::CaricaFotoWeb(l, "LET", {}, "05/03/2024", "10:15").n, 3);
            EXPECT_FALSE(port.saw("i", "Finito") || port.saw("", "Finito")) << port.dump().toStdString();
        }
        EXPECT_TRUE(port.saw("#", "la lettura non la segna come presente")) << port.dump().toStdString();
        // In the case of the missing reading this looks at the real row, which must not have been
        // flagged in its place.
        EXPECT_EQ(flag(c.ftp ? 2 : 3), "0");
    }
    main_prg::ftp_password.clear();
}

} // namespace
