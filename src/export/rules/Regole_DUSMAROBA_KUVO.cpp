// ACQUE_DUSMAROBA, LOMBAVESTRA, COMUNE_KEST_SURPOLMA (delimited) and KUVO (fixed-width): status,
// access and note fields of the client.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"

namespace esportazione::regole {

namespace {

void acqueDusmaroba(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("NEW_matricola_convertitore"), QString());
    s.Set(QStringLiteral("NEW_misuratore_comma14"), QStringLiteral("NO"));
    // An access that has no code in AccessoCifra also gives an empty column.
    const QString acc = l[QStringLiteral("ACC")], nuova = l[QStringLiteral("acc_nuova")];
    // The client is told the access it sent, when the reader found another.
    s.Set(QStringLiteral("NEW_acc"),
          nuova.isEmpty() || nuova == acc ? QString() : CodiceAccesso(acc, AccessoCifra).value_or(QString()));
    s.Set(QStringLiteral("NEW_fascia_consumo"), QString());
    // Both conditions are needed: a value with an outcome other than E counts as not taken, and
    // the reading is then emptied in the record. The outcome, indemnity and cause columns below
    // depend on this same flag, so they cannot disagree.
    const bool presa = !l[QStringLiteral("lettura")].isEmpty() && l[QStringLiteral("Lettura_Eseguita")] == u"E";
    if (!presa)
        s.Set(QStringLiteral("lettura"), QString());
    s.Set(QStringLiteral("NEW_totalizzatore_convertitore"), QString());
    s.Set(QStringLiteral("NEW_valore_stimato"), QStringLiteral("E"));
    // A reading taken gives P with the next two columns empty; one not taken gives N, N and the
    // first note code as the cause.
    s.Set(QStringLiteral("NEW_esito_tentativo"), presa ? QStringLiteral("P") : QStringLiteral("N"));
    s.Set(QStringLiteral("NEW_diritto_ad_indennizzo"), presa ? QString() : QStringLiteral("N"));
    s.Set(QStringLiteral("NEW_causale_mancata_raccolta"), presa ? QString() : l[QStringLiteral("segn1")]);
    s.Set(QStringLiteral("NEW_modalita_alternativa"), QStringLiteral("S"));
    s.Ricomponi();
}

void lombavestra(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // Clearing the note has to come before the new street number is added, otherwise the number
    // would be erased too. With code 05 and new number 12, the reader's note goes and "Nuovo Civ.:
    // 12 " remains.
    if (InElenco(QStringLiteral("|02|05|07|10|11|13|18|17|19|21|24|28|33|34|35|36|39|50|51|52|63|66|"),
                 l[QStringLiteral("segn1")]))
        s.Set(QStringLiteral("nota"), QString());
    if (!Vuoto(l[QStringLiteral("Civico_Nuovo")]))
        s.Set(QStringLiteral("nota"),
              "Nuovo Civ.: " + l[QStringLiteral("Civico_Nuovo")] + QLatin1Char(' ') + s.Get(QStringLiteral("nota")));
    if (!Vuoto(l[QStringLiteral("matricola_nuova")]))
        s.Set(QStringLiteral("matricola"), l[QStringLiteral("matricola_nuova")]);
    // The column is rewritten when the reader found a different access. With none, or the same
    // one, it keeps what the layout put there.
    const QString nuova = l[QStringLiteral("acc_nuova")];
    if (!Vuoto(nuova) && nuova != l[QStringLiteral("ACC")])
        s.Set(QStringLiteral("acc_nuova"), CodiceAccesso(nuova, AccessoCifra).value_or(QString()));
    s.Ricomponi();
}

void kuvo(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    // Rows with periodicita S leave before anything is changed, so their record stays as the
    // layout made it.
    if (l[QStringLiteral("periodicita")] == u"S")
        return;
    RecordFisso r(ctx.record, ctx.tracciato);
    static const Conversione perFlag[] = {{"I", "20"}, {"G", "20"}, {"A", "22"}, {"B", "23"}};
    const QString segn1 = Converti(perFlag, l[QStringLiteral("flag")], QString());
    if (!segn1.isEmpty())
        r.Inserisci(QStringLiteral("segn1"), segn1);
    // An access noted by the reader is already in the record and takes precedence. When it is
    // missing, the known ACC is sent as a two-digit code, and if it has no code the column is not
    // touched.
    if (!Vuoto(l[QStringLiteral("acc_nuova")]))
        return;
    if (auto c = CodiceAccesso(l[QStringLiteral("ACC")], AccessoDueCifre))
        r.Inserisci(QStringLiteral("acc_nuova"), *c);
}

void comuneKestSurpolma(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // The code is trimmed for the two comparisons but passed as it is to the description. The
    // tests exclude each other, so at most one of the two variation columns gets its S.
    const QString segn1 = l[QStringLiteral("segn1")];
    if (Tr(segn1) == u"11")
        s.Set(QStringLiteral("NEW_VARIAZIONE_PIOMBATO"), QStringLiteral("S"));
    else if (Tr(segn1) == u"03")
        s.Set(QStringLiteral("NEW_VARIAZIONE_ILLEGGIBILE"), QStringLiteral("S"));
    s.Set(QStringLiteral("NEW_nota"), DescrizioneENota(segn1, l[QStringLiteral("Nota")]));
    // A comma separates the two coordinates, so each one goes through ConPunto first to keep its
    // decimals from being mistaken for the separator.
    s.Set(QStringLiteral("NEW_gps"),
          ConPunto(l[QStringLiteral("latitudine")]) + QLatin1Char(',') + ConPunto(l[QStringLiteral("longitudine")]));
    // There is no fallback on ACC here: without a new access that has a code, the column goes out
    // empty.
    s.Set(QStringLiteral("NEW_accessibilita"),
          CodiceAccesso(l[QStringLiteral("acc_nuova")], AccessoTesto).value_or(QString()));
    s.Ricomponi();
}

} // namespace

void RegistraDUSMAROBA_KUVO(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:ACQUE_DUSMAROBA"), acqueDusmaroba);
    registro.Registra(QStringLiteral("inline:LOMBAVESTRA"), lombavestra);
    registro.Registra(QStringLiteral("inline:KUVO"), kuvo);
    registro.Registra(QStringLiteral("inline:COMUNE_KEST_SURPOLMA"), comuneKestSurpolma);
}

} // namespace esportazione::regole
