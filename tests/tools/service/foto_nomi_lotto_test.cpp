// The console's new photo names worked out as one batch: a new name that an earlier photo of the
// same batch takes is listed as a name already there, and the other photos are renamed.

#include "support/ScriptedPort.h"
#include "support/TestFiles.h"
#include "tools/service/Foto_Servizio.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(NomiFotoLotto, UnNomePresoNelloStessoLottoNonFermaLeAltre)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    // In order of name: 4711 counts from 1 again after 999, and its new name is the first one's.
    for (const char *n : {"04711_02_9_A.jpg", "0999_01_1_B.jpg", "4711_02_9_A.jpg"})
        ASSERT_TRUE(zt::writeFile(d.filePath(n), n));
    zt::ScriptedPort port;
    const servizio::EsitoNomiFoto e = servizio::ElaboraNomiFoto(d.path());
    EXPECT_EQ(e.rinominate, 2);
    EXPECT_EQ(e.saltate, QStringList{"4711_02_9_A.jpg -> 00000000004711_02_1_A.jpg"});
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"00000000000999_01_1_B.jpg", "00000000004711_02_1_A.jpg", "4711_02_9_A.jpg"}));
    EXPECT_EQ(zt::readFile(d.filePath("00000000004711_02_1_A.jpg")), "04711_02_9_A.jpg");
    EXPECT_EQ(zt::readFile(d.filePath("4711_02_9_A.jpg")), "4711_02_9_A.jpg");
}
