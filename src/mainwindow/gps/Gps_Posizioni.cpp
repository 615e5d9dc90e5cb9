/*
 * Reads the stored positions of chosen readings and uses them in two ways. For the map, PuntiMappa
 * collects the points, EstensioneMetri and ZoomPerEstensione turn their spread into a zoom level,
 * and QueryMappa and IndirizzoMappa build the page address. For the distances list, DistanzeKm
 * walks the readings in time order and measures from one valid position to the next. Both paths
 * check coordinates through LeggiCoordinata, so a refused position counts neither as a marker nor
 * as a distance.
 */
#include "mainwindow/gps/Gps_Posizioni.h"

#include "mainwindow/Avvisi_Preavvisi.h"
#include "platform/Http.h"
#include "shared/text/Funzioni_Enti_Coordinate.h"
#include "shared/text/Fuzioni_Gps.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace gps {

namespace {

const QString PaginaMappa = QStringLiteral("maps/googlemap_new_per_ZUX_4_multiGPS.php");

// Returns one "?" for each id and appends the values to `parametri` in the same order: 12 and 15
// give "?,?". Callers add the work order id afterwards, because its placeholder comes last in
// their SQL.
QString segnaposti(const QStringList &ids, QVariantList &parametri)
{
    QStringList s;
    for (const QString &id : ids) {
        s << QStringLiteral("?");
        parametri << id.toLongLong();
    }
    return s.join(',');
}

bool vuoto(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

QString senzaBarre(QString t)
{
    return t.remove('/');
}

// Rounded to whole metres, halves to the even number.
double metri(double d)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(d);
}

} // namespace

bool LeggiCoordinata(const QVariant &testo, Fuzioni::Asse asse, double &valore)
{
    const std::optional<double> v = Fuzioni::LeggiCoordinata(testo.toString(), asse);
    valore = v.value_or(0);
    return v.has_value();
}

// A house number found on site wins over the stored one, and the locality wins over the town.
// Street "VIA ROMA", numbers "12" and new "14", no locality and town "LODI" give "VIA ROMA, 14 -
// LODI".
QString IndirizzoComposto(const QVariant &indirizzo, const QVariant &civico, const QVariant &civicoNuovo,
                          const QVariant &localita, const QVariant &comune)
{
    QString a = senzaBarre(indirizzo.toString());
    if (civicoNuovo.isNull())
        a += ", " + civico.toString().trimmed();
    else if (!vuoto(civicoNuovo))
        a += ", " + civicoNuovo.toString().trimmed();
    else if (!vuoto(civico))
        a += ", " + civico.toString().trimmed();
    if (!vuoto(localita))
        a += " - " + senzaBarre(localita.toString().trimmed());
    else if (!vuoto(comune))
        a += " - " + senzaBarre(comune.toString().trimmed());
    return a;
}

bool PuntiMappa(const QString &lavorazioneId, const QStringList &ids, QVector<PuntoGPS> &punti, int &lette,
                QStringList *scartate)
{
    // Cleared before any return, so a failed query leaves no points and a count of 0. `scartate`
    // is not cleared: refused readings are added to what the caller passes.
    punti.clear();
    lette = 0;
    const QStringList scelte = avvisi::SoloId(ids);
    // An empty list would produce "in ()", which is not valid SQL. Nothing chosen counts as
    // success with no points.
    if (scelte.isEmpty())
        return true;
    QVariantList p;
    const QString in = segnaposti(scelte, p);
    p << lavorazioneId.trimmed().toLongLong();
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select id, latitudine, longitudine, indirizzo, civico, Civico_Nuovo, Localita, Comune from "
                       "letture where id in (" +
                           in + ") and latitudine<>'' and longitudine<>'' and lavorazione_id=?",
                       p, "nella lettura delle posizioni GPS"))
        return false;
    // Taken before the loop refuses any row, so `lette` minus the number of points is the number
    // of refused readings.
    lette = rs.RecordCount();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        PuntoGPS g;
        // A point whose coordinates are no place on the earth would pull the map away: it stays out.
        if (!LeggiCoordinata(rs.Field("latitudine"), Fuzioni::Asse::Latitudine, g.latPunto) ||
            !LeggiCoordinata(rs.Field("longitudine"), Fuzioni::Asse::Longitudine, g.longPunto)) {
            if (scartate)
                *scartate << PosizioneScartata(rs.Txt("id"), rs.Txt("latitudine"), rs.Txt("longitudine"));
            continue;
        }
        g.indirizzoPunto = IndirizzoComposto(rs.Field("indirizzo"), rs.Field("civico"), rs.Field("Civico_Nuovo"),
                                             rs.Field("Localita"), rs.Field("Comune"));
        punti << g;
    }
    return true;
}

int ZoomPerEstensione(double metri)
{
    // Upper limits in metres, one for each zoom level from 19 down to 5; the comparison is strict,
    // so an extent equal to a limit moves on to the next level. 100 m is not below 39 or 78 but is
    // below 156, which gives 17. From 640000 m up the loop runs out and the result is 4. A new
    // limit in the table also shifts that final value.
    static const double soglie[] = {39,    78,    156,   312,   625,    1250,   2500,  5000,
                                    10000, 20000, 40000, 80000, 160000, 320000, 640000};
    int zoom = 19;
    for (double s : soglie) {
        if (metri < s)
            return zoom;
        --zoom;
    }
    return 4;
}

double EstensioneMetri(const QVector<PuntoGPS> &punti)
{
    // Without points the bounds below would keep their starting values. The 0 returned here leads
    // ZoomPerEstensione to 19.
    if (punti.isEmpty())
        return 0;
    // The starting bounds lie outside the valid ranges and are inverted, so the first point
    // replaces all four.
    double sud = 100, nord = -100, ovest = 1000, est = -1000;
    for (const PuntoGPS &g : punti) {
        sud = std::min(sud, g.latPunto);
        nord = std::max(nord, g.latPunto);
        ovest = std::min(ovest, g.longPunto);
        est = std::max(est, g.longPunto);
    }
    const double mezzoLong = (est + ovest) / 2, mezzaLat = (nord + sud) / 2;
    // Each extent is measured along a line through the middle of the bounds: north-south at the
    // middle longitude, east-west at the middle latitude, because the length of a degree of
    // longitude changes with latitude.
    const double nordSud = metri(Fuzioni::distanzaMetriDuePuntiGPS(sud, mezzoLong, nord, mezzoLong));
    const double estOvest = metri(Fuzioni::distanzaMetriDuePuntiGPS(mezzaLat, ovest, mezzaLat, est));
    return std::max(nordSud, estOvest);
}

QString QueryMappa(const QVector<PuntoGPS> &punti, int zoom)
{
    // Five parallel lists: the same position in each belongs to the same point, so every point
    // must add one entry to each, even an empty one. They are joined with ";" first and encoded
    // afterwards.
    QStringList lat, lon, nomi, indirizzi, tipi;
    for (const PuntoGPS &g : punti) {
        lat << Funzioni_Enti::NumeroConPunto(g.latPunto);
        lon << Funzioni_Enti::NumeroConPunto(g.longPunto);
        nomi << g.nomePunto;
        indirizzi << g.indirizzoPunto;
        tipi << g.tipoPunto;
    }
    using platform::encodeQueryValue;
    return "numpunti=" + QString::number(punti.size()) + "&latitudini=" + encodeQueryValue(lat.join(';')) +
           "&longitudini=" + encodeQueryValue(lon.join(';')) + "&nomi=" + encodeQueryValue(nomi.join(';')) +
           "&indirizzi=" + encodeQueryValue(indirizzi.join(';')) + "&tipi=" + encodeQueryValue(tipi.join(';')) +
           "&zoom=" + QString::number(zoom);
}

QString IndirizzoMappa(const QString &server, const QString &chiave, const QString &query)
{
    QString base = server.trimmed();
    if (!base.endsWith('/'))
        base += '/';
    const QString pagina = base + PaginaMappa;
    // The query is added after "?" or "&" here, so it must not start with either. A blank key
    // leaves out the apikey parameter altogether.
    if (chiave.trimmed().isEmpty())
        return pagina + "?" + query;
    return pagina + "?apikey=" + platform::encodeQueryValue(chiave.trimmed()) + "&" + query;
}

bool DistanzeKm(const QString &lavorazioneId, const QStringList &ids, QVector<RigaKm> &righe)
{
    righe.clear();
    const QStringList scelte = avvisi::SoloId(ids);
    if (scelte.isEmpty())
        return true;
    QVariantList p;
    const QString in = segnaposti(scelte, p);
    p << lavorazioneId.trimmed().toLongLong();
    // Builds a sortable day from text dates laid out as dd/mm/yyyy, giving yyyymmdd; sorted as
    // they stand, they would go by day of the month first. The actual reading date is used when
    // filled in, otherwise data_lettura, the same choice that datacalc makes for display. Readings
    // of the same day are then ordered by ora_lettura.
    const QString giorno =
        QStringLiteral("if(not data_reale_lettura is null and data_reale_lettura<>'', "
                       "concat(substring(data_reale_lettura,7,4), substring(data_reale_lettura,4,2), "
                       "substring(data_reale_lettura,1,2)), concat(substring(data_lettura,7,4), "
                       "substring(data_lettura,4,2), substring(data_lettura,1,2)))");
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select comune, localita, indirizzo, civico, if(not data_reale_lettura is null and "
                       "data_reale_lettura<>'', data_reale_lettura, data_lettura) as datacalc, ora_lettura, "
                       "latitudine, longitudine from letture where id in (" +
                           in +
                           ") and latitudine<>'' and longitudine<>'' and stato in ('LET','SPE') and "
                           "lavorazione_id=? order by " +
                           giorno + ", ora_lettura asc",
                       p, "nella lettura delle distanze chilometriche"))
        return false;
    double latPrec = 0, lonPrec = 0;
    // Tells whether latPrec and lonPrec hold a real position yet. Without it the first valid
    // reading would be measured from 0, 0.
    bool precedente = false;
    qint64 totale = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        RigaKm r;
        r.comune = rs.Txt("comune");
        r.localita = rs.Txt("localita");
        r.indirizzo = rs.Txt("indirizzo");
        r.civico = rs.Txt("civico");
        r.data = rs.Txt("datacalc");
        r.ora = rs.Txt("ora_lettura");
        r.latitudine = rs.TxtNum("latitudine");
        r.longitudine = rs.TxtNum("longitudine");
        double lat = 0, lon = 0;
        // A reading whose position is no place on the earth stays in the list without a distance,
        // and the next one is measured from the reading before it.
        r.posizioneValida = LeggiCoordinata(rs.Field("latitudine"), Fuzioni::Asse::Latitudine, lat) &&
                            LeggiCoordinata(rs.Field("longitudine"), Fuzioni::Asse::Longitudine, lon);
        if (r.posizioneValida && precedente)
            r.distanza = static_cast<qint64>(metri(Fuzioni::distanzaMetriDuePuntiGPS(latPrec, lonPrec, lat, lon)));
        // The distance is 0 for the first valid reading and for refused ones, so those lines
        // repeat the total so far. Distances 0, 120, refused, 80 give totals 0, 120, 120, 200.
        // Whole metres are summed, so the total matches the distances listed.
        totale += r.distanza;
        r.totale = totale;
        righe << r;
        // A refused reading must not move the starting point, or the next distance would be taken
        // from coordinates that failed the check.
        if (r.posizioneValida) {
            latPrec = lat;
            lonPrec = lon;
            precedente = true;
        }
    }
    return true;
}

QString PosizioneScartata(const QString &id, const QString &latitudine, const QString &longitudine)
{
    // Each coordinate is cut to 30 characters, so a long stored text cannot swell the message.
    return "lettura " + id + ": latitudine " + latitudine.trimmed().left(30) + ", longitudine " +
           longitudine.trimmed().left(30);
}

QString FormatoMigliaia(qint64 valore)
{
    // The locale is fixed to Italian and does not follow the system: 1234567 gives "1.234.567".
    return valore == 0 ? QString() : QLocale(QLocale::Italian).toString(valore);
}

} // namespace gps
