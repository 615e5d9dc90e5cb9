/*
 * Supplies the console's marking squares and its style sheet, both drawn from the colours in the
 * header.
 */
#include "tools/gui/Aspetto_Strumenti.h"

#include <QFrame>

namespace aspetto_strumenti {

QWidget *Marcatore(QWidget *genitore, const QColor &colore, int x, int y, int larghezza, int altezza)
{
    auto *q = new QFrame(genitore);
    q->setGeometry(x, y, larghezza, altezza);
    q->setFrameShape(QFrame::Box);
    q->setStyleSheet(QString("background-color: %1; border: 1px solid black;").arg(colore.name()));
    // Mouse events pass through, so a click on the square reaches the button beneath it.
    q->setAttribute(Qt::WA_TransparentForMouseEvents);
    return q;
}

// The selectors depend on object names and on the "data" and "comando" properties set by the
// console, so renaming either side alone loses the look. The QLabel rule with data="1" is more
// specific than the plain one, which is why date captions are black on white.
QString StileConsole()
{
    // The anomaly panel is shown over the buttons: opaque, so that they do not show through.
    return QString("QWidget#CorpoConsole, QGroupBox#frAnomaliefile609, "
                   "QFrame#frSelezioneParametriPerFotoControlli { background-color: %1; }"
                   "QGroupBox, QLabel, QCheckBox { color: white; }"
                   "QGroupBox { border: 1px solid #8c8c8c; margin-top: 6px; font-size: 7pt; }"
                   "QLabel[data=\"1\"] { background-color: white; color: black; }"
                   "QGroupBox::title { subcontrol-origin: margin; left: 6px; }"
                   "QPushButton[comando=\"1\"] { background-color: %2; color: black; font-family: Arial;"
                   " font-size: 8.25pt; border: 1px solid #6e6e6e; }"
                   "QPushButton[comando=\"1\"]:disabled { color: #8c8c8c; }")
        .arg(Fondo.name(), Bottone.name());
}

} // namespace aspetto_strumenti
