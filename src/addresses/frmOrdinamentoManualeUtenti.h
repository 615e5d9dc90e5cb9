#pragma once
// The manual order of the open work order's readings: rows named by number or range, moved behind
// another row in the new order, fitted into the effective order, renumbered, reset, made effective.

#include "addresses/Ordinamento_Manuale.h"

#include <QDialog>
#include <QList>
#include <QVector>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
namespace platform {
class FlexGrid;
}

class frmOrdinamentoManualeUtenti : public QDialog {
    Q_OBJECT
public:
    explicit frmOrdinamentoManualeUtenti(QWidget *parent = nullptr);
    ~frmOrdinamentoManualeUtenti() override;

    void Timer1_Timer();
    void AggiornaGriglia();
    void tIndici_Invio();
    void listaSelezioni_DblClick();
    void Command1_Click();
    void btResetOrdRange_Click();
    void btReindicizza_Click();
    void btResettaNuovoOrdinamento_Click();
    void btApplica_Click();
    void mostraPrimoSelezionato();

    QRadioButton *oOrdinamento[2] = {};
    platform::FlexGrid *griglia = nullptr, *Griglia2 = nullptr;
    QLabel *lTitolo = nullptr, *Label6 = nullptr, *Label5 = nullptr;
    QPushButton *btReindicizza = nullptr, *btResettaNuovoOrdinamento = nullptr, *btApplica = nullptr;
    QPushButton *btResetOrdRange = nullptr, *Command1 = nullptr, *btChiudi = nullptr;
    QLineEdit *tIndici = nullptr, *tDestinazione = nullptr;
    QListWidget *listaSelezioni = nullptr, *listaespansa = nullptr;
    QProgressBar *Bar = nullptr;
    QTimer *Timer1 = nullptr;

    QList<ordinamento::Voce> voci; // the accepted entries, as listaSelezioni shows them

private:
    // AggiornaGriglia after a stored change.
    void rileggi();
    void creaGriglie();
    void creaComandi();
    void creaVoci();
    void collega();
    void segna();
    void mostraEspansa();
    QVector<ordinamento::LetturaManuale> righe_; // the grid's readings, row r at r - 1
    bool presa_ = false;
};
