#pragma once
// What the photo-set window shows when it opens: its two stored settings (whole-work-order mode
// and zip limit), the header values of the open work order and its shipped readings per imported
// file and per shipment of the whole work order.

#include <QList>
#include <QString>
#include <optional>

namespace foto {

// The mode's key as older stores wrote it (its last three characters are kept byte for byte, so
// that settings brought over from an old store still match).
QString ChiaveModalitaFoto();
bool LeggiModalitaInteraLavorazione();
// The saves: false (after the store's message) when the setting could not be written.
bool SalvaModalitaInteraLavorazione(bool intera);
qint32 LeggiLimiteZip();
bool SalvaLimiteZip(qint32 limite);
// The limit from the numeric answer of the input box: rounded to the nearest whole number, a half
// to the even one; nothing when the answer is not numeric or does not fit 32 bits.
std::optional<qint32> LimiteDaRisposta(const QString &risposta);

// Installations whose photos the web server keeps and renames itself.
bool WebServicesFoto(const QString &azienda);

// Header values: the client of the open work order's contract, the work order as shown, the local
// photo folder of the work order (ending with its separator).
QString EnteLavorazioneCorrente();
QString DescrizioneLavorazioneCorrente();
QString CartellaFotoSorgente();

struct InvioFile {
    QString id, file, righe_intestazione, invio, letture, foto;
};
struct InvioLavorazione {
    QString invio, letture, foto;
};

// The shipped readings of work order `progressivo` per file and shipment. For client NORB2017 the
// photos of each row add the revisit photos of its unread readings. Nothing on a database error.
std::optional<QList<InvioFile>> LeggiInviiFile(const QString &progressivo, const QString &ente);
// The same per shipment of the whole work order; the installations in the list sum six photo
// flags, the others three.
std::optional<QList<InvioLavorazione>> LeggiInviiLavorazione(const QString &progressivo, const QString &azienda);

struct FotoRipasso {
    QString sequenza, data_lettura, ora_lettura;
};
// The revisit photos taken at the date and time of each reading's first revisit photo (rows in the
// order of sequence and id).
int ContaFotoRipassi(const QList<FotoRipasso> &righe);

} // namespace foto
