// PRUV: the rule writes each reading's lines itself (L record, mapping lines, note lines).

#include "export/Smistamento.h"
#include "export/census/Censimento_Pruv.h"
#include "export/rules/Regole_Clienti.h"
#include "startup/main_prg_Globali.h"

namespace esportazione::regole {

namespace {

void scriviPruv(ContestoRegola &ctx)
{
    // The tap points handled so far belong to the output file being written.
    static pruv::PreseFatte prese;
    if (ctx.rigaBlocco <= 1)
        prese = {};
    pruv::ScriviLettura(ctx, prese, pruv::MappaturaDaCensimento(main_prg::Azienda));
}

} // namespace

void RegistraPRUV(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_SU_STRINGA_OUT_PRUV"), scriviPruv);
}

} // namespace esportazione::regole
