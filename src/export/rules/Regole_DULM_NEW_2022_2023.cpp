// DULM_NEW/DULM_WALKBY/DULM_WUQ (the service record by blocks of the client's record),
// DULM_2022/DULM_2022_WUQ and DULM_2023 (delimited, the latter with the mandatory notice) and
// DULM_SOSTITUZIONI_C (the record as the layout made it).

#include "export/Smistamento.h"
#include "export/rules/Esiti_Preavviso.h"
#include "export/rules/Record_Servizio.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"

namespace esportazione::regole {

namespace {

void dulmNew(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    QString lettura = l[QStringLiteral("lettura")];
    // The decimals are cut off, not rounded, whether they follow a comma or a point: 123,9 becomes
    // 123. The result goes back into the reading because RecordServizio, called below, is given
    // ctx and no separate value.
    if (!lettura.isEmpty()) { // the client wants whole readings
        lettura = lettura.section(QLatin1Char(','), 0, 0).section(QLatin1Char('.'), 0, 0);
        l.Imposta(QStringLiteral("lettura"), lettura);
    }
    // Either condition is enough for " 6". Both codes are two characters wide, so the leading
    // blank belongs to the value.
    const bool sei = ctx.appalto.fornitura_tipo == u"R" || l.Intero(QStringLiteral("progressivo_istruzione")) == 1;
    RecordServizio(ctx, {true, LuogoEAccessoDueCaratteri, sei ? QStringLiteral(" 6") : QStringLiteral(" 1"), false,
                         false, CifreSeVuote});
}

// A line break or a semicolon inside a note would split the delimited record. They are dropped
// with nothing in their place, so words on two lines end up joined. The parameter is a copy, and
// the caller's text does not change.
QString senzaACapo(QString testo)
{
    return testo.remove(QStringLiteral("\r\n"))
        .remove(QLatin1Char('\r'))
        .remove(QLatin1Char('\n'))
        .remove(QLatin1Char(';'));
}

void dulm2022(ContestoRegola &ctx, bool conPreavviso)
{
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // The date 05/03/2023 with the time 08:15:30 becomes "05-03-2023 08:15". The date is copied
    // first because replace changes the string it is called on.
    s.Set(QStringLiteral("data_lettura"),
          QString(l[QStringLiteral("data_lettura")]).replace(QLatin1Char('/'), QLatin1Char('-')) + QLatin1Char(' ') +
              l[QStringLiteral("ora_lettura")].left(5));
    s.Set(QStringLiteral("terminale"), QStringLiteral("IMP"));
    // The cleaned text is stored in the reading as well, so that whatever uses ctx afterwards
    // finds the same note as the record.
    l.Imposta(QStringLiteral("Nota"), senzaACapo(l[QStringLiteral("Nota")]));
    s.Set(QStringLiteral("nota"), l[QStringLiteral("Nota")]);
    l.Imposta(QStringLiteral("NOTE"), senzaACapo(l[QStringLiteral("NOTE")]));
    s.Set(QStringLiteral("note"), l[QStringLiteral("NOTE")]);
    // mid counts from 0, so this is character 772 of extra. A shorter text gives an empty string
    // and no notice is written. The call fills s and must therefore stay before Ricomponi.
    if (conPreavviso && l[QStringLiteral("extra")].mid(771, 1).toUpper() == u"S")
        PreavvisoObbligatorio(ctx, s, QStringLiteral("NEW_data_esecuzione_preavviso"),
                              {"SMS", "E-MAIL", "TELEFONATA", "AVVISO CARTACEO"});
    s.Ricomponi();
}

} // namespace

void RegistraDULM_NEW_2022_2023(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_DULM_NEW"), dulmNew);
    // The two lambdas fix the flag, since a registered rule receives just the context.
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_DULM_2022"), [](ContestoRegola &ctx) { dulm2022(ctx, false); });
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_DULM_2023"), [](ContestoRegola &ctx) { dulm2022(ctx, true); });
    // An empty rule keeps the name registered while the record is left untouched.
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_DULM_SOSTITUZIONI_C"), [](ContestoRegola &) {});
}

} // namespace esportazione::regole
