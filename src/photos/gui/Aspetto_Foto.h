#pragma once
// The look of the photo-set and photo maintenance windows: a dark grey body, Verdana texts, the
// mode button orange when the whole work order is chosen, blue link text.

#include <QColor>
#include <QString>

class QWidget;

namespace aspetto_foto {

inline const QColor Fondo(0x29, 0x29, 0x29);
inline const QColor ModoAcceso(0xFF, 0x80, 0x00);
inline const QColor ModoSpento(0xFF, 0xFF, 0xFF);
inline const QColor FondoCambioDate(0x40, 0x00, 0x00);
inline const QColor StrisciaTitolo(0xC8, 0x00, 0x00); // a red its white title reads on
inline const QColor StrisciaLavorazione(0xC0, 0x00, 0x00);
inline const QColor StrisciaChiara(0xE0, 0xE0, 0xE0);

// The window's dark body with light texts.
void FondoScuro(QWidget *finestra);
// The re-dating window's dark red body with light texts.
void FondoRosso(QWidget *finestra);
// Fills a strip with a colour, its texts white.
void Colora(QWidget *w, const QColor &colore);
// The large brace grouping the two date boxes, and the re-dating command's pink button.
QString StileGraffa();
QString StileComandoCambio();
// A title of the top strip (bold, larger).
QString StileTitolo();
// A small button that shows a state by its colour.
QString StileInterruttore(const QColor &colore);
// The title on the light strip of the swap window, the frames of its two sides and its white
// bold buttons.
QString StileTitoloScuro();
QString StileCornice();
QString StileBottoneBianco();
// The heading of the links frame: bold on yellow.
QString StileIntestazioneLink();
QString StileTestoLink();

} // namespace aspetto_foto
