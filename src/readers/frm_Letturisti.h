#pragma once
// The meter readers of the branch: list, creation, edits in the grid, device binding, messages to
// the terminals, the reports (the mileage count among them) and the device clean-up.

#include "platform/Outcome.h"
#include "readers/billing/Fatturazione_Ente.h"
#include "readers/pay/Conteggi_Letturisti.h"
#include "readers/pay/Conteggio_Km.h"
#include "readers/reports/Report_Letturisti.h"
#include "readers/reports/Report_Tabella.h"
#include "readers/reports/Report_Trumela.h"
#include "readers/reports/Report_U7U.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
namespace platform {
class FlexGrid;
}

class frm_Letturisti : public QDialog {
    Q_OBJECT
public:
    explicit frm_Letturisti(QWidget *parent = nullptr);

    void Form_Load();
    void timer_apertura_Timer();
    void CaricaListaLetturisti();
    void CaricaNumeriLiberi();
    void AggiornaConteggiLettureInCaricoLetturisti();
    void btRefresh_Click() { AggiornaConteggiLettureInCaricoLetturisti(); }
    void cLavorazioni_Click();
    // Grid: a click toggles a flag, a double click edits or opens by column.
    void Griglia_Letturisti_Click(int riga, int colonna);
    void Griglia_Letturisti_DblClick(int riga, int colonna);
    void btCrea_Click();
    bool cXLS_Click();
    void cPulizia_Click();
    void cMessaggi_Click();
    // The sending once the version warning is shown: the choice, the message and its pushes, one run.
    void InvioMessaggi();
    void StoricoMessaggi();
    void Command4_Click();
    void ConteggioKmLetturista();
    // The reports of the report list, each reading the panel itself.
    void SommarioLavorazionePerPeriodo();
    void SegnalazioniPerLetturista();
    void RendimentoGiornalieroPerLavorazione();
    void OrarioLavorativoLetturista();
    void ElencoMisuratoriPerSegnalazione();
    void ElencoMisuratoriPerAccessibilita();
    void RiepilogoGiorniPerMese();
    void RiepilogoGiorniEOreLavorate();
    void SommarioSegnalazioni();
    void SostituzioneContatori();
    void SommarioLavorazione();
    void RendimentiGiornalieriPerOra();
    void CarichiLetturisti();
    void StatisticheControlliOperatori();
    void ReportPerSegnalazione();
    // The pay and billing reports over the category counts; the second forms end without the
    // change counts (no control starts them).
    void ElaborazioneCompensi();
    void FatturazioneVerticale();
    void FatturazioneOrizzontale();
    void FatturazioneVerticaleSenzaCambi();
    void FatturazioneOrizzontaleSenzaCambi();
    // The client buttons: billing counts, new places and addresses, the copy for the payroll.
    void btFatturazioneEnte_Click();
    void btConsuntivi_Click();
    void btSincronizzaLetturistiPerPaghe_Click();
    // Opens the rates of the first selected reader, as the "€" column does, without its double click.
    void ApriCompensiLetturista();
    // The client statements check the user's client list first.
    void ConsuntivazioneEnte(const QString &codice);
    // The reports that only some installations list.
    void DULMResaMensileLetturista();
    void AttivitaLetturisti();
    void EsplosoOperatorePeriodo();
    void ProduttivitaOperatorePeriodo();
    void FatturazionePerDateLavorazione();
    void ResaOperatore();
    void RiepilogoLavorazioni();
    void RendicontazioneOperativita();
    void OrarioLavorativoPrimoPassaggio();
    void ResaLetture();
    void btCalendarioIn_Click();
    void btCalendarioOut_Click();
    void cMese_Click();
    void cAnno_Click();
    void btEsci_Click() { accept(); }

    // Binds a device to the reader with terminal `numero` (picker of the branch's free devices).
    bool attiva_terminale_android(const QString &numero, const QString &sede, int dispositivo_old, int attivo);

    bool terminali_android = false;
    QString Periodo;
    // The last reader's journey, as the mileage report reads it.
    QList<letturisti::RigaPercorso> percorso;

    platform::FlexGrid *Griglia_Letturisti = nullptr;
    platform::FlexGrid *grigliaDati = nullptr;
    QPushButton *btRefresh = nullptr;
    QComboBox *cLavorazioni = nullptr;
    QCheckBox *cMostraTutti = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *tNome = nullptr;
    QComboBox *cNumeri = nullptr;
    QLineEdit *tTelefono = nullptr;
    QLineEdit *tlatitudine = nullptr;
    QLineEdit *tlongitudine = nullptr;
    QLineEdit *tIndirizzoCasa = nullptr;
    QPushButton *btCrea = nullptr;
    QPushButton *cXLS = nullptr;
    QPushButton *cPulizia = nullptr;
    QPushButton *cMessaggi = nullptr;
    QLineEdit *tfranchigia = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command4 = nullptr;
    QComboBox *cAnno = nullptr;
    QComboBox *cMese = nullptr;
    QPushButton *btCalendarioIn = nullptr;
    QPushButton *btCalendarioOut = nullptr;
    QLabel *lDataIn = nullptr;
    QLabel *lDataOut = nullptr;
    QComboBox *cLavSommario = nullptr;
    QComboBox *cEnti = nullptr;
    QComboBox *cConsuntivi = nullptr;
    // Read by the billing counts.
    QCheckBox *cRaggruppaPerLocalita = nullptr;
    QCheckBox *cIgnoraAccessibilita = nullptr;
    QPushButton *btConsuntivi = nullptr;
    QPushButton *btFatturazioneEnte = nullptr;
    QPushButton *btSincronizzaLetturistiPerPaghe = nullptr;
    QPushButton *btEsci = nullptr;
    QProgressBar *bar = nullptr;
    QTimer *Timer_Apertura = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void creaControlli();
    void creaGriglia();
    QWidget *frameNuovo();
    QWidget *frameReport();
    void caricaEnti();
    void caricaAnni();
    QString cella(int riga, const QString &chiave) const;
    int sede() const;
    // After a change of the grid: a failed one is told, and the grid shows again what is stored.
    void salvato(platform::Outcome esito);
    // The grid read again after a stored change.
    void ricarica();
    void modificaTesto(int riga, const QString &titolo, const QString &prompt, const QString &colonna,
                       const QString &attuale, bool vuotoCancella, bool vuotoAnnulla);
    void modificaCoordinata(int riga, const QString &titolo, const QString &prompt, const QString &titoloAvviso,
                            const QString &colonna, const QString &attuale);
    bool contaLetturista(int riga, const letturisti::PeriodoKm &periodo, qint64 franchigia, bool &fermati);
    // The report panel's period filters, and putting back what the period steps completed.
    letturisti::FiltriPeriodo filtriPeriodo() const;
    void applicaPeriodo(const letturisti::FiltriPeriodo &f);
    // The period step of most reports (its message shown when it refuses), the filters it completed
    // put back on the panel.
    bool periodoReport(letturisti::PeriodoReport &p, const QString &testo = "Prego selezionare un mese",
                       const QString &titolo = "Orario lavorativo Letturista");
    // The selected readers' condition; with none the refusal is shown.
    bool lettoriReport(letturisti::CondizioneSql &lettori, const QString &apertura = " le.terminale in (",
                       const esiti::Esito &senza = letturisti::NessunLetturista());
    QStringList terminaliSelezionati() const;
    QString voceScelta(const QComboBox *combo) const;
    // The report's table in the grid viewer, or its message.
    void mostra(const letturisti::EsitoReport &e);
    // The selected readers with their names, in the order of the selection.
    QList<letturisti::LetturistaScelto> letturistiScelti() const;
    void trumela(bool produttivita);
    // The client's work orders of the panel's client, billing state and period.
    bool lavorazioniEnte(letturisti::LavorazioniEnte &lav);
    // The category counts of the selection and period; false after the message that stops the report.
    bool conteggi(QList<letturisti::RigaConteggio> &righe, const QString &titolo);
    void fatturazione(bool verticale, bool senzaCambi);
    // The client, work order and period of the client buttons; false after the message that stops.
    bool fronteEnte(letturisti::FronteEnte &fronte,
                    const QString &testoEnte = "Prego selezionare un Ente dal menù a tendina qui sopra",
                    const QString &titolo = letturisti::TitoloConteggi);
    // The viewer named `titolo` and the months counted.
    void mostraConMesi(const letturisti::EsitoReport &e, const letturisti::FronteEnte &fronte, const QString &titolo);
    bool aperta_ = false;
};
