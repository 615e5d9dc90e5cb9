#pragma once
// The shared grid viewer: reports fill its grid from outside and show it modally; the operator can
// save the grid as a spreadsheet or as ";"-separated text, and some reports publish it.

#include "mainwindow/Controlli_Servizio.h"

#include <QDialog>
#include <QString>

class QPushButton;
namespace platform {
class FlexGrid;
}

class frm_Griglia_Excel : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString indicefile MEMBER indicefile)
    Q_PROPERTY(QString NomeEnte MEMBER NomeEnte)
public:
    explicit frm_Griglia_Excel(QWidget *parent = nullptr);

    // The one viewer of the program, created when first asked for.
    static frm_Griglia_Excel *Istanza();

    void Form_Load();
    void cEsportaExcel_Click();
    void cEsportaCsv_Click();
    void cEsci_Click();
    void cpubblicareport_Click();

    // The grid as text: ";" between cells, CR LF after each row (hidden columns left out).
    QString TestoCsv() const;
    bool SalvaCsv(const QString &percorso, QString *errore = nullptr) const;

    platform::FlexGrid *griglia_excel = nullptr;
    QPushButton *cEsportaExcel = nullptr;
    QPushButton *cEsportaCsv = nullptr;
    QPushButton *cEsci = nullptr;
    QPushButton *cpubblicareport = nullptr;
    mainwindow::DialogoFile Dialog;
    QString indicefile;
    QString NomeEnte;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool scegliFile(const QString &estensione);
};
