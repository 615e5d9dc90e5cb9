#pragma once
// The import window: the client files of every contract's import folder, the work order that
// receives them (new, with its dates, or an existing one) and the button that starts the run.

#include "import/run/Importa_Lavorazione.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace platform {
class FlexGrid;
}
namespace Fuzioni {
class BarraAvanzamento;
}

class frm_IN : public QDialog, public importazione::VistaImportazione {
    Q_OBJECT
public:
    explicit frm_IN(QWidget *parent = nullptr);
    ~frm_IN() override;

    QLabel *Label15 = nullptr;
    QProgressBar *bar = nullptr;
    QLabel *lImportazione = nullptr;
    QPushButton *btEsci = nullptr;
    QTimer *TimerApertura = nullptr;
    platform::FlexGrid *Griglia = nullptr;
    QLabel *Label5 = nullptr;
    QCheckBox *cWS = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *tParametro = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *tNuovaLavorazione = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *cLavorazioni = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lDataIn = nullptr;
    QPushButton *btCalendarioIn = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *lDataOut = nullptr;
    QPushButton *btCalendarioOut = nullptr;
    QPushButton *btChiediCensimenti = nullptr;
    QCheckBox *cUnicoCarico = nullptr;
    QComboBox *cmbTerminali = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *btImporta = nullptr;
    QLabel *lSlom = nullptr;
    QLabel *linfo = nullptr;

    // The one-shot loading of the lists (tests call it directly).
    void TimerApertura_Timer();
    void aggiornaListaLavorazioni();
    void aggiornaListaFile();
    void btImporta_Click();
    void btCalendarioIn_Click();
    void btCalendarioOut_Click();
    void btChiediCensimenti_Click();
    void Command6_Click();
    void btEsci_Click();
    void cWS_Click();
    void Griglia_Event10();
    bool InCorso() const { return inCorso_; }

    // The run's view of the window.
    void EsitoRiga(int riga, importazione::EsitoFile esito) override;
    void TotRecord(int riga, const QString &totale) override;
    void TestoAvanzamento(const QString &testo) override;
    void Informazione(const QString &testo) override;
    void TestoEtichetta1(const QString &testo) override;
    Fuzioni::Avanzamento *Barra() override;

    // The window does not close while a run lasts (Esc, close box, "x").
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void creaControlli();
    QWidget *creaTestata();
    QVBoxLayout *creaCentro();
    QGridLayout *creaBasso();
    void collega();
    void coloraCensimenti();
    void spuntaCambiata(int riga, int colonna);
    void selezioneCambiata();
    void scegliData(QLabel *etichetta);
    importazione::RichiestaImportazione richiesta();
    QList<importazione::FileDaImportare> file_;
    std::unique_ptr<Fuzioni::BarraAvanzamento> barra_;
    bool caricato_ = false;
    bool inCorso_ = false;
    bool aggiorna_ = false;
};
