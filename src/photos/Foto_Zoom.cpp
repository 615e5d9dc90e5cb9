/*
 * Builds photo addresses, fetches enlarged, tap point and revisit photos, and steps through them.
 * An API token in the global settings decides the route: with one, requests go to the REST
 * interface, and without one to the PHP pages, whose base comes from TipoFtp. Revisit rows come
 * from the database, and on the REST route each must first be matched to its reading, whose id
 * forms part of the address. Deleting a revisit photo changes the server first and the database
 * list second.
 */
#include "photos/Foto_Zoom.h"

#include "platform/Http.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/foto/Foto_Modifica.h"
#include "shared/foto/Foto_Prese.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QRegularExpression>
#include <QUrl>

namespace foto {

namespace {

// Encodes one value for use in an address, so that "A&B" becomes "A%26B" and does not start a new
// parameter. The encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing.
QString v(const QString &s)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

QString restLetture(qint64 idLettura)
{
    QString base = main_prg::ftp_host.trimmed();
    // The host may be set with or without its last "/"; either way exactly one is not missing
    // before "api".
    if (!base.endsWith('/'))
        base += '/';
    return base + "api/legacy/letture/" + QString::number(idLettura) + "/photos/";
}

// Starts with "&", so it can only follow an address that already has a "?" and a first parameter.
QString parteDimensioni(const Dimensioni &d)
{
    return "&w=" + QString::number(d.larghezza) + "&h=" + QString::number(d.altezza);
}

QStringList autorizzazione()
{
    return {"Authorization: " + main_prg::TokenApi};
}

struct LetturaDelRipasso {
    qint64 id = 0;
    QString pdr;
};

// REST addresses need the id of the reading, while the `id` in RigaRipasso is that of the revisit
// row. The reading is therefore looked up by progressive number and sequence. A failed query and
// no match both give nullopt.
std::optional<LetturaDelRipasso> letturaDelRipasso(const RigaRipasso &r)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select id, pdr from letture where progressivo=? and sequenza=?",
                       {r.progressivo, r.sequenza}, "Foto ripasso") ||
        rs.Eof())
        return std::nullopt;
    return LetturaDelRipasso{rs.Field("id").toLongLong(), rs.Txt("pdr")};
}

// An orientation whose value is 0 keeps `lato` as the width, and any other value swaps the sides:
// 602 and 476 give 602 x 476 or 476 x 602.
Dimensioni dimensioni(const QString &orientamento, int lato, int altro)
{
    if (Fuzioni::ValoreTesto(orientamento) == 0)
        return {lato, altro};
    return {altro, lato};
}

} // namespace

// Base of the page addresses. Callers append the page name directly, so the separator must already
// be in the setting.
QString TipoFtp()
{
    const QString az = main_prg::Azienda;
    return az == u"DULM" || az == u"DULM_PROD" || az == u"DULM_TEST" ? main_prg::ftp_host : main_prg::ftp_dir;
}

Dimensioni DimensioniVisore(const QString &orientamento)
{
    return dimensioni(orientamento, 602, 476);
}

Dimensioni DimensioniZoom(const QString &orientamento)
{
    return dimensioni(orientamento, 702, 526);
}

QString IndirizzoZoomPagina(const QString &origine, Dimensioni d)
{
    QString indirizzo = origine;
    // Addresses with this marker select the size by name, so swapping the marker is enough and `d`
    // is not used.
    if (indirizzo.contains("FOTO_IN_EDITA_SMALL_"))
        return indirizzo.replace("FOTO_IN_EDITA_SMALL_", "FOTO_IN_EDITA_LARGE_");
    // Everything from the last "&dimensioni" on is replaced: "p.php?id=5&dimensioni=1" at 702 x
    // 526 becomes "p.php?id=5&w=702&h=526".
    const qsizetype taglio = indirizzo.lastIndexOf("&dimensioni");
    if (taglio >= 0)
        indirizzo.truncate(taglio);
    return indirizzo + parteDimensioni(d);
}

// With a token the photo is requested again by reading id and number, and `mostrata` is not looked
// at. Otherwise the address the tile was loaded from is reused at the larger size.
Contenuto ZoomFoto(qint64 idLettura, int n, const Contenuto &mostrata)
{
    const Dimensioni d = DimensioniZoom(main_prg::orientamento_foto);
    if (!main_prg::TokenApi.isEmpty()) {
        const QString indirizzo = restLetture(idLettura) + QString::number(n) +
                                  "?width=" + QString::number(d.larghezza) + "&height=" + QString::number(d.altezza);
        main_prg::ScriviLog("Url per la visualizzazione della FOTO LARAVEL -> " + indirizzo);
        return DaIndirizzo(indirizzo, autorizzazione());
    }
    if (mostrata.origine.startsWith("http", Qt::CaseInsensitive))
        return DaIndirizzo(IndirizzoZoomPagina(mostrata.origine, d));
    // From the photo table or a local file the tile already holds the whole image.
    return mostrata;
}

// Empties the value of each password parameter: "?password=abc&id=3" becomes "?password=&id=3".
// The match ends at the next "&", and the group puts the name back in the case it had. The
// replacement works on a copy, so the caller's address stays usable.
QString IndirizzoPerLog(const QString &indirizzo)
{
    static const QRegularExpression chiave("(password=)[^&]*", QRegularExpression::CaseInsensitiveOption);
    return QString(indirizzo).replace(chiave, "\\1");
}

InfoPresa LeggiPresa(const QString &presa)
{
    InfoPresa p;
    MySql::Recordset rs;
    // A failed query or an unknown tap point returns the InfoPresa as it was created, without an
    // error.
    if (!MySql::Esegui(1, rs, "select dielettrico, dispositivo, catalogo_id from punti_presa where punto_presa_id=?",
                       {presa}, "Foto presa") ||
        rs.Eof())
        return p;
    // Only the text "1" counts as yes; an empty value is shown as "No".
    p.dielettrico = rs.Txt("dielettrico") == u"1" ? "Si" : "No";
    p.dispositivo = rs.Txt("dispositivo");
    p.diametro = rs.Txt("catalogo_id");
    return p;
}

QString IndirizzoFotoPresaPagina(const QString &presa, const QString &erogazione, int idFoto, const Dimensioni *d)
{
    QString indirizzo = TipoFtp() + "get_fotoprese_ftp.php?azienda=" + v(main_prg::Azienda) +
                        "&sede=" + v(main_prg::Sede_Nome) + "&punto_presa=" + v(presa);
    // Without a delivery point the parameter is left out altogether, so the address asks for the
    // photos of the tap point itself.
    if (!erogazione.isEmpty())
        indirizzo += "&punto_erogazione=" + v(erogazione);
    indirizzo += "&id_foto=" + QString::number(idFoto);
    if (d)
        indirizzo += parteDimensioni(*d);
    return indirizzo;
}

// Photo numbers start at 1 here. The returned `numero` is the photo actually delivered, which can
// differ from `n`, so the caller should continue from it.
FotoPunto FotoDelPunto(const QString &presa, const QString &erogazione, int n, const Dimensioni *d)
{
    FotoPunto f;
    f.numero = n;
    if (!main_prg::TokenApi.isEmpty()) {
        // This route always needs a size, so a null `d` becomes 602 x 476; the page route simply
        // leaves the size out.
        const Dimensioni dim = d ? *d : Dimensioni{602, 476};
        // The web route counts from 0, so photo 1 is requested as "0", and a missing delivery
        // point is also passed as "0".
        f.foto = MostraFotoPresaWeb(erogazione.isEmpty() ? "0" : erogazione, presa, QString::number(n - 1),
                                    dim.larghezza, dim.altezza);
        return f;
    }
    f.foto = DaIndirizzo(IndirizzoFotoPresaPagina(presa, erogazione, n, d));
    // "finito": the point has no photo of that number; the first one comes back.
    if (n != 1 && f.foto.immagine.isEmpty() && f.foto.testo == u"finito") {
        f.foto = DaIndirizzo(IndirizzoFotoPresaPagina(presa, erogazione, 1, d));
        // Reports the return to the first photo. The test for n != 1 above avoids asking for photo
        // 1 a second time when the point has none.
        f.numero = 1;
    }
    return f;
}

QList<RigaRipasso> LeggiRipassi(const QString &progressivo, qint64 sequenza)
{
    QList<RigaRipasso> righe;
    MySql::Recordset rs;
    // A failed statement gives an empty list, the same as a reading without revisit photos.
    if (!MySql::Esegui(1, rs,
                       "select id, progressivo, sequenza, nome_foto, id_foto, data_lettura, ora_lettura, terminale,"
                       " lettura, matricola from foto_ripassi_nuova where progressivo=? and sequenza=?",
                       {progressivo, sequenza}, "Foto ripassi"))
        return righe;
    for (; !rs.Eof(); rs.MoveNext())
        righe << RigaRipasso{rs.Field("id").toLongLong(), rs.Txt("progressivo"), rs.Txt("sequenza"),
                             rs.Txt("nome_foto"),         rs.Txt("id_foto"),     rs.Txt("data_lettura"),
                             rs.Txt("ora_lettura"),       rs.Txt("terminale"),   rs.Txt("lettura"),
                             rs.Txt("matricola")};
    return righe;
}

QString IndirizzoFotoRipassoPagina(const RigaRipasso &r, Dimensioni d)
{
    return TipoFtp() + "get_foto_ripasso_ftp.php?azienda=" + v(main_prg::Azienda) + "&sede=" + v(main_prg::Sede_Nome) +
           "&nome_foto=" + v(r.nome_foto) + "&id_foto=" + v(r.id_foto) + "&progressivo=" + v(r.progressivo) +
           "&sequenza=" + v(r.sequenza) + parteDimensioni(d);
}

QString IndirizzoFotoRipassoRest(qint64 idLettura, const QString &nomeFoto)
{
    // The name is one part of the path, so a "/" inside it is encoded too and cannot split the
    // address.
    return restLetture(idLettura) + v(nomeFoto);
}

// The size `d` matters only on the page route. When the reading is not found, the result carries a
// message in `testo` and no image.
Contenuto FotoRipasso(const RigaRipasso &r, Dimensioni d)
{
    if (main_prg::TokenApi.isEmpty())
        return DaIndirizzo(IndirizzoFotoRipassoPagina(r, d));
    const std::optional<LetturaDelRipasso> l = letturaDelRipasso(r);
    if (!l) {
        Contenuto c;
        c.testo = "Lettura della foto non trovata";
        return c;
    }
    return DaIndirizzo(IndirizzoFotoRipassoRest(l->id, r.nome_foto), autorizzazione());
}

// `riga` counts from 0 and `numero` from 1. With 3 rows, row 1 and number 2 lead to row 2 and
// number 3, where a further step stays. With `primaFoto` the result is row 0, number 1 even if
// `righe` is 0, so an empty list is for the caller to handle.
PassoRipasso SuccRipasso(bool primaFoto, int numero, int riga, int righe)
{
    if (primaFoto)
        return {0, 1};
    if (numero >= righe)
        return {riga, righe};
    return {riga + 1, numero + 1};
}

// Mirrors SuccRipasso: row 1, number 2 goes back to row 0, number 1, and number 1 stays where it
// is.
PassoRipasso PrecRipasso(int numero, int riga)
{
    if (numero > 1)
        return {riga - 1, numero - 1};
    return {riga, 1};
}

// Has no upper limit because the number of photos is not known here; on the page route
// FotoDelPunto goes back to 1 when the number does not exist.
int SuccPunto(int numero)
{
    return numero + 1;
}

int PrecPunto(int numero)
{
    return numero - 1 < 1 ? 1 : numero - 1;
}

// The checks run before anything is changed, then the photo goes from the server and last the row
// from the list. In this order a refusal by the server leaves the row in place, so the user can
// try again.
bool EliminaFotoRipasso(const RigaRipasso &r)
{
    if (!Fuzioni::VerificaPermesso("edita"))
        return false;
    // Revisit photos are deleted on the REST interface only: without a token nothing is asked.
    if (main_prg::TokenApi.isEmpty()) {
        main_prg::MostraMessaggio("#", "Errore", "Eliminazione non disponibile senza token di autorizzazione");
        return false;
    }
    const std::optional<LetturaDelRipasso> l = letturaDelRipasso(r);
    if (!l) {
        main_prg::MostraMessaggio(
            "#", "Errore", "Lettura della foto non trovata (lav. " + r.progressivo + ", seq. " + r.sequenza + ")");
        return false;
    }
    platform::Timeouts limiti;
    limiti.totalMs = TempoMassimoMs;
    platform::HttpClient http(limiti);
    const platform::HttpResult risposta =
        http.deleteResource(IndirizzoFotoRipassoRest(l->id, r.nome_foto), autorizzazione());
    // Success needs both a completed request and a body that reads "OK" in any case; another
    // answer counts as a failure.
    if (!risposta.ok || risposta.innerBodyText().toUpper() != u"OK") {
        // Logs the start of the server's answer when there was one, otherwise the transport error.
        main_prg::ScriviLog("ELIMINA FOTO RIPASSO: fallita [ " +
                            (risposta.ok ? risposta.innerBodyText().left(200) : risposta.error) + " ]");
        main_prg::MostraMessaggio("#", "Errore", "Problemi nell'eliminazione della foto. Contattare l'assistenza");
        return false;
    }
    // Only this reading's row of that name: another reading may hold a photo of the same name.
    if (!MySql::Esegui(1, "delete from foto_ripassi_nuova where nome_foto=? and progressivo=? and sequenza=?",
                       {r.nome_foto, r.progressivo, r.sequenza}, "Elimina foto ripasso")) {
        // The photo is already gone from the server here, so the message differs from the earlier
        // ones although the result is false as well.
        main_prg::MostraMessaggio("#", "Errore", "Foto eliminata sul server ma non dall'elenco dei ripassi");
        return false;
    }
    main_prg::MostraMessaggio("i", "Zux 4", "Foto eliminata");
    // Only the progressive number is set for the user log; the other details, such as the pdr
    // found by the lookup, go into the text.
    LetturaFoto lf;
    lf.progressivo = r.progressivo.toLongLong();
    LogUtente("Edita Lettura-Elimina foto",
              "Eliminata foto - pdr: " + l->pdr + " lav.: " + r.progressivo + " nome foto: " + r.nome_foto, lf);
    return true;
}

} // namespace foto
