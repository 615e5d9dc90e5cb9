#pragma once
// The program's own windows answering the questions of the user-interface seam: frm_msg for
// messages (the "+" notice stays up until it is closed), frmImputBox for typed values,
// frmImputCombo for one choice, frmImputLista and frmListbox for several, frmCalendario for a day
// and frm_login for the credentials. File dialogs and modal windows stay as the plain port has them.

#include "platform/gui/InteractivePort.h"

#include <QPointer>

class frm_msg;

class PortaInterattiva : public ui::InteractivePort {
protected:
    ui::Answer showMessage(const ui::Request &r) override;
    void closeNotice(const QString &title) override;
    ui::Answer askInput(const ui::Request &r) override;
    ui::Answer askChoice(const ui::Request &r, bool many) override;
    ui::Answer askDate(const ui::Request &r) override;
    ui::Answer askLogin(const ui::Request &r) override;

private:
    QPointer<frm_msg> notice_; // the "+" notice on screen
};
