/*
 * Turns recorded requests into short lines a test can compare, and checks window openings with
 * bare QObjects under the names the program asks for. SiApre() makes the window through the
 * registry and shows it through the installed port, so that port must be the one passed in.
 */
#include "support/RichiesteViste.h"

#include "support/ScriptedPort.h"

#include <QObject>
#include <memory>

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

bool SiApre(ScriptedPort &port, const QString &nome)
{
    bool aperta = false;
    port.onModal(nome, [&](QObject *) {
        aperta = true;
        return 0;
    });
    std::unique_ptr<QObject> finestra(ui::makeWindow(nome));
    if (finestra)
        ui::showModal(finestra.get());
    // The handler holds a reference to the local `aperta`, so it must go before the return.
    port.onModal(nome, nullptr);
    return aperta;
}

} // namespace zt
