#pragma once
// The reading editor "Edita Rilevazione": one reading at a time with its customer, meter, history,
// note codes, photos and position; the office check mark, the correction and the save, the result
// delete and the inaccessible close. The window only shows and collects: the display is composed by
// edita::ComponiVisualizzazione, the writes by the functions of Edita_Lettura_Salva/_Comandi.

#include "editor/reading/Edita_Lettura_Comandi.h"
#include "editor/reading/Edita_Lettura_Dati.h"
#include "editor/reading/Edita_Lettura_Fasce.h"
#include "editor/reading/Mappa_Gps.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/foto/Foto_Modifica.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QTimer;
class StrisciaFoto;
class TesseraFoto;
namespace platform {
class FlexGrid;
}

class frm_Edita_Lettura : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int row READ riga WRITE impostaRiga)
public:
    explicit frm_Edita_Lettura(QWidget *parent = nullptr);

    int riga() const { return row; }
    void impostaRiga(int r) { row = r; }

    // Opening: settings, switches; the first display follows from the opening timer.
    void Form_Load();
    // Shows the reading chosen (IdLetturaDaAprire, else row `row` of the main grid).
    void MOSTRA_UTENTE();
    void GRIL(int riga, int colonna, const QString &testo);
    QString GetGRIL(int riga, int colonna) const;
    // The meter's digit count as the info grid holds it now (a count typed on site counts at once).
    QString CifreContatore() const;
    void IlluminaFlagLettura(const QString &segno);
    void MOSTRA_IMG_FLAG(const QString &classe);
    void AggiornaConsumo();
    void ABILITA_SEGNALAZIONI();

    // Commands.
    void btPrec_Click();
    void btSucc_Click();
    void btEsci_Click();
    void lFlagLettura_Click(int indice);
    void ContrassegnaLettura(const QString &carattere);
    // Who set the office mark and who last saved the reading (shown on a click on the mark's line).
    QString RecuperaOperatoreDiContrassegno(const QString &lavorazione, int sequenza, const QString &record, int fase,
                                            const QString &pdr);
    void btSalva_Click();
    void btElimina_Click();
    void btChiudiInaccCart_Click();
    void lAutolettura_Click();
    void btCambiaDataLettura_Click();
    void btOpenSegn_Click(int indice);
    void btOpenSosSegn_Click();
    void btOpenPioSegn_Click();
    void btGirocontatore_Click();
    void tLettura_Validate();
    void btFoto_Click(int indice);
    // Opens, in the strip of small frames, the first frame that shows a photo.
    void Apri_Spontaeamente_Foto();
    void btGpsWeb_Click();
    // The map of the reading: its points and page for the map frame (shown when asked and the map
    // is switched on and the reading has a latitude); the older page for "Gps Web".
    void CoordinateGPSinEditaLettura(bool mostraframegps);
    void CoordinateGPSinEditaLettura_OLD_17022022_GOOGLE_MAPS(bool mostraframegps);
    void img_gps_on_Click();
    void btApriMappa_Click();                     // the frame's map page in the system browser
    void Griglia_DblClick(int riga, int colonna); // grid cell, both from 1
    void lModifiche_Click();
    void cSalva_Click();
    void cAnnulla_Click();
    void Command4_Click();
    void griglia_datirilevati_DblClick(int riga);
    void image_pdf_Click();
    void cMostraFoto_Click();
    void cMostraStorico_Click();
    // The photo panel's commands; their work is the photos area's, on the reading shown.
    void btZoom_Click();
    void lInfo_Click();
    void laltrefoto_Click();
    void MostraFotoRipassi(const QString &progressivo, qint64 seq);
    void MostraFotoPresa(const QString &valore);
    void btEliminaFotoCorrente_Click();
    void btSostituisciFoto_Click();
    void btSwitchFoto_Click();
    void btSalvaFoto_Click();
    void Command3_Click();
    void Command2_Click();
    // The quick history of the meter: gathered, painted by its column switches, widened, stepped.
    void MOSTRA_QUICK_STORICO(int appalto_id);
    void lERRQUICK(const QString &testo);
    void coloraQuickStorico();
    void griglia_quick_Click(int colonna);
    void griglia_quick_DblClick();
    void btAllargaStorico_Click();
    void CalcolaProDieStorici();
    QString RiCalcolaProdieCompleto(const QString &pdr, const QString &fornitura);
    void CommandProdie_Click();
    void NominaColonnaPdr(bool gestionePdp);
    void cFiltraContatoriConStessoPadre_Click();
    // The multi-rate panel: bands drawn from the composed reading, totals that follow the typing.
    void DISEGNA_MULTIORARIE(const edita::Visualizzazione &v);
    void AggiornaTotalizzatori();
    void btMostraLettureProduzione_Click();
    void lStoricoTriorarie_Click();                             // the band history of the meter point
    void griglia_multi_letture_DblClick(int riga, int colonna); // data rows from 1, columns from 0
    // One client's six registers, edited in their own window on the raw record.
    void RegistriEnergia();
    edita::DatiFasce datiFasce() const;
    // Extra functions of a few installations, and the surveyed tap-point pairings of one client.
    void lFunzioniExtra_Click();
    void btMappature_Click();
    void cekFiltraPresaStacco_Click();
    void btEsciMappature_Click();
    void tEsporta_Click();

    // State of the window (members of the form).
    int row = 0;
    qint64 lettura_id = 0;
    int Appalto_id = 0;
    QString Progressivo, sequenza;
    bool Vigile_Modifiche = false;
    bool Vigile_Caricamento_Form = false;
    bool esiste_campo_telelettura = false;
    bool MappaGpsAttiva = false;
    int id_foto = 0;
    QString UrlMappaContatore;
    QString IndirizzoRiquadroMappa; // the page the map frame stands for
    bool LetturaDiProduzione = false;
    QString New_campo_extra_energia; // the raw record kept when the reading was shown
    edita::Visualizzazione mostrata; // what the display composed for the reading shown

    // Controls (objectName = member name).
    platform::FlexGrid *Griglia = nullptr;
    platform::FlexGrid *Griglia_Utente = nullptr;
    platform::FlexGrid *griglia_multi_letture = nullptr;
    platform::FlexGrid *griglia_datirilevati = nullptr;
    platform::FlexGrid *griglia_quick = nullptr;
    QPushButton *btPrec = nullptr, *btSucc = nullptr, *btEsci = nullptr, *btSalva = nullptr, *btElimina = nullptr;
    QPushButton *btChiudiInaccCart = nullptr, *btGirocontatore = nullptr, *btGpsWeb = nullptr, *btApriMappa = nullptr;
    QWidget *WebBrowser1 = nullptr; // the map frame's place of the map: its points and a button
    QPushButton *btCambiaDataLettura = nullptr, *btCambiaDataSostituzione = nullptr, *btMappature = nullptr;
    QPushButton *CommandProdie = nullptr, *Command2 = nullptr, *btSwitchFoto = nullptr;
    QPushButton *btZoom = nullptr, *btEliminaFotoCorrente = nullptr, *btSostituisciFoto = nullptr;
    QPushButton *btSalvaFoto = nullptr, *Command3 = nullptr;
    QLabel *lInfo = nullptr, *laltrefoto = nullptr;
    QPushButton *btOpenSosSegn = nullptr, *btOpenPioSegn = nullptr, *image_pdf = nullptr;
    QPushButton *cSalva = nullptr, *cAnnulla = nullptr, *Command4 = nullptr;
    std::array<QPushButton *, 3> btOpenSegn{}, btCause{};
    std::array<QPushButton *, 6> btFoto{};
    std::array<QLabel *, 11> lFlagLettura{};
    std::array<QLabel *, 3> lSegn{}, lCause{};
    std::array<TesseraFoto *, 6> WebFotoMaxi{};
    // The class images beside lFlag (one shown at a time) and the icons of the kind of visit.
    std::array<QLabel *, 6> ImgFlag{};
    QLabel *imgLettura = nullptr, *imgControllo = nullptr, *img_sostituzione = nullptr, *img_multiorarie = nullptr;
    StrisciaFoto *striscia = nullptr; // photos 1 to 3 in their small frames
    QLabel *lTipoRilevazione = nullptr, *lData = nullptr, *lDataReale = nullptr, *lConsumo = nullptr, *lFlag = nullptr;
    QLabel *lExtra = nullptr, *lAutolettura = nullptr, *lModifiche = nullptr, *llegge609 = nullptr;
    QLabel *lMatricola = nullptr, *lTitoloFoto = nullptr, *img_gps_on = nullptr, *img_gps_off = nullptr;
    QLabel *lSosSegn = nullptr, *lDataSostituzione = nullptr, *lSegn1Piombatura = nullptr, *lDataPiombatura = nullptr;
    QLabel *lControllata = nullptr, *lGps = nullptr;
    QLineEdit *tOra = nullptr, *tLettura = nullptr, *tCorrettore = nullptr, *tCorretta = nullptr, *tNota = nullptr;
    QLineEdit *tSosMatricola_old = nullptr, *tSosLettura_Old = nullptr, *tSosMatricola_New = nullptr;
    QLineEdit *tSosLettura_New = nullptr, *tSosNota = nullptr, *tOraSostituzione = nullptr;
    QLineEdit *tLetturaPiombatura = nullptr, *tOraPiombatura = nullptr, *tNotaLettPiombatura = nullptr;
    QLineEdit *tNotaUbicazione = nullptr, *tNotaValidazione = nullptr, *tmultiData = nullptr, *tMultiOra = nullptr;
    QCheckBox *cSValidazione = nullptr, *ckValidazione = nullptr, *cMostraFoto = nullptr, *cMostraStorico = nullptr;
    QGroupBox *fSostituzione = nullptr, *fPiombature = nullptr, *fMultiletture = nullptr, *fGps = nullptr;
    QGroupBox *frDatiRilevati = nullptr, *fFoto = nullptr, *fMultiorarie = nullptr;
    // Band boxes (current values) and labels (previous values), by register.
    QLineEdit *tA1 = nullptr, *tA2 = nullptr, *tA3 = nullptr, *tAT = nullptr, *tR1 = nullptr, *tR2 = nullptr;
    QLineEdit *tR3 = nullptr, *tRT = nullptr, *tP1 = nullptr, *tP2 = nullptr, *tP3 = nullptr, *tPT = nullptr;
    QLineEdit *tProd1 = nullptr, *tProd2 = nullptr, *tProd3 = nullptr, *tProdT = nullptr;
    QLabel *lA1 = nullptr, *lA2 = nullptr, *lA3 = nullptr, *lAT = nullptr, *lR1 = nullptr, *lR2 = nullptr;
    QLabel *lR3 = nullptr, *lRT = nullptr, *lP1 = nullptr, *lP2 = nullptr, *lP3 = nullptr, *lPT = nullptr;
    QLabel *lProd1 = nullptr, *lProd2 = nullptr, *lProd3 = nullptr, *lProdT = nullptr;
    QPushButton *btMostraLettureProduzione = nullptr, *lStoricoTriorarie = nullptr;
    QLabel *lFunzioniExtra = nullptr;
    QLabel *lErroreQuick = nullptr;
    QCheckBox *cFiltraContatoriConStessoPadre = nullptr;
    QString MemPdrFiglio; // the pdr of the reading shown when the same-parent filter was applied
    QPushButton *btAllargaStorico = nullptr;
    // The mappings panel.
    QGroupBox *frMappature = nullptr;
    QLabel *Label57 = nullptr, *lCodicePresa = nullptr, *Label56 = nullptr;
    QLineEdit *tPresaDaPruv = nullptr, *tStaccoDaPruv = nullptr;
    QCheckBox *cekFiltraPresaStacco = nullptr;
    platform::FlexGrid *griglia_mappature = nullptr;
    QPushButton *tEsporta = nullptr, *btEsciMappature = nullptr;
    QTimer *TimerApertura = nullptr;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void costruisci();
    // Runs the extra function an entry names (from "Funz. Extra" or the meter-place list).
    void eseguiFunzioneExtra(const QString &scelta);
    // One builder per frame of the window, in the order they stand; then the signals.
    QLayout *creaBarra();
    QLayout *creaCentro();
    QWidget *creaGriglia();
    QGroupBox *creaFoto();
    QGroupBox *creaPosizione();
    QLayout *creaComandiGps();
    QLayout *creaSotto();
    QLayout *creaLettura();
    QLayout *creaPannelli();
    QGroupBox *creaSostituzione();
    QGroupBox *creaPiombatura();
    QGroupBox *creaMultiletture();
    QGroupBox *creaDatiRilevati();
    QLayout *creaComandi();
    void collega();
    void mostra(const edita::Visualizzazione &v);
    void caricaFoto(const edita::Visualizzazione &v);
    QLayout *creaComandiFoto(QWidget *genitore);
    foto::LetturaFoto letturaFoto() const;
    foto::SlotOccupati slotOccupati() const;
    void apriVisore(QObject *visore);
    void scaricaFoto(int tessera, const QString &indirizzo, const QStringList &intestazioni);
    // A photo into its tile, and photos 1 to 3 into their small frames too.
    void mostraTessera(int tessera, const foto::Contenuto &c);
    void aggiornaSalva();
    // MOSTRA_UTENTE; `dopoIlLavoro` once the window stored something (a save, a delete, a check mark),
    // so that a failed read of the reading asks nobody to repeat the stored work.
    void mostraUtente(bool dopoIlLavoro);
    // The reading `row` has moved to, as one window action.
    void mostraSpostata();
    // False, and the user told, when the reading shown belongs to an archived work order.
    bool scrivibile();
    bool tastiera(QObject *destinatario, QKeyEvent *e);
    edita::LetturaMostrata lettura() const;
    QGroupBox *creaMultiorarie();
    QGroupBox *creaMappature();
    QLayout *creaStorico();
    QString valoreDiEtichetta(const QString &etichetta) const; // the value beside a caption of the grid
    void presa(int riga, int colonna, const QString &vecchio); // the tap-point cell
    QList<edita::PuntoGps> puntiMappa() const;                 // the map's points from the grid
    edita::Griglia grigliaMostrata() const;                    // the information grid as it stands on screen
    QLineEdit *casella(int registro) const;
    QLabel *etichettaFascia(int registro) const;
    std::array<QLabel *, 16> didascalieFasce_{};
    std::array<QWidget *, 16> riquadriFasce_{};
    QWidget *rigaProduzione_ = nullptr;
    QStackedLayout *pilaFoto_ = nullptr;
    bool shownOnce_ = false;
    int generazioneFoto_ = 0; // one per display: photos that arrive for an earlier one are dropped
};
