#pragma once
// The photo swap window: reading A on the left and reading B on the right, each found by its PDR
// in the open work order and shown with its key data and photos; "< INVERTI >" has the back end
// swap their photos.

#include "photos/maintenance/InvertiFoto.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TesseraFoto;
namespace platform {
class FlexGrid;
}

class frm_InvertiFotoTraUtenti : public QDialog {
    Q_OBJECT
public:
    explicit frm_InvertiFotoTraUtenti(QWidget *parent = nullptr);

    // One side of the window.
    struct Lato {
        QString nome; // "A" or "B"
        QLineEdit *tPdr = nullptr;
        QPushButton *btCerca = nullptr;
        platform::FlexGrid *Griglia = nullptr;
        QStackedWidget *pilaFoto = nullptr;
        std::array<TesseraFoto *, 4> WebFoto{};
        std::array<QPushButton *, 4> btFoto{};
    };

    void CERCA(const QString &lato);
    void btFoto_Click(const QString &lato, int indice);
    void btInverti_Click();
    void btRicomincia_Click();
    void ResettaCampi();
    void Inverti_su_FTP_LARAVEL();
    void Inverti_su_FTP();
    // The swap of photos kept as records of the photo table; no control starts it.
    void Inverti_su_BLOB();

    Lato A, B;
    QString SequenzaA, SequenzaB; // of the readings the two sides show
    QLabel *lTitoloForm = nullptr;
    QPushButton *btEsci = nullptr, *btRicomincia = nullptr, *btInverti = nullptr;

private:
    QWidget *creaTestata();
    QGroupBox *creaLato(Lato &l, const QString &titolo, const char *etichetta);
    QWidget *creaComandi();
    void collega(Lato &l);
    Lato &lato(const QString &nome) { return nome == "B" ? B : A; }
    void svuotaLato(Lato &l);
    void mostraFoto(Lato &l, int n, const QString &indirizzo, const QStringList &intestazioni,
                    const QString &titoloErrore);
    static QString cella(const Lato &l, int riga);
    static std::array<bool, 3> fotoMostrate(const Lato &l);
};
