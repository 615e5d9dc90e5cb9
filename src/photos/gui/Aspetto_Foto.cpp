/*
 * Gives the photo windows their colours and fonts by two routes: the palette for window bodies and
 * strips, style sheet strings for single widgets. The functions keep no state; each string is
 * returned for the caller to apply.
 */
#include "photos/gui/Aspetto_Foto.h"

#include "shared/gui/Aspetto.h"

#include <QPalette>
#include <QWidget>

namespace aspetto_foto {

void FondoScuro(QWidget *finestra)
{
    Colora(finestra, Fondo);
    finestra->setFont(QFont("Verdana", 8));
}

void FondoRosso(QWidget *finestra)
{
    // FondoScuro comes first for its font and light texts; the second Colora then replaces its
    // grey, so swapping the two would leave the window grey.
    FondoScuro(finestra);
    Colora(finestra, FondoCambioDate);
}

void Colora(QWidget *w, const QColor &colore)
{
    aspetto::Colora(w, colore);
    // The palette is read back after the shared Colora, so that only the text colour changes in
    // what that call left.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
}

QString StileGraffa()
{
    return QStringLiteral("color: white; font-size: 28pt");
}

QString StileComandoCambio()
{
    return QStringLiteral("background-color: #FF8080; font-family: Verdana; font-size: 8pt; font-weight: bold");
}

QString StileTitolo()
{
    return QStringLiteral("color: white; font-family: Verdana; font-size: 10pt; font-weight: bold");
}

QString StileInterruttore(const QColor &colore)
{
    // name() yields "#rrggbb": ModoAcceso becomes "#ff8000", and an alpha value would be lost.
    return QString("background-color: %1; border: 1px solid gray").arg(colore.name());
}

QString StileTitoloScuro()
{
    return QStringLiteral("color: black; font-family: Verdana; font-size: 10pt; font-weight: bold");
}

QString StileCornice()
{
    // The selectors limit the frame to the group box, and the top margin leaves room for its
    // title.
    return QStringLiteral("QGroupBox { color: white; font-weight: bold; border: 1px solid gray; margin-top: 8px; } "
                          "QGroupBox::title { subcontrol-origin: margin; left: 6px; } QLabel { color: white; }");
}

QString StileBottoneBianco()
{
    // A button the window has switched off must look it.
    return QStringLiteral("QPushButton { background-color: white; color: black; font-weight: bold; padding: 6px } "
                          "QPushButton:disabled { background-color: #c8c8c8; color: #808080 }");
}

QString StileIntestazioneLink()
{
    return QStringLiteral("background-color: yellow; color: black; font-family: Verdana; font-size: 10pt; "
                          "font-weight: bold");
}

QString StileTestoLink()
{
    return QStringLiteral("color: blue; background-color: white");
}

} // namespace aspetto_foto
