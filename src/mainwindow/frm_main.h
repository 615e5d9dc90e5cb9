#pragma once
// The program's main window: the start of the program and the home of the work-order, file, load
// and readings panels. Its procedures are spread over topic files: frm_main.cpp (layout, menus),
// frm_main_Avvio.cpp (start, rights, timers, commands that open other windows),
// frm_main_Lavorazioni.cpp (work orders), frm_main_Carichi.cpp (files and loads),
// frm_main_Letture.cpp (readings grid, views, filters, schemas) and frm_main_Servizi.cpp (the load
// building and delivery commands of the later work).

#include "mainwindow/Controlli_Servizio.h"
#include "mainwindow/Lavorazioni.h"
#include "mainwindow/grid/Letture_Filtri.h"
#include "platform/Outcome.h"
#include "startup/main_prg_Schemi.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace platform {
class FlexGrid;
}
namespace main_prg {
class CorsaUnMessaggio;
}
namespace mainwindow {
class GrigliaPaginata;
}

class frm_main : public QMainWindow {
    Q_OBJECT
public:
    explicit frm_main(QWidget *parent = nullptr);
    ~frm_main() override;

    // The main window in use (the program has one); nullptr before it exists.
    static frm_main *Istanza();

    // The active colour of the view buttons and toggles: RGB(156, 213, 250).
    static QColor ColoreAttivo();

    // Start.
    void Form_Initialize();
    void Form_Load();
    void PARTENZA_DEL_SISTEMA();
    void timer_apertura_Timer();
    void SET_ABILITA();
    void RESIZE_GRIGLIE();
    void Form_Unload();
    struct ComandoFlag; // an on/off mark of the work-order list (archived, invoiced)
    // Ends the program: closes its windows and leaves the event loop. Tests replace it.
    static inline std::function<void()> TerminaProgramma;
    // Shows the splash window, which runs the start-up phases; true when the program goes on.
    // Tests replace it.
    static inline std::function<bool(QWidget *)> Autostart;

    // Work-order panel.
    void APRI_LISTA_LAVORAZIONI(const QString &filtroEnte, const QString &ordine, const QString &filtroStato);
    // "Aggiorna lista" (F6): the list again, its counters counted from the readings, as the terminals
    // and the other workstations left them.
    void AggiornaListaLavorazioni();
    void APRI_LAVORAZIONE();
    void Griglia_Lav_DblClick();
    void ApriLavorazioneDaRiga(int riga);
    void menu_archivia_lavorazione_Click();
    void menu_fattura_lavorazione_Click();
    void menu_elimina_lavorazione_Click();
    void menu_cambia_date_lavorazione_Click();
    void btOut_Click();
    void btCensimenti_Click();
    void btRipassi_Click();
    void btOrdinamento_Click();
    void btOrdinaVieDaZonaLibro_Click();
    void BtStradario_Click();
    void btRimettiaLetAUTOLETTUREaSpe_Click();
    void menu_aggiungi_nuova_utenza_Click();
    void menu_cancella_utenza_Click();
    void menu_duplica_lavorazione_Click();
    void menu_altre_funzioni_Click();
    // Closing the untreated readings of the selected work orders, files or loads, one command per mode.
    void ChiudiNonTrattate();                     // every accessibility, states NUL to CAR
    void ChiudiNonTrattateLibere();               // every accessibility, state NUL
    void ChiudiNonTrattateNonAccessibili();       // accessibility N or P, states NUL to CAR
    void ChiudiNonTrattateNonAccessibiliLibere(); // accessibility N or P, state NUL

    // File and load panels.
    bool ApriListaFile();
    void APRI_CARICHI(bool AggiornaConteggi);
    void REFRESH_CONTEGGI_CARICHI();
    void btFiltraFile_Click();
    void btTogliFiltroFile_Click();

    // Readings panel.
    void btFiltra_Click();
    // The editor's same-parent filter: readings of the parent meter, the sub-meter's row current.
    int FiltraStessoPadre(const QString &padre, const QString &pdrFiglio);
    void btAzzeraFiltri_Click();
    void btTipoGriglia_Click(int indice);
    void btAcc_Click(int indice);
    void btSegnalazioni_Click();
    void btAllarmi_Click();
    void Griglia_DblClick(int riga);
    // The office check mark ("L" clears it) on the readings selected in the grid.
    void ContrassegnaLetture(const QString &segno);
    void VaiAPagina(int pagina);
    void btPaginaPrima_Click();
    void btPaginaPrecedente_Click();
    void btPaginaSuccessiva_Click();
    void btPaginaUltima_Click();
    // Schemas of the readings grid.
    void menu_schema_Click(int k);
    void btSchema_Click(int indice);
    void menu_personalizza_griglia_Click();
    static void ApplicaMenuSchemi(const QVector<main_prg::SchemaGriglia> &schemi);
    // Any grid of the window into a spreadsheet chosen by the operator; the readings grids give
    // every row of their query, not only the page shown.
    void menu_salva_griglia_excel_Click();
    bool SalvaGrigliaInExcel(QWidget *griglia, const QString &percorso, QString *errore = nullptr);

    // Commands that open the windows of other areas.
    void RefreshSistema_Click();
    void CambiaSede_Click();
    void COnfigurazione_Click();
    void ConfiguraTracciati_Click();
    void menu_config_appalti_Click();
    void ModificaSegnalazioni_Click();
    void menu_gestione_letturisti_Click();
    void Image3_Click();
    void CredenzialiAccessoZUX4_Click();
    void menu_funzioni_speciali_Click();
    void funzioni_di_servizio_Click();
    void Menu_Query_Click();
    void MostraImportazione();
    void cChiudi_Click();

    // Timers (their work comes with the client deliveries and photo checks).
    void Timer_verifica_foto_Timer();
    void Timer_verifica_ocr_Timer();
    void Timer_Produzione_Spontanea_File_Letture_Timer();

    // Load building and reading-state commands (frm_main_Carichi_Comandi.cpp).
    // `corsa`: the run of a command that made the load first (the new-load commands), whose closing
    // also tells what failed before the reservation; without one the reservation is a run of its own.
    bool RISERVA_LETTURE_A_UN_LETTURISTA(const QString &Carico, const QString &terminale, const QString &Source,
                                         const main_prg::CorsaUnMessaggio *corsa = nullptr);
    void INSERISCI_FILE_IN_CARICO_SELEZIONATO(const main_prg::CorsaUnMessaggio *corsa = nullptr);
    void INSERISCI_RECORD_IN_CARICO_SELEZIONATO(const main_prg::CorsaUnMessaggio *corsa = nullptr);
    // The readings of the loads `ids` in `statoOld` put in `statoNew`; the release report.
    // With `registra` the users' log of the change is left to it, for the caller to call once its
    // work is committed.
    QString ASSEGNA_LETTURE_DA_CARICHI(const QStringList &ids, const QString &statoOld, const QString &statoNew,
                                       std::function<void()> *registra = nullptr);
    QString ESCLUDI_LETTURE_DAI_CARICHI(const QString &stati);
    void Esclusione_Letture_da_Griglie(int scopo);
    void btInserisciFileInCaricoSelezionato_Click();
    void btInserisciFileInNuovoCarico_Click();
    void btInserisciRecordInCaricoSelezionato_Click();
    void btInserisciRecordInNuovoCarico_Click();
    void btAssegna_Click();
    void btMettiDaAssAdRis_Click();
    void btRiassegnaCaricate_Click();
    void btEscludiLettureALLDaiCarichi_Click();
    void btEscludiLettureASSDaiCarichi_Click();
    void btEscludiLettureALLDalleGriglie_Click();
    void btEscludiLettureASSDalleGriglie_Click();
    void btEliminaCarico_Click();
    void btCambiaLetturista_Click();
    void btAssegnaUtenzeLavorazione_Click();
    void btRiassegnaLavorazione_Click();
    void btCambiaTerminaleDaDescCarico_Click();
    void btRiassegnaCarichi_Click();
    // The refresh after a load command: work-order counters, work-order list, readings grid, file
    // and load panels. False when the counters could not be recounted (they are at the next start).
    platform::Outcome AggiornaDopoComandoCarichi();
    void btCambiaScadenza_Click();
    void btAppuntamento_Click();
    void btGps_Click();
    void btKM_Click();
    void menu_avvisi_Click();
    void menu_cambia_preavvisi_letture_Click();
    void menu_annulla_preavvisi_letture_Click();
    int PRODUZIONE_FILE_LETTURE_BRUV();
    void MostraFotoDiretta(int indice);
    // Lines of the notice check of the opened work order (" PREAVVISO MANCANTE -> Carico: ...").
    QStringList VerificaPreavvisiMancanti();

    // Client deliveries, GPS and photo checks (frm_main_Avvisi.cpp, frm_main_Gps.cpp,
    // frm_main_Controlli.cpp, frm_main_Consegne.cpp, frm_main_Riparazioni.cpp).
    void cChiudiPreavvisi_Click(); // the "Chiudi" of the missing-notice frame
    void menu_report_esiti_preavvisi_avvisi_Click();
    void mostraposizioneGpsMultipla();
    void CaricaDistanzeKilometriche();
    void cKmSalva_Click();
    void cKmEsci_Click();
    void lFoto_DblClick();
    void lOCR_Click();
    void VerificaProcessoOcr();
    void btFotoOrr_Click();
    void btFotoVer_Click();
    void ContaFoto();
    void CONTRASSEGNA_LETTURE_BRUV_DA_SPEDIRE();
    void menu_export_esito_tentativi_Click();
    void menu_export_non_letti_da_12_mesi_Click();
    void btCambiaData1_Click();
    void btCambiaData2_Click();
    void Command20_Click();
    void Command60_Click();
    void btWeb_Click();
    void INVIO_LETTURE_AL_SITO_FOTOLETTURE(const QString &progressivo);
    void menu_nuova_sostituzione_Click();
    void acquisisci_letture_walkby_Click();
    void menu_recupero_autoletture_Click();
    void ConteggiLetturisti();
    void TRAVASA_LETTURE_TRA_LAVORAZIONI();
    void Command1_Click();
    void RigneraTrasportoDati();
    void RicalcolaLimitiLettura();
    void GeolocalizzaLettureSenzaCoordinate();
    void RinumeraLibri();
    void RinominaSerieDiFile();
    void SpostaFotoDaRispedire();
    void RiapriLettureConCoordinateXls();
    void LeggiFileOdl();
    void ApriSettaggiScansioni();
    void MostraLetturisti();
    void AlternaSettoreLavorazioniFile();
    void FiltraPerSegnalazioni();
    void NascondiLavorazioni();
    void AssegnaUtenzeLavorazioni();
    void NuovoCaricoLavorazione();
    void RinfrescaConteggiCarichi();
    QFrame *frKm = nullptr;
    platform::FlexGrid *grdKm = nullptr;
    QPushButton *cKmSalva = nullptr;
    QPushButton *cKmEsci = nullptr;
    QFrame *frmFotomancanti = nullptr;
    QLabel *ltitolofrm = nullptr;
    QLabel *lstatofrm = nullptr;
    QFrame *frmExportEsitoTentativi = nullptr;
    QComboBox *cEnteSombrel = nullptr;
    QLabel *lDataExport1 = nullptr;
    QLabel *lDataExport2 = nullptr;
    platform::FlexGrid *griglia_esitisombrel = nullptr;
    QPushButton *btWeb = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cChiudiPreavvisi = nullptr;
    int verifica_foto = 0;
    bool modoNonLetti_ = false;          // the extract frame's mode: not read for 12 months
    bool produzioneBruvInCorso_ = false; // a file run never starts while another one is under way

    // Current view of the readings panel: 0 readings, 1..9 grouped views, 10 whole work order.
    int Tipo_Griglia = 0;
    // Program-made filters of the readings grid: files, note codes, alarms.
    QString qFile;
    QString qSegn;
    QString qAllarmi;
    // 0 balanced, 1 work-order list, 2 imported files, 3 loads.
    int SettoreSelezionato = 0;
    int contatore_ocr = 0;
    int contatore_foto = 0;
    // The filters of the readings grid as the controls hold them.
    letture::Filtri FiltriCorrenti() const;

    // Timers.
    QTimer *timer_apertura = nullptr;
    QTimer *Timer_verifica_foto = nullptr;
    QTimer *Timer_verifica_ocr = nullptr;
    QTimer *Timer_Produzione_Spontanea_File_Letture = nullptr;

    // Grids.
    platform::FlexGrid *Griglia_Lav = nullptr;
    platform::FlexGrid *Griglia_File = nullptr;
    platform::FlexGrid *Griglia_Totali_File = nullptr;
    platform::FlexGrid *Griglia_Carichi = nullptr;
    mainwindow::GrigliaPaginata *Griglia = nullptr;
    mainwindow::GrigliaPaginata *Griglia_Indirizzi = nullptr;
    platform::FlexGrid *griglia_file_recente = nullptr;
    platform::FlexGrid *griglia_file_recente2 = nullptr;
    platform::FlexGrid *griglia_excel = nullptr;
    mainwindow::ListaFile File1;
    mainwindow::DialogoFile Dialog;

    // Progress.
    QProgressBar *bar = nullptr;
    QLabel *lBar = nullptr;

    // Readings panel controls.
    QComboBox *cStato = nullptr;
    QComboBox *cOrdine = nullptr;
    QComboBox *cData = nullptr;
    QComboBox *cCampiFiltro = nullptr;
    QComboBox *cUguale = nullptr;
    QComboBox *cRighePagina = nullptr;
    QLineEdit *tCampoFiltro = nullptr;
    QLineEdit *tProvincia = nullptr;
    QLineEdit *tCap = nullptr;
    QLineEdit *tComune = nullptr;
    QLineEdit *tLocalita = nullptr;
    QLineEdit *tIndirizzo = nullptr;
    QLineEdit *tPdr = nullptr;
    QLineEdit *tCodiceUtente = nullptr;
    QLineEdit *tMatricola = nullptr;
    QPushButton *btFiltra = nullptr;
    QPushButton *btAzzeraFiltri = nullptr;
    QPushButton *btSegnalazioni = nullptr;
    QPushButton *btAllarmi = nullptr;
    std::array<QPushButton *, 10> btTipoGriglia{};
    std::array<QPushButton *, 3> btAcc{};
    QPushButton *btPaginaPrima = nullptr;
    QPushButton *btPaginaPrecedente = nullptr;
    QPushButton *btPaginaSuccessiva = nullptr;
    QPushButton *btPaginaUltima = nullptr;
    QLabel *lPagina = nullptr;
    QLabel *lTotaleLetture = nullptr;
    QLabel *lUtentiSelezionati = nullptr;
    QLabel *lRigaCorrente = nullptr;
    QLabel *lLavorazioneAperta = nullptr;
    QStackedWidget *pannelloGriglie = nullptr;
    QFrame *frmPreavvismancanti = nullptr;
    QPlainTextEdit *tPreavvismancanti609 = nullptr;
    QLabel *lavvisopreavvisimancanti = nullptr;

    // Command buttons.
    QPushButton *btIn = nullptr;
    QPushButton *btOut = nullptr;
    QPushButton *Image3 = nullptr;
    QPushButton *btCensimenti = nullptr;
    QPushButton *btRipassi = nullptr;
    QPushButton *btOrdinamento = nullptr;
    QPushButton *btOrdinaVieDaZonaLibro = nullptr;
    QPushButton *BtStradario = nullptr;
    QPushButton *btAppuntamento = nullptr;
    QPushButton *btGps = nullptr;
    QPushButton *btKM = nullptr;
    QPushButton *btFotoOrr = nullptr;
    QPushButton *btFotoVer = nullptr;
    QLabel *lFoto = nullptr;
    QLabel *lOCR = nullptr;
    std::array<QToolButton *, 9> btSchema{};
    QPushButton *btAssegnaUtenzeLavorazione = nullptr;
    QPushButton *btRiassegnaLavorazione = nullptr;
    QPushButton *btRimettiaLetAUTOLETTUREaSpe = nullptr;
    QPushButton *btFiltraFile = nullptr;
    QPushButton *btTogliFiltroFile = nullptr;
    QPushButton *btInserisciFileInCaricoSelezionato = nullptr;
    QPushButton *btInserisciFileInNuovoCarico = nullptr;
    QPushButton *btInserisciRecordInCaricoSelezionato = nullptr;
    QPushButton *btInserisciRecordInNuovoCarico = nullptr;
    QPushButton *btCambiaTerminaleDaDescCarico = nullptr;
    QPushButton *btAssegna = nullptr;
    QPushButton *btMettiDaAssAdRis = nullptr;
    QPushButton *btRiassegnaCaricate = nullptr;
    QPushButton *btEscludiLettureALLDaiCarichi = nullptr;
    QPushButton *btEscludiLettureASSDaiCarichi = nullptr;
    QPushButton *btEliminaCarico = nullptr;
    QPushButton *btCambiaLetturista = nullptr;
    QPushButton *btEscludiLettureALLDalleGriglie = nullptr;
    QPushButton *btEscludiLettureASSDalleGriglie = nullptr;
    QPushButton *btRiassegnaCarichi = nullptr;
    QPushButton *btCambiaScadenza = nullptr;

    // Menus; entries 1..9 of menu_schema are the schemas (entry 0 is unused).
    std::array<QAction *, 10> menu_schema{};
    QAction *menu_avvisi = nullptr;
    QAction *menu_cambia_preavvisi_letture = nullptr;
    QAction *menu_annulla_preavvisi_letture = nullptr;
    QAction *menu_mostra_archiviate = nullptr;
    QAction *menu_mostra_fatturate = nullptr;
    QAction *menu_solo_sostituzioni = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void creaMenu();
    void creaMenuFile();
    void creaMenuLavorazioni();
    void creaMenuModifica();
    void creaMenuGriglia();
    void creaMenuStrumenti();
    void creaScorciatoiaFoto();
    void creaCorniciServizi(); // the frames of the distances, photo check and extracts
    QWidget *creaBarraComandi();
    QWidget *creaPannelloLavorazioni();
    QWidget *creaPannelloFile();
    QWidget *creaPannelloCarichi();
    QWidget *creaPannelloLetture();
    QWidget *creaBarraFiltri();
    QWidget *creaBarraViste();
    QWidget *creaBarraPagine();
    QPushButton *bottone(const char *nome, const QString &testo, const QString &suggerimento = {});
    QToolButton *bottoneSettore(int settore, const char *nome);
    static void Stretto(QPushButton *b);
    // The command row of a top panel (0 work orders, 1 files, 2 loads); nullptr stands for a stretch.
    QWidget *comandiPannello(int indice, const QList<QWidget *> &comandi);
    QAction *voce(QMenu *menu, const char *nome, const QString &testo, void (frm_main::*gestore)(),
                  const QKeySequence &scorciatoia = {});

    // Start steps.
    bool mostraAutostart();
    void avviaTimer();
    // A menu or button command that needs a right: false (after the refusal) when the user lacks it.
    bool permesso(const QString &diritto);
    // The section lock of a protected command (its code asked to the operator).
    bool sezioneAperta(const QString &sezione);
    // Exactly one work order selected, and it is the open one (it becomes current).
    bool controllaLavorazioneAperta();
    // The special functions closed on some installations (after the warning).
    bool funzioneBloccata();
    // The work order selected in the list: true when exactly one is selected (else a warning).
    bool unaLavorazioneSelezionata(const QString &titolo, const QString &testo);
    QStringList idLavorazioniSelezionate() const;
    lavorazioni::Lavorazione lavorazioneDiRiga(int riga) const;
    // The archive threshold of the work-order numbers (readings of older ones in letture_archivio).
    int sogliaArchivio() const;
    // The selected work order's client is the client of the open work order's contract (else the
    // "Selezione Errata" warning).
    bool clienteSelezionatoEAperto();
    void cambiaFlagLavorazioni(const ComandoFlag &comando);
    void chiudiUtenzeNonTrattate(int modo);
    // The operator picks one of these rows of the console's command table, which then runs with its
    // checks.
    void comandoDellaConsole(const QList<int> &righe);

    // Readings panel.
    // Every filter of the controls back to its start value (state NUL), toggles and picker filters off.
    void azzeraFiltri();
    void aggiornaBottoniVista();
    void aggiornaPaginazione();
    void aggiornaSelezionati();
    void caricaColonneFiltro();
    void caricaDateLettura();
    void salvaLarghezzeSchema();
    // The note codes chosen for the note filter, as a list of quoted codes ("'01','07'"); empty or
    // "###CANCELLASEGN###" when nothing was chosen.
    QString scegliSegnalazioni();
    // The alarm pattern chosen for the alarm filter (a regular expression).
    QString scegliAllarme();
    // The columns of the work-order, file, totals and load grids, before anything is listed.
    void preparaGrigliePannelli();
    void preparaGrigliaLavorazioni();
    // The branch's work orders listed, their counters counted again first when `riconta`.
    void elencaLavorazioni(const QString &filtroEnte, const QString &ordine, const QString &filtroStato, bool riconta);
    void mostraLavorazione(int riga, const lavorazioni::Lavorazione &l);
    // The open work order's counters as its panels count them, in its row and in the list.
    void ricontaLavorazioneAperta(int riga);

    QSplitter *splitterPrincipale_ = nullptr;
    QSplitter *splitterAlto_ = nullptr;
    QGroupBox *grpLetture_ = nullptr;
    std::array<QWidget *, 3> comandiPannelli_{};
    QLabel *lTitoloSelezionati_ = nullptr; // the caption before lUtentiSelezionati
    QTimer *salvataggioLarghezze_ = nullptr;
    QString titoloBase_;
    // Load commands: the ids of the selected loads, in selection order; the selected rows of a grid
    // as cells by key; the new-load dialog (the new load's id, "0" when none, and its terminal).
    struct CaricoScelto {
        QString id;
        QString terminale;
    };
    QStringList carichiSelezionati() const;
    // Exactly one load chosen in the load panel (else the operator is told); the chosen one.
    bool unCaricoScelto();
    CaricoScelto caricoDellaGriglia() const;
    // The open work order and its contract known (else the operator is told).
    bool lavorazionePerCarico();
    // The chosen files (the open work order checked by the caller), or the rows chosen in the current
    // view, put in `carico`.
    void inserisciFileInCarico(const CaricoScelto &carico, const main_prg::CorsaUnMessaggio *corsa = nullptr);
    // False when refused or failed (told).
    bool inserisciRecordInCarico(const CaricoScelto &carico, const main_prg::CorsaUnMessaggio *corsa = nullptr);
    CaricoScelto nuovoCarico();
    void selezionaCarico(const QString &id);
    void togliCaricoVuoto(const QString &id);
    void cambiaStatoCarichi(int comando);
    void escludiDaiCarichi(bool tuttiGliStati);
    void escludiDalleGriglie(int scopo);
    bool vistaRese(const QString &testo);
    QHash<QString, lavorazioni::Lavorazione> lavorazioni_; // the listed work orders by number
    int paginaCorrente_ = 0;
    QStringList dateLettura_; // the open work order's reading days, from the load counts
};
