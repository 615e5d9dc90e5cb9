#pragma once
// Rebuilding the loads of an earlier work order in a new one: each kept source load becomes a new
// load of the same reader in the destination, holding the destination's free readings whose supply
// point (or meter serial) the source load held. One statement per load.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace carichi {

struct CaricoDaRicostruire {
    QString carico, descrizione, trm, letturista;
    QString tot;                           // source readings in the load
    QString nuovo = QStringLiteral("???"); // the new load's id once rebuilt
    QString spostate = QStringLiteral("???");
};

struct Ricostruzione {
    QString lavDest;
    QStringList lavSorg; // one source, or several for the merging window
    bool unione = false;
    qint64 totSorg = 0, totDest = 0;
    QString tabellaDest = QStringLiteral("letture"), tabellaSorg = QStringLiteral("letture");
    bool casoA = false; // one side archived: destination in letture, source in letture_archivio
};

// The tables and counts of both sides and the source loads that still hold readings.
bool ApriRicostruzione(Ricostruzione &r, QList<CaricoDaRicostruire> &carichi);
// The values of `campo` ("pdr" or "matricola") that match between source and destination; -1 when
// they could not be counted.
qint64 ContaAbbinate(const Ricostruzione &r, const QString &campo);
// A percentage of `parte` over `totale`, truncated; 0 when there is nothing to divide.
int Percentuale(qint64 parte, qint64 totale);
QString RapportoRicostruzione(const Ricostruzione &r, qint64 abbinate);

// Where a rebuild stopped: the number of its step (1 the count, 6 a new load, 10 the readings moved
// into it) and the driver's text. Step 0: every step ran but no reading moved.
struct GuastoRicostruzione {
    int fase = 0;
    QString errore;
};
QString MessaggioGuasto(const GuastoRicostruzione &g);

// Creates the new load and reserves into it; false (with the step and the error) when a statement failed.
bool RicostruisciCarico(const Ricostruzione &r, const QString &campo, CaricoDaRicostruire &c,
                        GuastoRicostruzione &guasto);
// Every load of `carichi` in one transaction: all rebuilt, or none (their new load and count "???"
// again) and false with where it stopped. `avanzamento` is told each load done.
bool Ricostruisci(const Ricostruzione &r, const QString &campo, QList<CaricoDaRicostruire> &carichi,
                  GuastoRicostruzione &guasto, const std::function<void(int fatti)> &avanzamento = {});

} // namespace carichi
