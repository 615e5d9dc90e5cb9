#pragma once
// The card-by-card entry window: each scanned card beside the reading it answers; the operator types
// the value and the date written on the card and saves it.

#include "import/replycards/Cartoline_Elenco.h"
#include "import/replycards/Cartoline_Salvataggio.h"

#include <QDialog>
#include <functional>

class ImmagineAdattata;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
namespace platform {
class FlexGrid;
}

namespace cartoline {
// The date last chosen on the entry window, kept between openings while the program runs.
inline QString UltimaDataCartolina;
} // namespace cartoline

class frm_InsertLetturaDaCartScansionate : public QDialog {
    Q_OBJECT
public:
    explicit frm_InsertLetturaDaCartScansionate(QWidget *parent = nullptr);

    // What the card-processing window hands over before showing it: the session, its results list
    // (rows leave it as cards are saved), the municipality entries and a callback after each change
    // of the list (the current row, 0-based, or -1).
    void Imposta(const cartoline::Sessione &sessione, QList<cartoline::RigaScansione> *righe, const QStringList &comuni,
                 std::function<void(int)> elencoCambiato);
    const cartoline::Sessione &Sessione() const { return sessione_; }

    void stato(const QString &testo);
    void MostraUtente();
    void SvuotaDati();
    void CERCA();
    void IDENTIFICA_COMUNE_CON_CODICE();
    void btSalva_Click();
    void btPrec_Click();
    void btSucc_Click();
    void btCalendarioOut_Click();
    void Command1_Click();
    void TimerApertura_Timer();

    int row = 1; // the card shown: row of the results list, 1 the first
    QString Progressivo, sequenza, codice_utente, Barcode;
    QString CARTOLINE_comune, CARTOLINE_Settimana, CARTOLINE_CODcomune;
    cartoline::ImmaginiCartolina immagini;
    int idBar = 0;

    platform::FlexGrid *Griglia = nullptr;
    QLabel *lStato = nullptr, *lbar = nullptr, *lProgressivo = nullptr, *lSequenza = nullptr, *lFile = nullptr;
    QLabel *lCodiceUtente = nullptr, *lData = nullptr, *lUploadFoto = nullptr, *lLet = nullptr, *ll2 = nullptr;
    ImmagineAdattata *img = nullptr, *img2 = nullptr;
    QLabel *lTitolo = nullptr;
    QProgressBar *bar = nullptr;
    QFrame *fFile = nullptr, *fLet = nullptr, *fMat = nullptr, *fFronte = nullptr, *fRetro = nullptr;
    QLineEdit *tCodiceUtente = nullptr, *tLettura = nullptr;
    QPushButton *btCerca = nullptr, *btCalendarioOut = nullptr, *btSalva = nullptr, *btPrec = nullptr,
                *btSucc = nullptr, *Command1 = nullptr, *btEsci = nullptr, *btHideFLet = nullptr, *btHideMat = nullptr;
    QTimer *TimerApertura = nullptr;

protected:
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    QWidget *creaDati();
    QWidget *creaImmagini();
    QWidget *creaComandi();
    void collega();
    void sfondo(const QColor &c);
    void mostraImmagine(ImmagineAdattata *dove, const QString &tif, const QString &jpg, bool retro);
    void mostraLettura(const cartoline::DatiLettura &d, bool conCodice);
    void nonRiconosciuta();
    cartoline::Cartolina cartolina() const;

    cartoline::Sessione sessione_;
    QList<cartoline::RigaScansione> *righe_ = nullptr;
    QStringList comuni_;
    std::function<void(int)> elencoCambiato_;
    bool riconosciuta_ = false;
};
