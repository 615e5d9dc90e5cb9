#pragma once
// The finishing step of an import: the statements every import gets on its staged rows (the notice
// columns, the contract's reading band, the forced supply kind, the kind of work per file, the
// house-number splitter of the client) and the one block of client rules chosen by the client key.
// Client blocks and splitters plug into the tables below; a client without a block imports fully.

#include "shared/Fuzioni_Avanzamento.h"
#include "shared/Interruzioni.h"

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

    // The row filters.
    QString FiltroLavorazione() const;
    QString FiltroProgressivo() const;
    // Runs a statement on the branch database (target 1), stored first as the current statement.
    // Its failure is logged by the database layer and does not stop the step.
    bool Esegui(const QString &sql);
};

// A block that throws interruzioni::Guasto ends the step (logged with its phase); the import goes on.
using BloccoCliente = std::function<void(PassoFinale &)>;
// Adds a client block for the keys (upper-cased client names). Blocks are tried in the order of
// their group, then of registration; the first whose keys hold the client key runs, and no other.
void RegistraBloccoCliente(int gruppo, const QStringList &chiavi, BloccoCliente blocco);

// "2000" for "M"; otherwise "300" from May to September and "500" in the other months.
QString GetSogliaConsumo(const QString &tipo);

// The finishing step on the staged rows of the import's files. True when it ran to its end; false
// after the two log lines of a failure (nothing is undone).
bool OPERAZIONI_FINALI_SU_FILE_IMPORTATI(const QString &filtro_file, qint16 indice_appalto, qint32 lavorazione_id,
                                         const QString &progressivo, const QString &tipo_fornitura,
                                         const QString &tabella, const QString &periodicita_file,
                                         Avanzamento *barra = nullptr, const TestiImportazione &testi = {});

} // namespace Fuzioni
