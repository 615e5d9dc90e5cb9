#pragma once
// The filters of the main window's readings grid and the SQL condition they make. Every value the
// operator types enters the statement as a quoted literal (Fuzioni::TraApici) or as a checked
// number; column names are accepted only when the readings table has them.

#include <QString>
#include <QStringList>

namespace letture {

// The states the state filter offers; "TUTTI" means no condition on the state.
inline const QString TuttiGliStati = QStringLiteral("TUTTI");
QStringList StatiFiltro();

// The comparisons of the field filter (cUguale), index 0 first.
QStringList OperatoriFiltro();

struct Filtri {
    QString stato = QStringLiteral("NUL");
    QString ordine = QStringLiteral("sequenza");
    QString provincia;
    QString cap;
    QString comune;
    QString localita;
    QString indirizzo;
    QString pdr;
    QString codiceUtente;
    QString matricola;
    QString dataLettura;
    // Field filter: a column of the readings table, an operator of OperatoriFiltro, a value.
    QString campo;
    QString operatore;
    QString valore;
    // Accessibility toggles: "Accessibile", "Non Accessibile", "Parz. Accessibile".
    bool accA = false;
    bool accN = false;
    bool accP = false;
    // Conditions made by the program: the file filter (" and indice_file in (...) "), the note
    // filter and the alarm filter.
    QString qFile;
    QString qSegn;
    QString qAllarmi;
};

// The filters as the system's start leaves them: state NUL, order by sequenza, nothing else.
Filtri FiltriIniziali();

// The accessibility condition of the toggles: the "or" of the chosen values, or "" when none is on.
QString CondizioneAccessibilita(const Filtri &f);

// The condition (without "where") that picks the readings of work order `numero` in `tabella`
// through the filters. False, with `errore` set, when a value cannot be used (a column that does
// not exist, a work-order number that is not a whole number).
bool Condizione(const Filtri &f, const QString &tabella, const QString &numero, QString &where,
                QString *errore = nullptr);

// The file filter of the given file ids: " and indice_file in (ids) "; "" unless all are whole numbers.
QString FiltroFile(const QStringList &ids);

// A program-made filter put in the " and ..." form that the readings query appends.
QString ConAnd(const QString &filtro);

// The ORDER BY list for an order text: column names of the table separated by commas, each
// optionally followed by "asc" or "desc". Unknown columns are dropped; "" when nothing is left.
QString Ordinamento(const QString &ordine, const QString &tabella);

} // namespace letture
