#pragma once
// What the pre-processors of client deliveries share: the contract values they read, the line
// store that stands in for the hidden assembly grid, code-page text files, stamped names and the
// run's list of prepared files.
//
// A delivery is never changed by a pre-processor: the rows go to the line store, a rewritten file
// goes into the delivery folder's work folder and is registered for the run, so that the reader
// reads it in the delivery's place. The import run archives both and drops the prepared files.

#include "shared/files/TestoAnsi.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryFile>
#include <functional>
#include <memory>

namespace importazione {

// The values of a contract that the pre-processors read (the caller copies them from the contract
// table, so that the routines take plain values).
struct ContrattoConsegna {
    QString ente_nome; // as stored; client tests compare it upper-cased
    qint16 ente_id = 0;
    qint16 appalto_id = 0;
    int righe_intestazione = 0;
    QString fornitura_id;
    QString fornitura_tipo;
    int file_tipo = 0;
    bool righe_multiple = false;

    QString Cliente() const { return ente_nome.toUpper(); }
    // The contract of the in-memory contract table; false for an id outside 0 to 200.
    static bool DaTabella(int appaltoId, ContrattoConsegna &contratto);
};

// What a pre-processor leaves for the reader.
struct EsitoPreparazione {
    bool ok = true;              // false: the file is not to be read; the message has been shown
    QString fileDaLeggere;       // the flat file to read in the delivery's place
    bool righeInGriglia = false; // the records are the rows of the line store
    QString errore;              // why it failed (also in the message)
};

// Reports a line or row counter while a pre-processor works; called a few times a second at most.
using Progresso = std::function<void(const QString &testo)>;

// Calls the progress report at most every 100 ms (and always for the last call with `forza`).
class ProgressoRidotto {
public:
    explicit ProgressoRidotto(Progresso p) : progresso_(std::move(p)) {}
    template <typename F> void se(F testo, bool forza = false)
    {
        if (progresso_ && (forza || dovuto()))
            progresso_(testo());
    }

private:
    bool dovuto();
    Progresso progresso_;
    qint64 ultimo_ = -1;
};

// Sequential records for the reader.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    // The next record; false at the end.
    virtual bool Prossima(QString &riga) = 0;
};

// The assembly grid of the import window as an ordered list of rows. As in the grid, a row keeps
// only the text before its first tab. Rows beyond a memory budget are kept in a temporary file, so
// a delivery of a million records does not have to fit in memory.
class DepositoRighe {
public:
    explicit DepositoRighe(qsizetype caratteriInMemoria = 16 * 1024 * 1024);
    ~DepositoRighe();
    DepositoRighe(const DepositoRighe &) = delete;
    DepositoRighe &operator=(const DepositoRighe &) = delete;

    void Svuota();
    // False when the row could not be kept (the temporary file cannot be written).
    bool Aggiungi(const QString &riga);
    qint64 Righe() const { return righe_; }
    bool Vuota() const { return righe_ == 0; }

    // Reads the rows from the first; a new Aggiungi or Svuota ends the reading.
    std::unique_ptr<RecordSource> Lettore() const;
    // Every row (tests and small deliveries).
    QStringList TutteLeRighe() const;

private:
    class LettoreStore;
    bool versaSuFile();
    QStringList memoria_;
    qsizetype caratteri_ = 0;
    qsizetype limite_;
    qint64 righe_ = 0;
    qint64 righeSuFile_ = 0;
    std::unique_ptr<QTemporaryFile> file_;
};

// A text file in the Windows code page 1252, read line by line; a line ends at CR LF, LF or CR.
using LettoreTesto = LettoreRigheAnsi;

// A text file written in the code page 1252, each line ended by CR LF.
class ScrittoreTesto {
public:
    bool Apri(const QString &percorso);
    bool Scrivi(const QString &riga);
    // Flushes and closes; false when something could not be written.
    bool Chiudi();
    QString TestoErrore() const { return file_.errorString(); }

private:
    QFile file_;
    QByteArray buffer_;
    QStringEncoder encoder_;
    bool errore_ = false;
};

// The date and time stamp of the stamped names: "YYYYMMDD_HHNNSS_".
QString TimbroOra();
// A name in `cartella` that no file holds yet: the stamp, with `casuale` a random number 0-99999
// and "_", then `nome`; a taken name is drawn again (a counter is added when there is no random
// part).
QString NomeTimbrato(const QString &cartella, const QString &nome, bool casuale);

// The path of the file `nome` in `cartella` whatever the letter case of its name on disk; the
// folder and the name as given when no such file exists.
QString TrovaFile(const QString &cartella, const QString &nome);
// `cartella` with a "/" at its end.
QString ConBarra(const QString &cartella);

// The files that the pre-processors of one import run have prepared, by the delivery they stand
// for. The prepared files live in the work folder of the delivery's folder; they are removed when
// the list is destroyed (after the run's archive step has copied them).
class ConsegnePreparate {
public:
    ConsegnePreparate() = default;
    ~ConsegnePreparate();
    ConsegnePreparate(const ConsegnePreparate &) = delete;
    ConsegnePreparate &operator=(const ConsegnePreparate &) = delete;

    // The work folder of a delivery folder (created when missing); empty when it cannot be made.
    static QString CartellaLavoro(const QString &cartellaConsegna);
    static QString NomeCartellaLavoro() { return QStringLiteral(".zux4_preparati"); }
    // Removes a prepared (or half-written) file, and its work folder when that is left empty.
    static void Scarta(const QString &preparato);

    // `preparato` now stands for `consegna`; an earlier prepared file of it is removed.
    void Registra(const QString &consegna, const QString &preparato);
    // The file the reader reads for a delivery: the prepared one, else the delivery itself.
    QString FileDaLeggere(const QString &consegna) const;
    bool Preparata(const QString &consegna) const;
    // Pairs of delivery and prepared file, in the order they were prepared.
    QList<QPair<QString, QString>> Preparati() const { return elenco_; }
    // Marks a step done for a key (e.g. a folder whose codes were paired once in this run).
    bool Segna(const QString &chiave);

    void Rimuovi(const QString &consegna);
    void RimuoviTutti();

private:
    static QString chiave(const QString &percorso);
    QList<QPair<QString, QString>> elenco_;
    QHash<QString, int> segnati_;
};

// Writes records to the line store or to a file (the two destinations of the pre-processors).
class Uscita {
public:
    virtual ~Uscita() = default;
    virtual bool Scrivi(const QString &record) = 0;
};

class UscitaGriglia : public Uscita {
public:
    explicit UscitaGriglia(DepositoRighe &g) : griglia_(g) {}
    bool Scrivi(const QString &record) override { return griglia_.Aggiungi(record); }

private:
    DepositoRighe &griglia_;
};

class UscitaFile : public Uscita {
public:
    explicit UscitaFile(ScrittoreTesto &f) : file_(f) {}
    bool Scrivi(const QString &record) override { return file_.Scrivi(record); }

private:
    ScrittoreTesto &file_;
};

} // namespace importazione
