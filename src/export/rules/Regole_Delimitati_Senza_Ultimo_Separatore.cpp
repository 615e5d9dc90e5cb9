// ZERERIDOROV, WIB, SULVADORIMO and BRUK (delimited, joined without the last separator).

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/main_prg_Globali.h"

namespace esportazione::regole {

namespace {

// Applies the last customer changes to one delimited record: a rule wraps ctx.record in a
// RecordDelimitato, sets fields by name from the current reading, and calls Ricomponi at the end,
// once the fields hold their final text. bruk chooses between two variants by company and rejoins
// for both, so neither variant rejoins by itself. A value that cannot be interpreted is handed to
// ValoreNonUsabile, and the rule then leaves that field unset. wib also changes the reading
// itself; the other rules leave it as it was.
void zereridorov(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const QString lettura = Tr(l[QStringLiteral("lettura")]), precedente = l[QStringLiteral("lettura_precedente_ente")];
    if (lettura.isEmpty()) {
        s.Set(QStringLiteral("NEW_consumo"), QStringLiteral("manca lettura"));
    } else if (Numerico(lettura) && Numerico(precedente)) {
        // 120 against 100 gives 20, and equal readings give 0, which still counts as a
        // consumption. 90 against 100 gives the text NEGATIVO! in place of a number.
        const double consumo = Valore(lettura) - Valore(precedente);
        s.Set(QStringLiteral("NEW_consumo"),
              consumo >= 0 ? Fuzioni::NumeroInTesto(consumo) : QStringLiteral("NEGATIVO!"));
    } else {
        ValoreNonUsabile(ctx, QStringLiteral("NEW_consumo"), lettura + " - " + precedente);
    }
    if (!l[QStringLiteral("segn1")].isEmpty())
        s.Set(QStringLiteral("NEW_segn1"), Fuzioni::GetDescrizioneSegnalazione(l[QStringLiteral("segn1")]));
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

void wib(ContestoRegola &ctx)
{
    // Taken without const because Lettura_Eseguita is overwritten in the reading before being
    // copied to the record two steps later.
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    if (l.Intero(QStringLiteral("Autolettura")) == 1) // a reading given by the customer
        l.Imposta(QStringLiteral("Lettura_Eseguita"), QStringLiteral("O"));
    s.Set(QStringLiteral("lettura_eseguita"), l[QStringLiteral("Lettura_Eseguita")]);
    // Starts from the code the record already holds. An empty or "0" code ships as an empty field,
    // and any other must be a whole number that fits 16 bits, because the catalogue lookup takes a
    // qint16: 40000 would wrap to a different code, so it is reported instead.
    const QString luogo = Tr(s.Get(QStringLiteral("locazione_nuova")));
    if (luogo == u"0" || luogo.isEmpty())
        s.Set(QStringLiteral("locazione_nuova"), QString());
    else if (Fuzioni::IsIntero(luogo) && luogo.toLongLong() >= -32768 && luogo.toLongLong() <= 32767)
        s.Set(QStringLiteral("locazione_nuova"), Fuzioni::GetDescrizioneLocazione(qint16(luogo.toLongLong())));
    else
        ValoreNonUsabile(ctx, QStringLiteral("locazione_nuova"), luogo);
    const QString segn1 = l[QStringLiteral("segn1")];
    if (segn1 == u"12")
        s.Set(QStringLiteral("NEW_cartolina"), QStringLiteral("S"));
    // Code 12 passes here too, so such a reading gets both the card flag and its description. The
    // description is appended: a note "CANE" becomes "CANE - " plus the description, and a blank
    // note becomes the description alone.
    if (Numerico(segn1) && segn1 != u"0" && segn1 != u"01") {
        const QString nota = s.Get(QStringLiteral("nota")), d = Fuzioni::GetDescrizioneSegnalazione(segn1);
        s.Set(QStringLiteral("nota"), Vuoto(nota) ? d : nota + " - " + d);
    }
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

void sulvadorimo(ContestoRegola &ctx)
{
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("NEW_FLAG_CARTOLINA"), QString());
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

// Builds "LETT: 123 MAT: 77  ". The caller names the serial column, since the note quotes the new
// meter in one case and the recorded one in another.
QString letturaEMatricola(const RecordLettura &l, const QString &colonnaMatricola)
{
    return "LETT: " + l[QStringLiteral("lettura")] + " MAT: " + l[colonnaMatricola] + "  ";
}

void brukA(ContestoRegola &ctx, RecordDelimitato &s)
{
    const RecordLettura &l = ctx.lettura;
    const qint64 luogo = l.Intero(QStringLiteral("locazione_nuova"));
    // Codes 0 and 383 have no catalogue text to ship, so the place typed for the reading is used
    // instead.
    const QString posto =
        luogo == 0 || luogo == 383
            ? l[QStringLiteral("ubicazione_nuova")]
            : MySql::Get_locazione_codificata(ctx.appaltoId, QString::number(luogo), QStringLiteral("<"));
    QString n = s.Get(QStringLiteral("nota")), c = s.Get(QStringLiteral("Segn1")), t;
    const QString lettura = l[QStringLiteral("lettura")];
    if (Numerico(c)) {
        // The description is taken before the code is regrouped, so the note still describes the
        // original code: 65 ships as 42 with the description of 65.
        t = Fuzioni::GetDescrizioneSegnalazione(c);
        const double v = Valore(c);
        // Bands, tested from the top: 80 and above is dropped together with its text when a
        // reading exists, otherwise 43; 60 to 79 gives 42; 40 to 59 gives 41; 20 to 39 gives 40;
        // lower codes stay as they are.
        if (v >= 80 && !lettura.isEmpty()) {
            c.clear();
            t.clear();
        } else if (v >= 80) {
            c = QStringLiteral("43");
        } else if (v >= 60) {
            if (c == u"69")
                t = letturaEMatricola(l, QStringLiteral("matricola_nuova"));
            c = QStringLiteral("42");
        } else if (v >= 40) {
            c = QStringLiteral("41");
        } else if (v >= 20) {
            c = QStringLiteral("40");
        }
        s.Set(QStringLiteral("segn1"), c);
    }
    const QString padre = Tr(l[QStringLiteral("matricola_contatore_padre")]),
                  matricola = Tr(l[QStringLiteral("matricola")]);
    // Has to follow the band step, which also writes segn1 and would otherwise replace this 69
    // with its own code. The text built here likewise replaces the description.
    if (!Vuoto(lettura) && !padre.isEmpty() && !matricola.isEmpty() && padre != matricola) { // the meter was changed
        s.Set(QStringLiteral("matricola"), padre);
        t = letturaEMatricola(l, QStringLiteral("matricola"));
        s.Set(QStringLiteral("segn1"), QStringLiteral("69"));
    }
    // A known place replaces the record's note; it is not added to it.
    if (!Vuoto(posto))
        n = Tr(posto);
    s.Set(QStringLiteral("nota"), t + QLatin1Char(' ') + n);
    if (l[QStringLiteral("fornitura")] == u"E") { // electricity ships the month, not the reading
        s.Set(QStringLiteral("lettura"), QString());
        // Tests the copy taken earlier, which the blanking above does not touch. Without a
        // reading, date and time stay as the layout made them.
        if (!lettura.isEmpty()) {
            const QString data = l[QStringLiteral("data_lettura")];
            s.Set(QStringLiteral("data_lettura"), data.right(4) + Car(data, 4, 2) + QStringLiteral("01"));
            s.Set(QStringLiteral("ora_lettura"), QStringLiteral("000000"));
        }
    }
    // Only A, N and P are accepted as a new accessibility; for anything else the old ACC is
    // shipped.
    const QString nuova = l[QStringLiteral("acc_nuova")];
    s.Set(QStringLiteral("acc_nuova"),
          nuova == u"A" || nuova == u"N" || nuova == u"P" ? nuova : l[QStringLiteral("ACC")]);
    const QString extra = l[QStringLiteral("extra")];
    if (Tr(Car(extra, 81, 10)) == u"0" && Tr(Car(extra, 71, 10)) == u"0" && l[QStringLiteral("fornitura")] == u"G") {
        s.Set(QStringLiteral("lettura_correttore"), QString());
        s.Set(QStringLiteral("lettura_corretta"), QString());
    }
    const QString ubicazione = l[QStringLiteral("UBICAZIONE")];
    if (ubicazione.contains(QStringLiteral("YY")))
        s.Set(QStringLiteral("ubicazione"), QString(ubicazione).replace(QStringLiteral("YY"), QStringLiteral("XX")));
}

void brukB(ContestoRegola &ctx, RecordDelimitato &s)
{
    const RecordLettura &l = ctx.lettura;
    const QString c = l[QStringLiteral("segn1")];
    QString n = l[QStringLiteral("Nota")];
    // A blank or "0" code skips the whole block, so segn1 and lettura keep what the layout wrote.
    if (!Vuoto(c) && Tr(c) != u"0") {
        if (c == u"12") {
            n = letturaEMatricola(l, QStringLiteral("matricola_nuova"));
            s.Set(QStringLiteral("lettura"), QString());
        }
        // The code is also passed as its own fallback, for codes outside the table: "DC1" becomes
        // "DEL_ALL_C1".
        static const Conversione codici[] = {{"DC1", "DEL_ALL_C1"},
                                             {"DC2", "DEL_ALL_C2"},
                                             {"DC3", "DEL_ALL_C3"},
                                             {"D69", "DEL6909"},
                                             {"SLT", "SCA_LET_STI_TRC"}};
        s.Set(QStringLiteral("segn1"), Converti(codici, c, c));
    }
    if (!Vuoto(l[QStringLiteral("cifre_nuove")]))
        s.Set(QStringLiteral("cifre_nuove"), Tr(l[QStringLiteral("cifre_nuove")]));
    // Written in all cases: the reading's own note, unless code 12 has replaced it with the
    // reading and the new serial.
    s.Set(QStringLiteral("nota"), n);
}

void bruk(ContestoRegola &ctx)
{
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // The comparison is case-sensitive; any other company name takes variant A.
    if (main_prg::Azienda == u"BRUK")
        brukB(ctx, s);
    else
        brukA(ctx, s);
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

} // namespace

// The rules have internal linkage, so registering them here is how the rest of the program gets to
// them. The key strings must stay in step with the names used for the lookup.
void RegistraDelimitati_Senza_Ultimo_Separatore(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:ZERERIDOROV"), zereridorov);
    registro.Registra(QStringLiteral("inline:WIB"), wib);
    registro.Registra(QStringLiteral("inline:SULVADORIMO"), sulvadorimo);
    registro.Registra(QStringLiteral("inline:BRUK"), bruk);
}

} // namespace esportazione::regole
