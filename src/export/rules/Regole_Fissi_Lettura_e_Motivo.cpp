// DORBANEX, TERMINI_DOLSAVO/COMUNE_PAVRUL, AZIENDA_A and ACQUE_LETTURE/ACQUE_LETTURE_TUTELA:
// fixed-width records.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"

#include <cmath>

namespace esportazione::regole {

namespace {

// Only numeric codes are looked up. Letters or an empty code give an empty text, to which callers
// can append.
QString descrizioneNumerica(const QString &segn1)
{
    return Numerico(segn1) ? Fuzioni::GetDescrizioneSegnalazione(segn1) : QString();
}

// Starts from the values already laid out in the record, corrects them with those of the reading,
// then writes them back at their fixed widths.
void dorbanex(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    QString luogo = r.Estrai(QStringLiteral("locazione_nuova"));
    // Only a place that differs from the known one is exported. The number is decoded first, and
    // the result is dropped when it equals the current locazione: decoded "3" against locazione 3
    // leaves the field empty. A value that isn't a number is dropped too.
    if (Numerico(luogo)) {
        luogo = MySql::DecodificaLocazioneNuova(ctx.appaltoId, luogo, QStringLiteral("<"));
        if (Tr(luogo) == QString::number(l.Intero(QStringLiteral("locazione"))))
            luogo.clear();
    } else {
        luogo.clear();
    }
    // The digits found on site win only if they are a positive number different from the record's:
    // 5 in the record and 6 found gives 6, while 0 or an empty value keeps 5.
    QString cifre = r.Estrai(QStringLiteral("cifre"));
    const QString nuove = l[QStringLiteral("cifre_nuove")];
    if (Numerico(nuove) && Valore(nuove) > 0 && Valore(nuove) != Valore(cifre))
        cifre = Tr(nuove);
    const QString lettura = r.Estrai(QStringLiteral("lettura"));
    QStringList segn;
    // Code 71 goes out as 77 in any of the three positions. The comparison is exact, and the list
    // keeps the field order for the writes below.
    for (const char *c : {"Segn1", "Segn2", "Segn3"}) {
        const QString s = r.Estrai(QLatin1String(c));
        segn << (s == u"71" ? QStringLiteral("77") : s);
    }
    r.Inserisci(QStringLiteral("locazione_nuova"), luogo);
    r.Inserisci(QStringLiteral("codice_utente"), Riempi(r.Estrai(QStringLiteral("codice_utente")), "N", 10));
    r.Inserisci(QStringLiteral("matricola"), Riempi(r.Estrai(QStringLiteral("matricola")), "N", 10));
    r.Inserisci(QStringLiteral("cifre"), Riempi(cifre, "N", 1));
    // Both branches aim at 11 characters: eight for the number plus ".00", or 11 blanks when there
    // is no reading, so that a missing reading is not taken for zero.
    r.Inserisci(QStringLiteral("lettura"), Vuoto(lettura) ? Spazi(11) : Riempi(Tr(lettura), "N", 8) + ".00");
    r.Inserisci(QStringLiteral("Segn1"), segn[0]);
    r.Inserisci(QStringLiteral("Segn2"), segn[1]);
    r.Inserisci(QStringLiteral("Segn3"), segn[2]);
    // A note in the record is overwritten with blanks, so the reader's text is not sent.
    if (!Vuoto(r.Estrai(QStringLiteral("nota"))))
        r.Inserisci(QStringLiteral("nota"), Spazi(30));
}

// The presence of a reading decides which field receives the text and which photo flags count.
// Both texts start with the description of the code and end with the reader's note.
void dolsavo(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString nota = Tr(l[QStringLiteral("Nota")]);
    QString testo = descrizioneNumerica(l[QStringLiteral("segn1")]);
    bool conFoto = false;
    if (!Vuoto(l[QStringLiteral("lettura")])) {
        const struct {
            const char *tag, *colonna;
        } pezzi[] = {{" [NUOVA MATRICOLA: ", "matricola_nuova"},
                     {" [NUOVE CIFRE: ", "cifre_nuove"},
                     {" [NUOVO CIVICO: ", "Civico_Nuovo"}};
        // Each correction found on site adds its own tag, for example " [NUOVA MATRICOLA: 4411]".
        // The blank at the start of each tag separates it from what precedes it.
        for (const auto &p : pezzi)
            if (!Vuoto(l[QLatin1String(p.colonna)]))
                testo += QLatin1String(p.tag) + l[QLatin1String(p.colonna)] + QLatin1Char(']');
        if (!nota.isEmpty())
            testo += " [NOTA LETTURISTA: " + nota + "]";
        r.Inserisci(QStringLiteral("NEW_note_lettura"), testo);
        conFoto = l.Intero(QStringLiteral("flag_foto_1")) == 1 || l.Intero(QStringLiteral("flag_foto_2")) == 1;
    } else {
        // Without a reading the corrections are not listed; the text is only the description and
        // the note.
        if (!nota.isEmpty())
            testo += " [NOTA LETTURISTA: " + nota + "]";
        r.Inserisci(QStringLiteral("NEW_motivo_mancata_lettura"), testo);
        // Photo 3 counts only for a missed reading, photos 1 and 2 only when there is a reading.
        conFoto = l.Intero(QStringLiteral("flag_foto_3")) == 1;
    }
    if (!conFoto)
        return;
    // User code, two characters of extra, date and time make the name, such as
    // 1234_01_20240105_093000.jpg. The user code is read as an integer, so leading zeros disappear
    // from it.
    const QString nome = QString::number(l.Intero(QStringLiteral("codice_utente"))) + QLatin1Char('_') +
                         Tr(Car(l[QStringLiteral("extra")], 42, 2)) + QLatin1Char('_') +
                         FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
                         FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HHmmss")) + ".jpg";
    r.Inserisci(QStringLiteral("NEW_nome_fotografia"), Riempi(nome, "SD", 100));
}

// A present reading gives "LNC" and returns at once, which keeps segn1 in the record. Without a
// reading, code PNC is passed on as it is, any other code or none becomes "NPC", and segn1 is
// emptied because NEW_T_let now carries the reason.
void galzoAziendaA(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    if (!Vuoto(l[QStringLiteral("lettura")])) {
        r.Inserisci(QStringLiteral("NEW_T_let"), QStringLiteral("LNC"));
        return;
    }
    r.Inserisci(QStringLiteral("NEW_T_let"),
                Tr(l[QStringLiteral("segn1")]) == u"PNC" ? QStringLiteral("PNC") : QStringLiteral("NPC"));
    r.Inserisci(QStringLiteral("segn1"), QString());
}

// A reading cut before its first "." (else its first ","), trimmed; as it is without either.
QString parteIntera(const QString &lettura)
{
    // The dot is tried first, so it decides when both signs occur: "1.234,5" gives "1", "12,5"
    // gives "12".
    for (const QChar c : {QLatin1Char('.'), QLatin1Char(',')})
        if (lettura.contains(c))
            return Tr(lettura).section(c, 0, 0);
    return lettura;
}

// Stores the cut reading and the default code back into the reading, so the later steps here, and
// whoever uses the reading afterwards, work on the changed values.
void acqueLetture(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    r.Inserisci(QStringLiteral("NEW_ordine_di_lettura"), Riempi(Tr(l[QStringLiteral("extra")].left(20)), "N", 20));
    l.Imposta(QStringLiteral("lettura"), parteIntera(l[QStringLiteral("lettura")]));
    r.Inserisci(QStringLiteral("lettura"), l[QStringLiteral("lettura")]);
    // A reading without a code counts as regular and gets Z000. This has to happen before NEW_nota
    // is filled, since that field copies the code.
    if (!Vuoto(l[QStringLiteral("lettura")]) && Vuoto(l[QStringLiteral("segn1")]))
        l.Imposta(QStringLiteral("segn1"), QStringLiteral("Z000"));
    r.Inserisci(QStringLiteral("NEW_nota"), l[QStringLiteral("segn1")]);
    // For flag A or code Z002 the note just written is replaced by one chosen from the
    // consumption. If either reading is not a number, the copied code stays.
    if (l[QStringLiteral("flag")] == u"A" || l[QStringLiteral("segn1")] == u"Z002") {
        const QString lettura = parteIntera(l[QStringLiteral("lettura")]);
        const QString precedente = l[QStringLiteral("lettura_precedente_ente")];
        if (Numerico(precedente) && Numerico(lettura)) {
            // With a previous reading of 1000, 1049 gives Z000, 1050 gives Z037 and 1100 gives
            // Z002. A reading lower than the previous one gives a negative difference and so Z000
            // as well.
            const double d = std::trunc(Valore(lettura)) - std::trunc(Valore(precedente));
            r.Inserisci(QStringLiteral("NEW_nota"), d < 50    ? QStringLiteral("Z000")
                                                    : d < 100 ? QStringLiteral("Z037")
                                                              : QStringLiteral("Z002"));
        }
    }
    // The constant is 104 characters long: 9 of text, 90 blanks and 5 digits.
    r.Inserisci(QStringLiteral("NEW_campofisso1"), "E2BPEABLU" + Spazi(90) + "00101");
    // The note is put in capitals before the search, so the tag is found however it was typed.
    r.Inserisci(QStringLiteral("NEW_campofisso2"), l[QStringLiteral("Nota")].toUpper().contains(u"[LETTURA WALKBY]")
                                                       ? QStringLiteral("TLTEL")
                                                       : QStringLiteral("01TEL"));
    // Eight characters of date and four of time, such as 202401050930. Without a date the time is
    // dropped too, and 12 blanks keep the width.
    const QString data = FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("yyyyMMdd"));
    r.Inserisci(QStringLiteral("NEW_data_ora_lettura"),
                data.isEmpty() ? Spazi(12)
                               : data + FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HHmm")));
}

} // namespace

void RegistraFissi_Lettura_e_Motivo(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_DORBANEX"), dorbanex);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_TERMINI_DOLSAVO"), dolsavo);
    registro.Registra(QStringLiteral("Operazioni_finali_GALZO_AZIENDA_A"), galzoAziendaA);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_ACQUE_LETTURE"), acqueLetture);
}

} // namespace esportazione::regole
