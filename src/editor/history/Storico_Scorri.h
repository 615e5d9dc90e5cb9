#pragma once
// One past reading of the quick history, read for the history stepping window: its labelled values
// and which of its first three photos exist.

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace storico {

struct LetturaStorica {
    bool trovata = false;
    QVector<QStringList> righe; // label, value[, label, value]
    std::array<bool, 3> foto{};
    QString id, progressivo, sequenza, lavorazione_id;
};

// A line out of the newest-first order belongs to the previous product generation's history.
bool VigileStoricoZux3(const QString &progressivoRiga, const QString &progressivoPrima,
                       const QString &progressivoEditor);
// The reading `id` of work order `progressivo` from the table its number and the flag choose; the
// external history table is looked for in the branch's readings first. False with `errore` set on
// an unexpected error (the rows found so far are kept).
bool LeggiLetturaStorica(const QString &progressivo, const QString &id, bool vigileZux3, LetturaStorica &l,
                         QString *errore);

} // namespace storico
