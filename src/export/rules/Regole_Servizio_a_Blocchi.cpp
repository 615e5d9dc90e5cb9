// The service records of TESK_2019/TESK_EXT, VEMBO, TUZMA_RETI and KYV_ACQUA (fixed width, by
// blocks of the client's record; TUZMA_RETI with the notice of an inaccessible meter), KYV's meter
// replacements (delimited) and ACQUEDOTTO TREVUL's SAP record (fixed width).

#include "export/Smistamento.h"
#include "export/rules/Esiti_Preavviso.h"
#include "export/rules/Record_Servizio.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

namespace esportazione::regole {

namespace {

// Four of the six names bound here run RecordServizio with a settings list that holds the client's
// own functions for the place and for the digits. Those functions write into the RecordFisso they
// receive and return whether they found a change, so the differences between clients stay in them.
// TUZMA_RETI then adds its notice to the same record. The meter replacements and the SAP record do
// not use RecordServizio and build their fields on their own. The access codes in this table are
// three characters wide, trailing blank included.
const Conversione codiciAccesso[] = {{"A", "1A "}, {"N", "2N "}, {"P", "3P "}};

// The code of the new place (else of the old one); true when a new place was given.
bool luogoCodice(ContestoRegola &ctx, RecordFisso &r)
{
    const qint64 luogo = ctx.lettura.Intero(QStringLiteral("locazione"));
    const qint64 nuova = ctx.lettura.Intero(QStringLiteral("locazione_nuova"));
    // A new place of 0 means none was given. Old 4 with new 0 writes the code of 4 and returns
    // false; new 7 writes the code of 7 and returns true, even if the old place was also 7. The
    // ids must fit in 16 bits because of the cast.
    r.Inserisci(QStringLiteral("locazione_nuova"),
                Riempi(Fuzioni::GetCodiceLocazione(qint16(nuova != 0 ? nuova : luogo)), "SD", 2));
    return nuova != 0;
}

bool luogoTesk(ContestoRegola &ctx, RecordFisso &r)
{
    const RecordLettura &l = ctx.lettura;
    // Starts from the result for the place; the steps below can only turn it to true, never back
    // to false.
    bool cambiato = luogoCodice(ctx, r);
    const qint64 luogo = l.Intero(QStringLiteral("locazione")), nuova = l.Intero(QStringLiteral("locazione_nuova"));
    const QString accNuova = l[QStringLiteral("acc_nuova")], acc = l[QStringLiteral("ACC")];
    // Writes only codes found in the table, so an unknown access value leaves the field as it was.
    auto scrivi = [&r](const QString &x) {
        const QString codice = Converti(codiciAccesso, x, QString());
        if (!codice.isEmpty())
            r.Inserisci(QStringLiteral("acc_nuova"), codice);
    };
    // The sources have a strict order: the new access value, then the current one, and only when
    // both are empty the place numbers. A new access value always counts as a change.
    if (!accNuova.isEmpty()) {
        scrivi(accNuova);
        cambiato = true;
    } else if (!acc.isEmpty()) {
        scrivi(acc);
        // With only the current access value, the reading counts as changed if its old place is
        // the one this client has catalogued as "ND". The lookup gives text, hence the comparison
        // with the number as text.
        const QString nd = MySql::Get_locazione_codificata(int(l.Intero(QStringLiteral("Appalto_id"))),
                                                           QStringLiteral("ND"), QStringLiteral(">"));
        if (luogo > 0 && nd == QString::number(luogo))
            cambiato = true;
    } else if (nuova > 0 && nuova != luogo) {
        r.Inserisci(QStringLiteral("acc_nuova"), QString::number(nuova));
        cambiato = true;
    } else {
        r.Inserisci(QStringLiteral("acc_nuova"), QString::number(luogo));
    }
    // These signals impose an access code. The loop runs last so that it overrides what was
    // written above, but only when ACC disagrees: signal "6" with ACC "A" writes "3P ", with ACC
    // "P" it changes nothing. The returned flag is not affected.
    const struct {
        const char *segn1, *acc, *codice;
    } forzati[] = {{"6", "P", "3P "}, {"8", "A", "1A "}, {"HP", "N", "2N "}, {"LC", "N", "2N "}};
    for (const auto &f : forzati)
        if (l[QStringLiteral("segn1")] == QLatin1String(f.segn1) && acc != QLatin1String(f.acc))
            r.Inserisci(QStringLiteral("acc_nuova"), QLatin1String(f.codice));
    return cambiato;
}

bool cifreTesk(ContestoRegola &ctx, RecordFisso &r)
{
    const RecordLettura &l = ctx.lettura;
    // For this periodicity the digits come from the reading's activity rows, and only the first
    // row by id is used. Without rows the field is left alone and no change is reported.
    if (l[QStringLiteral("periodicita")] == u"C") {
        const MySql::Recordset rs =
            LeggiPerRecord(1,
                           QStringLiteral("select act_value from letture_attivita where "
                                          "id_lettura=? and act_name='cifre_nuove' order by id"),
                           {l.Intero(QStringLiteral("id"))}, QStringLiteral("cifre nuove della lettura"));
        if (rs.Eof())
            return false;
        const QString valore = rs.Txt(QStringLiteral("act_value"));
        // An answer of zero means no new digits: the known number is written and no change is
        // reported.
        if (Fuzioni::NumeroSql(valore) == u"0") {
            r.Inserisci(QStringLiteral("cifre_nuove"), l[QStringLiteral("CIFRE")]);
            return false;
        }
        // The field takes a single character, so only the first one of the answer is kept.
        r.Inserisci(QStringLiteral("cifre_nuove"), Tr(valore).left(1));
        return true;
    }
    // For other periodicities an empty or zero value puts the known digits back. A real new value
    // returns true without writing, as this function leaves the field to what the record already
    // holds.
    const QString nuove = Tr(l[QStringLiteral("cifre_nuove")]);
    if (nuove.isEmpty() || nuove == u"0") {
        r.Inserisci(QStringLiteral("cifre_nuove"), l[QStringLiteral("CIFRE")]);
        return false;
    }
    return true;
}

// Here the field of the new place receives an access code, not a place: an empty acc_nuova with
// ACC "N" writes "2N ". It always returns false, so this client never reports a change of place.
bool luogoVembo(ContestoRegola &ctx, RecordFisso &r)
{
    const QString accNuova = ctx.lettura[QStringLiteral("acc_nuova")];
    const QString codice =
        Converti(codiciAccesso, accNuova.isEmpty() ? ctx.lettura[QStringLiteral("ACC")] : accNuova, QString());
    if (!codice.isEmpty())
        r.Inserisci(QStringLiteral("locazione_nuova"), codice);
    return false;
}

void sap(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString segn1 = l[QStringLiteral("segn1")];
    // Some signals split into a client code and a sub-code: "102" becomes "01" and "2". A signal
    // outside the table keeps its own value with sub-code "0".
    static const struct {
        const char *codice, *cliente, *sotto;
    } codici[] = {{"101", "01", "1"}, {"102", "01", "2"}, {"103", "01", "3"}, {"401", "04", "1"}};
    QString cliente = segn1, sotto = QStringLiteral("0");
    for (const auto &c : codici)
        if (segn1 == QLatin1String(c.codice)) {
            cliente = QLatin1String(c.cliente);
            sotto = QLatin1String(c.sotto);
        }
    // An empty or zero signal goes out as "99", never as blanks or zeros.
    r.Inserisci(QStringLiteral("segn1"),
                Tr(cliente).isEmpty() || Tr(cliente) == u"0" ? QStringLiteral("99") : Riempi(cliente, "N", 2));
    r.Inserisci(QStringLiteral("NEW_sottosegnalazione"), sotto);
    // Puts the text in front of the note and stores the result in the reading, so a second call
    // builds on the first. With digits 5, serial AB12 and note "x" the final note is "AB12  5  x".
    auto davanti = [&](const QString &testo) {
        const QString nota = l[QStringLiteral("Nota")];
        l.Imposta(QStringLiteral("Nota"), Vuoto(nota) ? testo : testo + QStringLiteral("  ") + nota);
        r.Inserisci(QStringLiteral("nota"), l[QStringLiteral("Nota")]);
    };
    if (Numerico(l[QStringLiteral("cifre_nuove")]))
        davanti(l[QStringLiteral("cifre_nuove")]);
    if (!Vuoto(l[QStringLiteral("matricola_nuova")]))
        davanti(l[QStringLiteral("matricola_nuova")]);
    r.Inserisci(QStringLiteral("NEW_GIROCONTATORE"), QStringLiteral("0"));
    r.Inserisci(QStringLiteral("NEW_CODICE_TERMINALINO"), QStringLiteral("000"));
    // Only a reading that is not numeric is blanked, over its seven positions; a numeric one stays
    // as the record has it.
    if (!Numerico(l[QStringLiteral("lettura")]))
        r.Inserisci(QStringLiteral("lettura"), Spazi(7));
    r.Inserisci(QStringLiteral("consumo"), QStringLiteral("0000000"));
    const qint64 luogo = l.Intero(QStringLiteral("locazione_nuova"));
    // A new place of 0 is written as blanks, not as the digit 0.
    r.Inserisci(QStringLiteral("locazione_nuova"), Riempi(luogo == 0 ? QString() : QString::number(luogo), "SD", 2));
    // The address is written only when extra is exactly 160 characters long. Its three parts fill
    // 27, 4 and 9 positions, 40 in all, so changing one width shifts the others.
    if (l[QStringLiteral("extra")].size() == 160)
        r.Inserisci(QStringLiteral("indirizzo_sap"), Riempi(l[QStringLiteral("indirizzo")], "SD", 27) +
                                                         Riempi(l[QStringLiteral("civico")], "SS", 4) +
                                                         Riempi(l[QStringLiteral("barrato")], "SD", 9));
}

// The notice of a customer whose meter is not accessible, in the client's own fields.
void preavvisoTuzma(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    const QString acc = l[QStringLiteral("ACC")];
    // Only a failed access needs the notice; for any other the record stays as RecordServizio left
    // it.
    if (acc != u"N" && acc != u"P")
        return;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString modo = l[QStringLiteral("modalita_preavviso")];
    const double m = Fuzioni::ValoreNumerico(modo);
    if (m > 0 && m < 4) {
        const std::optional<QString> momento = MomentoPreavviso(ctx, true);
        // A missing moment and a moment without a day are treated alike: it is reported and none
        // of the three notice fields is written.
        if (!momento || GiornoDelMomento(*momento).isEmpty()) {
            DataPreavvisoMancante(ctx, DataMancante609);
            return;
        }
        // The moment has the year first, so removing the dashes is enough: "2023-05-17 10:45:00"
        // gives "20230517" and "1045".
        r.Inserisci(QStringLiteral("NEW_PREAV_DATA"), momento->left(10).remove(QLatin1Char('-')));
        r.Inserisci(QStringLiteral("NEW_PREAV_ORA"), momento->mid(11, 5).remove(QLatin1Char(':')));
        static const Conversione modi[] = {{"1", "SMS"}, {"2", "EMA"}, {"3", "TEL"}};
        const QString parola = Converti(modi, modo, QString());
        if (!parola.isEmpty())
            r.Inserisci(QStringLiteral("NEW_PREAV_MOD"), parola);
    } else if (m == 4) {
        const QString esito = l[QStringLiteral("esito_contatto")];
        // The date must be checked before the text is cut by position below; without one the
        // notice is reported missing and nothing is written.
        if (!Fuzioni::IsData(esito.left(10))) {
            PreavvisoMancante(ctx, Mancante609, LogMancante609Sequenza);
            return;
        }
        const QString d = Tr(esito).left(10);
        // Two date layouts are accepted, told apart by the fifth character. "2023-05-17" has a
        // dash there and only loses its dashes; "17/05/2023" is rearranged as year, month, day.
        // Both give "20230517".
        r.Inserisci(QStringLiteral("NEW_PREAV_DATA"), d.mid(4, 1) != u"-"
                                                          ? Car(esito, 7, 4) + Car(esito, 4, 2) + Car(esito, 1, 2)
                                                          : QString(d).remove(QLatin1Char('-')));
        r.Inserisci(QStringLiteral("NEW_PREAV_ORA"), esito.right(5).remove(QLatin1Char(':')));
        r.Inserisci(QStringLiteral("NEW_PREAV_MOD"), QStringLiteral("AVV"));
    }
}

// KYV's meter replacement: the photos of the removed and of the installed meter, the cleaned note
// and the fitter's answers (catalogue codes or texts).
void kyvSostituzioni(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // The common start of the photo names: customer "123" on 17/05/2023 at 10:45 gives
    // "123_17052023_1045_", to which the photo number is added.
    const QString base = l[QStringLiteral("codice_utente")] + QLatin1Char('_') +
                         QString(l[QStringLiteral("data_lettura")]).remove(QLatin1Char('/')) + QLatin1Char('_') +
                         QString(l[QStringLiteral("ora_lettura")]).remove(QLatin1Char(':')) + QLatin1Char('_');
    // Each call covers two consecutive photos: foto(1) looks at flags 1 and 2, foto(3) at flags 3
    // and 4. If both flags of a pair are set, the names are joined by a comma; if neither is, the
    // text is empty.
    auto foto = [&](int primo) {
        QString nomi;
        if (l.Intero(QStringLiteral("flag_foto_") + QString::number(primo)) == 1)
            nomi = base + QString::number(primo) + ".jpg";
        if (l.Intero(QStringLiteral("flag_foto_") + QString::number(primo + 1)) == 1)
            nomi += "," + base + QString::number(primo + 1) + ".jpg";
        return nomi;
    };
    s.Set(QStringLiteral("NEW_foto_rimosso"), foto(1));
    s.Set(QStringLiteral("NEW_foto_nuovo"), foto(3));
    // Signal "99" is not passed on; its field goes out empty.
    if (l[QStringLiteral("segn1")] == u"99")
        s.Set(QStringLiteral("segn1"), QString());
    // A line break in the note would split the delimited record over two lines. The cleaned note
    // is stored in the reading too, so the record and the reading carry the same text.
    l.Imposta(QStringLiteral("Nota"), QString(l[QStringLiteral("Nota")])
                                          .remove(QLatin1Char('\r'))
                                          .remove(QLatin1Char('\n'))
                                          .remove(QLatin1Char(';')));
    s.Set(QStringLiteral("nota"), l[QStringLiteral("Nota")]);
    // The inner join keeps only answers whose value is the id of a catalogue entry; any other row
    // drops out, its description included.
    MySql::Recordset rs =
        LeggiPerRecord(1,
                       QStringLiteral("select la.act_name, la.act_description, ca.codice from letture_attivita la join "
                                      "cataloghi ca on ca.id=la.act_value where la.id_lettura=? and la.act_name<>'' "
                                      "order by la.id"),
                       {l.Intero(QStringLiteral("id"))}, QStringLiteral("attività sostituzione KYV"));
    // These three answers go out as catalogue codes in fields with names of their own. The answers
    // in the list further down go out as their description, in a field named after them, such as
    // "NEW_ore_manodopera"; other names are ignored.
    static const Conversione codici[] = {{"modello_contatore", "NEW_cod_installato"},
                                         {"valvola_monte", "NEW_cod_valvola_monte"},
                                         {"valvola_valle", "NEW_cod_valvola_valle"}};
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nome = rs.Txt(QStringLiteral("act_name"));
        const QString campo = Converti(codici, nome, QString());
        if (!campo.isEmpty())
            s.Set(campo, rs.Txt(QStringLiteral("codice")));
        else if (InElenco(QStringLiteral("|attivita1|attivita2|attivita3|attivita4|attivita5|ore_manodopera|"), nome))
            s.Set("NEW_" + nome, rs.Txt(QStringLiteral("act_description")));
    }
    s.Ricomponi();
}

} // namespace

void RegistraServizio_a_Blocchi(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_TESK_2019"), [](ContestoRegola &ctx) {
        RecordServizio(ctx, {true, luogoTesk, QStringLiteral("99"), false, false, cifreTesk});
    });
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_VEMBO"), [](ContestoRegola &ctx) {
        RecordServizio(ctx, {false, luogoVembo, QStringLiteral(" 1"), false, false, CifreSeVuote});
    });
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_TUZMA_RETI"), [](ContestoRegola &ctx) {
        // The notice must follow RecordServizio, since it opens ctx.record again and writes its
        // fields over the finished service record.
        RecordServizio(ctx, {true, luogoCodice, QStringLiteral("16"), true, true, cifreTesk});
        preavvisoTuzma(ctx);
    });
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_KYV_ACQUA"), [](ContestoRegola &ctx) {
        // Signals "41" and "42" are passed on as they are; any other, or none, becomes "40".
        const QString segn1 = Tr(ctx.lettura[QStringLiteral("segn1")]);
        RecordServizio(ctx, {true, luogoCodice, segn1 == u"41" || segn1 == u"42" ? segn1 : QStringLiteral("40"), true,
                             false, CifreSeVuote});
    });
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_KYV_SOSTITUZIONI"), kyvSostituzioni);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_SAP"), sap);
}

} // namespace esportazione::regole
