// KYV (fixed-width record): the kind of reading in NEW_TipoLetture.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "shared/text/Fuzioni_Testo.h"

namespace esportazione::regole {

namespace {

void kyv(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    QString tipo;
    // The value is trimmed, so a reading of blanks counts as missing. With a value, autolettura
    // equal to 1 gives B and anything else G.
    if (!Fuzioni::Trim(l[QStringLiteral("lettura")]).isEmpty())
        tipo = l.Intero(QStringLiteral("autolettura")) == 1 ? QStringLiteral("B") : QStringLiteral("G");
    else
        tipo = l[QStringLiteral("segn1")] == u"06" || l[QStringLiteral("segn2")] == u"06" ? QStringLiteral("X")
                                                                                          : QStringLiteral("P");
    RecordFisso(ctx.record, ctx.tracciato).Inserisci(QStringLiteral("NEW_TipoLetture"), tipo);
}

} // namespace

void RegistraKYV(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:KYV"), kyv);
}

} // namespace esportazione::regole
