// Entry of every test program: a QApplication on the offscreen platform, private settings and data
// folders, every area's windows and hooks registered as the program registers them, then the tests.
#include "app/Registro_Aree.h"
#include "platform/Rete.h"
#include "platform/gui/Application.h"
#include "startup/main_prg_Log.h"
#include "support/SoloQuestaMacchina.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("ZUX4_CONFIG_DIR", (home.path() + "/config").toUtf8());
    qputenv("ZUX4_DATA_DIR", (home.path() + "/data").toUtf8());
    qputenv("ZUX4_PROGRAM_DIR", (home.path() + "/program").toUtf8());
    platform::Application app(argc, argv);
    registro::aree();
    // A test machine may be cut off from every network: the map tests say which case they want.
    platform::setNetworkConnected(true);
    zt::SoloQuestaMacchina();
    main_prg::CollegaLogStrumenti();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
