#include "startup/MySql_Chiamata.h"

#include <QFileInfo>

namespace MySql {

namespace {

// Pointers only: the outermost call's arguments live as long as it does.
struct Chiamante {
    int livello = 0;
    quint64 numero = 0; // the outermost call under way, counted from the thread's first
    const QString *contesto = nullptr;
    LuogoChiamata luogo;
};

thread_local Chiamante chiamante;

} // namespace

Chiamata::Chiamata(const QString &contesto, const LuogoChiamata &luogo)
{
    if (chiamante.livello++ > 0)
        return;
    ++chiamante.numero;
    chiamante.contesto = &contesto;
    chiamante.luogo = luogo;
}

Chiamata::~Chiamata()
{
    if (--chiamante.livello == 0)
        chiamante.contesto = nullptr;
}

QString Chiamata::Contesto()
{
    return chiamante.contesto ? *chiamante.contesto : QString();
}

quint64 Chiamata::Numero()
{
    return chiamante.livello > 0 ? chiamante.numero : 0;
}

QString Chiamata::Luogo()
{
    if (!chiamante.contesto)
        return {};
    return QFileInfo(QString::fromUtf8(chiamante.luogo.file)).fileName() + ":" + QString::number(chiamante.luogo.riga);
}

} // namespace MySql
