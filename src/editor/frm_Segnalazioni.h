#pragma once
// The note-code picker: a borderless list that drops over the window that opened it, with the codes
// that fit the reading (or every code, or the work order's alarms). The caller sets its properties
// (see shared/windows/main_prg_Segnalazioni.h) and reads CodiceSelezionato when it closes.

#include <QDialog>

namespace platform {
class FlexGrid;
}
class QLabel;
class QPushButton;

class frm_Segnalazioni : public QDialog {
    Q_OBJECT
public:
    explicit frm_Segnalazioni(QWidget *parent = nullptr);

    // Fills the list from the properties and places the window (what its opening timer does).
    Q_INVOKABLE void Apri();
    // The commands.
    void btSelezionaTutte_Click();
    void btOk_Click();
    void btcanc_Click();
    void btEsci_Click();
    void Griglia_DblClick(int riga);

    platform::FlexGrid *Griglia = nullptr;
    QLabel *lTitolo = nullptr;
    QPushButton *btSelezionaTutte = nullptr;
    QPushButton *btOk = nullptr;
    QPushButton *btcanc = nullptr;
    QPushButton *btEsci = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void chiudi(const QString &risposta);
    bool allarmi() const;
};
