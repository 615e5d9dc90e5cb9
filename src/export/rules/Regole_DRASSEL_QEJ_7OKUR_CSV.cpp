// DRASSEL (fixed-width up to contract 3, delimited on contract 4), QEJ and 7OKUR_CSV (delimited).

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Globali.h"

namespace esportazione::regole {

namespace {

void drassel(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    if (ctx.appaltoId < 4) {
        RecordFisso r(ctx.record, ctx.tracciato);
        r.Inserisci(QStringLiteral("lettura_eseguita"),
                    l[QStringLiteral("Lettura_Eseguita")] == u"E" ? QStringLiteral("*") : QStringLiteral(" "));
        r.Inserisci(QStringLiteral("NEW_FotoFatta"),
                    FotoPresenti(l).isEmpty() ? QStringLiteral(" ") : QStringLiteral("*"));
        r.Inserisci(QStringLiteral("NEW_NomeFoto"), Spazi(22));
        const QString nuova = Tr(l[QStringLiteral("matricola_nuova")]);
        r.Inserisci(QStringLiteral("NEW_MatricolaModificata"),
                    !nuova.isEmpty() && nuova != Tr(l[QStringLiteral("matricola")]) ? QStringLiteral("*") : QString());
    } else if (ctx.appaltoId == 4) {
        RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
        s.Set(QStringLiteral("matricola_M2"), Tr(Car(l[QStringLiteral("extra")], 171, 13)));
        s.Ricomponi();
    }
}

void qej(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString classe = s.Get(QStringLiteral("classe_nuova"));
    if (classe == u"0") {
        s.Set(QStringLiteral("classe_nuova"), QString());
    } else if (!classe.isEmpty()) {
        // A class "G4" ships as 4, "G16" as 16.
        const QString numero = Car(classe, 2, 4);
        if (Fuzioni::IsIntero(Tr(numero)))
            s.Set(QStringLiteral("classe_nuova"), QString::number(Tr(numero).toLongLong()));
        else
            ValoreNonUsabile(ctx, QStringLiteral("classe_nuova"), classe);
    }
    if (s.Get(QStringLiteral("acc_nuova")).isEmpty())
        if (auto c = CodiceAccesso(l[QStringLiteral("ACC")], AccessoCifra))
            s.Set(QStringLiteral("acc_nuova"), *c);
    if (l[QStringLiteral("latitudine")].isEmpty() || l[QStringLiteral("longitudine")].isEmpty()) {
        s.Set(QStringLiteral("latitudine"), QString());
        s.Set(QStringLiteral("longitudine"), QString());
    }
    const qint64 satelliti = l.Intero(QStringLiteral("numero_satelliti"));
    s.Set(QStringLiteral("NEW_Precisione"),
          satelliti < 1 ? QString() : Fuzioni::NumeroInTesto(10.0 / double(satelliti) + 1));
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

// The reading with a corrector: the corrected values go where the client reads them.
void correttore(const RecordLettura &l, RecordDelimitato &s)
{
    const QString lettura = l[QStringLiteral("lettura")];
    if (lettura.isEmpty() || l[QStringLiteral("Matricola_Correttore")].isEmpty())
        return;
    if (l[QStringLiteral("Lettura_Correttore")] != u"ILG") {
        s.Set(QStringLiteral("nota"), ("Lett: " + lettura + QLatin1Char(' ') + l[QStringLiteral("Nota")]).left(30));
        s.Set(QStringLiteral("lettura"), l[QStringLiteral("Lettura_Correttore")]);
        s.Set(QStringLiteral("lettura_correttore"), l[QStringLiteral("Lettura_Corretta")]);
    } else {
        s.Set(QStringLiteral("lettura_correttore"), QString());
        s.Set(QStringLiteral("nota"), ("Dispaly Correttore spento " + l[QStringLiteral("Nota")]).left(30));
    }
}

void okurCsv(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString lettura = l[QStringLiteral("lettura")], acc = l[QStringLiteral("ACC")],
                  nuova = l[QStringLiteral("acc_nuova")], segn1 = l[QStringLiteral("segn1")];
    s.Set(QStringLiteral("New_TipoLettura"), !lettura.isEmpty() ? QStringLiteral("L")
                                             : acc != u"A"      ? QStringLiteral("C")
                                                                : QStringLiteral("N"));
    s.Set(QStringLiteral("NEW_FlagLetturaUtente"), segn1 == u"2" ? QStringLiteral("U") : QStringLiteral("C"));
    Rilevamenti(ctx, s, false);
    const QString correttoreLetto = l[QStringLiteral("Lettura_Correttore")];
    s.Set(QStringLiteral("NEW_PresenzaCorin"),
          !correttoreLetto.isEmpty() && correttoreLetto != u"ILG" ? QStringLiteral("S") : QStringLiteral("N"));
    if (auto indirizzo = IndirizzoNuovoCompleto(l))
        s.Set(QStringLiteral("indirizzo_nuovo"), *indirizzo);
    if (l.Intero(QStringLiteral("classe_nuova")) == 0)
        s.Set(QStringLiteral("classe_nuova"), QString());
    const QString lat = l[QStringLiteral("latitudine")];
    if (lat == u"-1" || lat == u"0") // the terminal had no fix
        for (const char *c : {"latitudine", "longitudine"}) {
            l.Imposta(QLatin1String(c), QString());
            s.Set(QLatin1String(c), QString());
        }
    for (const char *c : {"latitudine", "longitudine"})
        if (!l[QLatin1String(c)].isEmpty())
            if (auto v = CoordinataSetteDecimali(l[QLatin1String(c)]))
                s.Set(QLatin1String(c), *v);
    if (!l[QStringLiteral("latitudine")].isEmpty() && !l[QStringLiteral("longitudine")].isEmpty())
        s.Set(QStringLiteral("NEW_blank_5"), QStringLiteral("N"));
    if (segn1 == u"1" || segn1 == u"2")
        s.Set(QStringLiteral("segn1"), QString());
    if (segn1 == u"8")
        Segn1DaAccesso(l, s);
    if (!lettura.isEmpty() && segn1 != u"0")
        s.Set(QStringLiteral("segn1"), QString());
    const QString portata = Tr(l[QStringLiteral("portata")]), portataNuova = l[QStringLiteral("portata_nuova")];
    if (portata == u"DIAG" && portataNuova.size() > 1)
        s.Set(QStringLiteral("NEW_diagnostica"), "DG" + QString(portataNuova).remove(QStringLiteral("DG")));
    if (Car(l[QStringLiteral("extra")], 225, 1) == u"E")
        s.Set(QStringLiteral("NEW_batteria"), QStringLiteral("N"));
    if ((portata == u"LB" || portata == u"DIAG") && Tr(portataNuova).contains(QStringLiteral("LB")))
        s.Set(QStringLiteral("NEW_batteria"), QStringLiteral("S"));
    if (lettura.isEmpty() && (nuova == u"N" || nuova == u"P"))
        s.Set(QStringLiteral("New_TipoLettura"), QStringLiteral("C"));
    correttore(l, s);
    if (main_prg::Azienda == u"MULVO" && ctx.appalto.fornitura_tipo == u"A") {
        s.Set(QStringLiteral("NEW_note"), Numerico(segn1) ? Fuzioni::GetDescrizioneSegnalazione(segn1) : QString());
        s.Set(QStringLiteral("NEW_data_lettura"), l[QStringLiteral("data_lettura")]);
        s.Set(QStringLiteral("NEW_lettura"), lettura.isEmpty() ? QStringLiteral("T") : lettura);
    }
    const QString nota = s.Get(QStringLiteral("nota"));
    if (!nota.isEmpty())
        s.Set(QStringLiteral("nota"), Fuzioni::SoloLettereECifre(nota));
    s.Ricomponi();
}

} // namespace

void RegistraDRASSEL_QEJ_7OKUR_CSV(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:DRASSEL"), drassel);
    registro.Registra(QStringLiteral("inline:QEJ"), qej);
    registro.Registra(QStringLiteral("inline:7OKUR_CSV"), okurCsv);
}

} // namespace esportazione::regole
