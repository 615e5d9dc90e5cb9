// Entry of the test programs of pure logic: a QCoreApplication (no windows), private settings and
// data folders, then the tests.
#include "startup/main_prg_Log.h"
#include "support/SoloQuestaMacchina.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("ZUX4_CONFIG_DIR", (home.path() + "/config").toUtf8());
    qputenv("ZUX4_DATA_DIR", (home.path() + "/data").toUtf8());
    qputenv("ZUX4_PROGRAM_DIR", (home.path() + "/program").toUtf8());
    QCoreApplication app(argc, argv);
    zt::SoloQuestaMacchina();
    main_prg::CollegaLogStrumenti();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
