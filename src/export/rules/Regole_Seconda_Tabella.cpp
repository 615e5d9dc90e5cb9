// The second table's CUVREL, COMUNE_VORNALDO/CONSORZIO_FALBENO, SLOM_CSV and PLOSEVANDA_GAS
// (delimited) and VILLA_SAN_BORLEPPO and ASM_TOMBRASI (fixed width).

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"

namespace esportazione::regole {

namespace {

// The code of the client's catalogue entry with that id; empty when there is none.
QString codiceCatalogo(qint64 id, int enteId)
{
    // Both the id and the client must match, so an id that belongs to another client's catalogue
    // gives an empty code. The first match wins.
    for (const auto &e : caricamenti::TabellaCataloghi)
        if (e.id == id && e.ente_id == enteId)
            return e.codice;
    return {};
}

// The last activity row of the reading decides: the catalogue code of an "attivita" answer.
std::optional<QString> attivitaCuvrel(ContestoRegola &ctx)
{
    MySql::Recordset rs = LeggiPerRecord(
        1, QStringLiteral("select act_name, act_value from letture_attivita where id_lettura=? order by id"),
        {ctx.lettura.Intero(QStringLiteral("id"))}, QStringLiteral("attività CUVREL"));
    // Stays unset when the reading has no activity rows, which the caller treats differently from
    // "0": unset means the field is not written at all.
    std::optional<QString> valore;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Each row overwrites the result of the one before. If an "attivita" row is followed by a
        // row with another name, the result is "0", even if the first had a valid code.
        QString v = rs.Txt(QStringLiteral("act_name")) == u"attivita" ? rs.Txt(QStringLiteral("act_value")) : QString();
        if (Numerico(v))
            v = codiceCatalogo(qint64(Valore(v)), ctx.appalto.ente_id);
        else
            v.clear();
        valore = Vuoto(v) ? QStringLiteral("0") : v;
    }
    return valore;
}

// Rejects just the "-1" marker, written with comma or point; any other text passes, an empty one
// included. The caller checks the satellite count besides.
bool coordinataValida(const QString &v)
{
    const QString t = Tr(v);
    return t != u"-1,0" && t != u"-1.0";
}

void cuvrel(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const qint64 nuova = l.Intero(QStringLiteral("locazione_nuova")), vecchia = l.Intero(QStringLiteral("locazione"));
    // A positive new place wins, and the old one counts only when the new one is exactly 0. New 5
    // gives 5; new 0 with old 3 gives 3; new -1 with old 3 gives 0, which is an error.
    const qint64 luogo = nuova > 0 ? nuova : (nuova == 0 && vecchia > 0 ? vecchia : 0);
    // The check comes before the first Set, so a reading without a valid place is reported before
    // any field has been changed.
    if (luogo == 0)
        ctx.arresta(QStringLiteral("ERRORE"),
                    "Si sta inviando ad CUVREL l'utenza con PDR=" + QString::number(l.Intero(QStringLiteral("pdr"))) +
                        " con campo locazione_nuova non valorizzato e campo locazione privo di valore valido\r\n"
                        "Prendere nota del PDR e correggere il dato della locazione_nuova da EDITA LETTURA.\r\n"
                        "SPEDIZIONE INTERROTTA");
    s.Set(QStringLiteral("locazione_nuova"),
          MySql::Get_locazione_codificata(ctx.appaltoId, QString::number(luogo), QStringLiteral("<")));
    // Only the output fields are emptied. The first-visit date and time are still read from the
    // reading further down, for the notice.
    s.Set(QStringLiteral("data_primo_passaggio"), QString());
    s.Set(QStringLiteral("ora_primo_passaggio"), QString());
    const QString quota = Tr(l[QStringLiteral("altitudine")]);
    // The marker must be tested before the minus signs are stripped, or "-1,0" would go out as an
    // altitude of 1. Other negatives lose their sign, so "-35,2" is handled as "35,2"; text that
    // is not numeric leaves the field as it was.
    if (quota == u"-1,0")
        s.Set(QStringLiteral("altitudine"), QString());
    else if (const QString q = QString(quota).remove(QLatin1Char('-')); Numerico(q))
        s.Set(QStringLiteral("altitudine"), ConPunto(q));
    const QString segn1 = l[QStringLiteral("segn1")];
    // The position is kept only if there is at least one satellite, neither coordinate is the
    // marker, and the signal is neither "19" nor "3". One failed condition drops the whole
    // position.
    const bool posizione = l.Intero(QStringLiteral("numero_satelliti")) != 0 &&
                           coordinataValida(l[QStringLiteral("latitudine")]) &&
                           coordinataValida(l[QStringLiteral("longitudine")]) && segn1 != u"19" && segn1 != u"3";
    if (posizione) {
        // The accuracy is a fixed text, not a measure from the reading; the coordinates and the
        // satellite count stay as the record already has them.
        s.Set(QStringLiteral("accuratezza_gps"), QStringLiteral("99.99"));
    } else {
        for (const char *c : {"accuratezza_gps", "numero_satelliti", "longitudine", "latitudine"})
            s.Set(QLatin1String(c), QString());
    }
    if (const std::optional<QString> attivita = attivitaCuvrel(ctx))
        s.Set(QStringLiteral("NEW_attivita"), *attivita);
    const QString acc = l[QStringLiteral("ACC")];
    if (acc == u"P" || acc == u"N") {
        const QString data = l[QStringLiteral("data_primo_passaggio")], ora = l[QStringLiteral("ora_primo_passaggio")];
        // Date and time are checked separately, so a valid one is written even if the other is
        // not. The mode is "4" in both cases.
        if (EData(data))
            s.Set(QStringLiteral("NEW_data_preavviso"), data);
        if (!FormatoOra(ora, QStringLiteral("HH:mm")).isEmpty())
            s.Set(QStringLiteral("NEW_ora_preavviso"), ora);
        s.Set(QStringLiteral("NEW_modalita_preavviso"), QStringLiteral("4"));
    }
    s.Ricomponi();
}

// Gives an empty text for a value that is not numeric and for the "-1,0" marker, so the caller can
// test for a missing coordinate with isEmpty.
QString coordinataBorleppo(const QString &valore)
{
    const QString t = Tr(valore);
    return Numerico(t) && t != u"-1,0" ? ConPunto(t) : QString();
}

void borleppo(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString matricola = Tr(l[QStringLiteral("matricola_nuova")]);
    // A new serial number replaces the old one in its own field too, so both carry the same value.
    // Without a new one neither field is touched.
    if (!matricola.isEmpty()) {
        r.Inserisci(QStringLiteral("matricola"), matricola);
        r.Inserisci(QStringLiteral("matricola_nuova"), matricola);
    }
    QString gps = coordinataBorleppo(l[QStringLiteral("latitudine")]);
    const QString longitudine = coordinataBorleppo(l[QStringLiteral("longitudine")]);
    if (!longitudine.isEmpty())
        gps += QLatin1Char(',') + longitudine;
    // Latitude and longitude share one field of 50 positions, joined by a comma: "45.1" and "9.2"
    // give "45.1,9.2". With no valid coordinate the field is written empty.
    r.Inserisci(QStringLiteral("NEW_gps"), Riempi(gps, "SD", 50));
    const QString ora = FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HHmmss"));
    r.Inserisci(QStringLiteral("NEW_ora_lettura"), ora);
    // The photo name joins customer code, date and time, using the same time text as
    // NEW_ora_lettura so that the two agree. A reading of 17/05/2023 at 10:45:30 contributes
    // "20230517" and "104530" before the "_1.jpg" ending.
    r.Inserisci(QStringLiteral("NEW_nome_file_foto"),
                Riempi(Riempi(QString::number(l.Intero(QStringLiteral("codice_utente"))), "N", 10) + QLatin1Char('_') +
                           FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("yyyyMMdd")) +
                           QLatin1Char('_') + ora + "_1.jpg",
                       "SD", 40));
    const QString segn1 = Tr(l[QStringLiteral("segn1")]);
    const QString nota = Tr(l[QStringLiteral("Nota")]);
    // The description of the signal goes in front of the operator's note, in brackets; without a
    // signal the note goes out alone.
    r.Inserisci(QStringLiteral("nota"),
                segn1.isEmpty() ? nota : "[SEGNALAZIONE: " + Fuzioni::GetDescrizioneSegnalazione(segn1) + "] " + nota);
}

void vornaldo(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // Changes the reading itself, not just the record, so later users of this reading see "30" as
    // well. It has to come before segn1 is read for the outcome.
    if (l[QStringLiteral("segn1")] == u"LC")
        l.Imposta(QStringLiteral("segn1"), QStringLiteral("30"));
    const QString segn1 = l[QStringLiteral("segn1")];
    // No signal and "0" both become "30", the same outcome as LC; a signal such as "12" goes out
    // unchanged.
    s.Set(QStringLiteral("NEW_ESITO"), segn1 == u"0" || segn1.isEmpty() ? QStringLiteral("30") : segn1);
    s.Ricomponi();
}

void slomCsv(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // Any state other than "A" counts as closed, an empty one included.
    s.Set(QStringLiteral("NEW_STATO_CONTATORE"),
          l[QStringLiteral("stato_contatore")] == u"A" ? QStringLiteral("attivo") : QStringLiteral("chiuso"));
    s.Set(QStringLiteral("NEW_LETTA_DA_CARTOLINA"),
          Tr(l[QStringLiteral("segn1")]) == u"59" ? QStringLiteral("X") : QString());
    const QString cifre = l[QStringLiteral("cifre_nuove")], matricola = l[QStringLiteral("matricola_nuova")];
    // The digits are written only when they differ from the known ones, whereas the serial number
    // below is always written, falling back to the known one.
    if (!cifre.isEmpty() && cifre != l[QStringLiteral("CIFRE")])
        s.Set(QStringLiteral("NEW_cifre_rilevate"), cifre);
    s.Set(QStringLiteral("NEW_matricola_rilevata"), !matricola.isEmpty() && matricola != l[QStringLiteral("matricola")]
                                                        ? matricola
                                                        : l[QStringLiteral("matricola")]);
    s.Ricomponi();
}

void plosevanda(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // The presence of a reading picks which of the two outcome fields gets "SI"; the other is not
    // touched.
    s.Set(l[QStringLiteral("lettura")].isEmpty() ? QStringLiteral("NEW_esito_tentativo_negativo")
                                                 : QStringLiteral("NEW_esito_tentativo_positivo"),
          QStringLiteral("SI"));
    s.Set(QStringLiteral("NEW_causa_cliente"),
          Tr(l[QStringLiteral("segn1")]) == u"8" ? QStringLiteral("SI") : QString());
    s.Ricomponi();
}

// The note is built up in steps and written once: apostrophes out, accented letters made plain,
// then the consumption text and the new serial number added at the end.
void tombrasi(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    QString nota = l[QStringLiteral("Nota")];
    nota.remove(QLatin1Char('\''));
    // The letters are given as Latin-1 bytes, so they must be converted with fromLatin1; read as
    // UTF-8 they would not match the text of the note.
    static const Conversione accenti[] = {{"\xE8", "e"}, {"\xE9", "e"}, {"\xE0", "a"}, {"\xF2", "o"}, {"\xF9", "u"}};
    for (const Conversione &c : accenti)
        nota.replace(QString::fromLatin1(c.da), QString::fromLatin1(c.a));
    // Each text starts with a space, so that it stands apart from the note it is appended to.
    static const Conversione consumi[] = {{"A", " CONSUMO ALTO"},
                                          {"B", " CONSUMO BASSO"},
                                          {"N", " CONSUMO NULLO"},
                                          {"I", " CONSUMO NEGATIVO"},
                                          {"G", " GIROCONTATORE"}};
    nota += Converti(consumi, l[QStringLiteral("flag")], QString());
    const QString matricola = Tr(l[QStringLiteral("matricola_nuova")]);
    if (!matricola.isEmpty())
        nota += " MATR. NUOVA: " + matricola;
    r.Inserisci(QStringLiteral("nota"), Tr(nota));
    const QString lettura = l[QStringLiteral("lettura")], segn1 = l[QStringLiteral("segn1")];
    // "N" and "P" need both a missing reading and the matching signal; as soon as there is a
    // reading the type is "L", whatever the signal says.
    QString tipo = QStringLiteral("L");
    if (lettura.isEmpty() && segn1 == u"03")
        tipo = QStringLiteral("N");
    else if (lettura.isEmpty() && segn1 == u"02")
        tipo = QStringLiteral("P");
    r.Inserisci(QStringLiteral("NEW_Tipo_lettura"), tipo);
    // A default signal, given only when there is a reading and no signal; an existing signal is
    // never replaced here.
    if (segn1.isEmpty() && !lettura.isEmpty())
        r.Inserisci(QStringLiteral("segn1"), QStringLiteral("04"));
    const QString acc =
        Vuoto(l[QStringLiteral("acc_nuova")]) ? l[QStringLiteral("ACC")] : l[QStringLiteral("acc_nuova")];
    static const Conversione accessi[] = {{"A", "10"}, {"N", "20"}, {"P", "30"}};
    // The fallback is the value itself, so a code outside the table goes out unchanged, while "N"
    // becomes "20".
    r.Inserisci(QStringLiteral("acc_nuova"), Converti(accessi, acc, acc));
    r.Inserisci(QStringLiteral("NEW_Emessboll"), QStringLiteral("N"));
    r.Inserisci(QStringLiteral("NEW_flag_errore"), QStringLiteral("C"));
    // A missing reading must be eight blanks, which keeps it distinct from a reading of zero.
    r.Inserisci(QStringLiteral("lettura"), Vuoto(lettura) ? Spazi(8) : Riempi(lettura, "N", 8));
    r.Inserisci(QStringLiteral("NEW_filler4"), QStringLiteral(".000"));
    r.Inserisci(QStringLiteral("NEW_codice_terminalino"), QStringLiteral("00"));
    r.Inserisci(QStringLiteral("fornitura"), l[QStringLiteral("fornitura")]);
    r.Inserisci(QStringLiteral("ora_lettura"), FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HHmm")));
}

} // namespace

void RegistraSeconda_Tabella(RegistroRegole &registro)
{
    // The functions are bound directly, without lambdas, because none of them takes a variant.
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_CUVREL"), cuvrel);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_VILLA_SAN_BORLEPPO"), borleppo);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_COMUNE_VORNALDO"), vornaldo);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_SLOM_CSV"), slomCsv);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_GRAVUNDO_PLOSEVANDA_GAS"), plosevanda);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_ASM_TOMBRASI"), tombrasi);
}

} // namespace esportazione::regole
