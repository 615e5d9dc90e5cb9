/*
 * Stands in for the user: while a ScriptedPort lives it is the installed ui::Port, and ask()
 * settles the program's requests from handlers or from the script. The answer methods build a
 * ui::Answer and append it through push(); ask() takes answers from the front, so a test scripts
 * them in the order the program will ask. Problems are reported with ADD_FAILURE, which does not
 * stop the program: it gets a default Answer and runs on. Nested ports must be destroyed in
 * reverse order of creation, since each puts back the one it found.
 */
#include "support/ScriptedPort.h"

#include "startup/main_prg_Corsa.h"

#include <gtest/gtest.h>

namespace zt {

namespace {
// Runs in the constructor's initializer list, before setPort(this), so it still sees the port to
// be put back later.
ui::Port *installedBefore()
{
    return &ui::port();
}

QString kindName(ui::Kind k)
{
    switch (k) {
    case ui::Kind::Message:
        return "Message";
    case ui::Kind::CloseNotice:
        return "CloseNotice";
    case ui::Kind::Input:
        return "Input";
    case ui::Kind::Choice:
        return "Choice";
    case ui::Kind::MultiChoice:
        return "MultiChoice";
    case ui::Kind::Date:
        return "Date";
    case ui::Kind::OpenFile:
        return "OpenFile";
    case ui::Kind::SaveFile:
        return "SaveFile";
    case ui::Kind::Folder:
        return "Folder";
    case ui::Kind::Modal:
        return "Modal";
    case ui::Kind::Busy:
        return "Busy";
    case ui::Kind::Login:
        return "Login";
    }
    return "?";
}

// Tells which requests use up a scripted answer. Of the messages only type "?" does; the others
// are acknowledged by ask() without touching the queue, so they need no entry in the script.
bool needsAnswer(const ui::Request &r)
{
    if (r.kind == ui::Kind::CloseNotice || r.kind == ui::Kind::Busy)
        return false;
    if (r.kind == ui::Kind::Message)
        return r.type == "?";
    return true;
}
} // namespace

ScriptedPort::ScriptedPort() : previous_(installedBefore())
{
    ui::setPort(this);
}

ScriptedPort::~ScriptedPort()
{
    // A failed write's box the event loop would have shown is this test's, not the next one's.
    main_prg::DiErroreInSospeso();
    // If the saved pointer is this very object, nullptr is installed instead, so no pointer to a
    // destroyed port stays behind.
    ui::setPort(previous_ == this ? nullptr : previous_);
    if (!queue_.empty() && !tolerant)
        ADD_FAILURE() << queue_.size() << " scripted answer(s) never asked for. Requests:\n" << dump().toStdString();
}

// An empty `kind` fits any question. A null `choiceText` means the answer is used as given; a text
// that is not null makes ask() look up its position among the entries offered.
ScriptedPort &ScriptedPort::push(std::optional<ui::Kind> kind, ui::Answer a, QString choiceText)
{
    queue_.push_back({kind, std::move(a), std::move(choiceText)});
    return *this;
}

ScriptedPort &ScriptedPort::answerYes()
{
    ui::Answer a;
    a.accepted = true;
    return push(ui::Kind::Message, a);
}

ScriptedPort &ScriptedPort::answerNo()
{
    return push(ui::Kind::Message, ui::Answer{});
}

ScriptedPort &ScriptedPort::answerInput(const QString &text)
{
    ui::Answer a;
    a.accepted = true;
    a.text = text;
    return push(ui::Kind::Input, a);
}

// Sets both `index` and `indexes`, because the answer carries no kind and may meet a Choice or a
// MultiChoice.
ScriptedPort &ScriptedPort::answerChoice(int index)
{
    ui::Answer a;
    a.accepted = true;
    a.index = index;
    a.indexes = {index};
    return push(std::nullopt, a);
}

ScriptedPort &ScriptedPort::answerChoiceText(const QString &text)
{
    ui::Answer a;
    a.accepted = true;
    return push(std::nullopt, a, text);
}

// An empty list counts as not accepted, with index -1. Otherwise the first element becomes
// `index`: {2, 0} gives index 2.
ScriptedPort &ScriptedPort::answerChoices(const QList<int> &indexes)
{
    ui::Answer a;
    a.accepted = !indexes.isEmpty();
    a.indexes = indexes;
    a.index = indexes.isEmpty() ? -1 : indexes.first();
    return push(ui::Kind::MultiChoice, a);
}

ScriptedPort &ScriptedPort::answerLogin(const QString &user, const QString &password)
{
    ui::Answer a;
    a.accepted = true;
    a.text = user;
    a.secret = password;
    return push(ui::Kind::Login, a);
}

ScriptedPort &ScriptedPort::answerDate(const QDate &day)
{
    ui::Answer a;
    a.accepted = true;
    a.date = day;
    return push(ui::Kind::Date, a);
}

ScriptedPort &ScriptedPort::answerFile(const QString &path)
{
    ui::Answer a;
    a.accepted = true;
    a.text = path;
    return push(std::nullopt, a);
}

ScriptedPort &ScriptedPort::cancel()
{
    return push(std::nullopt, ui::Answer{});
}

ScriptedPort &ScriptedPort::closeBox()
{
    ui::Answer a;
    a.closed = true;
    return push(std::nullopt, a);
}

ScriptedPort &ScriptedPort::answerReset()
{
    return push(ui::Kind::MultiChoice, ui::answered(true));
}

// A second handler for the same name replaces the first; an empty function removes it.
ScriptedPort &ScriptedPort::onModal(const QString &windowName, std::function<int(QObject *)> handler)
{
    if (handler)
        modalHandlers_.insert(windowName, std::move(handler));
    else
        modalHandlers_.remove(windowName);
    return *this;
}

ScriptedPort &ScriptedPort::answerModal(int code)
{
    ui::Answer a;
    a.code = code;
    a.accepted = code == 1;
    return push(ui::Kind::Modal, a);
}

// The order of the checks matters: the busy pointer, then modal handlers, then requests that need
// no answer, and only then the queue. An answer is therefore spent only on a question that none of
// the earlier steps settled.
ui::Answer ScriptedPort::ask(const ui::Request &r)
{
    // Busy changes only the flag and is not recorded, so it does not show up in `requests` or
    // dump().
    if (r.kind == ui::Kind::Busy) {
        busy = r.value == "1";
        return ui::answered(true);
    }
    requests.append(r);
    // The request is recorded before the handler runs, so questions asked while the window is
    // being driven come after it in `requests`.
    if (r.kind == ui::Kind::Modal) {
        auto it = modalHandlers_.find(r.windowName);
        if (it != modalHandlers_.end()) {
            ui::Answer a;
            a.code = it.value()(r.window);
            a.accepted = a.code == 1;
            return a;
        }
    }
    if (!needsAnswer(r)) {
        ui::Answer a;
        a.accepted = true;
        return a;
    }
    if (queue_.empty()) {
        if (tolerant)
            return {};
        ADD_FAILURE() << "Unscripted question (" << kindName(r.kind).toStdString() << ") title \""
                      << r.title.toStdString() << "\" text \"" << r.text.toStdString() << "\" window \""
                      << r.windowName.toStdString() << "\"";
        return {};
    }
    Scripted s = queue_.front();
    queue_.pop_front();
    // The answer has already left the queue here, so one of the wrong kind is spent and the next
    // question gets the one after it.
    if (s.kind && *s.kind != r.kind) {
        if (tolerant)
            return {};
        ADD_FAILURE() << "Scripted answer for a " << kindName(*s.kind).toStdString() << " question given to a "
                      << kindName(r.kind).toStdString() << " question \"" << r.title.toStdString() << "\" / \""
                      << r.text.toStdString() << "\"";
        return {};
    }
    // With entries {"A", "B"} and the text "B", the answer gets index 1, indexes {1} and text "B".
    // The match is exact and case-sensitive.
    if (!s.choiceText.isNull()) {
        int i = r.items.indexOf(s.choiceText);
        if (i < 0) {
            if (tolerant)
                return {};
            ADD_FAILURE() << "Scripted choice \"" << s.choiceText.toStdString() << "\" not offered in \""
                          << r.title.toStdString() << "\": " << r.items.join(" | ").toStdString();
            return {};
        }
        s.answer.index = i;
        s.answer.indexes = {i};
        s.answer.text = s.choiceText;
    } else if ((r.kind == ui::Kind::Choice || r.kind == ui::Kind::MultiChoice) && s.answer.index >= 0) {
        // value() gives an empty string when the index is past the last entry, so the text is then
        // empty while the index stays as scripted.
        s.answer.text = r.items.value(s.answer.index);
    }
    return s.answer;
}

QList<ui::Request> ScriptedPort::messages() const
{
    QList<ui::Request> out;
    for (const ui::Request &r : requests)
        if (r.kind == ui::Kind::Message)
            out.append(r);
    return out;
}

int ScriptedPort::count(const QString &type) const
{
    int n = 0;
    for (const ui::Request &r : requests)
        if (r.kind == ui::Kind::Message && r.type == type)
            ++n;
    return n;
}

bool ScriptedPort::saw(const QString &type, const QString &part) const
{
    for (const ui::Request &r : requests)
        if (r.kind == ui::Kind::Message && r.type == type && (r.title.contains(part) || r.text.contains(part)))
            return true;
    return false;
}

// Searches from the end; a null string means no message was recorded.
QString ScriptedPort::lastMessageText() const
{
    for (auto it = requests.crbegin(); it != requests.crend(); ++it)
        if (it->kind == ui::Kind::Message)
            return it->text;
    return {};
}

QString ScriptedPort::dump() const
{
    QStringList lines;
    // The four values go to a single arg() call, so a "%1" inside a title or text is printed as it
    // is and not replaced.
    for (const ui::Request &r : requests)
        lines << QString("%1 [%2] %3: %4").arg(kindName(r.kind), r.type, r.title, r.text);
    return lines.join('\n');
}

} // namespace zt
