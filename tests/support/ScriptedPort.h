#pragma once
// The scripted user-interface port of the tests: records every question the program asks and
// answers it from a script. A question that needs an answer and has none fails the test.

#include "platform/UiPort.h"

#include <QHash>
#include <QList>
#include <deque>
#include <functional>
#include <optional>

namespace zt {

class ScriptedPort : public ui::Port {
public:
    ScriptedPort();           // installs itself
    ~ScriptedPort() override; // restores the previous port; unused answers fail the test

    // Script, consumed in order by the questions that need an answer.
    ScriptedPort &answerYes();
    ScriptedPort &answerNo();
    ScriptedPort &answerInput(const QString &text);
    ScriptedPort &answerChoice(int index);
    ScriptedPort &answerChoiceText(const QString &text); // the entry with this text
    ScriptedPort &answerChoices(const QList<int> &indexes);
    ScriptedPort &answerDate(const QDate &day);
    ScriptedPort &answerLogin(const QString &user, const QString &password);
    ScriptedPort &answerFile(const QString &path);
    ScriptedPort &cancel();      // the next question is cancelled (Esc, close box, No)
    ScriptedPort &closeBox();    // the next question's window is closed by its close box
    ScriptedPort &answerReset(); // the next MultiChoice is emptied on purpose (reset button)
    // A modal window named `windowName` is handed to `handler`, which drives it and returns its
    // result code (1 accepted, 0 rejected). Handlers stay until removed and win over the queue.
    ScriptedPort &onModal(const QString &windowName, std::function<int(QObject *)> handler);
    ScriptedPort &answerModal(int code); // next modal window returns `code` without being driven

    ui::Answer ask(const ui::Request &request) override;

    // What was asked.
    QList<ui::Request> requests;
    QList<ui::Request> messages() const;  // kind Message only
    int count(const QString &type) const; // messages of one type
    bool saw(const QString &type, const QString &titleOrTextPart) const;
    QString lastMessageText() const;
    QString dump() const; // every request, one per line, for assertion messages
    void clear() { requests.clear(); }
    bool busy = false; // the busy pointer's state
    int pendingAnswers() const { return int(queue_.size()); }
    // A run failed on purpose may ask what its clean run did not, or stop before the questions
    // scripted for it: tolerant, an unscripted question is cancelled and left answers are dropped
    // (forget), both recorded and neither failing the test.
    bool tolerant = false;
    void forget() { queue_.clear(); }

private:
    struct Scripted {
        std::optional<ui::Kind> kind; // nullopt: fits any question
        ui::Answer answer;
        QString choiceText;
    };
    ScriptedPort &push(std::optional<ui::Kind> kind, ui::Answer a, QString choiceText = {});
    std::deque<Scripted> queue_;
    QHash<QString, std::function<int(QObject *)>> modalHandlers_;
    ui::Port *previous_ = nullptr;
};

// Fails the test when a modal window is still open (call in TearDown of window tests).
void expectNoModalLeft();

} // namespace zt
