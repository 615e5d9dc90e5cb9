// The editor's photo commands on each store: the photo table of the branch database, the back
// end's pages and its REST interface (a loopback stub).

#include "platform/Http.h"
#include "platform/WriteProbe.h"
#include "shared/foto/FixtureFoto.h"
#include "shared/foto/Foto_Modifica.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/StampaQt.h"
#include "support/TestFiles.h"
#include "support/TriggerDiProva.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// By default the store is the photo table; tests of the pages or of REST change the globals. Both
// readings have slots 1 and 2 flagged but no photo rows, so a test adds the rows it needs and can
// also use a flag without its photo.
class FotoModifica : public zt::FotoDbTest {
protected:
    void SetUp() override
    {
        zt::FotoDbTest::SetUp();
        exec(siteDb(), "delete from foto");
        exec(siteDb(), "delete from letture");
        main_prg::TokenApi.clear();
        // The photo table is used while the token is empty and the photos are not kept locally.
        // SetUp restores all three settings, because tests change them and do not put each of them
        // back.
        main_prg::FotoSuBlob = true;
        main_prg::FotoInLocale = false;
        main_prg::Azienda = "ALTRA";
        main_prg::Sede_id = "";
        main_prg::Sede_Nome = "Nord";
        main_prg::ModalitaAccesso = 0;
        l.idLettura = nuovaLettura(400, 12);
        l.idLavorazione = 400;
        l.progressivo = 12;
        l.sequenza = 5;
        l.pdr = "PDR1";
        altra = nuovaLettura(401, 13);
    }
    // The row just inserted has the highest id, which is how its id is found. Slots 1 and 2 start
    // flagged, 3 and 4 free.
    qint64 nuovaLettura(int idLav, int prog)
    {
        exec(siteDb(), QString("insert into letture (lavorazione_id, progressivo, sequenza, flag_foto_1, flag_foto_2,"
                               " flag_foto_3, flag_foto_4) values (%1, %2, 5, 1, 1, 0, 0)")
                           .arg(idLav)
                           .arg(prog));
        return scalar(siteDb(), "select max(id) from letture").toLongLong();
    }
    QString flag(qint64 id, int n)
    {
        return scalar(siteDb(), QString("select flag_foto_%1 from letture where id=%2").arg(n).arg(id));
    }
    // Progressive and sequence are fixed, so rows of two work orders differ in lavorazione_id
    // alone. The image is bound, not pasted into the SQL, to keep zero bytes and quotes. Sharing
    // its name with the namespace is harmless: before `::` the language does not consider
    // functions.
    qint64 foto(int idLav, int n, const QByteArray &byte)
    {
        QSqlQuery q(siteDb());
        q.prepare("insert into foto (lavorazione_id, progressivo, sequenza, id_foto, Foto) values (?, 12, 5, ?, ?)");
        q.addBindValue(idLav);
        q.addBindValue(n);
        q.addBindValue(byte);
        // A fatal ASSERT is possible only in functions returning void, so this one records the
        // failure and goes on.
        EXPECT_TRUE(q.exec());
        return q.lastInsertId().toLongLong();
    }
    // The rows come back as one text in id order, for example "400/2/vecchia,401/2/altro lavoro",
    // so a single comparison shows which rows exist, their slots and their contents.
    QString righe(const QString &dove)
    {
        return scalar(siteDb(),
                      "select group_concat(concat(lavorazione_id,'/',id_foto,'/',Foto) order by id) from foto "
                      "where " +
                          dove);
    }
    foto::LetturaFoto l;
    qint64 altra = 0;
};

// The stub's own log, oldest request first; the tests below read its last entry after each
// command.
QJsonArray richieste(const zt::LocalServer &s)
{
    platform::HttpClient h;
    return QJsonDocument::fromJson(h.get(s.url("/requests")).body).array();
}

TEST_F(FotoModifica, EliminaDallaTabellaLaRigaPiuNuovaDellaLettura)
{
    foto(400, 2, "vecchia");
    foto(400, 2, "nuova");
    // This row is the newest of all for slot 2 but belongs to another work order. A delete that
    // chose by slot, progressive and sequence alone would take it.
    foto(401, 2, "altro lavoro");
    port.answerYes();
    EXPECT_TRUE(foto::EliminaFoto(l, 2));
    // Of the two rows of work order 400 only the one with the higher id is gone.
    EXPECT_EQ(righe("id_foto=2"), "400/2/vecchia,401/2/altro lavoro");
    EXPECT_EQ(flag(l.idLettura, 2), "1"); // the older row shows again
    // No row for the slot: said, nothing changes.
    port.answerYes();
    // The question comes before the search, so a Yes is needed even though the slot has no row.
    EXPECT_FALSE(foto::EliminaFoto(l, 3));
    EXPECT_TRUE(port.saw("!", "Non si è trovato la foto da eliminare nella tabella foto")) << port.dump().toStdString();
    // Answered No: nothing.
    port.answerNo();
    EXPECT_FALSE(foto::EliminaFoto(l, 2));
    EXPECT_EQ(righe("id_foto=2"), "400/2/vecchia,401/2/altro lavoro");
}

TEST_F(FotoModifica, EliminaSulServerCambiaIlFlagSoloSeConfermato)
{
    zt::LocalServer s(zt::testDataPath("photos/foto_stub.py"));
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    // With the table off, the token chooses between the page and REST.
    main_prg::FotoSuBlob = false;
    struct Caso {
        const char *modo;
        const char *token;
        bool fatto;
        const char *messaggio;
    };
    const Caso casi[] = {
        {"ok", "", true, nullptr},
        {"ko", "", false, "Non si riesce a cancellare la foto sulla cartella FTP"},
        {"status", "", false, "Non si riesce a cancellare la foto sulla cartella FTP"},
        {"ok", "tok-1", true, nullptr},
        {"status", "tok-1", false, "Non si riesce a cancellare la foto sul server"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.token);
        // The flag is set again on both readings, since a successful case clears it on one and the
        // neighbour is checked too.
        exec(siteDb(), "update letture set flag_foto_2=1");
        main_prg::TokenApi = c.token;
        main_prg::ftp_host = s.url(QString("/") + c.modo);
        port.clear();
        port.answerYes();
        EXPECT_EQ(foto::EliminaFoto(l, 2), c.fatto);
        // The flag falls only after the server has confirmed. On a refusal the photo is still
        // there, so the reading must keep showing it.
        EXPECT_EQ(flag(l.idLettura, 2), c.fatto ? "0" : "1");
        EXPECT_EQ(flag(altra, 2), "1");
        if (c.messaggio) {
            EXPECT_TRUE(port.saw("#", c.messaggio)) << port.dump().toStdString();
        }
        const QJsonObject r = richieste(s).last().toObject();
        // REST deletes by the reading's id and sends the token. The page is told progressive,
        // sequence and slot, plus company and branch.
        if (*c.token) {
            EXPECT_EQ(r["method"].toString(), "DELETE");
            EXPECT_EQ(r["path"].toString(), QString("/%1/api/legacy/letture/%2/photos/2").arg(c.modo).arg(l.idLettura));
            EXPECT_EQ(r["auth"].toString(), c.token);
        } else {
            EXPECT_EQ(r["path"].toString(), QString("/%1/ZUX_4/delete_foto_ftp.php").arg(c.modo));
            EXPECT_EQ(r["query"].toString(), "progressivo=12&sequenza=5&id_foto=2&azienda=ALTRA&sede=Nord");
        }
    }
}

TEST_F(FotoModifica, CartellaDellePagineDiModificaPerInstallazione)
{
    struct Caso {
        const char *azienda, *host, *dir, *atteso;
    };
    const Caso casi[] = {
        {"BOFU", "", "http://w.it/ZUX_4/", "http://w.it//zux_4_bofu//"},
        {"BOFU", "", "http://w.it/zux_4_bofu/", "http://w.it/zux_4_bofu/"},
        {"HOVU", "", "http://w.it/ZUX_4/", "http://w.it//zux_4_hovu//"},
        {"ALTRA", "http://ftp.w.it", "", "http://www.w.it/ZUX_4/"},
        {"ALTRA", "http://ftp.w.it/ZUX_4/", "", "http://www.w.it/ZUX_4/"},
    };
    for (const Caso &c : casi) {
        // The function takes no arguments and reads these globals, so each case sets all three.
        main_prg::Azienda = c.azienda;
        main_prg::ftp_host = c.host;
        main_prg::ftp_dir = c.dir;
        EXPECT_EQ(foto::CartellaPagineModifica(), c.atteso) << c.azienda << " " << c.host << c.dir;
    }
}

TEST_F(FotoModifica, RimpiazzaUnoSlotVuotoOPienoByteperByte)
{
    QTemporaryDir dir;
    const QString jpg = dir.filePath("nuova.jpg");
    // The length is needed because of the zero byte. 0x27 and 0x5c are the quote and the
    // backslash, which would not survive being pasted unescaped into an SQL text.
    QByteArray byte("\xff\xd8\x00\x01\x27\x5c\xff\xd9", 8);
    QFile f(jpg);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(byte);
    // Closing writes the buffered bytes out; the command opens the file by its path and would
    // otherwise find it empty.
    f.close();
    foto(400, 2, "vecchia");
    foto(400, 2, "attuale");
    // Empty slot 4: a new row, and its flag.
    port.answerFile(jpg).answerInput("4").answerYes();
    // The array starts at slot 1, so its fourth value says that slot 4 is free. That makes the
    // command insert a row instead of updating one.
    EXPECT_TRUE(foto::SostituisciFoto(l, {true, true, false, false, false, false}));
    EXPECT_EQ(flag(l.idLettura, 4), "1");
    EXPECT_EQ(flag(altra, 4), "0");
    QSqlQuery q(siteDb());
    // The new row carries the reading's progressive and a publication date eight characters long.
    // The second `next` shows that a single row was added.
    ASSERT_TRUE(q.exec("select Foto, progressivo, terminale, length(data_pubblicazione) from foto where id_foto=4"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toByteArray(), byte);
    EXPECT_EQ(q.value(1).toInt(), 12);
    EXPECT_EQ(q.value(3).toInt(), 8);
    EXPECT_FALSE(q.next());
    // Slot 2 holds a photo: its newest row gets the image, no row is added.
    port.answerFile(jpg).answerInput("2").answerYes();
    // The fourth value is now true, as the step above filled slot 4. Slot 2 is full, so its row
    // with the highest id is updated and the older one stays as it was.
    EXPECT_TRUE(foto::SostituisciFoto(l, {true, true, false, true, false, false}));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from foto where id_foto=2"), "2");
    EXPECT_EQ(scalar(siteDb(), "select Foto from foto where id_foto=2 order by id limit 1"), "vecchia");
    // MySQL's HEX gives upper case, so the expected text is raised to match; comparing in hex
    // avoids any text conversion of the image.
    EXPECT_EQ(scalar(siteDb(), "select hex(Foto) from foto where id_foto=2 order by id desc limit 1"),
              QString::fromLatin1(byte.toHex().toUpper()));
    // A slot shown as full without a row: refused, nothing written.
    port.answerFile(jpg).answerInput("1").answerYes();
    // SetUp flagged slot 1 without storing a photo, which is the mismatch wanted here. The three
    // rows counted below are two for slot 2 and one for slot 4.
    EXPECT_FALSE(foto::SostituisciFoto(l, {true, true, false, true, false, false}));
    EXPECT_TRUE(port.saw("#", "Foto non trovata sul web"));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from foto"), "3");
    // Slot 5 is not offered.
    port.answerFile(jpg).answerInput("5");
    EXPECT_FALSE(foto::SostituisciFoto(l, {}));
    EXPECT_TRUE(port.saw("!", "Non è stato specificato il numero della foto da rimpiazzare. Processo interrotto"));
    // Not a JPEG: silent stop.
    port.clear();
    // This file was never created and no slot is scripted, so the command has to stop right after
    // the file is chosen.
    port.answerFile(dir.filePath("manca.jpg"));
    EXPECT_FALSE(foto::SostituisciFoto(l, {}));
    EXPECT_TRUE(port.messages().isEmpty());
}

TEST_F(FotoModifica, SpostaEScambiaSulleTabelleESullePagine)
{
    zt::LocalServer s(zt::testDataPath("photos/foto_stub.py"));
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    // Photo table: a move renumbers the slot and its flags; a swap exchanges both slots.
    foto(400, 1, "uno");
    foto(400, 2, "due");
    // It has the same slot, progressive and sequence as "uno", and must stay in slot 1 when that
    // one moves.
    foto(401, 1, "altra");
    port.answerInput("1").answerInput("3").answerYes();
    EXPECT_TRUE(foto::SpostaFoto(l, {true, true, false, false, false, false}));
    // "uno" is still first in id order, so the row was renumbered and not deleted and inserted
    // again.
    EXPECT_EQ(righe("lavorazione_id=400"), "400/3/uno,400/2/due");
    EXPECT_EQ(righe("lavorazione_id=401"), "401/1/altra");
    // The two flags are joined into one text: "01" means slot 1 now free and slot 3 full.
    EXPECT_EQ(flag(l.idLettura, 1) + flag(l.idLettura, 3), "01");
    // Both slots are full, so the same command swaps them: "uno" goes from 3 to 2 and "due" from 2
    // to 3.
    port.answerInput("2").answerInput("3").answerYes();
    EXPECT_TRUE(foto::SpostaFoto(l, {false, true, true, false, false, false}));
    EXPECT_EQ(righe("lavorazione_id=400"), "400/2/uno,400/3/due");
    // A slot without a photo is refused; 5 is a silent stop.
    port.answerInput("4");
    EXPECT_FALSE(foto::SpostaFoto(l, {}));
    EXPECT_TRUE(port.saw("!", "Spiacente, ma la foto con indice 4 non esiste"));
    port.answerInput("5");
    EXPECT_FALSE(foto::SpostaFoto(l, {}));

    // Pages: the flags follow only an "OK".
    main_prg::FotoSuBlob = false;
    // The refused move runs first and must leave the flags at "10"; the accepted one turns them
    // into "01".
    for (const char *modo : {"ko", "ok"}) {
        exec(siteDb(), "update letture set flag_foto_1=1, flag_foto_3=0");
        // The move takes its page address from ftp_dir, while the deletion test sets ftp_host.
        main_prg::ftp_dir = s.url(QString("/") + modo + "/");
        port.clear();
        port.answerInput("1").answerInput("3").answerYes();
        const bool ok = QString(modo) == "ok";
        EXPECT_EQ(foto::SpostaFoto(l, {true, false, false, false, false, false}), ok);
        EXPECT_EQ(flag(l.idLettura, 1) + flag(l.idLettura, 3), ok ? "01" : "10");
        EXPECT_EQ(flag(altra, 1), "1");
        if (!ok) {
            EXPECT_TRUE(port.saw("#", "Errore nello spostare la/le foto [ ERRORE ]")) << port.dump().toStdString();
        }
        EXPECT_EQ(richieste(s).last().toObject()["query"].toString(),
                  "progressivo=12&sequenza=5&id_foto1=1&id_foto2=3&azienda=ALTRA&sede=Nord");
    }
}

TEST_F(FotoModifica, SalvaLaFotoSenzaSovrascrivere)
{
    QTemporaryDir dir;
    const QByteArray byte("\xff\xd8\x00zz\xff\xd9", 7);
    foto(400, 2, "vecchia");
    // The newer row is the one to be saved. Its zero byte would cut the file short if the image
    // were handled as text.
    foto(400, 2, byte);
    const QString dove = dir.filePath("salvata.jpg");
    port.answerFile(dove);
    EXPECT_TRUE(foto::SalvaFoto(l, 2, "x"));
    QFile f(dove);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), byte);
    f.close();
    EXPECT_TRUE(port.saw("i", "Fatto"));
    // Existing file: warned, left as it was.
    port.clear();
    port.answerFile(dove);
    // Slot 1 has no row in the table, yet the warning is about the file: the destination is
    // checked before the photo is looked for.
    EXPECT_FALSE(foto::SalvaFoto(l, 1, "x"));
    EXPECT_TRUE(port.saw("!", "La foto è già presente nel PC"));
    // An empty slot writes nothing and does not say "Fatto".
    port.clear();
    port.answerFile(dir.filePath("vuota.jpg"));
    EXPECT_FALSE(foto::SalvaFoto(l, 3, "x"));
    EXPECT_FALSE(QFile::exists(dir.filePath("vuota.jpg")));
    EXPECT_FALSE(port.saw("i", "Fatto"));
}

// A save the disk did not take is told at its step, never "Fatto", and leaves no file: the file
// refused whole, or its bytes written short.
TEST_F(FotoModifica, SalvaUnaFotoSulDiscoPienoLoDice)
{
    foto(400, 2, "due");
    // The two faults differ: a refused write reports an error, a short one only returns fewer
    // bytes than asked.
    for (const bool corta : {false, true}) {
        SCOPED_TRACE(corta ? "written short" : "refused");
        QTemporaryDir dir;
        const QString dove = dir.filePath("salvata.jpg");
        port.clear();
        port.answerFile(dove);
        {
            // The probe lives in its own block, so it covers the save alone and is gone before the
            // checks.
            platform::writeprobe::Watch sonda;
            if (corta)
                sonda.shortAt(1);
            else
                sonda.failAt(1);
            EXPECT_FALSE(foto::SalvaFoto(l, 2, "x"));
            // The probe numbers refused writes only. A short write leaves 0 here, so the command
            // has to notice it by counting the bytes.
            EXPECT_EQ(sonda.failed().number, corta ? 0 : 1);
        }
        EXPECT_TRUE(port.saw("#", "Errore alla fase [ 17 ]")) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("i", "Fatto"));
        // After the short write part of the photo was on disk, and it has to be removed.
        EXPECT_FALSE(QFile::exists(dove));
    }
}

// With the photos kept on this workstation, a photo whose local file is missing is said, not passed
// over in silence; one that is there is copied.
TEST_F(FotoModifica, SalvaUnaFotoLocaleMancanteLoDice)
{
    QTemporaryDir dir, archivio;
    // The photo table is still switched on from SetUp but holds no rows, so the second save can
    // succeed only if the local archive comes first.
    main_prg::FotoInLocale = true;
    // The closing slash matters, because the folders are appended directly to this text.
    main_prg::DirFOTO = archivio.path() + "/";
    port.answerFile(dir.filePath("salvata.jpg"));
    EXPECT_FALSE(foto::SalvaFoto(l, 2, "x"));
    EXPECT_TRUE(port.saw("!", "Errore, foto non trovata")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("i", "Fatto"));
    EXPECT_FALSE(QFile::exists(dir.filePath("salvata.jpg")));
    // Progressive 12, sequence 5 and slot 2 give this folder and the start of the name; the search
    // has to find the date and time by itself.
    ASSERT_TRUE(
        zt::writeFile(main_prg::DirFOTO + "lav_000012/000000/00000/0000/000/000012_000005_2_20240305_090702.jpg",
                      "\xff\xd8locale\xff\xd9"));
    port.clear();
    port.answerFile(dir.filePath("salvata.jpg"));
    EXPECT_TRUE(foto::SalvaFoto(l, 2, "x")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("i", "Fatto"));
    // SetUp resets FotoInLocale but not this folder, which is about to be deleted with its
    // temporary directory.
    main_prg::DirFOTO.clear();
}

// Slots 1 and 2 are full with real rows, so each command would have something to change if the
// check on the right let it through.
TEST_F(FotoModifica, SenzaDirittoDiModificaNessunComandoTocca)
{
    foto(400, 1, "uno");
    foto(400, 2, "due");
    main_prg::ModalitaAccesso = 1;
    main_prg::PermessiUtilizzatore.edita = false;
    const foto::SlotOccupati occupati{true, true, false, false, false, false};
    struct Caso {
        const char *nome;
        std::function<bool()> comando;
    } casi[] = {
        {"elimina", [&] { return foto::EliminaFoto(l, 2); }},
        {"rimpiazza", [&] { return foto::SostituisciFoto(l, occupati); }},
        {"sposta", [&] { return foto::SpostaFoto(l, occupati); }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        // Refused before any question: an unscripted question would fail the test.
        EXPECT_FALSE(c.comando());
        EXPECT_TRUE(port.saw("#", "Accesso Negato")) << port.dump().toStdString();
        // The one request is the refusal itself, so no question was put to the user.
        EXPECT_EQ(port.requests.size(), 1) << port.dump().toStdString();
        EXPECT_EQ(righe("lavorazione_id=400"), "400/1/uno,400/2/due");
        EXPECT_EQ(flag(l.idLettura, 1) + flag(l.idLettura, 2), "11");
    }
}

// The photo row and the flag must be written together or not at all; a row without its flag would
// be a photo the reading does not show.
TEST_F(FotoModifica, UnaFotoNuovaSenzaIlSuoFlagNonResta)
{
    QTemporaryDir dir;
    const QString jpg = dir.filePath("nuova.jpg");
    ASSERT_TRUE(zt::writeFile(jpg, "\xff\xd8\xff\xd9"));
    // The flag's update fails after the photo's insert: the insert goes too.
    {
        // The trigger ends with this block, which is what lets the same command succeed further
        // down.
        zt::TriggerDiProva rifiuto(siteDb(), "rifiuta_flag", zt::TriggerDiProva::Rifiuta("update", "letture"));
        port.answerFile(jpg).answerInput("4").answerYes();
        EXPECT_FALSE(foto::SostituisciFoto(l, {true, true, false, false, false, false}));
        EXPECT_TRUE(port.saw("#", "Errore Rimpiazzo foto")) << port.dump().toStdString();
    }
    // The insert had already been done when the flag's update failed, so a count of 0 means it was
    // rolled back.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from foto"), "0");
    EXPECT_EQ(flag(l.idLettura, 4), "0");
    // Without the fault the same command stores both.
    port.answerFile(jpg).answerInput("4").answerYes();
    EXPECT_TRUE(foto::SostituisciFoto(l, {true, true, false, false, false, false}));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from foto where id_foto=4"), "1");
    EXPECT_EQ(flag(l.idLettura, 4), "1");
}

// Path separators, control characters and the characters Windows forbids in names are dropped. A
// name made only of dots comes back empty, so a caller has to be ready for an empty result.
TEST(FotoNomeFile, NomeSicuro)
{
    EXPECT_EQ(foto::NomeFileSicuro("../../etc/passwd"), ".etcpasswd");
    EXPECT_EQ(foto::NomeFileSicuro("a\\b:c*?<>|\"d\t.jpg"), "abcd.jpg");
    EXPECT_EQ(foto::NomeFileSicuro(".."), "");
}

} // namespace
