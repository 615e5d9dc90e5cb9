// Qt's own dialogs and menus speak Italian once the program installs Qt's translations.

#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TraduzioniQt, QtsOwnTextsAreItalian)
{
    ASSERT_TRUE(platform::installQtTranslations(*QCoreApplication::instance()));
    // The text fields' context menu and the standard buttons of every dialog.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), "Ann&ulla");
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Annulla");
}
