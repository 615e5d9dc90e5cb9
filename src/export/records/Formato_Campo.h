#pragma once
// The format of one output field: the layout's format code decides how the value is written, its
// output length how wide. Only the reading's own date and time, and a field of length 0 under an
// unknown code, stop the export.

#include <QDate>
#include <QString>
#include <QTime>

namespace esportazione {

enum class ArrestoCampo { Nessuno, DataErrata, OraErrata, DataOraErrata, LunghezzaZero };

struct CampoFormattato {
    QString testo;
    ArrestoCampo arresto = ArrestoCampo::Nessuno;
};

// `nome` is the reading column or the computed NEW_ name of the field.
CampoFormattato FormattaCampo(const QString &valore, const QString &codice, int lunghezza, const QString &nome);

// A stored date and/or time: "d/m/yyyy", "d/m/yyyy h:mm[:ss]", "yyyy-mm-dd[ h:mm[:ss]]" or
// "h:mm[:ss]". False when the text is none of them.
struct DataOra {
    QDate data;
    QTime ora;
    bool haData = false, haOra = false;
};
bool LeggiDataOra(const QString &testo, DataOra &esito);

// Whether `codice` is a date or time code, written with the code itself as the pattern of DD, MM,
// YYYY, YY, HH, NN and SS; `serveData` tells a pattern that writes a day (a time cannot fill it).
bool CodiceDataOra(const QString &codice, bool *serveData = nullptr);

// The message of a stop of FormattaCampo, as the operator reads it.
QString TestoArrestoCampo(ArrestoCampo arresto, const QString &valore, const QString &nome);

} // namespace esportazione
