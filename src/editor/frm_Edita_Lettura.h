#pragma once
// The reading editor "Edita Rilevazione": one reading at a time with its customer, meter, history,
// note codes, photos and position; the office check mark, the correction and the save, the result
// delete and the inaccessible close. The window only shows and collects: the display is composed by
// edita::ComponiVisualizzazione, the writes by the functions of Edita_Lettura_Salva/_Comandi.

#include "editor/Edita_Lettura_Comandi.h"
#include "editor/Edita_Lettura_Dati.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QTimer;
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
    void btGpsWeb_Click();
    void Griglia_DblClick(int riga, int colonna); // grid cell, both from 1
    void lModifiche_Click();
    void cSalva_Click();
    void cAnnulla_Click();
    void Command4_Click();
    void griglia_datirilevati_DblClick(int riga);
    void image_pdf_Click();
    void cMostraFoto_Click();
    void cMostraStorico_Click();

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
    edita::Visualizzazione mostrata; // what the display composed for the reading shown

    // Controls (objectName = member name).
    platform::FlexGrid *Griglia = nullptr;
    platform::FlexGrid *Griglia_Utente = nullptr;
    platform::FlexGrid *griglia_multi_letture = nullptr;
    platform::FlexGrid *griglia_datirilevati = nullptr;
    platform::FlexGrid *griglia_quick = nullptr;
    QPushButton *btPrec = nullptr, *btSucc = nullptr, *btEsci = nullptr, *btSalva = nullptr, *btElimina = nullptr;
    QPushButton *btChiudiInaccCart = nullptr, *btGirocontatore = nullptr, *btGpsWeb = nullptr;
    QPushButton *btCambiaDataLettura = nullptr, *btCambiaDataSostituzione = nullptr, *btMappature = nullptr;
    QPushButton *CommandProdie = nullptr, *Command2 = nullptr, *btSwitchFoto = nullptr;
    QPushButton *btOpenSosSegn = nullptr, *btOpenPioSegn = nullptr, *image_pdf = nullptr;
    QPushButton *cSalva = nullptr, *cAnnulla = nullptr, *Command4 = nullptr;
    std::array<QPushButton *, 3> btOpenSegn{}, btCause{};
    std::array<QPushButton *, 6> btFoto{};
    std::array<QLabel *, 11> lFlagLettura{};
    std::array<QLabel *, 3> lSegn{}, lCause{};
    std::array<TesseraFoto *, 6> WebFotoMaxi{};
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
    QGroupBox *frDatiRilevati = nullptr, *fFoto = nullptr;
    QTimer *TimerApertura = nullptr;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void costruisci();
    void mostra(const edita::Visualizzazione &v);
    void caricaFoto(const edita::Visualizzazione &v);
    void aggiornaSalva();
    bool tastiera(QObject *destinatario, QKeyEvent *e);
    edita::LetturaMostrata lettura() const;
    QStackedLayout *pilaFoto_ = nullptr;
    bool shownOnce_ = false;
};
