/*
 * Shows one reader's mileage report as an on-screen preview or writes it as an A4 PDF. dati()
 * gathers the window's fields, ImpaginaReportKm turns them into pages measured in twips, and
 * Disegna paints those pages for both the preview and the PDF, so the two match. The public fields
 * must be filled before the window is first shown, because showEvent then runs Form_Load, which
 * picks the mode from percorsoPDF. TipoReport stays empty until CreaReport succeeds, which keeps
 * saving and orientation changes inactive until then.
 */
#include "readers/frmReport_km.h"

#include "platform/Paths.h"
#include "platform/UiPort.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString Supporto = QStringLiteral("\n\nTorna indietro e riprova, se il problema persiste\ncontatta TAVREK SRL");
// Twips per inch. As the resolution of the PDF and the density of the preview image, it makes a
// font size in points come out in twips.
constexpr int Twips = 1440;

} // namespace

frmReport_km::frmReport_km(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmReport_km");
    setWindowTitle("Report Km");
    cmdDistinta = new QPushButton("Distinta", this);
    cmdDistinta->setObjectName("cmdDistinta");
    cmdVie = new QPushButton("Vie", this);
    cmdVie->setObjectName("cmdVie");
    cmdSalva = new QPushButton("Salva", this);
    cmdSalva->setObjectName("cmdSalva");
    cmdSalva->setToolTip("Salva con nome ...");
    cmdSalva->setEnabled(false);
    optOrizzontale = new QRadioButton("Orizzontale", this);
    optOrizzontale->setObjectName("optOrizzontale");
    optVerticale = new QRadioButton("Verticale", this);
    optVerticale->setObjectName("optVerticale");
    optVerticale->setChecked(true);
    vp = new QScrollArea(this);
    vp->setObjectName("vp");
    pagine_ = new QLabel;
    pagine_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    vp->setWidget(pagine_);
    vp->setWidgetResizable(true);
    TimerChiudiForm = new QTimer(this);
    TimerChiudiForm->setObjectName("TimerChiudiForm");
    TimerChiudiForm->setSingleShot(true);
    // Form_Load starts this timer from inside showEvent; the 100 ms delay lets the show finish
    // before accept closes the dialog.
    TimerChiudiForm->setInterval(100);
    connect(TimerChiudiForm, &QTimer::timeout, this, &QDialog::accept);
    connect(cmdVie, &QPushButton::clicked, this, &frmReport_km::cmdVie_Click);
    connect(cmdSalva, &QPushButton::clicked, this, &frmReport_km::cmdSalva_Click);
    for (QRadioButton *o : {optOrizzontale, optVerticale})
        connect(o, &QRadioButton::toggled, this, [this](bool acceso) {
            // Switching orientation toggles both buttons; reacting to the one turned on redraws
            // once instead of twice.
            if (acceso && TipoReport.toLower() == "vie")
                cmdVie_Click();
        });
    auto *barra = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{cmdDistinta, cmdVie, cmdSalva, optOrizzontale, optVerticale})
        barra->addWidget(w);
    barra->addStretch(1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(barra);
    v->addWidget(vp, 1);
    resize(1000, 900);
}

void frmReport_km::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again after a hide or a minimise, and a second Form_Load would build
    // the report anew.
    if (!aperta_) {
        aperta_ = true;
        Form_Load();
    }
}

void frmReport_km::Form_Load()
{
    TipoReport.clear();
    if (!percorsoPDF.isEmpty()) {
        // Automatic mode: the PDF is written (by the opener, or now) and the window closes.
        if (!salvato)
            CreaReport("PDF", percorsoPDF);
        // The window closes even when writing failed, so the opener has to look at salvato and not
        // at the dialog result.
        TimerChiudiForm->start();
    } else {
        CreaReport("schermo", {});
    }
}

letturisti::DatiReportKm frmReport_km::dati() const
{
    // The route map, only when asked on screen and when a picture of it was left in the temp folder.
    const QString mappa = main_prg::DirPrg + "temp/ultimamappa.bmp";
    // A PDF saved by hand from the preview carries the map too, since percorsoPDF is empty there
    // as well; the automatic PDF leaves it out.
    return {Letturista,
            Indirizzo_Letturita,
            Periodo,
            righe,
            optOrizzontale->isChecked(),
            percorsoPDF.isEmpty() && QFileInfo(mappa).isFile() ? mappa : QString()};
}

void frmReport_km::Disegna(QPainter &p, const letturisti::PaginaReport &pagina)
{
    for (const letturisti::CampoReport &c : pagina.campi) {
        const QColor colore(c.rosso, c.verde, c.blu);
        if (c.tipo == letturisti::CampoReport::Linea) {
            p.fillRect(QRect(c.left, c.top, c.width, qMax(c.height, 2)), colore);
            continue;
        }
        if (c.tipo == letturisti::CampoReport::Immagine) {
            // The picture keeps its proportions inside its field, from the field's top left corner.
            const QImage img(c.testo);
            if (!img.isNull())
                p.drawImage(QRect(QPoint(c.left, c.top), img.size().scaled(c.width, c.height, Qt::KeepAspectRatio)),
                            img);
            continue;
        }
        QFont f("Tahoma");
        // Point sizes are resolved through the device's density: at 1440 per inch, 10 points
        // become 200 units, the same twips as the field boxes.
        f.setPointSizeF(c.punti);
        f.setBold(c.grassetto);
        f.setUnderline(c.sottolineato);
        // The fallback of the report's font is wider: a text that would cross its box is made smaller.
        const qreal larghezza = QFontMetricsF(f, p.device()).horizontalAdvance(c.testo);
        // Text measuring 2400 in a box of 1800 goes from 10 points to 7.5; it shrinks no further
        // than 4 points. A box of zero width keeps the size asked for.
        if (larghezza > c.width && c.width > 0)
            f.setPointSizeF(qMax(4.0, c.punti * c.width / larghezza));
        p.setFont(f);
        p.setPen(colore);
        p.drawText(QRect(c.left, c.top, c.width, c.height),
                   (c.destra ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine, c.testo);
    }
}

// Writes to a temporary name beside the target and renames at the end, so an interrupted write
// leaves no half-made file under percorso. The inner block destroys the writer, which closes the
// file, before replaceFile moves it.
bool frmReport_km::ScriviPdf(const QString &percorso, const QList<letturisti::PaginaReport> &pagine, bool orizzontale)
{
    const QString provvisorio = percorso + ".tmp";
    {
        QPdfWriter pdf(provvisorio);
        pdf.setResolution(Twips);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      orizzontale ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        pdf.setTitle("Rimborsi Kilometrici");
        QPainter p;
        if (!p.begin(&pdf)) {
            QFile::remove(provvisorio);
            return false;
        }
        for (qsizetype i = 0; i < pagine.size(); ++i) {
            // The writer starts with its first page open, so three pages need two calls.
            if (i > 0)
                pdf.newPage();
            Disegna(p, pagine[i]);
        }
        p.end();
    }
    // A PDF that did not take its name is no report: nothing of it stays.
    if (!platform::paths::replaceFile(provvisorio, percorso)) {
        QFile::remove(provvisorio);
        return false;
    }
    return true;
}

void frmReport_km::anteprima(const QList<letturisti::PaginaReport> &pagine)
{
    const bool orizzontale = optOrizzontale->isChecked();
    const QSize twips = orizzontale ? QSize(16838, 11906) : QSize(11906, 16838);
    const double scala = 100.0 / Twips;
    // The pages are stacked in one picture at 100 pixels per inch: a portrait page is about 826 by
    // 1169 pixels, plus 10 of grey gap, so three pages give a height of 3537.
    QImage tutte(int(twips.width() * scala), int((twips.height() * scala + 10) * pagine.size()), QImage::Format_RGB32);
    tutte.fill(Qt::gray);
    // Fonts must be measured at 1440 dots per inch as in the PDF; the painter's scale then shrinks
    // text and boxes together.
    tutte.setDotsPerMeterX(int(Twips / 0.0254));
    tutte.setDotsPerMeterY(int(Twips / 0.0254));
    QPainter p(&tutte);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (qsizetype i = 0; i < pagine.size(); ++i) {
        p.save();
        // Moved before scaling, so the offset counts in pixels: the second page starts at about
        // 1179. save and restore keep the shifts from adding up.
        p.translate(0, double(i) * (twips.height() * scala + 10));
        p.scale(scala, scala);
        p.fillRect(QRect(QPoint(0, 0), twips), Qt::white);
        Disegna(p, pagine[i]);
        p.restore();
    }
    p.end();
    pagine_->setPixmap(QPixmap::fromImage(tutte));
}

// Lays the pages out afresh at each call, so the current orientation counts. On failure TipoReport
// and the save button keep their former state, and the busy state is lifted before the error
// message.
bool frmReport_km::CreaReport(const QString &destinazione, const QString &percorso)
{
    ui::busy(true);
    const QList<letturisti::PaginaReport> pagine = letturisti::ImpaginaReportKm(dati());
    if (destinazione == "schermo") {
        anteprima(pagine);
    } else if (destinazione == "PDF") {
        if (!ScriviPdf(percorso, pagine, optOrizzontale->isChecked())) {
            ui::busy(false);
            main_prg::MostraMessaggio("#", "Creazione Report", "Errore generico ..." + Supporto);
            return false;
        }
        salvato = true;
        anteprima(pagine);
        if (percorsoPDF.isEmpty())
            main_prg::MostraMessaggio("", "Salvataggio Report", "Report salvato nel file '" + percorso + "'");
    } else {
        ui::busy(false);
        main_prg::MostraMessaggio("!", "Report", "Destinazione output non prevista ..." + Supporto);
        return false;
    }
    TipoReport = "vie";
    cmdSalva->setEnabled(true);
    ui::busy(false);
    return true;
}

void frmReport_km::cmdSalva_Click()
{
    if (TipoReport.isEmpty() || NomeFilePDF.isEmpty())
        return;
    if (QFileInfo(NomeFilePDF).isFile()) {
        if (!main_prg::MostraMessaggio("?", "Salvataggio report",
                                       "Un file con lo stesso nome è già presente.\n\nSovrascrivere ?"))
            return;
        if (!QFile::remove(NomeFilePDF)) {
            main_prg::MostraMessaggio("#", "Salvataggio report",
                                      "Impossibile sovrascrivere il file ...\n\nSalvataggio interrotto !");
            return;
        }
    }
    CreaReport("PDF", NomeFilePDF);
}
