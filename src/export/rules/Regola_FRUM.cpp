// FRUM: a delimited record with the reader's name, the outcome of a missed reading, the first
// visit, the position and the photo name.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "startup/Caricamenti.h"

namespace esportazione::regole {

namespace {

// The new place wins when it is not zero, otherwise the old one is used: new 0 and old 5 give 5,
// new 7 and old 5 give 7.
QString testoLuogo(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    const qint64 nuova = l.Intero(QStringLiteral("locazione_nuova")), vecchia = l.Intero(QStringLiteral("locazione"));
    const qint64 luogo = nuova != 0 && nuova != vecchia ? nuova : vecchia;
    return MySql::Get_locazione_codificata(ctx.appaltoId, QString::number(luogo), QStringLiteral("<"));
}

// The note of a read meter: the replacement, then the consumption check.
void notaLetta(ContestoRegola &ctx, RecordDelimitato &s)
{
    const RecordLettura &l = ctx.lettura;
    const QString nota = Tr(l[QStringLiteral("nota")]), nuova = Tr(l[QStringLiteral("matricola_nuova")]);
    // A new serial counts as a replacement only when it differs from the one on file, both
    // trimmed. If the reader's note already contains it, in upper or lower case, the note goes out
    // alone, so the serial is not stated twice.
    if (!nuova.isEmpty() && nuova != Tr(l[QStringLiteral("matricola")])) {
        const QString sostituito = "Contatore sostituito, nuova matricola: " + nuova;
        s.Set(QStringLiteral("NEW_note_letturista"), nota.isEmpty() ? sostituito
                                                     : nota.toUpper().contains(nuova.toUpper())
                                                         ? nota
                                                         : nota + " |" + sostituito);
    } else if (!nota.isEmpty()) {
        s.Set(QStringLiteral("NEW_note_letturista"), nota);
    }
    const QString lettura = Tr(l[QStringLiteral("lettura")]), precedente = l[QStringLiteral("lettura_precedente_ente")];
    if (lettura.isEmpty())
        return;
    // Both values must be numeric before they are subtracted. The value reported is the reading
    // when that is the faulty one, otherwise the previous reading, and the consumption check is
    // skipped.
    if (!Numerico(lettura) || !Numerico(precedente)) {
        ValoreNonUsabile(ctx, QStringLiteral("NEW_segn1"), Numerico(lettura) ? precedente : lettura);
        return;
    }
    // Only a positive consumption passes without a mark: 150 after 120 returns here, 150 after 150
    // is reported as equal and 110 after 120 as lower.
    const double differenza = Valore(lettura) - Valore(precedente);
    if (differenza > 0)
        return;
    const QString testo = differenza < 0 ? QStringLiteral("lettura inferiore alla precedente")
                                         : QStringLiteral("lettura uguale alla precedente");
    s.Set(QStringLiteral("NEW_segn1"), QStringLiteral("LETTURA ANOMALA"));
    s.Set(QStringLiteral("NEW_note_letturista"), testo + nota);
}

// Translates the not-read codes into the client's cause, text, card and note. It only adds to
// fields, so the caller must have emptied them first; a code that is not in the table leaves them
// empty.
void codiciMancata(const RecordLettura &l, RecordDelimitato &s)
{
    struct Riga {
        const char *codice, *causa, *segn1, *cartolina;
        bool nota;
    };
    // A null entry leaves its field untouched, and the last column tells whether the reader's note
    // is shipped with the code.
    static const Riga righe[] = {{"CU", "1", nullptr, nullptr, false},
                                 {"NT", "3", "CONTATORE NON TROVATO", nullptr, true},
                                 {"CR", "3", "CONTATORE ROTTO", nullptr, true},
                                 {"ID", "3", "IMMOBILE DISABITATO", nullptr, true},
                                 {"IC", "2", "CONTATORE INSTALLATO AL CONTRARIO", nullptr, true},
                                 {"CI", "2", "CONTATORE ILLEGGIBILE", nullptr, true},
                                 {"A", "1", "UTENTE ASSENTE - LASCIATA CARTOLINA", "SI", false},
                                 {"C", "1", "UTENTE ASSENTE - LASCIATA CARTOLINA", "SI", false},
                                 {"CA", "2", nullptr, nullptr, true},
                                 {"FM", "3", nullptr, nullptr, true}};
    const QString segn1 = l[QStringLiteral("segn1")], segn2 = l[QStringLiteral("segn2")];
    // There is no break, so two codes can both apply and the later row of the table wins,
    // whichever of segn1 and segn2 holds it. CR with CI first writes cause 3 and CONTATORE ROTTO,
    // then replaces them with cause 2 and CONTATORE ILLEGGIBILE.
    for (const Riga &r : righe) {
        if (segn1 != QLatin1String(r.codice) && segn2 != QLatin1String(r.codice))
            continue;
        s.Set(QStringLiteral("NEW_causa_mancata_lettura"), QLatin1String(r.causa));
        if (r.segn1)
            s.Set(QStringLiteral("NEW_segn1"), QLatin1String(r.segn1));
        if (r.cartolina)
            s.Set(QStringLiteral("NEW_consegna_cartolina"), QLatin1String(r.cartolina));
        if (r.nota)
            s.Set(QStringLiteral("NEW_note_letturista"), l[QStringLiteral("nota")]);
    }
}

void posizione(const RecordLettura &l, RecordDelimitato &s, bool mancata)
{
    const QString lat = Tr(l[QStringLiteral("latitudine")]), extra = l[QStringLiteral("extra")];
    const QString latCliente = Tr(Car(extra, 356, 20));
    // Three cases: a usable latitude ships the reading's own coordinates; -1,0 falls back on the
    // client's coordinates kept in extra; an empty latitude, or -1,0 with nothing in extra, ships
    // blank coordinates and says so in the note. Only the latitude is tested, and the longitude
    // follows its choice.
    if (!lat.isEmpty() && lat != u"-1,0") {
        s.Set(QStringLiteral("NEW_latitudine"), ConPunto(l[QStringLiteral("latitudine")]));
        s.Set(QStringLiteral("NEW_longitudine"), ConPunto(l[QStringLiteral("longitudine")]));
    } else if (lat == u"-1,0" && !latCliente.isEmpty()) {
        s.Set(QStringLiteral("NEW_latitudine"), latCliente);
        s.Set(QStringLiteral("NEW_longitudine"), Tr(Car(extra, 376, 20)));
        if (mancata)
            s.Set(QStringLiteral("NEW_note_letturista"), l[QStringLiteral("nota")]);
    } else {
        s.Set(QStringLiteral("NEW_latitudine"), QString());
        s.Set(QStringLiteral("NEW_longitudine"), QString());
        const QString nota = Tr(l[QStringLiteral("nota")]);
        // This replaces what NEW_note_letturista held, so the reader's note is appended again to
        // keep it in the record.
        s.Set(QStringLiteral("NEW_note_letturista"), nota.isEmpty()
                                                         ? QStringLiteral("Coordinate non disponibili")
                                                         : "Coordinate non disponibili | " + l[QStringLiteral("nota")]);
    }
}

void frum(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    // All writes go to the split copy; ctx.record changes only at the Ricomponi at the end.
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // Emptied first because the later steps write these fields only in some cases, and a value
    // already in the record would otherwise be shipped.
    for (const char *c : {"NEW_segn1", "NEW_segn2", "NEW_note_mancata_lettura", "NEW_note_letturista"})
        s.Set(QLatin1String(c), QString());
    const qint64 terminale = l.Intero(QStringLiteral("terminale"));
    // The terminal number is the index into the readers' table. Zero, negative numbers and numbers
    // from the table's size upwards give an empty name, which keeps the access within bounds.
    s.Set(QStringLiteral("NEW_nome_operatore"),
          terminale > 0 && terminale < qint64(caricamenti::TabellaLetturisti.size())
              ? caricamenti::TabellaLetturisti[size_t(terminale)].nome
              : QString());
    const QString data = l[QStringLiteral("data_lettura")], ora = l[QStringLiteral("ora_lettura")];
    const QString primaData = l[QStringLiteral("data_primo_passaggio")],
                  primaOra = l[QStringLiteral("ora_primo_passaggio")];
    if (!l[QStringLiteral("lettura")].isEmpty()) {
        notaLetta(ctx, s);
        s.Set(QStringLiteral("lettura"), l[QStringLiteral("lettura")]);
        s.Set(QStringLiteral("data_lettura"), data);
        s.Set(QStringLiteral("ora_lettura"), ora);
        s.Set(QStringLiteral("NEW_tentativo_fallito"), QStringLiteral("0"));
        s.Set(QStringLiteral("NEW_ubicazione_contatore"), testoLuogo(ctx));
        // When the first visit fell on the day of the reading, the reading's own date and time are
        // shipped as the first visit: a first visit at 10:00 and a reading at 15:00 give 15:00. A
        // first visit on another day keeps its own values.
        const bool stessoGiorno = !Vuoto(primaData) && Tr(primaData) == data;
        s.Set(QStringLiteral("NEW_data_primo_passaggio"), stessoGiorno ? data : primaData);
        s.Set(QStringLiteral("NEW_ora_primo_passaggio"), stessoGiorno ? ora : primaOra);
        s.Set(QStringLiteral("NEW_causa_mancata_lettura"), QString());
        posizione(l, s, false);
        // Only code Z writes this field here; without it the record's value stays. The
        // missed-reading branch always writes NO.
        if (l[QStringLiteral("segn1")] == u"Z" || l[QStringLiteral("segn2")] == u"Z")
            s.Set(QStringLiteral("NEW_autolettura"), QStringLiteral("SI"));
        s.Set(QStringLiteral("NEW_consegna_cartolina"), QString());
    } else {
        s.Set(QStringLiteral("lettura"), QString());
        s.Set(QStringLiteral("data_lettura"), data);
        s.Set(QStringLiteral("ora_lettura"), ora);
        s.Set(QStringLiteral("NEW_data_primo_passaggio"), primaData);
        s.Set(QStringLiteral("NEW_ora_primo_passaggio"), primaOra);
        s.Set(QStringLiteral("NEW_tentativo_fallito"), QStringLiteral("1"));
        // The card and the note must be emptied before codiciMancata, which fills them for some
        // codes only; afterwards this would erase its result.
        s.Set(QStringLiteral("NEW_consegna_cartolina"), QString());
        s.Set(QStringLiteral("NEW_note_letturista"), QString());
        codiciMancata(l, s);
        s.Set(QStringLiteral("NEW_ubicazione_contatore"), testoLuogo(ctx));
        // Runs after codiciMancata because it may rewrite the note, adding the missing coordinates
        // in front of the reader's text.
        posizione(l, s, true);
        s.Set(QStringLiteral("NEW_autolettura"), QStringLiteral("NO"));
    }
    for (const char *c : {"NEW_matricola_misuratore", "NEW_corretta", "NEW_anno_fabbricazione", "NEW_portata"})
        s.Set(QLatin1String(c), QString());
    const QString accNuova = l[QStringLiteral("acc_nuova")];
    s.Set(QStringLiteral("NEW_accesso_misuratore"),
          !accNuova.isEmpty() && accNuova != l[QStringLiteral("ACC")] ? accNuova : l[QStringLiteral("ACC")]);
    s.Set(QStringLiteral("NEW_data_notifica"), QString());
    s.Set(QStringLiteral("NEW_codice_giro_lettura"), QString());
    const QString civico = l[QStringLiteral("Civico_Nuovo")];
    // The house number is shipped only as a correction: blank, or equal to the one on file, it
    // leaves the field empty.
    s.Set(QStringLiteral("NEW_civico_corretto"),
          !Vuoto(civico) && civico != l[QStringLiteral("civico")] ? civico : QString());
    const QString extra = l[QStringLiteral("extra")];
    // The name is built only if the reading has a photo, and ends in _1 however many there are.
    // Spaces are dropped from the part taken from extra, and slashes from the serial, since a
    // slash would act as a folder separator. AB 12 and serial 77/3 give AB12_773_, then the date
    // and _1.jpg.
    s.Set(QStringLiteral("NEW_foto"),
          FotoPresenti(l).isEmpty() ? QString()
                                    : Tr(Car(extra, 51, 50)).remove(QLatin1Char(' ')) + QLatin1Char('_') +
                                          QString(l[QStringLiteral("matricola")]).remove(QLatin1Char('/')) +
                                          QLatin1Char('_') + FormatoData(data, QStringLiteral("yyyyMMdd")) + "_1.jpg");
    s.Set(QStringLiteral("NEW_ubicazione_ente"), Tr(Car(extra, 406, 100)));
    s.Set(QStringLiteral("NEW_note_misuratore"), l[QStringLiteral("ubicazione_nuova")]);
    // Uses the default closing, so the last field too is followed by the separator.
    s.Ricomponi();
}

} // namespace

void RegistraFRUM(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_FRUM"), frum);
}

} // namespace esportazione::regole
