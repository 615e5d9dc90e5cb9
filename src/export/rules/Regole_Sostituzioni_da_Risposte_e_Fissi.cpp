// WEJ and TUZMA_RETI/TUZMA_RETI_2023 meter replacements (terminal answers), MIRBO_2019 (delimited);
// XEV, DELSUR/CUPSA_VIMBROSCA/GRAVELSIO, VENDRUSA and FERD_GAS (fixed width).

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Date.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"

#include <cmath>

namespace esportazione::regole {

namespace {

// Each rule rewrites the line held in ctx.record, taking its values from the reading and, for two
// of them, from the answers stored by the terminal. Delimited rules set fields by name on a
// RecordDelimitato and finish with Ricomponi, while fixed-width ones insert text at the named
// fields of a RecordFisso. Rules can leave early: the two replacement rules skip readings of
// another periodicity, and vendrusa stops at a value it cannot compute with. The registration
// function at the end ties each rule to the key it is called by.
struct Risposta {
    const char *attivita, *campo;
};

// Every answer written, empty when the terminal stored none.
template <size_t N> void scriviRisposte(const RecordLettura &l, RecordDelimitato &s, const Risposta (&risposte)[N])
{
    const auto a = AttivitaLettura(l.Intero(QStringLiteral("id")));
    for (const Risposta &r : risposte)
        s.Set(QLatin1String(r.campo), a.value(QLatin1String(r.attivita)));
}

QString nomeLetturista(const RecordLettura &l)
{
    // The terminal number is used directly as an index into the table. Zero, negative and too
    // large numbers give an empty name: with 50 entries, 1 to 49 are accepted. The size is
    // compared as a signed number so that a negative terminal does not wrap round.
    const qint64 terminale = l.Intero(QStringLiteral("terminale"));
    return terminale > 0 && terminale < qint64(caricamenti::TabellaLetturisti.size())
               ? caricamenti::TabellaLetturisti[size_t(terminale)].nome
               : QString();
}

void wej(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    // Any other periodicity leaves the record exactly as it arrived, without even rejoining it.
    if (l[QStringLiteral("periodicita")] != u"Y")
        return;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // The appointment is queried only while data_fine is blank; otherwise this rule does not touch
    // NEW_data_pianificazione.
    if (Vuoto(l[QStringLiteral("data_fine")])) {
        const MySql::Recordset rs =
            LeggiPerRecord(1, QStringLiteral("select data_ora_appuntamento from letture where id=?"),
                           {l.Intero(QStringLiteral("id"))}, QStringLiteral("appuntamento WEJ"));
        if (!rs.Eof()) {
            // The first ten characters are cut by position, so the text must start with year,
            // month and day: "2023-05-09 08:30:00" becomes "09/05/2023". An empty appointment
            // leaves the field alone.
            const QString giorno = rs.Txt(QStringLiteral("data_ora_appuntamento")).left(10);
            if (!giorno.isEmpty())
                s.Set(QStringLiteral("NEW_data_pianificazione"),
                      giorno.mid(8, 2) + QLatin1Char('/') + giorno.mid(5, 2) + QLatin1Char('/') + giorno.left(4));
        }
    }
    s.Set(QStringLiteral("NEW_data_esecuzione"), l[QStringLiteral("data_lettura")]);
    // Only the exact text "OK" counts as success. An empty code therefore also gives "NON OK", and
    // the detail is then looked up from the trimmed code.
    const QString segn1 = l[QStringLiteral("segn1")];
    s.Set(QStringLiteral("NEW_esito"), segn1 == u"OK" ? QStringLiteral("OK") : QStringLiteral("NON OK"));
    s.Set(QStringLiteral("NEW_dettaglio_esito"),
          segn1 == u"OK" ? QString() : Fuzioni::GetDescrizioneSegnalazione(Tr(segn1)));
    s.Set(QStringLiteral("NEW_operatore"), nomeLetturista(l));
    static const Risposta risposte[] = {{"matricola_radio", "NEW_matricola_radio"},
                                        {"matricola_nuova", "NEW_matricola_contatore"},
                                        {"tipo_intervento", "NEW_tipo_intervento"},
                                        {"ripasso", "NEW_ripasso"},
                                        {"intervento", "NEW_intervento"}};
    scriviRisposte(l, s, risposte);
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

void tuzmaSostituzioni(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    if (l[QStringLiteral("periodicita")] != u"Y")
        return;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // The new serial comes from the terminal's answer here, not from the reading's own
    // matricola_nuova.
    static const Risposta risposte[] = {{"matricola_nuova", "NEW_matricola_nuovo_contatore"},
                                        {"tipo_intervento", "NEW_tipologia_intervento"},
                                        {"tipo_sostituzione", "NEW_menu_intervento"}};
    scriviRisposte(l, s, risposte);
    s.Set(QStringLiteral("NEW_data_lettura"), l[QStringLiteral("data_lettura")]);
    s.Set(QStringLiteral("NEW_ora_lettura"), l[QStringLiteral("ora_lettura")]);
    s.Set(QStringLiteral("NEW_segn1"), l[QStringLiteral("segn1")]);
    s.Set(QStringLiteral("NEW_nota"), l[QStringLiteral("Nota")]);
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

// Besides the record, this rule changes the reading itself: Nota and lettura are overwritten, and
// whatever reads ctx.lettura afterwards sees the new texts.
void xev(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    QString nota = l[QStringLiteral("Nota")];
    // The flag starts as F and is overwritten with T only when a numeric digit count was entered.
    r.Inserisci(QStringLiteral("NEW_FLAG_CIFRE"), QStringLiteral("F"));
    const QString cifre = l[QStringLiteral("cifre_nuove")];
    if (Numerico(cifre)) {
        r.Inserisci(QStringLiteral("NEW_FLAG_CIFRE"), QStringLiteral("T"));
        nota += " - Cifre esatte: " + cifre;
    }
    const QString matricola = l[QStringLiteral("matricola_nuova")];
    // Both serials are trimmed before comparing, so a difference in outer spaces alone adds
    // nothing to the note.
    if (!Vuoto(matricola) && Tr(matricola) != Tr(l[QStringLiteral("matricola")]))
        nota += " - Matricola esatta n.: " + matricola;
    if (!l[QStringLiteral("Civico_Nuovo")].isEmpty())
        nota += " - Civico esatto: " + l[QStringLiteral("Civico_Nuovo")];
    l.Imposta(QStringLiteral("Nota"), nota);
    r.Inserisci(QStringLiteral("nota"), Riempi(nota, "SD", 40));
    // A copy is taken before lettura is overwritten further down; the tests that follow need the
    // value as it was read.
    const QString lettura = l[QStringLiteral("lettura")];
    if (l[QStringLiteral("flag")] != u"L" && Numerico(lettura))
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("L"));
    const QString consumo = l[QStringLiteral("consumo")];
    if (Numerico(consumo)) {
        if (Valore(consumo) >= 0) {
            r.Inserisci(QStringLiteral("NEW_SEGNO_CONSUMO"), QStringLiteral("+"));
        } else {
            r.Inserisci(QStringLiteral("NEW_SEGNO_CONSUMO"), QStringLiteral("-"));
            // The sign has its own field, so the minus becomes a zero before padding: "-12" turns
            // into "012" and is then filled to seven characters.
            r.Inserisci(QStringLiteral("consumo"),
                        Riempi(QString(consumo).replace(QLatin1Char('-'), QLatin1Char('0')), "N", 7));
        }
    }
    // Seven characters plus ".00" make ten, the same width as the blanks written when the reading
    // is not numeric.
    const QString scritta = Numerico(lettura) ? Riempi(lettura, "N", 7) + ".00" : Spazi(10);
    l.Imposta(QStringLiteral("lettura"), scritta);
    r.Inserisci(QStringLiteral("lettura"), scritta);
    r.Inserisci(QStringLiteral("NEW_FLAG_NOTE"), QStringLiteral("F"));
    // Without new notes the flag stays F and the separate field "note" is blanked; "nota", filled
    // above, is not affected.
    if (!Vuoto(l[QStringLiteral("note_nuove")]))
        r.Inserisci(QStringLiteral("NEW_FLAG_NOTE"), QStringLiteral("T"));
    else
        r.Inserisci(QStringLiteral("note"), Spazi(60));
}

void delsur(ContestoRegola &ctx)
{
    RecordFisso r(ctx.record, ctx.tracciato);
    // Only the last two digits are kept, with a leading zero when needed: 7 gives "07" and 123
    // gives "23".
    r.Inserisci(QStringLiteral("NEW_terminale"),
                Riempi(("00" + QString::number(ctx.lettura.Intero(QStringLiteral("terminale")))).right(2), "SD", 5));
}

// Days between two stored dates; none when either is not a date.
std::optional<qint64> giorni(const QString &da, const QString &a)
{
    const QDate d1 = Fuzioni::ValoreData(da), d2 = Fuzioni::ValoreData(a);
    if (!d1.isValid() || !d2.isValid())
        return std::nullopt;
    // The count is signed: 1 May to 31 May is 30, and it turns negative when the first date is the
    // later one.
    return d1.daysTo(d2);
}

// Works out two consumptions, the difference between the readings and the daily average times the
// days elapsed, then picks by code which one goes in NEW_consumo_a. On an unusable value it
// reports the field and returns, so the fields after that point are not inserted.
void vendrusa(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString lettura = l[QStringLiteral("lettura")], segn1 = l[QStringLiteral("segn1")];
    // Slashes and colons are dropped and the seconds cut: 09/05/2023 at 08:30:15 becomes
    // "090520230830".
    r.Inserisci(QStringLiteral("NEW_DataOraLettura"),
                QString(l[QStringLiteral("data_lettura")]).remove(QLatin1Char('/')) +
                    QString(l[QStringLiteral("ora_lettura")]).remove(QLatin1Char(':')).left(4));
    r.Inserisci(QStringLiteral("lettura"), lettura.isEmpty() ? Spazi(10) : Riempi(lettura, "SS", 6) + ".000");
    // A code is split in two: "501" gives type "05" and code "01". Without a code, the pair
    // depends only on whether a reading exists.
    if (segn1 != u"0" && !segn1.isEmpty()) {
        r.Inserisci(QStringLiteral("NEW_TipoAnomaliaAttuale"), "0" + segn1.left(1));
        r.Inserisci(QStringLiteral("NEW_segn1"), segn1.right(2));
    } else {
        r.Inserisci(QStringLiteral("NEW_TipoAnomaliaAttuale"),
                    lettura.isEmpty() ? QStringLiteral("00") : QStringLiteral("02"));
        r.Inserisci(QStringLiteral("NEW_segn1"), lettura.isEmpty() ? QStringLiteral("00") : QStringLiteral("01"));
    }
    const QString precedente = l[QStringLiteral("lettura_precedente_ente")];
    // The difference stays zero when either reading is empty; that is accepted, while text that is
    // not a number ends the rule.
    double reale = 0;
    if (!precedente.isEmpty() && !lettura.isEmpty()) {
        if (!Numerico(precedente) || !Numerico(lettura)) {
            ValoreNonUsabile(ctx, QStringLiteral("NEW_consumo_r"), Numerico(lettura) ? precedente : lettura);
            return;
        }
        reale = std::nearbyint(Valore(lettura) - Valore(precedente));
        // A negative difference counts as a meter that passed its maximum only under code 501.
        // With 5 digits, previous 99990 and current 12, it is 12 + (99999 - 99990) + 1 = 22. Under
        // other codes it becomes 0.
        if (reale < 0)
            reale = segn1 == u"501"
                        ? Valore(lettura) +
                              (std::pow(10.0, Valore(l[QStringLiteral("CIFRE")])) - 1 - Valore(precedente)) + 1
                        : 0;
    }
    const double perGiorno = Valore(ConVirgola(l[QStringLiteral("consumo_gg")]));
    double stimato = 0;
    // The dates matter only when there is a daily average, so a missing previous date does not
    // stop a record whose average is zero.
    if (perGiorno != 0) {
        const auto g = giorni(l[QStringLiteral("data_lettura_precedente_ente")], l[QStringLiteral("data_lettura")]);
        if (!g) {
            ValoreNonUsabile(ctx, QStringLiteral("NEW_consumo_a"), l[QStringLiteral("data_lettura_precedente_ente")]);
            return;
        }
        // With 30 days at 1.5 a day the estimate is 45.
        stimato = std::nearbyint(double(*g) * perGiorno);
    }
    static const Conversione tipi[] = {{"602", "3"}, {"402", "3"}, {"502", "3"}, {"504", "3"},
                                       {"102", "3"}, {"503", "2"}, {"105", "2"}, {"101", "1"}};
    r.Inserisci(QStringLiteral("NEW_tipo_lec"), Converti(tipi, segn1, QStringLiteral("0")));
    // The cast drops any fraction, so the three decimals written are zeros.
    auto consumoTesto = [](double v) { return Riempi(QString::number(qint64(v)), "N", 6) + ".000"; };
    r.Inserisci(QStringLiteral("NEW_consumo_r"), consumoTesto(reale));
    // The listed codes take the estimate; the others, 503 and 105 included, repeat the real
    // difference.
    r.Inserisci(QStringLiteral("NEW_consumo_a"),
                consumoTesto(InElenco(QStringLiteral("|602|101|402|502|504|102|"), segn1) ? stimato : reale));
    r.Inserisci(QStringLiteral("NEW_marca"), QStringLiteral("0"));
}

void mirbo2019(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // The old serial and access code stand in only where no new one was entered; an old access
    // code with no translation gives an empty field.
    if (l[QStringLiteral("matricola_nuova")].isEmpty())
        s.Set(QStringLiteral("matricola_nuova"), Tr(l[QStringLiteral("matricola")]));
    if (l[QStringLiteral("acc_nuova")].isEmpty())
        s.Set(QStringLiteral("acc_nuova"), CodiceAccesso(l[QStringLiteral("ACC")], AccessoCifra).value_or(QString()));
    s.Set(QStringLiteral("NEW_lettodacartolina"),
          l[QStringLiteral("segn1")] == u"08" ? QStringLiteral("X") : QString());
    s.Ricomponi();
}

void ferdGas(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString acc = Tr(l[QStringLiteral("acc_nuova")]), vecchia = l[QStringLiteral("ACC")];
    // The old code is used only when no new one exists: A becomes 0 and N becomes 1. New codes
    // other than P are left as the record has them.
    if (acc.isEmpty() && (vecchia == u"A" || vecchia == u"N"))
        r.Inserisci(QStringLiteral("acc_nuova"), vecchia == u"A" ? QStringLiteral("0") : QStringLiteral("1"));
    if (acc == u"P")
        r.Inserisci(QStringLiteral("acc_nuova"), QStringLiteral("1"));
    const QString segn1 = Tr(l[QStringLiteral("segn1")]);
    // Blank and "0" give "00", "09" gives "03", and any other code becomes "NL".
    r.Inserisci(QStringLiteral("segn1"), segn1.isEmpty() || segn1 == u"0" ? QStringLiteral("00")
                                         : segn1 == u"09"                 ? QStringLiteral("03")
                                                                          : QStringLiteral("NL"));
}

} // namespace

// The rules have internal linkage, so these keys are the only way to reach them from outside;
// changing a key's text detaches its rule.
void RegistraSostituzioni_da_Risposte_e_Fissi(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_WEJ"), wej);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_TUZMA_RETI_SOSTITUZIONI"), tuzmaSostituzioni);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_XEV"), xev);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_DELSUR"), delsur);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_VENDRUSA"), vendrusa);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_MIRBO_2019"), mirbo2019);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_FERD_GAS"), ferdGas);
}

} // namespace esportazione::regole
