/*
 * Turns a postal address into a position by one web request. Geocodifica joins the base address,
 * the page and the text built by QueryGeocodifica, then hands the body of a successful reply to
 * LeggiRispostaGeo. The result starts out as not ok with coordinates 0, and becomes ok after both
 * coordinates have been read and found in range.
 */
#include "mainwindow/gps/Gps_Geocodifica.h"

#include "mainwindow/services/Servizi_Web.h"
#include "platform/Http.h"
#include "shared/text/Fuzioni_Gps.h"
#include "shared/text/Fuzioni_Numeri.h"

#include <QRegularExpression>
#include <cmath>

namespace gps {

namespace {

const QString Pagina = QStringLiteral("ZUX_4/maps/googlemap_quattro.php");

// Client files write an accented or apostrophised letter as the letter followed by "^".
QString senzaCirconflessi(QString via)
{
    // These pairs must run before the final replace, which turns any "^" still left into an
    // apostrophe. Matching ignores case: "CITTA^" becomes "CITTA", "D^ANNUNZIO" becomes
    // "d'ANNUNZIO", and "L^AQUILA" falls through to "L'AQUILA".
    const struct {
        const char *da, *a;
    } sostituzioni[] = {{"A^", "A"}, {"E^", "E"}, {"I^", "I"}, {"O^", "O"}, {"U^", "U"}, {"D^", "d'"}};
    for (const auto &s : sostituzioni)
        via.replace(QString::fromLatin1(s.da), QString::fromLatin1(s.a), Qt::CaseInsensitive);
    return via.replace('^', '\'');
}

QString e(const QString &v)
{
    return platform::encodeQueryValue(v);
}

bool vuoto(const QString &v)
{
    return v.trimmed().isEmpty();
}

} // namespace

QString StripNulls(QString testo)
{
    return testo.remove(QChar(0));
}

QString QueryGeocodifica(const Indirizzo &a)
{
    QString valore = e(senzaCirconflessi(a.via));
    // A house number too long for a whole number is none.
    const double civico = std::floor(Fuzioni::ValoreIniziale(a.civico.trimmed()));
    // The upper bound keeps the cast to qint64 within range; a NaN or an infinity also fails this
    // test.
    if (civico > 0 && civico < 1e15 && !vuoto(a.civico))
        valore += ",+" + QString::number(qint64(civico));
    valore += ",";
    // Blank parts leave no stray "+". Street "Roma", number 12, "20100", "Milano" and "MI" give
    // "Roma,+12,+20100+Milano+MI,ITALIA".
    for (const QString &parte : {a.cap, a.comune, a.siglaProvincia})
        if (!vuoto(parte))
            valore += "+" + e(parte);
    valore += ",ITALIA";
    QString q = "azione=geodecode&indirizzo=" + valore;
    if (!a.localita.isEmpty())
        q += "&localita=" + e(a.localita);
    if (!a.provincia.isEmpty())
        q += "&provincia=" + e(a.provincia);
    else if (!a.siglaProvincia.isEmpty())
        q += "&provincia=" + e(a.siglaProvincia);
    return q;
}

Geoposizione LeggiRispostaGeo(const QByteArray &risposta)
{
    Geoposizione g;
    const QString testo = StripNulls(QString::fromUtf8(risposta.left(1024))).trimmed();
    if (testo.isEmpty())
        return g;
    if (testo.left(12).toUpper() == "ESITO=ERRORE") {
        g.esito = testo.mid(13).trimmed();
        // The searched text is 18 characters long, so the three characters right after it become
        // the outcome: "stato di ritorno =620" gives "620". Without that text the whole error
        // message is kept.
        const qsizetype p = g.esito.indexOf("stato di ritorno =", 0, Qt::CaseInsensitive);
        if (p >= 0)
            g.esito = g.esito.mid(p + 18, 3);
        return g;
    }
    const QStringList parti = testo.split('&');
    // Parts are read by position, so a shorter answer cannot hold a position; its full text
    // becomes the outcome.
    if (parti.size() < 4) {
        g.esito = testo;
        return g;
    }
    g.indirizzoTrovato = parti[3].mid(17).trimmed();
    g.esito = parti[0];
    const std::optional<double> lat = Fuzioni::ValDecimaleFinito(parti[1].mid(4));
    const std::optional<double> lon = Fuzioni::ValDecimaleFinito(parti[2].mid(5));
    if (!lat || !lon || !Fuzioni::CoordinataInRegola(*lat, Fuzioni::Asse::Latitudine) ||
        !Fuzioni::CoordinataInRegola(*lon, Fuzioni::Asse::Longitudine)) {
        g.rifiutata = true;
        g.esito = "coordinate non valide: " + parti[1].left(40) + " " + parti[2].left(40);
        return g;
    }
    g.latitudine = *lat;
    g.longitudine = *lon;
    g.ok = true;
    return g;
}

Geoposizione Geocodifica(const QString &base, const Indirizzo &a)
{
    // A blank base address sends no request. The result is the same empty one a failed request
    // gives.
    if (base.trimmed().isEmpty())
        return {};
    QString b = base.trimmed();
    if (!b.endsWith('/'))
        b += '/';
    const platform::HttpResult r = servizi::Pagina()(b + Pagina + "?" + QueryGeocodifica(a));
    return r.ok ? LeggiRispostaGeo(r.body) : Geoposizione{};
}

} // namespace gps
