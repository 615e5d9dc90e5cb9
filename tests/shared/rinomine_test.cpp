// A batch of renames is whole or nothing: a rename that fails puts back every one done before it,
// the first of the batch too, and names the one that failed.

#include "shared/files/Rinomine.h"

#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
