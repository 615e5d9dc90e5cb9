/*
 * Drives the side files of an export: the grids are emptied when a result file starts, filled
 * reading by reading, written out when it ends and then emptied again. StatoGriglie carries the
 * rows between these calls, while FileReport tells which client, work order and path they belong
 * to. The end-of-file call notes in griglia1ConRighe whether grid 1 had rows, and the
 * end-of-export call relies on that note, so the last file's FileReport has to reach it with the
 * note already set.
 */
#include "export/reports/Report_Run.h"

#include "export/reports/Testo_Report.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace esportazione {

void ReportDopoNome(StatoGriglie &, const FileReport &f)
{
    if (f.chiave == u"ACQUEDOTTO TREVUL")
        GENERA_REPORT_SAP(f);
    else if (f.chiave == u"ZOLP")
        GENERA_REPORT_ZOLP(f);
}

void ReportInizioFile(StatoGriglie &g)
{
    g.g(1).SetRows(0);
    g.g(1).SetCols(0);
    g.esiti218.SetRows(0);
    g.esiti218.SetCols(0);
    g.esitiFile.reset();
    g.fonti.reset();
    // The delivery of this file takes the notice-outcome report of this file only.
    g.file_report_esiti_avvisi.clear();
}

void ReportLettura(StatoGriglie &g, RecordLettura &l, const FileReport &f, qint64 rigaBlocco)
{
    const Condizione file = CondizioneSpe(f.lavorazione, f.idFile, QStringLiteral("l."));
    // The context holds the address of the local condition, so it must not be kept beyond this
    // call; f.appalto is dereferenced here and must be set.
    ContestoGriglie c{g, l, *f.appalto, f.appaltoId, f.chiave, f.azienda, rigaBlocco, f.fileScelto, &file};
    RIEMPI_EVENTUALE_GRIGLIA_SEGNALAZIONI(c);
    if (f.legge218)
        RIEMPI_REPORT_ESITI_218(g, l, f);
}

void ReportFineFile(StatoGriglie &g, FileReport &f)
{
    // Noted before the steps below, since the closing reset empties grid 1 and the answer would be
    // lost.
    f.griglia1ConRighe = g.g(1).Rows() > 0;
    if (g.ConRighe())
        GENERA_EVENTUALE_FILE_SEGNALAZIONI(g, f);
    GENERA_CONVERSIONE_COORDINATE(g, f);
    if (g.esiti218.Rows() > 0)
        GENERA_EVENTUALE_FILE_ESITI_PREAVVISI(g, f);
    if (f.chiave == u"ACQUE_SORVANTI" || f.chiave == u"ACQUE_SORVANTI_2019")
        GENERA_REPORT_CONTEGGIO_SEGNALAZIONI(g, f);
    g.Azzero_Griglie_segnalazioni();
}

void WorkbookJuzAlPostoDellUscita(const FileReport &ultimo)
{
    if (ultimo.chiave != u"JUZ" || !ultimo.griglia1ConRighe)
        return;
    const QString workbook = ultimo.percorso + ".temp";
    // Without the workbook (its writing failed and said so) the result file stays as it is.
    if (!QFileInfo(workbook).isFile())
        return;
    if (!platform::paths::replaceFile(workbook, ultimo.percorso))
        ErroreFunzioneReport(QStringLiteral("ESPORTA_LETTURE"), "impossibile rinominare " +
                                                                    QDir::toNativeSeparators(workbook) + " in " +
                                                                    QDir::toNativeSeparators(ultimo.percorso));
}

void ReportFineEsportazione(StatoGriglie &g, const FileReport &ultimo, const QStringList &risultati)
{
    // The swap goes first, so that the extra files are made with the workbook already under the
    // result file's name.
    WorkbookJuzAlPostoDellUscita(ultimo);
    GENERA_EVENTUALI_FILE_AGGIUNTIVI(g, ultimo, risultati);
}

} // namespace esportazione
