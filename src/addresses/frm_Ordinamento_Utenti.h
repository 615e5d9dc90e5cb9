#pragma once
// The street-order windows: by municipality and locality (frm_Ordinamento_Utenti) and by zone and
// book (frm_Ordinamento_Utenti_da_zonalibro). One class; the kind decides names, texts and places.

#include "addresses/Ordinamento_Aree.h"

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
namespace platform {
class FlexGrid;
}

class frm_Ordinamento_Utenti : public QDialog {
    Q_OBJECT
public:
    explicit frm_Ordinamento_Utenti(ordinamento::Finestra tipo, QWidget *parent = nullptr);
    ~frm_Ordinamento_Utenti() override;

    // The opening sequence of the first timer tick.
    void TimerApertura_Timer();
    void CaricaGrigliaAree();
    void GrigliaAree_Click(int riga);
    void GrigliaAree_DblClick();
    void btApri_Click();
    void Command5_Click();
    void btEsci_Click();
    void MostraVie(bool ordinate, const QString &filtroSx, int rigaDaMostrare);
    // Both lists of streets read again after a stored change.
    void rileggiVie(int rigaOrdinate, const QString &filtroSx, int rigaDisordinate);
    void azzeraTagliaIncolla();
    void btCerca_Click();
    void CercaVia(bool avanti);
    void btCercaSx_Click();
    void btAnnullaSx_Click();
    void reject() override; // Escape asks as the exit button does
    void btMultiSposta_Click();
    void btIncastra_Click();
    void btSalva_Click();
    // A press on the ordered list: button 1 left, 2 right; shift 0 none, 1 Shift, 2 Ctrl.
    void GrigliaOrd_MouseDown(int bottone, int shift);
    void TagliaIncolla();
    // Action 1 puts the current street of the left list into the order, 2 takes the current one of
    // the ordered list out; 3 and 4 choose among its house numbers.
    void SpostaCivici(platform::FlexGrid *lista, int azione);
    void btSpostaSxDx_Click();
    void GrigliaDis_MouseDown(int bottone);
    void DigitaIndice();
    // Actions 3 and 4: the house-number dialog on the current street of the left or right list.
    void ScegliCivici(bool ordina, int riga);
    // Zone/book window: the ordered street's zone, book and page, and its instruction sequence.
    void btCambioLibroEPagina_Click();
    void CaricaProgressivi();
    void btSpostaGiu_Click();
    void btSpostSu_Click();
    void grigliaProgressivi_DblClick();
    void btApplicaNuovoOrdinamentoProgressivi_Click();

    QFrame *Frame2 = nullptr;
    QLabel *Label15_0 = nullptr;
    QProgressBar *bar = nullptr;
    QPushButton *btSalva = nullptr, *btEsci = nullptr, *btApri = nullptr, *Command5 = nullptr, *btIncastra = nullptr;
    QPushButton *btCercaSx = nullptr, *btAnnullaSx = nullptr, *btSpostaSxDx = nullptr, *btMultiSposta = nullptr;
    QPushButton *btCercaPrev = nullptr, *btCerca = nullptr, *btCercaProx = nullptr;
    QLineEdit *tCercaSx = nullptr, *tCerca = nullptr;
    platform::FlexGrid *GrigliaAree = nullptr, *GrigliaDis = nullptr, *GrigliaOrd = nullptr;
    // Zone/book window only.
    QPushButton *btCambioLibroEPagina = nullptr, *btApplicaNuovoOrdinamentoProgressivi = nullptr;
    QPushButton *btSpostaGiu = nullptr, *btSpostSu = nullptr;
    platform::FlexGrid *grigliaProgressivi = nullptr;
    QTimer *TimerApertura = nullptr;

    ordinamento::Filtro Filtro; // of the last "APRI"
    bool VigileModifiche = false;
    QString viaCerca;
    int indCerca = 0;
    int RigaTaglia = 0, RigaIncolla = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QFrame *creaStriscia();
    void creaAree();
    void creaListe();
    void collega();
    void creaProgressivi();
    void collegaProgressivi();
    void spostaProgressivo(bool giu);
    ordinamento::Finestra tipo_;
    bool tabellaPresa_ = false;
    qint64 indiceProgressivi_ = 0; // street index of the instruction list
};
