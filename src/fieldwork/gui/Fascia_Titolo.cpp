/*
 * Builds the title band and the opening timer as children of the given window, which therefore
 * owns and deletes them; connecting the button and starting the timer are left to the caller.
 */
#include "fieldwork/gui/Fascia_Titolo.h"

#include "shared/gui/Aspetto.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace campo {

namespace {
// The message boxes' blue made darker, so that the band's white title reads on it.
const QColor BluFascia(47, 116, 210);
} // namespace

FasciaTitolo CreaFasciaTitolo(QWidget *finestra, const QString &titolo)
{
    FasciaTitolo f;
    f.fascia = new QFrame(finestra);
    f.fascia->setObjectName("Frame1");
    aspetto::Colora(f.fascia, BluFascia);
    f.riga = new QHBoxLayout(f.fascia);
    f.lTitolo = new QLabel(titolo, f.fascia);
    f.lTitolo->setObjectName("lTitolo");
    f.lTitolo->setStyleSheet(aspetto::StileTesto("white"));
    QFont carattere = f.lTitolo->font();
    carattere.setBold(true);
    carattere.setPointSize(carattere.pointSize() + 4);
    f.lTitolo->setFont(carattere);
    f.btEsci = aspetto::Bottone("x", "btEsci", f.fascia);
    // The width is taken from the button's preferred height, which makes it about square instead
    // of as wide as a text button.
    f.btEsci->setFixedWidth(f.btEsci->sizeHint().height());
    f.riga->addWidget(f.lTitolo);
    f.riga->addStretch();
    f.riga->addWidget(f.btEsci);
    return f;
}

QTimer *CreaTimerApertura(QWidget *finestra)
{
    auto *t = new QTimer(finestra);
    t->setObjectName("TimerApertura");
    // Single shot, so one start gives one timeout and the loading tied to it is not repeated.
    t->setSingleShot(true);
    t->setInterval(200);
    return t;
}

} // namespace campo
