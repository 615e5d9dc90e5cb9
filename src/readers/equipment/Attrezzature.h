#pragma once
// What the office gives the meter readers and keeps about them: seal binders, store articles, the
// meter registry and the log of the meter replacements passed to the client's SAP system.

#include <QList>
#include <QString>
#include <QStringList>

namespace MySql {
class Recordset;
}

namespace letturisti {

// The item "numero-nome" of a reader combo, and its terminal number (the text before the first "-").
QString VoceLetturista(const QString &numero, const QString &nome);
int NumeroDaVoce(const QString &voce);

// Seal binders (branch database).
// Readers offered: active, with a web user when the installation has a REST token, else with a device.
bool LetturistiFascette(bool conToken, QStringList &voci);
bool RaccoglitoriLiberi(QStringList &raccoglitori);
// Distinct (terminal, binder) pairs of one reader.
bool RaccoglitoriDelLetturista(int terminale, QList<QStringList> &righe);
// Every row of the binder goes to the reader; false when the statement failed.
bool AssegnaRaccoglitore(const QString &raccoglitore, int terminale);
bool RitiraRaccoglitore(const QString &raccoglitore, int terminale);

// Store articles (branch database).
bool LetturistiMagazzino(QStringList &voci);
// "nome-id" per client with articles; the id is the part after the last "-".
bool EntiMagazzino(const QString &dbMain, QStringList &voci);
int EnteDaVoce(const QString &voce);
bool ArticoliMagazzino(QStringList &articoli);
bool ArticoliLiberi(int ente, const QString &articolo, QList<QStringList> &righe);
// term, matricola, articolo, descrizione, stato of the articles a reader holds.
bool ArticoliAssegnati(int terminale, QList<QStringList> &righe);
// Gives the articles still in the store to the reader, in one statement; `assegnati` the rows moved.
bool AssegnaArticoli(const QStringList &matricole, int terminale, int *assegnati = nullptr);
bool DisassegnaArticolo(const QString &matricola, int terminale);

// Meter replacements passed to SAP (branch database).
struct FiltroLogSap {
    QString cdl, data; // data as dd/mm/yyyy
    bool soloErrori = true;
};
// An empty text when the filter ran; otherwise the message to show.
QString FiltraLogSap(const FiltroLogSap &f, QList<QStringList> &righe);
// Writes the full message of row `id` to a text file under `cartella`, named after its notice
// number made safe; the file's path, or empty with `errore` set.
QString EstraiLogSap(const QString &id, const QString &cartella, QString *errore);

} // namespace letturisti
