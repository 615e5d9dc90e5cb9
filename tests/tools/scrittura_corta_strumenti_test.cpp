// The tools' file writers with a write cut short (fewer bytes written than asked, as a full disk
// leaves it): each says so, leaves the earlier file at its path as it was and no cut file.
#include "import/FixtureLettore.h"
#include "platform/WriteProbe.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "tools/FixtureArchivioXev.h"
#include "tools/archive/Archivio_Foto_Xev.h"
#include "tools/pdf/Pdf_Attivita.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList fileIn(const QString &cartella)
{
    return QDir(cartella).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// The photo archive's index: the console's procedure shows the failure, never its closing, and the
// earlier index stays.
class ScritturaCortaArchivioXev : public zt::ArchivioXevDb {};

TEST_F(ScritturaCortaArchivioXev, LIndiceTroncatoLasciaIlPrecedente)
{
    exec(siteDb(), "insert into letture (codice_ente, progressivo, sequenza, utente, codice_utente, flag_foto_1, "
                   "flag_foto_2, flag_foto_3) values (8, 761, 457, 'Rossi', 55, 1, 0, 0)");
    const QString cartellaFoto = store.filePath("lav_000761/000000/00000/0000/400");
    ASSERT_TRUE(QDir().mkpath(cartellaFoto));
    ASSERT_TRUE(zt::writeFile(cartellaFoto + "/000761_000457_1_a.jpg", "foto"));
    const QString indice = dati.filePath(archivio_xev::NomeFile);
    ASSERT_TRUE(zt::writeFile(indice, "vecchio\r\n"));
    {
        platform::writeprobe::Watch w;
        w.shortAt(1);
        EXPECT_TRUE(funzioni_speciali::Chiama("CreaArchivioFotograficoXEV"));
    }
    EXPECT_TRUE(port.saw("#", "Errore procedura CreaArchivioFotograficoXEV [ file non scritto: " + indice + " ]"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("!", "Terminata creazione file")) << port.dump().toStdString();
    EXPECT_EQ(zt::readFile(indice), "vecchio\r\n");
    EXPECT_EQ(fileIn(dati.path()), QStringList{archivio_xev::NomeFile});
    // Not cut, the index takes the photo's line.
    port.clear();
    EXPECT_TRUE(funzioni_speciali::Chiama("CreaArchivioFotograficoXEV"));
    EXPECT_TRUE(port.saw("!", "Terminata creazione file: " + indice)) << port.dump().toStdString();
    EXPECT_TRUE(zt::readFile(indice).startsWith("Rossi;55;")) << zt::readFile(indice).toStdString();
}

// The photos of the activity reports: a photo saved short stops the batch with its reason, the photo
// already at its path stays as it was, and no report is made.
class ScritturaCortaPdfFoto : public zt::LettoreDbTest {
protected:
    void SetUp() override
    {
        zt::LettoreDbTest::SetUp();
        exec(siteDb(), "delete from letture");
        main_prg::DirPrg = cartella.path() + "/";
        Fuzioni::TabellaEnti[8].ente_nome = "LOPU_VERIFICA";
        QImage modulo(59, 81, QImage::Format_RGB32);
        modulo.fill(Qt::white);
        ASSERT_TRUE(modulo.save(cartella.filePath(pdf_batch::ModuloAttivita1), "JPG"));
        ASSERT_TRUE(modulo.save(cartella.filePath(pdf_batch::ModuloAttivita2), "JPG"));
        QBuffer b(&foto);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        modulo.fill(Qt::black);
        ASSERT_TRUE(modulo.save(&b, "JPG"));
        exec(siteDb(), "insert into letture (id, lavorazione_id, progressivo, sequenza, stato, flag_controllata, "
                       "codice_ente, codice_utente, flag_foto_1, flag_foto_2, flag_foto_3, extra) values "
                       "(501, 3, 58, 1, 'SPE', 'X', 8, '7001', 1, 0, 1, '')");
    }
    void TearDown() override
    {
        main_prg::DirPrg.clear();
        Fuzioni::TabellaEnti[8] = {};
        zt::LettoreDbTest::TearDown();
    }
    // Every photo asked is the same picture.
    pdf_batch::RetePdf rete() const
    {
        return {[this](const QString &, const QStringList &) {
            platform::HttpResult r;
            r.ok = true;
            r.status = 200;
            r.body = foto.toBase64();
            return r;
        }};
    }
    QByteArray foto;
};

TEST_F(ScritturaCortaPdfFoto, LaFotoTroncataFermaIlLotto)
{
    struct Caso {
        qint64 taglio;
        const char *foto;     // the photo cut
        QByteArray primaDopo; // photo 1 afterwards: photos saved before the cut stay, as in any stop
    };
    const QString pdf = cartella.filePath("PDF/58");
    const Caso casi[] = {{1, "1", "vecchia 1"}, {2, "3", foto}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.foto);
        QDir(pdf).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pdf));
        ASSERT_TRUE(zt::writeFile(pdf + "/1.jpg", "vecchia 1"));
        ASSERT_TRUE(zt::writeFile(pdf + "/3.jpg", "vecchia 3"));
        bool scritto = false;
        const stampa::ScrittorePdf scrittore = [&scritto](const stampa::Documento &, const QString &, QString &) {
            scritto = true;
            return platform::Outcome(true);
        };
        pdf_batch::EsitoAttivita e;
        {
            platform::writeprobe::Watch w;
            w.shortAt(c.taglio);
            e = pdf_batch::CreaPdfAttivita("58", "X", cartella.path(), scrittore, rete());
        }
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.tipo, "#");
        EXPECT_EQ(e.testo, QString("Errore nel creare il PDF del codice servizio 7001 alla fase [ 7 ] [ foto %1 non "
                                   "salvata in %2/%1.jpg ]")
                               .arg(c.foto, pdf));
        EXPECT_FALSE(scritto);
        EXPECT_EQ(e.pdf, 0);
        EXPECT_EQ(fileIn(pdf), (QStringList{"1.jpg", "3.jpg"}));
        EXPECT_EQ(zt::readFile(pdf + "/1.jpg"), c.primaDopo);
        EXPECT_EQ(zt::readFile(pdf + "/3.jpg"), "vecchia 3");
    }
}
