#pragma once
// The readings of a work order that flag a photo (1 to 3) the photo store does not hold: each gets
// the office check mark '5'. The store is the photo table, or the FTP tree that a back-end page
// lists one reading at a time.

#include "shared/windows/Esito.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Fuzioni {
class Avanzamento;
}

namespace senza_foto {

struct EsitoSenzaFoto : esiti::Esito {
    int contatori = 0;      // the number the closing box tells
    QStringList sequenze;   // the readings marked '5'
    int nonControllate = 0; // readings whose list the page did not give (left unmarked)
};

// Photo table: the flagged readings missing a flagged photo, found by the server in one statement.
EsitoSenzaFoto SuTabella(const QString &idLavorazione);

// The page that lists a reading's photo files in `cartella` whose names begin with `modello`.
QString IndirizzoElenco(const QString &ftpDir, const QString &cartella, const QString &modello);
// The photo numbers (third "_" field, 0 to 255) of the listed names that begin with `modello`; the
// other names are passed over.
QList<int> NumeriFotoElencati(const QString &risposta, const QString &modello);
// FTP tree: one page per flagged reading; a page that does not answer leaves its reading unmarked.
// `contatori` counts the missing photos.
EsitoSenzaFoto SuFtp(const QString &idLavorazione, const QString &numeroLavorazione, const QString &ftpDir,
                     Fuzioni::Avanzamento *avanzamento = nullptr);

// The closing box's text.
QString TestoConclusione(const EsitoSenzaFoto &e);

// The console's procedures for the work order the command selected.
void Identifica_Contatori_Senza_Foto_su_BLOB();
void Identifica_Contatori_Senza_Foto_su_FTP();
void Registra();

} // namespace senza_foto
