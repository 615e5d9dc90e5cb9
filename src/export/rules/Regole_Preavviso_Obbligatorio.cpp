// The mandatory-notice records FRUSMALTE_2022 (and _DORVASCO), KINU_2022, MORZ_ACQUE_2022,
// TUZMA_RETI_2023 and TESK_2023: delimited, ending with the separator.

#include "export/Smistamento.h"
#include "export/rules/Esiti_Preavviso.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"

namespace esportazione::regole {

namespace {

// One function, regola, serves five dispatch names, and the Variante bound in each registered
// lambda selects what differs between them. It opens a delimited record over ctx.record, sets the
// reading time, the access code and the place or position fields, and lets PreavvisoObbligatorio
// add the notice when the reading is marked for it. Ricomponi comes last, after every Set, so a
// new field has to be set before that call.
enum class Variante { Base, Tuzma2023, Tesk2023 };

bool marcataPerPreavviso(const RecordLettura &l)
{
    const QString extra = l[QStringLiteral("extra")];
    return extra.size() > 741 && extra.mid(771, 1).toUpper() == u"S";
}

void regola(ContestoRegola &ctx, Variante v)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // The slashes become dashes and the seconds are cut: "17/05/2023" with "10:45:30" gives
    // "17-05-2023 10:45".
    s.Set(QStringLiteral("data_lettura"),
          QString(l[QStringLiteral("data_lettura")]).replace(QLatin1Char('/'), QLatin1Char('-')) + QLatin1Char(' ') +
              l[QStringLiteral("ora_lettura")].left(5));
    static const Conversione accessi[] = {{"A", "1A"}, {"N", "2N"}, {"P", "3P"}};
    const QString acc = l[QStringLiteral("acc_nuova")];
    // Tesk2023 sets the access code only when a new one was given and it differs from ACC; the
    // other variants set it for each reading, even when acc_nuova is empty.
    if (v != Variante::Tesk2023 || (!acc.isEmpty() && acc != l[QStringLiteral("ACC")]))
        s.Set(QStringLiteral("acc_nuova"), Converti(accessi, acc, QString()));
    if (v == Variante::Tuzma2023) {
        s.Set(QStringLiteral("latitudine"), l[QStringLiteral("latitudine")]);
        s.Set(QStringLiteral("longitudine"), l[QStringLiteral("longitudine")]);
    }
    if (v == Variante::Tesk2023)
        s.Set(QStringLiteral("locazione"),
              MySql::Get_locazione_codificata(
                  ctx.appalto.appalto_id, QString::number(l.Intero(QStringLiteral("locazione"))), QStringLiteral("<")));
    // For Tesk2023 the mark on the reading is not enough: the contract must also have legge_609
    // set.
    if (marcataPerPreavviso(l) && (v != Variante::Tesk2023 || ctx.appalto.legge_609))
        PreavvisoObbligatorio(ctx, s, QStringLiteral("NEW_data_esecuzione_preavviso"),
                              {"SMS", "E-MAIL", "TELEFONATA", "AVVISO CARTACEO"});
    s.Ricomponi();
}

} // namespace

void RegistraPreavviso_Obbligatorio(RegistroRegole &registro)
{
    for (const char *bersaglio :
         {"OPERAZIONI_FINALI_FRUSMALTE_2022", "OPERAZIONI_FINALI_KINU_2022", "OPERAZIONI_FINALI_MORZ_ACQUE_2022"})
        registro.Registra(QLatin1String(bersaglio), [](ContestoRegola &ctx) { regola(ctx, Variante::Base); });
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_TUZMA_RETI_2023"),
                      [](ContestoRegola &ctx) { regola(ctx, Variante::Tuzma2023); });
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_TESK_2023"),
                      [](ContestoRegola &ctx) { regola(ctx, Variante::Tesk2023); });
}

} // namespace esportazione::regole
