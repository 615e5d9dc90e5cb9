#pragma once
// The photo-set window: the shipments of the open work order (per imported file, or of the whole
// work order), the run's header values, and the results of the last run (photos made, errors, links
// of archives made on the server). "Genera" builds the set of the selected shipment.

#include "photos/photoset/FotoEnte_Stato.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
namespace platform {
class FlexGrid;
}

class frm_GeneraFotoPerEnte : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString url_zip_sombrel READ urlZipSombrel WRITE setUrlZipSombrel)
public:
    explicit frm_GeneraFotoPerEnte(QWidget *parent = nullptr);

    void TimerApertura_Timer();
    void Refresh_Griglie();
    void AggiornaGrigliaInvii();
    void AggiornaGrigliaLavorazione();
    void btInteraLav_Click();
    void griglia_info_DblClick();
    void btEsci_Click();
    void btGenera_Click();
    void EsportaFotoLettureLaravel();
    // The destination folder of a local run and the readings file beside it; `extra` is the raw
    // record of the run's first reading. Faults throw interruzioni::Guasto to the command.
    void CREA_CARTELLA_DI_DESTINAZIONE(const QString &extra);
    void POSIZIONA_IL_FILE_LETTURE();
    // The final names of the current reading's photos by the client's rule.
    void PERSONALIZZAZIONI_DATI_PER_ENTE();

    QString urlZipSombrel() const { return stato.url_zip_sombrel; }
    void setUrlZipSombrel(const QString &url) { stato.url_zip_sombrel = url; }

    foto::StatoInsieme stato;

    QLabel *Label15 = nullptr, *lImportazione = nullptr, *lFotoElaborate = nullptr, *lZip = nullptr, *lErrori = nullptr,
           *lpercorsofoto = nullptr, *Label2 = nullptr;
    QPushButton *btGenera = nullptr, *btEsci = nullptr;
    QToolButton *btInteraLav = nullptr;
    QProgressBar *bar = nullptr;
    QTimer *TimerApertura = nullptr;
    platform::FlexGrid *griglia_info = nullptr, *Griglia_invii = nullptr, *griglia_lavorazione = nullptr,
                       *griglia_foto = nullptr, *griglia_errori = nullptr, *griglia_singola = nullptr;
    QFrame *frameScarichiWeb = nullptr, *f1x = nullptr, *f2x = nullptr;
    QPlainTextEdit *tscarichidaweb = nullptr;

private:
    QWidget *creaTestata();
    QWidget *creaSelezione();
    QWidget *creaRisultati();
    void collega();
    // The fixed one-off and flow steps not in this version end the command with the usual box.
    void flussoNonDisponibile(const QString &flusso);
    void azzeraRisultati();

    QStackedWidget *pilaInvii_ = nullptr;
};
