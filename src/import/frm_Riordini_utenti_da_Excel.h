#pragma once
// Takes the visiting order of one work order's customers from a spreadsheet the operator chooses and
// writes it into the work order's readings, by the rules of the installation.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
namespace platform {
class FlexGrid;
}

class frm_Riordini_utenti_da_Excel : public QDialog {
    Q_OBJECT
public:
    explicit frm_Riordini_utenti_da_Excel(QWidget *parent = nullptr);

    // The running number of the work order to reorder: the first selected row of the main window's
    // work-order list, unless the opener sets another.
    QString Lavorazione;

    void timer_apertura_Timer();
    void btImporta_Click();
    void btApplica_Click();
    void btEsci_Click();
    // Copies the sheet's non-empty rows, cells trimmed, into the grid; row 0 is the heading.
    void TrasferiscieRiformattaGriglia(const QList<QStringList> &righe);

    QProgressBar *bar = nullptr;
    QLabel *lpdr = nullptr;
    QPushButton *btImporta = nullptr;
    QPushButton *btApplica = nullptr;
    QPushButton *btEsci = nullptr;
    platform::FlexGrid *Griglia_Enti = nullptr;
    platform::FlexGrid *Griglia = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
