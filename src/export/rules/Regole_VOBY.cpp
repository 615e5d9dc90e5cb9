// VOBY and VOBY_ACQUA (delimited, no separator after the last field): the note with the note
// code's description, the side grids of the codes the client wants apart, and for water the
// point's period in the daily consumption table.

#include "export/Smistamento.h"
#include "export/grids/Griglie_Segnalazioni.h"
#include "export/rules/Consumi_Medi_Gg.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "startup/MySql.h"

namespace esportazione::regole {

namespace {

QString NotaVoby(const RecordLettura &l)
{
    const QString segn1 = l[QStringLiteral("segn1")];
    QString nota = l[QStringLiteral("Nota")];
    if (!segn1.isEmpty() && segn1 != u"0" && segn1 != u"00")
        nota = Tr(nota + " " + Fuzioni::GetDescrizioneSegnalazione(segn1));
    if (l[QStringLiteral("fornitura")] == u"G" && segn1 == u"00")
        nota = Tr(nota + " CARTOL");
    return Riempi(nota, "SD", 60);
}

// The record goes to grid 1 for a reply card ("00"), to grid 2 for a code above 49.
void GriglieVoby(ContestoRegola &ctx)
{
    if (!ctx.griglie)
        return;
    const QString segn1 = ctx.lettura[QStringLiteral("segn1")];
    if (segn1 == u"00")
        ctx.griglie->g(1).AddItem(ctx.record);
    if (Numerico(segn1) && Valore(segn1) > 49)
        ctx.griglie->g(2).AddItem(ctx.record);
}

void voby(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString nota = NotaVoby(l);
    l.Imposta(QStringLiteral("Nota"), nota);
    s.Set(QStringLiteral("nota"), nota);
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
    GriglieVoby(ctx);
    if (l[QStringLiteral("fornitura")] != u"A")
        return;
    const PassoConsumi passo = PassoDaLettura(l);
    if (!ctx.AllaConferma([passo] { return ApplicaPasso(passo); }))
        ctx.arresta(QStringLiteral("ERRORE IN SPEDIZIONE LETTURE"),
                    "I consumi medi giornalieri non si possono aggiornare:\r\n" + MySql::UltimoErrore);
}

} // namespace

void RegistraVOBY(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_VOBY"), voby);
}

} // namespace esportazione::regole
