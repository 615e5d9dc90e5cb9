/*
 * Answers the questions of the user-interface port with the program's own dialogs. Each question
 * builds its box on the stack, fills it through Prepara or Presenta, runs it with mostra and
 * copies the box's public fields into a ui::Answer once the dialog has closed. The exception is
 * the "+" message, a non-modal window kept in notice_ that stays up after showMessage has returned
 * and is deleted by closeNotice.
 */
#include "shared/gui/PortaInterattiva.h"

#include "shared/frmCalendario.h"
#include "shared/frmImputBox.h"
#include "shared/frmImputCombo.h"
#include "shared/frmImputLista.h"
#include "shared/frmListbox.h"
#include "shared/frm_login.h"
#include "shared/frm_msg.h"
#include "shared/windows/Calendario.h"

#include <QApplication>
#include <QLineEdit>
#include <QWindow>

namespace {

// The boxes are windows of their own (no parent), kept above the window that asked: as its children
// they would take on that window's style sheet (a dark window's white labels hid their text).
void sopraLaFinestraAttiva(QWidget &box)
{
    // With no active window there is nothing to stay above, and the box opens as a plain top-level
    // window.
    QWidget *attiva = QApplication::activeWindow();
    if (!attiva || attiva == &box)
        return;
    // A widget that was never shown has no window handle yet; winId() forces the native window
    // into being, without which the transient parent could not be set before the box appears.
    box.winId();
    if (box.windowHandle() && attiva->windowHandle())
        box.windowHandle()->setTransientParent(attiva->windowHandle());
}

int mostra(QDialog &box)
{
    // The modality must be set while the box is still hidden, as Qt does not apply a change to a
    // window already on screen. exec() then blocks in its own event loop, so callers can read the
    // box's fields as soon as this returns.
    box.setWindowModality(Qt::ApplicationModal);
    sopraLaFinestraAttiva(box);
    return box.exec();
}

} // namespace

ui::Answer PortaInterattiva::showMessage(const ui::Request &r)
{
    if (r.type == "+") {
        // One notice at a time: a new one takes the place of the one on screen.
        if (!notice_) {
            // The notice has no parent to delete it, so it lives until closeNotice; the QPointer
            // turns null by itself if the dialog is destroyed elsewhere.
            notice_ = new frm_msg(nullptr);
            sopraLaFinestraAttiva(*notice_);
        }
        notice_->Presenta(r.type, r.title, r.text);
        notice_->setModal(false);
        notice_->show();
        notice_->raise();
        // The caller may go on with long work without returning to the event loop, so the notice
        // is given the chance to paint now. Other pending events are delivered here too, so code
        // may run before this call ends.
        QApplication::processEvents();
        return ui::answered(true);
    }
    // Other messages open above a notice that may still be up.
    frm_msg box(nullptr);
    box.Presenta(r.type, r.title, r.text);
    mostra(box);
    return ui::answered(box.Si);
}

void PortaInterattiva::closeNotice(const QString &)
{
    // Deleting a null pointer does nothing, so closing without a notice on screen is fine. After a
    // real deletion notice_ is null and the next "+" message builds a new window.
    delete notice_.data();
    InteractivePort::closeNotice({});
}

ui::Answer PortaInterattiva::askInput(const ui::Request &r)
{
    frmImputBox box(nullptr);
    box.Prepara(r.type, r.title, r.text, r.value);
    mostra(box);
    ui::Answer a;
    a.accepted = !box.Annullato;
    a.text = box.Restituzione;
    return a;
}

ui::Answer PortaInterattiva::askChoice(const ui::Request &r, bool many)
{
    ui::Answer a;
    if (!many) {
        frmImputCombo box(nullptr);
        bool ok = false;
        // Only a value that reads as a whole number preselects an entry: "2" asks for the third
        // one, while an empty or non-numeric value passes -1 and leaves the combo unselected.
        const int corrente = r.value.toInt(&ok);
        box.Prepara(r.title, r.text, r.items, ok ? corrente : -1);
        mostra(box);
        // Prepara sets Indice to -1 and a confirmation replaces it, so a negative index means that
        // nothing was chosen.
        a.index = box.Indice;
        a.accepted = a.index >= 0;
        a.text = box.Selezionato;
        if (a.accepted)
            a.indexes = {a.index};
        return a;
    }
    if (r.form == "frmListbox") {
        frmListbox box(nullptr);
        box.Prepara(r.title, r.text, r.items, r.selected);
        mostra(box);
        // The two lists report their outcome differently: here any way out but Annullata counts as
        // accepted, while frmImputLista needs Confermata and reports its close box apart, in
        // closed.
        a.accepted = box.Esito != frmListbox::Annullata;
        a.indexes = box.Scelte;
    } else {
        frmImputLista box(nullptr);
        box.Prepara(r.title, r.text, r.items);
        mostra(box);
        a.accepted = box.Esito == frmImputLista::Confermata;
        a.closed = box.Esito == frmImputLista::Chiusa;
        a.indexes = box.Spuntate;
    }
    // first() must not be called on an empty list, hence the -1. With entries 3 and 5 chosen,
    // index is 3 and indexes holds both.
    a.index = a.indexes.isEmpty() ? -1 : a.indexes.first();
    return a;
}

ui::Answer PortaInterattiva::askDate(const ui::Request &r)
{
    frmCalendario box(nullptr);
    // A typed value wins over r.date; a valid date is written day first, and with neither the
    // calendar gets an empty start.
    const QString inizio = !r.value.isEmpty() ? r.value : r.date.isValid() ? r.date.toString("dd/MM/yyyy") : QString();
    box.Prepara(r.title, inizio);
    mostra(box);
    ui::Answer a;
    a.accepted = !box.Confermata.isEmpty();
    a.text = box.Confermata;
    a.date = calendario::LeggiData(a.text);
    return a;
}

ui::Answer PortaInterattiva::askLogin(const ui::Request &r)
{
    frm_login box(nullptr);
    if (!r.title.isEmpty())
        box.setWindowTitle(r.title);
    ui::Answer a;
    // Here the dialog's own result decides. The two fields are copied whatever the outcome, so a
    // caller has to look at accepted before using them.
    a.accepted = mostra(box) == QDialog::Accepted;
    a.text = box.tUser->text();
    a.secret = box.tPassowrd->text();
    return a;
}
