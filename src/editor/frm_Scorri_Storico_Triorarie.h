#pragma once
// "Storico TRIORARIE": every reading of one meter point with its band values and the photos of the
// reading chosen.

#include <QDialog>
#include <array>

class QStackedLayout;
class QTimer;
class TesseraFoto;
namespace platform {
class FlexGrid;
}

class frm_Scorri_Storico_Triorarie : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString pdr MEMBER pdr)
    Q_PROPERTY(int Appalto_id MEMBER Appalto_id)
public:
    explicit frm_Scorri_Storico_Triorarie(QWidget *parent = nullptr);

    QString pdr;
    int Appalto_id = 0;

    void Form_Load();
    void Timer_Apertura_Timer();
    void Griglia_Click();
    void Gestione_Foto();

    platform::FlexGrid *Griglia = nullptr;
    std::array<TesseraFoto *, 6> WB{};
    QTimer *Timer_Apertura = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool caricato_ = false;
};
