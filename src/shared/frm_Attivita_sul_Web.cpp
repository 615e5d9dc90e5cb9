/*
 * Keeps a single progress window for web transfers, built on demand and reached through static
 * methods. Carica creates and shows it at the first call and returns the same window afterwards;
 * Scarica destroys it, and the next Carica starts again with a new one. The globe picture is
 * painted in code when the window is built.
 */
#include "shared/frm_Attivita_sul_Web.h"

#include "shared/gui/Aspetto.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Becomes null by itself when the window is destroyed, which is what Carica and Caricato rely on.
QPointer<frm_Attivita_sul_Web> istanza;

QPixmap globo(int lato)
{
    QPixmap p(lato, lato);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, lato - 4, lato - 4);
    // The light centre lies up and to the left of the middle, which makes the disc look like a
    // ball.
    QRadialGradient sfondo(r.center() - QPointF(lato / 6.0, lato / 6.0), lato / 1.6);
    sfondo.setColorAt(0, QColor(120, 180, 240));
    sfondo.setColorAt(1, QColor(30, 90, 170));
    g.setBrush(sfondo);
    g.setPen(QPen(QColor(20, 60, 120), 1.5));
    g.drawEllipse(r);
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(QColor(230, 240, 255, 200), 1.2));
    for (double f : {0.5, 0.2})
        g.drawEllipse(QRectF(r.center().x() - r.width() * f / 2, r.top(), r.width() * f, r.height()));
    g.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    for (double y : {0.3, 0.5, 0.7}) {
        const double dy = (y - 0.5) * r.height();
        // Half the chord of the circle at height dy, so that each parallel ends on the rim. With
        // lato 56 the circle is 52 wide; for y = 0.3, dy is -10.4 and half is about 23.8, against
        // 26 at the equator.
        const double half = std::sqrt(std::max(0.0, r.width() * r.width() / 4 - dy * dy));
        g.drawLine(QPointF(r.center().x() - half, r.center().y() + dy),
                   QPointF(r.center().x() + half, r.center().y() + dy));
    }
    return p;
}

} // namespace

frm_Attivita_sul_Web::frm_Attivita_sul_Web(QWidget *parent) : QWidget(parent)
{
    setObjectName("frm_Attivita_sul_Web");
    setFixedWidth(441);
    aspetto::Colora(this, Qt::white);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);

    image_mondo = new QLabel(this);
    image_mondo->setObjectName("image_mondo");
    image_mondo->setPixmap(globo(56));
    image_mondo->setAlignment(Qt::AlignCenter);
    layout->addWidget(image_mondo);

    const QColor grigio(128, 128, 128);
    auto etichetta = [&](const QString &testo, const char *nome) {
        auto *l = new QLabel(testo, this);
        l->setObjectName(QLatin1String(nome));
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, grigio);
        l->setPalette(p);
        return l;
    };
    Label1 = etichetta("Trasferimento file sul WEB, prego attendere...", "Label1");
    layout->addWidget(Label1);
    bar = new QProgressBar(this);
    bar->setObjectName("bar");
    bar->setTextVisible(false);
    bar->setFixedHeight(16);
    layout->addWidget(bar);
    lBar = etichetta("...", "lBar");
    layout->addWidget(lBar);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(500);
}

// Asking for the window creates it, so code that only wants to know whether it is up must use
// Caricato.
frm_Attivita_sul_Web *frm_Attivita_sul_Web::Carica()
{
    if (!istanza) {
        istanza = new frm_Attivita_sul_Web;
        aspetto::MostraSopraSenzaFuoco(istanza);
    }
    return istanza;
}

bool frm_Attivita_sul_Web::Caricato()
{
    return !istanza.isNull();
}

void frm_Attivita_sul_Web::Scarica()
{
    // Does nothing when no window is loaded. The deletion is immediate: pointers obtained from
    // Carica are invalid after this.
    delete istanza.data();
}
