/*
 * Asks for a value in an input box and tidies the answer.
 */
#include "shared/Fuzioni_Input.h"

#include "platform/UiPort.h"
#include "shared/Fuzioni_Numeri.h"
#include "shared/Fuzioni_Testo.h"

namespace Fuzioni {

QString ChiediInput(const QString &tipo, const QString &titolo, const QString &testo, const QString &predefinito)
{
    const QString maschera = tipo.toUpper();
    const ui::Answer a = ui::input(titolo, testo, predefinito, maschera);
    // Cancelling returns the default as given, neither trimmed nor checked.
    if (!a.accepted)
        return predefinito;
    QString risposta = Trim(a.text);
    // With mask "N" a non-numeric answer becomes "0", so callers get a number.
    if (maschera == "N" && !IsNumeric(risposta))
        risposta = "0";
    return risposta;
}

} // namespace Fuzioni
