// SOMBREL/SOMBREL_WUQ, SINISTRA_TRESK and ZOLP (fixed width); LIMBRASOTO and GURLOP2016/_PTZ
// (delimited).

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/main_prg_Globali.h"

namespace esportazione::regole {

namespace {

// Turns a finished output record into the form one client expects, after the layout has been
// applied. Each rule takes the reading from ctx.lettura as const and rewrites ctx.record in place,
// so the stored values stay available for tests while the record changes. Fixed-width rules
// overwrite layout fields through RecordFisso; delimited ones gather their changes in
// RecordDelimitato and end with Ricomponi. The registration function at the end hands the rules
// out by name, the only way to reach them from outside the anonymous namespace.
void sombrel(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString flag = l[QStringLiteral("flag")], segn1 = l[QStringLiteral("segn1")],
                  lettura = l[QStringLiteral("lettura")];
    QString tipo = QStringLiteral("N");
    if (flag == u"I")
        tipo = QStringLiteral("X");
    else if (!segn1.isEmpty() && lettura.isEmpty())
        tipo = QStringLiteral("P");
    else if (flag == u"G")
        tipo = QStringLiteral("G");
    else if (!lettura.isEmpty())
        tipo = QStringLiteral("L");
    r.Inserisci(QStringLiteral("NEW_tipo_lett"), tipo);
    const QString data = l[QStringLiteral("data_lettura")], ora = l[QStringLiteral("ora_lettura")];
    const struct {
        const char *campo, *modello;
        bool conData;
    } parti[] = {{"NEW_data_lettura_dd", "dd", true},
                 {"NEW_data_lettura_mm", "MM", true},
                 {"NEW_data_lettura_yy", "yy", true},
                 {"NEW_ora_lettura_hh", "HH", false},
                 {"NEW_ora_lettura_mm", "mm", false}};
    // Each part is formatted and checked alone, so an unusable time is reported for its two fields
    // while the date parts still go out.
    for (const auto &p : parti) {
        const QString v =
            p.conData ? FormatoData(data, QLatin1String(p.modello)) : FormatoOra(ora, QLatin1String(p.modello));
        if (v.isEmpty())
            ValoreNonUsabile(ctx, QLatin1String(p.campo), p.conData ? data : ora);
        else
            r.Inserisci(QLatin1String(p.campo), v);
    }
    // FV is not shipped as a code: it moves to the filler, and segn1 is emptied before segn2 takes
    // its place. FV with segn2 12 gives filler FV and segn1 12; with a blank segn2 the field stays
    // empty.
    if (segn1 == u"FV") {
        r.Inserisci(QStringLiteral("NEW_filler1"), QStringLiteral("FV"));
        r.Inserisci(QStringLiteral("segn1"), QString());
        if (!Vuoto(l[QStringLiteral("segn2")]))
            r.Inserisci(QStringLiteral("segn1"), l[QStringLiteral("segn2")]);
    }
    if (l[QStringLiteral("segn2")] == u"FV")
        r.Inserisci(QStringLiteral("NEW_filler1"), QStringLiteral("FV"));
    if (main_prg::Azienda == u"BASE")
        r.Inserisci(QStringLiteral("terminale"), QStringLiteral("75"));
    else if (main_prg::Azienda == u"LINEA_BULMO")
        r.Inserisci(QStringLiteral("terminale"), QStringLiteral("76"));
}

void limbrasoto(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    // Done on the whole record before it is split into fields. The reading itself keeps its
    // carets, so matricola needs its own replacement below.
    ctx.record.replace(QLatin1Char('^'), QLatin1Char('\''));
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString lettura = l[QStringLiteral("lettura")], matricola = l[QStringLiteral("matricola")];
    if (lettura.contains(QLatin1Char('.')))
        s.Set(QStringLiteral("lettura"), ConVirgola(lettura));
    if (matricola.contains(QLatin1Char('^')))
        s.Set(QStringLiteral("matricola"), QString(matricola).replace(QLatin1Char('^'), QLatin1Char('\'')));
    if (Numerico(l[QStringLiteral("CIFRE")]))
        s.Set(QStringLiteral("NEW_cifre"), Tr(l[QStringLiteral("CIFRE")]));
    // Runs after CIFRE so that the new count wins: CIFRE 5 and cifre_nuove 6 give 6. If neither is
    // numeric the field is left alone.
    if (Numerico(l[QStringLiteral("cifre_nuove")]))
        s.Set(QStringLiteral("NEW_cifre"), Tr(l[QStringLiteral("cifre_nuove")]));
    const QString segn1 = l[QStringLiteral("segn1")], nota = Tr(l[QStringLiteral("Nota")]);
    // A description is looked up only for a numeric code; otherwise the text holds just the
    // reader's note, or nothing.
    QString testo = Numerico(segn1) ? Fuzioni::GetDescrizioneSegnalazione(segn1) : QString();
    if (!nota.isEmpty())
        testo += " [NOTA LETTURISTA:" + nota + "]";
    s.Set(QStringLiteral("NEW_segnalazione"), Tr(testo));
    s.Ricomponi();
}

QString senzaBarre(const QString &data)
{
    // 05/03/2016 becomes 05032016; a value that is not a date becomes empty.
    return Fuzioni::IsData(Tr(data)) ? QString(data).remove(QLatin1Char('/')) : QString();
}

void gurlop2016(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("NEW_Y"), Tr(l[QStringLiteral("latitudine")]));
    s.Set(QStringLiteral("NEW_Z"), Tr(l[QStringLiteral("altitudine")]));
    s.Set(QStringLiteral("NEW_DATUM"), QStringLiteral("W"));
    s.Set(QStringLiteral("NEW_TZON"), QString());
    const QString dop = ConPunto(l[QStringLiteral("accuratezza_gps")]);
    // The accuracy is multiplied by five: 3 is written as 15. A value that is not numeric leaves
    // the field empty.
    s.Set(QStringLiteral("NEW_DOP"), Numerico(dop) ? Fuzioni::NumeroInTesto(5 * Valore(dop)) : QString());
    const QString acc = Tr(l[QStringLiteral("acc_nuova")]);
    // Only a real change goes out: ACC A with acc_nuova A is emptied, while acc_nuova N stays.
    if (acc.isEmpty() || acc == Tr(l[QStringLiteral("ACC")]) || acc == u"ND")
        s.Set(QStringLiteral("acc_nuova"), QString());
    s.Set(QStringLiteral("data_inizio"), senzaBarre(l[QStringLiteral("data_inizio")]));
    s.Set(QStringLiteral("data_fine"), senzaBarre(l[QStringLiteral("data_fine")]));
    s.Ricomponi();
}

void sinistraTresk(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString data = FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("MMdd"));
    if (data.isEmpty())
        ValoreNonUsabile(ctx, QStringLiteral("data_lettura"), l[QStringLiteral("data_lettura")]);
    else
        r.Inserisci(QStringLiteral("data_lettura"), data);
    // The date above is written for every record; what follows fills the reading field only when
    // there is no reading.
    if (!l[QStringLiteral("lettura")].isEmpty())
        return;
    const QStringList codici{l[QStringLiteral("segn1")], l[QStringLiteral("segn2")], l[QStringLiteral("segn3")]};
    // Code 99 in any of the three positions puts CARTOL in the six-character reading field, and
    // cifre gets the letter O, not a zero. Without it the previous reading is shipped.
    if (!codici.contains(QStringLiteral("99"))) {
        r.Inserisci(QStringLiteral("lettura"), Riempi(l[QStringLiteral("lettura_precedente_ente")], "N", 6));
    } else {
        r.Inserisci(QStringLiteral("lettura"), QStringLiteral("CARTOL"));
        r.Inserisci(QStringLiteral("cifre"), QStringLiteral("O"));
    }
}

QString testoUbicazioneZolp(const RecordLettura &l)
{
    const QString cifre = l[QStringLiteral("cifre_nuove")];
    QString testo = !cifre.isEmpty() && Numerico(cifre) ? "C" + Tr(cifre) : QString();
    const QString nota = Tr(l[QStringLiteral("Nota")]);
    if (!nota.isEmpty()) {
        // Upper-casing first lets the replacements match any spelling. The second pass raises mt
        // again: matricola nuova 123 becomes mt NUOVA 123, then MT new 123.
        testo =
            Tr((testo + QLatin1Char(' ') + nota).toUpper()).replace(QStringLiteral("MATRICOLA"), QStringLiteral("mt"));
        testo = Tr(testo.toUpper()).replace(QStringLiteral("NUOVA"), QStringLiteral("new"));
    }
    if (!l[QStringLiteral("matricola_nuova")].isEmpty())
        testo += " new mt " + Tr(l[QStringLiteral("matricola_nuova")]);
    const QString ubicazione = Tr(l[QStringLiteral("UBICAZIONE")]);
    if (!ubicazione.isEmpty() && Vuoto(l[QStringLiteral("ubicazione_nuova")]) && Tr(testo).size() < 36)
        testo = Tr(testo) + QLatin1Char(' ') + Tr(l[QStringLiteral("UBICAZIONE")].left(36)) + QLatin1Char(' ') +
                Tr(l[QStringLiteral("ubicazione_nuova")].left(36));
    testo.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    // Applied after the location was appended, since that text did not go through the
    // upper-casing. One letter replaces one letter, so the length holds.
    static const Conversione accenti[] = {{"\xE8", "e"}, {"\xE9", "e"}, {"\xF9", "u"}, {"\xE0", "a"}, {"\xF2", "o"}};
    for (const Conversione &c : accenti)
        testo.replace(QString::fromLatin1(c.da), QString::fromLatin1(c.a));
    return Riempi(testo, "SD", 36);
}

void zolp(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString lettura = l[QStringLiteral("lettura")];
    const QString segn1 = Tr(l[QStringLiteral("segn1")]), segn2 = Tr(l[QStringLiteral("segn2")]);
    QString valore, anomalia;
    // Without a reading, the reading field carries the code instead and the anomaly stays empty:
    // segn1 0 and segn2 15 put 15 there. With a reading, the code goes to the anomaly field, and
    // segn2 counts only if segn1 is empty.
    if (!lettura.isEmpty()) {
        valore = Riempi(lettura, "N", 7);
        anomalia = !segn1.isEmpty() ? segn1 : segn2;
    } else {
        valore = Riempi(!segn1.isEmpty() && segn1 != u"0" ? segn1 : segn2, "SS", 7);
    }
    const QString segn3 = Tr(l[QStringLiteral("segn3")]);
    const QString irregolarita = InElenco(QStringLiteral("|C|P|S|V|N|"), segn3) ? segn3 : QString();
    const QString acc = Tr(l[QStringLiteral("acc_nuova")]);
    QString accesso;
    // An unchanged or missing access code leaves accesso empty; a changed one is translated, so A
    // to N gives H.
    if (!acc.isEmpty() && acc != Tr(l[QStringLiteral("ACC")])) {
        static const Conversione codici[] = {{"A", "G"}, {"N", "H"}, {"P", "P"}};
        accesso = Converti(codici, acc, Spazi(1));
    }
    r.Inserisci(QStringLiteral("lettura"), valore);
    r.Inserisci(QStringLiteral("NEW_anomalia_acqua"), anomalia);
    r.Inserisci(QStringLiteral("NEW_anomalia_irregolarita_acqua"), irregolarita);
    r.Inserisci(QStringLiteral("NEW_ubicazione_e_note"), testoUbicazioneZolp(l));
    r.Inserisci(QStringLiteral("NEW_accessibilita"), accesso);
}

} // namespace

void RegistraTipo_Lettura_e_Cifre(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_SOMBREL"), sombrel);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_LIMBRASOTO"), limbrasoto);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_GURLOP2016_E_PTZ"), gurlop2016);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_SINISTRA_TRESK"), sinistraTresk);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_ZOLP"), zolp);
}

} // namespace esportazione::regole
