#pragma once
// The images of the reply cards, handled in the program: crops, the adjustments of a recognition
// setting, the entry window's cut and turned views, and the Data Matrix decoding of a code crop
// (in process, or by a configured outside decoder). Safe to use from worker threads.

#include "import/replycards/Cartoline_Codice.h"
#include "import/replycards/Cartoline_Settaggi.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace cartoline {

// Brightness, contrast and sharpening from -100 to 100; a value is applied only above 0, as the
// settings say. The contrast's automatic form stretches the histogram.
struct Regolazioni {
    int luminosita = 0, contrasto = 0, sharpen = 0;
    bool autoContrasto = false;
};
QImage Regola(const QImage &immagine, const Regolazioni &r);
// Brightness or sharpening shown on the settings' preview (-100..100, 0 unchanged).
QImage Luminosita(const QImage &immagine, int valore);
QImage Nitidezza(const QImage &immagine, int valore);

// The rectangle from corner X1,Y1 to X2,Y2, cut out of the image (clipped to it).
QImage Ritaglio(const QImage &immagine, int x1, int y1, int x2, int y2);
// Loads an image file (TIFF, PNG, BMP, JPEG); a null image when it cannot.
QImage Carica(const QString &percorso);
// Saves by the name's extension (JPG, JPEG, PNG, TIF, TIFF); false for another extension (said
// with "Formato file immagine output non prevista !") or a failed write, which leaves no file
// (said with "Impossibile salvare l'immagine"); `avvisa` false says neither.
bool Salva(const QImage &immagine, const QString &percorso, bool avvisa = true);
// Width scaled by `percento` (whole part), height in proportion (rounded).
QSize Scala(const QSize &originale, int percento);

// Decodes a Data Matrix symbol of the image; nullopt when there is none.
std::optional<QString> DatamatrixInImmagine(const QImage &immagine);
// The decoding step of the card functions: the image file through the configured outside decoder
// (PERCORSI/decodificatore_datamatrix), else in process. Writes the "RICONOSCIMENTO DATAMATRIX" log
// line. True with the decoded text.
bool DecodificaDatamatrix(const QString &percorso, QString &testo);

// One card tried with the marked settings in order, up to the first accepted code.
struct EsitoRiconoscimento {
    bool accettato = false;
    QString codice; // accepted code, blanks removed
    qint64 idSettaggio = 0;
    bool fileMancante = false;
    QStringList ritagliFalliti; // names of settings whose crop failed
    QStringList log;            // the decoder's log lines, for the caller to write
};
// `esterno`: the configured outside decoder (DecodificatoreEsterno), empty for the one in process.
EsitoRiconoscimento RiconosciCartolina(const QString &percorso, const QList<Settaggio> &settaggi,
                                       const QString &azienda, const QStringList &esterno = {},
                                       const std::atomic_bool *fermo = nullptr);
// Every card, on worker threads; `fatto` is called (from a worker) once per card, with its index.
// Returns when all are done or the stop is asked (cards not begun are then left out).
void RiconosciLotto(const QStringList &percorsi, const QList<Settaggio> &settaggi, const QString &azienda,
                    const std::atomic_bool &fermo, const std::function<void(int, const EsitoRiconoscimento &)> &fatto);

// The entry window's view of a scan: the kind's rectangle cut, contrast stretched, turned for a
// back; the JPEG is written at `jpg` and the view returned scaled by the kind's percentage.
struct Taglio {
    int x = 0, y = 0, larghezza = 0, altezza = 0, scala = 100;
};
Taglio TaglioDelTipo(const QString &cosa);
QImage VistaCartolina(const QString &scansione, const QString &jpg, const QString &cosa, bool retro);

} // namespace cartoline
