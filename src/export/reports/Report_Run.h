#pragma once
// The side files of the export run: the report grids filled reading by reading, and the reports
// and extra files written beside each result file and once at the end of the export.

#include "export/grids/Griglie_Segnalazioni.h"
#include "export/records/Record_Lettura.h"
#include "export/run/Selezione_Letture.h"
#include "shared/tables/Fuzioni_Appalti.h"

#include <QString>
#include <QStringList>

namespace esportazione {

// The result file the side files belong to.
struct FileReport {
    const Fuzioni::RecordAppalto *appalto = nullptr;
    int appaltoId = 0;
    QString chiave;   // upper-cased client name
    QString azienda;  // installation code
    QString percorso; // full path of the result file
    QString cartella; // its folder, ending in "/"
    QString nomeOut;  // its bare name
    QString nomeFileImportato;
    qint64 idFile = 0;
    QString dataIn; // the imported file's date in, as the file grid shows it
    int numeroInvio = 0;
    qint64 lavorazione = 0;
    bool legge218 = false;         // the open work order's contract asks for the notice outcomes
    Condizione scritte;            // the readings written into the file (by then SPE)
    bool griglia1ConRighe = false; // grid 1 held a row when the file's side files were written
    QString fileScelto;            // the name of the last file chosen in the file list
};

// Right after the file is named, before any record: the load summaries of two clients.
void ReportDopoNome(StatoGriglie &g, const FileReport &f);
// Before the first reading of the file: grid 1 and the notice-outcome grid are emptied.
void ReportInizioFile(StatoGriglie &g);
// For each reading, after its record is filled and before its output record is made; `rigaBlocco`
// counts the readings of the output block from 1.
void ReportLettura(StatoGriglie &g, RecordLettura &l, const FileReport &f, qint64 rigaBlocco);
// After the file is written and its readings are SPE: the side files, then grids 1 to 3 emptied.
void ReportFineFile(StatoGriglie &g, FileReport &f);
// Once after the last file of the export, with the last file exported: JUZ's workbook takes the
// result file's place, then the extra files.
void ReportFineEsportazione(StatoGriglie &g, const FileReport &ultimo, const QStringList &risultati);

// JUZ's workbook of the last file (grid 1 had rows) replaces that result file.
void WorkbookJuzAlPostoDellUscita(const FileReport &ultimo);

// The steps, one file each.
void GENERA_REPORT_SAP(const FileReport &f);
void GENERA_REPORT_ZOLP(const FileReport &f);
void RIEMPI_REPORT_ESITI_218(StatoGriglie &g, const RecordLettura &l, const FileReport &f);
void GENERA_EVENTUALE_FILE_SEGNALAZIONI(StatoGriglie &g, const FileReport &f);
void GENERA_CONVERSIONE_COORDINATE(StatoGriglie &g, const FileReport &f);
void GENERA_EVENTUALE_FILE_ESITI_PREAVVISI(StatoGriglie &g, const FileReport &f);
void GENERA_REPORT_CONTEGGIO_SEGNALAZIONI(StatoGriglie &g, const FileReport &f);
// `risultati`: the result files the export wrote, in their order.
void GENERA_EVENTUALI_FILE_AGGIUNTIVI(StatoGriglie &g, const FileReport &f, const QStringList &risultati);

} // namespace esportazione
