// PALBRUZIO and IVU (the note from the note codes and what was found on site), MIRBO_SOSTITUZIONI and
// GLUMO (terminal answers), DERUB, U7U and 7OKUR (meter replacements only): delimited records.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "startup/Caricamenti.h"

#include <QTime>

namespace esportazione::regole {

namespace {

// D(code), a blank and the reader's trimmed note.
QString descrizioneENota(const QString &codice, const RecordLettura &l)
{
    // The blank is added even when the note is empty, so the description then ends with it.
    return Fuzioni::GetDescrizioneSegnalazione(codice) + QLatin1Char(' ') + Tr(l[QStringLiteral("Nota")]);
}

// Both values are trimmed before comparing, and an empty or 0 new value counts as nothing found.
// Against an old 12, a new " 12" or "0" gives false and "14" gives true.
bool nuovoDiverso(const RecordLettura &l, const char *nuovo, const char *vecchio)
{
    const QString n = Tr(l[QLatin1String(nuovo)]);
    return n != Tr(l[QLatin1String(vecchio)]) && n != u"0" && !n.isEmpty();
}

// The note by what was found on site (codes 3.2, 3.1, 2.2 and, for PALBRUZIO, 2.3).
bool notaDaRilievo(const RecordLettura &l, RecordDelimitato &s, bool conIndirizzo)
{
    // The note is built from the reader's own text and replaces whatever s held. The result tells
    // the caller whether a note was written; ivu uses it to choose its next step, palbruzio does
    // not need it.
    const QString segn1 = l[QStringLiteral("segn1")], n = Tr(l[QStringLiteral("Nota")]);
    // The markers carry the opening bracket and the closing one is added when writing: code 3.2
    // with serial number 4711 and note "ok" gives "NEWMAT[4711] ok".
    const struct {
        const char *codice, *marcatore, *colonna;
    } rilievi[] = {{"3.2", "NEWMAT[", "matricola_nuova"},
                   {"3.1", "NEWCIFRE[", "cifre_nuove"},
                   {"2.2", "NEWCIVICO[", "Civico_Nuovo"}};
    for (const auto &r : rilievi)
        if (segn1 == QLatin1String(r.codice)) {
            s.Set(QStringLiteral("nota"), QLatin1String(r.marcatore) + l[QLatin1String(r.colonna)] + "] " + n);
            return true;
        }
    // ivu passes false, so for it code 2.3 is reported as not handled and goes on to its later
    // tests.
    if (!conIndirizzo || segn1 != u"2.3")
        return false;
    // The address is written first and the street number is then put in front of it by reading the
    // column back, which gives "NEWCIVICO[8] NEWINDIRIZZO[...] " and the reader's note.
    s.Set(QStringLiteral("nota"), "NEWINDIRIZZO[" + l[QStringLiteral("indirizzo_nuovo")] + "] " + n);
    if (nuovoDiverso(l, "Civico_Nuovo", "civico"))
        s.Set(QStringLiteral("nota"),
              "NEWCIVICO[" + l[QStringLiteral("Civico_Nuovo")] + "] " + Tr(s.Get(QStringLiteral("nota"))));
    return true;
}

// Shared by palbruzio and ivu. Code 0 fills two columns, the X of the card and the cause, because
// "0" is not an empty text. An empty code or digit count leaves its column as it was.
void cartolinaCausaCifre(const RecordLettura &l, RecordDelimitato &s)
{
    const QString segn1 = Tr(l[QStringLiteral("segn1")]), cifre = Tr(l[QStringLiteral("cifre_nuove")]);
    if (segn1 == u"0")
        s.Set(QStringLiteral("NEW_CARTOLINA"), QStringLiteral("X"));
    if (!segn1.isEmpty())
        s.Set(QStringLiteral("NEW_CAUSA"), segn1);
    if (!cifre.isEmpty())
        s.Set(QStringLiteral("cifre_nuove"), cifre);
}

// The note is built in steps that may each replace or extend the one before, so their order
// decides the result. The card, cause and access columns are separate and are filled after it.
void palbruzio(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString segn1 = l[QStringLiteral("segn1")], n = Tr(l[QStringLiteral("Nota")]);
    // The list uses commas, which is why the separator is passed as third argument. The comma on
    // both sides of each code lets it be matched whole.
    if (InElenco(QStringLiteral(",1.5,2.1,4.3,5.0,"), segn1, QStringLiteral(",")))
        s.Set(QStringLiteral("nota"), descrizioneENota(segn1, l));
    // Its codes differ from those in the list above, so it never overwrites the description just
    // written.
    notaDaRilievo(l, s, true);
    // These two cases apply without a reading and replace any note written so far. An accessible
    // meter with code 3.2 loses its NEWMAT text to the description here; the loop below puts it
    // back, provided the serial number really is a new one.
    const bool letta = !Vuoto(l[QStringLiteral("lettura")]);
    if (!letta && segn1 == u"0")
        s.Set(QStringLiteral("nota"), "Apposta Cartolina " + n);
    else if (!letta && Vuoto(l[QStringLiteral("acc_nuova")]) && l[QStringLiteral("ACC")] == u"A")
        s.Set(QStringLiteral("nota"), descrizioneENota(segn1, l));
    const QString cifre = Tr(l[QStringLiteral("cifre_nuove")]);
    // The marker used for searching has no bracket, so it recognises both "NEWCIVICO[" from
    // notaDaRilievo and "NEWCIVICO [" from this table, and the same finding is not written twice.
    const struct {
        const char *marcatore, *prefisso, *colonna;
        bool vale;
    } nuovi[] = {{"NEWCIVICO", "NEWCIVICO [", "Civico_Nuovo", nuovoDiverso(l, "Civico_Nuovo", "civico")},
                 {"NEWMAT", "NEWMAT[", "matricola_nuova", nuovoDiverso(l, "matricola_nuova", "matricola")},
                 {"NEWCIFRE", "NEWCIFRE[", "cifre_nuove", Numerico(cifre) && Valore(cifre) > 0}};
    // The note is read again at each turn because the turn before may have changed it. With all
    // three findings it starts with NEWCIFRE, then NEWMAT, then NEWCIVICO. Each addition cuts it
    // to 100 characters, and what is lost is the end of the older text.
    for (const auto &v : nuovi) {
        const QString nota = s.Get(QStringLiteral("nota"));
        if (v.vale && !nota.toUpper().contains(QLatin1String(v.marcatore)))
            s.Set(QStringLiteral("nota"),
                  Tr(Riempi(QLatin1String(v.prefisso) + l[QLatin1String(v.colonna)] + "] " + nota, "SD", 100)));
    }
    cartolinaCausaCifre(l, s);
    // A, N and P become the client's words; another letter empties the column, while no new access
    // leaves it alone.
    const QString acc = Tr(l[QStringLiteral("acc_nuova")]);
    if (!acc.isEmpty()) {
        static const Conversione parole[] = {{"A", "ACCSLEGG"}, {"N", "NONACCLEGG"}, {"P", "PARZLEGG"}};
        s.Set(QStringLiteral("acc_nuova"), Converti(parole, acc, QString()));
    }
    s.Ricomponi();
}

void ivu(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString segn1 = l[QStringLiteral("segn1")];
    const bool letta = !Vuoto(l[QStringLiteral("lettura")]);
    // The note is rewritten when there is no reading; otherwise the layout's one stays. Unlike
    // palbruzio, this is a chain in which the first matching case ends the choice.
    if (!letta) {
        // notaDaRilievo is called inside the second condition for its effect: it writes the note
        // and returns true. That makes the condition false and the chain moves on to the third, so
        // 3.2, 3.1 and 2.2 are excluded there by the list. Without that, the description would
        // overwrite the note just written.
        if (InElenco(QStringLiteral(",1.5,2.1,4.3,5.0,"), segn1, QStringLiteral(",")))
            s.Set(QStringLiteral("nota"), descrizioneENota(segn1, l));
        else if (!notaDaRilievo(l, s, false) && segn1 == u"0")
            s.Set(QStringLiteral("nota"), "Apposta Cartolina " + Tr(l[QStringLiteral("Nota")]));
        else if (!InElenco(QStringLiteral("|3.2|3.1|2.2|0|"), segn1) && Vuoto(l[QStringLiteral("acc_nuova")]) &&
                 l[QStringLiteral("ACC")] == u"A")
            s.Set(QStringLiteral("nota"), descrizioneENota(segn1, l));
    }
    if (nuovoDiverso(l, "Civico_Nuovo", "civico")) {
        // the note keeps its length: the prefix pushes its last characters out
        const QString nota = s.Get(QStringLiteral("nota"));
        // In a note of 20 characters, new number 7 adds the 12 characters of "NEW CIV [7] " and
        // leaves 8 of the old text. An empty note has length zero and stays empty.
        s.Set(QStringLiteral("nota"),
              nota.isEmpty()
                  ? nota
                  : Riempi("NEW CIV [" + l[QStringLiteral("Civico_Nuovo")] + "] " + nota, "SD", int(nota.size())));
    }
    cartolinaCausaCifre(l, s);
    const QString eseguita = Tr(l[QStringLiteral("Lettura_Eseguita")]);
    // Only E and N are passed on as they are. For anything else the value follows from the
    // reading: E if there is one, N if not.
    s.Set(QStringLiteral("NEW_LETTURA_ESEGUITA"),
          eseguita == u"E" || eseguita == u"N" ? eseguita : (letta ? QStringLiteral("E") : QStringLiteral("N")));
    const QString acc = Tr(l[QStringLiteral("acc_nuova")]);
    // The access is converted only when it differs from the known one, whereas palbruzio converts
    // any that is filled in. The codes are digits here: A is 2, N is 1, P is 3.
    if (!acc.isEmpty() && acc != Tr(l[QStringLiteral("ACC")])) {
        static const Conversione codici[] = {{"A", "2"}, {"N", "1"}, {"P", "3"}};
        s.Set(QStringLiteral("acc_nuova"), Converti(codici, acc, QString()));
    }
    s.Ricomponi();
}

void mirboSostituzioni(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // The terminal's answers are looked up by the id of the reading, not by anything in the
    // record.
    const auto attivita = AttivitaLettura(l.Intero(QStringLiteral("id")));
    s.Set(QStringLiteral("New_codice_presa"), attivita.value(QStringLiteral("codice_presa")));
    // Car counts from 1, so this is the 65th character of extra.
    s.Set(QStringLiteral("NEW_tipo_intervento"), Car(l[QStringLiteral("extra")], 65, 1));
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

// Gate for derub, u7u and okur7: with any other periodicita they return before opening the record,
// which stays as the layout made it.
bool sostituzione(const RecordLettura &l)
{
    return l[QStringLiteral("periodicita")] == u"Y";
}

void derub(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    if (!sostituzione(l))
        return;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString segn1 = l[QStringLiteral("segn1")];
    s.Set(QStringLiteral("NEW_SEGNALAZIONE"), segn1.isEmpty() ? QString() : Fuzioni::GetDescrizioneSegnalazione(segn1));
    // The reader's name from the readers loaded at start-up.
    const qint64 terminale = l.Intero(QStringLiteral("terminale"));
    // The terminal number is the index into the table. Zero, negative numbers and those from the
    // table's size upwards give an empty name: with 10 entries, 1 to 9 are accepted. The size is
    // cast to a signed type so that the comparison is between like values.
    s.Set(QStringLiteral("NEW_TECNICO"), terminale > 0 && terminale < qint64(caricamenti::TabellaLetturisti.size())
                                             ? caricamenti::TabellaLetturisti[size_t(terminale)].nome
                                             : QString());
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

void glumo(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // The description takes the place of the code in the same column. The code is read from l, so
    // the replacement does not affect it.
    s.Set(QStringLiteral("segn1"), Fuzioni::GetDescrizioneSegnalazione(l[QStringLiteral("segn1")]));
    s.Set(QStringLiteral("NEW_sigillo"),
          AttivitaLettura(l.Intero(QStringLiteral("id"))).value(QStringLiteral("sigillo")));
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

// Minutes of a "hh:mm" text; none when it is not a time.
std::optional<int> minuti(const QString &ora)
{
    // left(5) drops the seconds, so "08:15:30" is read as 08:15 and gives 495 minutes. An empty
    // text or an impossible time such as 08:75 gives no value.
    const QTime t = QTime::fromString(ora.left(5), QStringLiteral("hh:mm"));
    if (!t.isValid())
        return std::nullopt;
    return t.hour() * 60 + t.minute();
}

void u7u(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    if (!sostituzione(l))
        return;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString fine = l[QStringLiteral("data_fine")], fascia = l[QStringLiteral("fascia_oraria")];
    // data_fine is taken with the year first and turned round to match data_lettura: 2024-03-05
    // becomes 05/03/2024. The two dates are compared as text, so the form has to be identical.
    const QString giorno = Car(fine, 9, 2) + QLatin1Char('/') + Car(fine, 6, 2) + QLatin1Char('/') + Car(fine, 1, 4);
    // The slot has its start in characters 1 to 4 and its end in 6 to 9, with one separator
    // between: "0800-1200" gives 480 and 720.
    const auto inizio = minuti(Car(fascia, 1, 2) + QLatin1Char(':') + Car(fascia, 3, 2));
    const auto termine = minuti(Car(fascia, 6, 2) + QLatin1Char(':') + Car(fascia, 8, 2));
    const auto ora = minuti(l[QStringLiteral("ora_lettura")]);
    // Both ends of the slot count as on time, so 12:00 is still within 0800-1200. The three
    // optional values are tested before being dereferenced; keep that order.
    const bool rispettato =
        l[QStringLiteral("data_lettura")] == giorno && inizio && termine && ora && *inizio <= *ora && *termine >= *ora;
    // A slot or an hour that cannot be read is reported, because the "no" written below would
    // otherwise look like a real delay. An empty slot is not reported and simply gives "no".
    if ((!inizio || !termine || !ora) && !Vuoto(fascia))
        ValoreNonUsabile(ctx, QStringLiteral("NEW_rispetto_orario"), fascia + " / " + l[QStringLiteral("ora_lettura")]);
    s.Set(QStringLiteral("NEW_rispetto_orario"), rispettato ? QStringLiteral("si") : QStringLiteral("no"));
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

void okur7(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    if (!sostituzione(l))
        return;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // Loaded once and used for all the answer columns below.
    const auto a = AttivitaLettura(l.Intero(QStringLiteral("id")));
    // The replacement counts as done when a new serial number was entered; neither the reading nor
    // the note code has a say.
    s.Set(QStringLiteral("New_esito"),
          l[QStringLiteral("matricola_nuova")].isEmpty() ? QStringLiteral("non evaso") : QStringLiteral("evaso"));
    const QString segn1 = l[QStringLiteral("segn1")];
    if (!segn1.isEmpty())
        s.Set(QStringLiteral("NEW_tipo_competenza"), Fuzioni::GetDescrizioneSegnalazione(segn1));
    // The answers are written without a test, so an empty one empties its column. The note code
    // and the location are written when present, and otherwise leave the column as it was.
    s.Set(QStringLiteral("NEW_accessibilita_tecnica"), a.value(QStringLiteral("accessibilita_tecnica")));
    s.Set(QStringLiteral("NEW_installazione"), a.value(QStringLiteral("installazione")));
    // Zero or less means that no new location was chosen. The coding is asked for with the
    // contract's id, as it is looked up per contract.
    const qint64 luogo = l.Intero(QStringLiteral("locazione_nuova"));
    if (luogo > 0)
        s.Set(QStringLiteral("NEW_locazione_nuova"),
              MySql::Get_locazione_codificata(ctx.appaltoId, QString::number(luogo), QStringLiteral("<")));
    s.Set(QStringLiteral("classe_nuova"), a.value(QStringLiteral("classe")));
    s.Set(QStringLiteral("NEW_mensola"), a.value(QStringLiteral("mensola")));
    s.Set(QStringLiteral("NEW_adattatore"), a.value(QStringLiteral("adattatore")));
    s.Set(QStringLiteral("NEW_dissassatore"), a.value(QStringLiteral("dissassatore")));
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

} // namespace

void RegistraDelimitati_Note_e_Sostituzioni(RegistroRegole &registro)
{
    // Each name leads to one function above. The test on the kind of row is made inside the
    // functions, so a rule may be run on rows it then leaves unchanged.
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_PALBRUZIO"), palbruzio);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_IVU"), ivu);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_MIRBO_SOSTITUZIONI"), mirboSostituzioni);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_DERUB"), derub);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_GLUMO"), glumo);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_U7U"), u7u);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_7OKUR"), okur7);
}

} // namespace esportazione::regole
