#pragma once
// One water reading's period for the daily-consumption table `consumi_medi_gg`: the daily
// consumption between the previous reading and this one, with the meter's turn-over past its last
// figure. The export's finishing step and the console's rebuild of the table both work it out here.

#include <QString>

namespace consumi {

// What the reading gives, as plain texts of the reading (dates dd/mm/yyyy).
struct LetturaConsumo {
    QString pdr, matricola, fornitura;
    QString dataPre, dataAtt, letPre, lettura, cifre;
};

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
        Ricalcolo, // no period (a date or a reading is not one, or nothing was consumed); the
                   // export still works the point's mean out again
        Aggiorna   // a period
    } tipo = Tipo::Niente;
    PeriodoConsumo periodo;
};

// The daily consumption as the table writes it: ten decimals, cut to ten characters, a point for
// the decimals ("10.0000000", "0.42857142").
QString ProDie(double consumo, qint64 giorni);

// The period of a reading: none when a date or a reading is not one, when a lower reading is no
// turn-over of the meter's digits, when no day passed, or when nothing was consumed.
PassoConsumi PassoDaLettura(const LetturaConsumo &l);

} // namespace consumi
