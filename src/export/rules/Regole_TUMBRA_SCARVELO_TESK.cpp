// TUMBRA (delimited, three variants by contract), SCARVELO_RETI and SCARVELO_RETI_SWITCH (a segment
// header in front of the whole line) and TESK (fixed-width).

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/main_prg_Messaggi.h"

namespace esportazione::regole {

namespace {

// The contract number selects one of three ways to complete a TUMBRA line, and each joins the
// delimited fields itself before returning. The SCARVELO rule works on the plain text of the line
// by character counts, putting a header in front and rebuilding the tail for readings not taken.
// The TESK rule edits named fixed-width fields, reading some back from the record before
// overwriting them. Address, class and outcome helpers are shared by the first two TUMBRA
// variants.
QString indirizzoTumbra(const RecordLettura &l)
{
    QString t = Tr(l[QStringLiteral("indirizzo")]);
    // Number and suffix are each added only when present: "VIA ROMA", "12" and "B" give "VIA ROMA,
    // 12/B".
    if (!Vuoto(l[QStringLiteral("civico")]))
        t += ", " + Tr(l[QStringLiteral("civico")]);
    if (!Vuoto(l[QStringLiteral("barrato")]))
        t += "/" + Tr(l[QStringLiteral("barrato")]);
    return t;
}

// The class as the number its description ends with ("G 04" ships as 4).
QString classeTumbra(const RecordLettura &l)
{
    const QString descrizione = Fuzioni::GetDescrizioneClasse(QString::number(l.Intero(QStringLiteral("classe"))));
    return Fuzioni::NumeroInTesto(Fuzioni::ValoreIniziale(descrizione.right(2)));
}

QString esito(const RecordLettura &l)
{
    return Vuoto(l[QStringLiteral("lettura")]) ? QStringLiteral("Negativo") : QStringLiteral("Positivo");
}

void tumbraMorosita(ContestoRegola &ctx, RecordDelimitato &s)
{
    const RecordLettura &l = ctx.lettura;
    s.Set(QStringLiteral("indirizzo"), indirizzoTumbra(l));
    s.Set(QStringLiteral("classe"), classeTumbra(l));
    s.Set(QStringLiteral("NEW_ESITO"), esito(l));
    s.Set(QStringLiteral("NEW_SIGILLO"), esito(l));
    s.Set(QStringLiteral("NEW_RIMOSSO"), QString());
    s.Set(QStringLiteral("NEW_FATTIBILITA_TECNICA"), QString());
    s.Set(QStringLiteral("NEW_NOTA"), NotaConLetturista(l[QStringLiteral("segn1")], l[QStringLiteral("Nota")]));
    s.Ricomponi();
    // The sheet is made only for readings marked N, since the second test is not evaluated
    // otherwise, and it needs the record already joined. The message appears only if making it
    // fails.
    if (l[QStringLiteral("Lettura_Eseguita")] == u"N" &&
        !Scheda(ctx, QStringLiteral("sospensioni_morosita_non_eseguita"), ctx.record))
        main_prg::MostraMessaggio(QString(), QString(),
                                  QStringLiteral("errore creazione report scheda sospensioni morosità non eseguite!"));
}

void tumbraAccessi(ContestoRegola &ctx, RecordDelimitato &s)
{
    const RecordLettura &l = ctx.lettura;
    s.Set(QStringLiteral("indirizzo"), indirizzoTumbra(l));
    s.Set(QStringLiteral("classe"), classeTumbra(l));
    s.Set(QStringLiteral("NEW_ESEGUITA"), esito(l));
    s.Set(QStringLiteral("NEW_data_ora_esecuzione"),
          l[QStringLiteral("data_lettura")] + QLatin1Char(' ') + l[QStringLiteral("ora_lettura")].left(5));
    // There are three outcomes: no new code gives "ND", a known one gives its text, and one
    // without a translation leaves the field unset here.
    const QString nuova = l[QStringLiteral("acc_nuova")];
    if (nuova.isEmpty())
        s.Set(QStringLiteral("NEW_accessibilta"), QStringLiteral("ND"));
    else if (auto c = CodiceAccesso(nuova, AccessoTesto))
        s.Set(QStringLiteral("NEW_accessibilta"), *c);
    QString luogo;
    // An id of zero means no place and writes an empty field. A place code that is a number is
    // padded to two characters, while a textual one goes as it is.
    if (const qint64 id = l.Intero(QStringLiteral("locazione_nuova")); id != 0) {
        luogo = MySql::Get_locazione_codificata(ctx.appaltoId, QString::number(id), QStringLiteral("<"));
        if (Numerico(luogo))
            luogo = Riempi(luogo, "N", 2);
    }
    s.Set(QStringLiteral("NEW_descrizione_accessibilita"), luogo);
    s.Set(QStringLiteral("NEW_NOTE"), NotaConLetturista(l[QStringLiteral("segn1")], l[QStringLiteral("Nota")]));
    s.Ricomponi();
}

// Reading, access code and year are tested as they stand in the record, through s.Get, because the
// layout may have converted them from the reading's own values.
void tumbraLetture(ContestoRegola &ctx, RecordDelimitato &s)
{
    const RecordLettura &l = ctx.lettura;
    s.Set(QStringLiteral("lettura_eseguita"), QStringLiteral("E"));
    if (Vuoto(s.Get(QStringLiteral("lettura"))))
        s.Set(QStringLiteral("lettura_eseguita"), QStringLiteral("N"));
    const QString acc = s.Get(QStringLiteral("acc_nuova"));
    s.Set(QStringLiteral("acc_nuova"), acc == u"ND" ? QString() : acc);
    // Code 12, a reading supplied as Autolettura or one marked N all count as not read, and the
    // new year is then cleared.
    const bool nonLetta = l[QStringLiteral("segn1")] == u"12" || l.Intero(QStringLiteral("Autolettura")) == 1 ||
                          l[QStringLiteral("Lettura_Eseguita")] == u"N";
    if (!l[QStringLiteral("anno_nuovo")].isEmpty() && nonLetta && !s.Get(QStringLiteral("anno_nuovo")).isEmpty())
        s.Set(QStringLiteral("anno_nuovo"), QString());
    if (s.Get(QStringLiteral("anno_nuovo")) == u"ILLG")
        s.Set(QStringLiteral("anno_nuovo"), QString());
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

// Contracts 66 to 68 and 69 have their own layouts; any other number, new ones included, falls to
// the readings layout.
void tumbra(ContestoRegola &ctx)
{
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    if (ctx.appaltoId >= 66 && ctx.appaltoId <= 68)
        tumbraMorosita(ctx, s);
    else if (ctx.appaltoId == 69)
        tumbraAccessi(ctx, s);
    else
        tumbraLetture(ctx, s);
}

// The segment header carries the record's number within the block. The header goes in front once,
// for both keys: the rebuild of a reading not taken is laid out for one header.
void scarveloReti(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    QString &s = ctx.record;
    // The header is 12 + 37 + 6 + 8 + 18 = 81 characters, with the row number in positions 50 to
    // 55. The cuts below count from the start of this longer line, so it must already be in place.
    s = QStringLiteral("E2BPEABLU000") + Spazi(37) + Riempi(QString::number(ctx.rigaBlocco), "N", 6) +
        QStringLiteral("00000002") + Spazi(18) + s;
    if (!Vuoto(l[QStringLiteral("lettura")]) || l[QStringLiteral("Lettura_Eseguita")] != u"N")
        return;
    // Both branches keep the first 124 characters, 81 of header and 43 of record, and insert 32
    // spaces before the tail. When the first four of the last 73 hold just "Z", they are replaced
    // by "A" and three spaces, so the length is 229 either way.
    if (Tr(s.right(73).left(4)) == u"Z")
        s = s.left(124) + Spazi(32) + QStringLiteral("A") + Spazi(3) + s.right(69);
    else
        s = s.left(124) + Spazi(32) + s.right(73);
}

void tesk(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    // The last twelve characters are kept and "00" appended, which moves the digits two places to
    // the left.
    r.Inserisci(QStringLiteral("lettura"), r.Estrai(QStringLiteral("lettura")).right(12) + QStringLiteral("00"));
    // Without a usable real date, the record's own data_lettura is taken. It must also be in year,
    // month, day order, because the next step cuts by position: "20230509" becomes "09/05/23".
    QString d = FormatoData(l[QStringLiteral("data_reale_lettura")], QStringLiteral("yyyyMMdd"));
    if (d.isEmpty())
        d = r.Estrai(QStringLiteral("data_lettura"));
    const QString data = Car(d, 7, 2) + QLatin1Char('/') + Car(d, 5, 2) + QLatin1Char('/') + Car(d, 3, 2);
    r.Inserisci(QStringLiteral("NEW_DataOraRealeLettura"),
                data + QLatin1Char(' ') + FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("H.mm.ss")));
}

} // namespace

// Both SCARVELO keys lead to the same function, so a change to it affects the two exports alike.
void RegistraTUMBRA_SCARVELO_TESK(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:TUMBRA"), tumbra);
    registro.Registra(QStringLiteral("inline:SCARVELO_RETI"), scarveloReti);
    registro.Registra(QStringLiteral("inline:SCARVELO_RETI_SWITCH"), scarveloReti);
    registro.Registra(QStringLiteral("inline:TESK"), tesk);
}

} // namespace esportazione::regole
