#pragma once
// The self-reading shipments of the open work order (numero_invio_autoletture with their counts);
// the chosen ones are taken back, their readings' shipment number set to 0.

#include <QDialog>

class QPushButton;
namespace platform {
class FlexGrid;
}

class frm_RimettiLetAutoletture : public QDialog {
    Q_OBJECT
public:
    explicit frm_RimettiLetAutoletture(QWidget *parent = nullptr);

    // Lists the shipments of the open work order; false when the list cannot be read.
    bool Carica();
    void btRimetti_Click();

    platform::FlexGrid *Griglia = nullptr;
    QPushButton *btRimetti = nullptr;
    QPushButton *btChiudi = nullptr;
};
