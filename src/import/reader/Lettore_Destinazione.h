#pragma once
// Where the staged rows of the record reader go: the import run's queries file (one statement per
// line, run later by the back end's import page), or the branch database at once. Either way the
// rows of a file are kept only when the whole file was read: a file that fails leaves none.

#include "import/reader/Campi_Riga.h"
#include "import/run/Scrittura_Parallela.h"
#include "platform/OdbcBlocchi.h"
#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryFile>
#include <memory>

namespace importazione {

// A text value as a literal of a staging statement: apostrophes and backslashes doubled (TraApici),
// and carriage return, line feed and NUL written as \r, \n and \0, so that every statement stays on
// one line of the queries file and reaches the server whole. The server reads the value back as it
// was.
QString LetteraleStaging(const QString &valore);
// The same literal appended to a statement under way.
void AggiungiLetterale(QString &istruzione, const QString &valore);

class DestinazioneStaging {
public:
    virtual ~DestinazioneStaging() = default;
    // A client file begins; its rows are held until ConfermaFile.
    virtual bool InizioFile() = 0;
    // One row: `testa` is "insert into T (columns) values ", `tupla` the row's "(...)" (the same head
    // for every row of a file).
    virtual bool Riga(const QString &testa, const QString &tupla) = 0;
    // The same row as its values: a destination that loads files takes them as a line.
    virtual bool RigaCampi(const QString &testa, const CampiRiga &campi) { return Riga(testa, campi.Tupla()); }
    // A statement of its own (without the final ";"), kept in order with the rows.
    virtual bool Istruzione(const QString &sql) = 0;
    // The file was read to its end: its rows are kept. False when they could not be written.
    virtual bool ConfermaFile() = 0;
    // The file failed: nothing of it stays.
    virtual void AnnullaFile() = 0;
    // The last failure, for the reader's message.
    QString Errore() const { return errore_; }
    // Where ConfermaFile reports its progress when writing takes a while (null: nowhere).
    void ImpostaAvanzamento(Fuzioni::Avanzamento *avanzamento) { avanzamento_ = avanzamento; }

protected:
    QString errore_;
    Fuzioni::Avanzamento *avanzamento_ = nullptr;
};

// The queries file of an import run. The run opens it before its first file and closes it after the
// last; a failed file's lines are cut off again.
class FileQueries : public DestinazioneStaging {
public:
    ~FileQueries() override;
    // Creates the file empty (an earlier file of the same name is replaced).
    bool Apri(const QString &percorso);
    bool Chiudi();
    QString Percorso() const { return file_.fileName(); }
    // Rows of one file written as one statement (1: one insert per record, as the back end expects).
    void ImpostaRighePerIstruzione(int n) { righePerIstruzione_ = n < 1 ? 1 : n; }

    bool InizioFile() override;
    bool Riga(const QString &testa, const QString &tupla) override;
    bool Istruzione(const QString &sql) override;
    bool ConfermaFile() override;
    void AnnullaFile() override;

private:
    bool chiudiIstruzione();
    bool scriviBuffer();
    QFile file_;
    QByteArray buffer_;
    QString istruzione_;
    int righe_ = 0;
    int righePerIstruzione_ = 1;
    qint64 inizioFile_ = 0;
};

// Rows per file that the server loads while the reader reads the next ones.
inline qint64 RighePerFileCaricato = 50000;
// Rows (and bytes of values) per block of bound parameters: one round trip each.
inline qsizetype RighePerBloccoParametri = 2000;
inline qsizetype BytePerBloccoParametri = 1 << 20;

// The branch database (target 1): the rows of a file are gathered into multi-row inserts and run in
// one transaction when the file ends.
class ScritturaDiretta : public DestinazioneStaging {
public:
    // Statements of up to `byteMassimiPerIstruzione` characters (the ODBC driver's work on a
    // statement grows faster than its length: many middle-sized statements beat a few big ones);
    // beyond `byteInMemoria` a file's statements wait in a temporary file.
    explicit ScritturaDiretta(qsizetype byteMassimiPerIstruzione = 64 << 10, qsizetype byteInMemoria = 32 << 20);
    ~ScritturaDiretta() override;

    bool InizioFile() override;
    bool Riga(const QString &testa, const QString &tupla) override;
    bool Istruzione(const QString &sql) override;
    bool ConfermaFile() override;
    void AnnullaFile() override;

    // The statements go to the server while the file is still being read, by a connection of their
    // own; a table that keeps no undo must have a failed file's rows taken out by the caller. False
    // (and the statements wait for ConfermaFile as before) when that connection cannot be opened.
    bool ScriviInParallelo();
    // The rows go to `tabella` as files of their own, each read by the server with LOAD DATA LOCAL
    // through that connection (tried once on an empty file); false (and the rows go as inserts) when
    // the server or the driver refuses it. Only after ScriviInParallelo.
    bool CaricaDaFile(const QString &tabella);
    // The rows go as blocks of bound parameters of one prepared insert through that connection
    // (tried once on `tabella`), where LOAD DATA LOCAL is not available; false (and the rows go as
    // inserts) when the driver or the server refuses it, or the server would run a block row by
    // row. Only after ScriviInParallelo.
    bool ScriviABlocchi(const QString &tabella);
    bool RigaCampi(const QString &testa, const CampiRiga &campi) override;

private:
    bool chiudiIstruzione();
    // Sends the rows gathered for a file loaded or for a block of parameters.
    bool chiudiRighe() { return chiudiFile() && chiudiBlocco(); }
    bool chiudiFile();
    bool chiudiBlocco();
    bool rigaBlocco(const QString &testa, const CampiRiga &campi);
    bool accoda(bool accodata);
    bool conserva(const QString &sql);
    bool esegui(const QString &sql);
    qsizetype massimo_;
    qsizetype limiteMemoria_;
    QString istruzione_;
    // The statements of the file, in memory and, for big files, in a temporary file.
    QStringList inMemoria_;
    qsizetype byteInMemoria_ = 0;
    std::unique_ptr<QTemporaryFile> supporto_;
    qint64 statementiSuSupporto_ = 0;
    std::unique_ptr<ScritturaParallela> parallela_;
    // The rows of the file under way waiting to be loaded, and the head they belong to.
    bool caricaDaFile_ = false;
    QByteArray righeFile_;
    qint64 quanteFile_ = 0;
    QString testaFile_;
    // The block of parameters under way, the head its rows belong to and its prepared insert.
    bool aBlocchi_ = false;
    std::shared_ptr<platform::odbc::BloccoRighe> blocco_;
    QString testaBlocco_;
    QString insertBlocco_;
    int colonneBlocco_ = 0;
};

} // namespace importazione
