// COLLINE_TARPELLE (fixed width, 909 characters), PRUL (the service record, by blocks of the
// client's own record) with its migration line in the second file, and AS PIMBERA (delimited).

#include "export/Smistamento.h"
#include "export/rules/Record_Servizio.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "export/xml/Xml_Risultati.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Log.h"

#include <cmath>

namespace esportazione::regole {

namespace {

// ---- COLLINE_TARPELLE ------------------------------------------------------------------------

void flagColline(const RecordLettura &l, RecordFisso &r)
{
    // The test is on the reading's own flag, while both results go into the record. A letter
    // outside A, B, N, I, G and L matches no branch and leaves segn1 and flag of the record
    // untouched.
    const QString flag = l[QStringLiteral("flag")];
    if (flag == u"A") {
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("06"));
        r.Inserisci(QStringLiteral("flag"), QStringLiteral("A"));
    } else if (flag == u"B") {
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("28"));
        r.Inserisci(QStringLiteral("flag"), QStringLiteral("B"));
    } else if (flag == u"N") {
        // An N is judged against the minimum: LetMin 120 with a reading of 100 becomes B with 28,
        // the same pair as a plain B. A reading equal to or above the minimum, or a LetMin that is
        // not numeric, gives L and leaves segn1 alone.
        const QString minimo = l[QStringLiteral("LetMin")];
        if (Numerico(minimo) && Valore(minimo) > Valore(l[QStringLiteral("lettura")])) {
            r.Inserisci(QStringLiteral("flag"), QStringLiteral("B"));
            r.Inserisci(QStringLiteral("segn1"), QStringLiteral("28"));
        } else {
            r.Inserisci(QStringLiteral("flag"), QStringLiteral("L"));
        }
    } else if (flag == u"I" || flag == u"G") {
        r.Inserisci(QStringLiteral("flag"), flag);
    } else if (flag == u"L") {
        // L stands only with a reading behind it; a blank one turns it into R.
        r.Inserisci(QStringLiteral("flag"), Vuoto(l[QStringLiteral("lettura")]) ? QStringLiteral("R") : flag);
    }
}

// Works in three passes: fields that depend on one column, values for the height and the
// appointment gathered in local strings, then the record brought to its length and the gathered
// values written. r writes straight into ctx.record, so there is no closing call as in the
// delimited rules.
void colline(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    flagColline(l, r);
    static const Conversione forniture[] = {{"A", "H2o"}, {"G", "Gas"}};
    // The empty default marks a code outside the table, and the field then keeps what it had.
    const QString fornitura = Converti(forniture, l[QStringLiteral("fornitura")], QString());
    if (!fornitura.isEmpty())
        r.Inserisci(QStringLiteral("fornitura"), fornitura);
    // Must follow flagColline, because P replaces whatever flag was set there. The code is read
    // from the reading, so a 06 or 28 just put into the record has no bearing on this test.
    if (Tr(l[QStringLiteral("segn1")]) == u"02") {
        r.Inserisci(QStringLiteral("flag"), QStringLiteral("P"));
        r.Inserisci(QStringLiteral("NEW_rilascio_cartolina"), QStringLiteral("C"));
    }
    const QString acc = l[QStringLiteral("acc_nuova")];
    // Written only when a new value exists and differs from ACC. A changed value outside the table
    // goes out as one blank.
    if (!acc.isEmpty() && acc != l[QStringLiteral("ACC")]) {
        static const Conversione codici[] = {{"N", "1"}, {"A", "2"}, {"P", "3"}};
        r.Inserisci(QStringLiteral("acc_nuova"), Converti(codici, acc, Spazi(1)));
    }
    const QString quota = l[QStringLiteral("altitudine")];
    // Three outcomes have to stay apart: a blank column gives an empty string and so overwrites
    // the field, a number gives its two-decimal form, and anything else is reported and leaves the
    // optional without a value, so that the field is not touched further down.
    std::optional<QString> altezza;
    if (Vuoto(quota))
        altezza = QString();
    else if (Numerico(quota))
        altezza = FormatoDueDecimali(Valore(quota));
    else
        ValoreNonUsabile(ctx, QStringLiteral("altitudine"), quota);
    // These stay empty unless both the time band and the planned day are present; the inserts at
    // the end rely on that.
    QString invio, fine, inizioFascia, fineFascia;
    const QString fascia = l[QStringLiteral("fascia_oraria")], dataFine = l[QStringLiteral("data_fine")];
    if (!fascia.isEmpty() && !dataFine.isEmpty()) {
        // Car counts from 1, so the first ten characters are taken as day, month and year:
        // 25/03/2022 becomes 2022-03-25. Text that is not a date becomes ten blanks.
        const QString esito = l[QStringLiteral("esito_contatto")].left(10);
        invio = EData(esito)
                    ? Car(esito, 7, 4) + QLatin1Char('-') + Car(esito, 4, 2) + QLatin1Char('-') + Car(esito, 1, 2)
                    : Spazi(10);
        r.Inserisci(QStringLiteral("NEW_data_invio_comunicazione"), invio);
        fine = dataFine;
        // The length tells the two spellings of the band apart. "0830-1030" is longer than 5 and
        // gives 0830 and 1030; "08-10" holds hours only and gives 0800 and 1000.
        if (Tr(fascia).size() > 5) {
            inizioFascia = fascia.left(4);
            fineFascia = Car(fascia, 6, 4);
        } else {
            inizioFascia = fascia.left(2) + QStringLiteral("00");
            fineFascia = Car(fascia, 4, 2) + QStringLiteral("00");
        }
    }
    if (altezza)
        r.Inserisci(QStringLiteral("altitudine"), Riempi(*altezza, "SD", 8));
    ctx.record = ctx.record.leftJustified(909, QLatin1Char(' '), true); // cut or filled, never trimmed
    // These four inserts run for every reading, so without an appointment the empty strings
    // replace whatever the record carried in those fields.
    r.Inserisci(QStringLiteral("NEW_data_invio_comunicazione"), Riempi(invio, "SD", 10));
    r.Inserisci(QStringLiteral("data_fine"), Riempi(fine, "SD", 10));
    r.Inserisci(QStringLiteral("NEW_fascia_ora_inizio"), Riempi(inizioFascia, "SD", 4));
    r.Inserisci(QStringLiteral("NEW_fascia_ora_fine"), Riempi(fineFascia, "SD", 4));
}

// ---- PRUL: the client's record -------------------------------------------------------------

// ---- PRUL: the migration line of the second file ---------------------------------------------

// The migration format's code of a note code; empty for a code it lacks.
QString ConvertiSegnalazionePRUL(const QString &codice, const QString &cifreNuove)
{
    // Several codes share a target, so the table cannot be read backwards: U, 7 and 9 give 11, and
    // Z, 5 and 6 give 06. H and M map to themselves, and not being numeric they end as 00 in
    // RigaMigrazionePrul.
    static const Conversione tabella[] = {{"P", "01"}, {"G", "02"}, {"R", "03"}, {"I", "04"}, {"T", "05"}, {"C", "31"},
                                          {"E", "08"}, {"V", "09"}, {"F", "10"}, {"U", "11"}, {"L", "12"}, {"S", "16"},
                                          {"Z", "06"}, {"5", "06"}, {"6", "06"}, {"7", "11"}, {"D", "15"}, {"9", "11"},
                                          {"B", "01"}, {"H", "H"},  {"M", "M"},  {"#", "14"}};
    const QString c = Tr(codice);
    // Code 3 depends on the new number of digits: with 5 digits it becomes 25. A count outside 3
    // to 7 gives an empty string.
    if (c == u"3") {
        static const Conversione cifre[] = {{"3", "23"}, {"4", "24"}, {"5", "25"}, {"6", "26"}, {"7", "27"}};
        return Converti(cifre, Tr(cifreNuove), QString());
    }
    return Converti(tabella, c, QString());
}

// The outcome code and the three note codes as the line carries them.
QString esitoMigrazione(const RecordLettura &l, QStringList &codici)
{
    static const Conversione flags[] = {{"G", "G"}, {"A", "X"}, {"B", "B"}};
    // The presence of a reading steers the whole choice: it picks the default for a flag outside
    // the table, L with a reading and N without, and decides which of the later corrections can
    // apply.
    const bool letta = !Vuoto(l[QStringLiteral("lettura")]);
    QString base = Converti(flags, l[QStringLiteral("flag")], letta ? QStringLiteral("L") : QStringLiteral("N"));
    // codici belongs to the caller and is changed here on purpose of the result: a 2 in the first
    // or second place without a reading gives outcome P and blanks all three codes, so the line
    // later carries 000000 for them.
    if (!letta && (codici[0] == u"2" || codici[1] == u"2")) {
        codici = {Spazi(2), Spazi(2), Spazi(2)};
        base = QStringLiteral("P");
    }
    QString esito = base;
    // With a reading, a note code outranks the flag, and S outranks L: codes L and S together give
    // L, code L alone gives U.
    if (letta && codici.contains(QStringLiteral("S")))
        esito = QStringLiteral("L");
    else if (letta && codici.contains(QStringLiteral("L")))
        esito = QStringLiteral("U");
    const bool conCodice =
        std::any_of(codici.cbegin(), codici.cend(), [](const QString &c) { return !Vuoto(c) && Tr(c) != u"0"; });
    // Only a plain missing reading is raised to R. An unlisted flag, no reading and code P give N
    // first and then R, while G, X, B and P from the steps above stand.
    if (!letta && (esito == u"L" || esito == u"N") && conCodice)
        esito = QStringLiteral("R");
    return esito;
}

// Builds the note from back to front, since each addition goes before the text already there. Note
// "cane", new number 12 and new serial 998 give "NEW MATR: 998 NEW CIV: 12 cane" before
// PuliziaCampoNote. A new value counts only when it is filled and differs from the current one.
QString notaMigrazione(const RecordLettura &l)
{
    QString nota = Tr(l[QStringLiteral("Nota")]);
    auto davanti = [&nota](const QString &testo) { nota = Vuoto(nota) ? testo : testo + QLatin1Char(' ') + Tr(nota); };
    const QString civico = l[QStringLiteral("Civico_Nuovo")], matricola = l[QStringLiteral("matricola_nuova")];
    if (!Vuoto(civico) && civico != l[QStringLiteral("civico")])
        davanti("NEW CIV: " + civico);
    if (!Vuoto(matricola) && matricola != l[QStringLiteral("matricola")])
        davanti("NEW MATR: " + matricola);
    return Vuoto(nota) ? nota : PuliziaCampoNote(nota);
}

QString luogoMigrazione(const RecordLettura &l)
{
    const qint64 nuova = l.Intero(QStringLiteral("locazione_nuova"));
    // Zero means no new place and goes out as a blank field, not as the digit 0. A place equal to
    // the current one is returned as its number, before the table is consulted.
    const QString luogo = Riempi(nuova == 0 ? QString() : QString::number(nuova), "SD", 2);
    if (Vuoto(luogo) || Tr(luogo) == QString::number(l.Intero(QStringLiteral("locazione"))))
        return luogo;
    static const Conversione codici[] = {{"NI", "NI"}, {"AR", "NI"}, {"PO", "P"}, {"AB", "A"}, {"BL", "A"},
                                         {"GI", "A"},  {"CO", "A"},  {"CA", "C"}, {"SS", "S"}};
    return Riempi(Converti(codici, Tr(luogo), luogo), "SD", 2);
}

// The base name joins user, date and time: user 1234567 on 5 March 2022 at 09:41 gives
// 1234567_050322_0941. Commas in the resulting list of names become semicolons.
QString fotoMigrazione(const RecordLettura &l)
{
    const QString base = Riempi(QString::number(l.Intero(QStringLiteral("codice_utente"))), "N", 7) + QLatin1Char('_') +
                         Riempi(FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("ddMMyy")), "SD", 6) +
                         QLatin1Char('_') +
                         Riempi(FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HHmm")), "SD", 4);
    return NomiFotoNumerati(l, base).replace(QLatin1Char(','), QLatin1Char(';'));
}

// The 286 characters of the migration line.
QString RigaMigrazionePrul(const RecordLettura &l)
{
    QStringList codici{l[QStringLiteral("segn1")], l[QStringLiteral("segn2")], l[QStringLiteral("segn3")]};
    // Must run before the loop, because it may blank the codes that the loop converts.
    const QString esito = esitoMigrazione(l, codici);
    QString codiciRiga;
    for (const QString &c : std::as_const(codici)) {
        const QString v = ConvertiSegnalazionePRUL(c, l[QStringLiteral("cifre_nuove")]);
        // Each code takes exactly two characters, with 00 for an empty, zero or non-numeric
        // conversion, so the three together fill six positions.
        codiciRiga += Numerico(v) && Valore(v) != 0 ? Riempi(v, "N", 2) : QStringLiteral("00");
    }
    // The widths in order are 1, 15, 9, 1, 54, 6, 2, 8, 4, 6, 2, 2, 100, 36, 20 and 20, which add
    // up to 286. Time and date are the two values not padded here, so an empty date leaves 280
    // characters and prulFelsorbi refuses the line.
    return Riempi(esito, "SD", 1) + "NN00003BRINZO A" +
           Riempi(QString::number(l.Intero(QStringLiteral("codice_utente"))), "N", 9) + "A" +
           Riempi(notaMigrazione(l), "SD", 54) + codiciRiga + "NO" + Riempi(l[QStringLiteral("lettura")], "N", 8) +
           FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HHmm")) +
           FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("ddMMyy")) +
           Riempi(l[QStringLiteral("terminale")], "SD", 2) + luogoMigrazione(l) + Riempi(fotoMigrazione(l), "SD", 100) +
           Riempi(QStringLiteral("BRINZO-MIGRAZIONE PRUL"), "SD", 36) +
           Riempi(ConPunto(l[QStringLiteral("latitudine")]), "SD", 20) +
           Riempi(ConPunto(l[QStringLiteral("longitudine")]), "SD", 20);
}

// Leaves ctx.record as it is and sends its line through ctx.scriviSecondoFile alone.
void prulFelsorbi(ContestoRegola &ctx)
{
    static bool segnalato = false; // once per file: the installation opens no second file
    // The static outlives the call, so the first row of a block has to rearm the notice.
    if (ctx.rigaBlocco <= 1)
        segnalato = false;
    const QString riga = RigaMigrazionePrul(ctx.lettura);
    // In a fixed layout one missing character shifts every field after it, so a line of another
    // length is logged, reported through avvisa and dropped. The check comes before the one on the
    // second file, so a bad line is reported even where none is open.
    if (riga.size() != 286) {
        const QString testo =
            "Errore operazioni_finali_PRUL_FELSORBI lunghezza riga tracciato non valida: [ " + riga + " ]";
        main_prg::ScriviLog("### Errore operazioni_finali_PRUL_FELSORBI lunghezza riga tracciato non valida (" +
                            QString::number(riga.size()) +
                            " caratteri) lettura id=" + ctx.lettura[QStringLiteral("id")]);
        ctx.avvisa(testo);
        return;
    }
    if (!ctx.scriviSecondoFile) {
        if (!segnalato)
            main_prg::ScriviLog("PRUL: nessun secondo file aperto su questa installazione, righe di migrazione non "
                                "scritte");
        segnalato = true;
        return;
    }
    ctx.scriviSecondoFile(riga);
}

void pimbera(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    // Set works on the fields by name, and Ricomponi has to be the last call: nothing else here
    // brings the changes back into ctx.record.
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    if (l.Intero(QStringLiteral("Autolettura")) == 1)
        s.Set(QStringLiteral("NEW_modalita_lettura_alternativa"), QStringLiteral("P"));
    // ILG, once trimmed, is not passed on as a value; the field goes out empty.
    if (Tr(l[QStringLiteral("Lettura_Correttore")]) == u"ILG")
        s.Set(QStringLiteral("Lettura_correttore"), QString());
    if (Tr(l[QStringLiteral("Lettura_Corretta")]) == u"ILG")
        s.Set(QStringLiteral("Lettura_corretta"), QString());
    s.Ricomponi();
}

} // namespace

void RegistraPRUL_COLLINE_PIMBERA(RegistroRegole &registro)
{
    // The settings are matched by position, so their order must follow the type that
    // RecordServizio takes.
    const auto prul = [](ContestoRegola &ctx) {
        RecordServizio(ctx, {true, LuogoEAccessoDueCaratteri, QStringLiteral(" 2"), true, false, CifreSeVuote});
    };
    // The strings are the keys of the rules, so a changed spelling is a different rule to the
    // registry. PRUL and PRUL_FELSORBI are separate entries: the first is handed to
    // RecordServizio, the second produces the migration line.
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_COLLINE_TARPELLE"), colline);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_PRUL"), prul);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_PRUL_FELSORBI"), prulFelsorbi);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_AS_PIMBERA"), pimbera);
}

} // namespace esportazione::regole
