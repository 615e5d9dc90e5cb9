/*
 * Asks for one value through ui::input and trims the answer. ChiediInput gives a text in every
 * case, while ChiediNumero tells success by its result and writes risposta just then.
 */
#include "shared/windows/Fuzioni_Input.h"

#include "platform/UiPort.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Messaggi.h"

namespace Fuzioni {

QString ChiediInput(const QString &tipo, const QString &titolo, const QString &testo, const QString &predefinito)
{
    // Upper-cased so that "n" and "pwd" work as well.
    const QString maschera = tipo.toUpper();
    const ui::Answer a = ui::input(titolo, testo, predefinito, maschera);
    // Returned before the number check, so a default that is not numeric survives a cancel.
    if (!a.accepted)
        return predefinito;
    QString risposta = Trim(a.text);
    if (maschera == "N" && !IsNumeric(risposta))
        risposta = "0";
    return risposta;
}

bool ChiediNumero(const QString &titolo, const QString &testo, const QString &predefinito, QString &risposta)
{
    const ui::Answer a = ui::input(titolo, testo, predefinito, QStringLiteral("N"));
    if (!a.accepted)
        return false;
    const QString t = Trim(a.text);
    if (!IsNumeric(t)) {
        main_prg::MostraMessaggio("!", titolo, "Il valore [" + t + "] non è un numero: il dato non è stato modificato");
        return false;
    }
    risposta = t;
    return true;
}

} // namespace Fuzioni
