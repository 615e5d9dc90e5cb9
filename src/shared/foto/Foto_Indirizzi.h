#pragma once
// Showing one photo of a reading from each back end of an installation: the local archive, the
// back end's photo page for photos on the firm's FTP server, its REST interface, or the photo table.
// What is shown is fetched here (with time limits) and handed to the tile as bytes or text.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace foto {

// The name of the branch the program works on (PARAMETRI/Sede_id in the branch table).
QString NomeSede();

enum class Archivio { Rest, PaginaFtp, Tabella };

// Which back end serves the photos of a reading, by the installation's switches and API token.
Archivio ArchivioFoto(bool fotoInLocale, bool fotoSuBlob, const QString &tokenApi);

// Width and height that the pages are asked for, by the photo orientation setting and a scale.
struct Dimensioni {
    int larghezza = 0, altezza = 0;
};
Dimensioni DimensioniPagina(const QString &orientamento, double scala);

// The back end's photo page get_foto_ftp.php of one photo (identifier "1".."6", "F").
QString IndirizzoFotoFtp(const QString &cartellaFoto, qint64 progressivo, qint64 sequenza, const QString &idFoto,
                         double scala);
// The REST address of photo `numero` of reading `idLettura`.
QString IndirizzoFotoLetturaWeb(qint64 idLettura, const QString &numero, double scala);

// What a back end answered for one photo: an image, or a text to show in its place.
struct Contenuto {
    QByteArray immagine; // encoded image bytes (jpeg, png...)
    QString testo;       // shown when there is no image
    QString origine;     // the address or path asked, for the log (never a secret)
};

// Photo `n` of a reading from the photo table (`foto`, branch database), keyed on the reading's
// own work order id and sequence.
Contenuto DaTabella(qint64 idLavorazione, qint64 sequenza, int n);
// An address of the back end: an image answer is the photo; an HTML page is searched for its first
// image (an inline data: image or an address fetched in turn); anything else is shown as text.
Contenuto DaIndirizzo(const QString &indirizzo, const QStringList &intestazioni = {});
// A file of the local archive.
Contenuto DaFile(const QString &percorso);

// Opens the large photo viewer on one photo with its meter number and reading, for the areas that
// cannot reach the photos area; set by its registration.
inline std::function<void(const Contenuto &, const QString &matricola, const QString &lettura)> MostraZoom;

// Time limit of every photo request, in milliseconds.
inline int TempoMassimoMs = 15000;

} // namespace foto
