#pragma once
#include "platform/UiPort.h"

#include <QHash>
#include <QPointer>

class QWidget;

namespace ui {

// Answers the program's questions with plain Qt dialogs. The program's own windows (message box,
// pickers, calendar) override the questions they serve by deriving from this port.
class InteractivePort : public Port {
public:
    Answer ask(const Request &request) override;

protected:
    virtual Answer showMessage(const Request &r);
    virtual void closeNotice(const QString &title);
    virtual Answer askInput(const Request &r);
    virtual Answer askChoice(const Request &r, bool many);
    virtual Answer askDate(const Request &r);
    virtual Answer askLogin(const Request &r);
    virtual Answer askFile(const Request &r);
    virtual Answer showModal(const Request &r);
    void setBusy(bool on);

    bool busy_ = false;

    QHash<QString, QPointer<QWidget>> notices_;
};

} // namespace ui
