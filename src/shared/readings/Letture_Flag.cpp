/*
 * Builds pieces of SQL text over the columns of `letture`; nothing runs here, the caller puts them
 * into its own statement. The excess embeds the whole flag expression, so a change to the flag's
 * rules changes the excess too.
 */
#include "shared/readings/Letture_Flag.h"

namespace Fuzioni {

namespace {

// Signed, because a reading below the previous one gives a negative consumption: 90 after 100 is
// "-10", where an unsigned subtraction would fail.
QString conSegno(const QString &c)
{
    return "cast(" + c + " as signed)";
}
} // namespace

QString CifreInEntrambe(const QString &a, const QString &b)
{
    return "(" + a + " regexp '[0-9]' and " + b + " regexp '[0-9]')";
}

QString SenzaSegno(const QString &colonna)
{
    return "cast(" + colonna + " as unsigned)";
}

QString EspressioneFlag()
{
    // The first rule that holds decides: 40 against a previous 50 and a `letmin` of 45 is 'I', not
    // 'B'.
    const QString l = SenzaSegno("lettura");
    return "(case when " + CifreInEntrambe("letmax", "lettura") + " and " + l + " > " + SenzaSegno("letmax") +
           " then 'A' when " + CifreInEntrambe("lettura_precedente_ente", "lettura") + " and " + l + " = " +
           SenzaSegno("lettura_precedente_ente") + " then 'N' when " +
           CifreInEntrambe("lettura_precedente_ente", "lettura") + " and " + l + " < " +
           SenzaSegno("lettura_precedente_ente") + " then 'I' when " + CifreInEntrambe("letmin", "lettura") + " and " +
           l + " < " + SenzaSegno("letmin") + " then 'B' else 'L' end)";
}

QString EspressioneConsumo()
{
    return "(case when " + CifreInEntrambe("lettura", "lettura_precedente_ente") + " then cast(" + conSegno("lettura") +
           " - " + conSegno("lettura_precedente_ente") + " as char) else '0' end)";
}

QString EspressioneOltreAlMax()
{
    return "(case when " + EspressioneFlag() + " = 'A' then " + SenzaSegno("lettura") + " - " + SenzaSegno("letmax") +
           " else 0 end)";
}

} // namespace Fuzioni
