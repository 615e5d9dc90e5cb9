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

namespace {

struct Attesa {
    QElapsedTimer clock;
    QPointer<QWidget> before;
    std::function<void(QWidget *)> driver;
};

// One look for the modal window; each pending look holds the state, so none is left once they end.
void guarda(const std::shared_ptr<Attesa> &a)
{
    QWidget *w = QApplication::activeModalWidget();
    if (w && w != a->before.data() && w->isVisible()) {
        QPointer<QWidget> seen(w);
        a->driver(w);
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
    if (a->clock.elapsed() > 5000) {
        ADD_FAILURE() << "no modal window opened";
        return;
    }
    QTimer::singleShot(10, [a] { guarda(a); });
}

} // namespace

void whenModal(std::function<void(QWidget *)> driver)
{
    auto a = std::make_shared<Attesa>();
    a->clock.start();
    a->before = QApplication::activeModalWidget();
    a->driver = std::move(driver);
    QTimer::singleShot(0, [a] { guarda(a); });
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
