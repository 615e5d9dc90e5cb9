#pragma once
// The editor's commands that write at once, outside the save: the office check mark, the
// self-reading mark, the result delete with its photos set aside, the photos of an inaccessible
// close. Every write names the reading shown by its own id (and its own work order for the photos)
// and reports how many rows it matched.

#include <QDateTime>
#include <QString>

namespace edita {

// The reading shown, as the commands need it.
struct LetturaMostrata {
    qint64 id = 0;
    QString idLavorazione; // its work order's id
    QString progressivo;   // its work order's running number
    QString sequenza;
    QString pdr;
    int appalto = 0;
};

// The text of controllata_da: mark ";" user zero-filled to three digits ";" date and time.
QString TestoControllataDa(const QString &segno, int utente, const QDateTime &quando);
// Who set the office mark, from its record "mark;user;date", and who last saved the reading, from
// the user log of its work order: two blocks of aligned lines. A blank record gives "". False in
// *ok when the record is not made of three fields.
QString RiepilogoContrassegno(const QString &progressivo, const QString &record, const QString &pdr, bool *ok);
// Writes the office mark (`segno` "L" clears it); with log-in also who set it and when. The rows
// matched, -1 when the statement failed. `istruzione` receives the statement for the user log.
int ContrassegnaLettura(const LetturaMostrata &l, const QString &segno, bool conLogin, int utente,
                        const QDateTime &quando, QString *istruzione = nullptr);
// Links a delivery point of a tap point to the reading's customer: the answer's first eight
// characters name the tap point, its last eight the delivery point, whose row must still be free.
// The rows changed, -1 when the statement failed.
int CollegaPuntoErogazione(const QString &risposta, const QString &codiceUtente);
// Writes the self-reading mark (0 or 1); the rows matched, -1 on failure.
int ScriviAutolettura(const LetturaMostrata &l, int valore);

// The raw record of a JEB client after a result delete: the band fields emptied.
QString PulisciExtraJeb(const QString &extra);
// Result delete: the reading back to ASS with its result emptied, its photo rows copied into
// foto_mem and then deleted, all in one transaction (nothing changes when any step fails).
struct EsitoEliminazione {
    bool ok = false;
    int righe = 0;     // readings matched
    int fotoMesse = 0; // photo rows set aside
    QString errore;    // which step failed
};
EsitoEliminazione EliminaRisultato(const LetturaMostrata &l, bool sostituzione, const QString &extra);
// Photos of an inaccessible close: the reading's photo rows deleted and its flags 1-3 reset, in one
// transaction; then its local copies removed. The photo rows deleted; -1 on failure, -2 (nothing deleted)
// when the reading is no longer there.
int EliminaFotoInaccessibile(const LetturaMostrata &l, QString *istruzione = nullptr);

// The date change of the date buttons: the worked date takes `scelta`; the first change keeps the
// date shown before it in `dataReale`, and going back to that date clears it.
void CambiaData(QString &lavorata, QString &dataReale, const QString &scelta);

} // namespace edita
