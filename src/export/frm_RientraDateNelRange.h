#pragma once
// The date-correction dialog of the export: one row per group of readings dated outside their
// file's period; the operator gives the groups a day inside it and "Applica" moves the readings.

#include "export/Rientro_Date.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
namespace platform {
class FlexGrid;
}

class frm_RientraDateNelRange : public QDialog {
    Q_OBJECT
public:
    explicit frm_RientraDateNelRange(QWidget *parent = nullptr);

    // The groups the run found, and the work order their readings belong to.
    void Carica(const std::vector<esportazione::GruppoFuoriRange> &gruppi, qint64 lavorazione);
    std::vector<esportazione::GruppoFuoriRange> Gruppi() const;

    void Timer1_Timer();
    void EstrapolaDateFonfe();
    void BtApplicaARighe_Click();
    void btApplica_Click();
    void btUscita_Click();

    platform::FlexGrid *Griglia = nullptr;
    QComboBox *cNuovaData = nullptr;
    QProgressBar *BAR = nullptr;
    QLabel *lBar = nullptr;
    QTimer *Timer1 = nullptr;
    QPushButton *btApplica = nullptr;
    QPushButton *BtApplicaARighe = nullptr;
    QPushButton *btUscita = nullptr;
    // Set only when "Applica" ran to its end: the export goes on.
    bool Spedisci = false;

protected:
    void showEvent(QShowEvent *event) override;

private:
    qint64 lavorazione_ = 0;
};
