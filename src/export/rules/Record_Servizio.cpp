/*
 * Fills a fixed-width service record from a reading, field by field, mixing the reading's values
 * with stretches copied from `extra`. VarianteServizio carries what differs between clients, as
 * flags, lengths and functions. Those functions write their own fields into the record, and the
 * results of luogoEAccesso, blocco4 and cifre feed the T or F change flags.
 * LuogoEAccessoDueCaratteri and CifreSeVuote have the shape that such calls expect.
 */
#include "export/rules/Record_Servizio.h"

#include "export/rules/Regole_Comuni.h"
#include "shared/tables/Fuzioni_Tabelle.h"

#include <cmath>

namespace esportazione::regole {

namespace {

QString vero(bool v)
{
    return v ? QStringLiteral("T") : QStringLiteral("F");
}

void consumo(ContestoRegola &ctx, RecordFisso &r)
{
    const RecordLettura &l = ctx.lettura;
    const QString lettura = l[QStringLiteral("lettura")], precedente = l[QStringLiteral("lettura_precedente_ente")];
    r.Inserisci(QStringLiteral("NEW_lettura"), lettura.isEmpty() ? Spazi(7) : Riempi(lettura, "N", 7));
    r.Inserisci(QStringLiteral("NEW_blocco6"), lettura.isEmpty() ? Spazi(3) : QStringLiteral(".00"));
    if (Vuoto(lettura)) {
        r.Inserisci(QStringLiteral("NEW_consumo"), Spazi(7));
        r.Inserisci(QStringLiteral("NEW_blocco7"), Spazi(3));
        r.Inserisci(QStringLiteral("NEW_segno_consumo"), Spazi(1));
        return;
    }
    // Both readings must be numbers to be subtracted; the one that is not gets reported, the
    // current reading first, and the sign is left unwritten.
    if (!Numerico(lettura) || !Numerico(precedente)) {
        ValoreNonUsabile(ctx, QStringLiteral("NEW_consumo"), Numerico(lettura) ? precedente : lettura);
        return;
    }
    // The sign has its own field, so only the magnitude is padded: 95 after 100 gives "-" and 5,
    // and no consumption gives "+". Under the default rounding 20.5 becomes 20 and 21.5 becomes
    // 22.
    const double k = std::nearbyint(Valore(lettura) - Valore(precedente)); // a half to the even neighbour
    r.Inserisci(QStringLiteral("NEW_segno_consumo"), k < 0 ? QStringLiteral("-") : QStringLiteral("+"));
    r.Inserisci(QStringLiteral("NEW_consumo"), Riempi(QString::number(qint64(std::fabs(k))), "N", 7));
    r.Inserisci(QStringLiteral("NEW_blocco7"), QStringLiteral(".00"));
}

} // namespace

// Place and access share the field "locazione_nuova". The place code goes in first and an access
// of A, N or P is inserted after it, so the order decides which one stands. The result tells
// whether either was changed in the field; falling back on the stored `locazione` or `ACC` does
// not count.
bool LuogoEAccessoDueCaratteri(ContestoRegola &ctx, RecordFisso &r)
{
    const RecordLettura &l = ctx.lettura;
    bool cambiato = false;
    const qint64 nuova = l.Intero(QStringLiteral("locazione_nuova"));
    if (nuova != 0) {
        r.Inserisci(QStringLiteral("locazione_nuova"), Riempi(Fuzioni::GetCodiceLocazione(qint16(nuova)), "SD", 2));
        cambiato = true;
    } else {
        r.Inserisci(QStringLiteral("locazione_nuova"),
                    Riempi(Fuzioni::GetCodiceLocazione(qint16(l.Intero(QStringLiteral("locazione")))), "SD", 2));
    }
    static const Conversione accessi[] = {{"A", "A "}, {"N", "N "}, {"P", "P "}};
    const QString accNuova = l[QStringLiteral("acc_nuova")];
    const QString acc = accNuova.isEmpty() ? l[QStringLiteral("ACC")] : accNuova;
    const QString codice = Converti(accessi, acc, QString());
    if (!codice.isEmpty())
        r.Inserisci(QStringLiteral("locazione_nuova"), codice);
    return cambiato || !accNuova.isEmpty();
}

// True means that new digits were given, and the field is then left as it is; otherwise the known
// digits fill it.
bool CifreSeVuote(ContestoRegola &ctx, RecordFisso &r)
{
    if (!ctx.lettura[QStringLiteral("cifre_nuove")].isEmpty())
        return true;
    r.Inserisci(QStringLiteral("cifre_nuove"), ctx.lettura[QStringLiteral("CIFRE")]);
    return false;
}

void RecordServizio(ContestoRegola &ctx, const VarianteServizio &v)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString extra = l[QStringLiteral("extra")];
    bool luogo = false;
    // A new house number leaves the field untouched, and the variant decides whether it counts as
    // a change of place; without one the known number is filled in. The suffix below follows the
    // same rule.
    if (!l[QStringLiteral("Civico_Nuovo")].isEmpty())
        luogo = v.civicoSegnaLuogo;
    else
        r.Inserisci(QStringLiteral("civico_nuovo"), Riempi(l[QStringLiteral("civico")], "N", 5));
    if (!l[QStringLiteral("barrato_nuovo")].isEmpty())
        luogo = luogo || v.civicoSegnaLuogo;
    else
        r.Inserisci(QStringLiteral("barrato_nuovo"), Riempi(l[QStringLiteral("barrato")], "SD", 3));
    r.Inserisci(QStringLiteral("NEW_blocco1"), Car(extra, 107, 18));
    // The function stands on the left of the "or" because it also writes fields: on the right it
    // would be skipped whenever `luogo` was already true.
    luogo = v.luogoEAccesso(ctx, r) || luogo;
    r.Inserisci(QStringLiteral("NEW_flag_variazione_ubicazione"), vero(luogo));
    const QString ubicazione = l[QStringLiteral("ubicazione_nuova")];
    // Both forms are 108 characters long: a new location takes 60 + 1 + 47, where the "T" covers
    // position 188 of `extra` and the copy resumes at 189.
    r.Inserisci(QStringLiteral("NEW_blocco2"),
                ubicazione.isEmpty() ? Car(extra, 128, 108) : Riempi(ubicazione, "SD", 60) + "T" + Car(extra, 189, 47));
    const QString data = l[QStringLiteral("data_lettura")], ora = l[QStringLiteral("ora_lettura")];
    // Car counts from 1, so "05/03/2024" becomes "20240305" and "14:30" becomes "1430".
    r.Inserisci(QStringLiteral("NEW_data_lettura"), Car(data, 7, 4) + Car(data, 4, 2) + Car(data, 1, 2));
    r.Inserisci(QStringLiteral("NEW_ora_lettura"), Car(ora, 1, 2) + Car(ora, 4, 2));
    const QString segn1 = Tr(l[QStringLiteral("segn1")]);
    r.Inserisci(QStringLiteral("NEW_segn1"), segn1 == u"0" ? Spazi(1) : segn1);
    r.Inserisci(QStringLiteral("NEW_Causale2"), Spazi(1));
    r.Inserisci(QStringLiteral("NEW_Nota"), l[QStringLiteral("Nota")].left(40));
    r.Inserisci(QStringLiteral("NEW_terminale"), v.terminale);
    // The divided form covers the same 48 characters, 33 from position 292 and 15 from 325, but
    // lets dopoBlocco3 fill the second part in its own way.
    if (v.blocco3Diviso) {
        r.Inserisci(QStringLiteral("NEW_blocco3"), Car(extra, 292, 33));
        if (v.dopoBlocco3)
            v.dopoBlocco3(ctx, r);
        else
            r.Inserisci(QStringLiteral("NEW_blocco3_1"), Car(extra, 325, 15));
    } else {
        r.Inserisci(QStringLiteral("NEW_blocco3"), Car(extra, 292, 48));
    }
    // A variant that does not take new meter numbers sees an empty one here, so the known number
    // is sent and the number alone does not raise the meter flag.
    const QString nuova = v.matricolaNuova ? l[QStringLiteral("matricola_nuova")] : QString();
    r.Inserisci(QStringLiteral("matricola_nuova"),
                Riempi(nuova.isEmpty() ? l[QStringLiteral("matricola")] : nuova, "N", 10));
    bool contatore = !nuova.isEmpty();
    // With a blocco4 function its result replaces the test on the meter number instead of adding
    // to it.
    if (v.blocco4)
        contatore = v.blocco4(ctx, r);
    else
        r.Inserisci(QStringLiteral("NEW_blocco4"), Car(extra, 350, 11));
    r.Inserisci(QStringLiteral("NEW_flag_variazione_contatore"), vero(contatore));
    r.Inserisci(QStringLiteral("NEW_flag_variazione_cifre"), vero(v.cifre(ctx, r)));
    r.Inserisci(QStringLiteral("NEW_blocco5"), Car(extra, 364, 42));
    consumo(ctx, r);
    r.Inserisci(QStringLiteral("NEW_blocco8"), Car(extra, 427, v.lunghezzaBlocco8));
}

} // namespace esportazione::regole
