#pragma once
// The export window: the imported files of the open work order, the date range and slice of the
// readings to ship, and the button that starts the export run.

#include "export/Lista_File_Out.h"
#include "export/delivery/Ftp_Scambio.h"
#include "export/records/Record_Lettura.h"
#include "export/run/Esportazione.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace platform {
class FlexGrid;
}

class frm_OUT : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ListaFileOutVersoFtp MEMBER ListaFileOutVersoFtp)
public:
    explicit frm_OUT(QWidget *parent = nullptr);

    QLabel *lTitolo = nullptr;
    platform::FlexGrid *Griglia_File = nullptr;
    QLabel *lDataIn = nullptr;
    QLabel *lDataOut = nullptr;
    QPushButton *btCalendarioIn = nullptr;
    QPushButton *btCalendarioOut = nullptr;
    QLineEdit *tTrance = nullptr;
    QPushButton *btEsporta = nullptr;
    QPushButton *btEsci = nullptr;
    QProgressBar *bar = nullptr;
    QLabel *lContatore = nullptr;
    QLabel *lInfoCaricamento = nullptr;
    QListWidget *lDebug = nullptr;
    platform::FlexGrid *Griglia_Comuni = nullptr;
    QPushButton *btMostraComuni = nullptr;
    QPushButton *btMostraLocalita = nullptr;
    QPushButton *btSelezionaCompletati = nullptr;
    QGroupBox *frGrigliaAnomalie609 = nullptr;
    platform::FlexGrid *griglia_anomalie_609 = nullptr;
    QLabel *lanomalie609 = nullptr;
    QPushButton *b = nullptr;
    QPushButton *bSalvaanomalie609 = nullptr;
    QTimer *TimerApertura = nullptr;
    // The file grid's filters and the resend boxes.
    QCheckBox *cLettureFatte = nullptr;
    QCheckBox *cNascondiSpediti = nullptr;
    QCheckBox *cSpedisciSoloSPE = nullptr;
    QCheckBox *cRispedisci = nullptr;
    QPushButton *cContrassegna = nullptr;
    // The shipping preferences panel and the button of the preferences dialog.
    platform::FlexGrid *Griglia_Preferenze = nullptr;
    QPushButton *btPreferenzeDiSpedizione = nullptr;

    // The one-shot loading of the file grid (tests call it directly).
    void TimerApertura_Timer();
    void btEsporta_Click();
    void btEsci_Click();
    void btCalendarioIn_Click();
    void btCalendarioOut_Click();
    void COLORA_RIGA(int riga, const QString &colore);
    // Files with nothing read in grey, files with only shipped readings in bold.
    void ColoraFile();
    void MostraNascondiFileSenzaLetture();
    void cSpedisciSoloSPE_Click();
    // Marks the readings of the law-609 anomalies with a check mark the operator types.
    void cContrassegna_Click();
    bool lavorazioneNormalizzata();
    void MostraDebug(bool mostra);
    // The shipment numbers of a file to send again, chosen by the operator ("3,5"; empty: none).
    QString GetnumeriInvioDaSpedire(qint64 idFile);
    // The towns grid: the towns (or towns and localities) of the chosen files, ticked to limit the
    // export to them.
    void MostraComuni(bool perLocalita);
    void ColoraComuni();
    void Griglia_Comuni_Click(int riga, int colonna);
    void btSelezionaCompletati_Click();
    void Griglia_File_Click();
    // The ticked towns, as the run's town filter takes them.
    std::vector<esportazione::ComuneScelto> ComuniScelti() const;
    void MostraAnomalie609(const std::vector<esportazione::Anomalia609> &anomalie);
    void b_Click();
    void DisegnaPreferenze();
    void RefreshPreferenze();
    void ColoraPreferenze();
    void SalvaPreferenze();
    // A value cell toggled by the operator (its caption's cells do nothing).
    void Griglia_Preferenze_Click(int riga, int colonna);
    void btPreferenzeDiSpedizione_Click();
    // TUMBRA: photos 1 to 3 of a closure not carried out into the contract's export folder. The run
    // does not call it; a photo that cannot be copied is skipped, so the answer is always true.
    bool SalvaFoto_TUMBRA(const esportazione::RecordLettura &l);
    void bSalvaanomalie609_Click();
    // The files to place in the exchange folders, "path@name|...", and their transfer; the grid
    // viewer publishes its report through it. False when a file was not delivered (shown).
    QString ListaFileOutVersoFtp;
    Q_INVOKABLE bool PUBBLICA_FILE_OUT_SUL_WEB(const QString &idFile, const QString &cliente);
    // The outcome of the last run (tests).
    esportazione::EsitoRun UltimoEsito;
    // The missing-survey warning is given once while the window stays open.
    bool VIGILE_MANCATI_CENSIMENTI = false;
    // The hidden report grids: they start empty each time the window opens.
    esportazione::StatoGriglie Griglie;

private:
    void caricaElenco();
    void scegliData(QLabel *etichetta);
    // The next opening timer reads the list again after a shipment: a failure is told as not refreshed.
    bool dopoLaSpedizione_ = false;
    QGroupBox *creaPannelloPreferenze();
    void adattaGrigliaPreferenze();
    std::vector<esportazione::FileDaSpedire> file_;
    std::vector<esportazione::RigaComune> comuni_;
};
