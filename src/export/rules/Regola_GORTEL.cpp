// GORTEL, SOLTU, DOMBREVASI, GUSAVO, ZOX (delimited, second dispatcher): meter replacements.
// Address, the new meter's data from the stock, the reader's name, the supply point, a note for
// SOLTU, the invoice type from the terminal's answers; then the replacement job sheet.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"

namespace esportazione::regole {

namespace {

// The code reads as text in the client's sheet: an apostrophe in front of every place it stands,
// none added where one is already there (the pdr field has it).
void apiceDavanti(QString &record, const QString &codice)
{
    for (qsizetype i = record.indexOf(codice); i >= 0; i = record.indexOf(codice, i + codice.size())) {
        if (i > 0 && record[i - 1] == QLatin1Char('\''))
            continue;
        record.insert(i, QLatin1Char('\''));
        ++i;
    }
}

QString notaSoltu(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    QString n = Tr(Tr(l[QStringLiteral("Nota")]).remove(QLatin1Char('-')));
    const QString a = CodiceAccesso(l[QStringLiteral("acc_nuova")], AccessoTesto).value_or(QString());
    if (!n.isEmpty() && !a.isEmpty())
        n += " - " + a;
    else if (n.isEmpty())
        n = a;
    const qint64 luogo = l.Intero(QStringLiteral("locazione_nuova"));
    if (luogo > 0)
        n += " - " + MySql::Get_locazione_codificata(ctx.appaltoId, QString::number(luogo), QStringLiteral("<"));
    if (Tr(n).endsWith(QLatin1Char('-')))
        n = Tr(n.remove(QLatin1Char('-')));
    const QString segn1 = l[QStringLiteral("segn1")];
    if (!segn1.isEmpty()) {
        const QString d = Fuzioni::GetDescrizioneSegnalazione(segn1);
        n = Vuoto(n) ? d : n + " - " + d;
    }
    return n;
}

void gortel(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    const QString chiave = ctx.chiave();
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("indirizzo"), l[QStringLiteral("indirizzo")] + ", " + l[QStringLiteral("civico")] +
                                           QLatin1Char(' ') + l[QStringLiteral("barrato")]);
    if (Vuoto(l[QStringLiteral("lettura")])) {
        s.Set(QStringLiteral("lettura"), QString());
        s.Set(QStringLiteral("NEW_lettura_misuratore"), QString());
    }
    if (chiave == u"SOLTU")
        s.Set(QStringLiteral("nota"), notaSoltu(ctx));
    MySql::Recordset rs;
    if (DatiMagazzino(l[QStringLiteral("matricola_nuova")], ctx.appalto.ente_id, rs))
        ScriviDatiMagazzino(rs, s);
    s.Set(QStringLiteral("NEW_operatore_telefonico"), Fuzioni::GetNomeLetturista(l[QStringLiteral("terminale")]));
    const QString pdr = l[QStringLiteral("pdr")];
    s.Set(QStringLiteral("pdr"), QLatin1Char('\'') + Riempi(pdr, "N", chiave == u"ZOX" ? 16 : 14));
    const auto attivita = AttivitaLettura(l.Intero(QStringLiteral("id")));
    if (attivita.contains(QStringLiteral("tipo_per_fattura")))
        s.Set(QStringLiteral("NEW_modello"), attivita.value(QStringLiteral("tipo_per_fattura")));
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);

    if (chiave == u"ZOX") {
        Scheda(ctx, QStringLiteral("sostituzioni_zox"), ctx.record);
    } else if (chiave == u"SOLTU") {
        // The sheet numbers shipments from 0 to 255.
        if (ctx.numeroInvio >= 0 && ctx.numeroInvio <= 255)
            Scheda(ctx, QStringLiteral("sostituzioni_soltu"), ctx.record);
        else
            ValoreNonUsabile(ctx, QStringLiteral("num_invio della scheda sostituzioni"),
                             QString::number(ctx.numeroInvio));
        apiceDavanti(ctx.record, Riempi(pdr, "N", 14));
    } else {
        Scheda(ctx, QStringLiteral("sostituzioni_gortel"), ctx.record);
    }
}

} // namespace

void RegistraGORTEL(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:GORTEL"), gortel);
}

} // namespace esportazione::regole
