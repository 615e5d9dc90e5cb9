#include "startup/MySql_Chiamata.h"

#include <QFileInfo>

namespace MySql {

namespace {

// Pointers only: the outermost call's arguments live as long as it does.
struct Chiamante {
    int livello = 0;
    const QString *contesto = nullptr;
    std::source_location luogo;
};

thread_local Chiamante chiamante;

} // namespace

Chiamata::Chiamata(const QString &contesto, const std::source_location &luogo)
{
    if (chiamante.livello++ > 0)
        return;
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

QString Chiamata::Luogo()
{
    if (!chiamante.contesto)
        return {};
    return QFileInfo(QString::fromUtf8(chiamante.luogo.file_name())).fileName() + ":" +
           QString::number(chiamante.luogo.line());
}

} // namespace MySql
