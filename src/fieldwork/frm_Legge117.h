#pragma once
// The revisit-law attempts of one work order with the photo of each attempt; saves its grid as a
// workbook and switches the photo orientation.

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedLayout;
class QTimer;
namespace platform {
class FlexGrid;
}

class frm_Legge117 : public QDialog {
    Q_OBJECT
public:
    explicit frm_Legge117(QWidget *parent = nullptr);

    void TimerApertura_Timer();
    void AggiornaComboAnni();
    void RiempiComboLavorazioni();
    void cMese_Click();
    void cMostra_Click();
    void MostraFoto(int riga);
    void btFotoOrr_Click();
    void btFotoVer_Click();
    void btXls_Click();

    QLabel *Label15_0 = nullptr;
    QPushButton *btEsci = nullptr, *cMostra = nullptr, *btXls = nullptr, *btFotoOrr = nullptr, *btFotoVer = nullptr;
    QComboBox *cLavorazioni = nullptr, *cMese = nullptr, *cAnno = nullptr;
    platform::FlexGrid *Griglia = nullptr;
    std::array<QLabel *, 3> WB{};
    QTimer *TimerApertura = nullptr;

    // Whether panel `i` shows its photo (otherwise its "NO FOTO" frame is seen).
    bool PannelloVisibile(int i) const;

private:
    QWidget *creaTitolo();
    QWidget *creaFiltri();
    QWidget *creaFoto();
    void collega();
    void mostraPannello(int i, bool visibile);
    void impostaOrientamento(const QString &valore);
    void aggiornaBottoniOrientamento();
    void ripetiFoto();
    std::array<QStackedLayout *, 3> pile_{};
};
