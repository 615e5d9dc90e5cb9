#pragma once
// The report of the notices' outcomes with its exports, the anomalous-consumption outcome update
// and the check of a customer's notice mode.

#include "fieldwork/notices/Esiti_Preavvisi.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace platform {
class FlexGrid;
}

class frm_ReportEsitoPreavvisiAvvisi : public QDialog {
    Q_OBJECT
public:
    explicit frm_ReportEsitoPreavvisiAvvisi(QWidget *parent = nullptr);

    void Form_Load();
    void cEsegui_Click();
    void EsportaGrigliaQuery(const QString &estensione);
    void Option1_Click(int indice);
    void cAggiornaEsitiAvvisi_Click();
    void cVerifica_Click();

    std::array<QRadioButton *, 3> Option1{};
    QComboBox *cEnte = nullptr;
    QLineEdit *tDataIn = nullptr, *tDataOut = nullptr, *tContratto = nullptr, *tGiro = nullptr;
    QPushButton *cEsegui = nullptr, *cReportXls = nullptr, *cReportCSV = nullptr, *Command4 = nullptr,
                *cVerifica = nullptr, *cAggiornaEsitiAvvisi = nullptr;
    QLabel *lTitolo = nullptr;
    QLabel *Label3 = nullptr;
    platform::FlexGrid *griglia_esiti = nullptr, *griglia_esiti2 = nullptr;
    QWidget *etichettaContratto = nullptr, *etichettaGiro = nullptr;

private:
    QWidget *creaFiltri();
    QWidget *creaComandi();
    void collega();
    campo::TipoEsiti tipo() const;
    platform::FlexGrid *grigliaSalvata() const;
    void preparaGriglia(platform::FlexGrid *g, const QStringList &intestazioni, const QList<int> &larghezze,
                        const QList<int> &aSinistra);
    void riempi(platform::FlexGrid *g, const QList<QStringList> &righe, const QList<int> &aSinistra);
};
