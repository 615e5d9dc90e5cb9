#pragma once
// "Funzioni Speciali": the console of command buttons from which office staff start the repair,
// re-alignment, import, export and report tools on a work order. The window repairs nothing itself:
// it offers the tools its parameters (dates, client, load, reader, locality, town) and hands every
// click to the dispatcher.

#include <QDialog>
#include <QList>
#include <QVariantList>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;

class frm_Funzioni_Speciali : public QDialog {
    Q_OBJECT
public:
    explicit frm_Funzioni_Speciali(QWidget *parent = nullptr);
    ~frm_Funzioni_Speciali() override;

    // The start sequence (run once by the opening timer): the lists, then the buttons that change
    // by installation.
    void TimerApertura_Timer();
    void AggiornaComboEnti();
    void AggiornaComboLetturisti();
    void AggiornaComboCarichi();
    void AggiornaComboLocalita();
    void AggiornaComboComuni();

    void btfunzione_Click(int indice);
    void btCalendarioIn_Click();
    void btCalendarioOut_Click();
    void btCambiaDataLettura_Click();
    // Button 65: the photo-check frame with today's date and the work order's readers.
    void MostraFotoControlli();

    // What the main window's menus call by name.
    Q_INVOKABLE void RicercaSuLavorazioni();
    Q_INVOKABLE void Impostazione_Orario_Spedizione_Automatica();
    Q_INVOKABLE void AGGIUNTA_MANUALE_RECORD_LETTURA();
    Q_INVOKABLE void CANCELLAZIONE_MANUALE_RECORD_LETTURA();
    Q_INVOKABLE void duplica_lavorazione();
    Q_INVOKABLE void AggiornaDataeFasciaOrariax218(const QString &ente);
    Q_INVOKABLE void Esporta_Letture_Particolari();
    // A row of the command table, with all its checks, for an installation whose main window reaches
    // the row without opening the console.
    Q_INVOKABLE void EseguiComando(int indice);

    // Set at every button press from the date captions ("" when not a date).
    QString DataIn;
    QString DataOut;
    // The readings' column the locality list came from: "localita" or "comune".
    QString campoLocalitaComune = "localita";

    QLabel *Label2 = nullptr;
    QLabel *lDataIn = nullptr;
    QLabel *lDataOut = nullptr;
    QPushButton *btCalendarioIn = nullptr;
    QPushButton *btCalendarioOut = nullptr;
    QComboBox *cEnte = nullptr;
    QComboBox *cCarico = nullptr;
    QComboBox *cLetturista = nullptr;
    QComboBox *cLocalita = nullptr;
    QCheckBox *cTuttiMaOk = nullptr;
    QComboBox *cComune = nullptr;
    QList<QPushButton *> btfunzione; // one per row of the command table, by index
    QPushButton *btAcquisisciDefalchiJOV = nullptr;
    QPushButton *btEsci = nullptr;

    QGroupBox *frAnomaliefile609 = nullptr;
    QTextEdit *tanomalieflusso = nullptr;
    QGroupBox *frCancellazioneRecordAnagraficaContatore = nullptr;
    QFrame *frSelezioneParametriPerFotoControlli = nullptr;
    QComboBox *cmbTerminali = nullptr;
    QLabel *lData = nullptr;

    QProgressBar *bar = nullptr;
    QProgressBar *bar2 = nullptr;
    QLabel *lBar = nullptr;
    QLabel *lblstato = nullptr;
    QTextEdit *tinfo = nullptr;
    QTimer *TimerApertura = nullptr;

private:
    // What the console shows sits on this body, which carries the console's look: the windows the
    // console opens are made over the console itself and so do not take that look.
    QWidget *corpo_ = nullptr;
    QWidget *creaParametri();
    void creaBottoni();
    void creaRiquadriNascosti();
    void creaLavoro();
    void collega();
    void scegliData(QLabel *etichetta, bool ordina);
    // Offers the tools the two bars, the client list and the anomaly panel (the base's ConsoleAperta).
    void offriAiStrumenti();
    class Barre;
    std::unique_ptr<Barre> barre_;
};
