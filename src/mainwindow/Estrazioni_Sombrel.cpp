/*
 * Selects one client's shipped readings between two days, shapes them into rows of text cells and
 * writes them as a semicolon-separated file. The mode decides the query, the cells, the headings
 * and the file name prefix, so the headings and the row layout in Estrai must change together.
 * Extraction and writing share no state: the caller checks the count from Estrai, then passes the
 * headings and rows on to ScriviFile.
 */
#include "mainwindow/Estrazioni_Sombrel.h"

#include "shared/files/Fuzioni_File.h"
#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

#include <QSaveFile>

namespace sombrel {

namespace {

// Turns the DD/MM/YYYY text into yyyymmdd, so that comparing and sorting as text follows the
// calendar: 05/03/2024 becomes 20240305.
const QString Giorno = QStringLiteral("concat(right(data_lettura,4),substr(data_lettura,4,2),left(data_lettura,2))");

QString t(const MySql::Recordset &rs, const char *campo)
{
    return rs.Txt(QString::fromLatin1(campo)).trimmed();
}

QString letta(const MySql::Recordset &rs, const QString &si, const QString &no)
{
    // Both signs are needed: the "E" flag with an empty reading still counts as not read.
    return t(rs, "lettura_eseguita") == "E" && !t(rs, "lettura").isEmpty() ? si : no;
}

} // namespace

const Testi &TestiModo(Modo m)
{
    // Static because the function hands out a reference, which has to outlive the call.
    static const Testi esito{" Export file esito tentativi Sombrel ", "Export esito tentativi Sombrel",
                             "Export esito tentativi", "Avviso Export esito tentativi",
                             "REPORT_SOMBREL_ESITO_TENTATIVI_"};
    static const Testi nonLetti{" Export file NON LETTI da 12 mesi Sombrel ", "Export non letti da 12 mesi Sombrel",
                                "Export non letti da 12 mesi", "Avviso Export NON LETTI da 12 mesi",
                                "REPORT_SOMBREL_NON_LETTI_DA_12_MESI_"};
    return m == Modo::EsitoTentativi ? esito : nonLetti;
}

QStringList Intestazione(Modo m)
{
    // Coordinates fill two cells, latitude and longitude, so an empty eleventh heading keeps the
    // header as wide as the rows.
    if (m == Modo::EsitoTentativi)
        return {"Id OdLettura",  "Impianto", "Data lettura", "Ora lettura", "Buon fine", "Esito tentativo",
                "Accessibilità", "Locale",   "Note",         "Coordinate",  ""};
    return {"Id OdLettura",
            "Impianto",
            "Giro",
            "Matricola",
            "Localita",
            "Indirizzo, civico",
            "Data e ora primo tentativo fallito",
            "Data e ora secondo tentativo lettura/Cartolina",
            "Segnalazione",
            "Lettura eseguita SI/NO"};
}

QString CodiceSegnalazione(const QString &segn1, const QString &segn2)
{
    const QString s1 = segn1.trimmed(), s2 = segn2.trimmed();
    // Any first code other than "FV" wins, even an empty one; "FV" with "A1" gives "A1", and "FV"
    // twice gives an empty code.
    if (s1 != "FV")
        return s1;
    return s2 == "FV" ? QString() : s2;
}

QString IdOdLettura(const QString &extra)
{
    const QString id = extra.left(14).trimmed();
    if (!Fuzioni::IsIntero(id) || id.startsWith('-'))
        return id;
    QString r = id;
    // Stops at the last character so that a number made only of zeros stays "0"; "00000000012345"
    // becomes "12345".
    while (r.size() > 1 && r.startsWith('0'))
        r.remove(0, 1);
    return r;
}

bool Estrai(Modo m, int enteId, int dal, int al, QVector<QStringList> &righe, int &trovate, int massimo)
{
    righe.clear();
    trovate = 0;
    QString sql;
    if (m == Modo::EsitoTentativi)
        sql = "select left(extra,14) as extra, pdr, data_lettura, ora_lettura, lettura, segn1, segn2, "
              "lettura_eseguita, acc, ubicazione, note, latitudine, longitudine from letture";
    else
        sql = "select progressivo, pdr, codice_utente, matricola, localita, indirizzo, civico, data_primo_passaggio, "
              "ora_primo_passaggio, lettura, Lettura_Eseguita, data_lettura, ora_lettura, segn1, segn2, extra from "
              "letture";
    // The days are bound as eight-digit text to match the rearranged date. A row whose terminale
    // is null also drops out, since in SQL null <> '990' is not true.
    sql += " where codice_ente in (?) and stato='SPE' and not isnull(data_lettura) and " + Giorno + " >= ? and " +
           Giorno + " <= ? and terminale <> '990'";
    // Both dates are rebuilt as YYYY-MM-DD for DATEDIFF, and exactly 365 days is enough: from
    // 01/03/2023 to 29/02/2024 the row is taken.
    if (m == Modo::NonLetti12Mesi)
        sql += " and not isnull(data_lettura_precedente_ente) and UCASE(utente) <> 'CESSATO' and "
               "DATEDIFF(CONCAT(right(data_lettura,4),'-',SUBSTR(data_lettura,4,2),'-',LEFT(data_lettura,2)),"
               "CONCAT(right(data_lettura_precedente_ente,4),'-',SUBSTR(data_lettura_precedente_ente,4,2),'-',"
               "LEFT(data_lettura_precedente_ente,2)))>=365";
    sql += " order by " + Giorno;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, {enteId, QString::number(dal), QString::number(al)}, "nell'estrazione Sombrel"))
        return false;
    trovate = rs.RecordCount();
    // Too many rows still counts as success with `righe` empty, so the caller must compare
    // `trovate` with `massimo` to tell this from an empty result.
    if (trovate > massimo)
        return true;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString segnalazione = CodiceSegnalazione(rs.Txt("segn1"), rs.Txt("segn2"));
        if (m == Modo::EsitoTentativi) {
            righe << QStringList{IdOdLettura(rs.Txt("extra")),
                                 t(rs, "pdr"),
                                 t(rs, "data_lettura"),
                                 t(rs, "ora_lettura"),
                                 letta(rs, "S", "N"),
                                 segnalazione,
                                 t(rs, "acc"),
                                 t(rs, "ubicazione"),
                                 t(rs, "note"),
                                 t(rs, "latitudine"),
                                 t(rs, "longitudine")};
            continue;
        }
        QString indirizzo = t(rs, "indirizzo");
        if (!t(rs, "civico").isEmpty())
            indirizzo += ", " + t(rs, "civico");
        // The third cell is characters 15 to 22 of the record, right after the 14 of the id; the
        // record is cut before trimming because leading blanks count in these positions.
        righe << QStringList{IdOdLettura(rs.Txt("extra")),
                             t(rs, "pdr"),
                             rs.Txt("extra").mid(14, 8).trimmed(),
                             t(rs, "matricola"),
                             t(rs, "localita"),
                             indirizzo,
                             t(rs, "data_primo_passaggio") + " " + t(rs, "ora_primo_passaggio"),
                             t(rs, "data_lettura") + " " + t(rs, "ora_lettura"),
                             segnalazione,
                             letta(rs, "SI", "NO")};
    }
    return true;
}

QString NomeFile(Modo m, const QDateTime &t)
{
    return TestiModo(m).prefisso + t.toString("yyyyMMdd-HHmmss") + ".CSV";
}

bool ScriviFile(const QString &percorso, const QStringList &intestazione, const QVector<QStringList> &righe,
                QString *errore)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed run
    // leaves an earlier file of that name untouched.
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) {
        if (errore)
            *errore = f.errorString();
        return false;
    }
    f.write(importazione::AdAnsi(intestazione.join(';') + "\r\n"));
    for (const QStringList &r : righe)
        f.write(importazione::AdAnsi(r.join(';') + "\r\n"));
    // Put in place only whole: a short write of the last bytes (a full disk) is a failure.
    const platform::Outcome fatto = Fuzioni::ConfermaSalvataggio(f);
    // The device may report no text of its own, so a fixed sentence keeps the caller's message
    // from being empty.
    if (!fatto && errore)
        *errore = f.errorString().isEmpty() ? QStringLiteral("scrittura del file non completata") : f.errorString();
    return bool(fatto);
}

} // namespace sombrel
