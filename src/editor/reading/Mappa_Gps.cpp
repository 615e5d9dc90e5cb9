/*
 * Turns a reading's coordinates and address into map page requests and a log line for them.
 * PuntiMappa makes the points, CorpoMappa writes them as parallel lists joined by semicolons, and
 * the address functions put the page and key in front. The client key goes into the body for the
 * current page only, and the log line shows its presence without its value.
 */
#include "editor/reading/Mappa_Gps.h"

#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Gps.h"
#include "shared/text/Fuzioni_Numeri.h"

#include <QStringList>

namespace edita {

namespace {

// Form encoding: blanks as "+", everything outside the unreserved set as %XX of its byte in the
// Windows code page.
QString codifica(const QString &valore)
{
    // Blanks are spared by the encoding and turned into "+" afterwards; a real "+" is %2B by then,
    // so the two stay distinct. A semicolon is encoded too and cannot split the lists in
    // CorpoMappa.
    return QString::fromLatin1(importazione::AdAnsi(valore).toPercentEncoding(" ")).replace(' ', '+');
}

// A coordinate that is no place on the earth goes to the page as 0, as one that is no number.
double coordinata(const QString &testo, Fuzioni::Asse asse)
{
    return Fuzioni::LeggiCoordinata(testo, asse).value_or(0);
}

QString pagina(const QString &base, PaginaMappa quale)
{
    QString p = base;
    // Removes all trailing slashes, since the paths below bring their own.
    while (p.endsWith('/'))
        p.chop(1);
    return p + (quale == PaginaMappa::Corrente ? "/maps/openlayers/openstreetmap_uno.php"
                                               : "/maps/googlemap_new_per_ZUX_4.php");
}

// The key of the client goes with the current page's request.
QString cliente(const QString &chiave, PaginaMappa quale)
{
    return quale == PaginaMappa::Corrente ? chiave : QString();
}

// Limit in characters for the body alone, without page address and key; 2030 still fits, 2031 does
// not.
constexpr int CorpoInIndirizzo = 2030;

} // namespace

QString TestoIndirizzoMappa(const QString &via, const QString &civico, const QString &civicoNuovo,
                            const QString &localita, const QString &comune)
{
    // Slashes go from street and place but stay in the house number. "Via Roma", number 5, new
    // number 7, no locality and town "Asti" give "Via Roma, 7 - Asti".
    QString testo = QString(via).remove('/');
    if (!civicoNuovo.trimmed().isEmpty())
        testo += ", " + civicoNuovo;
    else if (!civico.trimmed().isEmpty())
        testo += ", " + civico;
    if (!localita.trimmed().isEmpty())
        testo += " - " + QString(localita).remove('/');
    else if (!comune.trimmed().isEmpty())
        testo += " - " + QString(comune).remove('/');
    return testo;
}

QString convertiDBlTOStrPunto(double valore)
{
    // Commas separate nothing in the request, but the page gets its decimals with a dot whatever
    // sign the number text uses.
    return Fuzioni::NumeroInTesto(valore).replace(',', '.');
}

QList<PuntoGps> PuntiMappa(const QString &azienda, const QString &latitudine, const QString &longitudine,
                           const QString &indirizzo, const QString &etichetta21, const QString &valore21)
{
    QList<PuntoGps> punti{{"Pos. buona", indirizzo, coordinata(latitudine, Fuzioni::Asse::Latitudine),
                           coordinata(longitudine, Fuzioni::Asse::Longitudine), "buona"}};
    // Latitude is the first ten characters, longitude the last ten: "45.1234567 9.1234567" gives
    // 45.1234567 and 9.1234567.
    const QString lat = valore21.left(10).trimmed(), lon = valore21.right(10).trimmed();
    if ((azienda == "DORVASCO" || azienda == "DORVASCO_TEST") && etichetta21 == "Gps Norb" && Fuzioni::IsNumeric(lat) &&
        Fuzioni::IsNumeric(lon))
        punti << PuntoGps{"Pos. NORB", indirizzo, coordinata(lat, Fuzioni::Asse::Latitudine),
                          coordinata(lon, Fuzioni::Asse::Longitudine), "intermedia"};
    return punti;
}

QString CorpoMappa(const QList<PuntoGps> &punti, const QString &cliente)
{
    QStringList lat, lon, nomi, indirizzi, tipi;
    for (int i = 0; i < punti.size(); ++i) {
        const PuntoGps &p = punti[i];
        // The first point stays even at 0; later ones need a latitude above 0. A skipped point is
        // left out of all five lists, so equal positions keep describing one point.
        if (i > 0 && !(p.latitudine > 0))
            continue;
        lat << convertiDBlTOStrPunto(p.latitudine);
        lon << convertiDBlTOStrPunto(p.longitudine);
        nomi << codifica(p.nome);
        indirizzi << codifica(p.indirizzo);
        tipi << codifica(p.tipo);
    }
    return "numpunti=" + QString::number(punti.size()) + "&latitudini=" + lat.join(';') +
           "&longitudini=" + lon.join(';') + "&nomi=" + nomi.join(';') + "&indirizzi=" + indirizzi.join(';') +
           "&tipi=" + tipi.join(';') + (cliente.trimmed().isEmpty() ? QString() : "&cliente=" + codifica(cliente));
}

QString IndirizzoMappa(const QString &base, const QString &chiave, const QList<PuntoGps> &punti, PaginaMappa quale)
{
    // Without a key the bare page is opened, with no points.
    if (chiave.trimmed().isEmpty())
        return pagina(base, quale);
    return pagina(base, quale) + "?apikey=" + codifica(chiave) + "&larghezza=&altezza=&" +
           CorpoMappa(punti, cliente(chiave, quale));
}

QString IndirizzoRiquadroMappa(const QString &base, const QString &chiave, const QList<PuntoGps> &punti)
{
    const QString corpo = CorpoMappa(punti, chiave);
    // A body over the limit falls back on the request that leaves width and height empty.
    if (corpo.size() > CorpoInIndirizzo)
        return IndirizzoMappa(base, chiave, punti, PaginaMappa::Corrente);
    const QString p = pagina(base, PaginaMappa::Corrente);
    if (chiave.trimmed().isEmpty())
        return p + "?larghezza=610&altezza=305&" + corpo;
    return p + "?apikey=" + codifica(chiave) + "&larghezza=610&altezza=305&" + corpo;
}

QString RigaLogMappa(const QString &base, const QList<PuntoGps> &punti, PaginaMappa quale, const QString &chiave)
{
    // The key is left out, also where the body carries it.
    const bool conCliente = !cliente(chiave, quale).trimmed().isEmpty();
    return "Mappa chiamata: " + pagina(base, quale) + "?apikey=&larghezza=610&altezza=305&" + CorpoMappa(punti) +
           (conCliente ? "&cliente=" : "");
}

} // namespace edita
