#pragma once
// The editor's commands that change or export one photo of the reading shown: delete, replace
// from a file, move or swap two slots, save to a file. Every write is keyed on the reading's own
// id, work order and sequence (never the main window's open work order); a flag changes only once
// the store confirmed; a failure leaves the slot as it was and says so.

#include "platform/Outcome.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace foto {

// The reading whose photos are changed.
struct LetturaFoto {
    qint64 idLettura = 0;     // letture.id
    qint64 idLavorazione = 0; // its lavorazione_id
    qint64 progressivo = 0;   // its work order's running number
    qint64 sequenza = 0;
    QString pdr;
};

// Slots 1..6 holding a photo (index n-1), as the editor's slot buttons show them.
using SlotOccupati = std::array<bool, 6>;

// Addresses of the back end's change pages and of the REST photo.
QString CartellaPagineModifica();
QString IndirizzoEliminaFotoFtp(const LetturaFoto &l, int n);
QString IndirizzoSpostaFoto(const LetturaFoto &l, int da, int a);
QString IndirizzoFotoRest(qint64 idLettura, int n);

// The single steps on the photo table and the flags, each in one transaction; false on a failure
// (logged), nothing half-written.
enum class EsitoTabella { Fatto, NonTrovata, Errore };
EsitoTabella EliminaDaTabella(const LetturaFoto &l, int n);
EsitoTabella ScriviInTabella(const LetturaFoto &l, int n, const QByteArray &immagine, bool slotOccupato);
bool SpostaInTabella(const LetturaFoto &l, int da, int a, bool scambio);
// False also when the reading is no longer there.
platform::Outcome ImpostaFlag(const LetturaFoto &l, const QList<QPair<int, int>> &flag);

// The slot number typed, 1..massimo; 0 for anything else.
int SlotValido(const QString &risposta, int massimo);
// The user-action row of a photo command, when a user is logged in.
void LogUtente(const QString &azione, const QString &testo, const LetturaFoto &l);

// A file name proposed from outside data made safe: no folders, "..", control or reserved characters.
QString NomeFileSicuro(const QString &nome);

// The commands, with their questions and messages. True when the photo was changed (or saved):
// the window then hides the slot (delete), closes (replace) or reloads the reading (move).
bool EliminaFoto(const LetturaFoto &l, int n);
bool SostituisciFoto(const LetturaFoto &l, const SlotOccupati &occupati);
bool SpostaFoto(const LetturaFoto &l, const SlotOccupati &occupati);
// On the photo pages' store the stored original is copied (DOWNLOAD_FOTO_FTP): the page that shows
// a photo gives a reduced copy only.
bool SalvaFoto(const LetturaFoto &l, int n, const QString &nomeProposto);

} // namespace foto
