#pragma once
// The rebuild of an earlier work order's loads in a new one: the source loads on top, the loads to
// rebuild below (all of them at first), two buttons to match the readings by supply point or by
// meter serial. With several sources (one installation) the window merges them into one destination.

#include "mainwindow/loads/Carichi_Ricostruzione.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"

#include <QDialog>
#include <QList>

class QLabel;
class QProgressBar;
class QPushButton;
namespace platform {
class FlexGrid;
}

class frm_Riassegna_Carichi : public QDialog {
    Q_OBJECT
public:
    // `lavorazioni`: the selected work orders, destination first.
    explicit frm_Riassegna_Carichi(const QList<Fuzioni::RigaLavorazione> &lavorazioni, QWidget *parent = nullptr);

    // The opening checks of the selection (after their warning, false).
    static bool PuoAprire(const QList<Fuzioni::RigaLavorazione> &lavorazioni);

    void TimerApertura_Timer();
    void TrasportaTutti();
    void RIASSEGNA(const QString &campo);
    void GrigliaSorg_DblClick(int riga);
    void GrigliaDest_DblClick(int riga);

    platform::FlexGrid *GrigliaSorg = nullptr;
    platform::FlexGrid *GrigliaDest = nullptr;
    QPushButton *btTrasportaTuttiCarichi = nullptr;
    QPushButton *btRiassegna = nullptr;
    QPushButton *btRiassegnaMatricole = nullptr;
    QPushButton *btEsci = nullptr;
    QProgressBar *bar = nullptr;
    QLabel *lContatore = nullptr;

    carichi::Ricostruzione ricostruzione;

private:
    void aggiungiDest(const carichi::CaricoDaRicostruire &c);
    void aggiornaTrasporta();
    QList<carichi::CaricoDaRicostruire> sorgenti_;
    bool listeCaricate_ = false;
};
