/*
 * Shows one scanned picture in a dialog and lets the operator cut a rectangle out of it. The
 * canvas widget turns mouse events into a rectangle in its own coordinates and passes it to
 * Ritaglia when the button is released. Ritaglia converts it to scan pixels through SuScansione,
 * asks for confirmation, saves the cut and accepts the dialog. The opener then reads
 * percorsoRitaglioParteImmagine, which stays empty when nothing was saved.
 */
#include "import/replycards/frmVisualizzaImmagine.h"

#include "import/gui/Cartoline_Immagine.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

namespace {

// The scan stretched over the widget, with the rectangle being dragged.
class Tela : public QWidget {
public:
    Tela(const QImage &immagine, frmVisualizzaImmagine *finestra)
        : QWidget(finestra), immagine_(immagine), finestra_(finestra)
    {
        setObjectName("Immagine");
        setMinimumSize(400, 300);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The scan is stretched to the widget without keeping its proportions, so SuScansione
        // needs separate horizontal and vertical factors.
        p.drawImage(rect(), immagine_);
        if (trascina_) {
            p.setPen(QPen(Qt::red, 2));
            p.drawRect(trascinato());
        }
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        trascina_ = true;
        inizio_ = fine_ = e->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (!trascina_)
            return;
        fine_ = e->position().toPoint();
        update();
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (!trascina_ || e->button() != Qt::LeftButton)
            return;
        trascina_ = false;
        fine_ = e->position().toPoint();
        update();
        // While the button is held the mouse can leave the widget, so the rectangle is clipped to
        // the visible area. The drag is ended before this call because Ritaglia opens a message
        // box and may close the dialog.
        finestra_->Ritaglia(trascinato().intersected(rect()));
    }

private:
    // From either corner to the other, however dragged.
    QRect trascinato() const
    {
        return QRect(QPoint(std::min(inizio_.x(), fine_.x()), std::min(inizio_.y(), fine_.y())),
                     QSize(std::abs(fine_.x() - inizio_.x()), std::abs(fine_.y() - inizio_.y())));
    }
    QImage immagine_;
    frmVisualizzaImmagine *finestra_;
    bool trascina_ = false;
    QPoint inizio_, fine_;
};

} // namespace

frmVisualizzaImmagine::frmVisualizzaImmagine(const QString &percorso, const QString &destinazione, QWidget *parent)
    : QDialog(parent), scansione_(cartoline::Carica(percorso)), destinazione_(destinazione)
{
    setObjectName("frmVisualizzaImmagine");
    setWindowTitle("Visualizza Immagine");
    auto *radice = new QVBoxLayout(this);
    lSuggerimento = new QLabel("Puoi ritagliare un rettangolo (click col sinistro del mouse, e quando rilascerai ti "
                               "chiederò conferma) ",
                               this);
    lSuggerimento->setObjectName("lSuggerimento");
    radice->addWidget(lSuggerimento);
    Immagine = new Tela(scansione_, this);
    radice->addWidget(Immagine, 1);
    resize(900, 700);
}

QRect frmVisualizzaImmagine::SuScansione(const QRect &mostrato, const QSize &riquadro, const QSize &scansione)
{
    if (riquadro.isEmpty() || scansione.isEmpty())
        return {};
    // A 2000x1000 scan shown at 800x500 gives fx 2.5 and fy 2, so the shown rectangle at (80, 50)
    // sized 160x100 becomes (200, 100) sized 400x200.
    const double fx = double(scansione.width()) / riquadro.width(), fy = double(scansione.height()) / riquadro.height();
    return QRect(int(mostrato.x() * fx), int(mostrato.y() * fy), int(mostrato.width() * fx),
                 int(mostrato.height() * fy))
        .intersected(QRect(QPoint(0, 0), scansione));
}

void frmVisualizzaImmagine::Ritaglia(const QRect &mostrato)
{
    const QRect r = SuScansione(mostrato, Immagine->size(), scansione_.size());
    // A plain click gives a rectangle of zero size and ends here without a question, as does the
    // empty result SuScansione gives for an empty size.
    if (r.width() < 2 || r.height() < 2)
        return;
    if (!main_prg::MostraMessaggio("?", "Visualizza Immagine", "Ritagliare la parte selezionata dell'immagine?"))
        return;
    const main_prg::AzioneFinestra azione("Visualizza Immagine", "Il ritaglio non è stato salvato");
    if (!cartoline::Salva(scansione_.copy(r), destinazione_))
        return;
    percorsoRitaglioParteImmagine = destinazione_;
    accept();
}
