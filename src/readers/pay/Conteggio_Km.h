#pragma once
// The mileage count of a meter reader: the journey of each day from home through the meters read
// and back, the hops measured on the globe and lengthened by a coefficient, the allowance taken
// off every hop, and the files the count leaves for the pay office.

#include <QList>
#include <QString>
#include <QStringList>

namespace letturisti {

struct CasaLetturista {
    QString latitudine, longitudine, indirizzo;
};

// A reading as the count reads it (texts as stored).
struct LetturaKm {
    QString dataReale, data, ora, indirizzo, civico, cap, localita, provincia, latitudine, longitudine;
};

// One point of the journey, in the order travelled.
struct RigaPercorso {
    QString data, ora, indirizzo, civico, cap, localita, prov, latitudine, longitudine;
    QString mtlineari = QStringLiteral("-"), coeff = QStringLiteral("-"), mtreali = QStringLiteral("-"), mtesclusi;
    bool casa = false; // leaving or back home
};

// The grid's column keys and captions, in order (column 0 has neither).
const QStringList &ChiaviPercorso();
const QStringList &TitoliPercorso();
QStringList CellePercorso(const RigaPercorso &r); // by ChiaviPercorso(), column 0 left out

// The journey: for each day a row leaving home at 05:00:00, the day's readings, a row back home at
// 23:59:59.
QList<RigaPercorso> CostruisciPercorso(const QList<LetturaKm> &letture, const CasaLetturista &casa);
// The coefficient of a hop of `metri` whole metres.
double CoefficienteTratta(qint64 metri);
// Fills mtlineari, coeff and mtreali of every row that ends a hop.
void CalcoloDistanze(QList<RigaPercorso> &righe);
// Takes `metri` off every hop paid from the first hop of each day on.
void TogliFranchigia(QList<RigaPercorso> &righe, qint64 metri);

// The period of the count from the window's filters.
struct PeriodoKm {
    QString da, a; // yyyymmdd, both included
    QString testo; // "dd/mm/yyyy - dd/mm/yyyy" or "MM/YYYY"
};
// `dataIn`/`dataOut` as the date labels hold them, `mese` the index of the chosen month (-1 none),
// `anno` the chosen year ("" none) and `primoAnno` the list's first year. An empty text means the
// period is right; otherwise the warning to show.
QString CalcolaPeriodo(QString dataIn, QString dataOut, int mese, QString anno, const QString &primoAnno,
                       PeriodoKm &periodo);
// The home position and address a reader needs before any count; empty when the reader is ready.
QString VerificaLetturistaKm(const QString &nome, const CasaLetturista &casa);

// The readings done or shipped by a terminal in the period, by day and time; false when the
// statement failed.
bool LettureKm(const QString &terminale, const PeriodoKm &periodo, QList<LetturaKm> &letture);

// The files of one reader's count under `dirPrg`/PAGHE/STAMPE/, the folders made when missing; files
// already there are kept under a name prefixed with the moment of this count.
struct FileKm {
    QString nomeLetturista; // the name part
    QString xlsx, pdf;
};
bool PreparaFileKm(const QString &dirPrg, const QString &nome, const QString &periodo, FileKm &file,
                   QString *errore = nullptr);
// The journey as a workbook: captions first, then the rows.
bool SalvaPercorsoXlsx(const QString &percorso, const QList<RigaPercorso> &righe, QString *errore = nullptr);

} // namespace letturisti
