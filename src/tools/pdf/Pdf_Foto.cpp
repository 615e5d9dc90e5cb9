/*
 * Fetches a reading's photo as Base64 text, checks and decodes it, and writes it to the path the
 * caller chose. The request goes through a replaceable function, while host and token are read
 * from the program's globals at each call. An absent photo and a failure both come back unsaved,
 * and only the failure carries an error text.
 */
#include "tools/pdf/Pdf_Foto.h"

#include "platform/Paths.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Formati.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QFile>

namespace pdf_batch {

RetePdf ReteHttp()
{
    return {[](const QString &url, const QStringList &intestazioni) {
        platform::HttpClient c(platform::Timeouts{15000, 60000, 30});
        return c.get(url, intestazioni);
    }};
}

QString IndirizzoFotoBase64(const QString &base, const QString &id, const QString &codice)
{
    // Trailing slashes are dropped so that the fixed path adds exactly one: "host//" becomes
    // "host/api/...".
    QString b = base.trimmed();
    while (b.endsWith('/'))
        b.chop(1);
    return b + "/api/legacy/letture/" + id.trimmed() + "/photos/" + codice + "/base64";
}

namespace {

// The picture kinds the painter reads, by their first bytes.
bool Immagine(const QByteArray &dati)
{
    static const QByteArray firme[] = {QByteArray("\xff\xd8\xff"), QByteArray("\x89PNG"), QByteArray("GIF8"),
                                       QByteArray("BM")};
    for (const QByteArray &f : firme)
        if (dati.startsWith(f))
            return true;
    return false;
}

} // namespace

FotoRest ScaricaFoto(const RetePdf &rete, const QString &id, const QString &codice, bool usata, const QString &file)
{
    // The request goes out before the flag is tested, so a photo not in use still costs a call,
    // but its failure cannot stop the batch.
    const platform::HttpResult r = rete.get(IndirizzoFotoBase64(main_prg::ftp_host, id, codice),
                                            QStringList{"Authorization: " + main_prg::TokenApi});
    if (!usata)
        return {};
    // A 404 is the back end's "no such photo"; any other failure is not.
    if (r.status == 404)
        return {};
    if (r.status != 200)
        return {false, "foto " + codice +
                           " non scaricata: " + (r.status == 0 ? r.error : "HTTP " + QString::number(r.status))};
    const QString testo = r.text();
    // An answer of 200 can also mean "no photo". Base64 text holds no spaces, so a real picture
    // cannot match "not found".
    if (testo.trimmed().isEmpty() || testo.toLower().contains(QStringLiteral("not found")))
        return {};
    bool ok = false;
    const QByteArray dati = Fuzioni::DecodificaBase64(testo, &ok);
    if (!ok || dati.isEmpty())
        return {false, "foto " + codice + ": la risposta del server non è in base64"};
    if (!Immagine(dati))
        return {false, "foto " + codice + ": la risposta del server non è un'immagine"};
    if (!platform::paths::writeWholeFile(file, dati, "ScaricaFoto"))
        return {false, "foto " + codice + " non salvata in " + file};
    return {true, {}};
}

// A file already gone is passed over, and a failed removal is logged without ending the loop.
void CancellaFile(const QStringList &file)
{
    for (const QString &f : file)
        if (QFile::exists(f) && !QFile::remove(f))
            main_prg::ScriviLog("### Crea PDF: file temporaneo non cancellato [ " + f + " ]");
}

} // namespace pdf_batch
