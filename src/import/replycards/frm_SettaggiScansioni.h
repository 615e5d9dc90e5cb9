#pragma once
// The card-processing window: lists a week's scanned reply cards, recognises the code on each with
// the saved recognition settings and opens the card-by-card entry; its other tabs define and try
// the settings on a sample scan.

#include "import/gui/Cartoline_Immagine.h"
#include "import/replycards/Cartoline_Elenco.h"
#include "import/replycards/Cartoline_Salvataggio.h"
#include "import/replycards/Cartoline_Settaggi.h"

#include <QDialog>
#include <QImage>
#include <QLabel>

#include <atomic>

class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;
namespace platform {
class FlexGrid;
}

// The sample scan, on which the two rectangles are dragged.
class CampioneScansione : public QLabel {
public:
    explicit CampioneScansione(QWidget *parent = nullptr) : QLabel(parent) {}
    std::function<void(QMouseEvent *)> premuto, trascinato;
    QRectF rosso, verde, elastico; // drawn over the picture, display pixels
    QColor coloreElastico = Qt::red;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
};

class frmSettaggiScansioni : public QDialog {
    Q_OBJECT
public:
    explicit frmSettaggiScansioni(QWidget *parent = nullptr);
    ~frmSettaggiScansioni() override;

    // Shared with the entry window.
    QString COSA_SCANSIONO = QStringLiteral("CARTOLINE");
    QString CARTOLINE_Progressivo, CARTOLINE_Lavorazione_id, CARTOLINE_file_id, CARTOLINE_comune;
    cartoline::EnteAppalto enti;
    QString cartella; // the card folder, ending in "/"
    QStringList comuni;
    QList<cartoline::RigaScansione> righe;
    QList<cartoline::Priorita> priorita;
    QList<cartoline::Settaggio> settaggi;
    std::atomic_bool InterrompiElaborazione{false};
    QString PercorsoCampione;

    void Form_Load();
    void AbilitaPulsanti(bool uno, bool due, bool tre);
    void btStart_Click();
    void btStartAutomatico_Click();
    void cmdLeggiCartella_Click();
    void cmdElaboraConSettaggio_Click();
    void BtInserisciLetture_Click();
    void btSfoglia_Click();
    void btCaricoFile_Click();
    void btUp_Click();
    void btDown_Click();
    bool caricaGrigliaeComboSettaggi();
    void cmdSalva_Click();
    void cmdEliminaSettaggio_Click();
    void cmbSettaggiSalvati_Click();
    void cmdSu_Click();
    void cmdGiu_Click();
    void cmdSelImg_Click();
    void cmbZoom_Click();
    void cmdRitagliaLeggi_Click();
    void RitagliaEInterpretaBarcode();
    void cmdAnteprimaScansione_Click();
    void btSalvaManuale_Click();
    // The list shown again from `righe`.
    void MostraElenco();
    QString GetComune(const QString &impianto) const;

    QTabWidget *schede = nullptr;
    // Analizza Cartella Ricevute
    QComboBox *cSettimana = nullptr, *cComune = nullptr;
    QPushButton *btUp = nullptr, *btDown = nullptr, *btCaricoFile = nullptr, *btAutoletture = nullptr,
                *btCartoline = nullptr, *btStartAutomatico = nullptr, *cmdLeggiCartella = nullptr,
                *cmdElaboraConSettaggio = nullptr, *BtInserisciLetture = nullptr, *btSfoglia = nullptr,
                *btStart = nullptr, *btEsci = nullptr;
    QFrame *fStart = nullptr;
    QGroupBox *fAutomatico = nullptr, *fManuale = nullptr;
    QLabel *lScansioniCartoline = nullptr, *lContatore = nullptr, *Label1 = nullptr;
    QProgressBar *bar = nullptr;
    platform::FlexGrid *grigliaFile = nullptr, *grigliaPrioritaSettaggi = nullptr, *grigliaSettaggi = nullptr;
    QPushButton *cmdSu = nullptr, *cmdGiu = nullptr;
    // Procedimento Manuale
    QLineEdit *tCodiceUtenteManuale = nullptr, *tLetturaManuale = nullptr, *tUtente = nullptr;
    QPushButton *btSalvaManuale = nullptr;
    // Nuovo Settaggio
    QComboBox *cmbSettaggiSalvati = nullptr, *cmbZoom = nullptr, *cmbSimbologia = nullptr;
    QLineEdit *tPercordoTiff = nullptr;
    QPushButton *cmdSelImg = nullptr, *cmdSetRitaglioBarcode = nullptr, *cmdSetRitaglioRicevuta = nullptr,
                *cmdReset = nullptr, *cmdRitagliaLeggi = nullptr, *cmdAnteprimaScansione = nullptr;
    CampioneScansione *Picture1 = nullptr;
    // Verifica Risultato
    QLabel *picRicevuta = nullptr, *imgBarcode = nullptr, *imgRitaglio = nullptr;
    QLineEdit *tTipoBarcode = nullptr, *tbarcode = nullptr;
    QSlider *slLuminosita = nullptr, *slContrasto = nullptr, *slSharpen = nullptr;
    QPushButton *cmdRitagliaBis = nullptr, *cmdPassaASalva = nullptr;
    // Elenco Settaggi
    QLineEdit *tNome = nullptr, *tRic_X1 = nullptr, *tRic_Y1 = nullptr, *tRic_X2 = nullptr, *tRic_Y2 = nullptr,
              *tBar_X1 = nullptr, *tBar_Y1 = nullptr, *tBar_X2 = nullptr, *tBar_Y2 = nullptr, *tLuminosita = nullptr,
              *tContrasto = nullptr, *tSharpen = nullptr, *tZoomAnteprima = nullptr, *tSimbologia = nullptr;
    QPushButton *cmdSalva = nullptr, *cmdEliminaSettaggio = nullptr;
    int ModoRitaglio = 0;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool settimanaScelta(); // false, with the message, while no week is chosen
    QWidget *creaNuovoSettaggio();
    QWidget *creaVerifica();
    QWidget *creaElencoSettaggi();
    QWidget *creaAnalizza();
    QWidget *creaLaterale();
    void collega();
    void coloraTipo();
    void riempiEditor(const cartoline::Settaggio &s);
    void mostraPriorita();
    void mostraCampione();
    void disegnaRettangoli();
    void trascina(QMouseEvent *e);
    void applicaRiconoscimento(int i, const cartoline::EsitoRiconoscimento &e);
    // A crop saved for the decoder, or a box that says which one (`cosa`) could not be.
    bool salvaRitaglio(const QImage &ritaglio, const QString &file, const QString &cosa);
    cartoline::Sessione sessione() const;

    QImage campione_, ricevuta_;
    QPointF premuto_;
    bool mosso_ = false;
    int zoomAperto_ = 0, settaggioAperto_ = 0, simbologiaAperta_ = 0;
};
