// VORGAMELLISTUNE (a 748-character line rewritten by position), DREVONILA (delimited at ";"),
// CENTRO_GOSTRA_SERVIZI and BRISVATO (fixed-width).

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

namespace esportazione::regole {

namespace {

// Rewrites the records of four clients, by absolute position, by delimited field or by layout
// field. The first client's line is patched piece by piece and must keep its length, since every
// later patch counts on the positions. drevonila changes the reading and the record side by side,
// because its later tests depend on values cleared or replaced earlier. The other rules leave the
// reading as it is and let a later insertion override an earlier one.
QString accessoVorgamellistune(const RecordLettura &l)
{
    QString codice = QStringLiteral("0");
    // acc_nuova is read second and so wins: ACC A with acc_nuova N gives 2. Another value there
    // leaves the code that ACC gave.
    for (const char *c : {"ACC", "acc_nuova"}) {
        const QString v = l[QLatin1String(c)];
        if (v == u"A")
            codice = QStringLiteral("1");
        else if (v == u"N")
            codice = QStringLiteral("2");
    }
    return codice;
}

// The reader's note followed by a remark for each value that changed on site.
QString notaConCambi(const RecordLettura &l)
{
    QString nota = Tr(l[QStringLiteral("Nota")]);
    const struct {
        const char *nuovo, *vecchio, *tag;
    } cambi[] = {{"utente_nuovo", "utente", "NUOVO UTENTE"},
                 {"indirizzo_nuovo", "indirizzo", "NUOVO INDIRIZZO"},
                 {"Civico_Nuovo", "civico", "NUOVO CIVICO"}};
    for (const auto &c : cambi) {
        const QString nuovo = Tr(l[QLatin1String(c.nuovo)]);
        // An empty new value or one equal to the old adds nothing, so the note grows only by real
        // changes.
        if (!nuovo.isEmpty() && nuovo != Tr(l[QLatin1String(c.vecchio)]))
            nota = Tr(nota + QLatin1Char(' ') + Etichetta(QLatin1String(c.tag), nuovo));
    }
    return nota;
}

void vorgamellistune(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    QString &s = ctx.record;
    const QString segn1 = l[QStringLiteral("segn1")];
    // In each Innesta call the characters before, inserted and after add up to the full line, here
    // 667 + 3 + 78 = 748. Changing a width means changing the last number too. Code 12 is written
    // as 120, code 00 as 991.
    s = Innesta(s, 667, segn1 != u"00" ? Riempi(segn1, "N", 2) + QLatin1Char('0') : QStringLiteral("991"), 78);
    s = Innesta(s, 163, Riempi(Tr(l[QStringLiteral("terminale")]), "SD", 10), 575);
    const QString luogo = MySql::Get_locazione_codificata(int(l.Intero(QStringLiteral("Appalto_id"))),
                                                          QString::number(l.Intero(QStringLiteral("locazione_nuova"))),
                                                          QStringLiteral("<"));
    // The pieces are 12 + 155 + 1 + 2 + 100 = 270 characters, and 173 + 270 + 305 = 748.
    s = Innesta(s, 173,
                Car(l[QStringLiteral("extra")], 95, 12) + Spazi(155) + accessoVorgamellistune(l) +
                    Riempi(luogo, "N", 2) + Riempi(l[QStringLiteral("ubicazione_nuova")], "SD", 100),
                305);
    s = Innesta(s, 670,
                Riempi(ConPunto(l[QStringLiteral("latitudine")]), "SD", 16) +
                    Riempi(ConPunto(l[QStringLiteral("longitudine")]), "SD", 16),
                46);
    const QString nota = Tr(l[QStringLiteral("Nota")]);
    s = Innesta(s, 443, (nota.isEmpty() ? QStringLiteral("0") : QStringLiteral("1")) + Riempi(nota, "SD", 200), 104);
    const QString data = l[QStringLiteral("data_lettura")];
    // The 13 blanks stand for eight characters of date, a space and four of time, so the reading
    // after them keeps its position.
    const QString quando = EData(data) ? FormatoData(data, QStringLiteral("yyyyMMdd")) + QLatin1Char(' ') +
                                             FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HHmm"))
                                       : Spazi(13);
    s = Innesta(s, 644, quando + Riempi(l[QStringLiteral("lettura")], "SS", 10), 81);
    // Overwrites the 200 characters of the note but not the flag at 443, which tells only whether
    // the reader left a note. Done before that step, the remarks would be lost.
    s = Innesta(s, 444, Riempi(notaConCambi(l), "SD", 200), 104);
    const QString primo = l[QStringLiteral("data_primo_passaggio")];
    // Both tails are 46 characters: 1 + 8 + 1 + 4 + 32 with a first visit, 1 + 45 without; 702 +
    // 46 = 748.
    s = s.left(702) +
        (EData(primo) ? QLatin1Char('1') + FormatoData(primo, QStringLiteral("yyyyMMdd")) + QLatin1Char(' ') +
                            FormatoOra(l[QStringLiteral("ora_primo_passaggio")], QStringLiteral("HHmm")) + Spazi(32)
                      : QLatin1Char('0') + Spazi(45));
}

// DREVONILA clears a position it cannot trust, in the record and in the reading.
void senzaPosizione(RecordLettura &l, RecordDelimitato *s)
{
    for (const char *c : {"latitudine", "longitudine"}) {
        l.Imposta(QLatin1String(c), QString());
        if (s)
            s->Set(QLatin1String(c), QString());
    }
    // The reading gets 0 so that the satellite test in drevonila sees no fix, while the record's
    // field is emptied.
    l.Imposta(QStringLiteral("numero_satelliti"), QStringLiteral("0"));
    if (s)
        s->Set(QStringLiteral("numero_satelliti"), QString());
}

void drevonila(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, QStringLiteral(";"), ctx.tracciato);
    const qint64 luogo = l.Intero(QStringLiteral("locazione_nuova"));
    const QString acc = l[QStringLiteral("ACC")];
    // Place 7 counts as none. Place 0 becomes 1 only for ACC A, except on one fixed reading date;
    // otherwise the field goes out empty.
    if (luogo == 7) {
        s.Set(QStringLiteral("locazione_nuova"), QString());
        l.Imposta(QStringLiteral("locazione_nuova"), QStringLiteral("0"));
    } else if (luogo == 0) {
        if (l[QStringLiteral("data_lettura")] == u"01/09/2015" || acc != u"A") {
            s.Set(QStringLiteral("locazione_nuova"), QString());
        } else {
            s.Set(QStringLiteral("locazione_nuova"), QStringLiteral("1"));
            l.Imposta(QStringLiteral("locazione_nuova"), QStringLiteral("1"));
        }
    }
    if (!acc.isEmpty() && l[QStringLiteral("acc_nuova")] == acc) {
        s.Set(QStringLiteral("acc_nuova"), QString());
        l.Imposta(QStringLiteral("acc_nuova"), QString());
    }
    if (l[QStringLiteral("matricola_nuova")] == l[QStringLiteral("matricola")]) {
        s.Set(QStringLiteral("matricola_nuova"), QString());
        l.Imposta(QStringLiteral("matricola_nuova"), QString());
    }
    const QString nuova = l[QStringLiteral("acc_nuova")];
    // Taken after an unchanged acc_nuova was emptied, so it falls back on ACC: A and A still give
    // A. Values other than A, N and P are ignored.
    const QString effettivo = nuova == u"A" || nuova == u"N" || nuova == u"P" ? nuova : acc;
    const QString lat = l[QStringLiteral("latitudine")], lon = l[QStringLiteral("longitudine")];
    // The terminal's placeholder position and "-1" mean no fix.
    if ((lat == u"41,899999380111" && lon == u"12,500000596046") || lat == u"-1")
        senzaPosizione(l, nullptr);
    // Also finishes the case above: there only the reading was cleared, with its satellites set to
    // 0, and 0 is below 3, so the record's position is emptied here.
    if (l[QStringLiteral("segn1")] == u"A2" || l.Intero(QStringLiteral("numero_satelliti")) < 3)
        senzaPosizione(l, &s);
    const QString extra = l[QStringLiteral("extra")];
    // A position equal to the one held in extra, 15 characters each from 68 and 53, is not sent
    // back.
    if (l[QStringLiteral("longitudine")] == Car(extra, 68, 15) && l[QStringLiteral("latitudine")] == Car(extra, 53, 15))
        senzaPosizione(l, &s);
    if (effettivo == u"A" && l[QStringLiteral("segn1")] == u"CL") {
        s.Set(QStringLiteral("segn1"), QStringLiteral("N1"));
        l.Imposta(QStringLiteral("segn1"), QStringLiteral("N1"));
    }
    const QString segn1 = l[QStringLiteral("segn1")];
    // Judged after CL may have become N1: CL with effective access A stays as N1, while an N1 with
    // access N is dropped. The code @@@ is dropped only in state O.
    const bool resta = !InElenco(QStringLiteral("|YY|XX|ZZ|0|"), segn1) &&
                       (segn1 != u"@@@" || l[QStringLiteral("stato")] != u"O") && (segn1 != u"N1" || effettivo == u"A");
    if (!resta) {
        s.Set(QStringLiteral("segn1"), QString());
        l.Imposta(QStringLiteral("segn1"), QString());
    }
    if (!Numerico(l[QStringLiteral("lettura")]))
        s.Set(QStringLiteral("NEW_RILASCIO_AVVISO"), QStringLiteral("si"));
    if (l.Intero(QStringLiteral("classe_nuova")) == 0)
        s.Set(QStringLiteral("classe_nuova"), QString());
    if (l.Intero(QStringLiteral("locazione_nuova")) == 0)
        s.Set(QStringLiteral("locazione_nuova"), QString());
    if (l[QStringLiteral("matricola_correttore_nuova")] == u"0")
        s.Set(QStringLiteral("matricola_correttore_nuova"), QString());
    // Reads the code again, as the steps above left it. The note is emptied in the record only;
    // the reading keeps it.
    if (InElenco(QStringLiteral("||0|XX|YY|ZZ"), Tr(l[QStringLiteral("segn1")])) && !Vuoto(l[QStringLiteral("Nota")]))
        s.Set(QStringLiteral("nota"), QString());
    // The fields were split at a semicolon but are joined with the contract's own separator, so
    // Ricomponi is not used here.
    ctx.record = Unisci(s.Campi(), ctx.appalto.appalto_separatore_out, true);
}

void centroGostraServizi(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    QString c1 = l[QStringLiteral("segn1")], c2 = l[QStringLiteral("segn2")], c3 = l[QStringLiteral("segn3")];
    const QString due = Spazi(2);
    // Repeated codes are blanked before zeros are closed up by moving the later codes forward: 0,
    // 21, 34 becomes 21, 34, blank. Any 0 still left is blanked at the end.
    if (c1 == c2)
        c2 = due;
    if (c1 == c3)
        c3 = due;
    if (c3 == c2)
        c3 = due;
    if (Tr(c1) == u"0") {
        c1 = c2;
        c2 = c3;
        c3 = due;
    }
    if (Tr(c2) == u"0") {
        c2 = c3;
        c3 = due;
    }
    for (QString *c : {&c1, &c2, &c3})
        if (*c == u"0")
            *c = due;
    r.Inserisci(QStringLiteral("segn1"), c1);
    r.Inserisci(QStringLiteral("segn2"), c2);
    r.Inserisci(QStringLiteral("segn3"), c3);
    // These three overwrite the first code, and the last that applies wins: a self-reading with
    // reading 0 gives 14, not 43. The flag test looks at segn1 as stored, not at the shifted code.
    if (l.Intero(QStringLiteral("Autolettura")) == 1)
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("43"));
    if (Tr(l[QStringLiteral("lettura")]) == u"0")
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("14"));
    if (l[QStringLiteral("flag")] == u"G" && l[QStringLiteral("segn1")] == u"0")
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("10"));
    // On failure the operator is told, but nothing is thrown: the record goes on with the codes
    // written above.
    if (ImpostaZonaLibroPaginaNuovi(l[QStringLiteral("zona")], l[QStringLiteral("libro")], l[QStringLiteral("pagina")],
                                    l[QStringLiteral("extra")], r))
        return;
    main_prg::ScriviLog(QStringLiteral("### Errore nella procedura CompletaConZonaLibroPagina_ORU [  ]"));
    main_prg::MostraMessaggio(QStringLiteral("#"), QStringLiteral("Operazioni finali riga out"),
                              QStringLiteral("Attenzione! errore nella procedura CompletaConZonaLibroPagina_ORU nella "
                                             "scrittura della riga nel file di ritorno all'ente CENTRO_GOSTRA_SERVIZI, "
                                             "[  ]. Contatta l'assistenza"));
}

void brisvato(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    r.Inserisci(QStringLiteral("NEW_SEGNAM"), QStringLiteral("E2BPEABLU000"));
    const QString segn1 = l[QStringLiteral("segn1")];
    if (segn1.isEmpty() || segn1 == u"0")
        r.Inserisci(QStringLiteral("segn1"), Spazi(4));
    if (l.Intero(QStringLiteral("locazione_nuova")) == 0)
        r.Inserisci(QStringLiteral("locazione_nuova"), Spazi(3));
    // The added digit fills the field's four characters, the width blanked above: 850 becomes
    // 1850.
    if (segn1 == u"810" || segn1 == u"850" || segn1 == u"851")
        r.Inserisci(QStringLiteral("segn1"), QLatin1Char('1') + segn1);
}

} // namespace

void RegistraVORGAMELLISTUNE_BRISVATO(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:VORGAMELLISTUNE"), vorgamellistune);
    registro.Registra(QStringLiteral("inline:DREVONILA"), drevonila);
    registro.Registra(QStringLiteral("inline:CENTRO_GOSTRA_SERVIZI"), centroGostraServizi);
    registro.Registra(QStringLiteral("inline:BRISVATO"), brisvato);
}

} // namespace esportazione::regole
