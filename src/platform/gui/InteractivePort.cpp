/*
 * Answers each request by showing the Qt dialog for its kind and packing the outcome into an
 * Answer. ask is the entry and hands over to virtual methods, so a derived class can replace one
 * dialog and keep the rest. Notices and the busy cursor return at once, while the other requests
 * block until the user is done. Between calls, notices_ keeps the open notices by title and busy_
 * the state of the cursor.
 */
#include "platform/gui/InteractivePort.h"

#include "platform/EventLevel.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

Answer InteractivePort::ask(const Request &r)
{
    // Unused by name but alive until ask returns, so its scope covers the whole time a dialog is
    // open.
    const platform::events::Question question;
    switch (r.kind) {
    case Kind::Message:
        return showMessage(r);
    case Kind::CloseNotice:
        closeNotice(r.title);
        return answered(true);
    case Kind::Input:
        return askInput(r);
    case Kind::Choice:
        return askChoice(r, false);
    case Kind::MultiChoice:
        return askChoice(r, true);
    case Kind::Date:
        return askDate(r);
    case Kind::OpenFile:
    case Kind::SaveFile:
    case Kind::Folder:
        return askFile(r);
    case Kind::Modal:
        return showModal(r);
    case Kind::Login:
        return askLogin(r);
    case Kind::Busy:
        setBusy(r.value == "1");
        return answered(true);
    }
    return {};
}

Answer InteractivePort::showMessage(const Request &r)
{
    QWidget *parent = QApplication::activeWindow();
    if (r.type == "+") {
        // insert would replace the pointer of an open notice with the same title, and closeNotice
        // could then no longer reach that window.
        closeNotice(r.title);
        auto *box = new QMessageBox(QMessageBox::NoIcon, r.title, r.text, QMessageBox::NoButton, parent);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
        notices_.insert(r.title, box);
        // The notice has no event loop of its own; without this it could stay unpainted while the
        // caller goes on working.
        QApplication::processEvents();
        return answered(true);
    }
    if (r.type == "?") {
        QMessageBox box(QMessageBox::Question, r.title, r.text, QMessageBox::NoButton, parent);
        QPushButton *si = box.addButton("Sì", QMessageBox::YesRole);
        box.addButton("No", QMessageBox::NoRole);
        box.setDefaultButton(si);
        box.exec();
        // Leaving the box in another way than through this button counts as no.
        return answered(box.clickedButton() == si);
    }
    QMessageBox::Icon icon = r.type == "!"   ? QMessageBox::Warning
                             : r.type == "#" ? QMessageBox::Critical
                                             : QMessageBox::Information;
    QMessageBox box(icon, r.title, r.text, QMessageBox::Ok, parent);
    box.exec();
    return answered(true);
}

void InteractivePort::setBusy(bool on)
{
    // Qt stacks override cursors, and each one set needs its own restore. Two busy requests
    // followed by one end would otherwise leave the wait cursor on.
    if (on == busy_)
        return;
    busy_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void InteractivePort::closeNotice(const QString &title)
{
    // The box deletes itself when the user closes it, and the QPointer is then null. take drops
    // the entry in both cases.
    if (QPointer<QWidget> w = notices_.take(title); w)
        w->close();
}

Answer InteractivePort::askInput(const Request &r)
{
    bool ok = false;
    QLineEdit::EchoMode echo =
        r.type.compare("PWD", Qt::CaseInsensitive) == 0 ? QLineEdit::Password : QLineEdit::Normal;
    QString text = QInputDialog::getText(QApplication::activeWindow(), r.title, r.text, echo, r.value, &ok);
    Answer a;
    // Cancelling and confirming an empty field both give empty text; only this flag tells them
    // apart.
    a.accepted = ok;
    a.text = text;
    return a;
}

Answer InteractivePort::askChoice(const Request &r, bool many)
{
    QDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle(r.title);
    auto *layout = new QVBoxLayout(&dlg);
    if (!r.text.isEmpty())
        layout->addWidget(new QLabel(r.text));
    // Created without a parent; adding it to the layout makes the dialog its owner.
    auto *list = new QListWidget;
    list->addItems(r.items);
    list->setSelectionMode(many ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    bool okIndex = false;
    int current = r.value.toInt(&okIndex);
    // The value is the row to preselect, written as a number. With five items, "2" marks the
    // third, while "9" or a word marks none.
    if (okIndex && current >= 0 && current < list->count())
        list->setCurrentRow(current);
    for (int i : r.selected)
        if (QListWidgetItem *item = list->item(i))
            item->setSelected(true);
    layout->addWidget(list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dlg, &QDialog::accept);
    Answer a;
    if (dlg.exec() != QDialog::Accepted)
        return a;
    for (QListWidgetItem *item : list->selectedItems())
        a.indexes.append(list->row(item));
    a.index = a.indexes.isEmpty() ? -1 : a.indexes.first();
    // Confirming with nothing selected counts as not accepted.
    a.accepted = a.index >= 0;
    if (a.accepted)
        a.text = r.items.value(a.index);
    return a;
}

Answer InteractivePort::askLogin(const Request &r)
{
    Request user = r;
    user.text = "Utente:";
    Answer a = askInput(user);
    // Cancelling the name ends the login before the password is asked for.
    if (!a.accepted)
        return a;
    Request pass = r;
    pass.text = "Password:";
    pass.type = "PWD";
    Answer p = askInput(pass);
    // Both prompts must be confirmed. After a cancel at the second one, text still holds the name,
    // so callers have to check accepted.
    a.accepted = p.accepted;
    a.secret = p.text;
    return a;
}

Answer InteractivePort::askDate(const Request &r)
{
    QDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle(r.title);
    auto *layout = new QVBoxLayout(&dlg);
    auto *cal = new QCalendarWidget;
    cal->setSelectedDate(r.date.isValid() ? r.date : QDate::currentDate());
    layout->addWidget(cal);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    // A double click or Enter on a day confirms the dialog like OK.
    QObject::connect(cal, &QCalendarWidget::activated, &dlg, &QDialog::accept);
    Answer a;
    a.accepted = dlg.exec() == QDialog::Accepted;
    // Filled in after a cancel too, so the date counts only when accepted is true.
    a.date = cal->selectedDate();
    return a;
}

Answer InteractivePort::askFile(const Request &r)
{
    QWidget *parent = QApplication::activeWindow();
    QString path;
    if (r.kind == Kind::OpenFile)
        path = QFileDialog::getOpenFileName(parent, r.title, r.value, r.filter);
    else if (r.kind == Kind::SaveFile)
        path = QFileDialog::getSaveFileName(parent, r.title, r.value, r.filter);
    else
        path = QFileDialog::getExistingDirectory(parent, r.title, r.value);
    Answer a;
    // The file dialogs return an empty path on cancel.
    a.accepted = !path.isEmpty();
    a.text = path;
    return a;
}

Answer InteractivePort::showModal(const Request &r)
{
    Answer a;
    // Tested before QWidget, since a QDialog is one too and would otherwise be wrapped in a second
    // dialog. A null window matches neither branch and yields the default answer.
    if (auto *dlg = qobject_cast<QDialog *>(r.window)) {
        a.code = dlg->exec();
        a.accepted = a.code == QDialog::Accepted;
    } else if (auto *w = qobject_cast<QWidget *>(r.window)) {
        // A plain window shown modally: run a local loop until it closes.
        QDialog holder(QApplication::activeWindow());
        holder.setWindowTitle(w->windowTitle());
        auto *layout = new QVBoxLayout(&holder);
        layout->setContentsMargins(0, 0, 0, 0);
        w->setParent(&holder);
        layout->addWidget(w);
        a.code = holder.exec();
        // holder deletes its children when it goes out of scope, so the caller's window must be
        // taken out first.
        w->setParent(nullptr);
        a.accepted = a.code == QDialog::Accepted;
    }
    return a;
}

} // namespace ui
