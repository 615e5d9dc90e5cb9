// VOLPU and GOSK (delimited), TRIZEL_GOSTAVEMI and BRUV (fixed-width).

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/text/Fuzioni_Numeri.h"

namespace esportazione::regole {

namespace {

// Adapts the records of four clients, filling gaps in the reading with codes or earlier values.
// The two delimited rules collect their changes in RecordDelimitato and recompose the record last;
// the two fixed-width ones write straight into ctx.record. Only gosk also changes the reading,
// because its later steps read back what it has set. In volpu several steps write the same field,
// so their order decides the result.
bool coordinataData(const QString &v)
{
    return !v.isEmpty() && v != u"0";
}

void volpu(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString lettura = l[QStringLiteral("lettura")], nuova = l[QStringLiteral("acc_nuova")],
                  segn1 = l[QStringLiteral("segn1")];
    // A first choice, which the access test near the end can replace: ACC A, no reading and
    // acc_nuova N give N here and C there.
    s.Set(QStringLiteral("New_TipoLettura"), !lettura.isEmpty()                 ? QStringLiteral("L")
                                             : l[QStringLiteral("ACC")] == u"A" ? QStringLiteral("N")
                                                                                : QStringLiteral("C"));
    s.Set(QStringLiteral("NEW_FlagLetturaUtente"),
          l.Intero(QStringLiteral("Autolettura")) == 1 ? QStringLiteral("U") : QStringLiteral("C"));
    Rilevamenti(ctx, s, true);
    s.Set(QStringLiteral("NEW_PresenzaCorin"),
          l[QStringLiteral("Lettura_Correttore")].isEmpty() ? QStringLiteral("N") : QStringLiteral("S"));
    if (auto indirizzo = IndirizzoNuovoCompleto(l))
        s.Set(QStringLiteral("indirizzo_nuovo"), *indirizzo);
    if (l.Intero(QStringLiteral("classe_nuova")) == 0)
        s.Set(QStringLiteral("classe_nuova"), QString());
    const QString lat = l[QStringLiteral("latitudine")], lon = l[QStringLiteral("longitudine")];
    for (const auto &[campo, valore] :
         {std::pair{QStringLiteral("latitudine"), lat}, {QStringLiteral("longitudine"), lon}})
        if (coordinataData(valore))
            if (auto v = CoordinataSetteDecimali(valore))
                s.Set(campo, *v);
    if (coordinataData(lat) && coordinataData(lon))
        s.Set(QStringLiteral("NEW_blank_5"), QStringLiteral("N"));
    if (segn1 == u"1")
        s.Set(QStringLiteral("segn1"), QString());
    if (segn1 == u"8")
        Segn1DaAccesso(l, s);
    // Comes after the access step so that a reading wins: with a reading and segn1 8, the code
    // just derived from the access is emptied again. The test uses segn1 as it was read, not as
    // changed above.
    if (!lettura.isEmpty() && segn1 != u"0")
        s.Set(QStringLiteral("segn1"), QString());
    const QString nota = l[QStringLiteral("Nota")];
    if (!nota.isEmpty())
        s.Set(QStringLiteral("nota"), nota.left(30));
    if (lettura.isEmpty() && (nuova == u"N" || nuova == u"P"))
        s.Set(QStringLiteral("New_TipoLettura"), QStringLiteral("C"));
    s.Ricomponi();
}

void trizelGostavemi(ContestoRegola &ctx)
{
    RecordFisso r(ctx.record, ctx.tracciato);
    r.Inserisci(QStringLiteral("NEW_CODICE_AZIENDA_ZONA_UTENTE"), ctx.lettura[QStringLiteral("extra")].left(10));
    // Only a record of exactly 31 characters gets the sign, making it 32; the second test avoids
    // doubling a sign already there.
    if (ctx.record.size() == 31 && !ctx.record.startsWith(QLatin1Char('%')))
        ctx.record.prepend(QLatin1Char('%'));
}

// The plausible reading range becomes a plausible consumption range.
void gosk(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // Set in the reading as well as in the record, because the test on code 01 further down reads
    // the reading.
    if (Vuoto(l[QStringLiteral("segn1")]) && l.Intero(QStringLiteral("Autolettura")) == 1) {
        l.Imposta(QStringLiteral("segn1"), QStringLiteral("02"));
        s.Set(QStringLiteral("segn1"), QStringLiteral("02"));
    }
    const QString precedente = l[QStringLiteral("lettura_precedente_ente")];
    // With a previous reading of 1000, limits 1040 and 1100 become 40 and 100. A limit stays as it
    // is unless both numbers are numeric. The result replaces the limit in the reading, so a
    // second pass would subtract twice.
    for (const char *c : {"LetMin", "letMax"})
        if (Numerico(precedente) && Numerico(l[QLatin1String(c)]))
            l.Imposta(QLatin1String(c), Fuzioni::NumeroInTesto(Valore(l[QLatin1String(c)]) - Valore(precedente)));
    s.Set(QStringLiteral("letmin"), l[QStringLiteral("LetMin")]);
    s.Set(QStringLiteral("letmax"), l[QStringLiteral("letMax")]);
    s.Set(QStringLiteral("lettura_eseguita"),
          Numerico(l[QStringLiteral("lettura")]) ? QStringLiteral("E") : QStringLiteral("N"));
    if (l[QStringLiteral("segn1")] == u"01")
        s.Set(QStringLiteral("segn1"), QString());
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

void bruv(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    // Reading and date are replaced together, so that they belong to the same visit: a valid date
    // with no numeric reading still ships the previous reading with its own date.
    if (EData(l[QStringLiteral("data_lettura")]) && Numerico(l[QStringLiteral("lettura")]))
        return;
    RecordFisso r(ctx.record, ctx.tracciato);
    r.Inserisci(QStringLiteral("lettura"), Tr(l[QStringLiteral("lettura_precedente_ente")]));
    r.Inserisci(QStringLiteral("data_lettura"),
                FormatoData(l[QStringLiteral("data_lettura_precedente_ente")], QStringLiteral("dd/MM/yyyy")));
}

} // namespace

void RegistraVOLPU_BRUV(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:VOLPU"), volpu);
    registro.Registra(QStringLiteral("inline:TRIZEL_GOSTAVEMI"), trizelGostavemi);
    registro.Registra(QStringLiteral("inline:GOSK"), gosk);
    registro.Registra(QStringLiteral("inline:BRUV"), bruv);
}

} // namespace esportazione::regole
