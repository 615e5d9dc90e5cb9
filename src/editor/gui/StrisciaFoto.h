#pragma once
// The editor's strip of three small photo frames (photos 1 to 3) with the two dividers that move
// the open frame, the delete icon and deletion mark of each frame, and the inner zoom frame that
// shows one of the three photos large over the editor.

#include "editor/photos/Striscia_Foto.h"
#include "shared/foto/Foto_Indirizzi.h"

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class TesseraFoto;

class StrisciaFoto : public QWidget {
    Q_OBJECT
public:
    // `sopra` is the window over which the inner zoom frame opens.
    StrisciaFoto(QWidget *genitore, QWidget *sopra);

    // Empties the three frames and the zoom; `presenti` enables the delete icons of photos 1 to 3.
    void Svuota(const std::array<bool, 3> &presenti);
    // Photo k + 1 in its small frame (shown), then the first frame with a photo is opened.
    void Mostra(int k, const foto::Contenuto &c);
    // Photo k + 1 is gone from its small frame.
    void Togli(int k);

    void fMoveFoto_Click(int d);
    void Apri_Spontaeamente_Foto();
    void lFoto_Click(int k);
    void btZoomFoto_Click(int k);
    void MostraZoomFoto(int k);
    void IlluminaBtZoomFoto(int k);
    void btEsciZoom_Click();
    void CancImg_Click(int k);
    void CancImgON_Click(int k);

    edita::FrameAperti Aperti() const;

    std::array<QFrame *, 3> fFoto{};
    std::array<TesseraFoto *, 3> WebFoto{};
    std::array<QPushButton *, 3> lFoto{};
    std::array<QToolButton *, 3> CancImg{}, CancImgON{};
    std::array<QPushButton *, 2> fMoveFoto{};
    QFrame *fZoom = nullptr;
    TesseraFoto *WebZoom = nullptr;
    std::array<QPushButton *, 3> btZoomFoto{};
    QPushButton *btEsciZoom = nullptr;

    // Widths in pixels of an open and a closed frame.
    static constexpr int Aperto = 220, Chiuso = 21;

private:
    void imposta(const edita::FrameAperti &aperti);
};
