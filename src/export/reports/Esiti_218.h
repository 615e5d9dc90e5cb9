#pragma once
// The outcome of each reading's prior notice, collected while a result file is written into the
// notice-outcome grid, and the client's notice-outcome report saved from it after the file.

#include "export/grids/Griglie_Segnalazioni.h"
#include "export/records/Record_Lettura.h"
#include "shared/tables/Fuzioni_Appalti.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace esportazione {

// The reading's row of `esito_preavvisi`, every text empty when it has none.
struct EsitoPreavviso {
    QString stato, dettaglio, tipo, dataRichiesta, oraRichiesta, dataOraEffettiva;
};

// What the grid filler reads once per result file: the file's notice outcomes and the names of the
// meter readers it has looked up.
struct DatiEsiti218 {
    bool letti = false;
    QHash<QString, EsitoPreavviso> esiti; // "lavorazione_id/sequenza"
    QHash<QString, QString> letturisti;   // terminal number -> name
};

// The name of the meter reader of a terminal number; throws when it cannot be read.
using NomeLetturistaEsiti = std::function<QString(const QString &terminale)>;

// Whether the client key has a notice-outcome layout.
bool ConEsiti218(const QString &chiave);
// "SMS", "EMAIL", "CALL", "CARTELLO" for the channel codes "1" to "4"; empty for any other.
QString CanalePreavviso(const QString &codice);
// The word for the notice's outcome on that channel.
QString EsitoDelPreavviso(const QString &codice, const QString &stato, const QString &esitoContatto, bool legge609);

// One reading into the grid: the caption row while the grid is empty, then the reading's row when
// it has a time band and a notice time. Throws on a failed look-up.
void RiempiEsiti218(GrigliaReport &g, const RecordLettura &l, const Fuzioni::RecordAppalto &a, const EsitoPreavviso &e,
                    const NomeLetturistaEsiti &nome);

// The report of a client key: where it goes, its kind and the columns formatted.
struct FileEsiti {
    QString percorso;
    bool testo = false;          // ";"-separated text instead of a workbook
    int ultimaIntestazione = -1; // caption cells 0 to this one are yellow (-1: all columns)
    int ultimaAdattata = -1;     // columns 0 to this one sized to their contents (-1: all)
    bool perConsegna = false;    // the delivery of the results reads it afterwards
};
// Nothing when the client gets no file under this installation.
std::optional<FileEsiti> FileEsitiPreavvisi(const QString &chiave, const QString &azienda, const QString &percorsoOut,
                                            const QString &nomeFileSegnalazioni2, const QDateTime &adesso);

} // namespace esportazione
