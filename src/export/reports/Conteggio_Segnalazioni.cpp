/*
 * Counts the readings of one result file and shipment by group of codes, finds their first and
 * last reading dates, and saves the figures as a small sheet beside the result. The table of
 * groups drives both the query and the rows, so captions, column names and conditions stay
 * together. One condition with its parameters serves both queries. The sheet is built in grid 1 of
 * the shared state, whose size and formats are set anew first. Database and save errors are thrown
 * inside the function and end in ErroreFunzioneReport.
 */
#include "export/reports/Report_Run.h"
#include "export/reports/Testo_Report.h"
#include "startup/MySql.h"

#include <QFile>

namespace esportazione {

namespace {

// The condition is an SQL test worth 1 or 0 for a row, so its sum is a count: a reading with segn1
// '03' adds 1 to Fascia_A and 0 to Fascia_B.
struct Fascia {
    const char *didascalia, *nome, *condizione;
};

// Rows 0 to 5: the caption, the count's name and the readings it counts.
const Fascia Fasce[] = {
    {"Letture effettive n°: ", "Letture_Effettive", "lettura regexp '[0-9.,]'"},
    {"Segnalazioni Fascia A n°: ", "Fascia_A", "segn1 in ('01','02','03','04','05','06','07')"},
    {"Segnalazioni Fascia B n°: ", "Fascia_B", "segn1 in ('08','09','10','11','12','13','14','15','16','26')"},
    {"Segnalazioni Fascia C n°: ", "Fascia_C", "segn1 in ('17','18','19')"},
    {"Segnalazioni Fascia D n°: ", "Fascia_D", "segn1 in ('20','21','22','23','24')"},
    {"Segnalazioni Fascia E n°: ", "Cartoline", "segn1 = '25'"},
};

// Turns the stored day/month/year text into one that sorts by date: "05/03/2024" becomes
// "20240305". On the stored form min and max would compare the days first.
const char *const DataOrdinabile =
    "concat(right(data_lettura, 4), substring(data_lettura, 4, 2), left(data_lettura, 2))";

// "yyyymmdd" back to day/month/year; an empty value gives the two "/" alone.
QString dataConBarre(const QString &v)
{
    // "20240305" gives "05", "03" and "2024", joined as "05/03/2024".
    return v.right(2) + "/" + v.mid(4, 2) + "/" + v.left(4);
}

// Beside the result: its name with the last three characters replaced by "xls".
QString nomeReport(const FileReport &f)
{
    // "dati.csv" gives "Report_Segnalazioni_dati.xls". The folder must bring its own final "/", as
    // none is added here.
    return f.cartella + "Report_Segnalazioni_" + f.nomeOut.left(f.nomeOut.size() - 3) + "xls";
}

} // namespace

void GENERA_REPORT_CONTEGGIO_SEGNALAZIONI(StatoGriglie &g, const FileReport &f)
{
    try {
        // The readings of this shipment, marked shipped by now.
        Condizione dove = f.scritte;
        // The replacement works on text, so StatoSpe must give exactly the wording used in
        // f.scritte; otherwise the condition stays unchanged.
        dove.testo.replace(StatoSpe(f.idFile), "stato='SPE'");
        dove.testo += " and numero_invio = ?";
        // The new "?" stands last in the text, so its value has to be the last parameter.
        dove.parametri << f.numeroInvio;
        QStringList somme;
        for (const Fascia &s : Fasce)
            somme << QString("sum(%1) as %2").arg(QLatin1String(s.condizione), QLatin1String(s.nome));
        MySql::Recordset rs;
        if (!MySql::Esegui(1, rs, "select " + somme.join(", ") + " from letture where " + dove.testo, dove.parametri,
                           QStringLiteral("GENERA_REPORT_CONTEGGIO_SEGNALAZIONI")))
            throw ErroreReport(MySql::UltimoErrore);
        GrigliaReport &r = g.g(1);
        // Six rows of counts and two of dates; the loop bound and the rows 6 and 7 below depend on
        // this layout.
        r.SetRows(8);
        r.SetCols(2);
        r.AzzeraFormati();
        if (!rs.Eof()) {
            r.SetColonnaTesto(0);
            for (int i = 0; i < 6; ++i) {
                r.SetTextMatrix(i, 0, QString::fromUtf8(Fasce[i].didascalia));
                r.SetTextMatrix(i, 1, rs.Txt(QLatin1String(Fasce[i].nome)));
            }
            MySql::Recordset date;
            if (!MySql::Esegui(1, date,
                               QString("select min(%1) as inizio, max(%1) as fine from letture where ")
                                       .arg(QLatin1String(DataOrdinabile)) +
                                   dove.testo,
                               dove.parametri, QStringLiteral("GENERA_REPORT_CONTEGGIO_SEGNALAZIONI")))
                throw ErroreReport(MySql::UltimoErrore);
            if (!date.Eof()) {
                r.SetTextMatrix(6, 0, QStringLiteral("Data inizio letture : "));
                r.SetTextMatrix(6, 1, dataConBarre(date.Txt("inizio")));
                r.SetTextMatrix(7, 0, QStringLiteral("Data fine letture : "));
                r.SetTextMatrix(7, 1, dataConBarre(date.Txt("fine")));
            }
        }
        r.SetAllineamento(0, platform::spreadsheet::SheetData::Align::Left);
        r.AdattaLarghezza(0);
        r.AdattaLarghezza(1);
        const QString percorso = nomeReport(f);
        QFile::remove(percorso); // a failed deletion shows as a failed save
        if (QString errore; !r.Salva(percorso, {}, {}, &errore))
            throw ErroreReport(errore);
    } catch (const std::exception &e) {
        ErroreFunzioneReport(QStringLiteral("GENERA_REPORT_CONTEGGIO_SEGNALAZIONI"), QString::fromUtf8(e.what()));
    }
}

} // namespace esportazione
