// VARMELOCCA (delimited record): the first note code goes out as "A-" and the code.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"

namespace esportazione::regole {

namespace {

void varmelocca(ContestoRegola &ctx)
{
    const QString segn1 = ctx.lettura[QStringLiteral("segn1")];
    if (segn1.isEmpty())
        return;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("segn1"), "A-" + segn1);
    s.Ricomponi();
}

} // namespace

void RegistraVARMELOCCA(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:VARMELOCCA"), varmelocca);
}

} // namespace esportazione::regole
