#pragma once
// The daily consumption table of water service points (`consumi_medi_gg`): the last four reading
// periods of each point with their mean daily consumption, moved one period on by every export of
// a new reading of the point, and the current mean over them.

#include "export/records/Record_Lettura.h"

#include <QString>

namespace esportazione::regole {

// One reading's period as the table keeps it.
struct PeriodoConsumo {
    qint64 pdr = 0;
    QString matricola, fornitura;
    QString dataPre, dataAtt; // dd/mm/yyyy as the reading has them
    QString letPre, letAtt;   // the reading after a meter turn-over
    QString letAttLetta;      // the reading as read
    QString proDie = QStringLiteral("0");
};

struct PassoConsumi {
    enum class Tipo {
        Niente,    // the reading says nothing about the point's consumption
        Ricalcolo, // only the current mean is worked out again
        Aggiorna   // the period goes into the table, then the mean
    } tipo = Tipo::Niente;
    PeriodoConsumo periodo;
};

// The mean daily consumption as the table writes it: ten decimals, cut to ten characters, a point
// for the decimals ("10.0000000", "0.42857142").
QString ProDie(double consumo, qint64 giorni);

// What a water reading does to the table.
PassoConsumi PassoDaLettura(const RecordLettura &l);

// Writes the step into the table (branch database); false after a failed statement.
bool ApplicaPasso(const PassoConsumi &passo);

} // namespace esportazione::regole
