/*
 * Converts a client's coordinate report from degrees to UTM metres in place, for two client keys.
 * The file named in the shared state is read whole, converted in memory by ConvertiRigheCoordinate
 * and written back under the same name; lines that could not be converted are then logged and
 * shown. The input must still be in degrees, since metres fall outside the accepted range and such
 * lines would be left out.
 */
#include "export/reports/Coordinate_Utm.h"
#include "export/reports/Report_Run.h"
#include "export/reports/Testo_Report.h"
#include "shared/files/TestoAnsi.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QFileInfo>

namespace esportazione {

namespace {

constexpr int RigheMostrate = 10;

// The lines left out of the converted report: every one in the log, the first ones in a warning.
void segnalaNonConvertite(const QString &report, const QStringList &righe)
{
    for (const QString &r : righe)
        main_prg::ScriviLog("coordinate non convertite: " + r);
    QString testo = "Il report " + QFileInfo(report).fileName() + " esce senza " + QString::number(righe.size()) +
                    " righe: latitudine o longitudine non sono numeri validi e non si possono convertire.\r\n\r\n" +
                    righe.mid(0, RigheMostrate).join(QStringLiteral("\r\n"));
    // With 14 lines left out, the message lists ten and ends with "... e altre 4"; the log has all
    // 14.
    if (righe.size() > RigheMostrate)
        testo += "\r\n... e altre " + QString::number(righe.size() - RigheMostrate);
    main_prg::MostraMessaggio("!", "Conversione coordinate", testo);
}

} // namespace

void GENERA_CONVERSIONE_COORDINATE(StatoGriglie &g, const FileReport &f)
{
    if (f.chiave != u"SORMELVINATA" && f.chiave != u"SORMELVINATA_2023")
        return;
    const QString report = g.nomeFileSegnalazioni;
    // Tells the error message how far the run came: 5 up to the file check, 17 while reading, 30
    // while converting and writing.
    int fase = 5;
    try {
        main_prg::ScriviLog("Percorso report coordinate: " + f.cartella);
        // A report that does not exist is logged and ends the function without an error message.
        if (!QFileInfo(report).isFile()) {
            main_prg::ScriviLog("Non trovo il report coordinate: " + report);
            return;
        }
        fase = 17;
        main_prg::ScriviLog("conversione coordinate DA EPSG:4326 WGS 84 A EPSG:32632 WGS 84 / UTM zone 32N: " + report);
        QStringList righe;
        if (!importazione::LeggiRigheAnsi(report, righe))
            throw ErroreReport("impossibile leggere " + report);
        fase = 30;
        const RigheCoordinate r = ConvertiRigheCoordinate(righe);
        // The report in degrees stays until the converted one has replaced it whole.
        ScriviRigheAnsi(report, r.convertite);
        main_prg::ScriviLog("copia file coordinate convertite terminata: " + report);
        if (!r.nonConvertite.isEmpty())
            segnalaNonConvertite(report, r.nonConvertite);
    } catch (const std::exception &e) {
        SegnalaErroreReport("Errore nella funzione GENERA_CONVERSIONE_COORDINATE [ " + QString::fromUtf8(e.what()) +
                            " ] alla fase: " + QString::number(fase));
    }
}

} // namespace esportazione
