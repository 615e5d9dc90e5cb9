#pragma once
// The large photo viewer "ZOOM": one photo of a reading, the photos of a tap point or delivery point
// stepped one by one with the data surveyed there, or the photos set aside for a revisit.

#include "photos/Foto_DatiRilevati.h"
#include "photos/Foto_Zoom.h"

#include <QDialog>

#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class TesseraFoto;
namespace platform {
class FlexGrid;
}

class frmZoom : public QDialog {
    Q_OBJECT
public:
    explicit frmZoom(QWidget *parent = nullptr);

    // The openers: a reading's photo already fetched; a tap point ("presa") with its delivery point;
    // the revisit photos of a reading (the first one is shown at once).
    void ApriLettura(const foto::Contenuto &foto, const QString &matricola, const QString &lettura);
    void ApriPresa(const QString &presa, const QString &erogazione);
    void ApriRipassi(const QList<foto::RigaRipasso> &righe);

    void Timer1_Timer();
    void btSucc_Click();
    void btPrec_Click();
    void OPresa_Click();
    void OErogazione_Click();
    void btEliminafoto_Click();
    // The surveyed data of the point shown.
    void cdatirilevati_Click();
    void Command4_Click();
    void griglia_datirilevati_DblClick(int riga); // data rows from 1
    void cSalva_Click();
    void cAnnulla_Click();

    bool prima_foto = false;
    int Appalto_id = 0;  // the contract of the reading open in the editor (catalogue pickers)
    QString Progressivo; // its work order's running number (user log)
    int RigaRipasso() const { return riga_; }

    TesseraFoto *WebFoto = nullptr;
    QTimer *Timer1 = nullptr;
    QPushButton *btPrec = nullptr, *btSucc = nullptr, *btEliminafoto = nullptr, *cdatirilevati = nullptr;
    QLabel *Label3 = nullptr, *lLettura = nullptr, *Label25 = nullptr, *lmatricola = nullptr, *lnomefoto = nullptr;
    QLabel *id_tabella_ripassi = nullptr, *Label1 = nullptr;
    QLabel *Label2 = nullptr, *lDielettrico = nullptr, *Label4 = nullptr, *lDispositivo = nullptr;
    QLabel *Label5 = nullptr, *lDiametro = nullptr;
    QRadioButton *OPresa = nullptr, *OErogazione = nullptr, *oAccantonateperripasso = nullptr;
    QGroupBox *fModo = nullptr, *fInfo = nullptr, *frDatiRilevati = nullptr;
    platform::FlexGrid *griglia_datirilevati = nullptr;
    QPushButton *cSalva = nullptr, *cAnnulla = nullptr, *Command4 = nullptr;

private:
    QWidget *creaDidascalie();
    QWidget *creaModo();
    QWidget *creaInfo();
    QGroupBox *creaDatiRilevati();
    void collega();
    void modoPunto(bool visibile);
    void mostraPunto(int n, const foto::Dimensioni *d);
    void mostraRipasso();
    std::optional<foto::Punto> punto() const;
    QString idPunto(foto::Punto p) const;
    int numero() const;

    QList<foto::RigaRipasso> righe_;
    int riga_ = -1;
};
