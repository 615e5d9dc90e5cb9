#include "startup/main_prg_Messaggi.h"

#include "platform/UiPort.h"
#include "startup/main_prg_Log.h"

namespace main_prg {

bool MostraMessaggio(const QString &tipo, const QString &titolo, const QString &testo)
{
    ui::busy(false);
    if (tipo == "#")
        ScriviLog(testo);
    return ui::message(tipo, titolo, testo);
}

void ChiudiMessaggio() { ui::closeNotice({}); }

} // namespace main_prg
