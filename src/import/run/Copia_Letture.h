#pragma once
// The staged rows of an import into `letture`: the copy of the run's rows in chunks of ids and the
// removal of the staged rows, both in one transaction, so that a failure leaves the readings as they
// were and the staged rows in place.

#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

namespace importazione {

struct RigheStaging {
    QString tabella = "importazione_letture";
    bool tabellaDellaCorsa = false; // a table of this run alone: dropped after the copy, not emptied
    qint32 progressivo = 0;
    QString filtroFile;    // "indice_file in (...)"
    qint32 sequenzaDa = 0; // the run's sequence numbers as staged: above `sequenzaDa`, up to `sequenzaA`
    qint32 sequenzaA = 0;
    // Runs inside the copy's transaction once the rows are in `letture`: what names a reading's
    // sequence elsewhere is written there from the readings as the copy numbered them, and stands
    // or falls with the copy.
    std::function<void()> dopoLaCopia = {};
};

// Rows (ids) per statement of the copy.
inline qint32 RighePerBlocco = 50000;

// The columns of a staging table but its id, joined by ",".
QString ColonneStaging(const QString &tabella);

// The staging table of one workstation's run in direct mode (created empty, like the shared one).
QString TabellaDellaCorsa();
bool CreaTabellaDellaCorsa(const QString &tabella);
// The node of a cluster where each run's table was made: its rows are on that node alone. True when
// the branch connection still works on it (logged when not: the copy then stops, nothing copied).
QHash<QString, QString> &NodiDelleCorse();
bool SulNodoDellaCorsa(const QString &tabella);
// Builds the keys of a run's table that CreaTabellaDellaCorsa left off, once: called by the steps
// that find its rows by a key (rows written back by pdr, the street decoding by sequence, the
// recovery from the past). The others read every row anyway and the copy goes by id, so a run
// whose rules need no key never builds them. Nothing for any other table.
void ChiaviDellaCorsa(const QString &tabella);
// The tables whose keys are still off.
QSet<QString> &ChiaviSpente();
// The kind of work the rows of the next file take when they are staged.
void TipoDellaCorsa(const QString &tabella, const QString &fornituraTipo);

// Copies the run's staged rows into `letture` and removes them from the staging table. `copiate`
// receives the rows copied. When readings were copied into the work order since the run read its
// highest sequence, the run's rows are numbered after them (under the work order's lock row). False (logged) when
// anything failed: then nothing was copied or removed, unless MySql::CommitIncerto(1) says that the
// copy's COMMIT lost its answer and the server could not be asked. The chunks done are reported on
// `avanzamento`.
bool CopiaInLetture(const RigheStaging &r, qint32 &copiate, Fuzioni::Avanzamento *avanzamento = nullptr);

// Why a copy that failed did, in the operator's words, when its link was: a COMMIT whose answer was
// lost and that the server had not performed, or a link moved to another cluster node, which has
// none of the run's rows. Empty when it was not (the log tells what failed).
QString CopiaNonRiuscita(const RigheStaging &r);

// Removes the run's staged rows (after a failure); a run's own table is dropped. False (logged) when
// the statement failed.
bool SvuotaStaging(const RigheStaging &r);

} // namespace importazione
