// POLVEK (delimited): the cause code and an explaining note for readings not taken, then markers
// in front of the note for a new house number, an exact reading and a customer's reading.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"

namespace esportazione::regole {

namespace {

// The marker in front of the field's note, the whole kept to the note's old length.
void davanti(RecordDelimitato &s, const QString &marcatore)
{
    const QString vecchia = s.Get(QStringLiteral("nota"));
    s.Set(QStringLiteral("nota"), Riempi(marcatore + vecchia, "SD", int(vecchia.size())));
}

void causaNonLetta(const RecordLettura &l, RecordDelimitato &s)
{
    const QString segn1 = l[QStringLiteral("segn1")], n = Tr(l[QStringLiteral("Nota")]);
    const QString descritta = Fuzioni::GetDescrizioneSegnalazione(segn1) + QLatin1Char(' ') + n;
    if (InElenco(QStringLiteral(",51,53,56,57,58,59,61,65,99,"), segn1, QStringLiteral(","))) {
        s.Set(QStringLiteral("NEW_CAUSA"), QStringLiteral("2"));
        s.Set(QStringLiteral("nota"), descritta);
    } else if (InElenco(QStringLiteral(",50,52,54,55,60,62,63,64,"), segn1, QStringLiteral(","))) {
        s.Set(QStringLiteral("NEW_CAUSA"), QStringLiteral("3"));
        s.Set(QStringLiteral("nota"), descritta);
    } else if (segn1 == u"03" || segn1 == u"02") {
        s.Set(QStringLiteral("nota"), "NEWMAT[" + l[QStringLiteral("matricola_nuova")] + "] " + n);
    } else if (segn1 == u"20") {
        s.Set(QStringLiteral("nota"), "NEWCIFRE[" + l[QStringLiteral("cifre_nuove")] + "] " + n);
    } else if (segn1 == u"09") {
        s.Set(QStringLiteral("nota"), "NEWCIVICO[" + l[QStringLiteral("Civico_Nuovo")] + "] " + n);
    } else if (segn1 == u"90") {
        s.Set(QStringLiteral("NEW_CAUSA"), QStringLiteral("2"));
        s.Set(QStringLiteral("nota"), "Apposta Cartolina " + n);
    } else if (Vuoto(l[QStringLiteral("acc_nuova")]) && l[QStringLiteral("ACC")] == u"A") {
        s.Set(QStringLiteral("NEW_CAUSA"), QStringLiteral("1"));
        s.Set(QStringLiteral("nota"), descritta);
    }
    const QString segn2 = l[QStringLiteral("segn2")];
    if (segn2 != u"0" && Numerico(segn2)) {
        const double v = Valore(segn2);
        s.Set(QStringLiteral("NEW_CAUSA"), v < 40   ? QStringLiteral("1")
                                           : v < 60 ? QStringLiteral("2")
                                                    : QStringLiteral("3"));
    }
}

void polvek(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    if (Vuoto(l[QStringLiteral("lettura")]))
        causaNonLetta(l, s);
    const QString civico = Tr(l[QStringLiteral("Civico_Nuovo")]);
    if (civico != Tr(l[QStringLiteral("civico")]) && civico != u"0" && !civico.isEmpty())
        davanti(s, "NEW CIV [" + l[QStringLiteral("Civico_Nuovo")] + "] ");
    const QString segn1 = l[QStringLiteral("segn1")], flag = Tr(l[QStringLiteral("flag")]);
    if (segn1 != u"01" && (flag == u"B" || flag == u"I" || flag == u"N" || flag == u"A"))
        davanti(s, QStringLiteral("LETTURA ESATTA "));
    if (segn1 == u"01") {
        s.Set(QStringLiteral("NEW_CARTOLINA"), QStringLiteral("X"));
        davanti(s, QStringLiteral("LETTURA DATA DA UTENTE "));
    }
    s.Ricomponi();
}

} // namespace

void RegistraPOLVEK(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("inline:POLVEK"), polvek);
}

} // namespace esportazione::regole
