#pragma once
// The photo-set window: the shipments of the open work order (per imported file, or of the whole
// work order), the run's header values, and the results of the last run (photos made, errors, links
// of archives made on the server). "Genera" builds the set of the selected shipment.

#include "photos/photoset/FotoEnte_Selezione.h"
#include "photos/photoset/FotoEnte_Stato.h"
#include "platform/Outcome.h"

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

    // A run that copies local photos needs the work order's photo folder: without it the window is
    // not opened, and the box says so.
    static bool ControllaApertura();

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

    // The local run: every selected reading's photos copied under their final names, the zips, the
    // special sets and the closing message. Faults throw interruzioni::Guasto to the command.
    void EseguiInsiemeLocale(int &fase);
    void CREA_SINGOLA_FOTO(quint8 n);
    void CREA_SINGOLA_FOTO_NEW(quint8 n);
    void CREA_SINGOLA_FOTO_KQ(quint8 n, const QString &sequenza, const QString &pdr, const QString &data_lettura,
                              const QString &ora_lettura, const QString &cartella);
    // Draws `text_up` and `text_down` on a photo of `cartella`; the photo as it was stays when
    // drawing fails.
    void SOVRAIMPRESSIONE_FOTO(const QString &cartella, const QString &foto);
    void ADD_ELABORATA(const QString &testo);
    void ADD_ERRORE(const QString &testo);
    // False when a zip the client receives could not be made (its message shown).
    bool ZIPPA_TRANCE();
    bool ZIPPA_CARTELLA_DESTINAZIONE();
    // The set the web back end builds tranche by tranche, for clients with a photo configuration.
    // Faults throw interruzioni::Guasto to the command.
    void FotoWebATranche(const foto::Istruzione &conteggio, int &fase);
    // One tranche asked of the server and its report booked; the web folder of its zip.
    QString RICHIEDI_TRANCHE_WEB(const QString &chiave, qint64 tranches, qint32 limite, qint64 inizio,
                                 const QString &zip, int &fase);
    // The set built on the installation's own web server (two installations).
    void PagineServer();
    // False when nothing was delivered (no zip to send, or its upload failed after its message).
    platform::Outcome PUBBLICA_FILE_FOTO_SUL_WEB(const QString &indice_file, const QString &nome_ente,
                                                 const QString &NomeFileFotoDefinitivo, const QString &percorsolocale);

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
    // The gauges: `f1` (what is left) in `f111` of `f1x`, `f2` (what is done) in `f222` of `f2x`.
    QFrame *f111 = nullptr, *f222 = nullptr, *f1 = nullptr, *f2 = nullptr;
    QPlainTextEdit *tscarichidaweb = nullptr;

protected:
    // The opening work starts once the window shows: an opening check refused before that leaves
    // the window made and never shown, with nothing of it run.
    void showEvent(QShowEvent *event) override;

private:
    bool aperta_ = false;
    QWidget *creaTestata();
    QWidget *creaSelezione();
    QWidget *creaRisultati();
    void collega();
    void azzeraRisultati();
    // The selected shipment's cells into the run state.
    void leggiSelezione();
    // The selection's count; nothing, and the user told, when no reading is left to do.
    std::optional<foto::ConteggioSelezione> contaDaFare(const foto::Istruzione &conteggio);
    // The lines of one copy, and the two messages of a fault that the copy traps.
    template <typename Copia> void copiaFoto(int fase, const QString &cartella, const QString &nome, Copia &&copia);
    // Both gauges after `fatte` of the run's photos.
    void aggiornaIndicatori(int fatte);
    void insiemeKq();
    void insiemeNuoveUtenze();

    QStackedWidget *pilaInvii_ = nullptr;
};
