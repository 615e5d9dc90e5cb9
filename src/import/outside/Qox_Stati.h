#pragma once
// The client QOX's state workbook: its file name (municipality code and work order number), its
// required headers, the values of one request row and the state table that turns the client's state
// text into the reading's state and note code. Also the run's report line and the uncalled check of
// a text file's field count.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qox {

// QOX's client id: a state file's work order must be one of this client's.
inline constexpr int EnteQox = 3;

// The reading state and note code of a state text; stato empty when the text updates no reading.
struct StatoLettura {
    QString stato;
    QString segn1;
};
StatoLettura StatoDaTesto(const QString &testo);

// One request row of the sheet, as the run uses it.
struct RigaQox {
    QString id;         // request id, trimmed
    QString contratto;  // the client's contract number ("contratto SAP")
    QString cellaPdr;   // the plant number's cell, trimmed
    qint64 pdr = 0;     // its leading number
    QString testoStato; // as written
    QString codiceStato;
    QString dataFine, oraFine, dataInizio, oraInizio;
    QString nota, lettura, padre, profilo, matricolaNuova;
    StatoLettura stato;
    // The request id read as a whole number (digits only); nothing otherwise.
    std::optional<qint64> Id() const;
};
RigaQox RigaDaCelle(const QStringList &celle);

// The columns a row reads: a sheet narrower than this cannot be a state sheet.
inline constexpr int ColonneQox = 55;
// Row 0 holds the twelve required headers, lower-cased, and the sheet is wide enough.
bool IntestazioneConforme(const QStringList &intestazione);

// The file name's municipality code and work order number (the extension aside); `errore` names
// the piece that does not read as a number.
struct NomeFile {
    QString comune;
    QString numero;
    QString errore;
};
NomeFile LeggiNomeFile(const QString &nome);

// "DD/MM/YYYY HH:NN:SS File: <name><message>" and a line break.
QString RigaRapporto(const QDateTime &quando, const QString &file, const QString &messaggio);

// The numbers of the lines of a ";" text file without 57 fields, each followed by ", ".
QString ControllaFileQOX(const QString &percorso);

} // namespace qox
