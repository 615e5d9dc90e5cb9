// A write cut short (fewer bytes written than asked, as a full disk leaves it) by the writers of the
// export's results and job sheets, of a photo saved from the editor and of the service tools: each
// tells the failure as its caller does, leaves no cut file and no temporary where its reader looks,
// leaves an earlier file at that path as it was, and tells nothing as done.
#include "export/FixtureFineSpedizione.h"
#include "export/RegoleProva.h"
#include "export/sheets/Schede.h"
#include "export/xml/Xml_Risultati.h"
#include "platform/WriteProbe.h"
#include "shared/foto/FixtureFoto.h"
#include "shared/foto/Foto_Modifica.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/main_prg_Corsa.h"
#include "support/LogCatturato.h"
#include "support/TestFiles.h"
#include "tools/FixtureArchivioGps.h"
#include "tools/service/Recupero_Da_Log.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray contenuto(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

// Every file below `cartella`, with its path from there.
QStringList fileSotto(const QString &cartella)
{
    QStringList out;
    const QDir radice(cartella);
    for (const QFileInfo &f : radice.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (f.isDir()) {
            for (const QString &sotto : fileSotto(f.filePath()))
                out << f.fileName() + '/' + sotto;
        } else {
            out << f.fileName();
        }
    out.sort();
    return out;
}

// ---- the work-order document of the XML clients ------------------------------------------------

TEST(ScritturaCortaXml, IlDocumentoDegliOrdiniTroncatoNonVieneScritto)
{
    esportazione::GrigliaXls g;
    g.AggiungiRiga({"4500087659" + QString(27, ';'), "20240315", "07", "", "", "", "", "", ""});
    Fuzioni::RecordAppalto a;
    const struct {
        const char *cliente, *azienda;
        QByteArray prima; // the file at that path before the run; empty: none
    } casi[] = {
        {"JEB", "ZAQ_METERS", {}},
        {"JEB", "WUZ", "<odls>di prima</odls>"},
        {"JEB_2020", "WUZ", "<odls>di prima</odls>"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + "|" + c.azienda);
        QTemporaryDir dir;
        const QString documento = dir.filePath("RISULTATI_IN_0003.xml");
        if (!c.prima.isEmpty()) {
            ASSERT_TRUE(zt::writeFile(documento, c.prima));
        }
        a.ente_nome = c.cliente;
        const esportazione::DatiXml d{g, a, c.azienda, {}, 0, {"09:41:00"}};
        zt::ScriptedPort port;
        esportazione::EsitoXml e;
        {
            platform::writeprobe::Watch sonda;
            sonda.shortAt(1);
            e = esportazione::SPEDISCI_XML(d, dir.filePath("RISULTATI_OUT_0003.xml"));
        }
        EXPECT_TRUE(e.eseguito);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.fileScritti.isEmpty());
        EXPECT_TRUE(port.saw("#", "Errore nello spedire il file XML")) << port.dump().toStdString();
        EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
        EXPECT_EQ(fileSotto(dir.path()), c.prima.isEmpty() ? QStringList() : QStringList{"RISULTATI_IN_0003.xml"});
        EXPECT_EQ(contenuto(documento), c.prima.isEmpty() ? QByteArray("<assente>") : c.prima);
        // Not cut, the same document is written whole.
        port.clear();
        e = esportazione::SPEDISCI_XML(d, dir.filePath("RISULTATI_OUT_0003.xml"));
        EXPECT_TRUE(e.ok) << e.errore.toStdString();
        EXPECT_TRUE(contenuto(documento).endsWith("</odls>") && contenuto(documento).contains("4500087659"))
            << contenuto(documento).toStdString();
    }
}

// ---- a photo saved from the editor -----------------------------------------------------------------

class ScritturaCortaFoto : public zt::FotoDbTest {
protected:
    void SetUp() override
    {
        zt::FotoDbTest::SetUp();
        exec(siteDb(), "delete from foto");
        main_prg::TokenApi.clear();
        main_prg::FotoSuBlob = true;
        main_prg::FotoInLocale = false;
        main_prg::Azienda = "ALTRA";
        l.idLavorazione = 400;
        l.progressivo = 12;
        l.sequenza = 5;
        QSqlQuery q(siteDb());
        q.prepare("insert into foto (lavorazione_id, progressivo, sequenza, id_foto, Foto) values (400, 12, 5, 2, ?)");
        q.addBindValue(Jpeg);
        ASSERT_TRUE(q.exec());
    }
    const QByteArray Jpeg = QByteArray("\xff\xd8 la foto salvata \xff\xd9", 21);
    foto::LetturaFoto l;
};

TEST_F(ScritturaCortaFoto, LaFotoTroncataNonVieneSalvata)
{
    QTemporaryDir dir;
    const QString dove = dir.filePath("salvata.jpg");
    port.answerFile(dove);
    {
        platform::writeprobe::Watch sonda;
        sonda.shortAt(1);
        EXPECT_FALSE(foto::SalvaFoto(l, 2, "x"));
    }
    EXPECT_TRUE(port.saw("#", "Errore alla fase [ 17 ] [ scrittura incompleta (10 byte su 21) nella cartella " +
                                  dir.path() + " ]"))
        << port.dump().toStdString();
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("i", "Fatto"));
    EXPECT_EQ(fileSotto(dir.path()), QStringList());
    // Not cut, the same save writes the photo whole.
    port.clear();
    port.answerFile(dove);
    EXPECT_TRUE(foto::SalvaFoto(l, 2, "x")) << port.dump().toStdString();
    EXPECT_EQ(contenuto(dove), Jpeg);
}

// ---- a job sheet's photos --------------------------------------------------------------------------

class ScritturaCortaScheda : public zt::LettoreDbTest {
protected:
    void SetUp() override
    {
        zt::LettoreDbTest::SetUp();
        ASSERT_TRUE(dati.isValid());
        main_prg::DirPrg = dati.path() + "/";
        main_prg::LavorazioneCorrente = "58";
        main_prg::ftp_host = "https://server.prova";
        main_prg::TokenApi = "tok-123";
        exec(siteDb(), "delete from letture_attivita");
        rete.get = [](const QString &, const QStringList &) {
            return platform::HttpResult{true, 200, Jpeg.toBase64(), "text/plain", {}};
        };
        rete.scarica = [](const QString &, const QString &) { return platform::HttpResult{}; };
    }
    void TearDown() override
    {
        main_prg::DirPrg.clear();
        main_prg::ftp_host.clear();
        main_prg::TokenApi.clear();
        zt::LettoreDbTest::TearDown();
    }
    // TESK's sheet of a reading whose terminal took photos 1 and 2.
    bool stampa(QStringList &avvisi)
    {
        MySql::Recordset rs;
        QStringList nomi;
        QVector<QVariant> valori;
        for (const auto &[n, v] : zt::Coppie("id=501|pdr=00123|ordine_utenti=42|fabbricante=0|data_lettura=05/03/2024|"
                                             "flag_foto_1=1|flag_foto_2=1")) {
            nomi << n;
            valori << v;
        }
        rs.Riempi(nomi, {valori});
        esportazione::RecordLettura lettura;
        lettura.Leggi(rs);
        const esportazione::regole::SchedaLavoro s{"sostituzioni_tesk", {}, 4, 3, "TESK_SOSTITUZIONI"};
        const esportazione::schede::ScrittorePdf pdf = [this](const stampa::Documento &, const QString &percorso,
                                                              QString &errore) {
            errore = "disco pieno";
            return !pdfNonScritto && zt::writeFile(percorso, "%PDF");
        };
        return esportazione::schede::Stampa(s, lettura, pdf, rete, avvisi);
    }
    QString cartella() const { return dati.path() + "/PDF/58/4/"; }
    static inline const QByteArray Jpeg = QByteArray("\xff\xd8\xff\xe0 una foto", 14);
    QTemporaryDir dati;
    esportazione::schede::Rete rete;
    bool pdfNonScritto = false;
};

// Either photo cut: no sheet, and the picture at its path is the earlier one or none, never a cut one.
TEST_F(ScritturaCortaScheda, LaFotoTroncataNonFaLaScheda)
{
    const QString verbale = "123_05032024_Odl42_verbale intervento.pdf";
    const struct {
        qint64 taglio;
        const char *tagliata;
        QStringList dopo; // the sheet folder after the run
    } casi[] = {
        {1, "1.jpg", {"1.jpg", "123_05032024_Odl42_verbale intervento.pdf"}},
        {2, "2.jpg", {"123_05032024_Odl42_verbale intervento.pdf", "2.jpg"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tagliata);
        QDir(cartella()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(cartella()));
        ASSERT_TRUE(zt::writeFile(cartella() + c.tagliata, "foto di prima"));
        ASSERT_TRUE(zt::writeFile(cartella() + verbale, "%PDF di prima"));
        const zt::LogCatturato log;
        QStringList avvisi;
        {
            platform::writeprobe::Watch sonda;
            sonda.shortAt(c.taglio);
            EXPECT_FALSE(stampa(avvisi));
        }
        EXPECT_TRUE(log.contiene(
            "### Errore scheda sostituzioni_tesk della lettura id=501 [ foto non salvata: " + cartella() + c.tagliata))
            << log.testo().toStdString();
        EXPECT_EQ(fileSotto(cartella()), c.dopo);
        EXPECT_EQ(contenuto(cartella() + c.tagliata), "foto di prima");
        EXPECT_EQ(contenuto(cartella() + verbale), "%PDF di prima");
    }
    // Not cut, the sheet is made and its pictures removed.
    QStringList avvisi;
    EXPECT_TRUE(stampa(avvisi)) << avvisi.join('\n').toStdString();
    EXPECT_EQ(contenuto(cartella() + verbale), "%PDF");
    EXPECT_EQ(QDir(cartella()).entryList({"*.jpg"}), QStringList());
}

// A sheet that fails after some photos were saved (a photo cut, an earlier photo that cannot be
// set aside, the PDF not written) leaves the folder as it found it: the photos it saved go, an earlier
// file at their path is back byte for byte, and no copy is left aside.
TEST_F(ScritturaCortaScheda, LaSchedaNonFattaLasciaLaCartellaComEra)
{
    const QString verbale = "123_05032024_Odl42_verbale intervento.pdf";
    const struct {
        const char *nome;
        QStringList prima;   // the photos at their paths before the run
        qint64 taglio;       // the write of bytes cut short; 0 none
        qint64 guasto;       // the file write that fails; 0 none
        const char *fallita; // its writer
        bool pdfNonScritto;
    } casi[] = {
        {"photo 2 cut, an earlier photo 1", {"1.jpg"}, 2, 0, "", false},
        {"photo 1 not written over an earlier one", {"1.jpg", "2.jpg"}, 0, 2, "FotoScheda", false},
        {"earlier photo 2 not set aside", {"1.jpg", "2.jpg"}, 0, 3, "renameFile", false},
        {"PDF not written, no earlier photo", {}, 0, 0, "", true},
        {"PDF not written, earlier photos", {"1.jpg", "2.jpg"}, 0, 0, "", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QDir(cartella()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(cartella()));
        ASSERT_TRUE(zt::writeFile(cartella() + verbale, "%PDF di prima"));
        for (const QString &f : c.prima) {
            ASSERT_TRUE(zt::writeFile(cartella() + f, "prima " + f.toLatin1()));
        }
        pdfNonScritto = c.pdfNonScritto;
        QStringList avvisi;
        {
            const main_prg::CorsaUnMessaggio corsa;
            platform::writeprobe::Watch sonda;
            sonda.shortAt(c.taglio);
            sonda.failAt(c.guasto);
            EXPECT_FALSE(stampa(avvisi));
            EXPECT_EQ(sonda.failed().writer.toStdString(), c.fallita);
            // A write of the sheet that failed for good marks the run it belongs to.
            if (c.guasto > 0) {
                EXPECT_TRUE(corsa.Guasto().contains(sonda.failed().path)) << corsa.Guasto().toStdString();
            }
            // So does a photo written short, as a full disk leaves it.
            if (c.taglio > 0) {
                EXPECT_TRUE(corsa.Guasto().contains("scrittura incompleta")) << corsa.Guasto().toStdString();
            }
        }
        pdfNonScritto = false;
        QStringList attesi = QStringList{verbale} + c.prima;
        attesi.sort();
        EXPECT_EQ(fileSotto(cartella()), attesi);
        EXPECT_EQ(contenuto(cartella() + verbale), "%PDF di prima");
        for (const QString &f : c.prima)
            EXPECT_EQ(contenuto(cartella() + f), "prima " + f.toLatin1());
    }
    // Made, over earlier photos: the sheet stands and no picture or copy is left.
    QStringList avvisi;
    EXPECT_TRUE(stampa(avvisi)) << avvisi.join('\n').toStdString();
    EXPECT_EQ(fileSotto(cartella()), QStringList{verbale});
    EXPECT_EQ(contenuto(cartella() + verbale), "%PDF");
}

// ---- the readings recovered from the terminal's logs ---------------------------------------------

class ScritturaCortaRecupero : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        ASSERT_TRUE(cartella.isValid());
        ASSERT_TRUE(QDir(cartella.path()).mkdir("update"));
        for (const char *nome : {"log1.txt", "log2.txt"})
            ASSERT_TRUE(zt::writeFile(cartella.filePath(nome), Record));
        p.cartella = cartella.path();
        p.progressivo = "741";
    }
    static inline const QByteArray Record = "Reading to be executed = lettura_id 5 */*  data_lettura 12-05-2023 */* "
                                            "rilevazione.let_lettura_id 9876 */*  cifre_correttore_nuove */* fine";
    QTemporaryDir cartella;
    servizio::ParametriRecuperoLog p;
};

// The first or the second statement file cut: the run stops on it, told as a failed step, the file
// before it stays whole and the cut one stays as it was.
TEST_F(ScritturaCortaRecupero, IlFileDiIstruzioniTroncatoFermaLaCorsa)
{
    const QString ordine = QDir(cartella.path()).entryList(QDir::Files, QDir::Unsorted).join(',');
    const QStringList log = ordine.split(',');
    ASSERT_EQ(log.size(), 2);
    for (qint64 taglio : {1, 2}) {
        SCOPED_TRACE(taglio);
        const QString tagliato = "update/update_letture_" + log[int(taglio - 1)];
        QDir(cartella.filePath("update")).removeRecursively();
        ASSERT_TRUE(QDir(cartella.path()).mkdir("update"));
        ASSERT_TRUE(zt::writeFile(cartella.filePath(tagliato), "di prima"));
        port.clear();
        const main_prg::CorsaUnMessaggio corsa;
        servizio::EsitoRecuperoLog e;
        {
            platform::writeprobe::Watch sonda;
            sonda.shortAt(taglio);
            e = servizio::RecuperaLettureDaLog(p);
        }
        EXPECT_FALSE(e.eseguito);
        EXPECT_EQ(e.file, taglio - 1);
        EXPECT_TRUE(port.saw("!", "Errore: 75  Impossibile scrivere update_letture_" + log[int(taglio - 1)]))
            << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "Finito!"));
        EXPECT_TRUE(corsa.Guasto().contains("Impossibile scrivere")) << corsa.Guasto().toStdString();
        EXPECT_EQ(contenuto(cartella.filePath(tagliato)), "di prima");
        QStringList attesi = {"log1.txt", "log2.txt", tagliato};
        if (taglio == 2)
            attesi << "update/update_letture_" + log[0];
        attesi.sort();
        EXPECT_EQ(fileSotto(cartella.path()), attesi);
        if (taglio == 2) {
            EXPECT_TRUE(contenuto(cartella.filePath("update/update_letture_" + log[0])).endsWith(";\r\n"));
        }
    }
    // Not cut, both files are written whole.
    port.clear();
    EXPECT_TRUE(servizio::RecuperaLettureDaLog(p).eseguito);
    EXPECT_TRUE(port.saw("", "Finito!"));
    for (const QString &nome : log)
        EXPECT_TRUE(contenuto(cartella.filePath("update/update_letture_" + nome)).contains("and id=9876"));
}

// ---- the GPS position archive of the console -----------------------------------------------------

class ScritturaCortaGps : public zt::ArchivioGpsDb {
protected:
    void SetUp() override
    {
        zt::ArchivioGpsDb::SetUp();
        lettura("kinu", "'100', '457', 'ALFA', '12', '01/03/2024', '', '08:00', '', '45,1', '9,1', 'LET', 5, 1");
        main_prg::DirPrg = cartella.path() + "/";
        funzioni_speciali::ConsoleAperta.periodo = [] {
            return funzioni_speciali::PeriodoConsole{{}, "01/03/2024", {}};
        };
        Fuzioni::TabellaEnti[0].ente_id = 5;
        Fuzioni::TabellaEnti[5].ente_nome = "kinu_2022";
    }
};

TEST_F(ScritturaCortaGps, LArchivioTroncatoNonVieneScritto)
{
    const QString archivio = cartella.filePath(archivio_gps::NomeFile);
    for (const QByteArray &prima : {QByteArray(), QByteArray("archivio di prima\r\n")}) {
        SCOPED_TRACE(prima.toStdString());
        QFile::remove(archivio);
        if (!prima.isEmpty()) {
            ASSERT_TRUE(zt::writeFile(archivio, prima));
        }
        port.clear();
        {
            platform::writeprobe::Watch sonda;
            sonda.shortAt(1);
            funzioni_speciali::Chiama("CreaReportCSV_GPS_SLOM");
        }
        EXPECT_TRUE(port.saw("#", "Errore procedura CreaArchivioGPS_SLOM [ file non scritto: " + archivio))
            << port.dump().toStdString();
        EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "Terminata creazione file"));
        EXPECT_EQ(fileSotto(cartella.path()), prima.isEmpty() ? QStringList() : QStringList{archivio_gps::NomeFile});
        EXPECT_EQ(contenuto(archivio), prima.isEmpty() ? QByteArray("<assente>") : prima);
    }
    // Not cut, the archive is written whole.
    port.clear();
    funzioni_speciali::Chiama("CreaReportCSV_GPS_SLOM");
    EXPECT_TRUE(port.saw("", "Terminata creazione file: " + archivio)) << port.dump().toStdString();
    EXPECT_TRUE(contenuto(archivio).endsWith("457;ALFA;ALFA UNITO;12;01/03/2024;08:00;;45,1;9,1\r\n"))
        << contenuto(archivio).toStdString();
}

// ---- MELBUR's single result of a run of two files ------------------------------------------------

// Each write of bytes of the run cut in turn: the run never ends as shipped, the result is the first
// file's whole or none, nothing provisional is left, and the second file's readings are not shipped;
// one of the cuts is the copy of the first file's records into the second's output.
class ScritturaCortaMelbur : public zt::FineSpedizione {
protected:
    // Some box of the run says `testo`.
    bool detto(const QString &testo) const
    {
        for (const ui::Request &r : port.messages())
            if (r.text.contains(testo))
                return true;
        return false;
    }
};

TEST_F(ScritturaCortaMelbur, OgniScritturaTroncataDellUscitaUnicaLasciaIlRisultatoIntero)
{
    const QByteArray primo("TESTA1\r\nTESTA2\r\n100;5\r\n101;6\r\n");
    bool ripresaTagliata = false;
    qint64 taglio = 1;
    for (;; ++taglio) {
        ASSERT_LE(taglio, 20) << "a cut that never lets the run end";
        SCOPED_TRACE(taglio);
        for (const char *t : {"letture", "caricofile", "trasporto_dati", "spedizione_letture", "letture_in_spedizione"})
            exec(siteDb(), QString("delete from ") + t);
        QDir(main_prg::DirOUT).removeRecursively();
        melbur("M");
        port.clear();
        port.tolerant = true;
        port.answerYes();
        esportazione::EsitoRun e;
        {
            platform::writeprobe::Watch sonda;
            sonda.shortAt(taglio);
            e = esportazione::ESPORTA_LETTURE({riga(12, "XA_B_C_D_1.csv"), riga8(12, "XA_B_C_D_2.csv")}, parametri(),
                                              f);
        }
        if (e.stato == esportazione::EsitoRun::Stato::Concluso) {
            EXPECT_EQ(leggi(uscitaMelbur()), primo + "200;9\r\n");
            break;
        }
        ripresaTagliata = ripresaTagliata || detto("Impossibile riportare le righe di " + uscitaMelbur());
        EXPECT_FALSE(port.saw("", "Spedizione conclusa con successo")) << port.dump().toStdString();
        const QByteArray risultato = leggi(uscitaMelbur());
        EXPECT_TRUE(risultato.isEmpty() || risultato == primo) << risultato.toStdString();
        const QStringList lasciati = fileSotto(main_prg::DirOUT);
        EXPECT_TRUE(lasciati.isEmpty() || lasciati == QStringList{"MELBUR/ACQUA/A_B_C_D.csv"})
            << lasciati.join(',').toStdString();
        EXPECT_NE(statiDelFile(8), QStringList{"SPE"});
    }
    EXPECT_GT(taglio, 1);
    EXPECT_TRUE(ripresaTagliata);
}

} // namespace
