#pragma once
// The web-transfer window: stays on top, without the focus, while files travel to or from the web
// back end. Callers load it, set its texts and bar, and unload it when the transfer ends.

#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

class frm_Attivita_sul_Web : public QWidget {
    Q_OBJECT
public:
    // The one instance; the first touch creates it and shows it.
    static frm_Attivita_sul_Web *Carica();
    static bool Caricato();
    static void Scarica();

    QLabel *image_mondo = nullptr;
    QLabel *Label1 = nullptr;
    QProgressBar *bar = nullptr;
    QLabel *lBar = nullptr;
    QTimer *Timer1 = nullptr; // callers switch it on and off; it does nothing

private:
    explicit frm_Attivita_sul_Web(QWidget *parent = nullptr);
};
