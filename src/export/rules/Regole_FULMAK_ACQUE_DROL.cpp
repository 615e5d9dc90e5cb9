// FULMAK and ACQUE (fixed-width) and DROL (note rows for the spreadsheet output grid).

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "shared/database/MySql_Trascodifiche.h"
#include "shared/text/Funzioni_Enti_Coordinate.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

namespace esportazione::regole {

namespace {

// Adjusts records for three customers after the layout has filled them. The two fixed-width rules
// read the reading and the fields already formatted in ctx.record, then overwrite single fields,
// so a field no condition touches keeps the layout's value. The helpers for the manufacturer and
// the civic number work on the same RecordFisso as their caller. The DROL rule takes its keys from
// the record without changing it, and appends rows to ctx.righeGriglia.
void fabbricante(const RecordLettura &l, RecordFisso &r)
{
    const qint64 id = l.Intero(QStringLiteral("fabbricante_nuovo"));
    if (id == 0)
        return;
    // A manufacturer the catalogue lacks leaves the field as the layout made it.
    const MySql::Recordset rs = LeggiPerRecord(1, QStringLiteral("select codice from cataloghi where id=?"), {id},
                                               QStringLiteral("lettura catalogo fabbricante"));
    // An existing catalogue row with an empty code is treated like a missing row: the field is not
    // overwritten.
    if (!rs.Eof() && !rs.Txt(QStringLiteral("codice")).isEmpty())
        r.Inserisci(QStringLiteral("fabbricante_nuovo"), rs.Txt(QStringLiteral("codice")));
}

void fulmak(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString cifre = l[QStringLiteral("cifre_nuove")];
    // New digits rebuild the note from the reading: 6 digits and the note "CANE" give "Cifre: 6
    // CANE". Without them the layout's note stays.
    if (!cifre.isEmpty())
        r.Inserisci(QStringLiteral("nota"), "Cifre: " + cifre + QLatin1Char(' ') + l[QStringLiteral("Nota")]);
    // Looks at the formatted field, so it recognises exactly seven zeros and ships seven spaces.
    if (r.Estrai(QStringLiteral("lettura")) == u"0000000")
        r.Inserisci(QStringLiteral("lettura"), Spazi(7));
    const double lettura = Fuzioni::ValoreIniziale(l[QStringLiteral("lettura")]),
                 precedente = Fuzioni::ValoreIniziale(l[QStringLiteral("lettura_precedente_ente")]);
    r.Inserisci(QStringLiteral("NEW_Consumo"), Riempi(Fuzioni::NumeroInTesto(lettura - precedente), "N", 7));
    // A previous reading above the new one: the meter rolled over.
    r.Inserisci(QStringLiteral("NEW_Scatti"),
                lettura > 0 && precedente > lettura ? QStringLiteral("G") : QStringLiteral(" "));
    fabbricante(l, r);
    // Taken from the record, so the comparisons with CC and CM see the code after the layout has
    // translated it.
    const QString segn1 = r.Estrai(QStringLiteral("segn1"));
    if (segn1 == u"CC")
        r.Inserisci(QStringLiteral("matricola"), Spazi(8));
    r.Inserisci(QStringLiteral("NEW_CodiceTerm"), segn1 == u"CM" ? QStringLiteral("_CM") : QStringLiteral("__0"));
    // Without a new accessibility the known one is translated and shipped in its place.
    if (l[QStringLiteral("acc_nuova")].isEmpty())
        r.Inserisci(QStringLiteral("acc_nuova"),
                    MySql::Trascodifica(QStringLiteral("acc"), l[QStringLiteral("ACC")],
                                        int(l.Intero(QStringLiteral("Appalto_id"))), QStringLiteral("<"), QString()));
}

// "12/B" is the number 12 and the suffix B; "A3" has no number.
void dividiCivico(RecordLettura &l, RecordFisso &r)
{
    const QString civico = Tr(l[QStringLiteral("Civico_Nuovo")]);
    // An empty or purely numeric civic number needs no splitting and leaves reading and record
    // untouched.
    if (civico.isEmpty() || Numerico(civico))
        return;
    qsizetype i = 0;
    while (i < civico.size() && civico[i].isDigit())
        ++i;
    // For "12/B" the scan stops at 2, giving "12" and then "B" once the slash is removed. For "A3"
    // it stops at 0, so the number is empty and the suffix is "A3". Slashes are removed wherever
    // they occur: "12/B/2" gives the suffix "B2".
    const QString numero = civico.left(i);
    const QString barrato = civico.mid(i).remove(QLatin1Char('\\')).remove(QLatin1Char('/'));
    l.Imposta(QStringLiteral("Civico_Nuovo"), numero);
    l.Imposta(QStringLiteral("barrato_nuovo"), barrato);
    r.Inserisci(QStringLiteral("civico_nuovo"), numero);
    r.Inserisci(QStringLiteral("barrato_nuovo"), barrato);
}

void acque(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString acc = l[QStringLiteral("ACC")], nuova = l[QStringLiteral("acc_nuova")];
    // Two changes towards P get a fixed value, "02" when coming from A and two spaces when coming
    // from N. Other combinations keep what the layout wrote.
    if (acc == u"A" && nuova == u"P")
        r.Inserisci(QStringLiteral("acc_nuova"), QStringLiteral("02"));
    else if (acc == u"N" && nuova == u"P")
        r.Inserisci(QStringLiteral("acc_nuova"), Spazi(2));
    const QString periodicita = l[QStringLiteral("periodicita")];
    // Three cases: X skips both blocks, Y just sets the two flags to NO, and any other period
    // derives them from the record.
    if (periodicita != u"X" && periodicita != u"Y") {
        // Both values are read before the writes below, because autolettura is source and target
        // at once: Y, S or code 72 becomes SI, the rest NO.
        const QString s1 = r.Estrai(QStringLiteral("segn1")), a1 = r.Estrai(QStringLiteral("autolettura"));
        r.Inserisci(QStringLiteral("NEW_cartolina"), s1 == u"69" ? QStringLiteral("SI") : QStringLiteral("NO"));
        r.Inserisci(QStringLiteral("autolettura"),
                    a1 == u"Y" || a1 == u"S" || s1 == u"72" ? QStringLiteral("SI") : QStringLiteral("NO"));
        const QString fabbricante = Tr(r.Estrai(QStringLiteral("fabbricante_nuovo")));
        r.Inserisci(QStringLiteral("fabbricante_nuovo"), fabbricante == u"0" ? QString() : fabbricante);
        const QString classe = Tr(r.Estrai(QStringLiteral("classe_nuova")));
        // Four question marks and six spaces fill ten characters for an unknown class.
        r.Inserisci(QStringLiteral("classe_nuova"), classe == u"0" ? QStringLiteral("????") + Spazi(6) : classe);
    }
    if (periodicita == u"Y") {
        r.Inserisci(QStringLiteral("NEW_cartolina"), QStringLiteral("NO"));
        r.Inserisci(QStringLiteral("autolettura"), QStringLiteral("NO"));
    }
    const QString lat = r.Estrai(QStringLiteral("latitudine")), lon = r.Estrai(QStringLiteral("longitudine"));
    // Each coordinate is checked by itself, so an unusable latitude does not hold back the
    // longitude. The last argument is what tells the two apart.
    if (Numerico(lat))
        r.Inserisci(QStringLiteral("NEW_LATITUDINE_WGS84"), Fuzioni::FormattaCoordinataGradiMinuti(Valore(lat), false));
    if (Numerico(lon))
        r.Inserisci(QStringLiteral("NEW_LONGITUDINE_WGS84"), Fuzioni::FormattaCoordinataGradiMinuti(Valore(lon), true));
    dividiCivico(l, r);
    const qint64 luogo = l.Intero(QStringLiteral("locazione_nuova"));
    // A zero place leaves the field as the layout made it.
    if (luogo != 0)
        r.Inserisci(QStringLiteral("locazione_nuova"),
                    Riempi(MySql::Get_locazione_codificata(ctx.appaltoId, QString::number(luogo), QStringLiteral("<")),
                           "N", 4));
}

// Up to three 18-character rows of the reader's note, each behind the customer's keys.
void drol(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    const QString nota = Tr(l[QStringLiteral("Nota")]);
    // No note, no rows: nothing is added to the grid.
    if (nota.isEmpty())
        return;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString h = r.Estrai(QStringLiteral("societa")) + r.Estrai(QStringLiteral("zona")) +
                      r.Estrai(QStringLiteral("codice_utente"));
    const QString k = Riempi(Car(l[QStringLiteral("extra")], 9, 3), "N", 3);
    // A note of 40 characters gives three rows, starting at 0, 18 and 36, the last with 4
    // characters of text. One of exactly 18 gives a single row, and text beyond the 54th character
    // is not shipped. The rows are numbered 01, 02 and 03 between the two keys.
    for (int riga = 0; riga < 3 && riga * 18 < nota.size(); ++riga)
        ctx.righeGriglia << h + QStringLiteral("0") + QString::number(riga + 1) + k +
                                Riempi(nota.mid(riga * 18, 18), "SD", 18);
}

} // namespace

// DROL is registered like the others although it produces grid rows instead of editing the record.
void RegistraFULMAK_ACQUE_DROL(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:FULMAK"), fulmak);
    registro.Registra(QStringLiteral("inline:ACQUE"), acque);
    registro.Registra(QStringLiteral("inline:DROL"), drol);
}

} // namespace esportazione::regole
