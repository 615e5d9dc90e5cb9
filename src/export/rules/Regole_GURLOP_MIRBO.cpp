// GURLOP, ACQUE_SORVANTI_2019, MULSTRANE (delimited); BELLORINO, FERD_ACQUA, FRUSMALTE/MORZ_ACQUE/
// KINU and MIRBO (fixed-width): access codes, note codes, placeholders and the reading's parts.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"

namespace esportazione::regole {

namespace {

void gurlop(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    if (l[QStringLiteral("segn1")] == u"11")
        s.Set(QStringLiteral("NEW_autolettura"), QStringLiteral("P"));
    if (Vuoto(l[QStringLiteral("acc_nuova")])) {
        const QString acc = s.Get(QStringLiteral("acc"));
        l.Imposta(QStringLiteral("ACC"), acc);
        s.Set(QStringLiteral("acc_nuova"), acc);
    }
    if (l[QStringLiteral("segn1")] == u"54") {
        s.Set(QStringLiteral("segn1"), QString());
        s.Set(QStringLiteral("nota"), "Contatore Rimosso " + l[QStringLiteral("Nota")]);
    }
    s.Ricomponi();
}

void bellorino(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    if (Vuoto(l[QStringLiteral("lettura")]))
        r.Inserisci(QStringLiteral("lettura"), QStringLiteral(">>>>>>>"));
    for (const char *c : {"segn1", "segn2"}) {
        const QString v = Tr(l[QLatin1String(c)]);
        if (v == u"0" || v.isEmpty())
            r.Inserisci(QLatin1String(c), QStringLiteral(">"));
    }
}

// FERD_ACQUA and FRUSMALTE/MORZ_ACQUE/KINU: the same steps with their own codes.
struct VarianteAccessoSegn {
    CodiciAccesso codici;
    bool segn1SempreZero; // FERD_ACQUA ships "00" whatever the reading carries
};

void accessoESegn(ContestoRegola &ctx, const VarianteAccessoSegn &v)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString nuova = Tr(l[QStringLiteral("acc_nuova")]);
    if (nuova.isEmpty()) {
        if (auto c = CodiceAccesso(l[QStringLiteral("ACC")], v.codici))
            r.Inserisci(QStringLiteral("acc_nuova"), *c);
    }
    if (nuova == u"P")
        r.Inserisci(QStringLiteral("acc_nuova"), v.codici.p);
    const QString segn1 = Tr(l[QStringLiteral("segn1")]);
    const bool codice = segn1 != u"0" && segn1 != u"00" && !segn1.isEmpty();
    r.Inserisci(QStringLiteral("segn1"), !v.segn1SempreZero && codice ? segn1 : QStringLiteral("00"));
}

// ACQUE_SORVANTI_2019 and the first steps of MULSTRANE.
void sorvanti(const RecordLettura &l, RecordDelimitato &s)
{
    if (Vuoto(l[QStringLiteral("matricola_nuova")]))
        s.Set(QStringLiteral("matricola_nuova"), l[QStringLiteral("matricola")]);
    if (l.Intero(QStringLiteral("Autolettura")) == 1)
        s.Set(QStringLiteral("NEW_Letta_da_cartolina"), QStringLiteral("X"));
}

void acqueSorvanti(ContestoRegola &ctx)
{
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    sorvanti(ctx.lettura, s);
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

void mulstrane(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    sorvanti(l, s);
    const QString segn1 = Tr(l[QStringLiteral("segn1")]);
    if (segn1.isEmpty() || segn1 == u"0")
        s.Set(QStringLiteral("nota"), QString());
    if (segn1 == u"XX" || segn1 == u"ZZ" || segn1 == u"YY")
        s.Set(QStringLiteral("segn1"), QString());
    for (const char *c : {"latitudine", "longitudine", "altitudine"})
        s.Set(QLatin1String(c), ConVirgola(l[QLatin1String(c)]));
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

void mirbo(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    const QString nuova = l[QStringLiteral("acc_nuova")];
    if (Vuoto(nuova))
        r.Inserisci(QStringLiteral("acc_nuova"), Spazi(1));
    else if (auto c = CodiceAccesso(nuova, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}))
        r.Inserisci(QStringLiteral("acc_nuova"), *c);
    if (Tr(l[QStringLiteral("segn1")]) == u"0")
        r.Inserisci(QStringLiteral("segn1"), Spazi(1));
    if (l[QStringLiteral("cifre_nuove")] == u"0")
        r.Inserisci(QStringLiteral("cifre_nuove"), Spazi(1));
    const QString lettura = l[QStringLiteral("lettura")];
    if (!lettura.isEmpty())
        r.Inserisci(QStringLiteral("NEW_Lettura_fatta"), QStringLiteral("*"));
    if (l[QStringLiteral("fornitura")] != u"T")
        return;
    r.Inserisci(QStringLiteral("fornitura"), QStringLiteral("R"));
    const qsizetype punto = lettura.indexOf(QLatin1Char('.'));
    if (punto < 0) {
        r.Inserisci(QStringLiteral("Lettura"), Riempi(lettura, "N", 8));
        r.Inserisci(QStringLiteral("NEW_Decimali"), QStringLiteral("00"));
    } else {
        r.Inserisci(QStringLiteral("Lettura"), Riempi(lettura.left(punto), "N", 8));
        r.Inserisci(QStringLiteral("NEW_Decimali"), Riempi(lettura.mid(punto + 1, 2), "N", 2));
    }
}

} // namespace

void RegistraGURLOP_MIRBO(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:GURLOP"), gurlop);
    registro.Registra(QStringLiteral("inline:BELLORINO"), bellorino);
    registro.Registra(QStringLiteral("inline:FERD_ACQUA"), [](ContestoRegola &c) {
        accessoESegn(c, {{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")}, true});
    });
    registro.Registra(QStringLiteral("inline:FRUSMALTE"), [](ContestoRegola &c) {
        accessoESegn(c, {{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, false});
    });
    registro.Registra(QStringLiteral("inline:ACQUE_SORVANTI_2019"), acqueSorvanti);
    registro.Registra(QStringLiteral("inline:MULSTRANE"), mulstrane);
    registro.Registra(QStringLiteral("inline:MIRBO"), mirbo);
}

} // namespace esportazione::regole
