#pragma once
// Whole-address variants sorted by hand: the variants not recognised, the canonical addresses and
// their children, in three grids; double-clicks and the right button move rows between them.

#include "addresses/Anagrafiche_Normalizzate.h"

#include <QDialog>

class QPushButton;
class QTimer;
namespace platform {
class FlexGrid;
}

class frm_UniformaAnagrafiche : public QDialog {
    Q_OBJECT
public:
    explicit frm_UniformaAnagrafiche(QWidget *parent = nullptr);

    void TimerApertura_Timer();
    void MOSTRA_FIGLI(qint64 padre);
    void Griglia_DblClick();
    void grigliaN_Click();
    void grigliaN_DblClick();
    void grigliaN_MouseDown(int bottone);
    void GrigliaF_DblClick();
    void btReset_Click();

    platform::FlexGrid *Griglia = nullptr, *grigliaN = nullptr, *GrigliaF = nullptr;
    QPushButton *btReset = nullptr, *btRefresh = nullptr, *btEsci = nullptr;
    QTimer *TimerApertura = nullptr;
    QString PadreClick;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void creaBarra();
    platform::FlexGrid *creaSezione(const char *numero, const QString &titolo, const QColor &colore, const char *nome,
                                    int y, int altezza, bool figli);
    void collega();
    void carica(platform::FlexGrid *g, anagrafiche::Lista lista, qint64 padre);
    void ricarica();
    // ricarica after a stored change.
    void rileggi();
    qint64 id(platform::FlexGrid *g, int riga) const;
    QString indirizzo(platform::FlexGrid *g, int riga) const;
};
