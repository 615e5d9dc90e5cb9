#pragma once
// The outcomes of the notices sent to customers (reading pre-notices and signs posted on site,
// pre-notices of meter replacements, anomalous-consumption notices): the filters of the report,
// its statements with every typed value bound, and the grids' rows.

#include "shared/windows/Esito.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace campo {

enum class TipoEsiti { PreavvisiLetture = 0, AvvisiConsumi = 1, PreavvisiSostituzioni = 2 };

// Which parts of the report window an installation and branch get.
struct AspettoEsiti {
    bool letture = true, avvisi = true, sostituzioni = true; // the kinds offered
    TipoEsiti scelto = TipoEsiti::PreavvisiLetture;
    bool aggiorna = false;   // the anomalous-consumption outcome update
    bool codiceEGiro = true; // the customer-code and route-code fields
    bool csv = true;         // "Crea report in CSV"
    bool periodo = true;     // the period preset to this month
    bool verifica = true;    // the notice-mode check is offered
    bool enteAttivo = false; // the client list enabled at opening
    bool primoEnte = false;  // its first client chosen at opening
    QStringList modelliEnti; // LIKE patterns of the client names listed
};
AspettoEsiti AspettoReportEsiti(const QString &azienda, int sede);
// The client names of those patterns (main database), in the order returned.
QStringList EntiReportEsiti(const QStringList &modelli);
// True when the branch database holds the table of the customers' notice modes.
bool EsisteRaccoltaModalita();

struct FiltriEsiti {
    TipoEsiti tipo = TipoEsiti::PreavvisiLetture;
    QString ente; // empty: no client chosen
    QString dataIn, dataOut, contratto, giro;
    QString azienda;
    int sede = 0;
};
// The checks of the filters in their order; the first that fails is the refusal.
esiti::Esito ControllaFiltriEsiti(const FiltriEsiti &f);

// A condition to append to a statement and the values of its "?".
struct Condizione {
    QString testo;
    QVariantList valori;
};
// The outcome tables' condition and the signs' condition (customer code, route codes, period).
void CondizioniEsiti(const FiltriEsiti &f, Condizione &esiti, Condizione &cartelli);

// "05/03/2021 09:30", a sign's posting time, in the form of the service's times.
QString OraCartello(const QString &esitoContatto);

const QStringList &IntestazioniEsiti();  // griglia_esiti
const QStringList &IntestazioniEsiti2(); // griglia_esiti2
// More reading pre-notices than this are refused.
inline int MassimoEsiti = 65000;

struct RisultatoEsiti : esiti::Esito {
    bool seconda = false; // the rows belong to griglia_esiti2
    QList<QStringList> righe;
    QString istruzione; // for the log
};
// Checks the filters and runs the statement of the kind.
RisultatoEsiti CercaEsiti(const FiltriEsiti &f);

// The grid as text: the cells of a row joined by ";", the rows by a carriage return, in Windows-1252.
QByteArray TestoCsvEsiti(const QList<QStringList> &righe);

} // namespace campo
