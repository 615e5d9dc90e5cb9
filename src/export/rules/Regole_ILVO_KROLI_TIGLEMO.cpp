// ILVO/CUVREL_SOST/FRUM_SOST/PEBRU ZEDARU (delimited: state, operator, terminal answers, cause),
// KROLI and KROLI_2015 (fixed-width: reading kind, access, multi-rate readings) and TIGLEMO
// (fixed-width: the note code of highest priority and the notes it implies).

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

namespace esportazione::regole {

namespace {

void ilvo(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("NEW_stato"),
          Vuoto(l[QStringLiteral("matricola_nuova")]) ? QStringLiteral("NON ESEGUITO") : QStringLiteral("ESEGUITO"));
    const QString operatore = Fuzioni::GetNomeLetturista(l[QStringLiteral("terminale")]);
    s.Set(QStringLiteral("NEW_operatore"), operatore);
    s.Set(QStringLiteral("NEW_operatore1"), operatore);
    const auto attivita = AttivitaLettura(l.Intero(QStringLiteral("id")));
    for (const char *nome : {"busta", "sigillo"})
        if (attivita.contains(QLatin1String(nome)))
            s.Set(QStringLiteral("NEW_") + QLatin1String(nome), attivita.value(QLatin1String(nome)));
    const QString segn1 = Tr(l[QStringLiteral("segn1")]);
    if (!segn1.isEmpty()) {
        const MySql::Recordset rs =
            LeggiPerRecord(0, QStringLiteral("select descrizione from segnalazioni where ente_id=? and codice=?"),
                           {ctx.appalto.ente_id, segn1}, QStringLiteral("lettura causale della segnalazione"));
        if (!rs.Eof())
            s.Set(QStringLiteral("NEW_descausale"), rs.Txt(QStringLiteral("descrizione")));
    }
    s.Set(QStringLiteral("segn1"), segn1);
    s.Ricomponi();
}

void kroli(ContestoRegola &ctx, bool del2015)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    static const Conversione perFlag[] = {{"G", "G"}, {"A", "X"}, {"B", "B"}, {"I", "G"}};
    const QString lettera = Converti(perFlag, l[QStringLiteral("flag")],
                                     Vuoto(l[QStringLiteral("lettura")]) ? QStringLiteral("N") : QStringLiteral("L"));
    if (Tr(r.Estrai(QStringLiteral("locazione_nuova"))) == u"0")
        r.Inserisci(QStringLiteral("locazione_nuova"), Spazi(2));
    r.Inserisci(QStringLiteral("flag"), lettera);
    if (r.Estrai(QStringLiteral("acc_nuova")) == u"**") {
        const QString acc = Tr(l[QStringLiteral("ACC")]);
        if (acc == u"N" || (acc == u"P" && del2015))
            r.Inserisci(QStringLiteral("acc_nuova"), QStringLiteral("20"));
        else if (acc == u"A")
            r.Inserisci(QStringLiteral("acc_nuova"), QStringLiteral("10"));
    }
    if (!del2015)
        return;
    const QStringList pezzi = l[QStringLiteral("extra")].split(QLatin1Char('|'));
    if (pezzi.size() < 9) { // a client record without the multi-rate readings
        ValoreNonUsabile(ctx, QStringLiteral("NEW_Orarie"), QString::number(pezzi.size()) + " campi");
        return;
    }
    const bool orarie = pezzi[4] != u"0";
    for (int f = 2; f <= 4; ++f) {
        const QString n = QString::number(f);
        r.Inserisci("NEW_F" + n + "_L", orarie ? Riempi(pezzi[f + 4], "N", 8) : Spazi(8));
        r.Inserisci("NEW_F" + n + "_D", orarie ? QStringLiteral("000") : Spazi(3));
    }
    r.Inserisci(QStringLiteral("NEW_Orarie"), pezzi[4]);
}

bool senzaCodice(const QString &campo)
{
    return campo == u"00" || campo == u"0" || campo.isEmpty();
}

void tiglemo(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    // The code of lowest priority number wins; on a tie the earlier one stays.
    QString scelto = l[QStringLiteral("segn1")];
    int priorita = Fuzioni::GetPrioritaSegnalazione(scelto).toInt();
    for (const QString &c : {l[QStringLiteral("segn2")], l[QStringLiteral("segn3")],
                             Fuzioni::GetSegnalazioneDaFlagConsumo(l[QStringLiteral("flag")])}) {
        const int p = Fuzioni::GetPrioritaSegnalazione(c).toInt();
        if (p < priorita) {
            scelto = c;
            priorita = p;
        }
    }
    if (Tr(scelto) == u"0" || Tr(scelto).isEmpty())
        scelto = QStringLiteral("00");
    r.Inserisci(QStringLiteral("segn1"), scelto);
    QString attuale = r.Estrai(QStringLiteral("segn1"));
    if (senzaCodice(attuale) && !l[QStringLiteral("cifre_nuove")].isEmpty()) {
        attuale = QStringLiteral("0D");
        r.Inserisci(QStringLiteral("segn1"), attuale);
    }
    const QString via = l[QStringLiteral("indirizzo_nuovo")], localita = l[QStringLiteral("localita_nuova")];
    if (senzaCodice(attuale) &&
        (!via.isEmpty() || !l[QStringLiteral("Civico_Nuovo")].isEmpty() || !localita.isEmpty())) {
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("1A"));
        QString nota = r.Estrai(QStringLiteral("nota"));
        if (!via.isEmpty())
            nota = via + QLatin1Char(' ') + nota;
        if (!localita.isEmpty())
            nota = localita + QLatin1Char(' ') + nota;
        r.Inserisci(QStringLiteral("nota"), nota);
    }
    if (!Vuoto(l[QStringLiteral("ubicazione_nuova")]))
        r.Inserisci(QStringLiteral("ubicazione"), l[QStringLiteral("ubicazione_nuova")]);
    if (main_prg::Azienda == u"ZAQ_METERS" && r.Estrai(QStringLiteral("segn1")) == u"0*" &&
        r.Estrai(QStringLiteral("nota")).contains(QStringLiteral("PT=NO")))
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("0Y"));
}

} // namespace

void RegistraILVO_KROLI_TIGLEMO(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:ILVO"), ilvo);
    registro.Registra(QStringLiteral("inline:KROLI"), [](ContestoRegola &c) { kroli(c, false); });
    registro.Registra(QStringLiteral("inline:KROLI_2015"), [](ContestoRegola &c) { kroli(c, true); });
    registro.Registra(QStringLiteral("inline:TIGLEMO"), tiglemo);
}

} // namespace esportazione::regole
