#pragma once
// The SQL console's two counting exports: every reading of the chosen work orders that is no longer
// free, one ";" line each, with its meter reader, customer, meter, readings, first note and outcome
// class; the complete one adds the revisit passes. Read in pages by key, written as they come.

#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace servizio {

// The outcome class of a reading ("L - LETTURA SENZA SEGNALAZIONE", ...).
QString CREA_ESITO_ZUX3(const QString &stato, const QString &lettura, const QString &segn1);

// The work-order numbers of the operator's answer ("741, 742"), or nothing when a piece is not a
// whole number.
std::optional<QList<qint64>> LavorazioniDaRisposta(const QString &risposta);

struct ParametriConteggi {
    bool completo = false;
    QList<qint64> lavorazioni;
    QString percorso;   // the file, which must not exist yet
    int pagina = 20000; // rows read per statement
    Fuzioni::Avanzamento *avanzamento = nullptr;
    std::function<void(const QString &)> stato; // "Lettura nuovo blocco..."
};

// A value that keeps its line's columns: a ";" or a line break inside it becomes a blank.
QString ValoreSenzaSeparatori(QString v);
// The header line (without its line end).
QString IntestazioneConteggi(bool completo);

// Writes the file; the client's note catalogue must be loaded. False with `errore`; the lines
// written until then stay, as the old export left them.
bool EsportaConteggiGlobali(const ParametriConteggi &p, QString &errore, qint64 *righe = nullptr);

// The console's command for a reserved word: asks the work orders (and, for the plain export, the
// client), the file, then exports. Nothing is written when a question is cancelled or the file exists.
bool QUERY_VOBY_CONTEGGI_GLOBALI(bool completo, Fuzioni::Avanzamento *avanzamento = nullptr,
                                 const std::function<void(const QString &)> &stato = {});

} // namespace servizio
