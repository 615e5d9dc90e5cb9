// Golden cases of the pre-processors: each folder under tests/import/pre/ holds a delivery, its
// caso.ini (client, procedure, contract values) and the expected result: atteso.txt (the rows of
// the line store, or the lines of the prepared file), and for file clients with header lines
// griglia.txt (the rows left in the line store). In the expected files "{text|n}" stands for the
// text filled with blanks to n characters.

#include "import/prepare/PreparaFile.h"
#include "support/CasiGolden.h"
#include "support/ScriptedPort.h"
#include "support/StampaQt.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace importazione;

QString cartellaCasi()
{
    return QStringLiteral(ZUX_TEST_DATA_DIR) + "/import/pre";
}

QString espandi(const QString &riga)
{
    static const QRegularExpression campo(QStringLiteral("\\{([^{}|]*)\\|(\\d+)\\}"));
    QString out;
    qsizetype pos = 0;
    auto it = campo.globalMatch(riga);
    while (it.hasNext()) {
        const auto m = it.next();
        out += riga.mid(pos, m.capturedStart() - pos);
        const QString testo = m.captured(1);
        const int n = m.captured(2).toInt();
        EXPECT_LE(testo.size(), n) << "campo più lungo della sua larghezza: " << testo.toStdString();
        out += testo.leftJustified(n, ' ');
        pos = m.capturedEnd();
    }
    return out + riga.mid(pos);
}

// Expected rows; false when the file is missing (a case without its reference fails).
bool leggiAtteso(const QString &percorso, QStringList &righe)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString testo = QString::fromUtf8(f.readAll());
    testo.replace("\r\n", "\n");
    if (testo.endsWith('\n'))
        testo.chop(1);
    righe.clear();
    if (!testo.isEmpty())
        for (const QString &r : testo.split('\n'))
            righe << espandi(r);
    return true;
}

QStringList righeFile(const QString &percorso)
{
    QStringDecoder d("windows-1252");
    QString testo = d(zt::readFile(percorso));
    EXPECT_FALSE(testo.contains(QRegularExpression("[^\\r]\\n"))) << "righe senza CR LF in " << percorso.toStdString();
    if (testo.endsWith("\r\n"))
        testo.chop(2);
    return testo.isEmpty() ? QStringList() : testo.split("\r\n");
}

void confronta(const QStringList &ottenute, const QStringList &attese, const std::string &cosa)
{
    ASSERT_EQ(ottenute.size(), attese.size()) << cosa << ":\n" << ottenute.join("\n").toStdString();
    for (qsizetype i = 0; i < attese.size(); ++i)
        EXPECT_EQ(ottenute[i].toStdString(), attese[i].toStdString()) << cosa << ", riga " << i + 1;
}

QMap<QString, QByteArray> istantanea(const QString &cartella)
{
    QMap<QString, QByteArray> m;
    for (const QString &f : QDir(cartella).entryList(QDir::Files))
        m.insert(f, zt::readFile(cartella + "/" + f));
    return m;
}

class CasiPreelaborazione : public ::testing::TestWithParam<QString> {};

TEST_P(CasiPreelaborazione, RisultatoAtteso)
{
    const QString sorgente = cartellaCasi() + "/" + GetParam();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    for (const QString &f : QDir(sorgente).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(sorgente + "/" + f, tmp.path() + "/" + f));
    zt::CasoGolden caso;
    ASSERT_TRUE(zt::LeggiCaso(sorgente, "caso.ini", caso)) << "caso.ini mancante";
    QStringList attese;
    ASSERT_TRUE(leggiAtteso(sorgente + "/atteso.txt", attese)) << "atteso.txt mancante";

    const QString procedura = caso.valore("procedura");
    ContrattoConsegna c;
    c.ente_nome = caso.valore("cliente");
    c.appalto_id = qint16(caso.valore("appalto", "1").toInt());
    c.righe_intestazione = caso.valore("intestazione", "0").toInt();
    c.file_tipo = caso.valore("file_tipo", "5").toInt();
    c.fornitura_id = caso.valore("fornitura_id");
    c.fornitura_tipo = caso.valore("fornitura_tipo");
    c.righe_multiple = procedura == "riassembla";
    OpzioniXml opz;
    opz.azienda = caso.valore("azienda");
    opz.separatoreDecimale = ',';

    zt::ScriptedPort port;
    const auto prima = istantanea(tmp.path());
    DepositoRighe griglia;
    ConsegnePreparate preparati;
    const EsitoPreparazione e =
        PreparaFilePerLettura(tmp.path() + "/", caso.valore("consegna"), c, griglia, preparati, {}, opz);

    EXPECT_EQ(istantanea(tmp.path()), prima) << "la consegna è stata cambiata";
    if (caso.valore("esito", "ok") == "errore") {
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
        // The reason goes back to the caller too; an XML file's is the message shown.
        EXPECT_FALSE(e.errore.isEmpty());
        if (procedura == "xml") {
            EXPECT_EQ(e.errore, port.lastMessageText());
        }
        EXPECT_TRUE(preparati.Preparati().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/" + ConsegnePreparate::NomeCartellaLavoro()));
        return;
    }
    ASSERT_TRUE(e.ok) << port.dump().toStdString();
    EXPECT_EQ(port.messages().size(), 0) << port.dump().toStdString();
    const bool aFile = caso.valore("uscita") == "file";
    if (aFile) {
        ASSERT_TRUE(preparati.Preparata(tmp.path() + "/" + caso.valore("consegna")));
        confronta(righeFile(e.fileDaLeggere), attese, "file preparato");
        QStringList righeGriglia;
        if (leggiAtteso(sorgente + "/griglia.txt", righeGriglia))
            confronta(griglia.TutteLeRighe(), righeGriglia, "griglia");
        else
            EXPECT_EQ(griglia.Righe(), 0);
    } else {
        EXPECT_EQ(e.fileDaLeggere, tmp.path() + "/" + caso.valore("consegna"));
        confronta(griglia.TutteLeRighe(), attese, "griglia");
    }
}

INSTANTIATE_TEST_SUITE_P(Pre, CasiPreelaborazione, ::testing::ValuesIn(zt::CartelleCasi(cartellaCasi()).toVector()),
                         [](const ::testing::TestParamInfo<QString> &caso) { return caso.param.toStdString(); });

} // namespace
