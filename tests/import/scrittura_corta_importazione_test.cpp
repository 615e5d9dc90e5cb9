// The import's file writers with a write cut short (fewer bytes written than asked, as a full disk
// leaves it): each says so, and no cut file is left where the next step reads it.
#include "import/FixtureLettore.h"
#include "import/prepare/PulisciKuvo.h"
#include "import/prepare/Unione_FileOdb.h"
#include "import/run/Copia_Letture.h"
#include "platform/WriteProbe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace importazione;

namespace {

constexpr qint16 appalto = 121;

QStringList fileIn(const QString &cartella)
{
    return QDir(cartella).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class ScritturaCortaImportazione : public zt::LettoreDbTest {
protected:
    RichiestaLettura file(const QString &nome, const QStringList &righe)
    {
        Fuzioni::RecordAppalto &a = contratto(appalto, "QUALSIASI");
        a.appalto_pattern = "*.TXT";
        salvaTracciato(appalto, {{1, "utente", "", 1, 5}});
        scriviFileAnsi(nome, righe.join("\r\n") + "\r\n");
        return richiesta(appalto, nome);
    }
};

// The queries file: a file whose statements are written short is not imported, and the file keeps
// the earlier files' statements whole and nothing of it; the rows after a full buffer are cut too.
TEST_F(ScritturaCortaImportazione, IlFileDelleQueryTieneSoloIFileInteri)
{
    const QStringList molte(12000, "NERI ");
    struct Caso {
        const char *nome;
        QStringList righe;
        qint64 taglio;
    };
    const Caso casi[] = {
        {"the file's statements at its end", {"NERI ", "GIALL"}, 1},
        {"a full buffer while the file is read", molte, 1},
        {"the rest after a full buffer", molte, 2},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        azzera();
        const QString percorso = cartella.filePath("RUN.SQL");
        FileQueries f;
        ASSERT_TRUE(f.Apri(percorso));
        StatoImportazione stato;
        ASSERT_EQ(IMPORTA_FILE(file("UNO.TXT", {"ROSSI", "VERDI"}), stato, f).risultato, 0);
        ASSERT_TRUE(f.ConfermaFile());
        const QByteArray dopoIlPrimo = zt::readFile(percorso);
        ASSERT_FALSE(dopoIlPrimo.isEmpty());
        {
            platform::writeprobe::Watch w;
            w.shortAt(c.taglio);
            EXPECT_EQ(IMPORTA_FILE(file("DUE.TXT", c.righe), stato, f).risultato, 2);
        }
        EXPECT_TRUE(port.saw("#", "[ file delle query non scritto: " + percorso + " [ ")) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", "Il file non è stato importato")) << port.dump().toStdString();
        EXPECT_EQ(port.count("#"), 1);
        EXPECT_EQ(zt::readFile(percorso), dopoIlPrimo);
        ASSERT_TRUE(f.Chiudi());
        EXPECT_EQ(zt::readFile(percorso), dopoIlPrimo);
        eseguiFileQueries(percorso);
        EXPECT_EQ(righe("select utente from importazione_letture order by sequenza"), (QStringList{"ROSSI", "VERDI"}));
        EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "1");
    }
}

// Rows loaded from files of the program's own: a file of rows written short stops the file with its
// reason, leaves no temporary file, and the file's rows are taken out.
TEST_F(ScritturaCortaImportazione, IlFileDelleRigheTroncatoNonVieneCaricato)
{
    const QString tabella = "importazione_letture_prova_corta";
    ASSERT_TRUE(CreaTabellaDellaCorsa(tabella));
    QTemporaryDir temporanei;
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporanei.path()));
    ASSERT_EQ(QDir::tempPath(), temporanei.path());
    const qint64 normale = RighePerFileCaricato;
    RighePerFileCaricato = 2;
    const QString testa = "insert into " + tabella + " (utente,progressivo,sequenza) values ";
    // Three rows: the first file at the second row, the second at the file's end.
    for (qint64 taglio : {1, 2}) {
        SCOPED_TRACE(taglio);
        ScritturaDiretta d;
        ASSERT_TRUE(d.ScriviInParallelo());
        ASSERT_TRUE(d.CaricaDaFile(tabella));
        ASSERT_TRUE(d.InizioFile());
        bool ok = true;
        {
            platform::writeprobe::Watch w;
            w.shortAt(taglio);
            for (int i = 1; i <= 3 && ok; ++i) {
                CampiRiga r;
                r.Testo("riga" + QString::number(i));
                r.Numero("7");
                r.Numero(QString::number(i));
                ok = d.RigaCampi(testa, r);
            }
            ok = ok && d.ConfermaFile();
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(d.Errore().startsWith("file temporaneo delle righe non scritto")) << d.Errore().toStdString();
        d.AnnullaFile();
        exec(siteDb(), "delete from " + tabella + " where progressivo=7");
        EXPECT_EQ(fileIn(temporanei.path()), QStringList{});
        // Not cut, the same rows go in whole.
        ASSERT_TRUE(d.InizioFile());
        for (int i = 1; i <= 3; ++i) {
            CampiRiga r;
            r.Testo("riga" + QString::number(i));
            r.Numero("7");
            r.Numero(QString::number(i));
            ASSERT_TRUE(d.RigaCampi(testa, r));
        }
        ASSERT_TRUE(d.ConfermaFile());
        EXPECT_EQ(righe("select utente from " + tabella + " order by sequenza"),
                  (QStringList{"riga1", "riga2", "riga3"}));
        exec(siteDb(), "delete from " + tabella);
    }
    RighePerFileCaricato = normale;
    qputenv("TMPDIR", tmpdir);
    exec(siteDb(), "drop table " + tabella);
}

// A prepared file written short: the preparation fails with its box, no cut file is left in the work
// folder, and the file prepared before for the delivery stands as it was.
TEST_F(ScritturaCortaImportazione, IlFilePreparatoTroncatoVieneScartato)
{
    const QString cartellaConsegna = cartellaFile();
    const QString consegna = cartellaConsegna + "/GIRO.TXT";
    const auto scriviConsegna = [&](int quante) {
        QStringList l{"PREAMBOLO", "*GIRO 1"};
        for (int i = 0; i < quante; ++i)
            l << "RIGA DI DATI " + QString::number(i).rightJustified(80, '0');
        l << "*FINE";
        scriviFileAnsi("GIRO.TXT", l.join("\r\n") + "\r\n");
    };
    struct Caso {
        const char *nome;
        int righe;
        qint64 taglio;
    };
    // 12,000 lines of 93 bytes fill the writer's 1 MiB block once before its end.
    const Caso casi[] = {
        {"a small file, written at its end", 3, 1},
        {"a full block", 12000, 1},
        {"the rest after a full block", 12000, 2},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        scriviConsegna(c.righe);
        const QByteArray delivered = zt::readFile(consegna);
        ConsegnePreparate preparati;
        ASSERT_TRUE(RipulisciFileKUVO(cartellaConsegna, "GIRO.TXT", preparati));
        const QString prima = preparati.FileDaLeggere(consegna);
        ASSERT_NE(prima, consegna);
        const QByteArray preparato = zt::readFile(prima);
        const QString lavoro = ConsegnePreparate::CartellaLavoro(cartellaConsegna);
        const QStringList primaNelLavoro = fileIn(lavoro);
        {
            platform::writeprobe::Watch w;
            w.shortAt(c.taglio);
            EXPECT_FALSE(RipulisciFileKUVO(cartellaConsegna, "GIRO.TXT", preparati));
        }
        EXPECT_TRUE(port.saw("#", "Errore nel ripulire il file KUVO GIRO.TXT")) << port.dump().toStdString();
        EXPECT_EQ(port.count("#"), 1);
        EXPECT_EQ(fileIn(lavoro), primaNelLavoro);
        EXPECT_EQ(preparati.FileDaLeggere(consegna), prima);
        EXPECT_EQ(zt::readFile(prima), preparato);
        EXPECT_EQ(zt::readFile(consegna), delivered);
        preparati.RimuoviTutti();
    }
}

// The joined file of the three deliveries written short: the box says so, the earlier joined file
// stays in place and out of the backup, the deliveries stay, nothing is left beside them.
TEST_F(ScritturaCortaImportazione, IlFileUnitoTroncatoLasciaIlPrecedente)
{
    main_prg::operatore = "UFFICIO 2";
    QTemporaryDir dir;
    const QString c = dir.path() + "/";
    const QString riga = QString("K0000001").leftJustified(8) + QString("VIA ROMA 1").leftJustified(19) + "I0000001";
    ASSERT_TRUE(zt::writeFile(c + "PQR739.odb", (riga + "\r\n" + riga + "\r\n").toLatin1()));
    ASSERT_TRUE(zt::writeFile(c + "PQR739i.odb", "I0000001CITTA\r\n"));
    ASSERT_TRUE(zt::writeFile(c + "PQR739n.odb", "K0000001NOTA\r\n"));
    ASSERT_TRUE(zt::writeFile(c + "PQR739.csv", "vecchio"));
    const QStringList prima = fileIn(c);
    {
        platform::writeprobe::Watch w;
        w.shortAt(1);
        EXPECT_FALSE(Funzioni_Enti::AssemblaFileImportazione(c, "PQR739.odb"));
    }
    EXPECT_TRUE(port.saw("#", "Errore durante la funzione Assembla File SINISTRA TRESK [ file " + c +
                                  "PQR739.csv non scritto [ "))
        << port.dump().toStdString();
    EXPECT_EQ(port.count("#"), 1);
    EXPECT_FALSE(port.saw("", "Adesso si può procedere")) << port.dump().toStdString();
    EXPECT_EQ(zt::readFile(c + "PQR739.csv"), "vecchio");
    EXPECT_EQ(fileIn(c), prima);
    EXPECT_TRUE(fileIn(c + "backup").isEmpty());
    main_prg::operatore.clear();
}
