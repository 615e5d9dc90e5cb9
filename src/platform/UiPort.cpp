/*
 * Packs each question for the user into a Request, hands it to the installed port and returns the
 * port's Answer. While no port is set, a built-in one refuses, which callers see as a cancel. Two
 * tables keyed by window name sit beside it: the makers that makeWindow calls, and the open checks
 * that showModal consults before it asks the port.
 */
#include "platform/UiPort.h"
#include "platform/WindowCheck.h"

#include <QHash>
#include <QObject>
#include <cstdio>

namespace ui {
namespace {

class RefusingPort : public Port {
public:
    Answer ask(const Request &r) override
    {
        std::fprintf(stderr, "zux4: no user-interface port installed; refused: %s / %s\n", qPrintable(r.title),
                     qPrintable(r.text));
        // A default Answer has `accepted` false and `index` -1, so a confirmation counts as not
        // given and no entry as chosen.
        return {};
    }
};

RefusingPort refusing;
// Borrowed, not owned: whoever installs a port must replace it or call setPort(nullptr) before
// destroying it, or port() would return a dangling reference.
Port *current = nullptr;

} // namespace

Port &port()
{
    return current ? *current : refusing;
}
void setPort(Port *p)
{
    current = p;
}

bool message(const QString &type, const QString &title, const QString &text)
{
    Request r;
    r.kind = Kind::Message;
    r.type = type;
    r.title = title;
    r.text = text;
    return port().ask(r).accepted;
}

void closeNotice(const QString &title)
{
    Request r;
    r.kind = Kind::CloseNotice;
    r.title = title;
    port().ask(r);
}

Answer input(const QString &title, const QString &prompt, const QString &value, const QString &mask)
{
    Request r;
    r.kind = Kind::Input;
    r.title = title;
    r.text = prompt;
    r.value = value;
    // The mask travels in `type`, the field that carries the box type for a Message, so a port
    // must look at `kind` before reading it.
    r.type = mask;
    return port().ask(r);
}

Answer choose(const QString &title, const QStringList &items, const QString &prompt, int current_)
{
    Request r;
    r.kind = Kind::Choice;
    r.title = title;
    r.text = prompt;
    r.items = items;
    // The preselected entry travels as text in `value`, so the port has to parse it back; the
    // default -1 arrives as "-1", meaning no entry.
    r.value = QString::number(current_);
    return port().ask(r);
}

Answer chooseMany(const QString &title, const QStringList &items, const QString &prompt, const QList<int> &selected,
                  const QString &form)
{
    Request r;
    r.kind = Kind::MultiChoice;
    r.title = title;
    r.text = prompt;
    r.items = items;
    r.selected = selected;
    r.form = form;
    return port().ask(r);
}

Answer date(const QString &title, const QDate &start, const QString &startText)
{
    Request r;
    r.kind = Kind::Date;
    r.title = title;
    r.date = start;
    r.value = startText;
    return port().ask(r);
}

// The three file questions differ only in `kind`. The start folder or path goes in `value`, and a
// folder question sends an empty filter.
static Answer fileQuestion(Kind kind, const QString &title, const QString &start, const QString &filter)
{
    Request r;
    r.kind = kind;
    r.title = title;
    r.value = start;
    r.filter = filter;
    return port().ask(r);
}

Answer openFile(const QString &title, const QString &startFolder, const QString &filter)
{
    return fileQuestion(Kind::OpenFile, title, startFolder, filter);
}

Answer saveFile(const QString &title, const QString &startPath, const QString &filter)
{
    return fileQuestion(Kind::SaveFile, title, startPath, filter);
}

Answer folder(const QString &title, const QString &startFolder)
{
    return fileQuestion(Kind::Folder, title, startFolder, {});
}

Answer login(const QString &title)
{
    Request r;
    r.kind = Kind::Login;
    r.title = title;
    return port().ask(r);
}

void busy(bool on)
{
    Request r;
    r.kind = Kind::Busy;
    r.value = on ? "1" : "0";
    port().ask(r);
}

// A function-local static is built on first use, so a registration made while other files' statics
// are still being initialised finds the table ready.
static QHash<QString, OpenCheck> &openChecks()
{
    static QHash<QString, OpenCheck> c;
    return c;
}

Answer showModal(QObject *window)
{
    if (window) {
        // A window that could do nothing where it is opened is not shown: its check told the user why.
        const OpenCheck check = openChecks().value(window->objectName());
        // An unknown name yields an empty check, which lets the window open. A check that answers
        // false ends here with a default Answer: the port is never asked, and the caller sees the
        // same result as a cancel.
        if (check && !check())
            return {};
    }
    Request r;
    r.kind = Kind::Modal;
    r.window = window;
    r.windowName = window ? window->objectName() : QString();
    return port().ask(r);
}

static QHash<QString, WindowMaker> &makers()
{
    static QHash<QString, WindowMaker> m;
    return m;
}

void registerWindow(const QString &name, WindowMaker maker)
{
    if (maker)
        makers().insert(name, std::move(maker));
    else
        makers().remove(name);
    // Registering or removing a maker also drops the name's open check, so registerOpenCheck must
    // come after registerWindow; in the other order the check is lost.
    openChecks().remove(name);
}

void registerOpenCheck(const QString &name, OpenCheck check)
{
    if (check)
        openChecks().insert(name, std::move(check));
    else
        openChecks().remove(name);
}

QObject *makeWindow(const QString &name)
{
    auto it = makers().constFind(name);
    return it == makers().constEnd() ? nullptr : it.value()();
}

QStringList registeredWindows()
{
    QStringList names = makers().keys();
    // QHash keeps its keys in no fixed order; sorting makes the list the same on every run.
    names.sort();
    return names;
}

} // namespace ui
