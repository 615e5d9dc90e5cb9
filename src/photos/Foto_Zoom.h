#pragma once
// What the large photo viewer shows: a reading's photo at the zoom size, the photos of a tap point or
// of one of its delivery points stepped one by one, and the photos set aside for a revisit of a
// reading (rows of foto_ripassi_nuova), with the delete of a revisit photo.

#include "shared/foto/Foto_Indirizzi.h"

#include <QList>
#include <QString>

#include <optional>

namespace foto {

// Base of the viewer's pages: ftp_host for the DULM installations, ftp_dir for the others.
QString TipoFtp();
// The viewer's stepping size: 602 x 476, or 476 x 602 when the orientation is not 0.
Dimensioni DimensioniVisore(const QString &orientamento);
// The editor's zoom size: 702 x 526, or 526 x 702.
Dimensioni DimensioniZoom(const QString &orientamento);

// The zoom of a photo the editor shows: the REST photo at the zoom size with a token; else the
// page the tile came from, asked at the zoom size; a photo read from the table or a file as it is.
QString IndirizzoZoomPagina(const QString &origine, Dimensioni d);
Contenuto ZoomFoto(qint64 idLettura, int n, const Contenuto &mostrata);
// An address as it may be logged: the value of any password key left out.
QString IndirizzoPerLog(const QString &indirizzo);

// The tap point's row: dielettrico "Si"/"No", device and diameter (empty when there is none).
struct InfoPresa {
    QString dielettrico, dispositivo, diametro;
};
InfoPresa LeggiPresa(const QString &presa);
// The tap point's (or delivery point's) photo page of the back end; no size when `d` is null.
QString IndirizzoFotoPresaPagina(const QString &presa, const QString &erogazione, int idFoto, const Dimensioni *d);
// Photo `n` (from 1) of a point: the REST interface with a token, else the page; a page that
// answers "finito" (no such photo) brings photo 1 back. `numero` is the photo shown.
struct FotoPunto {
    Contenuto foto;
    int numero = 1;
};
FotoPunto FotoDelPunto(const QString &presa, const QString &erogazione, int n, const Dimensioni *d);

// One photo set aside for a revisit.
struct RigaRipasso {
    qint64 id = 0;
    QString progressivo, sequenza, nome_foto, id_foto, data_lettura, ora_lettura, terminale, lettura, matricola;
};
// The revisit photos of a reading, in the database's order.
QList<RigaRipasso> LeggiRipassi(const QString &progressivo, qint64 sequenza);
QString IndirizzoFotoRipassoPagina(const RigaRipasso &r, Dimensioni d);
QString IndirizzoFotoRipassoRest(qint64 idLettura, const QString &nomeFoto);
// The revisit photo: REST with a token (the reading's id looked up), else the page.
Contenuto FotoRipasso(const RigaRipasso &r, Dimensioni d);

// Stepping through the revisit list: the row (from 0) and the photo number shown afterwards.
struct PassoRipasso {
    int riga = 0;
    int numero = 1;
};
// ">": the first row on the opener's first step, else the next one, never past the last.
PassoRipasso SuccRipasso(bool primaFoto, int numero, int riga, int righe);
// "<": the previous row, never before the first.
PassoRipasso PrecRipasso(int numero, int riga);
// Point photos have no known count: ">" asks the next number, "<" the previous, never below 1.
int SuccPunto(int numero);
int PrecPunto(int numero);

// Deletes the revisit photo shown, with the edit right and the REST interface; its row goes only
// once the back end confirmed, and only that reading's row of that name. True when deleted.
bool EliminaFotoRipasso(const RigaRipasso &r);

} // namespace foto
