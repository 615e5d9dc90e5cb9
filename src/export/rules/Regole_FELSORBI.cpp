// FELSORBI: reading contracts in fixed-width records (photo names, outcome code, note codes and, by
// installation, the meter place, the position and the note); meter-replacement contracts ("Y") in
// delimited records (the terminal's answers, the meter classes and the outcome).

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Cataloghi.h"
#include "shared/database/MySql_Localita.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/main_prg_Globali.h"

namespace esportazione::regole {

namespace {

// Finishes a FELSORBI record in one of two ways, chosen in felsorbi by the supply type. letture
// edits the fixed-width record in place, and the company name decides which outcome and place
// rules apply. The outcome functions may also blank the note codes stored in the reading, so they
// run before the loop that copies those codes to the record. sostituzioni fills a delimited record
// from the terminal's answers and rejoins it at the end.
bool gruppoEsito()
{
    // The short names are matched in any letter case, the two longer ones exactly: "xz" belongs to
    // the group, "xz_test" does not.
    const QString a = main_prg::Azienda, u = a.toUpper();
    return u == u"BASE" || u == u"XZ" || u == u"VUX" || a == u"XZ_TEST" || a == u"XZ_PROD";
}

// The outcome group without VUX. Each name accepted here is accepted by gruppoEsito as well, which
// is why letture can test this one inside the other's branch.
bool gruppoLuoghi()
{
    const QString a = main_prg::Azienda, u = a.toUpper();
    return u == u"BASE" || u == u"XZ" || a == u"XZ_TEST" || a == u"XZ_PROD";
}

QString nomiFoto(const RecordFisso &r, const RecordLettura &l)
{
    // Taken from the record and not from the reading, so the photo names carry the values as the
    // layout formatted them.
    const QString base = Riempi(r.Estrai(QStringLiteral("pdr")), "N", 7) + QLatin1Char('_') +
                         Riempi(r.Estrai(QStringLiteral("data_lettura")), "SD", 6) + QLatin1Char('_') +
                         Riempi(r.Estrai(QStringLiteral("ora_lettura")), "SD", 4);
    // The replacement runs over the finished text, so no comma is left in the field.
    return NomiFotoNumerati(l, base).replace(QLatin1Char(','), QLatin1Char(';'));
}

QStringList codiciNota(const RecordLettura &l)
{
    return {l[QStringLiteral("segn1")], l[QStringLiteral("segn2")], l[QStringLiteral("segn3")]};
}

// Expects exactly the three entries, in the order codiciNota returns them; a shorter list would be
// indexed out of range.
void salvaCodici(RecordLettura &l, const QStringList &c)
{
    l.Imposta(QStringLiteral("segn1"), c[0]);
    l.Imposta(QStringLiteral("segn2"), c[1]);
    l.Imposta(QStringLiteral("segn3"), c[2]);
}

bool conCodice(const QStringList &c)
{
    return std::any_of(c.cbegin(), c.cend(), [](const QString &x) { return !Vuoto(x) && Tr(x) != u"0"; });
}

QString esitoBase(const RecordLettura &l)
{
    // Flag A ships as X, while G and B keep their letter. Any other flag falls back on the
    // reading: L when there is one, N when there is none.
    static const Conversione flags[] = {{"G", "G"}, {"A", "X"}, {"B", "B"}};
    return Converti(flags, l[QStringLiteral("flag")],
                    Vuoto(l[QStringLiteral("lettura")]) ? QStringLiteral("N") : QStringLiteral("L"));
}

// The outcome code of the installations that ship it, with the note codes it may blank.
QString esitoGruppo(RecordLettura &l)
{
    const bool letta = !Vuoto(l[QStringLiteral("lettura")]);
    QStringList c = codiciNota(l);
    QString esito = esitoBase(l);
    // Without a reading, 0P decides the outcome and takes all three codes with it, so a second
    // code such as 12 beside it is not shipped either.
    if (!letta && c.contains(QStringLiteral("0P"))) {
        esito = QStringLiteral("P");
        c = {Spazi(2), Spazi(2), Spazi(2)};
    }
    if (letta && c.contains(QStringLiteral("12")))
        esito = QStringLiteral("U");
    // Comes after the test for 12 on purpose: a reading with both 12 and 28 is first set to U and
    // then ends as L. Either code also overrides an outcome that came from the flag.
    if (letta && (c.contains(QStringLiteral("28")) || c.contains(QStringLiteral("16"))))
        esito = QStringLiteral("L");
    // Puts the codes, possibly blanked, back into the reading, where the final loop of letture
    // picks them up.
    salvaCodici(l, c);
    // A missing reading explained by some code is R; with no code it stays N. G, X, B and P are
    // left alone.
    if (!letta && (esito == u"L" || esito == u"N") && conCodice(c))
        esito = QStringLiteral("R");
    return esito;
}

// Differs from the group version in two ways: 0P wins even when there is a reading, and a code
// turns L into R as well as N. A reading with code 28 is therefore R here and L in the group.
QString esitoFuoriGruppo(RecordLettura &l)
{
    QStringList c = codiciNota(l);
    QString esito = esitoBase(l);
    if (c.contains(QStringLiteral("0P"))) {
        esito = QStringLiteral("P");
        c = {Spazi(2), Spazi(2), Spazi(2)};
    }
    salvaCodici(l, c);
    if ((esito == u"L" || esito == u"N") && conCodice(c))
        esito = QStringLiteral("R");
    return esito;
}

QString luogoDelRecord(const RecordFisso &r)
{
    const QString luogo = r.Estrai(QStringLiteral("locazione_nuova"));
    // The comparison includes the trailing space: a zero followed by a blank is how the field
    // shows that no place was given.
    return luogo == u"0 " ? QString() : luogo;
}

void luogoENoteGruppo(ContestoRegola &ctx, RecordFisso &r)
{
    const RecordLettura &l = ctx.lettura;
    const QString nuovo = Tr(luogoDelRecord(r));
    const QString vecchio = MySql::Get_locazione_codificata(
        ctx.appaltoId, QString::number(l.Intero(QStringLiteral("locazione"))), QStringLiteral("<"));
    // The place is shipped only when it differs from the one on file; an unchanged place empties
    // the field.
    r.Inserisci(QStringLiteral("locazione_nuova"), !nuovo.isEmpty() && nuovo != vecchio ? nuovo : QString());
    // Reads the field again at each call and puts the new text ahead of it, so the serial, added
    // second, stands before the civic number.
    auto davanti = [&r](const QString &testo) {
        const QString nota = Tr(r.Estrai(QStringLiteral("nota")));
        r.Inserisci(QStringLiteral("nota"), nota.isEmpty() ? testo : testo + QLatin1Char(' ') + nota);
    };
    const QString civico = l[QStringLiteral("Civico_Nuovo")], matricola = l[QStringLiteral("matricola_nuova")];
    if (!Vuoto(civico) && civico != l[QStringLiteral("civico")])
        davanti("NEW CIV: " + civico);
    if (!Vuoto(matricola) && matricola != l[QStringLiteral("matricola")])
        davanti("NEW MATR: " + matricola);
}

// The place code and the accessibility in two characters, for installations outside the group.
QString luogoEAccesso(const QString &luogo, const QString &accesso)
{
    // One row per family of places: the codes between bars, then the text for accessibility A, for
    // any other value, and for none.
    struct Voce {
        const char *luoghi, *accessibile, *altro, *vuoto;
    };
    static const Voce voci[] = {{"|PO|", "PE", "PI", "P "},    {"|NI|AR|BA|CB|", "NE", "NI", "N "},
                                {"|SC|SS|", "S ", "S ", "S "}, {"|CA|", "C ", "C ", "C "},
                                {"|AB|BL|", "A ", "A ", "A "}, {"|GI|CO|", "PI", "PI", "PI"}};
    // No place code appears in two rows, so row order does not matter. "AR" with access N gives
    // "NI", "PO" with no access gives "P ", and an unlisted place gives an empty text.
    for (const Voce &v : voci)
        if (InElenco(QLatin1String(v.luoghi), luogo))
            return QLatin1String(accesso == u"A" ? v.accessibile : accesso.isEmpty() ? v.vuoto : v.altro);
    return {};
}

void luogoFuoriGruppo(const RecordLettura &l, RecordFisso &r)
{
    QString luogo = Tr(luogoDelRecord(r));
    QString accesso = l[QStringLiteral("ACC")];
    const QString nuova = l[QStringLiteral("acc_nuova")];
    // The location text is consulted only when a valid new accessibility was entered and the
    // record has no place code.
    if (InElenco(QStringLiteral("|A|N|P|"), nuova)) {
        accesso = nuova;
        if (luogo.isEmpty()) {
            const QString u = l[QStringLiteral("UBICAZIONE")];
            if (u == u"ABITAZIONE")
                luogo = QStringLiteral("AB");
            if (u == u"CANTINA")
                luogo = QStringLiteral("CA");
            if (u == u"SOTTOSCALA")
                luogo = QStringLiteral("SS");
            // These two search inside the text, while the three above need it to match exactly.
            // The tests are not exclusive, so the last match wins: a text naming both POZZETTO and
            // NICCHIA gives NI. "POZZETTO STRADALE" with access N becomes PO and ships as "PI".
            if (u.contains(u"POZZETTO"))
                luogo = QStringLiteral("PO");
            if (u.contains(u"NICCHIA"))
                luogo = QStringLiteral("NI");
        }
    }
    r.Inserisci(QStringLiteral("locazione_nuova"), luogoEAccesso(luogo, accesso));
}

void letture(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    // Must come before the outcome is worked out: in the outcome group this 12 turns a reading
    // into U. Reading and record are both set, since later steps use both.
    if (Vuoto(l[QStringLiteral("segn1")]) && l.Intero(QStringLiteral("Autolettura")) == 1) {
        l.Imposta(QStringLiteral("segn1"), QStringLiteral("12"));
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("12"));
    }
    r.Inserisci(QStringLiteral("NEW_nomefotografie"), nomiFoto(r, l));
    if (gruppoEsito()) {
        const QString esito = esitoGruppo(l);
        const QString civico = Tr(l[QStringLiteral("Civico_Nuovo")]);
        if (main_prg::Azienda.toUpper() == u"VUX" && !civico.isEmpty()) {
            r.Inserisci(QStringLiteral("civico_nuovo"), l[QStringLiteral("Civico_Nuovo")]);
            r.Inserisci(QStringLiteral("barrato_nuovo"), l[QStringLiteral("barrato_nuovo")]);
        }
        r.Inserisci(QStringLiteral("flag"), esito);
        if (gruppoLuoghi())
            luogoENoteGruppo(ctx, r);
    } else {
        luogoFuoriGruppo(l, r);
        // Besides returning the outcome, the call may blank the codes in the reading, so it cannot
        // be moved below the loop.
        r.Inserisci(QStringLiteral("flag"), esitoFuoriGruppo(l));
    }
    for (const char *c : {"segn1", "segn2", "segn3"}) {
        const QString v = l[QLatin1String(c)];
        // Zero and non-numeric codes ship as two spaces; the same text is stored in the reading,
        // so that both agree.
        const QString codice = Numerico(v) && Valore(v) != 0 ? Riempi(v, "N", 2) : Spazi(2);
        l.Imposta(QLatin1String(c), codice);
        r.Inserisci(QLatin1String(c), codice);
    }
    // VUX and the companies outside the groups finish here; coordinates and note are adjusted just
    // for the place group.
    if (!gruppoLuoghi())
        return;
    for (const char *c : {"latitudine", "longitudine"}) {
        const QString v = Riempi(ConPunto(l[QLatin1String(c)]), "SD", 20);
        l.Imposta(QLatin1String(c), v);
        r.Inserisci(QLatin1String(c), v);
    }
    QString nota = l[QStringLiteral("Nota")];
    if (!Vuoto(nota)) {
        const QString pulita = PuliziaCampoNote(nota);
        l.Imposta(QStringLiteral("Nota"), nota);
        r.Inserisci(QStringLiteral("nota"), pulita);
    }
}

// A class description without "G" and "DN", as a number when it is one.
QString classeSenzaLettere(QString classe)
{
    // "G4" becomes 4 and "DN40" becomes 40. A text that is still not a number once the letters are
    // gone is returned as it stands.
    classe.remove(QLatin1Char('G')).remove(QStringLiteral("DN"));
    return Numerico(classe) ? Fuzioni::NumeroInTesto(Valore(classe)) : classe;
}

void sostituzioni(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const auto a = AttivitaLettura(l.Intero(QStringLiteral("id")));
    // An answer the terminal did not send gives an empty value, so the field is emptied and does
    // not keep older content.
    for (const char *n : {"tipo_lunghezza", "matricola_radio", "tipo_valvola_valle", "diametro_valvola_valle",
                          "tipo_valvola_monte", "diametro_valvola_monte"})
        s.Set(QStringLiteral("NEW_") + QLatin1String(n), a.value(QLatin1String(n)));
    s.Set(QStringLiteral("classe"),
          classeSenzaLettere(MySql::TrascodificaCatalogo(
              QStringLiteral("classe"), QString::number(l.Intero(QStringLiteral("classe"))), QStringLiteral("<"),
              int(l.Intero(QStringLiteral("Appalto_id"))), QStringLiteral("DESCRIZIONE"))));
    s.Set(QStringLiteral("classe_nuova"), classeSenzaLettere(a.value(QStringLiteral("classe"))));
    // A blank first code means the replacement was done. Any code means it was not, and its
    // description then opens the note.
    if (Vuoto(l[QStringLiteral("segn1")])) {
        s.Set(QStringLiteral("NEW_esito_sostituzione"), QStringLiteral("EFFETTUATA SOSTITUZIONE INTEGRATA"));
        s.Set(QStringLiteral("NEW_causa_mancato_intervento"), QString());
    } else {
        s.Set(QStringLiteral("NEW_esito_sostituzione"), QStringLiteral("MANCATA INSTALLAZIONE"));
        s.Set(QStringLiteral("nota"), Fuzioni::GetDescrizioneSegnalazione(l[QStringLiteral("segn1")]) +
                                          QLatin1Char(' ') + Tr(l[QStringLiteral("Nota")]));
    }
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

void felsorbi(ContestoRegola &ctx)
{
    // The branch has to agree with the record's layout, as one side treats ctx.record as delimited
    // and the other as fixed-width.
    if (ctx.appalto.fornitura_tipo == u"Y")
        sostituzioni(ctx);
    else
        letture(ctx);
}

} // namespace

void RegistraFELSORBI(RegistroRegole &registro)
{
    // One key serves both contract types; the choice between them is made at run time in felsorbi.
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_FELSORBI"), felsorbi);
}

} // namespace esportazione::regole
