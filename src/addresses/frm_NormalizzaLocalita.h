#pragma once
// The normalisation of the open work order's localities and then of its addresses: the spellings
// no entry knows, the canonical entries and their children, side by side for each, and the three
// steps that map and write them into the readings.

#include "addresses/Normalizzazione_Conferma.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
namespace platform {
class FlexGrid;
}

class frm_NormalizzaLocalita : public QDialog {
    Q_OBJECT
public:
    explicit frm_NormalizzaLocalita(QWidget *parent = nullptr);

    // Lists and steps.
    void TimerApertura_Timer();
    void RinfrescaIndirizzi();
    void cNormalizzaLavorazione_Click();
    void cNormalizzaIndirizzi_Click();
    void cSalvaNormalizzazioneIndirizzi_Click();
    // Final mapping and its confirmation.
    bool PopolaGrigliaAbbinamentiLocalitaNormalizzate();
    bool PopolaGrigliaAbbinamentiIndirizziNormalizzati();
    void cConfermaNormalizzazioneLocalita_Click();
    void cConfermaNormalizzazioneIndirizzi_Click();
    // Client spellings and canonical entries.
    void MOSTRA_FIGLI(const QString &padre);
    void MOSTRA_INDIRIZZI_FIGLI(const QString &padre);
    void Griglia_DblClick();
    void grigliaIndirizzi_DblClick();
    void cNormalizzazioneMultiplaDirettaLocalita_Click();
    void CNormalizzazioneMultiplaIndirizziDiretta_Click();
    void GrigliaF_DblClick();
    void grigliaIndirizziF_DblClick();
    void grigliaN_Click();
    void grigliaIndirizziN_Click();
    void grigliaN_DblClick();
    void grigliaIndirizziN_DblClick();
    void grigliaN_MouseDown(int bottone);
    void cCreazioneLocalitaFittizia_Click();
    void cCreaIndirizzoFittizioNormalizzato_Click();
    void cCancellazioneLocalitaNormalizzata_Click();
    void ccancellaIndirizzoFittizioNormalizzato_Click();

    QGroupBox *fNormalizzazioneLocalita = nullptr, *fNormalizzazioneIndirizzi = nullptr;
    QGroupBox *fAbbinamentiDefinitivi = nullptr, *fAbbinamentiIndirizziDefinitivi = nullptr;
    platform::FlexGrid *Griglia = nullptr, *grigliaN = nullptr, *GrigliaF = nullptr;
    platform::FlexGrid *grigliaIndirizzi = nullptr, *grigliaIndirizziN = nullptr, *grigliaIndirizziF = nullptr;
    platform::FlexGrid *grigliaLocalitaNormalizzate = nullptr, *grigliaIndirizziNormalizzati = nullptr;
    QLineEdit *tFiltroLocalitaNormalizzate = nullptr, *tFiltroIndirizziSconosciuti = nullptr,
              *tFiltroIndirizziNormalizzati = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr,
                *Command6 = nullptr;
    QPushButton *cNormalizzaLavorazione = nullptr, *cNormalizzaIndirizzi = nullptr,
                *cSalvaNormalizzazioneIndirizzi = nullptr;
    QPushButton *cNormalizzazioneMultiplaDirettaLocalita = nullptr, *cCreazioneLocalitaFittizia = nullptr,
                *cCancellazioneLocalitaNormalizzata = nullptr;
    QPushButton *CNormalizzazioneMultiplaIndirizziDiretta = nullptr, *cCreaIndirizzoFittizioNormalizzato = nullptr,
                *ccancellaIndirizzoFittizioNormalizzato = nullptr;
    QPushButton *cConfermaNormalizzazioneLocalita = nullptr, *cAnnullaNormalizzazioneLocalita = nullptr,
                *cConfermaNormalizzazioneIndirizzi = nullptr, *cAnnullaNormalizzazioneIndirizzi = nullptr;
    QProgressBar *bar = nullptr, *bar2 = nullptr;
    QLabel *lTitolo = nullptr;
    QTimer *TimerApertura = nullptr;
    QString PadreClick, PadreIndirizzoClick;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    using Lato = normalizzazione::Lato;
    // The grids and the selected entry of one side.
    struct Pannello {
        platform::FlexGrid *sconosciute, *normalizzate, *figlie;
        QString *padreClick;
    };
    Pannello pannello(Lato lato);

    QGroupBox *creaRicercheLocalita();
    QGroupBox *creaRicercheIndirizzi();
    void creaListe(QWidget *f, Lato lato, int y);
    QGroupBox *creaAbbinamenti(Lato lato);
    QGroupBox *creaAttivita();
    void collega();
    void collegaGestione();

    // False when the list could not be read (told): an empty list then says nothing of the spellings.
    bool caricaNonRiconosciute(Lato lato, const QString &filtro);
    void caricaCanoniche(Lato lato, const QString &filtro);
    void mostraFiglie(Lato lato, const QString &padre);
    void ricarica(Lato lato);
    // The localities' grids as the window opens on them.
    void caricaLocalita();
    bool dopoIlLavoro_ = false; // the next reload follows stored work
    bool localitaFatte();
    bool popolaAbbinamenti(Lato lato);
    void conferma(Lato lato);
    // Shows a refusal (titled with the program when the logic names no title); its ok.
    static bool mostra(const esiti::Esito &e);

    normalizzazione::Voce voce(Lato lato, platform::FlexGrid *g, int riga) const;
    void diretta(Lato lato);
    void multipla(Lato lato);
    void staccaFiglia(Lato lato);
    void clickCanonica(Lato lato);
    void doppioClickCanonica(Lato lato);
    void crea(Lato lato);
    void cancella(Lato lato);

    QVector<normalizzazione::Abbinamento> abbinamentiLocalita_, abbinamentiIndirizzi_;
};
