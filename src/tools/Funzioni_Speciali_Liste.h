#pragma once
// What the console shows when it opens: its parameter lists and the buttons that change by
// installation.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace funzioni_speciali {

// The client names at positions 1..n of the client table (n the number loaded).
QStringList VociEnti();
// "nnn - name" for terminals 1..999 whose reader name is not blank.
QStringList VociLetturisti();
// "nnnnnn - description" for each load (id, description) of the main window's load list.
QStringList VociCarichi(const QList<QPair<QString, QString>> &carichi);

// The locality list of a work order, and the column it came from ("localita", or "comune" when
// every locality is blank).
struct Localita {
    QStringList voci;
    QString campo = "localita";
};
Localita VociLocalita(const QString &lavorazione);
QStringList VociComuni(const QString &lavorazione);

// "number - name" of the active readers whose terminal worked on the work order, by number.
QStringList VociTerminaliLavorazione(const QString &lavorazione);

// The buttons that depend on the installation.
bool AbilitaLegge117(const QString &azienda);
QString DidascaliaRipassi(const QString &azienda, const QString &appaltoCorrente);
QString DidascaliaDuplica(const QString &azienda);

} // namespace funzioni_speciali
