/*
 * Rebuilds a reader's daily journeys from the stored readings and works out the metres to pay.
 * CalcolaPeriodo and VerificaLetturistaKm check the input, LettureKm fetches the readings by day
 * and time, and CostruisciPercorso frames each day with two home rows. CalcoloDistanze then fills
 * in the hops and TogliFranchigia takes the allowance off them, in that order, since the second
 * reads the metres the first wrote. PreparaFileKm clears the file names before SalvaPercorsoXlsx
 * writes the rows.
 */
#include "readers/pay/Conteggio_Km.h"

#include "platform/Paths.h"
#include "platform/Spreadsheet.h"
#include "readers/reports/Report_Letturisti.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Gps.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace letturisti {

namespace {

// A position some terminals send when they have none.
const QString LatitudineFittizia = QStringLiteral("41,899999380111");

// The locality is left empty on purpose of the later steps: TogliFranchigia recognises a home row
// by that, not by `casa`.
RigaPercorso rigaCasa(const QString &giorno, const QString &ora, const CasaLetturista &casa)
{
    RigaPercorso r;
    r.data = giorno;
    r.ora = ora;
    r.indirizzo = casa.indirizzo;
    r.latitudine = casa.latitudine;
    r.longitudine = casa.longitudine;
    r.casa = true;
    return r;
}

// Cuts off decimals, so callers round first.
QString intero(double v)
{
    return QString::number(qint64(v));
}

QString yyyymmdd(const QDate &d)
{
    return d.toString("yyyyMMdd");
}

} // namespace

// Keys, captions and CellePercorso() share one order and must be changed together; the first entry
// here is the blank column 0, so a cell's index is one less than its key's.
const QStringList &ChiaviPercorso()
{
    static const QStringList k{"",     "data",       "ora",         "indirizzo", "civico", "cap",     "localita",
                               "prov", "latitudine", "longitudine", "mtlineari", "coeff",  "mtreali", "mtesclusi"};
    return k;
}

const QStringList &TitoliPercorso()
{
    static const QStringList t{"",   "Data",    "Ora",      "Indirizzo",  "Civico", "CAP",   "Località",
                               "PV", "GEO lat", "GEO long", "MT lineari", "coeff.", "Metri", "Metri esclusi"};
    return t;
}

QStringList CellePercorso(const RigaPercorso &r)
{
    return {r.data,       r.ora,         r.indirizzo, r.civico, r.cap,     r.localita, r.prov,
            r.latitudine, r.longitudine, r.mtlineari, r.coeff,  r.mtreali, r.mtesclusi};
}

// Expects the readings sorted by day, as a change of day is seen only against the previous
// reading. Two readings on one day and one on the next give seven rows: home, two readings, home,
// home, one reading, home.
QList<RigaPercorso> CostruisciPercorso(const QList<LetturaKm> &letture, const CasaLetturista &casa)
{
    QList<RigaPercorso> righe;
    QString giornoPrecedente;
    bool primo = true;
    for (const LetturaKm &l : letture) {
        // The actual reading date decides the day when it is a valid date, otherwise the recorded
        // one does.
        const QString giorno = Fuzioni::IsData(l.dataReale) ? l.dataReale : l.data;
        if (primo || giorno != giornoPrecedente) {
            if (!primo)
                righe << rigaCasa(giornoPrecedente, "23:59:59", casa);
            righe << rigaCasa(giorno, "05:00:00", casa);
        }
        RigaPercorso r;
        r.data = giorno;
        r.ora = QString(l.ora).replace('.', ':');
        r.indirizzo = l.indirizzo;
        r.civico = l.civico;
        r.cap = l.cap;
        r.localita = l.localita;
        r.prov = l.provincia;
        // The match is on the exact text, decimal comma included. Both coordinates then stay
        // empty, while the reading itself remains in the journey.
        if (l.latitudine != LatitudineFittizia) {
            r.latitudine = l.latitudine;
            r.longitudine = l.longitudine;
        }
        righe << r;
        giornoPrecedente = giorno;
        primo = false;
    }
    // Closes the last day, which no change of day follows; with no readings there is no home row
    // at all.
    if (!primo)
        righe << rigaCasa(giornoPrecedente, "23:59:59", casa);
    return righe;
}

// Each limit belongs to the next band: 49 m gives 1.7, 50 m gives 1.5, 100 m gives 1.2 and 200 m
// gives 1.1.
double CoefficienteTratta(qint64 metri)
{
    if (metri < 50)
        return 1.7;
    if (metri < 100)
        return 1.5;
    if (metri < 200)
        return 1.2;
    return 1.1;
}

void CalcoloDistanze(QList<RigaPercorso> &righe)
{
    // Zero means no previous point yet, so the first row can never end a hop.
    double latPrec = 0, lonPrec = 0;
    for (RigaPercorso &r : righe) {
        const double lat = Fuzioni::ValDecimale(r.latitudine);
        const double lon = Fuzioni::ValDecimale(r.longitudine);
        const bool stessoPunto = lat == latPrec && lon == lonPrec;
        // A position that is no place on the earth ends no hop and is never the previous one.
        const bool inRegola = Fuzioni::CoordinataInRegola(lat, Fuzioni::Asse::Latitudine) &&
                              Fuzioni::CoordinataInRegola(lon, Fuzioni::Asse::Longitudine);
        bool senzaPosizione = !inRegola;
        // A 0 or -1 in any of the four coordinates marks a missing position, and the row keeps its
        // dashes.
        for (double v : {lat, lon, latPrec, lonPrec})
            senzaPosizione = senzaPosizione || v == 0 || v == -1;
        // Equal points make no hop either; this covers the evening home row followed by the next
        // morning's.
        if (!stessoPunto && !senzaPosizione) {
            const double d = Fuzioni::distanzaMetriDuePuntiGPS(lat, lon, latPrec, lonPrec);
            // The metres are rounded before the coefficient is chosen and again after it is
            // applied: 120.3 m becomes 120, takes 1.2 and is paid as 144.
            const double m = std::nearbyint(d);
            const double c = CoefficienteTratta(qint64(m));
            r.mtlineari = intero(m);
            r.coeff = Fuzioni::NumeroInTesto(c);
            r.mtreali = intero(std::nearbyint(m * c));
        }
        // The previous point moves only on a usable position, so a row without one is bridged: the
        // next hop is measured from the last good point.
        if (inRegola && lat > 0 && lon > 0) {
            latPrec = lat;
            lonPrec = lon;
        }
    }
}

// Works in place on the metres, so a second call would take the allowance off again.
void TogliFranchigia(QList<RigaPercorso> &righe, qint64 metri)
{
    bool pagante = false;
    for (RigaPercorso &r : righe) {
        const QString t = r.mtreali.trimmed();
        // A dash or an empty cell is a row without a hop and counts as 0.
        const qint64 v = t.isEmpty() || t == "-" ? 0 : qint64(Fuzioni::ValDecimale(t));
        bool tratta = false;
        // A home row closes the day's paid stretch, yet is itself handled, because the evening one
        // carries the hop back home.
        if (r.localita.isEmpty()) {
            pagante = false;
            tratta = true;
        } else {
            // Readings before the day's first measured hop are left as they are; from that hop on
            // each row is handled, even one of 0 metres.
            if (v > 0 && !pagante)
                pagante = true;
            tratta = pagante;
        }
        if (!tratta)
            continue;
        // With an allowance of 100, a hop of 144 leaves 44 paid and 100 excluded, while a hop of
        // 60 leaves the paid cell empty and 60 excluded.
        if (v > metri) {
            r.mtreali = QString::number(v - metri);
            r.mtesclusi = QString::number(metri);
        } else {
            r.mtreali.clear();
            r.mtesclusi = QString::number(v);
        }
    }
}

QString CalcolaPeriodo(QString dataIn, QString dataOut, int mese, QString anno, const QString &primoAnno,
                       PeriodoKm &periodo)
{
    // Cleared first, so a returned warning never leaves an earlier period behind.
    periodo = {};
    dataIn = dataIn.trimmed();
    dataOut = dataOut.trimmed();
    anno = anno.trimmed();
    const bool scelto = mese >= 0 || !anno.isEmpty();
    const QString manca = QStringLiteral("Prego selezionare un giorno oppure un mese");
    if (dataIn.isEmpty() && dataOut.isEmpty() && !scelto)
        return manca;
    CompletaEtichetteDate(dataIn, dataOut);
    const QDate inizio = QDate::fromString(dataIn, "dd/MM/yyyy");
    const QDate fine = QDate::fromString(dataOut, "dd/MM/yyyy");
    // Dates take precedence over a chosen month; month and year are looked at only when there is
    // no start date.
    if (!dataIn.isEmpty()) {
        if (!inizio.isValid() || !fine.isValid())
            return QStringLiteral("Prego selezionare un giorno o un mese ");
        periodo.da = yyyymmdd(inizio);
        periodo.a = yyyymmdd(fine);
        periodo.testo = dataIn + " - " + dataOut;
        return {};
    }
    // A year alone names no period.
    if (anno.isEmpty())
        anno = primoAnno;
    QDate primo, ultimo;
    if (!GiorniDelMese(mese, anno, primo, ultimo))
        return manca;
    periodo.da = yyyymmdd(primo);
    periodo.a = yyyymmdd(ultimo);
    // Taken from the first day: 20240301 gives "03/2024".
    periodo.testo = periodo.da.mid(4, 2) + "/" + periodo.da.left(4);
    return {};
}

// Home starts and ends each day, so without its position the hops from and to it could not be
// measured. A coordinate of "0" counts as not entered.
QString VerificaLetturistaKm(const QString &nome, const CasaLetturista &casa)
{
    const QString lat = casa.latitudine.trimmed(), lon = casa.longitudine.trimmed();
    if (!Fuzioni::IsNumeric(lat) || !Fuzioni::IsNumeric(lon) || lat == "0" || lon == "0")
        return "Attenzione! Il letturista " + nome.trimmed() +
               " non è georeferenziato. Procedere inserendo le coordinate del letturista";
    if (casa.indirizzo.trimmed().isEmpty())
        return "Attenzione! Il letturista " + nome.trimmed() + " non ha un indirizzo. Procedere inserendolo.";
    return {};
}

bool LettureKm(const QString &terminale, const PeriodoKm &periodo, QList<LetturaKm> &letture)
{
    letture.clear();
    const QString giorno = "if (data_reale_lettura<>'', data_reale_lettura, data_lettura)";
    // Turns a dd/mm/yyyy text into yyyymmdd, "05/03/2024" into "20240305", so that comparing and
    // sorting follow the calendar.
    const QString d = "concat(substr(" + giorno + ", -4),substr(" + giorno + ", 4,2),substr(" + giorno + ", 1,2))";
    // Every work order's readings of the period, in one pass.
    const bool ok =
        MySql::LeggiAvanti(1,
                           "select data_lettura, ora_lettura, data_reale_lettura, indirizzo, civico, barrato, "
                           "localita, cap, provincia, comune, latitudine, longitudine from letture where stato in "
                           "('LET','SPE') and terminale=? and " +
                               d + ">=? and " + d + "<=? order by " + d + " asc, Replace(ora_lettura,':','') asc",
                           {terminale.trimmed(), periodo.da.toLongLong(), periodo.a.toLongLong()}, "LettureKm",
                           [&letture](MySql::Recordset &rs) {
                               for (; !rs.Eof(); rs.MoveNext()) {
                                   LetturaKm l;
                                   // Fields are read by their position in the select list, so a
                                   // column added in the middle shifts the numbers after it.
                                   l.data = rs.Txt(0);
                                   l.ora = rs.Txt(1);
                                   l.dataReale = rs.Txt(2);
                                   l.indirizzo = rs.Txt(3);
                                   l.civico = rs.Txt(4);
                                   l.localita = rs.Txt(6);
                                   l.cap = rs.Txt(7);
                                   l.provincia = rs.Txt(8);
                                   l.latitudine = rs.Txt(10);
                                   l.longitudine = rs.Txt(11);
                                   letture << l;
                               }
                               return true;
                           });
    // Drops rows gathered before a failure, so the caller gets no partial journey.
    if (!ok)
        letture.clear();
    return ok;
}

bool PreparaFileKm(const QString &dirPrg, const QString &nome, const QString &periodo, FileKm &file, QString *errore)
{
    QString parteNome = nome;
    parteNome.replace(' ', '_');
    // The name comes from the database: it may not reach outside the folder.
    parteNome = Fuzioni::NomeCartellaSicuro(parteNome);
    QString partePeriodo = periodo;
    // "01/03/2024 - 31/03/2024" becomes "01_03_2024-31_03_2024", since a slash would split the
    // path.
    partePeriodo.replace('/', '_').remove(' ');
    partePeriodo = Fuzioni::NomeCartellaSicuro(partePeriodo);
    const QString cartella = QDir(dirPrg).filePath("PAGHE/STAMPE");
    if (!QDir().mkpath(cartella)) {
        if (errore)
            *errore = "Impossibile creare la cartella " + cartella;
        return false;
    }
    file.nomeLetturista = parteNome;
    const QString base = parteNome + "_" + partePeriodo;
    file.xlsx = QDir(cartella).filePath(base + ".xlsx");
    file.pdf = QDir(cartella).filePath(base + ".pdf");
    // Taken once, so an older workbook and its pdf get the same prefix. If the second rename
    // fails, the first one stays done.
    const QString prefisso = QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss_");
    for (const QString &p : {file.xlsx, file.pdf}) {
        if (!QFileInfo(p).isFile())
            continue;
        const QFileInfo info(p);
        if (!platform::paths::renameFile(p, info.dir().filePath(prefisso + info.fileName()))) {
            if (errore)
                *errore = "Impossibile rinominare il file " + p;
            return false;
        }
    }
    return true;
}

bool SalvaPercorsoXlsx(const QString &percorso, const QList<RigaPercorso> &righe, QString *errore)
{
    platform::spreadsheet::SheetData foglio;
    // Drops the blank caption of column 0 to line up with the cells of CellePercorso().
    foglio.rows << TitoliPercorso().mid(1);
    for (const RigaPercorso &r : righe)
        foglio.rows << CellePercorso(r);
    foglio.boldHeader = true;
    // Counted from 0 in CellePercorso(): linear metres, coefficient, metres and excluded metres.
    foglio.numericColumns = {9, 10, 11, 12};
    return platform::spreadsheet::writeXlsx(percorso, {foglio}, errore);
}

} // namespace letturisti
