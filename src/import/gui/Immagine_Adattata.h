#pragma once
// A picture shown whole in the room its layout gives it: scaled down in proportion, never up. It
// asks for its own size but takes less, so that a window holding large pictures still fits the
// screen.

#include <QImage>
#include <QLabel>

class ImmagineAdattata : public QLabel {
public:
    using QLabel::QLabel;

    // The picture to show; a null image empties the label.
    void Mostra(const QImage &immagine);
    const QImage &Originale() const { return originale_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void adatta();

    QImage originale_;
};
