#pragma once
// The photos of a reading as the PDF batches fetch them from the web back end's REST interface, in
// Base64, with the API token; only what a batch saved is removed again.

#include "platform/Http.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace pdf_batch {

// The back end as the batches reach it; tests give a loopback server.
struct RetePdf {
    std::function<platform::HttpResult(const QString &url, const QStringList &intestazioni)> get;
};
// The program's HTTP layer with its time limits.
RetePdf ReteHttp();

// base (one "/" after it) + "api/legacy/letture/<id>/photos/<codice>/base64".
QString IndirizzoFotoBase64(const QString &base, const QString &id, const QString &codice);

// A photo fetched: saved, absent (no such photo, or not asked for by the reading's flag), or an error
// that stops the batch (no answer, an unexpected status, an answer that is no picture).
struct FotoRest {
    bool salvata = false;
    QString errore;
};
// Asks photo `codice` of reading `id`; `usata` false when the reading's flag does not take it (the
// answer is then left unused). A saved photo is written whole to `file`.
FotoRest ScaricaFoto(const RetePdf &rete, const QString &id, const QString &codice, bool usata, const QString &file);

// Removes the files a batch wrote, no other.
void CancellaFile(const QStringList &file);

} // namespace pdf_batch
