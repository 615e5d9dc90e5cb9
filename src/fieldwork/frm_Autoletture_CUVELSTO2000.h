#pragma once
// CUVELSTO2000's self-readings: listed by state and filters, one's photo shown, and the listed ones
// written as the flow for the client's billing system.

#include "fieldwork/selfreadings/Autoletture_Cliente.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform {
class FlexGrid;
}

class frm_Autoletture_CUVELSTO2000 : public QDialog {
    Q_OBJECT
public:
    explicit frm_Autoletture_CUVELSTO2000(QWidget *parent = nullptr);

    void btCalendarioIn_Click();
    void btCalendarioOut_Click();
    void btFiltra_Click();
    void griglia_DblClick();
    void cmdZoom_Click();
    void cCreaFlusso_Click();
    void EsportaGrigliaInFlusso();

    QLabel *lDataIn = nullptr, *lDataOut = nullptr, *WebFoto = nullptr, *lmatricolaweb = nullptr;
    QPushButton *btCalendarioIn = nullptr, *btCalendarioOut = nullptr, *btFiltra = nullptr, *cmdZoom = nullptr,
                *cCreaFlusso = nullptr;
    std::array<QRadioButton *, 3> oTipo{};
    QLineEdit *tmatricola = nullptr, *tcodiceutente = nullptr, *tprogressivo = nullptr;
    platform::FlexGrid *griglia = nullptr;

private:
    QWidget *creaFiltri();
    QWidget *creaElenco();
    void collega();
    void scegliData(QLabel *etichetta);
    // The current data row's cells; empty when none.
    QStringList rigaCorrente() const;
    // Shows the row's photo; true when one is shown.
    bool mostraFoto(const QStringList &riga);
    QString basePagina() const;
};
