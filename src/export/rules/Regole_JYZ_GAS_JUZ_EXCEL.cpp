// JYZ_GAS (fixed-width): reading type, coordinates with a point, GPS accuracy as a whole number.
// JUZ (fixed-width): reserved areas blanked, missing values filled.
// EXCEL GENERICO (delimited): the note code's description in front of the note.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Numeri.h"

#include <cmath>

namespace esportazione::regole {

namespace {

QString tipoLetturaJyz(const RecordLettura &l)
{
    QString t;
    if (Vuoto(l[QStringLiteral("lettura")]))
        t = QStringLiteral("N");
    for (const char *c : {"segn1", "segn2", "segn3"})
        if (l[QLatin1String(c)] == u"30")
            t = QStringLiteral("P");
    if (!Vuoto(l[QStringLiteral("lettura")]))
        t = QStringLiteral("L");
    static const Conversione perFlag[] = {{"G", "G"}, {"A", "X"}, {"B", "B"}};
    return Converti(perFlag, l[QStringLiteral("flag")], t);
}

void jyzGas(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    r.Inserisci(QStringLiteral("NEW_Tipo_lettura"), tipoLetturaJyz(l));
    r.Inserisci(QStringLiteral("latitudine"), ConPunto(l[QStringLiteral("latitudine")]));
    r.Inserisci(QStringLiteral("longitudine"), ConPunto(l[QStringLiteral("longitudine")]));
    const QString accuratezza = l[QStringLiteral("accuratezza_gps")];
    if (!accuratezza.isEmpty()) {
        bool ok = false;
        const double v = std::nearbyint(Fuzioni::ValoreNumerico(accuratezza, &ok)); // a half goes to the even
        if (ok && v >= -32768 && v <= 32767)
            r.Inserisci(QStringLiteral("accuratezza_gps"), QString::number(qint64(v)));
        else
            ValoreNonUsabile(ctx, QStringLiteral("accuratezza_gps"), accuratezza);
    }
    if (l[QStringLiteral("acc_nuova")].isEmpty())
        r.Inserisci(QStringLiteral("acc_nuova"), l[QStringLiteral("ACC")]);
}

void juz(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    if (l[QStringLiteral("periodicita")] == u"S")
        return;
    RecordFisso r(ctx.record, ctx.tracciato);
    r.Inserisci(QStringLiteral("NEW_SP"), Spazi(2));
    const QString cifre = l[QStringLiteral("cifre_nuove")];
    if (cifre == u"0" || cifre.isEmpty())
        r.Inserisci(QStringLiteral("cifre_nuove"), l[QStringLiteral("CIFRE")]);
    r.Inserisci(QStringLiteral("NEW_SP1"), Spazi(18));
    r.Inserisci(QStringLiteral("NEW_SP2"), Spazi(1));
    r.Inserisci(QStringLiteral("NEW_SP3"), Spazi(104));
    r.Inserisci(QStringLiteral("NEW_Fisso1"), QString(20, QLatin1Char('0')));
    if (l[QStringLiteral("matricola_nuova")].isEmpty())
        r.Inserisci(QStringLiteral("matricola_nuova"), l[QStringLiteral("matricola")]);
    if (l.Intero(QStringLiteral("locazione_nuova")) == 0)
        r.Inserisci(QStringLiteral("locazione_nuova"), Spazi(2));
    if (l[QStringLiteral("lettura")].isEmpty())
        r.Inserisci(QStringLiteral("lettura"), Spazi(7));
}

void excelGenerico(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    if (l[QStringLiteral("segn1")] == u"0")
        return;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("SEGNALAZIONE"), Fuzioni::GetDescrizioneSegnalazione(l[QStringLiteral("segn1")]) +
                                              QLatin1Char(' ') + Tr(l[QStringLiteral("Nota")]));
    s.Ricomponi();
}

} // namespace

void RegistraJYZ_GAS_JUZ_EXCEL(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:JYZ_GAS"), jyzGas);
    registro.Registra(QStringLiteral("inline:JUZ"), juz);
    registro.Registra(QStringLiteral("inline:EXCEL GENERICO"), excelGenerico);
}

} // namespace esportazione::regole
