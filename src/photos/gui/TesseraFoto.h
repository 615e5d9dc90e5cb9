#pragma once
// One photo tile: shows a photo fetched from a back end scaled to the tile, or the text the back end
// answered in its place.

#include "shared/foto/Foto_Indirizzi.h"

#include <QLabel>
#include <QPixmap>

class TesseraFoto : public QLabel {
    Q_OBJECT
public:
    explicit TesseraFoto(QWidget *parent = nullptr);
    // Shows what the back end answered; false when it holds no image that Qt can read.
    bool Mostra(const foto::Contenuto &contenuto);
    void Svuota();
    bool HaImmagine() const { return !originale_.isNull(); }
    const QPixmap &Immagine() const { return originale_; }
    // What was shown last (its address or path too), for the zoom; empty after Svuota.
    const foto::Contenuto &Contenuto() const { return contenuto_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void adatta();
    QPixmap originale_;
    foto::Contenuto contenuto_;
};
