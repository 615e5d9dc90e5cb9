#pragma once
// The export run: for each imported file the operator chose, the readings to ship are checked and
// marked SEL, written through the contract's layout and the client's rules into the client's
// result file, and marked SPE with the file's shipment number once the file is complete. A run
// that stops leaves no half-written deliverable, ships nothing twice and keeps the program going.

#include "export/Controllo_609.h"
#include "export/Rientro_Date.h"
#include "export/delivery/Consegna_Run.h"
#include "export/grids/Griglie_Segnalazioni.h"
#include "export/output/Uscita_File.h"
#include "export/run/Selezione_Letture.h"
#include "shared/tables/Cartelle_Appalti.h"
#include "shared/tables/Fuzioni_Appalti.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace esportazione {

// A whole file of at least this many LET readings reads its checks beside its claim (tests lower it).
inline qint64 LettureControlliAccanto = 20000;

// One row of the export window's file grid.
struct FileDaSpedire {
    int riga = 0; // grid row, for the colours
    qint64 id = 0;
    QString nome;
    int appaltoId = 0;
    int numeroInvio = 0; // last shipment number of the file
    QString dataIn, dataOut;
    QString appalto; // supply description
    QString righeIntestazione;
    qint64 let = 0, spe = 0, sel = 0;                   // readings in LET, SPE and SEL
    qint64 nul = 0, ris = 0, ass = 0, car = 0, tot = 0; // the other states, and all of the file's readings
};

struct ParametriRun {
    QString preferenze;    // OUT_preferenze
    QString dataDa, dataA; // the window's date range labels
    QString trance;        // slice size text
    std::vector<ComuneScelto> comuni;
    QString comuneSelezionato; // the single marked town, for the names that carry it
    qint64 lavorazione = 0;    // open work order number
    QString nomeLavorazione;
    QString azienda, sede, dirOut, operatore;
    QString dirPrg; // the data folder, for the shipping options file
    // The operator asked for shipped readings only ("Spedisci solo letture già SPEDITE").
    bool soloSpedite = false;
    QDateTime adesso = QDateTime::currentDateTime();
    // The survey mask of the work order (empty or all "0": no survey asked) and whether the
    // missing-survey warning was already given while the window stayed open.
    QString censimenti;
    bool censimentiAvvisati = false;
    // The program builds every record, also where the server could (to compare the two).
    bool recordDalProgramma = false;
    // Connections that read a large file's server-built records at once (1: the run's own alone).
    int connessioniRecord = 3;
};

// What the window offers the run.
struct Finestra {
    std::function<void(int riga, const QString &colore)> colora;
    std::function<void(qint64 posizione, qint64 totale)> avanzamento;
    // The shipment numbers to send again ("3,5"), empty when none was chosen.
    std::function<QString(qint64 idFile)> numeriInvio;
    // Shows the law-609 anomalies that stopped the run.
    std::function<void(const std::vector<Anomalia609> &)> anomalie609;
    // The date-correction dialog over the groups of readings dated outside their file's period;
    // true when the dates were moved and the export goes on.
    std::function<bool(std::vector<GruppoFuoriRange> &)> correggiDate;
    // The result file's publication (tests give a failing one).
    std::function<std::unique_ptr<FileUscita>()> nuovoFile;
    // The window's delivery label (caption, made visible) and the delivery itself (tests give
    // their own; empty: the program's).
    std::function<void(const QString &testo, bool mostra)> etichetta;
    PubblicaRisultato pubblica;
    // The window's report grids, kept while it stays open (empty: the run's own).
    StatoGriglie *griglie = nullptr;
};

struct EsitoRun {
    enum class Stato { Concluso, NessunFile, Interrotto, Annullato };
    Stato stato = Stato::NessunFile;
    QStringList fileScritti; // paths of the result files published
    QStringList nonInviare;  // files after whose writing a "do not send" warning was given
    QStringList avvisi;
    EsitoConsegnaRun consegna;       // the results delivered, not delivered or held back
    QString fase;                    // the phase where the run stopped
    bool censimentiAvvisati = false; // the missing-survey warning has been given
    // Time spent per step of each file, for the log and the benchmark ("SEL 1200 ms", ...).
    QStringList tempi;
    qint64 recordDalServer = 0; // records the server built; the program built the others
};

// The files MELBUR ships in one run are of one country (the fourth "_"-element of the file name):
// true when they are, or the client is another; false, told to the operator, when they are not.
bool StessoPaeseMelbur(const std::vector<FileDaSpedire> &scelti, const std::vector<const FileDaSpedire *> &presi);
// The export run over the chosen rows (in the order of the grid's selection). Every message and
// question goes through the seam.
EsitoRun ESPORTA_LETTURE(const std::vector<FileDaSpedire> &scelti, const ParametriRun &p, const Finestra &f);

// Why the program builds the records of a file itself: the client's rules (`conRegole`) may change
// them, the run checks the surveys (`censimenti`), or something of the reading other than its
// record reaches the file, the log or the run's reports. Empty when the server may build them.
QString MotivoRecordDelProgramma(const Fuzioni::RecordAppalto &a, const QString &chiave, bool conRegole,
                                 bool censimenti);

// The folder of a contract's result files under DirOUT (client name, supply description), or why it
// has none.
Fuzioni::CartellaContratto CartellaUscita(const QString &dirOut, const QString &enteNome, const QString &fornitura);
// PRUL's second file beside the output file: ".txt" becomes "_tracciato_WEJ.OUT" (appended to a
// name without ".txt", so the second file never takes the first one's place).
QString NomeSecondoFilePrul(const QString &percorso);
// What a run that found nothing to ship adds when the operator asked for shipped readings only and
// left "SPE" unticked; empty otherwise.
QString ConsiglioSoloSpedite(const ParametriRun &p);
// The part of the run's closing message that lists the warnings the client rules gave about single
// readings: the first `massimo` of them and how many more; empty when there were none.
QString RiepilogoAvvisi(const QStringList &avvisi, int massimo = 10);

} // namespace esportazione
