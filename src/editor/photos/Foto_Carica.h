#pragma once
// The editor's two uploads of a JPEG file into a photo slot of the reading shown: through the web
// back end (its REST interface with the API token, else its upload page), or straight onto the
// firm's FTP tree. A slot is shown and flagged only once the store confirmed.

#include "shared/foto/Foto_Indirizzi.h"
#include "shared/foto/Foto_Modifica.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace foto {

// The multipart body of one file: a header block, the bytes, the closing boundary (no line end after
// it). The file is named by its base name only, so no local folder leaves the workstation.
QByteArray CorpoMultipart(const QString &nomeParte, const QString &file, const QByteArray &dati,
                          const QString &confine);
// A boundary that does not occur inside `dati`.
QString ConfineMultipart(const QByteArray &dati);
// "Content-Type: multipart/form-data, boundary=..." as the back end reads it.
QString TipoMultipart(const QString &confine);

// The REST address that takes photo `n` of a reading, and the upload page with the reading's keys.
QString IndirizzoCaricaRest(qint64 idLettura, int n);
QString IndirizzoCaricaPagina(const LetturaFoto &l, int n, const QString &dataLettura, const QString &oraLettura);

// The FTP folder of a reading for the direct upload (no final separator), and the photo's file name.
QString CartellaFtpCarica(const QString &progressivo, const QString &sequenza);
QString NomeFtpCarica(const QString &progressivo, const QString &sequenza, int n, const QDateTime &quando);

// What an upload left: the slot filled (0 when nothing was uploaded) and the new photo to show.
struct Caricamento {
    int n = 0;
    Contenuto foto;
};

// "Carica": asks the slot (an empty one) and the file, sends it to the back end. `stato` is the
// reading's state as the editor shows it; `dataLettura`/`oraLettura` go to the upload page.
Caricamento CaricaFotoWeb(const LetturaFoto &l, const QString &stato, const SlotOccupati &occupati,
                          const QString &dataLettura, const QString &oraLettura);
// "^": asks the file and the slot (also one that holds a photo), uploads it onto the FTP tree of the
// reading on the program's shared FTP connection; the slot's flag is set once the file is there.
int CaricaFotoFtp(const LetturaFoto &l, const QString &stato, const QDateTime &quando);

} // namespace foto
