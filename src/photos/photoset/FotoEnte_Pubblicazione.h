#pragma once
// The final zip of a photo set handed to the client: uploaded into the client's delivery folder on
// the FTP server, and the local file deleted only once the server holds all of it.

#include <QString>
#include <functional>

namespace foto {

// The client's delivery folder for the installation (exact code) and the imported file's id;
// empty for an installation that has none.
QString CartellaConsegnaFoto(const QString &azienda, const QString &indice_file);

struct EsitoPubblicazione {
    bool ok = true; // sent, or nothing to send
    bool inviato = false;
    QString descrizione; // of a failure, for the message; empty when the transfer itself failed
};
using AvanzamentoInvio = std::function<void(qint64 inviati, qint64 totale)>;

// Uploads `cartellaLocale` + `nome` under its own name; nothing at all when `nome` is blank.
EsitoPubblicazione PubblicaFileFoto(const QString &azienda, const QString &indice_file, const QString &nome,
                                    const QString &cartellaLocale, const AvanzamentoInvio &avanzamento);

// The message of a failed publication.
QString TestoErrorePubblicazione(const QString &descrizione);

} // namespace foto
