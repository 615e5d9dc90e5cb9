// Saving a card: the questions, the card reading cloned then updated, the card file written with it
// or not at all, the images uploaded to a loopback FTP server and the scans moved to the backup.

#include "import/replycards/Cartoline_Salvataggio.h"
#include "startup/Gestione_FTP.h"
#include "startup/MySql.h"
#include "startup/MySql_Blocchi.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QDate Oggi(2024, 4, 20);

class SalvaCartoline : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        for (const char *colonna :
             {"alter table letture add column if not exists lavorazione_id int(10) unsigned DEFAULT 0",
              "alter table caricofile add column if not exists caricofile_localita varchar(100)"})
            exec(siteDb(), colonna);
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        // The source reading: work order 7, sequence 57, municipality 133 in its record.
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, codice_utente, utente, extra, "
                       "stato) values (70, 7, 57, 12345, 'ROSSI MARIO', '" +
                           QString(61, ' ') + "133', 'SPE')");
        main_prg::Azienda = "DORVASCO";
        // The branch's table of lock rows, as a workstation of the branch leaves it: this one names none.
        ASSERT_TRUE(MySql::InTransazione(1, [] { return MySql::PrendiBlocco(1, "prova"); }));
        main_prg::Sede_id = "";
        main_prg::Sede_Nome = "Nord";
        main_prg::ftp_dir = "http://127.0.0.1:1/";
        Gestione_FTP::FtpConnesso = false;
        s.etichetta = "15 - 08/04/2024 - 14/04/2024";
        s.progressivoCartoline = "301";
        s.idLavorazioneCartoline = "3010";
        s.cartella = cartella.path() + '/';
        s.azienda = "DORVASCO";
        s.enti = {"1", "1", true};
        c.riconosciuta = true;
        c.progressivo = "7";
        c.sequenza = "57";
        c.codComune = "133";
        c.lettura = "1234";
        c.data = "18/04/2024";
    }
    QString copia(const QString &colonne)
    {
        return scalar(siteDb(), "select concat_ws('|'," + colonne + ") from letture where lavorazione_id=3010");
    }
    QTemporaryDir cartella;
    cartoline::Sessione s;
    cartoline::Cartolina c;
};

TEST_F(SalvaCartoline, DomandeERifiuti)
{
    struct Caso {
        const char *nome, *cosa, *lettura, *data;
        bool riconosciuta;
        int risposte; // Si answered to this many questions, then No
        const char *messaggio;
    };
    const Caso casi[] = {
        {"non riconosciuta", "CARTOLINE", "12", "18/04/2024", false, 0, "UTENTE NON RICONOSCIUTO"},
        {"data non valida", "CARTOLINE", "12", "31/02/2024", true, 0, "DATA NON VALIDA"},
        {"data di oggi", "CARTOLINE", "12", "20/04/2024", true, 0, "Non è possibile che la data"},
        {"autolettura vuota: nulla, nessun messaggio", "AUTOLETTURE", "", "18/04/2024", true, 0, nullptr},
        {"autolettura con virgola", "AUTOLETTURE", "12,5", "18/04/2024", true, 0, nullptr},
        {"conferma negata", "CARTOLINE", "12", "18/04/2024", true, -1, "Sei sicuro di voler salvare il valore 12"},
        {"senza valore negato", "CARTOLINE", " ", "18/04/2024", true, -1, "Sei sicuro di non leggere"},
    };
    for (const Caso &k : casi) {
        zt::ScriptedPort domande;
        if (k.risposte < 0)
            domande.answerNo();
        s.cosa = k.cosa;
        c.riconosciuta = k.riconosciuta;
        c.lettura = k.lettura;
        c.data = k.data;
        EXPECT_EQ(cartoline::SalvaCartolina(s, c, Oggi), cartoline::EsitoCartolina::Fermata) << k.nome;
        if (k.messaggio)
            EXPECT_TRUE(domande.saw(k.risposte < 0 ? "?" : "!", k.messaggio)) << k.nome << domande.dump().toStdString();
        else
            EXPECT_TRUE(domande.messages().isEmpty()) << k.nome;
    }
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where lavorazione_id=3010"), "0");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "0");
}

TEST_F(SalvaCartoline, CopiaPoiAggiornamentoSenzaImmagini)
{
    port.answerYes();
    EXPECT_EQ(cartoline::SalvaCartolina(s, c, Oggi), cartoline::EsitoCartolina::Salvata);
    EXPECT_EQ(copia("progressivo, sequenza, stato, lettura, segn1, flag_foto_1, flag_foto_2, flag_foto_3, "
                    "toponomastica, data_lettura, utente, indice_file > 0"),
              "301|1|LET|1234|U|1|1|0|7-57|18/04/2024|ROSSI MARIO|1");
    EXPECT_EQ(scalar(siteDb(), "select concat(caricofile_progressivo,'|',caricofile_nome) from caricofile"),
              "301|2415CARC00.INP");
    EXPECT_EQ(s.memCodComune, "133");
    EXPECT_EQ(scalar(siteDb(), "select caricofile_id from caricofile"), s.idFileCartoline);
    // Saving the same card again updates the copy; the card file is not asked for again.
    port.answerYes();
    c.lettura = "1240";
    EXPECT_EQ(cartoline::SalvaCartolina(s, c, Oggi), cartoline::EsitoCartolina::Salvata);
    EXPECT_EQ(copia("count(*), max(lettura)"), "1|1240");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "1");
    // No value, confirmed: stored empty, no second question.
    port.answerYes();
    c.lettura = "";
    EXPECT_EQ(cartoline::SalvaCartolina(s, c, Oggi), cartoline::EsitoCartolina::Salvata);
    EXPECT_EQ(copia("stato, lettura, segn1"), "LET||U");
    EXPECT_EQ(port.count("?"), 3);
}

TEST_F(SalvaCartoline, LetturaNonSalvataNienteFile)
{
    // A card whose source reading does not exist: the clone fails, and the card file made for it goes
    // with it, so no file of the week is left with no reading.
    port.answerYes();
    c.sequenza = "99";
    EXPECT_EQ(cartoline::SalvaCartolina(s, c, Oggi), cartoline::EsitoCartolina::Rimasta);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "0");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where lavorazione_id=3010"), "0");
    EXPECT_TRUE(s.idFileCartoline.isEmpty());
    EXPECT_TRUE(port.saw("#", "Errore nella clonazione lettura tra lavorazioni"));
    // A value that is not a number: the reading save refuses it.
    port.answerYes();
    c.sequenza = "57";
    c.lettura = "12a";
    EXPECT_EQ(cartoline::SalvaCartolina(s, c, Oggi), cartoline::EsitoCartolina::Rimasta);
    EXPECT_TRUE(port.saw("!", "Lettura non valida"));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "0");
}

class CaricaCartoline : public SalvaCartoline {
protected:
    void SetUp() override
    {
        SalvaCartoline::SetUp();
        ftp = std::make_unique<zt::LocalServer>(zt::testDataPath("platform/ftp_server.py"),
                                                QStringList{"utente", "segreta-9", radice.path()});
        ASSERT_TRUE(ftp->ok()) << ftp->error().toStdString();
        web =
            std::make_unique<zt::LocalServer>(zt::testDataPath("support/backend_stub.py"), QStringList{pagine.path()});
        ASSERT_TRUE(web->ok()) << web->error().toStdString();
        main_prg::ftp_host = "127.0.0.1:" + QString::number(ftp->port());
        main_prg::ftp_user = "utente";
        main_prg::ftp_password = "segreta-9";
        main_prg::ftp_dir = web->url("/");
        // Front and back of the card, and their JPEGs as the entry window leaves them.
        c.immagini = cartoline::PercorsiCartolina(s.cartella, cartella.path(), "CARTOLINA_0001.tif");
        QDir().mkpath(cartella.path() + "/temp");
        for (const QString &f : {c.immagini.fotoTif, c.immagini.fotoJpg, c.immagini.fotoTif2, c.immagini.fotoJpg2}) {
            QFile file(f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << f.toStdString();
            file.write(QFileInfo(f).fileName().toUtf8());
        }
    }
    void TearDown() override
    {
        if (Gestione_FTP::FtpConnesso)
            Gestione_FTP::ChiudiFtp();
        SalvaCartoline::TearDown();
    }
    QString remota(int n)
    {
        const QString d = radice.path() + "/web/ZUX_4/foto/dorvasco_nord/lav_000301/000000/00000/0000/000";
        const QStringList f = QDir(d).entryList({QString("000301_000001_%1_*_1.jpg").arg(n)}, QDir::Files);
        return f.size() == 1 ? d + '/' + f.first() : QString();
    }
    QTemporaryDir radice, pagine;
    std::unique_ptr<zt::LocalServer> ftp, web;
};

TEST_F(CaricaCartoline, ImmaginiSulServerEScansioniInBackup)
{
    QDir().mkpath(radice.path() + "/web/ZUX_4/foto/dorvasco_nord/lav_000301/000000/00000/0000/000");
    port.answerYes();
    EXPECT_EQ(cartoline::SalvaCartolina(s, c, Oggi), cartoline::EsitoCartolina::Salvata) << port.dump().toStdString();
    ASSERT_FALSE(remota(1).isEmpty());
    ASSERT_FALSE(remota(2).isEmpty());
    QFile uno(remota(1));
    ASSERT_TRUE(uno.open(QIODevice::ReadOnly));
    EXPECT_EQ(uno.readAll(), "CARTOLINA_0001.JPG");
    EXPECT_FALSE(QFile::exists(c.immagini.fotoJpg)) << "uploaded JPEGs are deleted";
    const QString backup = s.cartella + "backup/Settimana_152024_Comune_133_20240420/";
    EXPECT_TRUE(QFile::exists(backup + "CARTOLINA_0001.tif"));
    EXPECT_TRUE(QFile::exists(backup + "CARTOLINA_0002B.tif"));
    EXPECT_FALSE(QFile::exists(c.immagini.fotoTif));
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
}

TEST_F(CaricaCartoline, CartellaNonCreataLaCartolinaResta)
{
    // The back end answers "OK" but the folder is still not there: the card stays, with its scans.
    port.answerYes();
    EXPECT_EQ(cartoline::SalvaCartolina(s, c, Oggi), cartoline::EsitoCartolina::Rimasta);
    EXPECT_TRUE(port.saw("#", "Errore nello sfogliare la cartella remota: web/ZUX_4/foto/dorvasco_nord/lav_000301/"
                              "000000/00000/0000/000"))
        << port.dump().toStdString();
    QFile richiesta(pagine.path() + "/last_query.txt");
    ASSERT_TRUE(richiesta.open(QIODevice::ReadOnly));
    EXPECT_EQ(richiesta.readAll().trimmed(),
              "/crea_path_foto.php?azienda=dorvasco_nord&lavorazione=lav_000301&p1=000000&p2=00000&p3=0000&p4=000");
    EXPECT_TRUE(QFile::exists(c.immagini.fotoTif));
    EXPECT_TRUE(QFile::exists(c.immagini.fotoJpg));
    // The value is stored all the same: a second save updates it.
    EXPECT_EQ(copia("count(*)"), "1");
}

// A page that answers an error status has not made the folder, whatever its text says.
TEST_F(CaricaCartoline, UnaPaginaCheRispondeUnErroreNonCreaLaCartella)
{
    main_prg::ftp_dir = web->url("/status/");
    port.answerYes();
    EXPECT_EQ(cartoline::SalvaCartolina(s, c, Oggi), cartoline::EsitoCartolina::Rimasta);
    EXPECT_TRUE(port.saw("#", "Errore nel creare la cartella FTP remota delle foto della lettura 301/1 [ HTTP 500 ]"))
        << port.dump().toStdString();
    EXPECT_TRUE(remota(1).isEmpty());
    EXPECT_TRUE(QFile::exists(c.immagini.fotoTif));
    EXPECT_TRUE(QFile::exists(c.immagini.fotoJpg));
}

// The value and its images stored, a scan that cannot go to the backup is told as that alone: the
// card leaves the list, so that it is not saved, and its images sent, a second time.
TEST_F(CaricaCartoline, UnaScansioneNonSpostataNonFaRifareLaCartolina)
{
    QDir().mkpath(radice.path() + "/web/ZUX_4/foto/dorvasco_nord/lav_000301/000000/00000/0000/000");
    // A file where the backup folder goes.
    ASSERT_TRUE(zt::writeFile(s.cartella + "backup", "x"));
    port.answerYes();
    EXPECT_EQ(cartoline::SalvaCartolina(s, c, Oggi), cartoline::EsitoCartolina::Salvata) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "La cartolina è stata salvata e le sue immagini inviate, ma la scansione non è stata "
                              "spostata in " +
                                  s.cartella + "backup/Settimana_152024_Comune_133_20240420: spostarla a mano"))
        << port.dump().toStdString();
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
    EXPECT_FALSE(remota(1).isEmpty());
    EXPECT_TRUE(QFile::exists(c.immagini.fotoTif));
    EXPECT_EQ(copia("count(*)"), "1");
}

} // namespace
