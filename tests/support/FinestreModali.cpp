// The check of window tests that no modal window was left open (declared in ScriptedPort.h). It
// lives in the windows part of the test support: a logic test that calls it fails to link.
#include "support/ScriptedPort.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace zt {

void expectNoModalLeft()
{
    QWidget *w = QApplication::activeModalWidget();
    EXPECT_EQ(w, nullptr) << "a modal window is still open: " << (w ? w->objectName().toStdString() : "");
}

} // namespace zt
