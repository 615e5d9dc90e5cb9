#pragma once
// The results of one work order copied into the readings of another, meter by meter (same pdr and
// client), and the first photo of each copied reading fetched into a local folder.

#include <QString>
#include <QVector>
#include <functional>

namespace copia {

// One line of the window's report: what happened, and the pdr or work order it concerns.
struct Evento {
    QString testo, valore;
};

struct Esito {
    QVector<Evento> eventi;
    QString avviso; // the message of a copy that did not start ("Nessun Dato")
    int copiate = 0;
    bool fatta = false; // the data were committed
};

// Fetches photo `numero` of the source reading into `cartella`/`nome` (the firm's FTP store).
using ScaricaFoto = std::function<void(const QString &progressivo, const QString &sequenza, const QString &numero,
                                       const QString &cartella, const QString &nome)>;

// Copies `sorgente` into `destinazione`. The data go in one transaction (a failed update leaves the
// destination as it was); readings already selected or shipped in the destination are left and
// listed. Photos follow, once the data are in.
Esito Vai(const QString &sorgente, const QString &destinazione, const QString &percorsoFoto, const ScaricaFoto &foto);

} // namespace copia
