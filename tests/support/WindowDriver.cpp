#include "support/WindowDriver.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace zt {

void whenModal(std::function<void(QWidget *)> driver)
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto before = std::make_shared<QPointer<QWidget>>(QApplication::activeModalWidget());
    auto tick = std::make_shared<std::function<void()>>();
    *tick = [=] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w != before->data() && w->isVisible()) {
            QPointer<QWidget> seen(w);
            driver(w);
            // The driver should have closed it; a window still open would block the test.
            QTimer::singleShot(2000, [seen] {
                if (seen && seen->isVisible() && seen == QApplication::activeModalWidget()) {
                    ADD_FAILURE() << "modal window left open: " << seen->objectName().toStdString();
                    if (auto *d = qobject_cast<QDialog *>(seen.data()))
                        d->done(0);
                    else
                        seen->close();
                }
            });
            return;
        }
        if (clock->elapsed() > 5000) {
            ADD_FAILURE() << "no modal window opened";
            return;
        }
        QTimer::singleShot(10, *tick);
    };
    QTimer::singleShot(0, *tick);
}

void screenshot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("ZUX_SCREENSHOT_DIR");
    if (dir.isEmpty() || !w)
        return;
    QDir().mkpath(dir);
    w->grab().save(dir + "/" + name + ".png");
}

} // namespace zt
