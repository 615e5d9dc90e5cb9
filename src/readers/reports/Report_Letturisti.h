#pragma once
// The frame that the reader reports share: the period from the window's date labels or month and
// year, the readers selected in its grid, the work orders closed in the period, the work order and
// the client of its combos, the sortable key of a reading's date, the main database's tables and the
// note catalogue of the clients met. Every value reaches a statement as a bound parameter.

#include "shared/windows/Esito.h"
#include "startup/MySql.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace letturisti {

// A piece of a statement and the values of its "?", in order.
struct CondizioneSql {
    QString testo;
    QVariantList valori;
    bool Vuota() const { return testo.isEmpty(); }
    CondizioneSql &operator+=(const QString &t)
    {
        testo += t;
        return *this;
    }
    CondizioneSql &operator+=(const CondizioneSql &c)
    {
        testo += c.testo;
        valori += c.valori;
        return *this;
    }
    // A piece holding one "?" and its value.
    CondizioneSql &Con(const QString &t, const QVariant &valore)
    {
        testo += t;
        valori << valore;
        return *this;
    }
};

// The period filters of the window as they stand: the two date labels, the month chosen (-1 none,
// 0 January), the year chosen ("" none) and the first year of the list (the current one). The period
// steps complete them; the window puts them back.
struct FiltriPeriodo {
    QString dataIn, dataOut;
    int mese = -1;
    QString anno;
    QString primoAnno;
};

// The bounds, both included, as eight digits yyyymmdd and as days.
struct PeriodoReport {
    QString da, a;
    QDate inizio, fine;
};

// The period of most reports: a day range from the labels (a single label gives one day), else the
// chosen month of the chosen year (the current year when none is chosen), else the whole chosen
// year. Without any, or with an end before the start, the refusal (type "!", `titolo`).
esiti::Esito LeggiPeriodoReport(FiltriPeriodo &f, PeriodoReport &p, const QString &testo = "Prego selezionare un mese",
                                const QString &titolo = "Orario lavorativo Letturista");
inline const QString TestoPeriodoGiorni =
    QStringLiteral("Prego selezionare un giorno oppure un range di giorni oppure un mese e/oppure un anno  ");
// The period of the reports that run without one too: `presente` false, and no refusal, when no
// day, month or year is chosen; otherwise the period of LeggiPeriodoReport.
esiti::Esito LeggiPeriodoFacoltativo(FiltriPeriodo &f, PeriodoReport &p, bool &presente, const QString &titolo);
// The period from the date labels alone, both dates in one year.
esiti::Esito LeggiPeriodoDate(FiltriPeriodo &f, PeriodoReport &p, const QString &titolo);
// The whole chosen year.
esiti::Esito LeggiPeriodoAnno(const FiltriPeriodo &f, PeriodoReport &p, const QString &testo, const QString &titolo);
// Steps that the mileage count shares: a single date label gives a one-day period (the blank label
// takes the other's text); the first and last day of month `mese` (0 January) of a four-digit year.
void CompletaEtichetteDate(QString &dataIn, QString &dataOut);
bool GiorniDelMese(int mese, const QString &anno, QDate &primo, QDate &ultimo);
// The refusal of a period that ends before it starts.
esiti::Esito PeriodoRovesciato(const QString &titolo);

// The selected readers as a condition `apertura` "?,?,...) " on their terminal numbers, in the order
// of the grid's selection; numbers that are not whole numbers are left out. Empty when none is.
CondizioneSql ListaLetturistiSelezionati(const QStringList &numeri, const QString &apertura = " le.terminale in (");
esiti::Esito NessunLetturista(const QString &titolo = "Orario lavorativo Letturista",
                              const QString &testo = "Prego selezionare almeno un letturista");

// The work orders whose closing date lies in the period (every branch), as " le.lavorazione_id in
// (...) ", with the client and branch of the first one.
struct LavorazioniPeriodo {
    CondizioneSql lista;
    qint64 ente = 0, sede = 0;
};
esiti::Esito ListaLavorazioniNelPeriodo(const PeriodoReport &p, LavorazioniPeriodo &out);
inline const QString PromemoriaLavorazioni = QStringLiteral(
    "Promemoria: verranno selezionale le lavorazioni che hanno impostato la data_out compresa tra il periodo scelto");

// The work-order number of an entry of the work-order combo (the text before its first "-"), or
// the refusal when none is chosen.
esiti::Esito LavorazioneDaCombo(const QString &voce, qint64 &progressivo);
// The client id of an entry of the client combo (its first three characters).
esiti::Esito EnteDaCombo(const QString &voce, qint64 &ente);

// The sortable key of a date text (day, month, year): its last four characters, then the two from
// the fourth, then the first two.
QString ChiaveData(const QString &espressione);
// The effective date of a reading of `alias` ("le." or ""): the actual date when set, else the date.
QString GiornoEffettivo(const QString &alias);
QString ChiaveDataEffettiva(const QString &alias);
QString ChiaveDataLettura(const QString &alias);
// A key yyyymmdd as the day text dd/mm/yyyy.
QString GiornoDaChiave(const QString &chiave);
// " key>=? and key<=? " over the period, bounds as numbers (`numerica`) or as texts.
CondizioneSql CondizionePeriodo(const QString &chiave, const PeriodoReport &p, bool numerica);
// The condition of a list of whole numbers: " apertura ?,?) ", or `vuota` when there is none.
CondizioneSql CondizioneLista(const QString &apertura, const QList<qint64> &valori, const QString &vuota = " 1=0 ");
// "campo in (?,?)" over texts; "0" (no row) when the list is empty.
CondizioneSql InTesti(const QString &campo, const QStringList &valori);

// One count column per note code, named c0, c1, ...: the readings carrying it in any note field of
// `alias` (once however many hold it), or in the first one only. Each row counts `peso` readings: a
// row of readings already grouped by their note fields counts as many as it stands for.
CondizioneSql ColonneCodici(const QStringList &codici, const QString &alias, bool soloPrimo = false,
                            const QString &peso = QStringLiteral("1"));

// Runs a report's statement on the branch database: the refusal when it could not run (already told)
// or found no row (`vuoto`).
esiti::Esito ApriReport(const CondizioneSql &sql, MySql::Recordset &rs, const QString &contesto,
                        const esiti::Esito &vuoto);
// A table of the main database as statements on the branch database reach it.
QString TabellaMain(const QString &tabella);
// The name of the current branch's reader of the terminal `alias`terminale, as a sub-select with one
// "?" (the branch).
QString NomeLetturistaSede(const QString &alias);
// The name that the branch's reader table holds for a terminal number (empty for none).
QString NomeLetturista(const QString &terminale);
// A whole number of a field of the current row (0 for Null or text).
qint64 NumeroCampo(const MySql::Recordset &rs, const QString &campo);
// The current branch's id.
qint64 SedeCorrente();

// The note codes of one client and branch, in catalogue order.
struct VoceCatalogo {
    QString codice, descrizione;
    bool cartolina = false, matricola = false;
    bool g = false, a = false, e = false;
};
bool CatalogoEnte(qint64 ente, qint64 sede, QList<VoceCatalogo> &voci);

// The descriptions of the note codes of several clients of the current branch, read in one
// statement. The loaded catalogue of the reading window stays as it is.
class DescrizioniNote {
public:
    bool Carica(const QList<qint64> &enti);
    // Reads the catalogue of one more client, unless it was read already.
    bool Aggiungi(qint64 ente);
    // The first description of the code in the client's catalogue; empty for "", "0" or an unknown code.
    QString Descrizione(qint64 ente, const QString &codice) const;

private:
    bool leggi(const QList<qint64> &enti);

    QHash<qint64, QHash<QString, QString>> voci_;
    QSet<qint64> lette_;
};

} // namespace letturisti
