/*
 * Prepares scanned cards for reading, finds the DataMatrix code in them and makes the preview
 * pictures. For each setting a region is cropped, adjusted by Regola() and decoded either inside
 * the program or by an outside command working on a temporary file; the first accepted code ends
 * the search. RiconosciLotto() spreads a batch over several threads that share only a counter, the
 * stop flag and read-only inputs, while log lines travel back in the result. Failures in loading
 * or cropping show up as null images, which the later steps pass on or test for.
 */
#include "import/gui/Cartoline_Immagine.h"

#include "platform/Process.h"
#include "shared/files/Fuzioni_File.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QThread>
#include <QTransform>

// The library's text is UTF-8 with this switch (its default form is being retired).
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

namespace cartoline {

namespace {

// With 32 bits per pixel a scan line can be read as an array of QRgb, which the pixel loops here
// rely on. Transparency is lost.
QImage ComeRgb(const QImage &i)
{
    return i.format() == QImage::Format_RGB32 ? i : i.convertToFormat(QImage::Format_RGB32);
}

// Applies one lookup table to the three channels.
QImage ConTabella(const QImage &immagine, const std::array<uchar, 256> &t)
{
    // `r` may share its pixels with the input, but the non-const scanLine() detaches it, so the
    // caller's image stays unchanged.
    QImage r = ComeRgb(immagine);
    for (int y = 0; y < r.height(); ++y) {
        auto *riga = reinterpret_cast<QRgb *>(r.scanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            const QRgb p = riga[x];
            riga[x] = qRgb(t[size_t(qRed(p))], t[size_t(qGreen(p))], t[size_t(qBlue(p))]);
        }
    }
    return r;
}

// Rounds before limiting: 254.6 becomes 255 and -12 becomes 0. A plain cast to uchar would not
// keep such values at the ends of the range.
uchar Limite(double v)
{
    return uchar(std::clamp(int(std::lround(v)), 0, 255));
}

// Spreads the levels around the middle grey 128. With 50 the factor is 1.5, so 100 goes to 86 and
// 200 to 236, while 128 stays put.
QImage Contrasto(const QImage &immagine, int valore)
{
    std::array<uchar, 256> t{};
    const double f = (100.0 + valore) / 100.0;
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = Limite((i - 128) * f + 128);
    return ConTabella(immagine, t);
}

// Stretches the grey levels in use over the full range, ignoring the darkest and the lightest 0.5%
// so that a few stray pixels do not decide the limits. An image of 1000 by 800 pixels has a cut of
// 4000 pixels at each end.
QImage AutoContrasto(const QImage &immagine)
{
    const QImage g = immagine.convertToFormat(QImage::Format_Grayscale8);
    std::array<qint64, 256> isto{};
    for (int y = 0; y < g.height(); ++y) {
        const uchar *riga = g.constScanLine(y);
        for (int x = 0; x < g.width(); ++x)
            ++isto[riga[x]];
    }
    const qint64 totale = qint64(g.width()) * g.height(), taglio = totale / 200;
    int basso = 0, alto = 255;
    // Moves up while the pixels counted so far fit in the cut, and stops at the first level that
    // exceeds it. The next loop does the same from the light end.
    for (qint64 s = 0; basso < 255 && (s += isto[size_t(basso)]) <= taglio;)
        ++basso;
    for (qint64 s = 0; alto > 0 && (s += isto[size_t(alto)]) <= taglio;)
        --alto;
    // An image with a single level, or with no pixels, has no range to stretch; returning here
    // also avoids a division by zero below.
    if (alto <= basso)
        return ComeRgb(immagine);
    std::array<uchar, 256> t{};
    // With limits 50 and 200, level 125 becomes 75 * 255 / 150 = 127.5, rounded to 128; levels
    // outside the limits end at 0 or 255.
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = Limite((i - basso) * 255.0 / (alto - basso));
    return ConTabella(immagine, t);
}

} // namespace

QImage Luminosita(const QImage &immagine, int valore)
{
    if (valore == 0 || immagine.isNull())
        return immagine;
    std::array<uchar, 256> t{};
    // The value is a percentage of the full range: 20 adds 51 to each level.
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = Limite(i + valore * 255.0 / 100.0);
    return ConTabella(immagine, t);
}

QImage Nitidezza(const QImage &immagine, int valore)
{
    if (valore == 0 || immagine.isNull())
        return immagine;
    // A 3x3 unsharp mask: the pixel against the mean of its neighbours, by the value's share.
    const QImage s = ComeRgb(immagine);
    // The result starts as a copy and is written separately, so the neighbours are read from
    // unsharpened pixels. The outermost rows and columns keep their original values.
    QImage r = s;
    const double a = valore / 100.0;
    for (int y = 1; y + 1 < s.height(); ++y) {
        const auto *su = reinterpret_cast<const QRgb *>(s.constScanLine(y - 1));
        const auto *qui = reinterpret_cast<const QRgb *>(s.constScanLine(y));
        const auto *giu = reinterpret_cast<const QRgb *>(s.constScanLine(y + 1));
        auto *out = reinterpret_cast<QRgb *>(r.scanLine(y));
        for (int x = 1; x + 1 < s.width(); ++x) {
            const auto canale = [&](int (*c)(QRgb)) {
                const double media = (c(su[x - 1]) + c(su[x]) + c(su[x + 1]) + c(qui[x - 1]) + c(qui[x + 1]) +
                                      c(giu[x - 1]) + c(giu[x]) + c(giu[x + 1])) /
                                     8.0;
                // For a pixel of 120 among neighbours averaging 100, a value of 50 gives 120 + 0.5
                // * 20 = 130.
                return Limite(c(qui[x]) + a * (c(qui[x]) - media));
            };
            out[x] = qRgb(canale(qRed), canale(qGreen), canale(qBlue));
        }
    }
    return r;
}

// The order matters, since each step works on the result of the one before. Zero and negative
// values skip their step, and automatic contrast takes the place of the manual one.
QImage Regola(const QImage &immagine, const Regolazioni &r)
{
    QImage i = immagine;
    if (r.luminosita > 0)
        i = Luminosita(i, r.luminosita);
    if (r.autoContrasto)
        i = AutoContrasto(i);
    else if (r.contrasto > 0)
        i = Contrasto(i, r.contrasto);
    if (r.sharpen > 0)
        i = Nitidezza(i, r.sharpen);
    return i;
}

QImage Ritaglio(const QImage &immagine, int x1, int y1, int x2, int y2)
{
    // The second corner is exclusive, and the region is clipped to the image: x from 150 to 2450
    // on an image 2000 wide gives 1850 columns. Reversed corners or a region wholly outside give a
    // null image.
    const QRect r = QRect(x1, y1, x2 - x1, y2 - y1).intersected(immagine.rect());
    // copy() of an empty rectangle would give the whole image.
    return r.isEmpty() ? QImage() : immagine.copy(r);
}

QImage Carica(const QString &percorso)
{
    QImageReader lettore(percorso);
    // Orientation data in the file is ignored, so crop coordinates refer to the pixels as stored.
    // A file that cannot be read gives a null image.
    lettore.setAutoTransform(false);
    return lettore.read();
}

bool Salva(const QImage &immagine, const QString &percorso, bool avvisa)
{
    const QString e = QFileInfo(percorso).suffix().toUpper();
    const char *formato = e == u"JPG" || e == u"JPEG"   ? "JPG"
                          : e == u"PNG"                 ? "PNG"
                          : e == u"TIF" || e == u"TIFF" ? "TIFF"
                                                        : nullptr;
    if (!formato) {
        if (avvisa)
            main_prg::MostraMessaggio("!", "Conversione immagini", "Formato file immagine output non prevista !");
        return false;
    }
    // The old file goes first, even when the new image turns out null or cannot be written, so a
    // later reader does not take a stale picture for the new one.
    QFile::remove(percorso);
    if (immagine.isNull())
        return false;
    // Put in place only whole: a failed write leaves no cut file for the decoder to read.
    QSaveFile f(percorso);
    if (f.open(QIODevice::WriteOnly) && immagine.save(&f, formato) && Fuzioni::ConfermaSalvataggio(f))
        return true;
    if (avvisa)
        main_prg::MostraMessaggio("#", "Conversione immagini", "Impossibile salvare l'immagine " + percorso);
    return false;
}

// The width is cut to a whole number and the height follows from that width, to keep the
// proportions: 1745 x 1176 at 35% gives 610 x 411. A width of zero gives a height of zero instead
// of a division by zero.
QSize Scala(const QSize &originale, int percento)
{
    const int w = int(qint64(originale.width()) * percento / 100);
    const int h = originale.width() > 0 ? int(std::lround(double(w) * originale.height() / originale.width())) : 0;
    return {w, h};
}

std::optional<QString> DatamatrixInImmagine(const QImage &immagine)
{
    if (immagine.isNull())
        return std::nullopt;
    const QImage g = immagine.convertToFormat(QImage::Format_Grayscale8);
    // The view only points into `g`, which must live until the decoding ends. Row length is passed
    // explicitly because QImage pads its rows to multiples of four bytes.
    const ZXing::ImageView vista(g.constBits(), g.width(), g.height(), ZXing::ImageFormat::Lum, int(g.bytesPerLine()));
    const ZXing::DecodeHints suggerimenti =
        ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::DataMatrix).setTryHarder(true).setTryRotate(true);
    const ZXing::Result r = ZXing::ReadBarcode(vista, suggerimenti);
    if (!r.isValid())
        return std::nullopt;
    return QString::fromStdString(r.text());
}

namespace {

// The decoding of a file with its log line collected (workers never write the log themselves).
bool Decodifica(const QString &percorso, const QStringList &esterno, QString &testo, QStringList &log)
{
    // Emptied at once, so a failed decoding does not leave the caller with an earlier text.
    testo.clear();
    bool esito = false;
    const QString riga =
        esterno.isEmpty() ? QStringLiteral("(interno) ") + percorso : (esterno + QStringList{percorso}).join(' ');
    if (QFile::exists(percorso)) {
        if (esterno.isEmpty()) {
            if (const auto t = DatamatrixInImmagine(Carica(percorso))) {
                testo = t->trimmed();
                esito = true;
            }
        } else {
            // The first element of `esterno` is the program, the others are its arguments, and the
            // image path comes last.
            const platform::ProcessResult r =
                platform::ProcessRunner(65535).run(esterno.first(), esterno.mid(1) + QStringList{percorso});
            QByteArray uscita = r.out;
            // Zero bytes are dropped before the output is converted to text.
            uscita.replace('\0', QByteArray());
            if (const auto t = TestoDecodificato(UscitaComeContratto(QString::fromLocal8Bit(uscita)))) {
                testo = *t;
                esito = true;
            }
        }
    }
    // Each call adds one line, also for a missing file or a failed decoding.
    log << "RICONOSCIMENTO DATAMATRIX [ " + testo + " ] [ " + riga + " ] [ " + (esito ? "True" : "False") + " ]";
    return esito;
}

} // namespace

bool DecodificaDatamatrix(const QString &percorso, QString &testo)
{
    QStringList log;
    const bool esito = Decodifica(percorso, DecodificatoreEsterno(), testo, log);
    for (const QString &r : log)
        main_prg::ScriviLog(r);
    return esito;
}

// Tries the settings in list order and stops at the first code that AccettaCodice() admits for the
// company. A code that is read but refused does not end the search.
EsitoRiconoscimento RiconosciCartolina(const QString &percorso, const QList<Settaggio> &settaggi,
                                       const QString &azienda, const QStringList &esterno,
                                       const std::atomic_bool *fermo)
{
    EsitoRiconoscimento e;
    const QImage scansione = Carica(percorso);
    if (!QFile::exists(percorso)) {
        e.fileMancante = true;
        return e;
    }
    for (const Settaggio &s : settaggi) {
        const QImage ritaglio = Regola(Ritaglio(scansione, s.barX1, s.barY1, s.barX2, s.barY2),
                                       {s.luminosita, s.contrasto, s.sharpen, false});
        // The setting's name is recorded and the next one is tried. When the scan itself could not
        // be loaded, every setting tried ends up here.
        if (ritaglio.isNull()) {
            e.ritagliFalliti << s.nome;
            continue;
        }
        std::optional<QString> testo;
        if (!esterno.isEmpty()) {
            // An outside decoder reads a file: the crop goes to a temporary JPEG of this worker.
            const QString tmp = QFileInfo(percorso).absolutePath() + "/.tmp_" +
                                QString::number(quintptr(QThread::currentThreadId())) + ".jpg";
            QString t;
            if (Salva(ritaglio, tmp, false) && Decodifica(tmp, esterno, t, e.log))
                testo = t;
            // Removed after success and failure alike, since the next setting reuses the same
            // name.
            QFile::remove(tmp);
        } else {
            testo = DatamatrixInImmagine(ritaglio);
            e.log << "RICONOSCIMENTO DATAMATRIX [ " + testo.value_or(QString()) + " ] [ (interno) " + percorso +
                         " ] [ " + (testo ? "True" : "False") + " ]";
        }
        if (testo)
            if (const auto codice = AccettaCodice(*testo, azienda)) {
                e.accettato = true;
                e.codice = *codice;
                e.idSettaggio = s.id;
                return e;
            }
        // The stop is looked at after a decoding attempt, so a decoding under way is finished
        // first. `fermo` may be null when there is nothing to stop it.
        if (fermo && *fermo)
            return e;
    }
    return e;
}

// Returns only when all workers have ended. `fatto` is called on the worker threads, possibly
// several at once and not in the order of the paths, so it must cope with concurrent calls.
void RiconosciLotto(const QStringList &percorsi, const QList<Settaggio> &settaggi, const QString &azienda,
                    const std::atomic_bool &fermo, const std::function<void(int, const EsitoRiconoscimento &)> &fatto)
{
    std::atomic_int prossimo{0};
    const QStringList esterno = DecodificatoreEsterno();
    const auto lavora = [&] {
        // The atomic increment gives each index to one worker only. Once the stop is set no
        // further image is started, and images not started are not reported through `fatto`.
        for (int i = prossimo++; i < percorsi.size() && !fermo; i = prossimo++)
            fatto(i, RiconosciCartolina(percorsi[i], settaggi, azienda, esterno, &fermo));
    };
    const int n = std::clamp(QThread::idealThreadCount(), 1, 8);
    std::vector<std::thread> operai;
    // Counts from 1 because the calling thread works too: with n = 4, three threads are started.
    for (int k = 1; k < n; ++k)
        operai.emplace_back(lavora);
    lavora();
    // The threads use local variables by reference, so they must be joined before this function
    // returns.
    for (std::thread &t : operai)
        t.join();
}

// Crop origin and size in pixels of the scan, then the preview scale in percent: "AUTOLETTURE"
// takes columns 150 to 2449 and shows them at 28%.
Taglio TaglioDelTipo(const QString &cosa)
{
    if (cosa == u"AUTOLETTURE")
        return {150, 0, 2300, 1500, 28};
    return {0, 0, 1745, 1176, 35};
}

// Writes the adjusted crop at full size to `jpg` and returns a reduced one for the screen. If the
// crop is null, `jpg` is left untouched; if saving fails, the preview is still returned.
QImage VistaCartolina(const QString &scansione, const QString &jpg, const QString &cosa, bool retro)
{
    const Taglio t = TaglioDelTipo(cosa);
    QImage i = Ritaglio(Carica(scansione), t.x, t.y, t.x + t.larghezza, t.y + t.altezza);
    if (i.isNull())
        return i;
    i = Regola(i, {0, 0, 0, true});
    if (retro)
        i = i.transformed(QTransform().rotate(180));
    Salva(i, jpg, false);
    const QSize d = Scala(i.size(), t.scala);
    QImage vista = i.scaled(d, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The back was turned by 180 degrees for the saved file; a second half turn shows the preview
    // as it was scanned.
    if (retro)
        vista = vista.transformed(QTransform().rotate(180));
    return vista;
}

} // namespace cartoline
