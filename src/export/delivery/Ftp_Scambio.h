#pragma once
// Result files placed on the firm's FTP server, each into the exchange folder that the installation
// and the client prescribe. A file counts as delivered only once the server lists it with its size;
// it is then deleted locally. The first failure stops the transfer, closes the connection, is shown,
// and is answered to the caller with the files left undelivered.

#include <QList>
#include <QString>
#include <QStringList>

namespace esportazione {

// One entry of the list of files to send: the local path and the name on the server.
struct VoceFtp {
    QString locale;
    QString remoto;
};

// The list "path@name|path@name|..." up to its first empty entry or one with a blank part; an
// entry without "@" has a blank name.
QList<VoceFtp> VociFileVersoFtp(const QString &lista);
// One entry of the list.
QString VoceListaFtp(const QString &locale, const QString &remoto);

// The exchange folder of an entry, and the renaming (every occurrence, exact case, in both names).
struct CartellaScambio {
    enum class Tipo { Cartella, Nessuna, NonPrevista };
    Tipo tipo = Tipo::Nessuna;
    QString cartella;
    QString da, a;  // empty: no renaming
    QString errore; // why there is no folder, for the message
};
CartellaScambio CartellaScambioFtp(const QString &azienda, const QString &cliente, const QString &sedeId,
                                   const QString &idFile, const QString &locale);

struct EsitoConsegna {
    bool ok = true;
    QStringList consegnati;    // the local paths sent (and deleted)
    QStringList nonConsegnati; // the local paths of the entries not sent
    QString errore;
};

// Sends every entry of the list in order, into the folders of `Azienda` and the client (upper-cased).
EsitoConsegna PUBBLICA_FILE_OUT_SUL_WEB(const QString &lista, const QString &idFile, const QString &cliente);

} // namespace esportazione
