#pragma once
// "Visualizza Immagine": a scanned card shown whole; the operator drags a rectangle with the left
// button and, once it is confirmed, the cut is saved and its path handed back.

#include <QDialog>
#include <QImage>

class QLabel;

class frmVisualizzaImmagine : public QDialog {
    Q_OBJECT
public:
    // `destinazione`: the file the cut is saved to.
    frmVisualizzaImmagine(const QString &percorso, const QString &destinazione, QWidget *parent = nullptr);

    // The saved cut; empty until one was confirmed.
    QString percorsoRitaglioParteImmagine;

    // A rectangle of the shown picture (its own coordinates) as a rectangle of the scan.
    static QRect SuScansione(const QRect &mostrato, const QSize &riquadro, const QSize &scansione);
    // What a released drag does: asks, saves the cut and closes.
    void Ritaglia(const QRect &mostrato);

    QLabel *lSuggerimento = nullptr;
    QWidget *Immagine = nullptr;

private:
    QImage scansione_;
    QString destinazione_;
};
