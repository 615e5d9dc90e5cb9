#include "startup/main_prg_Messaggi.h"

#include "platform/UiPort.h"
#include "startup/main_prg_Log.h"

#include <exception>

namespace main_prg {

bool MostraMessaggio(const QString &tipo, const QString &titolo, const QString &testo)
{
    try {
        ui::busy(false);
        if (tipo == "#")
            ScriviLog(testo);
        const bool si = ui::message(tipo, titolo, testo);
        return tipo == "?" && si;
    } catch (const std::exception &e) {
        ScriviLog("### Errore in MostraMessaggio [ " + titolo + " ] [ " + QString::fromLocal8Bit(e.what()) + " ]");
    } catch (...) {
        ScriviLog("### Errore in MostraMessaggio [ " + titolo + " ] [ errore sconosciuto ]");
    }
    return false;
}

void ChiudiMessaggio()
{
    ui::closeNotice({});
}

} // namespace main_prg
