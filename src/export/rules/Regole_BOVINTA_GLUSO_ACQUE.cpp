// BOVINTA ENERGIA DISTRIBUZIONE (delimited): the note with the code's description, reply-card mark.
// GLUSO_ACQUE (fixed-width): the reading-kind flag, blanked reading of a visit without one, note mark.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"

namespace esportazione::regole {

namespace {

// A code "Z" in segn1 is not described: it ticks the reply card, and the trimmed note goes out
// alone, as it does for an empty code. Another code puts its description and a space before the
// note, which is not trimmed here.
void bovinta(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString c = Tr(l[QStringLiteral("segn1")]);
    if (c != u"Z" && !c.isEmpty())
        s.Set(QStringLiteral("NEW_nota"), Fuzioni::GetDescrizioneSegnalazione(l[QStringLiteral("segn1")]) +
                                              QLatin1Char(' ') + l[QStringLiteral("Nota")]);
    else
        s.Set(QStringLiteral("NEW_nota"), Tr(l[QStringLiteral("Nota")]));
    if (c == u"Z")
        s.Set(QStringLiteral("NEW_Cartolina"), QStringLiteral("X"));
    s.Ricomponi();
}

// Flags A and B win before the reading is looked at, so with them a non-numeric reading is not
// blanked here. With other flags, a numeric reading sends one space, and a non-numeric one sends
// "R" and blanks.
void glusoAcque(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString flag = l[QStringLiteral("flag")];
    if (flag == u"A")
        r.Inserisci(QStringLiteral("flag"), QStringLiteral("X"));
    else if (flag == u"B")
        r.Inserisci(QStringLiteral("flag"), QStringLiteral("B"));
    else if (Numerico(l[QStringLiteral("lettura")]))
        r.Inserisci(QStringLiteral("flag"), Spazi(1));
    else {
        r.Inserisci(QStringLiteral("flag"), QStringLiteral("R"));
        // The widths 8, 6 and 4 are written here, not taken from ctx.tracciato: a change of layout
        // must be followed by hand.
        r.Inserisci(QStringLiteral("lettura"), Spazi(8));
        r.Inserisci(QStringLiteral("data_lettura"), Spazi(6));
        r.Inserisci(QStringLiteral("ora_lettura"), Spazi(4));
    }
    // Independent of the flag chosen above; a note of spaces alone counts as none.
    if (!Vuoto(l[QStringLiteral("Nota")]))
        r.Inserisci(QStringLiteral("NEW_ESISTE_NOTA"), QStringLiteral("S"));
}

} // namespace

void RegistraBOVINTA_GLUSO_ACQUE(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:BOVINTA ENERGIA DISTRIBUZIONE"), bovinta);
    registro.Registra(QStringLiteral("inline:GLUSO_ACQUE"), glusoAcque);
}

} // namespace esportazione::regole
