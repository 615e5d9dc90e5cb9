// A batch of renames whole or not at all (a rename that fails puts back every one done before it, the
// first of the batch too, and names the one that failed), and the run's own folder its files are
// written into first.

#include "platform/WriteProbe.h"
#include "shared/files/Rinomine.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList nomi(const QString &cartella)
{
    return QDir(cartella).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(Rinomine, UnaRinominaFallitaRiportaQuellePrimaAlLoroNome)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    for (const char *n : {"a", "b", "c"})
        ASSERT_TRUE(zt::writeFile(d.filePath(n), n));
    const QList<std::pair<QString, QString>> coppie = {
        {d.filePath("a"), d.filePath("A")}, {d.filePath("b"), d.filePath("B")}, {d.filePath("c"), d.filePath("C")}};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        platform::writeprobe::Watch w;
        w.failAt(k);
        QString errore;
        EXPECT_FALSE(Fuzioni::RinominaTutti(coppie, errore));
        EXPECT_TRUE(errore.contains(coppie[k - 1].first)) << errore.toStdString();
        EXPECT_EQ(nomi(d.path()), QStringList({"a", "b", "c"}));
        EXPECT_EQ(zt::readFile(d.filePath("b")), "b");
    }
    QString errore;
    EXPECT_TRUE(Fuzioni::RinominaTutti(coppie, errore)) << errore.toStdString();
    EXPECT_EQ(nomi(d.path()), QStringList({"A", "B", "C"}));
}

TEST(Rinomine, LaCartellaDiPosaVaViaConQuelloCheContiene)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    QString percorso;
    {
        const Fuzioni::CartellaDiPosa posa(d.path(), "prova");
        ASSERT_TRUE(posa.Ok());
        percorso = posa.Percorso();
        // The run's mark in its name, as the temporary names of a file being written carry it.
        EXPECT_TRUE(QRegularExpression("/\\.prova\\.\\d+_[0-9a-f]{8}\\.partial$").match(percorso).hasMatch())
            << percorso.toStdString();
        ASSERT_TRUE(zt::writeFile(posa.File("x.pdf"), "x"));
        EXPECT_TRUE(QFile::exists(d.filePath(QFileInfo(percorso).fileName() + "/x.pdf")));
    }
    EXPECT_FALSE(QFileInfo::exists(percorso));
    EXPECT_TRUE(nomi(d.path()).isEmpty());

    const Fuzioni::CartellaDiPosa altrove(d.filePath("manca/ancora"), "prova");
    EXPECT_FALSE(altrove.Ok());
    EXPECT_TRUE(altrove.Percorso().isEmpty());
}

} // namespace

namespace {

using zt::readFile;

struct Caso {
    int coppie;  // the batch's renames a_i -> b_i
    int fallita; // the one whose target is already taken; -1 for none
};

} // namespace

TEST(Rinomine, UnaRinominaFallitaRiportaTutteLeAltreAlNomeDiPrima)
{
    for (const Caso &c : {Caso{3, -1}, Caso{1, 0}, Caso{2, 1}, Caso{3, 2}, Caso{3, 1}}) {
        SCOPED_TRACE(testing::Message() << c.coppie << " rinomine, fallisce la " << c.fallita);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QList<std::pair<QString, QString>> coppie;
        for (int i = 0; i < c.coppie; ++i) {
            const QString da = dir.filePath(QString("a%1.jpg").arg(i)), a = dir.filePath(QString("b%1.jpg").arg(i));
            ASSERT_TRUE(zt::writeFile(da, "foto " + QByteArray::number(i)));
            coppie.append({da, a});
        }
        // A file already under the target's name: QFile never replaces it.
        if (c.fallita >= 0) {
            ASSERT_TRUE(zt::writeFile(coppie[c.fallita].second, "altra"));
        }
        QString errore;
        const bool fatte = Fuzioni::RinominaTutti(coppie, errore);
        EXPECT_EQ(fatte, c.fallita < 0);
        for (int i = 0; i < c.coppie; ++i) {
            const QByteArray foto = "foto " + QByteArray::number(i);
            if (c.fallita < 0) {
                EXPECT_EQ(readFile(coppie[i].second), foto) << i;
                EXPECT_FALSE(QFile::exists(coppie[i].first)) << i;
            } else {
                EXPECT_EQ(readFile(coppie[i].first), foto) << i;
                EXPECT_EQ(readFile(coppie[i].second), i == c.fallita ? QByteArray("altra") : QByteArray("<missing>"))
                    << i;
            }
        }
        if (c.fallita < 0) {
            EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
        } else {
            EXPECT_TRUE(errore.startsWith(coppie[c.fallita].first + " -> " + coppie[c.fallita].second + ": "))
                << errore.toStdString();
            EXPECT_FALSE(errore.contains("Non riportate")) << errore.toStdString();
        }
    }
}
