// DULM (split at ";", joined with the contract's separator), POLGRENTA/ZEPO, BRUMEZ_APS_ACQUA and
// LOPU/LOPU2014/LOPU2018 (fixed-width).

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "startup/main_prg_Globali.h"

namespace esportazione::regole {

namespace {

// The visit's outcome code: reply card, not read, read, customer's reading. The reply-card codes are
// those of the file's client, whatever work order the main window has open.
QString esitoDulm(const ContestoRegola &ctx, const RecordLettura &l, const RecordDelimitato &s)
{
    // An eseguita value other than N or E leaves v empty, so with Autolettura different from 1 the
    // outcome goes out empty. The tests run in order and a later one overwrites an earlier one.
    QString v;
    // Taken from the record and not from the reading. dulm later writes the outcome into this same
    // column, so this function has to run before that.
    const QString eseguita = Tr(s.Get(QStringLiteral("lettura_eseguita")));
    if (eseguita == u"N") {
        // The list of card codes is needed just for a visit that was not carried out. If it cannot
        // be loaded, CR and NL cannot be told apart, hence the stop with a message.
        QString cartoline;
        if (!Fuzioni::SegnalazioniCartolinaAppalto(ctx.appaltoId, cartoline))
            ctx.arresta("Errore", "Attenzione! Le segnalazioni dell'ente non sono state lette: l'esito delle "
                                  "cartoline non può essere scritto. Contattare l'assistenza");
        // One matching code out of the two is enough. Both are brought to two characters first,
        // the form in which they are looked up in the list.
        const bool cartolina = cartoline.contains(Riempi(s.Get(QStringLiteral("segn1")), "N", 2)) ||
                               cartoline.contains(Riempi(s.Get(QStringLiteral("segn2")), "N", 2));
        v = cartolina ? QStringLiteral("CR") : QStringLiteral("NL");
    }
    if (eseguita == u"E")
        v = QStringLiteral("LT");
    // Tested last so that it wins: a visit marked N with a reply-card code and Autolettura 1 ends
    // as CL, not CR.
    if (l.Intero(QStringLiteral("Autolettura")) == 1)
        v = QStringLiteral("CL");
    return v;
}

// Two views of the visit are kept side by side: l is the reading, s the columns of the record.
// What is changed in l serves the later steps here, while what must reach the client has to be put
// in s.
void dulm(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, QStringLiteral(";"), ctx.tracciato);
    // S7 is turned into 05 in both places because esitoDulm looks the code up in s, while the
    // tests below read it from l. Changing one alone would give an outcome and a note based on
    // different codes.
    if (l[QStringLiteral("segn1")] == u"S7") {
        l.Imposta(QStringLiteral("segn1"), QStringLiteral("05"));
        s.Set(QStringLiteral("segn1"), QStringLiteral("05"));
    }
    QString v = esitoDulm(ctx, l, s);
    const QString segn1 = l[QStringLiteral("segn1")], segn2 = l[QStringLiteral("segn2")];
    auto codice = [&](const char *c) { return segn1 == QLatin1String(c) || segn2 == QLatin1String(c); };
    const QString matricola = l[QStringLiteral("matricola_nuova")];
    // Each call puts its text in front of what is already there, so the last one comes first. With
    // codes 26 and 28 the note reads "Nuovo Indirizzo [...] Matricola Errata [...] " and then the
    // reader's words.
    auto davanti = [&](const QString &testo) { l.Imposta(QStringLiteral("Nota"), testo + l[QStringLiteral("Nota")]); };
    if (!Vuoto(matricola) && codice("26"))
        davanti("Matricola Errata [" + matricola + "] ");
    // Code 07 with a new serial number overrides the outcome already worked out, even LT or CL.
    // The reading is moved into the note and emptied in the record, but it stays in l, from which
    // the note quotes it.
    if (!Vuoto(matricola) && codice("07")) {
        v = QStringLiteral("NL");
        davanti("Nuova Matricola [" + matricola + "] Lettura [" + l[QStringLiteral("lettura")] + "] ");
        s.Set(QStringLiteral("lettura"), QString());
    }
    const QString via = l[QStringLiteral("indirizzo_nuovo")];
    if (!Vuoto(via) && codice("28"))
        davanti("Nuovo Indirizzo [" + via + "] ");
    s.Set(QStringLiteral("lettura_eseguita"), v);
    // The location already known is the fallback; the one noted by the reader replaces it when
    // filled in.
    QString u = Tr(l[QStringLiteral("UBICAZIONE")]);
    if (!Vuoto(l[QStringLiteral("ubicazione_nuova")]))
        u = Tr(l[QStringLiteral("ubicazione_nuova")]);
    // Must follow the davanti calls. The text is brought to 240 characters here, and since the
    // prefixes stand at the front, a long note loses its end and not them.
    const QString nota = Riempi(Tr(l[QStringLiteral("Nota")]), "SD", 240);
    // Both branches give the location 60 characters before the note: 60 in one, 9 blanks plus 51
    // in the other. The note therefore starts at character 61 either way, and the whole field is
    // 300 long.
    if (main_prg::Azienda != u"LINEA_BULMO") {
        s.Set(QStringLiteral("ubicazione"), Riempi(u, "SD", 60) + nota);
    } else {
        s.Set(QStringLiteral("NEW_MEGANOTA"), Spazi(9) + Riempi(u, "SD", 51) + nota);
        const QString portata = l[QStringLiteral("portata_nuova")];
        if (l[QStringLiteral("periodicita")] != u"S" && portata != u"0" && !portata.isEmpty())
            s.Set(QStringLiteral("NEW_CodicePuntoErogazione"), Riempi(portata, "N", 4));
    }
    if (!Vuoto(l[QStringLiteral("Civico_Nuovo")]))
        s.Set(QStringLiteral("civico"), l[QStringLiteral("Civico_Nuovo")]);
    if (!Vuoto(l[QStringLiteral("barrato_nuovo")]))
        s.Set(QStringLiteral("barrato"), l[QStringLiteral("barrato_nuovo")]);
    // With no new access, or 0, the known access is sent back in its place. Any other value leaves
    // the column as the layout filled it.
    const QString acc = Tr(l[QStringLiteral("acc_nuova")]);
    if (acc == u"0" || acc.isEmpty())
        s.Set(QStringLiteral("acc_nuova"), l[QStringLiteral("ACC")]);
    // The changes gathered in s reach the outgoing record here, so a new early return above would
    // lose them.
    ctx.record = Unisci(s.Campi(), ctx.appalto.appalto_separatore_out, false);
}

void polgrenta(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    // The comparison is with exactly one blank, so this works on one-character columns and
    // replaces the blank one for one.
    for (const char *c : {"segn1", "segn2"})
        if (r.Estrai(QLatin1String(c)) == u" ")
            r.Inserisci(QLatin1String(c), QStringLiteral(">"));
    // Three cases: text that is not a number gives a blank, a positive number different from CIFRE
    // is written, and zero or an unchanged number leaves the layout's value. With CIFRE 5, a 6 is
    // written and a 5 is not.
    const QString cifre = l[QStringLiteral("cifre_nuove")];
    if (!Numerico(cifre))
        r.Inserisci(QStringLiteral("cifre_nuove"), Spazi(1));
    else if (Valore(cifre) > 0 && Valore(cifre) != Valore(l[QStringLiteral("CIFRE")]))
        r.Inserisci(QStringLiteral("cifre_nuove"), cifre);
    // Seven signs replace seven zeros, so the columns that follow keep their position.
    if (r.Estrai(QStringLiteral("lettura")) == u"0000000")
        r.Inserisci(QStringLiteral("lettura"), QStringLiteral(">>>>>>>"));
}

void brumez(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    // Two letters and three digits fill the five positions: code 7 becomes AN007. An empty or zero
    // code comes out as AN000 and is sent as five blanks, the same width.
    const QString codice = "AN" + Riempi(l[QStringLiteral("segn1")], "N", 3);
    r.Inserisci(QStringLiteral("Segn1"), codice == u"AN000" ? Spazi(5) : codice);
    // A missing reading is sent as eight blanks and not as a padded number, which could be taken
    // for a real value.
    const QString lettura = l[QStringLiteral("lettura")];
    r.Inserisci(QStringLiteral("Lettura"), Vuoto(lettura) ? Spazi(8) : Riempi(lettura, "N", 8));
}

void lopu(ContestoRegola &ctx)
{
    RecordFisso r(ctx.record, ctx.tracciato);
    // The key of the contract chooses the branch at run time. For LOPU the date, time and reading
    // are blanked; for the others the reading is written and date and time stay as the layout made
    // them.
    if (ctx.chiave() == u"LOPU") {
        r.Inserisci(QStringLiteral("Data_lettura"), Spazi(8));
        r.Inserisci(QStringLiteral("Ora_lettura"), Spazi(4));
        r.Inserisci(QStringLiteral("Lettura"), Spazi(8));
    } else {
        r.Inserisci(QStringLiteral("Lettura"), Riempi(ctx.lettura[QStringLiteral("lettura")], "N", 8));
    }
}

} // namespace

void RegistraDULM_LOPU(RegistroRegole &registro)
{
    // The rules are stored under these names, so a name must stay equal to the one used to ask the
    // registry for the rule.
    registro.Registra(QStringLiteral("inline:DULM"), dulm);
    registro.Registra(QStringLiteral("inline:POLGRENTA"), polgrenta);
    registro.Registra(QStringLiteral("inline:BRUMEZ_APS_ACQUA"), brumez);
    registro.Registra(QStringLiteral("inline:LOPU2014"), lopu);
}

} // namespace esportazione::regole
