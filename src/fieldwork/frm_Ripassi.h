#pragma once
// The revisit window of the open work order: its readings to revisit ('X') or in revisit ('R')
// grouped in a grid, the marking of readings from a PDR list or from the law-117 attempts, and the
// analysis of what an undo could recover.

#include "fieldwork/revisits/Ripassi_Selezione.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
namespace main_prg {
class CorsaUnMessaggio;
}
namespace platform {
class FlexGrid;
}

class frm_Ripassi : public QDialog {
    Q_OBJECT
public:
    explicit frm_Ripassi(QWidget *parent = nullptr);

    // With no reading marked for a revisit (X) or in revisit (R) and no law-117 marking to offer,
    // the window would show an empty grid: it is not opened, and the box says so.
    static bool ControllaApertura();

    void TimerApertura_Timer();
    void RinfrescaGriglia();
    void AggiornaComboLetturisti();
    bool GeneraQuery();
    void cFiltro_Click(int indice);
    void btRaggruppa_Click(int indice);
    void btCalendarioIn_Click();
    void btCalendarioOut_Click();
    void btContrassegnaDaListaPDR_Click();
    void btContrassegnaPDRDaLavorazione_Click();
    void btAnalisi_Click();
    void btAssegnaRipassi_Click();
    void btDisassegnaRipassi_Click();

    QString filtro = "X";
    int Raggruppa = -1;
    QString Lavorazioni;
    campo::CondizioneRipassi QueryDisassegna;

    QLabel *Label15_0 = nullptr, *lBar = nullptr, *lblinfo = nullptr, *lDataIn = nullptr, *lDataOut = nullptr,
           *Label5 = nullptr, *lAnalisi = nullptr;
    QPushButton *btEsci = nullptr, *btContrassegnaDaListaPDR = nullptr, *btContrassegnaPDRDaLavorazione = nullptr,
                *btCalendarioIn = nullptr, *btCalendarioOut = nullptr, *btAssegnaRipassi = nullptr,
                *btAnalisi = nullptr, *btDisassegnaRipassi = nullptr;
    std::array<QPushButton *, 2> cFiltro{};
    std::array<QPushButton *, 5> btRaggruppa{};
    QProgressBar *bar = nullptr;
    platform::FlexGrid *Griglia = nullptr;
    QFrame *fAssegna = nullptr, *fDisassegna = nullptr;
    QComboBox *cLetturisti = nullptr;
    QLineEdit *tDescCarico = nullptr;
    QTimer *TimerApertura = nullptr;

protected:
    // The opening work starts once the window shows: an opening check refused before that leaves
    // the window made and never shown, with nothing of it run.
    void showEvent(QShowEvent *event) override;

private:
    bool aperta_ = false;
    QWidget *creaComandi();
    QWidget *creaFiltri();
    QWidget *creaGriglia();
    QFrame *creaAssegna();
    QFrame *creaDisassegna();
    void collega();
    void info(const QString &testo);
    void mostraFiltro();
    void mostraRaggruppa();
    bool nessunaGiaContrassegnata(const std::function<void(int)> &trovate = {});
    // The marking of a list of pdr: the readings marked, and the pdr whose statement failed.
    struct Contrassegno {
        int totale = 0;
        QStringList rifiutati;
    };
    // False when the statement failed (the pdr is listed as refused, not as one without readings).
    bool contrassegna(const QString &pdr, Contrassegno &c);
    void concludiContrassegno(const Contrassegno &c, int righe, const main_prg::CorsaUnMessaggio &corsa);
    void scegliData(QLabel *etichetta);
    QList<campo::RigaRipassi> righeSelezionate() const;
};
