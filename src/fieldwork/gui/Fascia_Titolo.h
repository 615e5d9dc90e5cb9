#pragma once
// What the field-work windows share: the blue title band with its bold white title and its close
// button "x", and the one-shot opening timer that loads a window once it shows.

#include <QString>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace campo {

struct FasciaTitolo {
    QFrame *fascia = nullptr;
    QHBoxLayout *riga = nullptr; // title, stretch, then the caller's widgets before the close button
    QLabel *lTitolo = nullptr;
    QPushButton *btEsci = nullptr;
};
FasciaTitolo CreaFasciaTitolo(QWidget *finestra, const QString &titolo);

// The 200 ms one-shot timer `TimerApertura`, not started.
QTimer *CreaTimerApertura(QWidget *finestra);

} // namespace campo
