#pragma once
// The busy window of a step that runs off the window's thread (an outside program converting a
// file): it says what runs, keeps the program's windows painted, takes their input while it is up,
// and lets the user stop the step with "Interrompi" (or Escape, or its close box).

#include "platform/LongStep.h"
#include "shared/gui/Aspetto.h"

class QProgressBar;
class QPushButton;

class frm_Attesa : public aspetto::DialogoBande {
    Q_OBJECT
public:
    explicit frm_Attesa(const QString &testo, QWidget *parent = nullptr);

    // Runs `passo.work` on a thread of its own with the window up; returns once the work has ended.
    static void Esegui(const platform::LongStep &passo);

    QProgressBar *bar = nullptr;
    QPushButton *btInterrompi = nullptr;

    void btInterrompi_Click();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<void()> ferma_; // set while a step runs
    bool finito_ = true;
};
