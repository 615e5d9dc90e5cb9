/*
 * Builds two summaries of a work order from the `letture` table: a text report for SAP and a
 * one-row workbook for ZOLP. Each function first takes what it needs from the file names, then has
 * the server do the counting through apriConteggi, which returns a single aggregate row, and
 * writes the result in the folder of f.percorso. They work from the FileReport and the database
 * alone and do not open the result file. Each has its own catch, which passes the error text to
 * SegnalaErroreReport.
 */
#include "export/reports/Report_Run.h"
#include "export/reports/Testo_Report.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Messaggi.h"

#include <QDate>
#include <QDateTime>
#include <QDir>

namespace esportazione {

namespace {

// A reading is done when its value holds a digit, "." or ",".
const char *const Fatta = "lettura regexp '[0-9.,]'";
// The reading date "dd/mm/yyyy" as "yyyymmdd".
const char *const DataOrdinabile =
    "concat(right(data_lettura, 4), substring(data_lettura, 4, 2), left(data_lettura, 2))";

// {"8", "9"} gives "segn1 in ('8','9')". The codes are quoted as they come, so they must be fixed
// codes without an apostrophe, as in the calls below, and the list must not be empty, since MySQL
// rejects "in ()".
QString inLista(const QStringList &codici)
{
    QStringList q;
    for (const QString &c : codici)
        q << "'" + c + "'";
    return "segn1 in (" + q.join(',') + ")";
}

// In MySQL a comparison is worth 1 or 0, so the sum is the number of rows where it holds. Over no
// rows at all sum gives NULL, while count(*) gives 0.
QString somma(const QString &condizione, const char *nome)
{
    return "sum(" + condizione + ") as " + QLatin1String(nome);
}

// One aggregate row over the work order's readings; throws when the statement fails. It reads the
// readings and their claims alone, so the server's pass over the work order needs no driver's copy.
void apriConteggi(MySql::Recordset &rs, const QStringList &colonne, const QString &dove, const FileReport &f,
                  const QString &contesto)
{
    // `dove` is glued straight after the placeholder, so it is either empty or starts with " and
    // ". The work order number is bound as a parameter, not written into the text.
    if (!MySql::Esegui(1, rs, "select " + colonne.join(", ") + " from letture where progressivo = ?" + dove,
                       {f.lavorazione}, contesto, MySql::Origine::Tabelle))
        throw ErroreReport(MySql::UltimoErrore);
}

// The result's folder, made when the export has not written there yet: the summary comes before
// the result file.
QString cartellaDi(const QString &percorso)
{
    // Keeps the final slash, so callers append the file name directly. A path without a slash
    // gives an empty folder, which mkpath refuses, and that ends in the exception below; a folder
    // that already exists is accepted.
    const QString c = percorso.left(percorso.lastIndexOf(QLatin1Char('/')) + 1);
    if (!QDir().mkpath(c))
        throw ErroreReport("impossibile creare la cartella " + QDir::toNativeSeparators(c));
    return c;
}

// "yyyymmdd" as year-month-day; an empty value gives the two hyphens alone.
QString dataConTrattini(const QString &v)
{
    return v.left(4) + "-" + v.mid(4, 2) + "-" + v.mid(6, 2);
}

qint64 intero(const MySql::Recordset &rs, const char *nome)
{
    return qint64(Fuzioni::ValoreTesto(rs.TxtNum(QLatin1String(nome))));
}

} // namespace

void GENERA_REPORT_SAP(const FileReport &f)
{
    try {
        if (f.nomeFileImportato.isEmpty())
            throw ErroreReport(QStringLiteral("nome del file importato vuoto"));
        // Takes the last word of the imported file's name, up to its first dot: "CARICO ZONA
        // GENNAIO.txt" gives "GENNAIO". Without a space lastIndexOf returns -1, the start becomes
        // 0 and the whole name is used.
        QString periodo = f.nomeFileImportato.mid(f.nomeFileImportato.lastIndexOf(QLatin1Char(' ')) + 1);
        if (const qsizetype punto = periodo.indexOf(QLatin1Char('.')); punto >= 0)
            periodo = periodo.left(punto);
        // The part before the first underscore: "GENOVA_01.txt" gives "GENOVA". A name without one
        // is used whole, extension included.
        const qsizetype sotto = f.nomeOut.indexOf(QLatin1Char('_'));
        const QString comune = sotto < 0 ? f.nomeOut : f.nomeOut.left(sotto);
        MySql::Recordset rs;
        // The dates are compared as text, which follows the calendar only with the year first; as
        // "dd/mm/yyyy" the 31st of January would come after the 1st of December. The four code
        // lists share no code, so a reading falls under one type at most, and a code outside them
        // is counted in none.
        apriConteggi(rs,
                     {"count(*) as tot", somma(Fatta, "fatte"), somma("segn1 = '99'", "cartoline"),
                      "sum(flag_foto_1 + flag_foto_2 + flag_foto_3) as foto",
                      somma(inLista({"101", "102", "103", "2", "3", "11"}), "A"),
                      somma(inLista({"401", "4", "5", "6", "7", "12", "13", "14", "15"}), "B"),
                      somma(inLista({"8", "9", "10"}), "C"), somma(inLista({"16", "17", "18", "19", "20"}), "D"),
                      QString("min(%1) as data_in").arg(QLatin1String(DataOrdinabile)),
                      QString("max(%1) as data_fin").arg(QLatin1String(DataOrdinabile))},
                     " and " + letture_spedizione::InSpedizione(), f, QStringLiteral("GENERA_REPORT_SAP"));
        // These three are needed as numbers for the derived lines; the other counts are printed as
        // read. With tot 100, fatte 80 and cartoline 5, the report shows a total of 85 and 15 not
        // taken.
        const qint64 tot = intero(rs, "tot"), fatte = intero(rs, "fatte"), cartoline = intero(rs, "cartoline");
        // Read once, so the date in the heading and the year beside the period agree even if
        // midnight passes in between.
        const QDate oggi = QDate::currentDate();
        ScriviRigheAnsi(
            cartellaDi(f.percorso) + "REPORTO_" + f.nomeOut,
            {"ACQ - Gestione Idrico " + oggi.toString(QStringLiteral("dd-MM-yyyy")),
             "Riepilogo Rientro Letture per S.A.P. - Periodo: " + periodo + " " + oggi.toString(QStringLiteral("yyyy")),
             "Caricamento : Liguria       Comune di : " + comune, QString(), "Totale carico letture : " + rs.Txt("tot"),
             "- Letture effettuate : " + rs.Txt("fatte"), "- Cartoline : " + rs.Txt("cartoline"),
             "Totale : " + QString::number(fatte + cartoline) + " di cui num. " + rs.Txt("foto") + " foto allegate",
             "- Non rilevate : " + QString::number(tot - fatte - cartoline), QString(),
             "Anomalie di tipo A : " + rs.Txt("A"), "Anomalie di tipo B : " + rs.Txt("B"),
             "Anomalie di tipo C : " + rs.Txt("C"), "Anomalie di tipo D : " + rs.Txt("D"), QString(),
             "Data inizio letture : " + dataConTrattini(rs.Txt("data_in")),
             "Data fine letture : " + dataConTrattini(rs.Txt("data_fin"))});
    } catch (const std::exception &e) {
        SegnalaErroreReport("Errore nel generare il report SAP [ " + QString::fromUtf8(e.what()) + " ]");
    }
}

void GENERA_REPORT_ZOLP(const FileReport &f)
{
    try {
        // Parts 2 and 3 are used below, hence the minimum of four: "A_B_12_34_X.txt" gives the
        // sheet id "12-34".
        const QStringList parti = f.nomeOut.split(QLatin1Char('_'));
        if (parti.size() < 4)
            throw ErroreReport("il nome del file " + f.nomeOut + " non ha le parti attese");
        const QString foglio = parti[2] + "-" + parti[3];
        // The replacement is case-sensitive and the test after it is not: "a.txt" becomes "a.xls",
        // while "a.TXT" is left alone and gets a second ending, "a.TXT.xls".
        QString nome = "REPORT_BIFFATTURE_" + QString(f.nomeOut).replace("txt", "xls");
        if (!nome.toUpper().endsWith(u".XLS"))
            nome += ".xls";
        const QString percorso = cartellaDi(f.percorso) + nome;
        // The old report goes before the queries run, so a failed run does not leave an earlier
        // one to be taken for the new.
        EliminaSeEsiste(percorso);
        const QString timbro = TimbroAdesso(QStringLiteral("yyyyMMdd HHmmss"));
        MySql::Recordset tutte;
        // Counts all the readings of the work order, without the InSpedizione condition that the
        // second query adds. This is the number entrusted and the base of the percentage, while
        // `tot` further down covers the filtered readings alone.
        apriConteggi(tutte, {"count(*) as Totale"}, {}, f, QStringLiteral("GENERA_REPORT_ZOLP"));
        const QString totale = tutte.Eof() ? QStringLiteral("0") : tutte.Txt("Totale");
        // Each pair is a column alias in the query and the code it counts. The list is walked
        // twice, to build the query and to fill the sheet, so an alias must be unique and a plain
        // SQL identifier; the order here is the order of the last columns.
        static const std::pair<const char *, const char *> codici[] = {{"Cambio_contatore", "2"},
                                                                       {"Contatore_fermo", "3"},
                                                                       {"Ritorno_a_zero", "6"},
                                                                       {"Lettura_Confermata", "7"},
                                                                       {"Lettura_Precedente_Errata", "9"},
                                                                       {"Lettura_Assenti", "A"},
                                                                       {"Contatore_Rotto", "B"},
                                                                       {"Chiuso_Controllato", "CC"},
                                                                       {"Chiusino_bloccato", "D"},
                                                                       {"Coperto_altro", "E"},
                                                                       {"Tronchetto", "F"},
                                                                       {"Illeggibile", "I"},
                                                                       {"Varie", "M"},
                                                                       {"Contatore_Rimosso", "R"},
                                                                       {"Pozzetto_Allagato", "W"},
                                                                       {"Coperto_Asfalto", "X"},
                                                                       {"Non_Trovato", "Z"}};
        QStringList colonne{"count(*) as tot", somma(Fatta, "fatte"),
                            "sum(flag_foto_1 + flag_foto_2 + flag_foto_3) as foto",
                            somma(QString("segn1 = '0' and ") + Fatta, "Lettura_Effettiva")};
        for (const auto &[nomeConto, codice] : codici)
            colonne << somma("segn1 = '" + QLatin1String(codice) + "'", nomeConto);
        MySql::Recordset rs;
        apriConteggi(rs, colonne, " and " + letture_spedizione::InSpedizione(), f,
                     QStringLiteral("GENERA_REPORT_ZOLP"));
        // Whole numbers: the fraction of the percentage is dropped, never rounded.
        const qint64 tot = totale.toLongLong();
        // Multiplying first keeps the whole-number division meaningful: 2 of 3 gives 200 / 3 = 66,
        // whereas 2 / 3 would already be 0. With no readings the cell stays blank and the division
        // by zero is avoided.
        const QString percentuale = tot == 0 ? QString() : QString::number(intero(rs, "fatte") * 100 / tot);
        const std::pair<const char *, QString> celle[] = {{"ID Foglio Lettura", foglio},
                                                          {"Tipo Ordine di lavoro", timbro},
                                                          {"Comune", {}},
                                                          {"CAP", {}},
                                                          {"N° Letture affidate", totale},
                                                          {"N° letture eseguite", rs.Txt("fatte")},
                                                          {"Cartoline rilasciate", rs.Txt("Lettura_Assenti")},
                                                          {"N° clienti assenti", rs.Txt("Lettura_Assenti")},
                                                          {"N° eventuali mancati passaggi", rs.Txt("Non_Trovato")},
                                                          {"Totale letture acquisite", rs.Txt("tot")},
                                                          {"% Lett. eseg./lett. aff.", percentuale},
                                                          {"Letture subappaltate", QStringLiteral("0")},
                                                          {"N° foto letture eseguite", rs.Txt("foto")},
                                                          {"Biff. 0", rs.Txt("Lettura_Effettiva")}};
        GrigliaReport g;
        // 14 fixed cells plus 17 codes. An entry added to either list needs this number raised as
        // well.
        g.SetCols(31);
        g.SetRows(2);
        // The sheet id and the time stamp are typed as text, so that a value like "12-34" stays as
        // written and is not taken for a date.
        g.SetColonnaTesto(0);
        g.SetColonnaTesto(1);
        // Shared by both loops, so the code columns start right after the last fixed cell, at
        // column 14.
        int c = 0;
        for (const auto &[didascalia, valore] : celle) {
            g.SetTextMatrix(0, c, QString::fromUtf8(didascalia));
            g.SetTextMatrix(1, c++, valore);
        }
        for (const auto &[nomeConto, codice] : codici) {
            g.SetTextMatrix(0, c, "Biff. " + QLatin1String(codice));
            g.SetTextMatrix(1, c++, rs.Txt(QLatin1String(nomeConto)));
        }
        if (QString errore; !g.Salva(percorso, {}, {}, &errore))
            throw ErroreReport(errore);
    } catch (const std::exception &e) {
        SegnalaErroreReport("Errore nel generare il report ZOLP [ " + QString::fromUtf8(e.what()) + " ]");
    }
}

} // namespace esportazione
