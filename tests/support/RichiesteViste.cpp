#include "support/RichiesteViste.h"

#include <QObject>

namespace zt {

QStringList RichiesteViste(const QList<ui::Request> &richieste, bool conInput)
{
    QStringList v;
    for (const ui::Request &r : richieste) {
        if (r.kind == ui::Kind::Message)
            v << r.type + "|" + r.title + "|" + r.text;
        else if (r.kind == ui::Kind::Modal)
            v << "finestra " + r.windowName;
        else if (conInput && r.kind == ui::Kind::Input)
            v << "input [" + r.value + "]";
    }
    return v;
}

void RegistraFinestreFinte(const QStringList &nomi)
{
    for (const QString &n : nomi)
        ui::registerWindow(n, [n] {
            auto *o = new QObject;
            o->setObjectName(n);
            return o;
        });
}

} // namespace zt
