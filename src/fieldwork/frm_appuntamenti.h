#pragma once
// The appointments of the open work order: one reading of the main window's readings grid at a
// time, a day, a band and a reader chosen anew, saved, then the next row; the day board beside.

#include "fieldwork/appointments/Appuntamenti.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
namespace platform {
class FlexGrid;
}

class frm_appuntamenti : public QDialog {
    Q_OBJECT
public:
    explicit frm_appuntamenti(QWidget *parent = nullptr);

    void Form_Load();
    void Timer_appuntamenti_Timer();
    void btCalendarioOut_Click();
    void Command1_Click();
    void Form_Unload();
    // The day board (refresh for the picked day, double-click on a reader's row).
    void AggiornaQuadro();
    void griglia_riepilogo_DblClick(int riga);

    QLabel *lProgressivo = nullptr, *lStato = nullptr, *lIDrecord = nullptr, *lutenza = nullptr, *lIndirizzo = nullptr,
           *lComune = nullptr, *lRecapito = nullptr, *lDataAppuntamentoOrig = nullptr, *lFasciaOrariaOrig = nullptr,
           *lLetturistaOrig = nullptr, *lAccOrig = nullptr, *lUbicazioneOrig = nullptr, *lSequenza = nullptr,
           *lSegn = nullptr, *lDataAppuntamento = nullptr;
    QPushButton *btCalendarioOut = nullptr, *Command1 = nullptr;
    QComboBox *cFasciaOraria = nullptr, *cLetturista = nullptr;
    QRadioButton *oAccessibile = nullptr, *oNonAccessibile = nullptr;
    QLineEdit *tUbicazione = nullptr;
    platform::FlexGrid *griglia_riepilogo = nullptr, *griglia_appuntamenti = nullptr;
    QTimer *Timer_appuntamenti = nullptr;
    qint64 num_riga_corrente = 0;

protected:
    void done(int r) override;

private:
    QWidget *creaLettura();
    QWidget *creaScelte();
    QWidget *creaQuadro();
    void collega();
    void chiudi();
    void svuotaScelte();
    void preparaQuadro();
    void riempiElenco(const QString &terminale);
    campo::LetturaAppuntamento lettura_;
    QStringList fasce_;
    bool chiuso_ = false;
};
