#include "shared/gui/PortaInterattiva.h"

#include "shared/Calendario.h"
#include "shared/gui/frmCalendario.h"
#include "shared/gui/frmImputBox.h"
#include "shared/gui/frmImputCombo.h"
#include "shared/gui/frmImputLista.h"
#include "shared/gui/frmListbox.h"
#include "shared/gui/frm_login.h"
#include "shared/gui/frm_msg.h"

#include <QApplication>
#include <QLineEdit>

namespace {
QWidget *genitore()
{
    return QApplication::activeWindow();
}
} // namespace

ui::Answer PortaInterattiva::showMessage(const ui::Request &r)
{
    if (r.type == "+") {
        // One notice at a time: a new one takes the place of the one on screen.
        if (!notice_)
            notice_ = new frm_msg(genitore());
        notice_->Presenta(r.type, r.title, r.text);
        notice_->setModal(false);
        notice_->show();
        notice_->raise();
        QApplication::processEvents();
        return ui::answered(true);
    }
    // Other messages open above a notice that may still be up.
    frm_msg box(genitore());
    box.Presenta(r.type, r.title, r.text);
    box.exec();
    return ui::answered(box.Si);
}

void PortaInterattiva::closeNotice(const QString &)
{
    delete notice_.data();
    InteractivePort::closeNotice({});
}

ui::Answer PortaInterattiva::askInput(const ui::Request &r)
{
    frmImputBox box(genitore());
    box.Prepara(r.type, r.title, r.text, r.value);
    box.exec();
    ui::Answer a;
    a.accepted = !box.Annullato;
    a.text = box.Restituzione;
    return a;
}

ui::Answer PortaInterattiva::askChoice(const ui::Request &r, bool many)
{
    ui::Answer a;
    if (!many) {
        frmImputCombo box(genitore());
        bool ok = false;
        const int corrente = r.value.toInt(&ok);
        box.Prepara(r.title, r.text, r.items, ok ? corrente : -1);
        box.exec();
        a.index = box.Indice;
        a.accepted = a.index >= 0;
        a.text = box.Selezionato;
        if (a.accepted)
            a.indexes = {a.index};
        return a;
    }
    if (r.form == "frmListbox") {
        frmListbox box(genitore());
        box.Prepara(r.title, r.text, r.items, r.selected);
        box.exec();
        a.accepted = box.Esito != frmListbox::Annullata;
        a.indexes = box.Scelte;
    } else {
        frmImputLista box(genitore());
        box.Prepara(r.title, r.text, r.items);
        box.exec();
        a.accepted = box.Esito == frmImputLista::Confermata;
        a.closed = box.Esito == frmImputLista::Chiusa;
        a.indexes = box.Spuntate;
    }
    a.index = a.indexes.isEmpty() ? -1 : a.indexes.first();
    return a;
}

ui::Answer PortaInterattiva::askDate(const ui::Request &r)
{
    frmCalendario box(genitore());
    const QString inizio = !r.value.isEmpty() ? r.value : r.date.isValid() ? r.date.toString("dd/MM/yyyy") : QString();
    box.Prepara(r.title, inizio);
    box.exec();
    ui::Answer a;
    a.accepted = !box.Confermata.isEmpty();
    a.text = box.Confermata;
    a.date = Calendario::LeggiData(a.text);
    return a;
}

ui::Answer PortaInterattiva::askLogin(const ui::Request &r)
{
    frm_login box(genitore());
    if (!r.title.isEmpty())
        box.setWindowTitle(r.title);
    ui::Answer a;
    a.accepted = box.exec() == QDialog::Accepted;
    a.text = box.tUser->text();
    a.secret = box.tPassowrd->text();
    return a;
}
