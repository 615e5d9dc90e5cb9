#pragma once
// The user-interface seam: every message box, picker, file dialog and modal window of the program
// goes through the port installed here. The program installs the interactive port (real windows);
// tests install a scripted port that records what was asked and answers from a script.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QObject;

namespace ui {

enum class Kind {
    Message,     // message box: type "+", "!", "#", "?" or information
    CloseNotice, // the modeless "+" notice of `title` is taken down
    Input,       // a text typed by the user
    Choice,      // one entry of `items`
    MultiChoice, // several entries of `items`
    Date,        // a day
    OpenFile,    // a file to read
    SaveFile,    // a file to write
    Folder,      // a folder
    Modal,       // a window shown modally (`window`)
    Busy,        // the busy pointer on (`value` "1") or off ("0")
    Login,       // user name (`text` of the answer) and password (`secret`)
};

struct Request {
    Kind kind = Kind::Message;
    QString type; // message type, or the input mask ("PWD" for a masked code, "N" numeric, ...)
    QString title;
    QString text;              // message text or prompt
    QStringList items;         // entries for Choice and MultiChoice
    QString value;             // default value, start folder or file filter
    QString filter;            // file dialog filter
    QDate date;                // start day for Date
    QObject *window = nullptr; // the window for Modal
    QString windowName;        // objectName of the window for Modal
    QList<int> selected;       // entries chosen when a MultiChoice opens
    QString form;              // the program's window that asks, where two looks exist ("frmListbox")
};

struct Answer {
    bool accepted = false; // false: cancelled, closed, answered No
    QString text;          // typed text, chosen path, chosen day as the window wrote it
    QString secret;        // typed password of a Login question
    int index = -1;        // chosen entry
    QList<int> indexes;    // chosen entries
    QDate date;
    int code = 0;        // result code of a modal window (QDialog::exec)
    bool closed = false; // closed by its close box rather than by one of its buttons
};
// A MultiChoice answered accepted with no entry: the user emptied the choice on purpose (a reset
// button), which differs from cancelling.

inline Answer answered(bool accepted)
{
    Answer a;
    a.accepted = accepted;
    return a;
}

class Port {
public:
    virtual ~Port() = default;
    virtual Answer ask(const Request &request) = 0;
};

// The port in use. Never null: before any port is installed a port that refuses every question
// (and logs it to stderr) answers.
Port &port();
// Installs a port (not owned); nullptr restores the refusing port.
void setPort(Port *p);

// Short forms for the common questions.
bool message(const QString &type, const QString &title, const QString &text);
void closeNotice(const QString &title);
Answer input(const QString &title, const QString &prompt, const QString &value = {}, const QString &mask = {});
Answer choose(const QString &title, const QStringList &items, const QString &prompt = {}, int current = -1);
Answer chooseMany(const QString &title, const QStringList &items, const QString &prompt = {},
                  const QList<int> &selected = {}, const QString &form = {});
// `startText` is the start day as the caller wrote it; a window that confirms it unchanged gives it
// back in the answer's text.
Answer date(const QString &title, const QDate &start, const QString &startText = {});
Answer openFile(const QString &title, const QString &startFolder, const QString &filter = {});
Answer saveFile(const QString &title, const QString &startPath, const QString &filter = {});
Answer folder(const QString &title, const QString &startFolder);
// Asks for a user name and a password.
Answer login(const QString &title);
// The busy (hourglass) pointer: on while long work runs. Not nested: one flag.
void busy(bool on);
// Shows a window modally. The window's objectName names it for scripted answers.
Answer showModal(QObject *window);

// Windows that logic code opens by name and configures through properties (a window of another
// area): the windows library registers a maker per name. makeWindow gives nullptr when none is.
using WindowMaker = std::function<QObject *()>;
void registerWindow(const QString &name, WindowMaker maker);
QObject *makeWindow(const QString &name);
// The names that have a maker, sorted.
QStringList registeredWindows();

} // namespace ui
