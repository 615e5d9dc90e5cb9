#pragma once
// The XML result files of the clients that receive XML: the client's own delivery taken back from
// the archive and rewritten with the outcome of every exported reading, or a work-order document
// made from scratch. The export grid holds one row per output record of the file just written.

#include "export/grids/Griglia_Xls.h"
#include "shared/tables/Fuzioni_Appalti.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace esportazione {

struct DatiXml {
    const GrigliaXls &griglia;
    const Fuzioni::RecordAppalto &appalto;
    QString azienda;
    QString dirIn;        // the import folder, where the deliveries are archived
    qint64 idLavorazione; // the work order being exported, bound when the run started
    // The reading time of each grid row ("HH:mm" or "HH:mm:ss"), for the work-order document.
    std::vector<QString> oreLettura;
};

struct EsitoXml {
    bool eseguito = false; // a variant ran for the client
    bool ok = true;        // every file it writes was written
    QStringList fileScritti;
    QString errore;
};

// Chooses the variant by client and installation and writes its files; failures are shown.
EsitoXml SPEDISCI_XML(const DatiXml &d, const QString &percorsoOut);

// The variants.
EsitoXml XmlKq(const DatiXml &d, const QString &percorsoOut, bool dueFile);
EsitoXml XmlOdl(const DatiXml &d, const QString &percorsoOut, const QString &chiave);

// One output record as a row of the XML grid: the record split at the separator, the piece after
// the last separator dropped. The reading's class letter becomes the record's flag for the rules
// that look at it.
void AggiungiRigaXml(GrigliaXls &g, const QString &record, const QString &separatore, const QString &classe);

// A number as "#.00" writes it with the decimal comma: two decimals, no zero before the comma.
QString FormatoDueDecimali(double valore);

} // namespace esportazione
