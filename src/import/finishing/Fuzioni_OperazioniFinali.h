#pragma once
// The finishing step of an import: the statements every import gets on its staged rows (the notice
// columns, the contract's reading band, the forced supply kind, the kind of work per file, the
// house-number splitter of the client) and the one block of client rules chosen by the client key.
// Client blocks and splitters plug into the tables below; a client without a block imports fully.

#include "platform/Outcome.h"
#include "shared/Interruzioni.h"
#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace Fuzioni {

// The import window's texts that the step and its routines show while they run.
struct TestiImportazione {
    std::function<void(const QString &)> informazione; // the information label linfo, made visible
    std::function<void(const QString &)> etichetta;    // the label Label1, which one routine uses for its progress
    void Informa(const QString &t) const
    {
        if (informazione)
            informazione(t);
    }
    void Etichetta(const QString &t) const
    {
        if (etichetta)
            etichetta(t);
    }
};

// What a client block works with: the step's arguments and its statements.
struct PassoFinale {
    QString filtro_file; // "indice_file in (...)"
    qint16 indice_appalto = 0;
    qint32 lavorazione_id = 0;
    QString progressivo;
    QString tipo_fornitura;
    QString tabella;
    QString periodicita_file; // "id|kind,id|kind"
    Avanzamento *barra = nullptr;
    TestiImportazione testi;
    int fase = 1;
    QString istruzioneCorrente;
    // The statements of the step that failed, and the first of them: the step goes on past them,
    // but does not end as done.
    int fallite = 0;
    QString primaFallita;

    // The row filters.
    QString FiltroLavorazione() const;
    QString FiltroProgressivo() const;
    // Runs a statement on the branch database (target 1), stored first as the current statement.
    // Its failure is logged by the database layer and counted (Conta); it does not stop the step.
    // What Imposta holds goes first.
    bool Esegui(const QString &sql);
    // Counts the outcome of a statement the block ran itself; gives it back.
    bool Conta(bool riuscita);

    // A single-table statement `istruzione` on the import's rows of the files (whichever of the
    // three filters it names: the reader writes the work order's id and number on every row, so
    // they select the same rows), which `assegna` alone states. Such statements wait and go as one
    // when anything else runs: one read of the rows in place of several. The server applies a row's
    // assignments left to right, each seeing the ones before, as the statements one after another
    // would. `giaFatto`, when given, holds for a row that already has what `assegna` writes (a
    // constant). Inside a step in code the statement goes at once.
    void Imposta(const QStringList &istruzioni, const QString &assegna, const QString &giaFatto = {});
    // Sends what Imposta holds; a joint statement the server refuses goes again as its statements.
    void Invia();

    struct InAttesa {
        QStringList istruzioni;
        QString assegna, giaFatto;
    };
    QList<InAttesa> inAttesa;
    int inCodice = 0;
};

// Off, every statement goes alone (the tests compare both ways).
inline bool UnisciIstruzioni = true;

// A block that throws interruzioni::Guasto ends the step (logged with its phase); the import goes on.
using BloccoCliente = std::function<void(PassoFinale &)>;
// Runs `codice` as a step in code: it may read or write the rows itself, so what Imposta holds goes
// first and its own statements go at once.
void PassoInCodice(PassoFinale &p, const BloccoCliente &codice);
// Adds a client block for the keys (upper-cased client names). Blocks are tried in the order of
// their group, then of registration; the first whose keys hold the client key runs, and no other.
// A block runs as a step in code unless `conImposta`: then it sends its statements through
// PassoFinale::Esegui and Imposta only.
void RegistraBloccoCliente(int gruppo, const QStringList &chiavi, BloccoCliente blocco, bool conImposta = false);

// Adds a block of the keys that runs once the import's rows are copied into `letture`, on the
// readings as the copy numbered them: the copy moves a run's sequences past those another
// workstation copied into the same work order meanwhile, so what records a reading's sequence
// elsewhere is written here. The first block whose keys hold the client key runs.
void RegistraBloccoDopoLaCopia(const QStringList &chiavi, BloccoCliente blocco);
// The client's block after the copy, on the readings of the import's files; true when it ran to
// its end with every statement done or the client has none, false when it ended on a Guasto or a
// statement failed (logged).
platform::Outcome OPERAZIONI_FINALI_DOPO_LA_COPIA(const QString &filtro_file, qint16 indice_appalto,
                                                  qint32 lavorazione_id, const QString &progressivo);

// "2000" for "M"; otherwise "300" from May to September and "500" in the other months.
QString GetSogliaConsumo(const QString &tipo);

// The finishing step on the staged rows of the import's files. True when it ran to its end with
// every statement done; false after the two log lines of a failure (nothing is undone). A failed
// statement does not stop the step, but makes it false.
platform::Outcome OPERAZIONI_FINALI_SU_FILE_IMPORTATI(const QString &filtro_file, qint16 indice_appalto,
                                                      qint32 lavorazione_id, const QString &progressivo,
                                                      const QString &tipo_fornitura, const QString &tabella,
                                                      const QString &periodicita_file, Avanzamento *barra = nullptr,
                                                      const TestiImportazione &testi = {});

} // namespace Fuzioni
