#pragma once
// The record reader: one client file of a work order, read through the contract's record layout
// into staged readings (one insert into the staging table per record). The import run calls it once
// per file, after loading the contract's layout (MySql::CaricaTracciato) and code pairs; the import
// window only passes its state in and shows the outcome.

#include "import/reader/Lettore_Destinazione.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace Fuzioni {
class Avanzamento;
}

namespace importazione {

// One file to read.
struct RichiestaLettura {
    QString percorso;                                         // the folder of the client file
    QString nome;                                             // the client file's name
    qint16 appaltoId = 0;                                     // the contract, 1 to 200
    qint32 progressivo = 0;                                   // the work order's running number
    QString lavorazioneId;                                    // the work order's id, as text
    qint32 totLettureDaImportare = 0;                         // total of the records progress
    qint32 numeroLettureStimate = 0;                          // total of the lines progress, stored with the file's row
    QString tabella = QStringLiteral("importazione_letture"); // the staging table
    QString dataIn = QStringLiteral("...");                   // the dates chosen on the import window, or "..."
    QString dataOut = QStringLiteral("...");
    QVector<QStringList> righeXls; // file kind 4: the spreadsheet's rows of cell texts, from row 0
    QStringList righeAssemblate;   // kinds 5 to 7: one record per row (the pre-processors fill it)
    // Kinds 5 to 7 read from the pre-processors' line store one row at a time, when set (false at
    // its end); so a delivery of a million records never has to be held whole.
    std::function<bool(QString &riga)> prossimaAssemblata;
    // Told the id of the file's imported-file row before that row is committed (the import run's
    // mark names it), so that a run killed at any moment leaves no file row it does not know.
    std::function<void(qint32 idFile)> fileRegistrato;
};

// The import window's values that the reader advances across the files of a run.
struct StatoImportazione {
    qint32 sequenza = 0; // the work order's running sequence number: +1 for every staged row
    qint32 idFile = 0;   // the imported-file id of the last file read (0 when it left no row)
};

// The client-file pre-processors of the import window, called before a file is read. Any may be
// left empty (nothing to do). The assembled records go into `righe` (the assembly grid).
struct PreElaborazioni {
    std::function<void(const QString &percorso, const QString &nome, qint16 appalto, QStringList &righe)> xml;
    std::function<void(const QString &percorso, const QString &nome, qint16 appalto, QStringList &righe)> righeMultiple;
    // False: the file cannot be read (it has shown its message).
    std::function<bool(const QString &percorso, const QString &nome)> ripulisciKuvo;
    std::function<void(const QString &percorso)> viaLocVerona;
};

struct EsitoLettura {
    quint8 risultato = 2;    // 0: read to its end; 2: stopped, nothing of the file kept
    qint32 idFile = 0;       // the file's `caricofile_id` (0 when the file stopped)
    qint32 righeLette = 0;   // lines, rows or records taken from the source
    qint32 recordPresi = 0;  // records that reached the field loop
    qint32 righeStaging = 0; // staged rows written
    // Values of non-key fields that the numeric rules changed ("riga 12, campo zona: [3A] → [0]").
    QStringList valoriCambiati;
};

// Reads the file into `destinazione`; the work order's sequence number and the imported-file id
// advance in `stato`. Every failure ends the file with its message and result 2, and the file leaves
// nothing behind: no staged rows, no imported-file row.
EsitoLettura IMPORTA_FILE(const RichiestaLettura &richiesta, StatoImportazione &stato,
                          DestinazioneStaging &destinazione, const PreElaborazioni &pre = {},
                          Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace importazione
